#include "snmp/widgets/BusyQuery.h"

#include "snmp/PrinterCommunication.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <thread>

namespace orvante {

namespace {

// Drops the user's input for the whole application while it is installed.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::Drop:
            return true;
        case QEvent::Close:
            // The window manager's close button; a close the program asks for goes through.
            return event->spontaneous();
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

std::int32_t RunQueryBusy(const std::function<std::int32_t()>& query) {
    WaitCursor cursor;
    InputBlocker blocker;
    QEventLoop loop;
    std::int32_t result = 0;
    // The quit is queued to this thread, so it takes effect even when the query ends before
    // the loop has started.
    std::thread worker([&] {
        result = query();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}

void UseBusyQueries(PrinterCommunication& printer) {
    printer.SetQueryRunner(RunQueryBusy);
}

} // namespace orvante

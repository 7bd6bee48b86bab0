#include "snmp/widgets/BusyQuery.h"

#include "snmp/PrinterCommunication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace orvante {

namespace {

// Whether watched is a button that rejects its dialog (the sheet's Cancel).
bool isRejectButton(QObject* watched) {
    auto* button = qobject_cast<QAbstractButton*>(watched);
    auto* box =
        button != nullptr ? qobject_cast<QDialogButtonBox*>(button->parentWidget()) : nullptr;
    return box != nullptr && box->buttonRole(button) == QDialogButtonBox::RejectRole;
}

bool isEscape(QEvent* event) {
    return static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

// Drops the user's input for the whole application while it is installed, except what ends
// the sheet; tells when window is closed.
class InputBlocker : public QObject {
public:
    InputBlocker(QWidget* window, std::function<void()> closed)
        : m_window(window), m_closed(std::move(closed)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return !isRejectButton(watched);
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            return !isEscape(event);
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
        case QEvent::Hide:
            // A minimised window hides spontaneously; a closing one is hidden by the program.
            if (watched == m_window && !event->spontaneous() && m_closed) {
                m_closed();
            }
            return QObject::eventFilter(watched, event);
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_closed;
};

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// What the worker and the waiting thread share: the worker may outlive the wait.
struct BusyWait {
    std::mutex mutex;
    // Null once nobody waits.
    QEventLoop* loop = nullptr;
    bool done = false;
};

} // namespace

bool RunBusy(const std::function<void()>& work, QWidget* page) {
    QWidget* window = page != nullptr ? page->window() : nullptr;
    WaitCursor cursor;
    QEventLoop loop;
    bool closed = false;
    InputBlocker blocker(window, [&] {
        closed = true;
        loop.quit();
    });
    const auto shared = std::make_shared<BusyWait>();
    shared->loop = &loop;
    try {
        std::thread([work, shared] {
            work();
            const std::lock_guard lock(shared->mutex);
            shared->done = true;
            // Queued to the waiting thread, so that it takes effect even when the work ends
            // before the loop has started.
            if (shared->loop != nullptr) {
                QMetaObject::invokeMethod(shared->loop, &QEventLoop::quit, Qt::QueuedConnection);
            }
        }).detach();
    } catch (const std::system_error&) {
        work();
        return true;
    }
    loop.exec();
    const std::lock_guard lock(shared->mutex);
    shared->loop = nullptr;
    // The loop also ends when the application quits: the work then goes on alone as well.
    return shared->done && !closed;
}

void UseBusyQueries(PrinterCommunication& printer, QWidget& page) {
    printer.SetBackgroundRunner(
        [target = QPointer<QWidget>(&page)](const std::function<void()>& work) {
            return RunBusy(work, target.data());
        });
}

} // namespace orvante

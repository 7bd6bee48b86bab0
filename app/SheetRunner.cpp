#include "app/SheetRunner.h"

#include "app/ScriptedUser.h"
#include "link/DdeServer.h"
#include "link/DriverUIApp.h"
#include "platform/fonts/FontConfigurationLoad.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>
#include <memory>

namespace orvante {
namespace {

// The driver's disconnect arrives as an event posted to the application; while
// the sheet runs, it ends the sheet the way Cancel does, with every dialog the
// sheet opened, whichever loop of theirs is running.
class DisconnectWatcher : public QObject {
public:
    explicit DisconnectWatcher(QDialog& sheet) : m_sheet(sheet) {
        UserDialogs::BeginRun();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~DisconnectWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == DdeQuitEventType()) {
            UserDialogs::EndRun();
            m_sheet.reject(); // hidden already unless it was not yet on screen
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& m_sheet;
};

// The toolkit's list of the machine's fonts, made on the loading thread once the configuration is
// there, while this thread answers the driver. Then this thread measures a tab title between the
// driver's calls, as the tab bar does first: that loads the sheet font's face and readies the
// shaping of its text. (Making the whole sheet there would hold the driver's calls back for
// longer than it saves.)
void PrepareSheet(FontConfigurationLoad& fonts) {
    fonts.Then([] {
        QFontDatabase::families();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] { QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("Job")); },
            Qt::QueuedConnection);
    });
}

} // namespace

int RunDriverSheet(CDriverUIApp& app, const PageCatalog& catalog) {
    CDriverSheet sheet(app, catalog);
    std::unique_ptr<QWindow> owner;
    if (app.OwnerWindow() != 0 && QGuiApplication::platformName() == QLatin1String("xcb")) {
        sheet.winId(); // the sheet's own window must exist to take a parent
        owner.reset(QWindow::fromWinId(app.OwnerWindow()));
        if (owner && sheet.windowHandle()) {
            sheet.windowHandle()->setTransientParent(owner.get());
        }
    }
    DisconnectWatcher watcher(sheet);
    ScriptedUser::AttachFromEnvironment(sheet);
    return sheet.RunModal();
}

void RunDriverProgram(CDriverUIApp& app, const PageCatalog& catalog, FontConfigurationLoad& fonts,
                      const std::function<void()>& sheetStarts) {
    app.InitInstance(
        [&](CDriverUIApp& self) {
            if (sheetStarts) {
                sheetStarts();
            }
            fonts.Wait();
            return RunDriverSheet(self, catalog);
        },
        [&] { PrepareSheet(fonts); });
    app.ExitInstance();
    // The loading thread's work may use the toolkit, which must outlive it: a run that ends early
    // (no bus, no driver) has not waited for it yet.
    fonts.Wait();
}

} // namespace orvante

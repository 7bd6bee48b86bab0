// The driver's window owns the sheet: on X11 the sheet is transient for the
// window id of the opening packet. Runs on an Xvfb display of its own.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "link/DriverUIApp.h"
#include "model/SettingsFile.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/app/XvfbDisplay.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace orvante {

class OwnerWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // One run with the peer poking `owner`; returns the sheet's owner's id (0
    // for none), read while the sheet runs.
    WId RunWithOwner(WId owner) {
        const QString file = m_folder.filePath("in.settings");
        WriteSettingsFile(file.toStdString(), MakeDriverDefaultSettings());
        QProcess peer;
        peer.start(QCoreApplication::applicationDirPath() + "/driver_peer",
                   {"poke", file, m_folder.filePath("out.bin"), QString::number(owner)});
        if (!peer.waitForStarted()) {
            // WId(-1) marks a peer that never started; it equals neither a real window id nor 0,
            // so both tests fail on it.
            return WId(-1);
        }
        WId seen = WId(-1);
        auto* poll = new QTimer(this);
        // The slot captures `seen` by reference, so the timer is deleted at the end of this
        // method, before `seen` goes out of scope.
        connect(poll, &QTimer::timeout, this, [&seen, poll] {
            if (auto* sheet = qobject_cast<CDriverSheet*>(QApplication::activeModalWidget())) {
                poll->stop();
                // The transient parent is the window's X11 owner; with none, 0 is recorded, which
                // is what noOwnerMeansNoParent expects.
                const QWindow* parent = sheet->windowHandle()->transientParent();
                seen = parent ? parent->winId() : 0;
                // Cancelling ends the sheet's modal run, so InitInstance below can return.
                sheet->CancelButton()->click();
            }
        });
        // The timer fires inside the event loop that InitInstance runs while the sheet is up.
        poll->start(10);
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        app.InitInstance([&](CDriverUIApp& self) { return RunDriverSheet(self, catalog); });
        app.ExitInstance();
        delete poll;
        // A peer that hangs is killed after 10 seconds.
        if (!peer.waitForFinished(10000)) {
            peer.kill();
            peer.waitForFinished();
        }
        return seen;
    }

private slots:
    void initTestCase() {
        UserDialogs::SetTestMode(true);
        // The transient-parent check only means something on the X11 (xcb) platform.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void theSheetIsTransientForTheDriversWindow() {
        QWidget driverWindow;
        driverWindow.setWindowTitle("the driver's window");
        driverWindow.show();
        // The window must be exposed so that its native X window exists before its id is read.
        QVERIFY(QTest::qWaitForWindowExposed(&driverWindow));
        const WId id = driverWindow.winId();
        QVERIFY(id != 0);
        QCOMPARE(RunWithOwner(id), id);
    }

    void noOwnerMeansNoParent() { QCOMPARE(RunWithOwner(0), WId(0)); }
};

} // namespace orvante

int main(int argc, char** argv) {
    return orvante::RunOnOwnDisplay(
        [](int count, char** arguments) {
            // The QApplication is created inside the callback, so it connects to the display that
            // RunOnOwnDisplay provides.
            QApplication application(count, arguments);
            orvante::OwnerWindowTest test;
            return QTest::qExec(&test, count, arguments);
        },
        argc, argv);
}

#include "OwnerWindowTest.moc"

// The driver's window owns the sheet: on X11 the sheet is transient for the
// window id of the opening packet. Runs on an Xvfb display of its own.
#include "app/DriverUIApp.h"
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "model/SettingsFile.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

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
            return WId(-1);
        }
        WId seen = WId(-1);
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&seen, poll] {
            if (auto* sheet = qobject_cast<CDriverSheet*>(QApplication::activeModalWidget())) {
                poll->stop();
                const QWindow* parent = sheet->windowHandle()->transientParent();
                seen = parent ? parent->winId() : 0;
                sheet->CancelButton()->click();
            }
        });
        poll->start(10);
        CDriverUIApp app;
        const PageCatalog catalog = MakeDriverPageCatalog();
        app.InitInstance([&](CDriverUIApp& self) { return RunDriverSheet(self, catalog); });
        app.ExitInstance();
        delete poll;
        if (!peer.waitForFinished(10000)) {
            peer.kill();
            peer.waitForFinished();
        }
        return seen;
    }

private slots:
    void initTestCase() {
        UserDialogs::SetTestMode(true);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void theSheetIsTransientForTheDriversWindow() {
        QWidget driverWindow;
        driverWindow.setWindowTitle("the driver's window");
        driverWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&driverWindow));
        const WId id = driverWindow.winId();
        QVERIFY(id != 0);
        QCOMPARE(RunWithOwner(id), id);
    }

    void noOwnerMeansNoParent() { QCOMPARE(RunWithOwner(0), WId(0)); }
};

} // namespace orvante

// Starts an Xvfb of its own and runs the tests on it; without Xvfb there is
// nothing to test, which is said, and the run counts as skipped.
constexpr int kSkipped = 77;

int main(int argc, char** argv) {
    int fds[2];
    if (pipe(fds) != 0) {
        return 1;
    }
    const pid_t xvfb = fork();
    if (xvfb == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlive the test
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // Xvfb writes the number and the line end separately, and dies when the second
    // write finds the pipe closed: read the whole line before closing.
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        waitpid(xvfb, nullptr, 0);
        std::printf("SKIP: Xvfb is not available\n");
        return kSkipped;
    }
    qputenv("DISPLAY", QByteArray(":") + number.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int result = 0;
    {
        QApplication application(argc, argv);
        orvante::OwnerWindowTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    return result;
}

#include "OwnerWindowTest.moc"

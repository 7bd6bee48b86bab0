// The real programs on a private bus: orvante-driver plays the driver and
// starts dorived, whose scripted user presses "Send Now" on the Paper tab and
// then OK. The driver prints the send now packet as it arrives, and the sheet
// stays open for the settings that follow.
#include "model/SettingsFile.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/prctl.h>

namespace orvante {

class PaperEndToEndTest : public QObject {
    Q_OBJECT

    static QString Bin(const char* name) {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    }

private slots:
    void initTestCase() {
        // dorived is orphaned if its driver is killed: adopt it, to reap it.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    void sendNowThenOk() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetInt(Field::dmColorConfig, 2, 0);
        settings.devMode.SetText(Field::dmPrinterDestination, "IP_10.0.0.7");
        const QString in = folder.filePath(QStringLiteral("in.settings"));
        WriteSettingsFile(in.toStdString(), settings);

        QProcess driver;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ORVANTE_SCRIPTED_USER"),
                           QStringLiteral("tab=1,click=sendNowButton,wait=300,ok"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        driver.setProcessEnvironment(environment);
        driver.start(Bin("orvante-driver"),
                     {QStringLiteral("edit"), in, QStringLiteral("--program"), Bin("dorived")});
        QVERIFY(driver.waitForStarted());
        if (!driver.waitForFinished(30000)) {
            driver.kill();
            driver.waitForFinished();
            QFAIL("orvante-driver did not finish");
        }
        const QByteArray output = driver.readAllStandardOutput();
        QCOMPARE(driver.exitCode(), 0);
        const qsizetype sendNow =
            output.indexOf("send now: param 0, colour mode 2, destination \"IP_10.0.0.7\"\n");
        QVERIFY2(sendNow >= 0, output.constData());
        QVERIFY2(output.indexOf("settings:", sendNow) > sendNow, output.constData());
    }
};

} // namespace orvante

QTEST_GUILESS_MAIN(orvante::PaperEndToEndTest)
#include "PaperEndToEndTest.moc"

// The real programs on a private bus: orvante-driver plays the driver and
// starts dorived, whose scripted user (ORVANTE_SCRIPTED_USER) works the sheet.
#include "link/DdeServer.h"
#include "link/DriverUIApp.h"
#include "model/DriverDefaults.h"
#include "model/SettingsFile.h"
#include "platform/version/ProjectVersion.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>

namespace orvante {

// Each test runs orvante-driver as a child process, handing it dorived as the program to start. A
// scripted user, given through the environment, works the sheet. The test then checks the exit
// code, what the driver printed and the settings file it saved. m_folder holds the in.settings and
// out.settings files that every test reuses.
class EndToEndTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;

    // Programs are looked up next to the test binary, not on PATH.
    static QString Bin(const char* name) {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    }
    // Starts from the defaults and changes copies, scaling, community and, when the font table has
    // any entry, the first entry's device font. A restore step then has values to undo.
    DriverSettings Received() const {
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetInt(Field::dmCopies, 4);
        settings.devMode.SetInt(Field::dmScaling, 300);
        settings.devMode.SetText(Field::dmCommunity, "private");
        if (settings.fontTable.Count() > 0) {
            settings.fontTable.Entry(0).SetDeviceFont("Courier");
        }
        return settings;
    }
    // Starts `orvante-driver edit` on `settings` with a scripted user; with a locale, the
    // session speaks its language.
    void StartEdit(QProcess& driver, const DriverSettings& settings, const QString& script,
                   const QString& locale = {}) {
        const QString in = m_folder.filePath("in.settings");
        WriteSettingsFile(in.toStdString(), settings);
        // Clears the result of an earlier test, so cancelSendsTheCancel can check that no file was
        // saved and the other tests read only this run's file.
        QFile::remove(m_folder.filePath("out.settings"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LANGUAGE, LC_ALL and LC_MESSAGES take precedence over LANG when a language is chosen, so
        // leaving any of them would keep the outer session's language.
        if (!locale.isEmpty()) {
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
                environment.remove(name);
            }
            environment.insert("LANG", locale);
        }
        environment.insert("ORVANTE_SCRIPTED_USER", script);
        // The sheet is drawn offscreen, so the run needs no display.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        driver.setProcessEnvironment(environment);
        driver.start(
            Bin("orvante-driver"),
            {"edit", in, "--save", m_folder.filePath("out.settings"), "--program", Bin("dorived")});
        // The driver reads in.settings, writes out.settings only when the run is saved, and starts
        // dorived itself.
        QVERIFY(driver.waitForStarted());
    }
    // Allows 30 s. On a timeout the driver is killed and reaped before the test fails, so no
    // process outlives the test.
    static void Finish(QProcess& driver) {
        if (!driver.waitForFinished(30000)) {
            driver.kill();
            driver.waitForFinished();
            QFAIL("orvante-driver did not finish");
        }
    }

private slots:
    // Without this, the dorived left behind by a killed driver would not be a child of this
    // process, and waitpid in theDriverGoingAwayEndsTheRun could not wait for it.
    void initTestCase() {
        // dorived is orphaned when its driver is killed: adopt it, to reap it.
        QCOMPARE(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    }

    // Answered before any window system or bus is touched: no display, no platform, no bus.
    void commandLineIsAnsweredWithoutADisplay_data() {
        // Each row gives the expected exit code and the start of stdout and stderr. An empty text
        // means nothing may be printed there.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << "--help" << 0 << "usage: dorived\n"
                              << "";
        QTest::newRow("version") << "--version" << 0
                                 << QStringLiteral("dorived %1\n").arg(kProjectVersion) << "";
        QTest::newRow("another") << "--bogus" << 2 << ""
                                 << "usage: dorived\n";
        QTest::newRow("a file") << "settings.bin" << 2 << ""
                                << "usage: dorived\n";
    }
    void commandLineIsAnsweredWithoutADisplay() {
        QFETCH(QString, argument);
        QProcess dorived;
        // With the display, platform and bus variables removed, any attempt to reach them would
        // fail. A correct answer therefore shows that the command line is handled first.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS"}) {
            environment.remove(name);
        }
        dorived.setProcessEnvironment(environment);
        dorived.start(Bin("dorived"), {argument});
        QVERIFY(dorived.waitForFinished(10000));
        QCOMPARE(dorived.exitStatus(), QProcess::NormalExit);
        QTEST(dorived.exitCode(), "exitCode");
        QFETCH(QString, out);
        QFETCH(QString, err);
        const QString printed = QString::fromUtf8(dorived.readAllStandardOutput());
        const QString complained = QString::fromUtf8(dorived.readAllStandardError());
        // Output is matched as a prefix, so text after the usage line does not matter.
        QVERIFY2(out.isEmpty() ? printed.isEmpty() : printed.startsWith(out), qPrintable(printed));
        QVERIFY2(err.isEmpty() ? complained.isEmpty() : complained.startsWith(err),
                 qPrintable(complained));
    }

    // Clicks restore on the last tab and then OK.
    void restoreOnAboutThenOkSendsTheDefaults() {
        QProcess driver;
        const DriverSettings received = Received();
        StartEdit(driver, received, "tab=9,click=restoreButton,ok");
        Finish(driver);
        QCOMPARE(driver.exitCode(), 0);
        const DriverSettings back =
            ReadSettingsFile(m_folder.filePath("out.settings").toStdString());
        // The expected record is the received one taken through the same steps the defaults go
        // through: driver defaults, default font substitutions, then PrepareForDriver. It is
        // compared byte for byte.
        DriverSettings expected = received;
        ApplyDriverDefaults(expected.devMode);
        ApplyDefaultSubstitutions(expected.fontTable);
        CDriverUIApp::PrepareForDriver(expected.devMode);
        QVERIFY(back.devMode.RawBytes() == expected.devMode.RawBytes());
        QVERIFY(back.fontTable == expected.fontTable);
        QVERIFY(driver.readAllStandardOutput().contains("dmScaling"));
    }

    // The same steps on every page, the lists' entries named by their English labels, give
    // the same record whichever language the sheet speaks.
    void theSameStepsGiveTheSameRecordInEveryLanguage() {
        // The script is one comma-separated list of steps: switch tab, wait until drawn, click,
        // choose an entry by its English label, type, then OK.
        const QString script = QStringLiteral(
            "tab=0,drawn,click=landscapeRadio,click=uncollateRadio,"
            "choose=layoutCombo:4 Page Images Per Sheet,choose=colorCombo:Grayscale,"
            "choose=watermarkCombo:DRAFT,"
            "tab=1,drawn,choose=paperSizeCombo:A4 210 x 297 mm,choose=mediaTypeCombo:Transparency,"
            "choose=policyCombo:Ignore the requested page size,"
            "tab=2,drawn,click=customCheck,choose=crdCombo:Photographic,"
            "tab=3,drawn,choose=resolutionCombo:1200 dpi,click=mirrorImageCheck,"
            "tab=4,drawn,click=nupCheck,choose=pageOrderCombo:Down Left,"
            "tab=5,drawn,choose=eodModeCombo:PJL EOD,choose=eodPositionCombo:Both,"
            "tab=6,drawn,tab=7,drawn,choose=downloadCombo:TrueType (Type 42),"
            "tab=8,drawn,type=authorEdit:Zoe,tab=9,drawn,ok");
        const DriverSettings received = Received();
        QByteArray english;
        // en_US runs first, and its file becomes the reference for the other three locales.
        for (const char* locale : {"en_US.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
            QProcess driver;
            StartEdit(driver, received, script, QString::fromLatin1(locale));
            Finish(driver);
            QCOMPARE(driver.exitCode(), 0);
            QFile out(m_folder.filePath("out.settings"));
            QVERIFY2(out.open(QIODevice::ReadOnly), locale);
            const QByteArray back = out.readAll();
            // The file is empty only on the first pass. Only then are its fields checked against
            // the numbers the record stores.
            if (english.isEmpty()) {
                english = back;
                const DriverSettings settings =
                    ReadSettingsFile(m_folder.filePath("out.settings").toStdString());
                const DriverDevMode& record = settings.devMode;
                QCOMPARE(record.GetInt(Field::dmOrientation), 2);
                QCOMPARE(record.GetInt(Field::dmPagesPerSheet), 4);
                QCOMPARE(record.GetInt(Field::dmPaperSize), 9);
                QCOMPARE(record.GetInt(Field::dmPaperMedia), 1);
                QCOMPARE(record.GetInt(Field::dmResolution), 1200);
                QCOMPARE(record.GetInt(Field::dmPageOrder), 3);
                QCOMPARE(record.GetInt(Field::dmEodMode), 2);
                QCOMPARE(record.GetInt(Field::dmEodPosition), 3);
                QCOMPARE(record.GetInt(Field::dmTrueTypeDownload), 2);
                QCOMPARE(record.GetText(Field::dmWatermarkName), std::string("DRAFT"));
                QCOMPARE(record.GetText(Field::dmAuthor), std::string("Zoe"));
            } else {
                QVERIFY2(back == english, locale);
            }
        }
    }

    // Cancel after a restore must exit with 1, say "cancelled" and save no file at all, so the
    // restore never reaches the disk.
    void cancelSendsTheCancel() {
        QProcess driver;
        StartEdit(driver, Received(), "tab=9,click=restoreButton,cancel");
        Finish(driver);
        QCOMPARE(driver.exitCode(), 1);
        QVERIFY(driver.readAllStandardOutput().contains("cancelled"));
        QVERIFY(!QFile::exists(m_folder.filePath("out.settings")));
    }

    void theDriverGoingAwayEndsTheRun() {
        QProcess driver;
        const QString report = m_folder.filePath("report.txt");
        // The report file shows that dorived is up and holds the bus name. The test waits up to 15
        // s for it.
        StartEdit(driver, Received(), "report=" + report);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report), 15000);
        // The dorived to watch is found as the process that owns the DDE bus name.
        const auto owner = QDBusConnection::sessionBus().interface()->servicePid(kDdeBusName);
        QVERIFY(owner.isValid());
        const pid_t dorived = static_cast<pid_t>(owner.value());
        driver.kill(); // gone without a word, as a crashed driver
        driver.waitForFinished();

        QElapsedTimer clock;
        clock.start();
        int status = 0;
        pid_t reaped = 0;
        // Polls every 50 ms for up to 15 s. WNOHANG returns 0 while dorived still runs, and qWait
        // keeps events flowing meanwhile.
        while ((reaped = waitpid(dorived, &status, WNOHANG)) == 0 && clock.elapsed() < 15000) {
            QTest::qWait(50);
        }
        if (reaped == 0) {
            // Kills and reaps a dorived that stayed, so that the failure leaves no stray process.
            kill(dorived, SIGKILL);
            waitpid(dorived, &status, 0);
            QFAIL("dorived kept running after its driver left");
        }
        // Leaving because the driver went away must be a normal exit with status 0.
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

} // namespace orvante

// A QCoreApplication is enough, since the widgets live only in the child processes.
QTEST_GUILESS_MAIN(orvante::EndToEndTest)
#include "EndToEndTest.moc"

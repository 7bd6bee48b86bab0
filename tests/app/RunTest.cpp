// One run of the program in this process, with the real sheet and the real
// conversation on a private bus; a helper process plays the driver.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "color/profiles/ColorConfigurations.h"
#include "link/DdeServer.h"
#include "link/DriverUIApp.h"
#include "link/Packets.h"
#include "model/RecordDump.h"
#include "model/SettingsFile.h"
#include "platform/fonts/FontConfigurationLoad.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace orvante {
namespace {

const QByteArray kCancelBytes = QByteArray::fromHex("0800000002000000");

DriverSettings Received() {
    DriverSettings settings = MakeDriverDefaultSettings();
    DriverDevMode& r = settings.devMode;
    r.SetInt(Field::dmCopies, 3);
    r.SetInt(Field::dmScaling, 250);
    r.SetText(Field::dmAuthor, "someone");
    r.SetInt(Field::dmSpare541, 1234); // a field no page edits
    r.SetInt(Field::dmSourcePaperSize, 5, 28);
    FontSubstTable table(3);
    table.SetCount(3);
    table.SetReserved(9);
    table.Entry(0).SetTrueTypeFace("Arial");
    table.Entry(0).SetDeviceFont("Helvetica");
    table.Entry(1).SetTrueTypeFace("Wingdings");
    table.Entry(2).SetTrueTypeFace("Courier New");
    table.Entry(2).SetDeviceFont("Courier");
    settings.fontTable = table;
    return settings;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string joined;
    for (const std::string& line : lines) {
        joined += line + "\n";
    }
    return joined;
}

// Calls `act` with the sheet once its modal run has started.
void WhenSheetRuns(std::function<void(CDriverSheet&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* sheet = qobject_cast<CDriverSheet*>(QApplication::activeModalWidget())) {
            poll->deleteLater();
            poll->stop();
            act(*sheet);
        }
    });
    poll->start(10);
}

} // namespace

class RunTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    QProcess m_peer;
    bool m_sheetRan = false;

    QString PeerProgram() const {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/driver_peer");
    }
    void StartPeer(const QString& mode, const DriverSettings& settings, std::uint32_t owner = 0) {
        const QString file = m_folder.filePath("in.settings");
        WriteSettingsFile(file.toStdString(), settings);
        QFile::remove(m_folder.filePath("out.bin"));
        m_peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_peer.start(PeerProgram(),
                     {mode, file, m_folder.filePath("out.bin"), QString::number(owner)});
        QVERIFY(m_peer.waitForStarted());
    }
    // The whole run: start, the sheet (through `act`), the end.
    int Run(CDriverUIApp& app, std::function<void(CDriverSheet&)> act) {
        m_sheetRan = false;
        if (act) {
            WhenSheetRuns(act);
        }
        // As the program runs, with the font configuration loading on a thread of its own.
        FontConfigurationLoad fonts;
        RunDriverProgram(app, MakeDriverPageCatalog(), fonts, [this] { m_sheetRan = true; });
        return app.SheetResult();
    }
    QByteArray PeerOutput() {
        if (!m_peer.waitForFinished(20000)) {
            m_peer.kill();
            m_peer.waitForFinished();
        }
        QFile out(m_folder.filePath("out.bin"));
        return out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
    }
    static DriverSettings ParseSettingsBack(const QByteArray& bytes) {
        return ParseSettingsPacket(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             std::size_t(bytes.size())));
    }
    static void PressOk(CDriverSheet& sheet) {
        sheet.OkButton()->setFocus();
        sheet.OkButton()->click();
    }

private slots:
    void init() { UserDialogs::SetTestMode(true); }
    void cleanup() {
        if (m_peer.state() != QProcess::NotRunning) {
            m_peer.kill();
            m_peer.waitForFinished();
        }
    }

    // OK with nothing changed sends the record as it came but for the exit
    // rules, however many tabs were shown: a page writes only what the user
    // does, whatever its controls show (an order or size no list offers, the
    // printer's grid switched on).
    void okWithoutChangesSendsTheRecordBack_data() {
        QTest::addColumn<int>("tabsShown");
        QTest::newRow("first tab only") << 1;
        QTest::newRow("every tab") << int(CDriverSheet::kPageCount);
    }
    void okWithoutChangesSendsTheRecordBack() {
        QFETCH(int, tabsShown);
        DriverSettings received = Received();
        DriverDevMode& r = received.devMode;
        r.SetInt(Field::dmNupByPrinter, 1);
        r.SetInt(Field::dmLayoutMode, 2);
        r.SetInt(Field::dmNumberOfRows, 3);
        r.SetInt(Field::dmPageOrder, 9);
        r.SetInt(Field::dmSourceLogicalSize, 3, 7);
        // Showing the Color tab puts the ready-made configuration's block into the record, as
        // it must; a driver that has seen the sheet before holds that block already.
        QVERIFY(ApplyReadyMadeBlock(r, static_cast<int>(r.GetInt(Field::dmColorSetup))));
        StartPeer("poke", received);
        CDriverUIApp app;
        QList<int> shown;
        QCOMPARE(Run(app,
                     [&](CDriverSheet& sheet) {
                         for (int tab = 0; tab < tabsShown; ++tab) {
                             sheet.Tabs()->setCurrentIndex(tab);
                             shown.append(sheet.ActiveIndex());
                         }
                         PressOk(sheet);
                     }),
                 CDriverUIApp::kSheetOk);
        QList<int> expectedTabs;
        for (int tab = 0; tab < tabsShown; ++tab) {
            expectedTabs.append(tab);
        }
        QCOMPARE(shown, expectedTabs); // no page refused to be left
        const QByteArray packet = PeerOutput();
        QCOMPARE(packet.size(), 1404 + 3 * 64);
        const DriverSettings back = ParseSettingsBack(packet);
        DriverDevMode expected = received.devMode;
        CDriverUIApp::PrepareForDriver(expected); // paper size 1: custom sizes cleared
        QCOMPARE(expected, received.devMode);     // ... which they already were
        QCOMPARE(QString::fromStdString(Join(DiffRecords(received.devMode, back.devMode))),
                 QString());
        QVERIFY(back.devMode.RawBytes() == received.devMode.RawBytes());
        QVERIFY(back.fontTable == received.fontTable);
    }

    void customSizeOnOk_data() {
        QTest::addColumn<int>("paperSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("customWidth");
        QTest::addColumn<int>("customLength");
        QTest::addColumn<int>("widthBack");
        QTest::addColumn<int>("lengthBack");
        QTest::newRow("letter custom") << 0 << 2159 << 2794 << 849 << 1100 << 2159 << 2794;
        QTest::newRow("a4 custom") << 0 << 2100 << 2970 << 826 << 1169 << 2100 << 2970;
        QTest::newRow("a4 standard") << 9 << 2100 << 2970 << 850 << 1100 << 0 << 0;
    }
    void customSizeOnOk() {
        QFETCH(int, paperSize);
        QFETCH(int, width);
        QFETCH(int, length);
        DriverSettings received = Received();
        received.devMode.SetInt(Field::dmPaperSize, paperSize);
        received.devMode.SetInt(Field::dmPaperWidth, width);
        received.devMode.SetInt(Field::dmPaperLength, length);
        received.devMode.SetInt(Field::dmCustomWidth, 850);
        received.devMode.SetInt(Field::dmCustomLength, 1100);
        received.devMode.SetInt(Field::dmPaperSizeAtExit, 1);
        StartPeer("poke", received);
        CDriverUIApp app;
        Run(app, [](CDriverSheet& sheet) { PressOk(sheet); });
        const DriverDevMode back = ParseSettingsBack(PeerOutput()).devMode;
        QTEST(int(back.GetInt(Field::dmCustomWidth)), "customWidth");
        QTEST(int(back.GetInt(Field::dmCustomLength)), "customLength");
        QTEST(int(back.GetInt(Field::dmPaperWidth)), "widthBack");
        QTEST(int(back.GetInt(Field::dmPaperLength)), "lengthBack");
        QCOMPARE(int(back.GetInt(Field::dmPaperSizeAtExit)), paperSize);
    }

    void escapeCancelAndClosingSendTheCancelPacket_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("escape") << "escape";
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close") << "close";
    }
    void escapeCancelAndClosingSendTheCancelPacket() {
        QFETCH(QString, how);
        StartPeer("poke", Received());
        CDriverUIApp app;
        const int result = Run(app, [how](CDriverSheet& sheet) {
            if (how == "escape") {
                QTest::keyClick(&sheet, Qt::Key_Escape);
            } else if (how == "cancel") {
                sheet.CancelButton()->click();
            } else {
                sheet.close();
            }
        });
        QCOMPARE(result, CDriverUIApp::kSheetCancel);
        QCOMPARE(PeerOutput(), kCancelBytes);
    }

    // Enter where the sheet opens the focus (the tabs) and on a check box accepts the sheet
    // as OK does; Enter in a text field commits it and the sheet stays open.
    void enterAcceptsUnlessInAField_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("accepts");
        QTest::newRow("tab bar") << 0 << "" << true;
        QTest::newRow("check box") << 1 << "headerPageCheck" << true;
        QTest::newRow("text field") << 8 << "authorEdit" << false;
    }
    void enterAcceptsUnlessInAField() {
        QFETCH(int, tab);
        QFETCH(QString, focus);
        QFETCH(bool, accepts);
        StartPeer("poke", Received());
        CDriverUIApp app;
        bool stayedOpen = false;
        std::string committed;
        const int result = Run(app, [&](CDriverSheet& sheet) {
            sheet.Tabs()->setCurrentIndex(tab);
            QWidget* control =
                focus.isEmpty() ? sheet.Tabs()->tabBar() : sheet.findChild<QWidget*>(focus);
            control->setFocus(Qt::TabFocusReason);
            if (auto* edit = qobject_cast<QLineEdit*>(control)) {
                edit->selectAll();
                QTest::keyClicks(edit, QStringLiteral("Jane"));
            }
            QTest::keyClick(control, Qt::Key_Return);
            stayedOpen = sheet.isVisible();
            committed = app.WorkingRecord().GetText(Field::dmAuthor);
            if (stayedOpen) {
                QTest::keyClick(&sheet, Qt::Key_Escape);
            }
        });
        QCOMPARE(stayedOpen, !accepts);
        const QByteArray packet = PeerOutput();
        if (accepts) {
            QCOMPARE(result, CDriverUIApp::kSheetOk);
            QCOMPARE(packet.size(), 1404 + 3 * 64);
            QCOMPARE(ParseSettingsBack(packet).devMode.GetText(Field::dmAuthor), "someone");
        } else {
            QCOMPARE(committed, std::string("Jane"));
            QCOMPARE(result, CDriverUIApp::kSheetCancel);
            QCOMPARE(packet, kCancelBytes);
        }
    }

    void noOpeningPacketGivesCancelAndNoSheet() {
        StartPeer("silent", Received());
        CDriverUIApp app;
        QElapsedTimer clock;
        clock.start();
        Run(app, {});
        QVERIFY(!m_sheetRan);
        QVERIFY(clock.elapsed() >= 4900);
        QCOMPARE(PeerOutput(), kCancelBytes);
    }

    void sendNowGoesOutWhileTheSheetStaysOpen() {
        StartPeer("poke", Received());
        CDriverUIApp app;
        Run(app, [&app](CDriverSheet& sheet) {
            QVERIFY(app.SendNow(0, 2, "HEADER.PS"));
            QVERIFY(sheet.isVisible());
            sheet.CancelButton()->click();
        });
        const QByteArray out = PeerOutput();
        QCOMPARE(out.size(), 24 + 8);
        QCOMPARE(out.left(24),
                 QByteArray::fromHex("18000000040000000000000002004845414445522E505300"));
        QCOMPARE(out.mid(24), kCancelBytes);
    }

    // A client asking for a wrong topic fails the conversation; the failure,
    // thrown again by the final post's wait, is caught and the run still ends
    // with the server stopped.
    void aFailedConversationEndsTheRunQuietly() {
        StartPeer("wrongtopic", Received());
        CDriverUIApp app;
        Run(app, {});
        QVERIFY(!m_sheetRan);
        QCOMPARE(app.SheetResult(), CDriverUIApp::kSheetCancel);
        QCOMPARE(DdeServerStatus(), DdeStatus::Closed);
        QVERIFY(m_peer.waitForFinished(5000) || m_peer.state() == QProcess::NotRunning);
        QCOMPARE(m_peer.exitCode(), 0);
    }

    // The receive buffer starts as an empty font table: an opening packet that brings the
    // whole record but cuts the table header short is a valid opening without fonts, and OK
    // answers with a settings packet of exactly 1404 bytes. Short of the record, it is
    // cancelled.
    void anOpeningPacketCutInTheTableHeaderOpensWithoutFonts_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("opens");
        QTest::newRow("record only") << 1398 << true;
        QTest::newRow("count and reserved") << 1402 << true;
        QTest::newRow("one byte short") << 1403 << true;
        QTest::newRow("one byte short of the record") << 1397 << false;
    }
    void anOpeningPacketCutInTheTableHeaderOpensWithoutFonts() {
        QFETCH(int, bytes);
        QFETCH(bool, opens);
        const DriverSettings received = Received();
        StartPeer("cut", received, static_cast<std::uint32_t>(bytes));
        CDriverUIApp app;
        // (An action for a sheet that never comes would wait for the next test's.)
        Run(app, opens ? std::function<void(CDriverSheet&)>(PressOk) : nullptr);
        QCOMPARE(m_sheetRan, opens);
        const QByteArray packet = PeerOutput();
        if (!opens) {
            QVERIFY(!app.HasSettings());
            QCOMPARE(packet, kCancelBytes);
            return;
        }
        QCOMPARE(app.ReceivedFontTable().Count(), 0);
        QCOMPARE(packet.size(), 1404);
        const DriverSettings back = ParseSettingsBack(packet);
        QCOMPARE(back.fontTable.Count(), 0);
        QCOMPARE(int(back.devMode.GetInt(Field::dmCopies)), 3);
        QCOMPARE(back.devMode.GetText(Field::dmAuthor), std::string("someone"));
    }

    // Another client of the same bus connects, advises and leaves while the
    // sheet is open: the sheet stays, the edits reach the driver, and the
    // other client reads none of the run's packets.
    void aSecondClientNeitherEndsTheRunNorReadsItsPackets() {
        StartPeer("poke", Received());
        CDriverUIApp app;
        QProcess bystander;
        const QString bystanderOut = m_folder.filePath("bystander.bin");
        bool stayedOpen = false;
        Run(app, [&](CDriverSheet& sheet) {
            bystander.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            bystander.start(PeerProgram(), {"bystander", "-", bystanderOut, "1500"});
            QVERIFY(bystander.waitForStarted());
            // The server answers on this thread: wait by polling, not by blocking.
            auto* poll = new QTimer(&sheet);
            connect(poll, &QTimer::timeout, &sheet, [&, poll, sentNow = false]() mutable {
                // Its output file is there once it has connected and advised.
                if (!sentNow && QFile::exists(bystanderOut)) {
                    sentNow = app.SendNow(0, 2, "HEADER.PS");
                }
                if (!sentNow || bystander.state() != QProcess::NotRunning) {
                    return;
                }
                poll->stop();
                // Let the bus tell the server that it left, then look.
                QTimer::singleShot(300, &sheet, [&] {
                    stayedOpen = sheet.isVisible();
                    app.WorkingRecord().SetInt(Field::dmCopies, 7);
                    PressOk(sheet);
                });
            });
            poll->start(20);
        });
        QVERIFY(stayedOpen);
        QCOMPARE(app.SheetResult(), CDriverUIApp::kSheetOk);
        QCOMPARE(bystander.exitCode(), 0);
        QFile seen(bystanderOut);
        QVERIFY(seen.open(QIODevice::ReadOnly));
        QCOMPARE(seen.readAll(), QByteArray());
        const QByteArray out = PeerOutput();
        QCOMPARE(out.size(), 24 + 1404 + 3 * 64);
        QCOMPARE(int(ParseSettingsBack(out.mid(24)).devMode.GetInt(Field::dmCopies)), 7);
    }

    // The driver leaves while the sheet has a dialog of its own open, real dialogs on
    // screen: every one ends as if cancelled, the run ends through the cancel path within
    // the final wait's bound, no window stays, and nothing reaches the store. A user who
    // answers what stayed on screen (OK in the editor) would save a profile after the end.
    void theDriverLeavingEndsEveryDialogTheSheetOpened_data() {
        QTest::addColumn<QString>("open");
        QTest::newRow("watermark editor") << "editor";
        QTest::newRow("message box over the editor") << "message";
        QTest::newRow("file chooser") << "chooser";
        QTest::newRow("the chooser's overwrite question") << "question";
    }
    void theDriverLeavingEndsEveryDialogTheSheetOpened() {
        QFETCH(QString, open);
        UserDialogs::SetTestMode(false);
        const QString store = m_folder.filePath("left-behind.sqlite3");
        const QByteArray keptStore = qgetenv("ORVANTE_REGISTRY");
        qputenv("ORVANTE_REGISTRY", store.toLocal8Bit());
        const QString existing = m_folder.filePath("existing.ps");
        QFile(existing).open(QIODevice::WriteOnly);
        DriverSettings received = Received();
        received.devMode.SetInt(Field::dmOutputDestination, 1);
        received.devMode.SetText(Field::dmOutputFileName, "out.ps");
        received.devMode.SetInt(Field::dmWatermarkOn, 1); // "Edit" is offered
        received.devMode.SetText(Field::dmWatermarkName, "DRAFT");
        const QString cue = m_folder.filePath("out.bin"); // the peer leaves once it exists
        StartPeer("leavewhen", received);
        CDriverUIApp app;
        QElapsedTimer sinceLeaving;
        QStringList stages;
        // A user who answers whatever stayed on screen after the driver left.
        auto* user = new QTimer(this);
        connect(user, &QTimer::timeout, this, [&] {
            if (!sinceLeaving.isValid() || sinceLeaving.elapsed() < 10000) {
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* editor = qobject_cast<QDialog*>(modal);
                editor && editor->objectName() == "CWatermarkDlg") {
                editor->findChild<QLineEdit*>("sizeEdit")->setText("72");
                editor->findChild<QPushButton*>("okButton")->click();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        user->start(100);
        // Opens the dialogs one after another, each from the loop of the one before, and
        // lets the driver leave once the last is up.
        const auto clickLater = [](QAbstractButton* button) {
            QTimer::singleShot(0, button, &QAbstractButton::click);
        };
        auto* steps = new QTimer(this);
        connect(steps, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            const QString on =
                modal ? QString::fromLatin1(modal->metaObject()->className()) : QString();
            if (sinceLeaving.isValid() || (!stages.isEmpty() && stages.last() == on)) {
                return;
            }
            stages.append(on);
            if (auto* sheet = qobject_cast<CDriverSheet*>(modal)) {
                if (open == "editor" || open == "message") {
                    clickLater(sheet->findChild<QPushButton*>("editButton"));
                } else {
                    sheet->Tabs()->setCurrentIndex(5);
                    clickLater(sheet->findChild<QPushButton*>("browseButton"));
                }
                return;
            }
            bool last = false;
            if (modal && modal->objectName() == "CWatermarkDlg") {
                modal->findChild<QLineEdit*>("nameEdit")->setText("Left Behind");
                if (open == "message") {
                    modal->findChild<QLineEdit*>("sizeEdit")->setText("1"); // refused on OK
                    clickLater(modal->findChild<QPushButton*>("okButton"));
                } else {
                    last = true;
                }
            } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
                if (open == "question") {
                    chooser->selectFile(existing);
                    QMetaObject::invokeMethod(chooser, "accept", Qt::QueuedConnection);
                } else {
                    last = true;
                }
            } else if (qobject_cast<QMessageBox*>(modal)) {
                last = true;
            }
            if (last) {
                QFile(cue).open(QIODevice::WriteOnly);
                sinceLeaving.start();
            }
        });
        steps->start(50);
        Run(app, {});
        const qint64 elapsed = sinceLeaving.isValid() ? sinceLeaving.elapsed() : -1;
        delete steps;
        delete user;
        qputenv("ORVANTE_REGISTRY", keptStore);
        QVERIFY2(elapsed >= 0, qPrintable(stages.join(", ")));
        QCOMPARE(app.SheetResult(), CDriverUIApp::kSheetCancel);
        QVERIFY(!QFile::exists(store)); // nothing saved: the store was not even made
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QVERIFY2(!window->isVisible(), window->metaObject()->className());
        }
        // The leaving is seen at once; then the cancel waits for a driver that is gone.
        QVERIFY2(elapsed < CDriverUIApp::kExchangeTimeoutMs + 2000,
                 qPrintable(QString::number(elapsed)));
        if (m_peer.state() != QProcess::NotRunning) {
            QVERIFY(m_peer.waitForFinished(5000));
        }
        QCOMPARE(m_peer.exitCode(), 0);
    }

    void theDriverLeavingClosesTheSheetThroughCancel() {
        StartPeer("leave", Received());
        CDriverUIApp app;
        QElapsedTimer shown;
        bool closedByDriver = false;
        auto* safety = new QTimer(this);
        Run(app, [&](CDriverSheet& sheet) {
            shown.start();
            safety->setSingleShot(true);
            connect(safety, &QTimer::timeout, &sheet, &QDialog::reject);
            connect(&sheet, &QDialog::finished, this, [&] { closedByDriver = safety->isActive(); });
            safety->start(10000);
        });
        QVERIFY(m_sheetRan);
        QVERIFY(closedByDriver);
        QCOMPARE(app.SheetResult(), CDriverUIApp::kSheetCancel);
        if (m_peer.state() != QProcess::NotRunning) {
            QVERIFY(m_peer.waitForFinished(5000));
        }
        QCOMPARE(m_peer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_peer.exitCode(), 0);
        delete safety;
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    orvante::RunTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "RunTest.moc"

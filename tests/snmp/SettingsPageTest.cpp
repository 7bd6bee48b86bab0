// The real Settings page in the real sheet, offscreen, checking a printer on 127.0.0.1:
// net-snmp's snmpd, or the scripted agent where the community changes (snmpd answers one
// community only). The printer's address comes from a registry store of the test's own.
#include "app/Pages.h"
#include "link/DriverUIApp.h"
#include "platform/help/HelpDocument.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/AboutPg.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/UserDialogs.h"
#include "snmp/widgets/Settings.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/sheet/PageTestFixture.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpdFixture.h"
#include "tests/snmp/StallingService.h"
#include "tools/driver/DriverStandIn.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <span>

namespace orvante {
namespace {

// These must match the texts SettingsStatusText gives for Checking, Established and Unavailable,
// because the tests compare the status label against them directly.
const QString kChecking =
    QStringLiteral("Checking bi-directional printer communication availability.");
const QString kEstablished = QStringLiteral("Bi-directional printer communication is established.");
const QString kUnavailable =
    QStringLiteral("Bi-directional printer communication is not available.");

// The printer's key holds a Port value, here NET1:, and that port's key under the monitor holds
// the IPAddress the page looks up; a port that no monitor knows gives no address.
const std::string kPrinterKey = "System\\CurrentControlSet\\Control\\Print\\Printers\\Office Laser";
const std::string kPortKey =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\NET1:";

// The printer snmpd plays: a fixed disk drive (row 14) but no optional input bin (row 13).
const char* const kFixedDiskOid = ".1.3.6.1.4.1.480.1.1.1010.0";

// Remembers the text the page's status line had each time it was painted, from the page's
// first paint on, and whether a check's query was waiting for the printer then (the sheet
// keeps painting during that wait).
class PaintRecorder : public QObject {
public:
    // A single paint of the status label: its text, and whether a check's query was running when
    // it was painted.
    struct Paint {
        QString text;
        bool waiting;
    };
    // This is null between tests, and the paints recorded then have waiting set to false.
    const PrinterCommunication* printer = nullptr;
    QList<Paint> painted;

    // Whether "Checking ..." was on the screen before a query began to wait.
    bool CheckingPaintedBeforeTheWait() const {
        // This is true if any paint showed the Checking text while no query was running, meaning
        // the text reached the screen before the check started waiting.
        return std::any_of(painted.begin(), painted.end(), [](const Paint& paint) {
            return paint.text == kChecking && !paint.waiting;
        });
    }
    QString LastPainted() const { return painted.isEmpty() ? QString() : painted.back().text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter is installed on the whole application, so it sees every object's events; it
        // matches the status label by its object name.
        if (event->type() == QEvent::Paint && watched->objectName() == "statusText") {
            if (auto* label = qobject_cast<QLabel*>(watched)) {
                painted.append({label->text(), printer && printer->Running()});
            }
        }
        // Returning false lets every event through, so the recorder only watches and never changes
        // what the page draws.
        return false;
    }
};

} // namespace

class SettingsPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    // The sheet holds only the Settings page and the About page; the About tab gives tests
    // somewhere to switch to, so they can leave the Settings page and come back to it.
    SettingsPageTest() : PageTestFixture(kSettingsTab, CatalogOf<CSettings, CAboutPg>()) {}

private:
    std::unique_ptr<SnmpdFixture> m_snmpd;
    std::unique_ptr<QTemporaryDir> m_registryFolder;
    PaintRecorder m_recorder;

    QListWidget* List(const char* name) const { return Control<QListWidget>(name); }
    QString Status() const { return Control<QLabel>("statusText")->text(); }
    // This counts the queries the app's PrinterCommunication has started, including those started
    // by other pages.
    int Queries() { return m_app.Printer().QueryCount(); }

    void UseAgentPort(std::uint16_t port) { m_app.Printer().SetAgentPort(port); }

    // Opens the sheet on the printer the test set up and brings the Settings tab to the front.
    void OpenSettings() {
        // OpenSheet creates and shows the sheet, and ShowPage then activates the Settings tab,
        // which is when the first check runs.
        OpenSheet();
        ShowPage();
    }
    // Tab from "SNMP Community" would go through "IP Name/Address", and leaving a looked-up
    // address there stores it: these fields are left with Shift+Tab.
    void TypeAndLeave(QLineEdit* edit, const QString& text) {
        // Shift+Tab moves the focus backward, away from the address field, so leaving the edited
        // field does not also pass through the address field and store it.
        PageTestFixture::TypeAndLeave(edit, text, Qt::Key_Backtab);
    }

    void BeforeTest() override {
        m_registryFolder = std::make_unique<QTemporaryDir>();
        // Each test gets a new registry file in its own temporary folder, and the variable is set
        // before the writes below so that they go into that file.
        qputenv("ORVANTE_REGISTRY", m_registryFolder->filePath("registry.sqlite3").toLocal8Bit());
        QVERIFY(test::SetRegistryText(kPrinterKey, "Port", "NET1:"));
        QVERIFY(test::SetRegistryText(kPortKey, "IPAddress", "127.0.0.1"));

        // The device name must match the printer key written above, so that the address look-up
        // finds NET1: and then 127.0.0.1.
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetText(Field::dmDeviceName, "Office Laser");
        m_app.AdoptSettings(0, settings);
        // By default tests ask snmpd, which initTestCase has already started; tests that need
        // other communities switch to a FakeAgent instead.
        UseAgentPort(m_snmpd->port());
        m_recorder.printer = &m_app.Printer();
        // This discards paints left from the previous test, so every test's assertions see only
        // its own paints.
        m_recorder.painted.clear();
    }
    void AfterTest() override {
        // This is cleared before the app's printer can go away, so a paint that arrives late never
        // reads it.
        m_recorder.printer = nullptr;
        m_registryFolder.reset();
    }

private slots:
    void initTestCase() {
        // The filter is installed before any sheet exists, so the page's very first paint is
        // recorded.
        qApp->installEventFilter(&m_recorder);
        // One snmpd serves every test; it answers only the community "vomble", and it answers the
        // fixed disk object with the integer 0, so that row counts as answered.
        m_snmpd = std::make_unique<SnmpdFixture>(
            "vomble", std::vector<SnmpdFixture::Override>{{kFixedDiskOid, "integer", "0"}});
        std::string error;
        // If snmpd fails to start, the reason is reported and initTestCase stops, so no test runs
        // against a missing agent.
        QVERIFY2(m_snmpd->start(error), error.c_str());
    }
    // Stopping snmpd here means one agent process serves the whole run.
    void cleanupTestCase() { m_snmpd.reset(); }

    void theTabShowsItsControlsWithTheirLimits() {
        OpenSettings();
        QCOMPARE(m_sheet->Tabs()->tabText(kSettingsTab), QStringLiteral("Settings"));
        QCOMPARE(Control<QGroupBox>("accountingGroup")->title(), QStringLiteral("Accounting Data"));
        QCOMPARE(Control<QGroupBox>("communicationGroup")->title(),
                 QStringLiteral("Printer Communications "));
        // Typing stops at what the record holds; a text the program sets is shown whole.
        struct Limit {
            const char* edit;
            int chars;
        };
        // Each edit's limit is the number of characters its record field holds: 63 for the
        // accounting texts, 31 for the community, and 15 for the address.
        for (const Limit& limit :
             {Limit{"authorEdit", 63}, Limit{"hostEdit", 63}, Limit{"chargeNumberEdit", 63},
              Limit{"communityEdit", 31}, Limit{"addressEdit", 15}}) {
            QLineEdit* edit = Edit(limit.edit);
            const QString before = edit->text();
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            // The existing text is selected, so the typing replaces it; 5 characters more than the
            // limit are typed, and the excess must be refused.
            QTest::keyClicks(edit, QString(limit.chars + 5, QLatin1Char('7')));
            QCOMPARE(edit->text().size(), limit.chars);
            // Backspace leaves limit minus one characters, so only the "8" of "89" fits and the
            // "9" is refused; the text then ends in 8.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, QStringLiteral("89"));
            QVERIFY(edit->text().endsWith(QLatin1Char('8')));
            const QString longer(limit.chars + 10, QLatin1Char('x'));
            // Text set by the program is not cut to the limit, so a record longer than the field
            // still shows in full.
            edit->setText(longer);
            QCOMPARE(edit->text(), longer);
            QTest::keyClick(edit, Qt::Key_Backspace); // shortening stays possible
            // With limit plus 10 characters, one Backspace leaves limit plus 9, which shows that
            // deleting still works above the limit.
            QCOMPARE(edit->text().size(), limit.chars + 9);
            // Putting the old text back means the record is unchanged when the focus moves on, so
            // the loop stores nothing and starts no check.
            edit->setText(before); // nothing new is stored when the focus moves on
        }
        // A paste from the keyboard keeps what fits.
        QLineEdit* community = Edit("communityEdit");
        community->setFocus(Qt::MouseFocusReason);
        community->setText(QStringLiteral("public"));
        // The clipboard holds 40 characters, but only as many as fit after "public" are pasted.
        QApplication::clipboard()->setText(QString(40, QLatin1Char('p')));
        QTest::keySequence(community, QKeySequence::Paste);
        // "public" is 6 characters, and 25 pasted ones make 31, the community limit; the rest of
        // the 40 are dropped.
        QCOMPARE(community->text(), QStringLiteral("public") + QString(25, QLatin1Char('p')));
        // The default community is put back, so leaving the field later does not count as a
        // change.
        community->setText(QStringLiteral("vomble"));
        // The ampersand in each button text marks its keyboard mnemonic.
        for (const auto& [name, text] :
             {std::pair{"addButton", "&Add"}, std::pair{"removeButton", "&Remove"},
              std::pair{"configureButton", "&Configure"}, std::pair{"setvaneButton", "&Setvane"}}) {
            QCOMPARE(Button(name)->text(), QString::fromLatin1(text));
        }
        for (QLabel* label : Page()->findChildren<QLabel*>()) {
            if (label->objectName() != "statusText" && label->objectName() != "") {
                // Every named label except the status line needs a buddy, so that its mnemonic
                // moves the focus to the control it names.
                QVERIFY2(label->buddy(), qPrintable(label->objectName()));
            }
        }
    }

    void theProgramsSheetHasThePageAsItsNinthTab() {
        // This replaces the two-page catalog with the program's full one, so the Settings page
        // must still sit at kSettingsTab.
        m_catalog = MakeDriverPageCatalog();
        OpenSettings();
        QCOMPARE(m_sheet->Tabs()->tabText(kSettingsTab), QStringLiteral("Settings"));
        QCOMPARE(Page()->objectName(), QStringLiteral("CSettingsPage"));
    }

    void theShippedHelpHasATopicForThePageAndEachControl() {
        // The help document that ships with the program is read as HTML, so the test can look for
        // each anchor in it.
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        OpenSettings();
        QList<int> contexts = {HelpContextOf(Page())};
        for (QWidget* widget : Page()->findChildren<QWidget*>()) {
            // A context of zero means the widget has no help topic, and such widgets are skipped.
            if (HelpContextOf(widget) != 0) {
                contexts.append(HelpContextOf(widget));
            }
        }
        QCOMPARE(contexts.size(), 13); // the page and its twelve controls
        for (int context : contexts) {
            // Each context must appear in the document as a link to its topic anchor, and the
            // failure message names the missing anchor.
            QVERIFY2(html.contains(QStringLiteral("href=\"#%1\"").arg(HelpTopicAnchor(context))),
                     qPrintable(HelpTopicAnchor(context)));
        }
    }

    void firstActivationShowsTheLookedUpAddressAndChecksOnce() {
        OpenSettings();
        QCOMPARE(Edit("communityEdit")->text(), QStringLiteral("vomble"));
        QCOMPARE(Edit("addressEdit")->text(), QStringLiteral("127.0.0.1"));
        // The page fills the address field from the look-up but leaves the record's address empty.
        QCOMPARE(Record().GetText(Field::dmPrinterAddress), ""); // shown, not stored
        QCOMPARE(Queries(), 1);
        // "Checking" was on the screen when the check began to wait, the result after it.
        QVERIFY(m_recorder.CheckingPaintedBeforeTheWait());
        QCOMPARE(m_recorder.LastPainted(), kEstablished);
        QCOMPARE(Status(), kEstablished);
        // Setvane is enabled only while communication is established; Add, Remove and Configure
        // start disabled because neither list has a selection.
        QVERIFY(Button("setvaneButton")->isEnabled());
        for (const char* name : {"addButton", "removeButton", "configureButton"}) {
            QVERIFY2(!Button(name)->isEnabled(), name);
        }
    }

    void aSecondActivationMakesNoCheck() {
        OpenSettings();
        // Leaving the tab and returning activates the page again, but the same community and
        // address do not start a new check.
        QVERIFY(ShowTab(kAboutTab));
        QVERIFY(ShowTab(kSettingsTab));
        QCOMPARE(Queries(), 1);
        QCOMPARE(Status(), kEstablished);
        QCOMPARE(Edit("addressEdit")->text(), QStringLiteral("127.0.0.1"));
    }

    void aChangedCommunityChecksAtOnceAndNotAgainAfterComingBack() {
        // The FakeAgent answers 3 to any request whatever its community, which the community tests
        // need because snmpd answers only "vomble".
        FakeAgent agent([](const FakeAgent::Request& request, int) {
            return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 3)}};
        });
        UseAgentPort(agent.port());
        OpenSettings();
        QCOMPARE(Queries(), 1);
        // This drops the paints from the first check, so the check below is judged only by the
        // paints from the edit onward.
        m_recorder.painted.clear();
        // Leaving the community field with a new value stores it in the record and starts a check
        // at once, without waiting for the page to be shown again.
        TypeAndLeave(Edit("communityEdit"), QStringLiteral("private"));
        QCOMPARE(Record().GetText(Field::dmCommunity), "private");
        QCOMPARE(Queries(), 2);
        QCOMPARE(QString::fromStdString(agent.requests().back().community),
                 QStringLiteral("private"));
        QVERIFY(m_recorder.CheckingPaintedBeforeTheWait());
        QCOMPARE(Status(), kEstablished);
        QCOMPARE(m_recorder.LastPainted(), kEstablished);

        QVERIFY(ShowTab(kAboutTab));
        QVERIFY(ShowTab(kSettingsTab));
        // After the return, the stored community matches the checked one, so activating the page
        // does not check again.
        QCOMPARE(Queries(), 2);
        QCOMPARE(Edit("communityEdit")->text(), QStringLiteral("private"));
    }

    void aCommunityRestoredOnTheAboutPageIsShownAndChecked() {
        FakeAgent agent([](const FakeAgent::Request& request, int) {
            return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 3)}};
        });
        UseAgentPort(agent.port());
        // The record starts with "public", and the page shows that community when it opens.
        Record().SetText(Field::dmCommunity, "public");
        OpenSettings();
        QCOMPARE(Edit("communityEdit")->text(), QStringLiteral("public"));
        QVERIFY(ShowTab(kAboutTab));
        // Restoring the defaults on the About page sets the record's community back to "vomble".
        QTest::mouseClick(m_sheet->Page(kAboutTab)->findChild<QPushButton*>("restoreButton"),
                          Qt::LeftButton);
        QVERIFY(ShowTab(kSettingsTab));
        QCOMPARE(Edit("communityEdit")->text(), QStringLiteral("vomble"));
        // The community differs from the one last checked, so activating the page checks again,
        // this time with "vomble".
        QCOMPARE(Queries(), 2);
        QCOMPARE(QString::fromStdString(agent.requests().back().community),
                 QStringLiteral("vomble"));
        // Leaving the field now writes nothing back.
        TypeAndLeave(Edit("communityEdit"), QStringLiteral("vomble"));
        // Typing the same community back changes nothing, so the record is not written and no
        // query starts.
        QCOMPARE(Record().GetText(Field::dmCommunity), "vomble");
        QCOMPARE(Queries(), 2);
    }

    // A check the Consumables page made with "public", then the driver defaults restored:
    // the Settings page, made only now, checks again with the community it shows.
    void aCheckMadeBeforeThePageWasMadeHoldsOnlyForItsCommunity() {
        FakeAgent agent([](const FakeAgent::Request& request, int) {
            return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 3)}};
        });
        UseAgentPort(agent.port());
        m_catalog = MakeDriverPageCatalog();
        Record().SetText(Field::dmCommunity, "public");
        OpenSheet();
        // The Consumables page makes the first check, using the record's "public".
        QVERIFY(ShowTab(kConsumablesTab));
        QCOMPARE(Queries(), 1);
        QCOMPARE(m_app.Printer().Status(), BidiEstablished);
        QVERIFY(ShowTab(kAboutTab));
        QTest::mouseClick(m_sheet->Page(kAboutTab)->findChild<QPushButton*>("restoreButton"),
                          Qt::LeftButton);
        QCOMPARE(Record().GetText(Field::dmCommunity), "vomble");
        m_recorder.painted.clear();
        QVERIFY(ShowTab(kSettingsTab));
        // The Settings page was created only now, but the earlier check was made with "public", so
        // it does not count for "vomble" and a new check runs.
        QCOMPARE(Queries(), 2);
        QCOMPARE(QString::fromStdString(agent.requests().back().community),
                 QStringLiteral("vomble"));
        QVERIFY(m_recorder.CheckingPaintedBeforeTheWait());
        QCOMPARE(Status(), kEstablished);
        // And the Consumables page takes that check as its own.
        QVERIFY(ShowTab(kConsumablesTab));
        // The Consumables page finds a check already made for its current community and agent, so
        // it asks nothing more.
        QCOMPARE(Queries(), 2);
    }

    // A community of all 32 bytes, without a NUL, as a driver may send it: shown whole,
    // checked once, and neither a new visit nor tabbing through the field asks again or
    // changes the record.
    void aCommunityWithoutANulIsCheckedOnce() {
        FakeAgent agent([](const FakeAgent::Request& request, int) {
            return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 3)}};
        });
        UseAgentPort(agent.port());
        const std::span<std::uint8_t> community = Record().FieldBytes(Field::dmCommunity);
        // Every byte of the community field becomes 'c', so the field has no terminating NUL.
        std::fill(community.begin(), community.end(), std::uint8_t{'c'});
        const DriverDevMode arrived = Record();
        OpenSettings();
        // The page reads all 32 bytes as the community, one more than the 31 that typing allows.
        QCOMPARE(Edit("communityEdit")->text(), QString(32, QLatin1Char('c')));
        QCOMPARE(Queries(), 1);
        QCOMPARE(agent.requests().back().community, std::string(32, 'c'));
        QVERIFY(ShowTab(kAboutTab));
        QVERIFY(ShowTab(kSettingsTab));
        QCOMPARE(Queries(), 1);
        Edit("communityEdit")->setFocus(Qt::MouseFocusReason);
        // Leaving the field without editing it must not rewrite the 32 bytes, for example by
        // cutting them to fit a NUL, so the record stays byte for byte as it arrived.
        QTest::keyClick(Edit("communityEdit"), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(Record(), arrived);
        QVERIFY(ShowTab(kAboutTab));
        QVERIFY(ShowTab(kSettingsTab));
        QCOMPARE(Queries(), 1);
        QCOMPARE(Status(), kEstablished);
    }

    void aClearedCommunityAsksNothingAndDisablesSetvane() {
        OpenSettings();
        QVERIFY(Button("setvaneButton")->isEnabled());
        // Leaving the community empty stores the empty text, makes the status Unavailable at once,
        // and sends nothing to the agent.
        TypeAndLeave(Edit("communityEdit"), QString());
        QCOMPARE(Record().GetText(Field::dmCommunity), "");
        QCOMPARE(Queries(), 1);
        QCOMPARE(Status(), kUnavailable);
        QVERIFY(!Button("setvaneButton")->isEnabled());
    }

    void setvaneTakesTheOptionsTheLastCheckFound() {
        // The opposite of what snmpd reports.
        Record().SetInt(Field::dmHasOptionalInputBin, 1);
        Record().SetInt(Field::dmHasFixedDisk, 0);
        OpenSettings();
        QCOMPARE(Texts(List("availableList")), QStringList{"Fixed Disk Drive"});
        QCOMPARE(Texts(List("installedList")), QStringList{"Optional Input Bin"});
        // Setvane takes the answers already in the table: the fixed disk row was answered and the
        // input bin row was not, so the options swap lists.
        QTest::mouseClick(Button("setvaneButton"), Qt::LeftButton);
        QCOMPARE(Texts(List("availableList")), QStringList{"Optional Input Bin"});
        QCOMPARE(Texts(List("installedList")), QStringList{"Fixed Disk Drive"});
        // Reading the record's raw bytes shows that the change reached the stored record itself.
        QCOMPARE(Record().RawBytes()[1385], 1);
        QCOMPARE(Record().RawBytes()[1384], 0);
        QCOMPARE(Queries(), 1); // the answers of the last check, not a new one
    }

    void addAndRemoveMoveTheSelectedItem() {
        OpenSettings();
        QListWidget* available = List("availableList");
        QListWidget* installed = List("installedList");
        // Both options start in the available list in alphabetical order, so row 1 is "Optional
        // Input Bin".
        QCOMPARE(Texts(available), (QStringList{"Fixed Disk Drive", "Optional Input Bin"}));

        available->setCurrentRow(1);
        QVERIFY(Button("addButton")->isEnabled());
        QVERIFY(!Button("removeButton")->isEnabled());
        QTest::mouseClick(Button("addButton"), Qt::LeftButton);
        QCOMPARE(Texts(available), QStringList{"Fixed Disk Drive"});
        QCOMPARE(Texts(installed), QStringList{"Optional Input Bin"});
        QCOMPARE(Record().GetInt(Field::dmHasOptionalInputBin), 1);
        // Moving an item leaves neither list with a selection, so Add and Remove are both disabled
        // again.
        QVERIFY(!Button("addButton")->isEnabled());
        QVERIFY(!Button("removeButton")->isEnabled());

        available->setCurrentRow(0);
        QTest::mouseClick(Button("addButton"), Qt::LeftButton);
        QCOMPARE(Texts(installed), (QStringList{"Fixed Disk Drive", "Optional Input Bin"}));
        QCOMPARE(Record().GetInt(Field::dmHasFixedDisk), 1);

        // The installed list is also alphabetical, so row 1 here is "Optional Input Bin".
        installed->setCurrentRow(1);
        QVERIFY(Button("removeButton")->isEnabled());
        QVERIFY(!Button("addButton")->isEnabled());
        // Configure stays disabled even with an installed item selected.
        QVERIFY(!Button("configureButton")->isEnabled());
        QTest::mouseClick(Button("removeButton"), Qt::LeftButton);
        QCOMPARE(Texts(available), QStringList{"Optional Input Bin"});
        QCOMPARE(Texts(installed), QStringList{"Fixed Disk Drive"});
        QCOMPARE(Record().GetInt(Field::dmHasOptionalInputBin), 0);
        QVERIFY(!Button("removeButton")->isEnabled());
    }

    void addWithNothingSelectedDoesNothing() {
        OpenSettings();
        QListWidget* available = List("availableList");
        available->setCurrentRow(0);
        // The list keeps a current row but has nothing selected, so Add is enabled even though it
        // has no item to move.
        available->clearSelection();
        QVERIFY(Button("addButton")->isEnabled());
        const DriverDevMode before = Record();
        QTest::mouseClick(Button("addButton"), Qt::LeftButton);
        QCOMPARE(Record(), before);
        QCOMPARE(available->count(), 2);
        QCOMPARE(List("installedList")->count(), 0);
    }

    void typingATwentyCharacterAddressStopsAtItsFifteenth() {
        OpenSettings();
        // The first 15 characters are 127.0.0.1 written out in full; the rest is refused.
        TypeAndLeave(Edit("addressEdit"), QStringLiteral("127.000.000.00112345"));
        QCOMPARE(Record().GetText(Field::dmPrinterAddress), "127.000.000.001");
        QCOMPARE(Edit("addressEdit")->text(), QStringLiteral("127.000.000.001"));
        // The stored address differs from the looked-up one, so a new check runs against it.
        QCOMPARE(Queries(), 2);
        QCOMPARE(Status(), kEstablished);
    }

    // A looked-up address longer than the record's 15 characters stays looked up: tabbing
    // through the field stores nothing and checks nothing.
    void aLookedUpAddressTooLongForTheRecordStaysLookedUp() {
        // This look-up result is 16 characters, one more than the record's address field holds.
        QVERIFY(test::SetRegistryText(kPortKey, "IPAddress", "127.000.000.0001"));
        OpenSettings();
        QLineEdit* address = Edit("addressEdit");
        QCOMPARE(address->text(), QStringLiteral("127.000.000.0001"));
        QCOMPARE(Queries(), 1);
        QCOMPARE(Status(), kEstablished);
        address->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(address, Qt::Key_Tab);
        // This confirms the focus really left the field, so the checks below are about leaving it.
        QVERIFY(!address->hasFocus());
        QCOMPARE(Record().GetText(Field::dmPrinterAddress), "");
        QCOMPARE(address->text(), QStringLiteral("127.000.000.0001"));
        QCOMPARE(Queries(), 1);
        QCOMPARE(Status(), kEstablished);
    }

    void leavingTheLookedUpAddressStoresIt() {
        OpenSettings();
        Edit("addressEdit")->setFocus(Qt::MouseFocusReason);
        // Tabbing out of the field with the looked-up address stores that address in the record,
        // and the change from nothing stored to an address starts a second check.
        QTest::keyClick(Edit("addressEdit"), Qt::Key_Tab);
        QCOMPARE(Record().GetText(Field::dmPrinterAddress), "127.0.0.1");
        QCOMPARE(Queries(), 2);
    }

    void accountingTextsAreStoredWhenTheirFieldIsLeft() {
        OpenSettings();
        TypeAndLeave(Edit("hostEdit"), QStringLiteral("print-server"));
        QCOMPARE(Record().GetText(Field::dmHost), "print-server");
        // A text set without typing is cut to the field when stored.
        Edit("chargeNumberEdit")->setFocus(Qt::MouseFocusReason);
        // Raising the edit's maximum lets the 70 characters reach the field in full, which shows
        // that the cut to 63 happens when the text is stored, not when it is typed.
        Edit("chargeNumberEdit")->setMaxLength(100);
        Edit("chargeNumberEdit")->setText(QString(70, QLatin1Char('7')));
        QTest::keyClick(Edit("chargeNumberEdit"), Qt::Key_Tab);
        QCOMPARE(Record().GetText(Field::dmChargeNumber), std::string(63, '7'));
        // Accounting texts never start a check.
        QCOMPARE(Queries(), 1);
    }

    void okWithATypedAuthorStillFocusedStoresIt() {
        OpenSettings();
        QLineEdit* author = Edit("authorEdit");
        author->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(author, QStringLiteral("Jane Doe"));
        // The text is stored only when the field is left or the sheet is accepted, not while it is
        // being typed.
        QCOMPARE(Record().GetText(Field::dmAuthor), ""); // not left yet
        // Enter presses the default button, OK, with the focus still in the field.
        QTest::keyClick(author, Qt::Key_Return);
        QCOMPARE(Record().GetText(Field::dmAuthor), "Jane Doe");
        // Even though OK is pressed, the focus stays in the author field and the sheet stays open.
        QCOMPARE(QApplication::focusWidget(), author);
        QVERIFY(m_sheet->isVisible());

        QTest::keyClicks(author, QStringLiteral(" Jr"));
        // Clicking OK also stores the typed text before the sheet closes with Accepted.
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        QCOMPARE(Record().GetText(Field::dmAuthor), "Jane Doe Jr");
    }

    void enterInTheListsAndFieldsKeepsTheFocus() {
        OpenSettings();
        for (QWidget* field : {static_cast<QWidget*>(List("installedList")),
                               static_cast<QWidget*>(List("availableList")),
                               static_cast<QWidget*>(Edit("communityEdit"))}) {
            field->setFocus(Qt::TabFocusReason);
            // Return in these lists and fields does not close the sheet, and the focus stays where
            // it was.
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(m_sheet->isVisible());
            QCOMPARE(QApplication::focusWidget(), field);
        }
        // The community was not changed, so pressing Return in its field starts no check.
        QCOMPARE(Queries(), 1);
    }

    // A print service that never answers holds the look-up of the address, not the sheet:
    // it keeps painting, and Escape closes it at once.
    void escapeWhileTheAddressIsLookedUpEndsTheSheetAtOnce() {
        // This service accepts connections but never answers, so the address look-up stays
        // waiting.
        StallingService service(std::nullopt);
        QVERIFY(service.port() != 0);
        // CUPS_SERVER points the print service client at the stalling service on the loopback
        // address.
        qputenv("CUPS_SERVER", QByteArray("127.0.0.1:") + QByteArray::number(service.port()));
        // No registry entry: the print service is asked for the printer's queue.
        Record().SetText(Field::dmDeviceName, "Hall Printer");
        // The sheet is built and shown directly instead of through OpenSettings, so the test can
        // switch tabs itself while the timer polls.
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
        QTimer poll;
        // The value starts at -1, so the check below fails if the timer never saw the service
        // connected.
        int paintsWhileWaiting = -1;
        // The timer can fire only while the event loop runs during the look-up, so the Escape
        // press below is sent while the look-up is still waiting.
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!service.connected()) {
                return;
            }
            poll.stop();
            paintsWhileWaiting = int(m_recorder.painted.size());
            QWidget* focus = QApplication::focusWidget();
            // If no widget has the focus, Escape goes to the sheet itself.
            QTest::keyClick(focus != nullptr ? focus : m_sheet.get(), Qt::Key_Escape);
        });
        poll.start(10);
        m_sheet->Tabs()->setCurrentIndex(kSettingsTab);
        // The variable is removed as soon as the tab switch returns, so later tests reach the
        // normal print service setup.
        qunsetenv("CUPS_SERVER");
        QVERIFY(paintsWhileWaiting >= 0);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Rejected));
        // The look-up was left before it ended: no check followed it.
        QVERIFY(m_app.Printer().Abandoned());
        QCOMPARE(Queries(), 0);
    }

    void okCommitsATypedCommunityAndChecksIt() {
        OpenSettings();
        QLineEdit* address = Edit("addressEdit");
        address->setFocus(Qt::MouseFocusReason);
        address->selectAll();
        QTest::keyClicks(address, QStringLiteral("localhost"));
        // Return in the address field stores the typed "localhost" and checks it, while the focus
        // stays in the field.
        QTest::keyClick(address, Qt::Key_Return);
        QCOMPARE(Record().GetText(Field::dmPrinterAddress), "localhost");
        QCOMPARE(Queries(), 2);
        QCOMPARE(QApplication::focusWidget(), address);
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // A QApplication must exist before any widget is created; qExec then runs the private slots in
    // order between initTestCase and cleanupTestCase.
    QApplication app(argc, argv);
    orvante::SettingsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "SettingsPageTest.moc"

// The Consumables tab in the real sheet, offscreen, against snmpd and a scripted agent on
// 127.0.0.1, with the printer's port looked up in a temporary registry store and its queue in a
// print service of the test's own.
#include "snmp/widgets/ConsumePg.h"

#include "app/Pages.h"
#include "link/DriverUIApp.h"
#include "platform/help/HelpDocument.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/UserDialogs.h"
#include "snmp/PrintQueueModule.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/sheet/PageTestFixture.h"
#include "tests/snmp/CupsdFixture.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpdFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace orvante {
namespace {

struct GaugeText {
    const char* prefix;
    const char* group;
    const char* label;
    const char* low;
    const char* high;
};

const GaugeText kGauges[] = {
    {"cyan", "Toner", "Cyan", "Empty", "Full"},
    {"magenta", "Toner", "Magenta", "Empty", "Full"},
    {"yellow", "Toner", "Yellow", "Empty", "Full"},
    {"black", "Toner", "Black", "Empty", "Full"},
    {"pm20k", "Preventive Maintenance", "20 K Page PM Needed?", "Yes", "No"},
    {"pm120k", "Preventive Maintenance", "120 K Page PM Needed?", "Yes", "No"},
    {"opc", "", "OPC Cartridge", "Replace", "OK"},
    {"wasteToner", "", "Waste Toner Bottle", "Full", "Empty"},
    {"fuserOil", "", "Fuser Oil", "Empty", "Full"},
    {"fuserRoller", "", "Fuser Cleaning Roller", "Replace", "OK"},
};

// Levels and full scales by instance: Cyan 30 of 100, Waste Toner Bottle without a full
// scale, 120 K beyond 16 bits.
std::vector<SnmpdFixture::Override> printerAnswers() {
    const std::string level = ".1.3.6.1.4.1.480.1.304.1001.1.";
    const std::string full = ".1.3.6.1.4.1.480.1.304.1002.1.";
    std::vector<SnmpdFixture::Override> answers = {
        {".1.3.6.1.4.1.480.2.1.3.1.0", "integer", "1"},
        {level + "105", "integer", "10"},
        {level + "111", "integer", "150000"},
        {full + "111", "integer", "200000"},
    };
    for (int instance : {101, 102, 103, 104, 106, 107, 108, 109, 110}) {
        answers.push_back({level + std::to_string(instance), "integer",
                           std::to_string(instance == 102 ? 30 : instance - 100)});
        answers.push_back({full + std::to_string(instance), "integer", "100"});
    }
    return answers;
}

// The supplies the print service's queues report, as their backends would have set them.
const std::pair<std::string, std::string> kQueueLevels[] = {
    {"marker-colors", "#00FFFF,#FF00FF,#FFFF00,#000000,none"},
    {"marker-levels", "80,60,40,20,70"},
    {"marker-names", "Cyan,Magenta,Yellow,Black,Waste Toner Box"},
    {"marker-types", "toner,toner,toner,toner,waste-toner"},
    {"marker-change-time", "1765600000"},
};

std::vector<CupsdFixture::PresetQueue> printQueues() {
    const std::vector<std::pair<std::string, std::string>> levels(std::begin(kQueueLevels),
                                                                  std::end(kQueueLevels));
    return {
        // A network printer at 127.0.0.1, where the test's agent (or none) listens.
        {"Q", "socket://127.0.0.1:9100", levels},
        // A printer with no network address.
        {"Usb_Q", "usb://Maker/Model?serial=1", levels},
        // Amounts that are no number, kinds the page has no gauge for, more toners than
        // gauges, and no time of the last report.
        {"Odd_Laser",
         "usb://Maker/Model?serial=2",
         {{"marker-colors", "#00FFFF,#00FFFF,none,none,none,none,#00FFFF#FF00FF#FFFF00,none"},
          {"marker-levels", "-3,50,-2,10,-1,30,5,-1"},
          {"marker-names", "Cyan,Cyan Spare,Black Toner,Staples,Drum,Fuser,Tri-colour,Oil"},
          {"marker-types", "toner,toner,toner,staples,opc,fuser,mystery-part,fuser-oil"}}},
    };
}

} // namespace

class ConsumePgTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    ConsumePgTest() : PageTestFixture(kConsumablesTab, CatalogOf<CConsumePg>()) {}

private:
    std::unique_ptr<SnmpdFixture> m_agent;
    std::unique_ptr<CupsdFixture> m_printService;
    QTemporaryDir m_registryFolder;

    QProgressBar* Gauge(const char* prefix) const {
        return Control<QProgressBar>(QString::fromLatin1(prefix) + "Gauge");
    }
    QList<QLabel*> Labels(const char* prefix) const {
        const QString p = QString::fromLatin1(prefix);
        return {Control<QLabel>(p + "Label"), Control<QLabel>(p + "LowLabel"),
                Control<QLabel>(p + "HighLabel")};
    }
    PrinterCommunication& Printer() { return m_app.Printer(); }

    // Brings the tab to the front without waiting for its page to show.
    void ShowConsumables() {
        ShowTab(kConsumablesTab);
        QVERIFY(qobject_cast<CConsumePg*>(Page()));
    }
    void Refresh() { QTest::mouseClick(Control<QPushButton>("refreshButton"), Qt::LeftButton); }

    // The gauge's range, position and whether it and its labels are enabled.
    void VerifyGauge(const char* prefix, bool enabled, int maximum, int position) {
        QProgressBar* gauge = Gauge(prefix);
        QVERIFY2(gauge->isEnabled() == enabled, prefix);
        QCOMPARE(gauge->minimum(), 0);
        QCOMPARE(gauge->maximum(), maximum);
        QCOMPARE(gauge->value(), position);
        for (QLabel* label : Labels(prefix)) {
            QVERIFY2(label->isEnabled() == enabled, qPrintable(label->objectName()));
        }
    }
    void VerifyEmpty(const char* prefix) { VerifyGauge(prefix, false, 1, 0); }

    QLabel* SourceLine() const { return Control<QLabel>("queueSourceText"); }

    // The levels the queues report, on the gauges they belong to; the gauges the queue has
    // nothing for are empty.
    void VerifyQueueLevels() {
        QVERIFY(Printer().QueueSupplies().has_value());
        VerifyGauge("cyan", true, 100, 80);
        VerifyGauge("magenta", true, 100, 60);
        VerifyGauge("yellow", true, 100, 40);
        VerifyGauge("black", true, 100, 20);
        VerifyGauge("wasteToner", true, 100, 70);
        for (const char* prefix : {"pm20k", "pm120k", "opc", "fuserOil", "fuserRoller"}) {
            VerifyEmpty(prefix);
        }
        QVERIFY(SourceLine()->isVisible());
        const QString expected = QString::fromStdString(
            "Levels from the print queue " + Printer().QueueSupplies()->queue +
            ", which last heard from the printer at " +
            LocalTimeText(std::chrono::system_clock::time_point(std::chrono::seconds(1765600000))) +
            ".");
        QCOMPARE(SourceLine()->text(), expected);
        // Read as what it shows.
        QCOMPARE(QAccessible::queryAccessibleInterface(SourceLine())->text(QAccessible::Name),
                 expected);
        // Two-way communication is as the printer left it.
        QCOMPARE(Printer().Status(), BidiUnavailable);
    }

    void BeforeTest() override {
        // A store of this test's own, empty for each test.
        const QString store = m_registryFolder.filePath(
            QStringLiteral("%1.sqlite3").arg(QTest::currentTestFunction()));
        qputenv("ORVANTE_REGISTRY", store.toUtf8());
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetText(Field::dmDeviceName, "ORVANTE Office");
        settings.devMode.SetText(Field::dmCommunity, "amber");
        settings.devMode.SetText(Field::dmPrinterAddress, "127.0.0.1");
        m_app.AdoptSettings(0, settings);
        Printer().SetAgentPort(m_agent->port());
    }

private slots:
    void initTestCase() {
        m_agent = std::make_unique<SnmpdFixture>("amber", printerAnswers());
        std::string error;
        QVERIFY2(m_agent->start(error), error.c_str());
        QVERIFY(m_registryFolder.isValid());
        // Every look-up of a queue, by any test here, goes to this print service.
        m_printService = std::make_unique<CupsdFixture>();
        for (CupsdFixture::PresetQueue& queue : printQueues()) {
            m_printService->presetQueue(std::move(queue));
        }
        QVERIFY2(m_printService->start(error), error.c_str());
        qputenv("CUPS_SERVER", QByteArray::fromStdString(m_printService->socketPath()));
    }
    void cleanupTestCase() {
        m_agent.reset();
        m_printService.reset();
        qunsetenv("CUPS_SERVER");
    }

    void isTheSeventhTabWithItsGaugesAndLabels() {
        // The program's own catalog.
        m_catalog = MakeDriverPageCatalog();
        OpenSheet();
        QCOMPARE(m_sheet->Tabs()->tabText(kConsumablesTab), QStringLiteral("Consumables"));
        ShowConsumables();
        QCOMPARE(Page()->findChildren<QProgressBar*>().size(), 10);
        for (const GaugeText& gauge : kGauges) {
            const QList<QLabel*> labels = Labels(gauge.prefix);
            QCOMPARE(labels[0]->text(), QString::fromUtf8(gauge.label));
            QCOMPARE(labels[1]->text(), QString::fromUtf8(gauge.low));
            QCOMPARE(labels[2]->text(), QString::fromUtf8(gauge.high));
            auto* group = qobject_cast<QGroupBox*>(Gauge(gauge.prefix)->parentWidget());
            QVERIFY(group != nullptr);
            QCOMPARE(group->title(), QString::fromUtf8(gauge.group));
            QVERIFY(!Gauge(gauge.prefix)->isTextVisible());
            QVERIFY(!Gauge(gauge.prefix)->accessibleName().isEmpty());
        }
        QPushButton* refresh = Control<QPushButton>("refreshButton");
        QCOMPARE(refresh->text(), QStringLiteral("&Refresh"));
        QCOMPARE(QAccessible::queryAccessibleInterface(refresh)->text(QAccessible::Name),
                 QStringLiteral("Refresh"));
        QVERIFY(HelpContextOf(Page()) != 0);
        QVERIFY(HelpContextOf(refresh) != 0);
        // No Undo on this tab.
        QVERIFY(Page()->UndoButton() == nullptr);
    }

    void everyHelpContextHasATopic() {
        OpenSheet();
        ShowConsumables();
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        QList<int> contexts{HelpContextOf(Page())};
        for (QWidget* widget : Page()->findChildren<QWidget*>()) {
            if (HelpContextOf(widget) != 0) {
                contexts.append(HelpContextOf(widget));
            }
        }
        // The page, its three groups and "&Refresh".
        QCOMPARE(contexts.size(), 5);
        for (int context : contexts) {
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(HelpTopicAnchor(context))),
                     qPrintable(HelpTopicAnchor(context)));
        }
    }

    void noAddressAndNoRegistryEntryMakeNoQuery() {
        Record().SetText(Field::dmPrinterAddress, "");
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().Status(), BidiUnavailable);
        QCOMPARE(Printer().QueryCount(), 0);
        for (const GaugeText& gauge : kGauges) {
            VerifyEmpty(gauge.prefix);
        }
    }

    void showsTheLevelsThePrinterAnswers() {
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().Status(), BidiEstablished);
        VerifyGauge("cyan", true, 100, 30);
        VerifyGauge("black", true, 100, 1);
        VerifyGauge("fuserRoller", true, 100, 6);
        // A level without its full scale.
        VerifyEmpty("wasteToner");
        // A full scale beyond 16 bits keeps its share: three quarters.
        VerifyGauge("pm120k", true, 200000, 150000);
        // The record is only read.
        QVERIFY(Record() == m_app.ReceivedRecord());
    }

    // A printer that knows only the standard supplies table: its amounts that are no number
    // are written on the gauge, never drawn.
    void showsTheStandardTablesAmountsInWords() {
        const std::string supplies = ".1.3.6.1.2.1.43.11.1.1.";
        SnmpdFixture standard("amber", {
                                           {supplies + "3.1.1", "integer", "1"},
                                           {supplies + "5.1.1", "integer", "3"},
                                           {supplies + "8.1.1", "integer", "100"},
                                           {supplies + "9.1.1", "integer", "60"},
                                           {supplies + "3.1.2", "integer", "2"},
                                           {supplies + "5.1.2", "integer", "3"},
                                           {supplies + "8.1.2", "integer", "100"},
                                           {supplies + "9.1.2", "integer", "-3"},
                                           {supplies + "3.1.3", "integer", "3"},
                                           {supplies + "5.1.3", "integer", "3"},
                                           {supplies + "8.1.3", "integer", "-2"},
                                           {supplies + "9.1.3", "integer", "40"},
                                           {".1.3.6.1.2.1.43.12.1.1.4.1.1", "octet_str", "black"},
                                           {".1.3.6.1.2.1.43.12.1.1.4.1.2", "octet_str", "cyan"},
                                           {".1.3.6.1.2.1.43.12.1.1.4.1.3", "octet_str", "magenta"},
                                       });
        std::string error;
        QVERIFY2(standard.start(error), error.c_str());
        Printer().SetAgentPort(standard.port());
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().Status(), BidiEstablished);
        VerifyGauge("black", true, 100, 60);
        QVERIFY(!Gauge("black")->isTextVisible());
        VerifyGauge("cyan", true, 1, 0);
        QVERIFY(Gauge("cyan")->isTextVisible());
        QCOMPARE(Gauge("cyan")->text(), QStringLiteral("Some remaining"));
        VerifyGauge("magenta", false, 1, 0);
        QCOMPARE(Gauge("magenta")->text(), QStringLiteral("Capacity unknown"));
        VerifyEmpty("yellow");
        QVERIFY(!Gauge("yellow")->isTextVisible());
    }

    // A printer that gives no SNMP answer: one that refuses at its typed address, one at the
    // address of its queue's device, and one with no address at all.
    void showsTheQueuesLevelsWhenThePrinterDoesNotAnswer_data() {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("address");
        QTest::newRow("refused") << "Q"
                                 << "127.0.0.1";
        QTest::newRow("refused at the queue's address") << "Q"
                                                        << "";
        QTest::newRow("no address") << "Usb_Q"
                                    << "";
    }
    void showsTheQueuesLevelsWhenThePrinterDoesNotAnswer() {
        QFETCH(QString, printer);
        QFETCH(QString, address);
        Record().SetText(Field::dmDeviceName, printer.toStdString());
        Record().SetText(Field::dmPrinterAddress, address.toStdString());
        // Nobody listens there.
        Printer().SetAgentPort(FreeLoopbackUdpPort());
        OpenSheet();
        ShowConsumables();
        VerifyQueueLevels();
        QCOMPARE(Printer().QueueSupplies()->queue, printer.toStdString());
        QCOMPARE(Printer().QueryCount(), address.isEmpty() && printer == "Usb_Q" ? 0 : 1);
    }

    // The printer's answer stays the source, whatever its queue reports.
    void thePrintersAnswerWinsOverTheQueue() {
        Record().SetText(Field::dmDeviceName, "Q");
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().Status(), BidiEstablished);
        QVERIFY(!Printer().QueueSupplies());
        VerifyGauge("cyan", true, 100, 30);
        VerifyGauge("black", true, 100, 1);
        VerifyEmpty("wasteToner");
        QVERIFY(!SourceLine()->isVisible());
        QVERIFY(SourceLine()->text().isEmpty());

        // The printer falls silent (another community, as after a change on the Settings
        // page): the queue's levels take over, and the printer's come back with its answer.
        Record().SetText(Field::dmCommunity, "public");
        Printer().SetStatus(BidiChecking);
        Refresh();
        VerifyQueueLevels();
        Record().SetText(Field::dmCommunity, "amber");
        Printer().SetStatus(BidiChecking);
        Refresh();
        VerifyGauge("cyan", true, 100, 30);
        QVERIFY(!SourceLine()->isVisible());
    }

    // Amounts that are no number are written on the gauge as the printer's are; markers of
    // kinds without a gauge, and a second toner of a colour, are left out.
    void showsEveryKindOfMarkerOrLeavesItOut() {
        Record().SetText(Field::dmDeviceName, "Odd_Laser");
        Record().SetText(Field::dmPrinterAddress, "");
        OpenSheet();
        ShowConsumables();
        QVERIFY(Printer().QueueSupplies().has_value());
        VerifyGauge("cyan", true, 1, 0);
        QCOMPARE(Gauge("cyan")->text(), QStringLiteral("Some remaining"));
        VerifyGauge("black", false, 1, 0);
        QCOMPARE(Gauge("black")->text(), QStringLiteral("Level unknown"));
        VerifyGauge("opc", false, 1, 0);
        QCOMPARE(Gauge("opc")->text(), QStringLiteral("No limit"));
        VerifyGauge("fuserOil", false, 1, 0);
        QCOMPARE(Gauge("fuserOil")->text(), QStringLiteral("No limit"));
        VerifyGauge("fuserRoller", true, 100, 30);
        QVERIFY(!Gauge("fuserRoller")->isTextVisible());
        for (const char* prefix : {"magenta", "yellow", "wasteToner", "pm20k", "pm120k"}) {
            VerifyEmpty(prefix);
            QVERIFY(!Gauge(prefix)->isTextVisible());
        }
        QCOMPARE(SourceLine()->text(),
                 QStringLiteral("Levels from the print queue Odd_Laser, which does not say when "
                                "it last heard from the printer."));
    }

    // A printer that never answers holds the check to its deadline; the queue, asked while it
    // is still silent, answers within that same deadline, so the page is ready with the
    // queue's levels when the deadline ends the check.
    void aSilentPrinterLeavesTheQueueItsTurnWithinTheDeadline() {
        FakeAgent silent(
            [](const FakeAgent::Request&, int) { return std::vector<FakeAgent::Reply>{}; });
        Printer().SetAgentPort(silent.port());
        Record().SetText(Field::dmDeviceName, "Q");
        struct Asked {
            std::mutex mutex;
            std::vector<PrinterCommunication::Clock::time_point> deadlines;
            std::vector<PrinterCommunication::Clock::time_point> answeredAt;
        };
        const auto asked = std::make_shared<Asked>();
        Printer().SetQueueSuppliesLookup(
            [asked](const std::string& name, PrinterCommunication::Clock::time_point deadline) {
                auto supplies = LookupPrintQueueSuppliesInModule(name, deadline);
                const std::lock_guard lock(asked->mutex);
                asked->deadlines.push_back(deadline);
                asked->answeredAt.push_back(PrinterCommunication::Clock::now());
                return supplies;
            });
        OpenSheet();
        ShowConsumables();
        const auto ready = PrinterCommunication::Clock::now();
        // The printer's silence lasted until the deadline ended the query.
        QCOMPARE(Printer().LastResult(), 4102);
        QVERIFY(silent.requests().size() > 1);
        VerifyQueueLevels();
        const std::lock_guard lock(asked->mutex);
        QCOMPARE(asked->deadlines.size(), std::size_t(1));
        // The queue answered before the deadline, and the deadline was the check's own: the
        // one the printer's silence ran out, before the page was ready.
        QVERIFY(asked->answeredAt.front() < asked->deadlines.front());
        QVERIFY(asked->deadlines.front() <= ready);
    }

    void findsTheAddressInTheRegistry() {
        Record().SetText(Field::dmPrinterAddress, "");
        QVERIFY(test::SetRegistryText(
            "System\\CurrentControlSet\\Control\\Print\\Printers\\ORVANTE Office", "Port",
            "NET1:"));
        QVERIFY(test::SetRegistryText(
            "System\\CurrentControlSet\\Control\\Print\\Monitors\\Orvante Network "
            "Port\\Ports\\NET1:",
            "TCP/IP Address", "127.0.0.1"));
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().Status(), BidiEstablished);
        VerifyGauge("cyan", true, 100, 30);
    }

    void asksAgainOnlyAfterAChange() {
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().QueryCount(), 1);
        Leave();
        ShowConsumables();
        Refresh();
        QCOMPARE(Printer().QueryCount(), 1);
        // What the Settings page does when the community changes.
        Record().SetText(Field::dmCommunity, "public");
        Printer().SetStatus(BidiChecking);
        Refresh();
        QCOMPARE(Printer().QueryCount(), 2);
        QCOMPARE(Printer().Status(), BidiUnavailable);
        for (const GaugeText& gauge : kGauges) {
            VerifyEmpty(gauge.prefix);
        }
        Record().SetText(Field::dmCommunity, "amber");
        Printer().SetStatus(BidiChecking);
        Leave();
        ShowConsumables();
        QCOMPARE(Printer().QueryCount(), 3);
        VerifyGauge("cyan", true, 100, 30);
    }

    void anEmptyCommunityKeepsTheLastAnswers() {
        OpenSheet();
        ShowConsumables();
        Record().SetText(Field::dmCommunity, "");
        Printer().SetStatus(BidiChecking);
        Refresh();
        QCOMPARE(Printer().Status(), BidiUnavailable);
        QCOMPARE(Printer().QueryCount(), 1);
        VerifyGauge("cyan", true, 100, 30);
    }

    // While the printer is asked the sheet paints and runs its timers, shows the wait
    // cursor and drops the user's clicks and keys.
    void staysResponsiveButTakesNoInputWhileChecking() {
        // Each query's first answer comes after half a second.
        FakeAgent agent([](const FakeAgent::Request& request, int) {
            const auto delay = std::chrono::milliseconds(request.requestId == 257 ? 500 : 0);
            return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 50), delay}};
        });
        Printer().SetAgentPort(agent.port());
        OpenSheet();
        ShowConsumables();
        QCOMPARE(Printer().QueryCount(), 1);
        // Asked again, as after a change on the Settings page, while the test watches.
        Printer().SetStatus(BidiChecking);
        QPushButton* refresh = Control<QPushButton>("refreshButton");
        QSignalSpy clicks(refresh, &QPushButton::clicked);
        int paints = 0;
        struct PaintCounter : QObject {
            int* count;
            explicit PaintCounter(int* c) : count(c) {}
            bool eventFilter(QObject*, QEvent* event) override {
                if (event->type() == QEvent::Paint) {
                    ++*count;
                }
                return false;
            }
        } counter(&paints);
        Control<QProgressBar>("cyanGauge")->installEventFilter(&counter);

        bool timerRan = false;
        bool waitCursor = false;
        int paintsBefore = -1;
        QTimer::singleShot(100, this, [&] {
            timerRan = true;
            waitCursor = QApplication::overrideCursor() != nullptr &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QTest::mouseClick(refresh, Qt::LeftButton);
            refresh->setFocus();
            QTest::keyClick(refresh, Qt::Key_Space);
            // Enter would press OK.
            QTest::keyClick(m_sheet.get(), Qt::Key_Return);
            paintsBefore = paints;
            Control<QProgressBar>("cyanGauge")->update();
        });
        QTest::mouseClick(refresh, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(timerRan);
        QVERIFY(waitCursor);
        QVERIFY(paints > paintsBefore);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(Printer().Status(), BidiEstablished);
        QCOMPARE(Printer().QueryCount(), 2);
        VerifyGauge("cyan", true, 50, 50);
        QCOMPARE(agent.requests().size(), 52u);
    }

    // What ends the sheet works at once while a printer that never answers is asked: the
    // sheet closes before the check's first second is over, and the check is left to end
    // alone with nobody waiting for it.
    void cancelEscapeAndClosingEndTheSheetAtOnce_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("escape") << "escape";
        QTest::newRow("close") << "close";
    }
    void cancelEscapeAndClosingEndTheSheetAtOnce() {
        QFETCH(QString, how);
        FakeAgent silent(
            [](const FakeAgent::Request&, int) { return std::vector<FakeAgent::Reply>{}; });
        Printer().SetAgentPort(silent.port());
        OpenSheet();
        QSignalSpy rejected(m_sheet.get(), &QDialog::rejected);
        // Once the first request is out, the check is surely waiting.
        QTimer poll;
        std::size_t sentWhenEnded = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (silent.requests().empty()) {
                return;
            }
            poll.stop();
            if (how == "cancel") {
                QTest::mouseClick(m_sheet->CancelButton(), Qt::LeftButton);
            } else if (how == "escape") {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : m_sheet.get(), Qt::Key_Escape);
            } else {
                // As the window manager's close button does.
                m_sheet->windowHandle()->close();
            }
        });
        poll.start(10);
        ShowConsumables();
        sentWhenEnded = silent.requests().size();
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(rejected.count(), 1);
        QCOMPARE(m_sheet->result(), int(QDialog::Rejected));
        // A silent agent is sent the request once a second, five times in all: the sheet
        // did not wait for them.
        QVERIFY2(sentWhenEnded < std::size_t(kSnmpMaxSends),
                 qPrintable(QString::number(sentWhenEnded)));
        // Nothing was learnt, and nothing more is started for a closing sheet.
        QCOMPARE(Printer().Status(), BidiChecking);
        QVERIFY(Printer().Abandoned());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QCOMPARE(m_app.CheckPrinterCommunication("127.0.0.1"), BidiChecking);
        QCOMPARE(Printer().QueryCount(), 1);
    }
};

} // namespace orvante

QTEST_MAIN(orvante::ConsumePgTest)
#include "ConsumePgTest.moc"

// A print queue's markers as the Consumables page shows them, and the check that asks the
// queue when the printer gives no SNMP answer.
#include "snmp/PrintQueueSupplies.h"

#include "snmp/ConsumableGauge.h"
#include "snmp/DeadlineWork.h"
#include "snmp/PrinterCommunication.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpdFixture.h"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

namespace orvante {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct RowCase {
    const char* type;
    const char* color;
    const char* name;
    std::optional<std::size_t> row;
};

TEST(PrintQueueSuppliesTest, AMarkerFillsTheGaugeOfItsKind) {
    const std::optional<std::size_t> none;
    const RowCase cases[] = {
        // Toner by its colour value, in any case.
        {"toner", "#00FFFF", "Toner 1", PrinterRow::Cyan},
        {"toner", "#ff00ff", "Toner 2", PrinterRow::Magenta},
        {"toner", "#FFFF00", "", PrinterRow::Yellow},
        {"toner-cartridge", "#000000", "K", PrinterRow::Black},
        // The colour wins over the name.
        {"toner", "#000000", "Cyan", PrinterRow::Black},
        // Failing the colour, by a colour named as a word of the name.
        {"toner", "none", "Yellow Toner", PrinterRow::Yellow},
        {"toner", "", "BLACK", PrinterRow::Black},
        {"toner", "#00FFFF#FF00FF#FFFF00", "Cyan cartridge", PrinterRow::Cyan},
        {"TONER", "#123456", "magenta-toner", PrinterRow::Magenta},
        {"toner", "none", "Black and Cyan", none},
        {"toner", "none", "Blackish", none},
        {"toner", "#123456", "Toner", none},
        // The other kinds the page has.
        {"waste-toner", "none", "Waste Toner Box", PrinterRow::WasteTonerBottle},
        {"opc", "none", "Drum", PrinterRow::OpcCartridge},
        {"fuser-oil", "none", "Oil", PrinterRow::FuserOil},
        {"fuser-cleaning-pad", "none", "Pad", PrinterRow::FuserCleaningRoller},
        {"fuser", "none", "Fuser", PrinterRow::FuserCleaningRoller},
        // Kinds the page has no gauge for.
        {"ink", "#00FFFF", "Cyan Ink", none},
        {"staples", "none", "Staples", none},
        {"mystery-part", "#00FFFF", "Cyan", none},
        {"", "#00FFFF", "Cyan", none},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(PrintQueueMarkerGaugeRow(c.type, c.color, c.name), c.row)
            << c.type << " " << c.color << " " << c.name;
    }
}

std::vector<std::optional<std::size_t>> gaugeRows(const std::vector<PrintQueueMarker>& markers) {
    std::vector<std::optional<std::size_t>> rows;
    for (const PrintQueueMarker& marker : markers) {
        rows.push_back(marker.gaugeRow);
    }
    return rows;
}

TEST(PrintQueueSuppliesTest, TheListsMakeOneMarkerAPosition) {
    const std::vector<std::string> names = {"Cyan Toner", "Magenta", "Yellow", "Black",
                                            "Waste Toner Box"};
    const std::vector<std::string> colors = {"#00FFFF", "#FF00FF", "#FFFF00", "#000000", "none"};
    const std::vector<std::string> types = {"toner", "toner", "toner", "toner", "waste-toner"};
    const std::vector<std::int32_t> levels = {80, 60, 40, 20, 70};
    const std::vector<PrintQueueMarker> markers =
        MakePrintQueueMarkers(names, colors, types, levels);
    ASSERT_EQ(markers.size(), 5u);
    EXPECT_EQ(markers[0],
              (PrintQueueMarker{"Cyan Toner", "#00FFFF", "toner", 80, PrinterRow::Cyan}));
    EXPECT_EQ(markers[4], (PrintQueueMarker{"Waste Toner Box", "none", "waste-toner", 70,
                                            PrinterRow::WasteTonerBottle}));
    EXPECT_EQ(gaugeRows(markers), (std::vector<std::optional<std::size_t>>{
                                      PrinterRow::Cyan, PrinterRow::Magenta, PrinterRow::Yellow,
                                      PrinterRow::Black, PrinterRow::WasteTonerBottle}));

    // Lists of unequal length: as many markers as the longest, the missing values unknown.
    const std::vector<PrintQueueMarker> uneven = MakePrintQueueMarkers(
        std::vector<std::string>{"Black"}, {}, types, std::vector<std::int32_t>{5, 6});
    ASSERT_EQ(uneven.size(), 5u);
    EXPECT_EQ(uneven[0], (PrintQueueMarker{"Black", "", "toner", 5, PrinterRow::Black}));
    EXPECT_EQ(uneven[1], (PrintQueueMarker{"", "", "toner", 6, std::nullopt}));
    EXPECT_EQ(uneven[4].level, -2);
    EXPECT_EQ(uneven[4].gaugeRow, PrinterRow::WasteTonerBottle);

    EXPECT_TRUE(MakePrintQueueMarkers({}, {}, {}, {}).empty());
    // A list longer than any queue's is cut.
    const std::vector<std::int32_t> many(100, 50);
    EXPECT_EQ(MakePrintQueueMarkers({}, {}, {}, many).size(), kMaxPrintQueueMarkers);
}

// More markers than gauges: each gauge shows the first of its kind, and the rest are left out.
TEST(PrintQueueSuppliesTest, EachGaugeShowsOneMarker) {
    const std::vector<std::string> names = {"Fuser",   "Cyan", "Cyan Spare", "Pad",
                                            "Staples", "Drum", "Drum 2"};
    const std::vector<std::string> colors = {"none", "#00FFFF", "#00FFFF", "none",
                                             "none", "none",    "none"};
    const std::vector<std::string> types = {"fuser",   "toner", "toner", "fuser-cleaning-pad",
                                            "staples", "opc",   "opc"};
    const std::vector<PrintQueueMarker> markers =
        MakePrintQueueMarkers(names, colors, types, std::vector<std::int32_t>(7, 50));
    const std::optional<std::size_t> none;
    // The cleaning pad takes its own gauge from the fuser listed before it.
    EXPECT_EQ(gaugeRows(markers), (std::vector<std::optional<std::size_t>>{
                                      none, PrinterRow::Cyan, none, PrinterRow::FuserCleaningRoller,
                                      none, PrinterRow::OpcCartridge, none}));
    // Without a pad, the fuser shows on that gauge.
    const std::vector<PrintQueueMarker> fuserOnly = MakePrintQueueMarkers(
        std::vector<std::string>{"Fuser"}, {}, std::vector<std::string>{"fuser"}, {});
    EXPECT_EQ(fuserOnly[0].gaugeRow, PrinterRow::FuserCleaningRoller);
}

TEST(PrintQueueSuppliesTest, LevelsShowAsTheStandardTablesAmountsDo) {
    struct Case {
        std::int32_t level;
        ConsumableGauge gauge;
    };
    const Case cases[] = {
        {80, {true, 100, 80, {}}},
        {0, {true, 100, 0, {}}},
        {100, {true, 100, 100, {}}},
        // Over full shows a full bar.
        {130, {true, 100, 100, {}}},
        {-1, {false, 1, 0, "No limit"}},
        {-2, {false, 1, 0, "Level unknown"}},
        {-3, {true, 1, 0, "Some remaining"}},
        {-7, {false, 1, 0, "Level unknown"}},
    };
    for (const Case& c : cases) {
        const PrintQueueMarker marker{"Cyan", "#00FFFF", "toner", c.level, PrinterRow::Cyan};
        EXPECT_EQ(MakePrintQueueGauge(std::span(&marker, 1), PrinterRow::Cyan), c.gauge) << c.level;
        // A gauge no marker was given is unknown and empty.
        EXPECT_EQ(MakePrintQueueGauge(std::span(&marker, 1), PrinterRow::Black), ConsumableGauge{});
    }
}

TEST(PrintQueueSuppliesTest, TheReportTimeIsTheMarkersAgeOnTheQueuesClock) {
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
    using Time = std::optional<std::chrono::system_clock::time_point>;
    EXPECT_EQ(PrintQueueReportTime(1'765'600'000, 1'765'600'090, now), Time(now - 90s));
    // A printer's own up-time clock.
    EXPECT_EQ(PrintQueueReportTime(300, 3900, now), Time(now - 1h));
    EXPECT_EQ(PrintQueueReportTime(3900, 3900, now), Time(now));
    // Never, from the future, or not said.
    EXPECT_EQ(PrintQueueReportTime(0, 3900, now), std::nullopt);
    EXPECT_EQ(PrintQueueReportTime(4000, 3900, now), std::nullopt);
    EXPECT_EQ(PrintQueueReportTime(std::nullopt, 3900, now), std::nullopt);
    EXPECT_EQ(PrintQueueReportTime(300, std::nullopt, now), std::nullopt);
}

class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone) {
        if (const char* old = ::getenv("TZ")) {
            m_old = old;
        }
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~LocalTimeZone() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> m_old;
};

TEST(PrintQueueSuppliesTest, TheSourceLineNamesTheQueueAndTheReportTime) {
    const LocalTimeZone utc("UTC");
    PrintQueueSupplies supplies{"Q", {}, std::chrono::system_clock::time_point(1'765'600'000s)};
    EXPECT_EQ(PrintQueueSourceText(supplies),
              "Levels from the print queue Q, which last heard from the printer at "
              "2025-12-13 04:26:40.");
    supplies.reportedAt.reset();
    EXPECT_EQ(PrintQueueSourceText(supplies),
              "Levels from the print queue Q, which does not say when it last heard from the "
              "printer.");
}

TEST(PrintQueueSuppliesTest, AMarkerIsDescribedOnOneLine) {
    const PrintQueueMarker cyan{"Cyan Toner", "#00FFFF", "toner", 80, PrinterRow::Cyan};
    EXPECT_EQ(DescribePrintQueueMarker(0, cyan),
              "marker 1 toner \"Cyan Toner\" color #00FFFF level 80% gauge Cyan");
    const PrintQueueMarker staples{"St\"aples\n", "", "staples", -3, std::nullopt};
    EXPECT_EQ(DescribePrintQueueMarker(5, staples),
              "marker 6 staples \"St\\\"aples\\x0a\" level some remaining gauge none");
    const PrintQueueMarker bare{"", "none", "", -1, std::nullopt};
    EXPECT_EQ(DescribePrintQueueMarker(1, bare),
              "marker 2 (no type) \"\" color none level no limit gauge none");
}

// StandbyWork, the queue's turn within the check's deadline. Each work reports to the test
// through a promise, so nothing here depends on how fast the machine is.
TEST(StandbyWorkTest, WorkCalledOffBeforeItsStartNeverRuns) {
    const auto ran = std::make_shared<std::atomic<bool>>(false);
    {
        StandbyWork<int> work(
            [ran] {
                *ran = true;
                return 1;
            },
            Clock::now() + 1h, Clock::now() + 2h);
        work.CallOff();
        EXPECT_EQ(work.Take(), std::nullopt);
    }
    // Gone out of scope: called off for good.
    EXPECT_FALSE(*ran);
}

TEST(StandbyWorkTest, TakingTheResultStartsTheWorkAtOnce) {
    StandbyWork<int> work([] { return 7; }, Clock::now() + 1h, Clock::now() + 2h);
    EXPECT_EQ(work.Take(), 7);
}

TEST(StandbyWorkTest, TheWorkStartsAtItsStartWithoutBeingAsked) {
    const auto started = std::make_shared<std::promise<void>>();
    StandbyWork<int> work(
        [started] {
            started->set_value();
            return 3;
        },
        Clock::now(), Clock::now() + 1h);
    started->get_future().wait();
    work.CallOff();
    // Calling it off once it has begun does not take its result away.
    EXPECT_EQ(work.Take(), 3);
}

TEST(StandbyWorkTest, AWorkThatHasNotEndedByTheDeadlineGivesNothing) {
    const auto started = std::make_shared<std::promise<void>>();
    const auto release = std::make_shared<std::promise<void>>();
    std::shared_future<void> released = release->get_future().share();
    const auto finished = std::make_shared<std::promise<void>>();
    {
        // The deadline passes while the work is held: Take does not wait for it.
        StandbyWork<int> work(
            [started, released, finished] {
                started->set_value();
                released.wait();
                finished->set_value();
                return 4;
            },
            Clock::now(), Clock::now());
        started->get_future().wait();
        EXPECT_EQ(work.Take(), std::nullopt);
    }
    // The work ends alone, with nobody waiting.
    release->set_value();
    finished->get_future().wait();
}

TEST(StandbyWorkTest, AFailedWorkGivesNothing) {
    StandbyWork<int> work([]() -> int { throw std::runtime_error("no"); }, Clock::now(),
                          Clock::now() + 1h);
    EXPECT_EQ(work.Take(), std::nullopt);
}

// The check with a print queue look-up of the test's own.
class QueueCheckTest : public ::testing::Test {
protected:
    struct Asked {
        std::string printer;
        Clock::time_point deadline;
    };

    void SetUp() override {
        m_printer.SetQueueSuppliesLookup(
            [asked = m_asked, supplies = m_supplies](const std::string& printer,
                                                     Clock::time_point deadline) {
                asked->push_back({printer, deadline});
                return *supplies;
            });
    }

    static PrintQueueSupplies queueQ() {
        PrintQueueSupplies supplies;
        supplies.queue = "Q";
        supplies.markers = MakePrintQueueMarkers(
            std::vector<std::string>{"Cyan"}, std::vector<std::string>{"#00FFFF"},
            std::vector<std::string>{"toner"}, std::vector<std::int32_t>{80});
        return supplies;
    }

    PrinterCommunication m_printer;
    // Shared with the look-up, which runs on a thread of its own.
    std::shared_ptr<std::vector<Asked>> m_asked = std::make_shared<std::vector<Asked>>();
    std::shared_ptr<std::optional<PrintQueueSupplies>> m_supplies =
        std::make_shared<std::optional<PrintQueueSupplies>>(queueQ());
};

// Without an address nothing is sent to a printer; the queue is asked by the check's deadline.
TEST_F(QueueCheckTest, WithoutAnAddressTheQueueIsAsked) {
    int started = 0;
    m_printer.SetCheckStartedHandler([&started] { ++started; });
    const auto deadline = Clock::now() + 5s;
    EXPECT_EQ(m_printer.Check("vomble", "", deadline, "Q"), BidiUnavailable);
    EXPECT_EQ(m_printer.QueueSupplies(), queueQ());
    ASSERT_EQ(m_asked->size(), 1u);
    EXPECT_EQ(m_asked->front().printer, "Q");
    EXPECT_EQ(m_asked->front().deadline, deadline);
    // The Settings page's status line is as it was: no query started.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(m_printer.QueryCount(), 0);

    // No printer name, or no look-up: nothing is asked, and the last supplies stay.
    EXPECT_EQ(m_printer.Check("vomble", "", deadline), BidiUnavailable);
    EXPECT_EQ(m_asked->size(), 1u);
    EXPECT_EQ(m_printer.QueueSupplies(), queueQ());

    // A queue that reports nothing leaves the printer's last answers as the source.
    m_supplies->reset();
    EXPECT_EQ(m_printer.Check("vomble", "", deadline, "Q"), BidiUnavailable);
    EXPECT_EQ(m_printer.QueueSupplies(), std::nullopt);
}

// A printer that never answers spends the whole deadline; the queue, asked meanwhile, is
// still heard within it.
TEST_F(QueueCheckTest, APrinterThatDoesNotAnswerLeavesTheLevelsToTheQueue) {
    FakeAgent silent(
        [](const FakeAgent::Request&, int) { return std::vector<FakeAgent::Reply>{}; });
    m_printer.SetAgentPort(silent.port());
    // Shorter than the queue's reserve: the queue is asked from the start.
    const auto deadline = Clock::now() + 1s;
    EXPECT_EQ(m_printer.Check("vomble", "127.0.0.1", deadline, "Q"), BidiUnavailable);
    EXPECT_EQ(m_printer.LastResult(), 4102);
    EXPECT_FALSE(silent.requests().empty());
    EXPECT_EQ(m_printer.QueueSupplies(), queueQ());
    ASSERT_EQ(m_asked->size(), 1u);
    EXPECT_EQ(m_asked->front().deadline, deadline);
    // The table holds the printer's silence.
    EXPECT_EQ(m_printer.Table()[PrinterRow::Cyan].value, -1);
}

// A port nobody listens on refuses at once: the queue is asked without waiting for its turn.
TEST_F(QueueCheckTest, APrinterThatRefusesLeavesTheLevelsToTheQueue) {
    m_printer.SetAgentPort(FreeLoopbackUdpPort());
    EXPECT_EQ(m_printer.Check("vomble", "127.0.0.1", Clock::now() + 1h, "Q"), BidiUnavailable);
    EXPECT_EQ(m_printer.QueueSupplies(), queueQ());
}

// An SNMP answer stays the source, and makes the queue's earlier supplies no longer count.
TEST_F(QueueCheckTest, ThePrintersAnswerWinsOverTheQueue) {
    m_printer.SetAgentPort(FreeLoopbackUdpPort());
    ASSERT_EQ(m_printer.Check("vomble", "127.0.0.1", Clock::now() + 1h, "Q"), BidiUnavailable);
    ASSERT_TRUE(m_printer.QueueSupplies());
    FakeAgent agent([](const FakeAgent::Request& request, int) {
        return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 30)}};
    });
    m_printer.SetAgentPort(agent.port());
    EXPECT_EQ(m_printer.Check("vomble", "127.0.0.1", std::nullopt, "Q"), BidiEstablished);
    EXPECT_EQ(m_printer.QueueSupplies(), std::nullopt);
    EXPECT_EQ(m_printer.Table()[PrinterRow::Cyan].value, 30);
}

// A check abandoned because the sheet closed learns nothing from the queue either.
TEST_F(QueueCheckTest, AnAbandonedCheckKeepsTheLastSupplies) {
    ASSERT_EQ(m_printer.Check("vomble", "", std::nullopt, "Q"), BidiUnavailable);
    m_supplies->reset();
    m_printer.SetBackgroundRunner([](const std::function<void()>&) { return false; });
    EXPECT_EQ(m_printer.Check("vomble", "", std::nullopt, "Q"), BidiUnavailable);
    EXPECT_TRUE(m_printer.Abandoned());
    EXPECT_EQ(m_printer.QueueSupplies(), queueQ());
}

} // namespace
} // namespace orvante

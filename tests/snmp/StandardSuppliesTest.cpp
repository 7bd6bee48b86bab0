/*
 * Tests how a printer check fills the supply gauges from the standard marker supplies table, using
 * real SNMP agents and a scripted fake one. A suite fixture starts two agents once: one answering
 * only the standard table and one also answering the private supply rows. Each test points a
 * PrinterCommunication at one agent's port, runs Check and compares StandardSupplies(), the gauges
 * built by gaugeOf and the printer table. A lower-level test walks the table directly and counts
 * the requests it took. A last test checks that a silent agent ends the look-up through
 * retransmission, without new requests.
 */
#include "snmp/StandardSupplies.h"

#include "snmp/ConsumableGauge.h"
#include "snmp/PrinterCommunication.h"
#include "snmp/PrinterQuery.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpdFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace orvante {
namespace {

// The same community is handed to every agent started here and to every Check and session, so each
// agent answers each request.
const char* const kCommunity = "vomble";
// The supply column number and then ".1.<row>" are appended to this prefix; the level of row 2,
// for example, becomes ".1.3.6.1.2.1.43.11.1.1.9.1.2".
const std::string kSupplies = ".1.3.6.1.2.1.43.11.1.1.";
// The colorant name of colorant index n is answered at this prefix followed by n.
const std::string kColorants = ".1.3.6.1.2.1.43.12.1.1.4.1.";

// One row of the supplies table. Each field below is served under its own column by
// standardAnswers: colorantIndex under 3, type under 5, description under 6, maxCapacity under 8
// and level under 9.
struct SupplyRow {
    int index;
    int type;
    int colorantIndex;
    const char* description;
    int maxCapacity;
    int level;
};

// A colour laser printer as the standard table describes it: four toners with their
// colorants, a waste toner box and a drum; cyan has "some remaining", magenta an unknown
// capacity.
const SupplyRow kPrinter[] = {
    {1, SupplyType::Toner, 1, "Black Toner", 100, 60},
    {2, SupplyType::Toner, 2, "Cyan Toner", 100, SupplyAmount::SomeRemaining},
    {3, SupplyType::TonerCartridge, 3, "Magenta Toner", SupplyAmount::Unknown, 40},
    {4, SupplyType::Toner, 4, "Yellow Toner", 200, 150},
    {5, SupplyType::WasteToner, 0, "Waste Toner Box", 100, 10},
    {6, SupplyType::Opc, 0, "Drum Unit", 50000, 42000},
    // A second cyan toner: the gauge shows the first.
    {7, SupplyType::Toner, 2, "Cyan Toner 2", 100, 80},
};

// Builds five overrides per row of kPrinter and one name per colorant: 7 × 5 + 4 = 39 answers in
// all.
std::vector<SnmpdFixture::Override> standardAnswers() {
    std::vector<SnmpdFixture::Override> answers;
    for (const SupplyRow& row : kPrinter) {
        const std::string index = ".1." + std::to_string(row.index);
        answers.push_back({kSupplies + "3" + index, "integer", std::to_string(row.colorantIndex)});
        answers.push_back({kSupplies + "5" + index, "integer", std::to_string(row.type)});
        // Appended rather than concatenated: GCC 12's Release build takes
        // `"\"" + std::string(...)` for an overlapping copy.
        std::string quoted = "\"";
        quoted += row.description;
        quoted += '"';
        answers.push_back({kSupplies + "6" + index, "octet_str", quoted});
        answers.push_back({kSupplies + "8" + index, "integer", std::to_string(row.maxCapacity)});
        answers.push_back({kSupplies + "9" + index, "integer", std::to_string(row.level)});
    }
    // Colorants 1 to 4 are named in order. Rows 5 and 6 carry colorant 0 and so have no name, and
    // row 7 points at colorant 2, which reads back as "cyan".
    const char* names[] = {"black", "cyan", "magenta", "yellow"};
    for (int i = 0; i < 4; ++i) {
        answers.push_back({kColorants + std::to_string(i + 1), "octet_str", names[i]});
    }
    return answers;
}

// The private supply rows, answered: toner at 70 of 100, everything else unknown.
std::vector<SnmpdFixture::Override> privateAnswers() {
    // Four instances, 101 to 104, each answered 70 under one private column and 100 under the
    // other; the private-answer test expects every toner gauge at 70 of 100.
    std::vector<SnmpdFixture::Override> answers;
    for (int instance = 101; instance <= 104; ++instance) {
        answers.push_back(
            {".1.3.6.1.4.1.480.1.304.1001.1." + std::to_string(instance), "integer", "70"});
        answers.push_back(
            {".1.3.6.1.4.1.480.1.304.1002.1." + std::to_string(instance), "integer", "100"});
    }
    return answers;
}

// Starts both agents once for the whole suite, because each start launches an agent process; the
// tests only read from the agents.
class SnmpdStandardSuppliesTest : public ::testing::Test {
protected:
    // A failed start leaves its pointer null and its message in s_startError. SetUp then fails
    // every test with that message instead of dereferencing a null agent.
    static void SetUpTestSuite() {
        s_standard = start(standardAnswers());
        std::vector<SnmpdFixture::Override> both = standardAnswers();
        for (const auto& answer : privateAnswers()) {
            both.push_back(answer);
        }
        // The second agent answers the full standard table plus the private rows, so only the
        // printer's preference for the private rows separates its results from the first agent's.
        s_both = start(both);
    }
    static void TearDownTestSuite() {
        s_standard.reset();
        s_both.reset();
    }
    void SetUp() override { ASSERT_TRUE(s_standard && s_both) << s_startError; }

    // Takes the answers by value and moves them into the fixture. It returns null when start
    // fails, and start's message is kept in s_startError.
    static std::unique_ptr<SnmpdFixture> start(std::vector<SnmpdFixture::Override> answers) {
        auto agent = std::make_unique<SnmpdFixture>(kCommunity, std::move(answers));
        if (!agent->start(s_startError)) {
            agent.reset();
        }
        return agent;
    }

    static inline std::unique_ptr<SnmpdFixture> s_standard;
    static inline std::unique_ptr<SnmpdFixture> s_both;
    static inline std::string s_startError;
};

// Derives the gauge for one printer-table row from the table and the standard supplies the last
// Check read, just as the printer itself would.
ConsumableGauge gaugeOf(const PrinterCommunication& printer, std::size_t row) {
    return MakeRowGauge(printer.Table(), printer.StandardSupplies(), row);
}

// The standard-only agent: every row must come back in order and unchanged, and each gauge row
// must take its supply, its special amount or nothing.
TEST_F(SnmpdStandardSuppliesTest, APrinterWithoutThePrivateOidsFillsTheGaugesFromTheStandardTable) {
    PrinterCommunication printer;
    printer.SetAgentPort(s_standard->port());
    ASSERT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);

    const std::vector<StandardSupply>& supplies = printer.StandardSupplies();
    ASSERT_EQ(supplies.size(), std::size(kPrinter));
    // The colorant each supply should resolve to: empty for the waste box and the drum (colorant
    // 0), and "cyan" again for the second cyan toner (colorant 2).
    const char* colorants[] = {"black", "cyan", "magenta", "yellow", "", "", "cyan"};
    for (std::size_t i = 0; i < supplies.size(); ++i) {
        const SupplyRow& row = kPrinter[i];
        // Each supply's index is the two parts after the column number: the table's index 1, then
        // the row.
        EXPECT_EQ(supplies[i].index, (std::vector<std::uint32_t>{1, std::uint32_t(row.index)}));
        EXPECT_EQ(supplies[i].type, row.type) << i;
        EXPECT_EQ(supplies[i].description, row.description) << i;
        EXPECT_EQ(supplies[i].colorant, colorants[i]) << i;
        EXPECT_EQ(supplies[i].maxCapacity, row.maxCapacity) << i;
        EXPECT_EQ(supplies[i].level, row.level) << i;
    }

    // The expected gauges. "Some remaining" shows with a nominal 1 and 0 plus its note. An unknown
    // capacity hides the gauge but keeps its note.
    const struct {
        std::size_t row;
        ConsumableGauge shown;
    } gauges[] = {
        {PrinterRow::Black, {true, 100, 60, {}}},
        {PrinterRow::Cyan, {true, 1, 0, "Some remaining"}},
        {PrinterRow::Magenta, {false, 1, 0, "Capacity unknown"}},
        {PrinterRow::Yellow, {true, 200, 150, {}}},
        {PrinterRow::WasteTonerBottle, {true, 100, 10, {}}},
        {PrinterRow::OpcCartridge, {true, 50000, 42000, {}}},
        // No such supply: as without an answer.
        {PrinterRow::FuserOil, {false, 1, 0, {}}},
        {PrinterRow::FuserCleaningRoller, {false, 1, 0, {}}},
        // No standard counterpart.
        {PrinterRow::PageCount20K, {false, 1, 0, {}}},
        {PrinterRow::PageCount120K, {false, 1, 0, {}}},
    };
    // The row number is printed on failure, since the gauges are compared as whole values.
    for (const auto& gauge : gauges) {
        EXPECT_EQ(gaugeOf(printer, gauge.row), gauge.shown) << "row " << gauge.row;
    }
    // The numbers stand in the table as the printer table's own would; the special amounts
    // do not.
    EXPECT_EQ(printer.Table()[PrinterRow::Black].value, 60);
    EXPECT_EQ(printer.Table()[PrinterRow::Black].secondValue, 100);
    // Not even the second cyan toner's.
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].value, -1);
    EXPECT_EQ(printer.Table()[PrinterRow::Magenta].value, -1);
}

// With the private rows answered, the standard table is never walked: StandardSupplies stays empty
// and the toner gauges come from the private answers.
TEST_F(SnmpdStandardSuppliesTest, APrinterAnsweringThePrivateOidsIsAskedNothingMore) {
    PrinterCommunication printer;
    printer.SetAgentPort(s_both->port());
    ASSERT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);
    EXPECT_TRUE(printer.StandardSupplies().empty());
    for (const std::size_t row :
         {PrinterRow::Black, PrinterRow::Cyan, PrinterRow::Magenta, PrinterRow::Yellow}) {
        EXPECT_EQ(gaugeOf(printer, row), (ConsumableGauge{true, 100, 70, {}})) << row;
    }
    // The standard table's waste toner box stays unread.
    EXPECT_EQ(gaugeOf(printer, PrinterRow::WasteTonerBottle), (ConsumableGauge{}));

    // A later check of a printer without them reads the table afresh, and back again.
    printer.SetAgentPort(s_standard->port());
    // Puts the printer back into the checking state before Check runs again, so each re-check
    // starts from that state.
    printer.SetStatus(BidiChecking);
    ASSERT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);
    // Switching agents must replace the supplies list rather than keep the last one: 7 rows from
    // the standard agent, then none again from the agent that answers both.
    EXPECT_EQ(printer.StandardSupplies().size(), std::size(kPrinter));
    printer.SetAgentPort(s_both->port());
    printer.SetStatus(BidiChecking);
    ASSERT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);
    EXPECT_TRUE(printer.StandardSupplies().empty());
}

// Walks the table on a bare session without a PrinterCommunication, so the request count below
// covers the walk alone.
TEST_F(SnmpdStandardSuppliesTest, TheWalkReadsTheTableItself) {
    std::unique_ptr<SnmpSession> session = SnmpMgrOpen("127.0.0.1", kCommunity, s_standard->port());
    ASSERT_TRUE(session);
    SnmpBindingList bindings(1);
    std::vector<StandardSupply> supplies;
    ReadStandardSupplies(*session, bindings, supplies);
    ASSERT_EQ(supplies.size(), std::size(kPrinter));
    EXPECT_EQ(DescribeStandardSupply(supplies[1]),
              "supply 1.2 type 3 \"Cyan Toner\" colorant cyan level some remaining max 100");
    EXPECT_EQ(DescribeStandardSupply(supplies[2]),
              "supply 1.3 type 21 \"Magenta Toner\" colorant magenta level 40 max unknown");
    // One GetNext per row and one past the last, then five Gets a row and one per toner.
    EXPECT_EQ(session->RequestId() - 256, (std::size(kPrinter) + 1) + 5 * std::size(kPrinter) + 5);
}

// A monochrome printer without a colorant table (RFC 3805: the colorant index "shall be 0 if
// there is no colorant table"), whose drum reports its level in percent (unit 19) without a
// capacity.
TEST(SnmpdMonochromeTest, TheOnlyTonerIsBlackAndAPercentageNeedsNoCapacity) {
    // Two rows with colorant index 0 and explicit units (column 7): 7 for the toner, and 19 for
    // the drum, whose capacity is -2.
    SnmpdFixture agent(kCommunity,
                       {
                           {kSupplies + "3.1.1", "integer", "0"},
                           {kSupplies + "5.1.1", "integer", "21"},
                           {kSupplies + "6.1.1", "octet_str", "\"Black Toner Cartridge\""},
                           {kSupplies + "7.1.1", "integer", "7"},
                           {kSupplies + "8.1.1", "integer", "100"},
                           {kSupplies + "9.1.1", "integer", "30"},
                           {kSupplies + "3.1.2", "integer", "0"},
                           {kSupplies + "5.1.2", "integer", "9"},
                           {kSupplies + "6.1.2", "octet_str", "\"Drum Unit\""},
                           {kSupplies + "7.1.2", "integer", "19"},
                           {kSupplies + "8.1.2", "integer", "-2"},
                           {kSupplies + "9.1.2", "integer", "55"},
                       });
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    ASSERT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);
    ASSERT_EQ(printer.StandardSupplies().size(), 2u);
    EXPECT_EQ(gaugeOf(printer, PrinterRow::Black), (ConsumableGauge{true, 100, 30, {}}));
    // The drum's level is a percentage, so its gauge runs from 0 to 100 even though no capacity
    // was answered.
    EXPECT_EQ(gaugeOf(printer, PrinterRow::OpcCartridge), (ConsumableGauge{true, 100, 55, {}}));
    for (const std::size_t row : {PrinterRow::Cyan, PrinterRow::Magenta, PrinterRow::Yellow}) {
        EXPECT_EQ(gaugeOf(printer, row), (ConsumableGauge{})) << row;
    }
    EXPECT_EQ(printer.Table()[PrinterRow::Black].value, 30);
    EXPECT_EQ(printer.Table()[PrinterRow::Black].secondValue, 100);
    EXPECT_EQ(printer.Table()[PrinterRow::OpcCartridge].value, 55);
    EXPECT_EQ(printer.Table()[PrinterRow::OpcCartridge].secondValue, 100);
    EXPECT_EQ(DescribeStandardSupply(printer.StandardSupplies()[0]),
              "supply 1.1 type 21 \"Black Toner Cartridge\" level 30 max 100");
    EXPECT_EQ(DescribeStandardSupply(printer.StandardSupplies()[1]),
              "supply 1.2 type 9 \"Drum Unit\" level 55% max unknown");

    // Traced, every request for the table writes its answer.
    PrinterQueryTable table = MakePrinterQueryTable();
    std::vector<StandardSupply> supplies;
    PrinterQueryOptions options;
    options.port = agent.port();
    options.trace = true;
    options.standard = &supplies;
    ::testing::internal::CaptureStdout();
    // The lower-level query with tracing on prints one line per answered request to standard
    // output, in the form "oid(0,0)= value".
    ASSERT_EQ(QueryPrinterTable(kCommunity, "127.0.0.1", table, options), 0);
    const std::string trace = ::testing::internal::GetCapturedStdout();
    for (const char* line :
         {".1.3.6.1.2.1.43.11.1.1.5.1.1(0,0)= 21\n", ".1.3.6.1.2.1.43.11.1.1.3.1.1(0,0)= 0\n",
          ".1.3.6.1.2.1.43.11.1.1.6.1.1(0,0)= \"Black Toner Cartridge\"\n",
          ".1.3.6.1.2.1.43.11.1.1.7.1.2(0,0)= 19\n", ".1.3.6.1.2.1.43.11.1.1.9.1.2(0,0)= 55\n"}) {
        EXPECT_NE(trace.find(line), std::string::npos) << line << "in\n" << trace;
    }
}

// An agent that answers the private OIDs with "no such name" and then falls silent.
std::vector<FakeAgent::Reply> silentAfterPrivate(const FakeAgent::Request& request, int) {
    if (request.pduTag == SnmpTag::GetRequestPdu) {
        return {{FakeAgent::agentError(request, 2, 1)}};
    }
    return {};
}

TEST(StandardSuppliesSilentTest, ASilentAgentEndsTheLookUpWithinTheQuerysBound) {
    FakeAgent agent(silentAfterPrivate);
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    // The printer answered: two-way communication works, and nothing was read.
    EXPECT_EQ(printer.Check(kCommunity, "127.0.0.1"), BidiEstablished);
    EXPECT_TRUE(printer.StandardSupplies().empty());
    const std::vector<FakeAgent::Request> requests = agent.requests();
    // Counts GetNext requests, retransmissions included, by their PDU tag.
    const auto nexts =
        std::ranges::count(requests, SnmpTag::GetNextRequestPdu, &FakeAgent::Request::pduTag);
    // The one GetNext was sent again while the bound lasted, never as a new request.
    EXPECT_GE(nexts, 1);
    // The count is bounded by kSnmpMaxSends, the number of times one request may be sent.
    EXPECT_LE(nexts, kSnmpMaxSends);
    for (const FakeAgent::Request& request : requests) {
        if (request.pduTag == SnmpTag::GetNextRequestPdu) {
            // A retransmission keeps its request id. Because the last request sent is the final
            // GetNext, every GetNext sharing its id shows that none was a fresh request.
            EXPECT_EQ(request.requestId, requests.back().requestId);
        }
    }
}

} // namespace
} // namespace orvante

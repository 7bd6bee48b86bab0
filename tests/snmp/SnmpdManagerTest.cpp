/*
 * Checks the printer query layer and PrinterCommunication against a real snmpd whose overrides
 * supply a printer's table values. A shared IPv4 agent serves the table tests, the port-in-address
 * test, the link check and the wrong-community test; the IPv6 test starts its own agent on ::1,
 * and the closed-port test needs no agent. Each query fills a fresh table, and expectWholeTable
 * compares its first 15 rows with what printerAnswers configures.
 */
#include "snmp/PrinterCommunication.h"
#include "snmp/PrinterQuery.h"
#include "snmp/SnmpLastError.h"
#include "tests/snmp/SnmpdFixture.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace orvante {
namespace {

const char* const kCommunity = "vomble";

// What the agent knows: levels and full scales by instance. Instance 105 has no full scale;
// row 1 answers with a Counter32; row 13 (instance 5 of the full scales) answers 0.
std::vector<SnmpdFixture::Override> printerAnswers() {
    const std::string level = ".1.3.6.1.4.1.480.1.304.1001.1.";
    const std::string full = ".1.3.6.1.4.1.480.1.304.1002.1.";
    std::vector<SnmpdFixture::Override> answers = {
        {".1.3.6.1.4.1.480.2.1.3.1.0", "integer", "3"},
        {".1.3.6.1.4.1.480.1.1.1001.0", "counter", "5"},
        {full + "5", "integer", "0"},
        {".1.3.6.1.4.1.480.1.1.1010.0", "integer", "1"},
        // A full scale beyond 16 bits.
        {level + "111", "integer", "150000"},
        {full + "111", "integer", "200000"},
    };
    // Levels rise with the instance: instance i answers i - 100 + 20, so 101 gives 21 (Black) and
    // 110 gives 30; every instance but 105 gets a full scale of 100.
    for (int instance = 101; instance <= 110; ++instance) {
        answers.push_back(
            {level + std::to_string(instance), "integer", std::to_string(instance - 100 + 20)});
        if (instance != 105) {
            answers.push_back({full + std::to_string(instance), "integer", "100"});
        }
    }
    return answers;
}

void expectAllMinusOne(const PrinterQueryTable& table) {
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        // -1 in both fields is what the tests expect for a row that got no answer.
        EXPECT_EQ(table[row].value, -1) << "row " << row;
        EXPECT_EQ(table[row].secondValue, -1) << "row " << row;
    }
}

class SnmpdManagerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_agent = std::make_unique<SnmpdFixture>(kCommunity, printerAnswers());
        // A failed start leaves the pointer null, and SetUp then fails each test with the recorded
        // reason.
        if (!s_agent->start(s_startError)) {
            s_agent.reset();
        }
    }
    static void TearDownTestSuite() { s_agent.reset(); }
    void SetUp() override { ASSERT_TRUE(s_agent) << s_startError; }

    static inline std::unique_ptr<SnmpdFixture> s_agent;
    static inline std::string s_startError;
};

// What printerAnswers() gives the table.
void expectWholeTable(const PrinterQueryTable& table) {
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {3, -1},          // row 0
        {-1, -1},         // row 1: a Counter32 does not count
        {21, 100},        // Black
        {22, 100},        // Cyan
        {23, 100},        // Magenta
        {24, 100},        // Yellow
        {-1, -1},         // Waste Toner Bottle: the level without its full scale
        {26, 100},        // Fuser Cleaning Roller
        {27, 100},        // Fuser Oil
        {28, 100},        // OPC Cartridge
        {29, 100},        // row 10
        {30, 100},        // 20 K
        {150000, 200000}, // 120 K
        {0, -1},          // Optional Input Bin: installed
        {1, -1},          // Fixed Disk Drive
    };
    // Only the first 15 rows are compared; any rows past them are left unchecked.
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(table[row].value, expected[row].first) << "row " << row;
        EXPECT_EQ(table[row].secondValue, expected[row].second) << "row " << row;
    }
}

TEST_F(SnmpdManagerTest, QueriesTheWholeTable) {
    PrinterQueryTable table = MakePrinterQueryTable();
    // The default-port argument carries the agent's port, since the bare address names none, and
    // the call is expected to return 0.
    ASSERT_EQ(QueryPrinterTable(kCommunity, "127.0.0.1", table, {s_agent->port()}), 0);
    expectWholeTable(table);
}

TEST_F(SnmpdManagerTest, APortInTheAddressWinsOverTheDefault) {
    PrinterQueryTable table = MakePrinterQueryTable();
    const std::string agent = "127.0.0.1:" + std::to_string(s_agent->port());
    // The default here is kSnmpAgentPort, where this agent does not listen, so a full table shows
    // that the port from the address was used.
    ASSERT_EQ(QueryPrinterTable(kCommunity, agent.c_str(), table, {kSnmpAgentPort}), 0);
    expectWholeTable(table);
}

// The same agent on ::1, addressed in every way an address field or argument may hold it.
TEST(SnmpdIpv6Test, AnAgentOnIpv6AnswersTheWholeTable) {
    SnmpdFixture agent(kCommunity, printerAnswers(), Loopback::Ipv6);
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    const std::string port = std::to_string(agent.port());
    // Bare and bracketed ::1 and its uncompressed form take their port from the second field; only
    // "[::1]:port" carries its own, so it is paired with kSnmpAgentPort to show that the embedded
    // port wins.
    const struct {
        std::string text;
        std::uint16_t port;
    } addresses[] = {
        {"::1", agent.port()},
        {"[::1]", agent.port()},
        {"[::1]:" + port, kSnmpAgentPort},
        {"0:0:0:0:0:0:0:1", agent.port()},
    };
    for (const auto& address : addresses) {
        PrinterQueryTable table = MakePrinterQueryTable();
        ASSERT_EQ(QueryPrinterTable(kCommunity, address.text.c_str(), table, {address.port}), 0)
            << address.text;
        expectWholeTable(table);
    }
    PrinterCommunication printer;
    // PrinterCommunication is pointed at the fixture's port, since the agent does not listen on
    // the default one.
    printer.SetAgentPort(agent.port());
    EXPECT_EQ(printer.Check(kCommunity, "::1"), BidiEstablished);
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].value, 22);
}

TEST_F(SnmpdManagerTest, TheCheckEstablishesTheLink) {
    PrinterCommunication printer;
    printer.SetAgentPort(s_agent->port());
    EXPECT_EQ(printer.Check(kCommunity, "localhost"), BidiEstablished);
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].value, 22);
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].secondValue, 100);
}

// snmpd drops a request of another community without a word.
TEST_F(SnmpdManagerTest, AWrongCommunityGetsNoAnswer) {
    PrinterCommunication printer;
    printer.SetAgentPort(s_agent->port());
    // snmpd sends nothing back for an unknown community, so the result is NoAnswer rather than an
    // error reply, and every row stays at -1.
    EXPECT_EQ(printer.Check("public", "127.0.0.1"), BidiUnavailable);
    EXPECT_EQ(printer.LastResult(), SnmpError::NoAnswer);
    expectAllMinusOne(printer.Table());
}

TEST(SnmpdClosedPortTest, AClosedPortFailsAtOnce) {
    PrinterQueryTable table = MakePrinterQueryTable();
    // A kernel-chosen port with no listener draws an ICMP refusal, so the query reports
    // SendOrReceive and leaves the whole table at -1.
    EXPECT_EQ(QueryPrinterTable(kCommunity, "127.0.0.1", table, {FreeLoopbackUdpPort()}),
              SnmpError::SendOrReceive);
    expectAllMinusOne(table);
}

} // namespace
} // namespace orvante

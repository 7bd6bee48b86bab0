/*
 * Runs one real snmpd for the whole suite, answering fixed overrides of several SNMP types, and
 * checks the codec against it. Requests are encoded with the codec and sent over loopback UDP, and
 * the agent's actual datagrams are fed back to SnmpDecodeResponse. The tests cover a worked GET,
 * every configured value type, a noSuchName error, GETNEXT ordering, and the rejection of other
 * request ids, other communities and truncated datagrams. A separate test starts its own agent to
 * check that stop reaps the child process.
 */
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/HexBytes.h"
#include "tests/snmp/SnmpdFixture.h"

#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace orvante {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Must match the community the fixture configures, or snmpd drops the request unanswered and get()
// fails.
const char* const kCommunity = "vomble";

// The consumables OID of the printer table with instance 101 in its last place.
const char* const kBlackLevel = ".1.3.6.1.4.1.480.1.304.1001.1.0";

class SnmpdCodecTest : public ::testing::Test {
protected:
    // Starts the agent once for all tests; on failure the pointer is reset, so each test's SetUp
    // fails with the recorded reason instead of using a fixture that never started.
    static void SetUpTestSuite() {
        s_agent = std::make_unique<SnmpdFixture>(
            kCommunity, std::vector<SnmpdFixture::Override>{
                            {".1.3.6.1.4.1.480.1.304.1001.1.101", "integer", "42"},
                            {".1.3.6.1.4.1.480.1.304.1002.1.101", "integer", "100"},
                            {".1.3.6.1.4.1.480.1.304.1002.1.5", "integer", "0"},
                            {".1.3.6.1.4.1.480.1.1.1010.0", "integer", "-5"},
                            {".1.3.6.1.4.1.480.1.1.1001.0", "integer", "2147483647"},
                            {".1.3.6.1.4.1.480.1.1.1002.0", "integer", "-2147483648"},
                            {".1.3.6.1.4.1.480.1.1.1003.0", "counter", "4294967295"},
                            {".1.3.6.1.4.1.480.1.1.1004.0", "uinteger", "128"},
                            {".1.3.6.1.4.1.480.1.1.1005.0", "octet_str", "\"toner low\""},
                            {".1.3.6.1.4.1.480.1.1.1006.0", "object_id", ".1.3.6.1.4.1.480.7"},
                        });
        if (!s_agent->start(s_startError)) {
            s_agent.reset();
        }
    }

    static void TearDownTestSuite() { s_agent.reset(); }

    void SetUp() override { ASSERT_TRUE(s_agent) << s_startError; }

    // One GET (or GETNEXT) over a plain UDP socket: the codec's request out, snmpd's datagram
    // back.
    static Bytes get(const SnmpOid& name, std::int32_t requestId,
                     std::uint8_t pduTag = SnmpTag::GetRequestPdu) {
        SnmpBindingList bindings(1);
        bindings[0].name() = name;
        const BerElement request =
            SnmpEncodeMessage(kCommunity, SnmpEncodePdu(pduTag, requestId, bindings));
        EXPECT_FALSE(request.empty());
        // Loopback loses nothing, but a busy machine may be slow to schedule the agent.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Each try waits up to 2 s, so an unanswering agent costs up to about 6 s before the
            // failure; an immediate refusal makes UdpExchange return empty at once, so the three
            // tries then pass quickly.
            Bytes answer = UdpExchange(s_agent->port(), request.bytes(), 2000ms);
            if (!answer.empty()) {
                return answer;
            }
        }
        ADD_FAILURE() << "snmpd gave no answer";
        return {};
    }

    static SnmpOid oid(const char* text) {
        SnmpOid parsed;
        EXPECT_TRUE(SnmpMgrStrToOid(text, parsed)) << text;
        return parsed;
    }

    static inline std::unique_ptr<SnmpdFixture> s_agent;
    static inline std::string s_startError;
};

TEST_F(SnmpdCodecTest, AnswersTheWorkedExampleWithTheConfiguredInteger) {
    SnmpOid name = oid(kBlackLevel);
    // kBlackLevel ends in .0; replacing the last id with 101 gives
    // .1.3.6.1.4.1.480.1.304.1001.1.101, the first override, whose value is 42.
    name.ids().back() = 101;
    const Bytes answer = get(name, 257);

    SnmpBindingList bindings(1);
    // Both start at -1, so a decoder that never writes them fails the checks for 0 below.
    std::int32_t status = -1;
    std::int32_t index = -1;
    ASSERT_EQ(SnmpDecodeResponse(answer, kCommunity, 257, bindings, &status, &index),
              SnmpDecodeResult::Accepted)
        << toHex(answer);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(bindings[0].value().type(), SnmpTag::Integer);
    EXPECT_EQ(bindings[0].value().number(), 42);

    // The same real datagram, checked against another request and another community.
    EXPECT_EQ(SnmpDecodeResponse(answer, kCommunity, 258, bindings),
              SnmpDecodeResult::NotThisRequest);
    EXPECT_EQ(SnmpDecodeResponse(answer, "other", 257, bindings),
              SnmpDecodeResult::CommunityMismatch);
    // Every proper prefix, from zero bytes up to one byte short of the whole datagram, must come
    // back as FormatError and never as any other result.
    for (std::size_t length = 0; length < answer.size(); ++length) {
        const Bytes cut(answer.begin(), answer.begin() + length);
        EXPECT_EQ(SnmpDecodeResponse(cut, kCommunity, 257, bindings),
                  SnmpDecodeResult::FormatError);
    }
}

TEST_F(SnmpdCodecTest, DecodesEveryConfiguredValue) {
    struct Case {
        const char* oid;
        SnmpValue expected;
    };
    const auto number = [](std::uint8_t type, std::int32_t value) {
        SnmpValue v;
        v.setNumber(type, value);
        return v;
    };
    const auto text = [](const std::string& value) {
        SnmpValue v;
        v.setOctets(SnmpTag::OctetString,
                    {reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
        return v;
    };
    SnmpValue identifier;
    identifier.setOid(SnmpOid{1, 3, 6, 1, 4, 1, 480, 7});
    // The smallest Integer is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit in int; the Counter 4294967295 has all 32 bits set, which read as an int32 is -1.
    const std::vector<Case> cases = {
        {".1.3.6.1.4.1.480.1.304.1002.1.101", number(SnmpTag::Integer, 100)},
        {".1.3.6.1.4.1.480.1.304.1002.1.5", number(SnmpTag::Integer, 0)},
        {".1.3.6.1.4.1.480.1.1.1010.0", number(SnmpTag::Integer, -5)},
        {".1.3.6.1.4.1.480.1.1.1001.0", number(SnmpTag::Integer, 2147483647)},
        {".1.3.6.1.4.1.480.1.1.1002.0", number(SnmpTag::Integer, -2147483647 - 1)},
        // The largest Counter arrives in five octets and keeps its 32-bit pattern.
        {".1.3.6.1.4.1.480.1.1.1003.0", number(SnmpTag::Counter, -1)},
        {".1.3.6.1.4.1.480.1.1.1004.0", number(SnmpTag::Gauge, 128)},
        {".1.3.6.1.4.1.480.1.1.1005.0", text("toner low")},
        {".1.3.6.1.4.1.480.1.1.1006.0", identifier},
    };
    std::int32_t requestId = 1000;
    for (const Case& c : cases) {
        // The pre-increment gives each case a fresh id, 1001 for the first, and requestId then
        // holds the value the decode below must match.
        const Bytes answer = get(oid(c.oid), ++requestId);
        SnmpBindingList bindings(1);
        std::int32_t status = -1;
        std::int32_t index = -1;
        ASSERT_EQ(SnmpDecodeResponse(answer, kCommunity, requestId, bindings, &status, &index),
                  SnmpDecodeResult::Accepted)
            << c.oid << ": " << toHex(answer);
        EXPECT_EQ(status, 0) << c.oid;
        EXPECT_EQ(index, 0) << c.oid;
        EXPECT_EQ(bindings[0].value(), c.expected) << c.oid << ": " << toHex(answer);
    }
}

TEST_F(SnmpdCodecTest, ReportsAnUnknownNameAsNoSuchName) {
    const Bytes answer = get(oid(".1.3.6.1.4.1.480.1.304.1001.1.999"), 77);
    SnmpBindingList bindings(1);
    // A non-null value set in advance proves that the decoder replaces it with the response's Null
    // rather than leaving it as it was.
    bindings[0].value().setNumber(SnmpTag::Integer, 5);
    std::int32_t status = -1;
    std::int32_t index = -1;
    ASSERT_EQ(SnmpDecodeResponse(answer, kCommunity, 77, bindings, &status, &index),
              SnmpDecodeResult::Accepted)
        << toHex(answer);
    EXPECT_EQ(status, 2); // noSuchName
    // The error index is 1-based: 1 names the first and only binding, the one with the unknown
    // name.
    EXPECT_EQ(index, 1);
    EXPECT_EQ(bindings[0].value().type(), SnmpTag::Null);
}

// A walk's steps: each GetNextRequest is answered with the name that follows and its value.
TEST_F(SnmpdCodecTest, GetNextAnswersWithTheFollowingNameAndItsValue) {
    // Each step asks for a name and expects the next configured one in OID order, compared id by
    // id as numbers: .1001.1.101 is followed by .1002.1.5 because 1002 exceeds 1001, and .1002.1.5
    // by .1002.1.101 because 5 is less than 101.
    const struct {
        const char* asked;
        const char* answered;
        std::int32_t value;
    } steps[] = {
        {".1.3.6.1.4.1.480.1.304.1001", ".1.3.6.1.4.1.480.1.304.1001.1.101", 42},
        {".1.3.6.1.4.1.480.1.304.1001.1.101", ".1.3.6.1.4.1.480.1.304.1002.1.5", 0},
        {".1.3.6.1.4.1.480.1.304.1002.1.5", ".1.3.6.1.4.1.480.1.304.1002.1.101", 100},
        {".1.3.6.1.4.1.480.1.1.1000", ".1.3.6.1.4.1.480.1.1.1001.0", 2147483647},
    };
    std::int32_t requestId = 300;
    for (const auto& step : steps) {
        const Bytes answer = get(oid(step.asked), ++requestId, SnmpTag::GetNextRequestPdu);
        SnmpBindingList bindings(1);
        std::int32_t status = -1;
        std::int32_t index = -1;
        // Receives the name the agent answered with, which for GETNEXT differs from the one asked.
        SnmpOid answered;
        ASSERT_EQ(
            SnmpDecodeResponse(answer, kCommunity, requestId, bindings, &status, &index, &answered),
            SnmpDecodeResult::Accepted)
            << toHex(answer);
        EXPECT_EQ(status, 0) << step.asked;
        EXPECT_EQ(answered, oid(step.answered)) << step.asked;
        EXPECT_EQ(bindings[0].value().type(), SnmpTag::Integer) << step.asked;
        EXPECT_EQ(bindings[0].value().number(), step.value) << step.asked;
    }
}

TEST(SnmpdFixture, StopsTheAgentByItsPid) {
    // An agent of its own with no overrides, so stopping it leaves the suite's shared agents
    // alone.
    SnmpdFixture agent(kCommunity, {});
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    const pid_t pid = agent.pid();
    ASSERT_GT(pid, 0);
    agent.stop();
    EXPECT_FALSE(agent.running());
    // Reaped: the pid no longer names a child of ours.
    int status = 0;
    // Once stop() has reaped the child, waitpid fails with ECHILD; an unreaped child would instead
    // give 0 while running or its pid as a zombie.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

} // namespace
} // namespace orvante

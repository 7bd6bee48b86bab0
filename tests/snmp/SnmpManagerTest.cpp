/*
 * Runs the SNMP manager against FakeAgent, a loopback UDP agent whose replies to each received
 * request a test chooses, with optional delays. Sessions come from SnmpMgrOpen and exchanges go
 * through SnmpMgrRequest. Outcomes are read from the return value and from the code kept by
 * SnmpSetLastError and SnmpGetLastError, which helpers clear before each exchange. Above the
 * session, SnmpGet writes the trace line to standard output and raises SnmpFailure.
 * QueryPrinterTable walks a terminated table of rows and leaves -1 in every row it could not fill.
 */
#include "snmp/PrinterQuery.h"
#include "snmp/SnmpFailure.h"
#include "snmp/SnmpLastError.h"
#include "snmp/SnmpSession.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpResponseBuilder.h"
#include "tests/snmp/SnmpdFixture.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <iostream>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace orvante {
namespace {

using namespace std::chrono_literals;
using Reply = FakeAgent::Reply;
using Request = FakeAgent::Request;
using Replies = std::vector<Reply>;

// kLevel and kFullScale differ only at sub-identifier 9 (1001 against 1002), which isFullScale
// tests; their final 0 is replaced by a row's instance.
const char* const kCommunity = "vomble";
const char* const kLevel = ".1.3.6.1.4.1.480.1.304.1001.1.0";
const char* const kFullScale = ".1.3.6.1.4.1.480.1.304.1002.1.0";

// The last sub-identifier of a request's name: the row's instance.
std::uint32_t instanceOf(const Request& request) {
    // An empty name gives 0 instead of reading past the end.
    return request.name.count() > 0 ? request.name.ids().back() : 0;
}

bool isFullScale(const Request& request) {
    // The count check keeps the read of index 9 in range.
    return request.name.count() > 10 && request.name.ids()[9] == 1002;
}

// An agent that answers every request at once with the request id as its value.
Replies answerWithId(const Request& request, int) {
    // Echoing the id lets a test read which request each answer belonged to.
    return {{FakeAgent::answer(request, request.requestId)}};
}

// sysUpTime.0, the variable a misconfigured agent gives back whatever it is asked.
const SnmpOid kUpTime{1, 3, 6, 1, 2, 1, 1, 3, 0};

// The answer to request that names the variable name instead, with the value 33 (TimeTicks).
std::vector<std::uint8_t> answerForOther(const Request& request, const SnmpOid& name = kUpTime) {
    SnmpResponseBuilder response;
    // The request id is copied so the manager takes this as its own exchange's answer; only the
    // name and the TimeTicks value differ.
    response.requestId = BerEncodeInteger(request.requestId);
    response.name = BerEncodeOid(name);
    response.value = BerElement(SnmpTag::TimeTicks, std::vector<std::uint8_t>{33});
    return response.bytes();
}

// The answer to request with an OCTET STRING of length bytes.
std::vector<std::uint8_t> answerWithText(const Request& request, std::size_t length) {
    SnmpResponseBuilder response;
    response.requestId = BerEncodeInteger(request.requestId);
    response.name = BerEncodeOid(request.name);
    std::vector<std::uint8_t> text(length);
    for (std::size_t i = 0; i < length; ++i) {
        // Letters cycle from a to z, so the last octet of a text of length n is 'a' + (n - 1) %
        // 26.
        text[i] = static_cast<std::uint8_t>('a' + i % 26);
    }
    response.value = BerElement(SnmpTag::OctetString, text);
    return response.bytes();
}

// Starts from values an exchange would overwrite: ok false, status and index -7, and a NULL value.
struct Exchange {
    bool ok = false;
    std::int32_t code = 0;
    std::int32_t status = -7;
    std::int32_t index = -7;
    SnmpValue value;
};

// Builds one binding from the OID text, runs a GetRequest, and returns the outputs with the value
// the binding ended with.
Exchange request(SnmpSession& session, const char* oid = kLevel) {
    SnmpBindingList bindings(1);
    EXPECT_TRUE(SnmpMgrStrToOid(oid, bindings[0].name()));
    Exchange result;
    // Clearing first means a success leaves 0 and any failure code belongs to this exchange.
    SnmpSetLastError(0);
    result.ok =
        SnmpMgrRequest(session, SnmpTag::GetRequestPdu, bindings, &result.status, &result.index);
    result.code = SnmpGetLastError();
    result.value = bindings[0].value();
    return result;
}

// Opens a session to the fake agent's port. A failure is reported with its code, but the null
// session is still returned.
std::unique_ptr<SnmpSession> open(const FakeAgent& agent, const char* address = "127.0.0.1") {
    auto session = SnmpMgrOpen(address, kCommunity, agent.port());
    EXPECT_TRUE(session) << "code " << SnmpGetLastError();
    return session;
}

TEST(SnmpSessionTest, RequestIdsCountFrom257InEverySession) {
    FakeAgent agent(answerWithId);
    for (int session = 0; session < 2; ++session) {
        auto opened = open(agent);
        ASSERT_TRUE(opened);
        // A fresh session reports 256, and each request takes the next number, so the first one
        // sent is 257.
        EXPECT_EQ(opened->RequestId(), 256u);
        for (const std::int32_t expected : {257, 258, 259}) {
            const Exchange answer = request(*opened);
            ASSERT_TRUE(answer.ok) << answer.code;
            EXPECT_EQ(answer.value.type(), SnmpTag::Integer);
            EXPECT_EQ(answer.value.number(), expected);
            EXPECT_EQ(answer.status, 0);
            EXPECT_EQ(answer.index, 0);
        }
        // Closing and reopening starts the count over, as the agent's log of 257 to 259 twice
        // shows.
        EXPECT_TRUE(SnmpSessionClose(std::move(opened)));
    }
    std::vector<std::int32_t> ids;
    for (const Request& seen : agent.requests()) {
        EXPECT_EQ(seen.community, kCommunity);
        ids.push_back(seen.requestId);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{257, 258, 259, 257, 258, 259}));
}

TEST(SnmpSessionTest, AHostNameIsResolved) {
    FakeAgent agent(answerWithId);
    auto session = open(agent, "localhost");
    ASSERT_TRUE(session);
    EXPECT_TRUE(request(*session).ok);
    // The address that answered is the session's only one.
    ASSERT_EQ(session->CandidateCount(), 1u);
    // Agent() is read as an IPv4 socket address; the name resolved to the loopback address and the
    // test's port.
    const auto& agentAddress = reinterpret_cast<const sockaddr_in&>(session->Agent());
    EXPECT_EQ(agentAddress.sin_family, AF_INET);
    EXPECT_EQ(ntohl(agentAddress.sin_addr.s_addr), INADDR_LOOPBACK);
    EXPECT_EQ(ntohs(agentAddress.sin_port), agent.port());
}

TEST(SnmpSessionTest, AnUnknownNameOpensNoSession) {
    SnmpSetLastError(0);
    // An empty host resolves to nothing; a null host fails with some nonzero code.
    EXPECT_FALSE(SnmpMgrOpen("", kCommunity, 161));
    EXPECT_EQ(SnmpGetLastError(), SnmpError::HostNotFound);
    SnmpSetLastError(0);
    EXPECT_FALSE(SnmpMgrOpen(nullptr, kCommunity, 161));
    EXPECT_NE(SnmpGetLastError(), 0);
}

TEST(SnmpSessionTest, AnAgentTextIsAnAddressOrANameWithAnOptionalPort) {
    // A port after a colon must be all digits and within 1 to 65535. An IPv6 address takes a port
    // only inside brackets, since its own colons would be ambiguous, and a zone such as %eth0 is
    // kept.
    const struct {
        const char* text;
        std::optional<AgentText> agent;
    } cases[] = {
        {"192.0.2.7", AgentText{"192.0.2.7", std::nullopt}},
        {"192.0.2.7:1161", AgentText{"192.0.2.7", 1161}},
        {"printer.example", AgentText{"printer.example", std::nullopt}},
        {"printer.example:161", AgentText{"printer.example", 161}},
        {"::1", AgentText{"::1", std::nullopt}},
        {"2001:db8::7", AgentText{"2001:db8::7", std::nullopt}},
        {"[2001:db8::7]", AgentText{"2001:db8::7", std::nullopt}},
        {"[::1]:1161", AgentText{"::1", 1161}},
        {"[fe80::1%eth0]:161", AgentText{"fe80::1%eth0", 161}},
        // Not an address.
        {"", std::nullopt},
        {"[]", std::nullopt},
        {"[::1", std::nullopt},
        {"[::1]x", std::nullopt},
        {"[::1]:", std::nullopt},
        {"host:", std::nullopt},
        {":161", std::nullopt},
        {"host:0", std::nullopt},
        {"host:65536", std::nullopt},
        {"host:16x", std::nullopt},
        {"two words", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAgentText(c.text), c.agent) << c.text;
    }
    SnmpSetLastError(0);
    // A text that fails to parse makes SnmpMgrOpen fail as HostNotFound.
    EXPECT_FALSE(SnmpMgrOpen("host:0", kCommunity, 161));
    EXPECT_EQ(SnmpGetLastError(), SnmpError::HostNotFound);
}

TEST(SnmpSessionTest, ClosingNoSessionSucceeds) {
    EXPECT_TRUE(SnmpSessionClose(nullptr));
}

TEST(SnmpSessionTest, AnAgentAnsweringOnlyTheThirdSendIsHeard) {
    // index counts the requests the agent has received, from 0, so the first two sends go
    // unanswered and the third gets the value 30.
    FakeAgent agent([](const Request& request, int index) -> Replies {
        if (index < 2) {
            return {};
        }
        return {{FakeAgent::answer(request, 30)}};
    });
    auto session = open(agent);
    const Exchange answer = request(*session);
    ASSERT_TRUE(answer.ok) << answer.code;
    EXPECT_EQ(answer.value.number(), 30);
    const auto requests = agent.requests();
    ASSERT_EQ(requests.size(), 3u);
    // The one message, sent again as it was.
    EXPECT_EQ(requests[1].bytes, requests[0].bytes);
    EXPECT_EQ(requests[2].bytes, requests[0].bytes);
    EXPECT_EQ(requests[0].requestId, 257);
}

TEST(SnmpSessionTest, ALateAnswerIsSkippedByTheNextRequest) {
    // The first send is answered after the manager has resent; the resend is answered at once.
    // The late answer to 257 then waits in the socket when 258 goes out.
    FakeAgent agent([](const Request& request, int index) -> Replies {
        if (index == 0) {
            // The delay runs past kSnmpAnswerWait, so the manager resends before this arrives; the
            // value 999 marks it.
            return {{FakeAgent::answer(request, 999), kSnmpAnswerWait + 300ms}};
        }
        return {{FakeAgent::answer(request, request.requestId)}};
    });
    auto session = open(agent);
    const Exchange first = request(*session);
    ASSERT_TRUE(first.ok) << first.code;
    EXPECT_EQ(first.value.number(), 257);
    // The late answer is in the socket before the next request goes out.
    pollfd pending{session->Socket(), POLLIN, 0};
    // Waits up to 5 s for the late answer to 257 to reach the socket, so the second request must
    // pass over it.
    ASSERT_EQ(::poll(&pending, 1, 5000), 1);
    const Exchange second = request(*session);
    ASSERT_TRUE(second.ok) << second.code;
    // 258 rather than 999 shows that the stale answer to 257 was discarded.
    EXPECT_EQ(second.value.number(), 258);
    const auto requests = agent.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].requestId, 258);
}

TEST(SnmpSessionTest, FiveDatagramsOfAnotherRequestEndTheExchange) {
    FakeAgent agent([](const Request& request, int) -> Replies {
        Request other = request;
        other.requestId = request.requestId + 1000;
        // Six answers, each with an id 1000 higher, come back for one send. The manager ends with
        // OtherRequests and does not resend.
        return Replies(6, Reply{FakeAgent::answer(other, 1)});
    });
    auto session = open(agent);
    const Exchange answer = request(*session);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, SnmpError::OtherRequests);
    EXPECT_EQ(agent.requests().size(), 1u);
}

// The longest answers UDP carries are read whole: 40 KB of text, and a datagram of the
// largest IPv4 payload, 65,507 bytes.
TEST(SnmpSessionTest, AnAnswerOfAnyLengthUdpCarriesIsReadWhole) {
    // 65507 - 57 leaves room for the 57 octets the builder wraps around the text. The largest case
    // then fills 65507 = 65535 - 20 - 8, the IPv4 limit less the IP and UDP headers.
    const std::size_t lengths[] = {4096, 40 * 1024, 65507 - 57};
    for (const std::size_t length : lengths) {
        SCOPED_TRACE(length);
        std::size_t sent = 0;
        FakeAgent agent([length, &sent](const Request& request, int) -> Replies {
            auto bytes = answerWithText(request, length);
            // sent records the datagram's size, for checking after the exchange.
            sent = bytes.size();
            return {{std::move(bytes)}};
        });
        auto session = open(agent);
        const Exchange answer = request(*session);
        ASSERT_TRUE(answer.ok) << answer.code;
        ASSERT_EQ(answer.value.type(), SnmpTag::OctetString);
        ASSERT_EQ(answer.value.octets().size(), length);
        EXPECT_EQ(answer.value.octets()[length - 1], 'a' + (length - 1) % 26);
        if (length == 65507 - 57) {
            EXPECT_EQ(sent, 65507u);
        }
    }
}

// An agent that answers every request with another variable gives no row a value: the
// exchange fails with a code of its own and the session keeps what was answered.
TEST(SnmpSessionTest, AnAnswerForAnotherVariableIsAnError) {
    FakeAgent agent([](const Request& request, int index) -> Replies {
        if (index > 0) {
            return {{FakeAgent::answer(request, 7)}};
        }
        // The right answer comes too late: the exchange has ended at the first.
        return {{answerForOther(request)}, {FakeAgent::answer(request, 1), 50ms}};
    });
    auto session = open(agent);
    const Exchange answer = request(*session);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, SnmpError::OtherVariable);
    // The row's binding keeps its NULL, while the name and value that came instead stay on the
    // session.
    EXPECT_EQ(answer.value.type(), SnmpTag::Null);
    ASSERT_NE(session->OtherVariable(), nullptr);
    EXPECT_EQ(session->OtherVariable()->name(), kUpTime);
    EXPECT_EQ(session->OtherVariable()->value().type(), SnmpTag::TimeTicks);
    EXPECT_EQ(session->OtherVariable()->value().number(), 33);
    EXPECT_EQ(agent.requests().size(), 1u);

    // The next exchange of the session starts without it.
    const Exchange next = request(*session);
    // The late answer to 257 waits in the socket; the next request skips it and takes the value 7
    // from a later answer.
    ASSERT_TRUE(next.ok) << next.code;
    EXPECT_EQ(next.value.number(), 7);
    EXPECT_EQ(session->OtherVariable(), nullptr);
}

// Names that differ from the one asked only in their last or a further sub-identifier count
// as other variables too; the one asked counts however its length is written.
TEST(SnmpSessionTest, OnlyTheVariableAskedForCounts) {
    SnmpOid asked;
    ASSERT_TRUE(SnmpMgrStrToOid(kLevel, asked));
    // otherInstance changes the final 0 to 1; longer and shorter add or drop one sub-identifier.
    SnmpOid otherInstance = asked;
    otherInstance.ids().back() = 1;
    std::vector<std::uint32_t> longer(asked.ids().begin(), asked.ids().end());
    longer.push_back(0);
    std::vector<std::uint32_t> shorter(asked.ids().begin(), asked.ids().end() - 1);
    const std::pair<const char*, SnmpOid> others[] = {
        {"another instance", otherInstance},
        {"one sub-identifier more", SnmpOid(longer)},
        {"one sub-identifier less", SnmpOid(shorter)},
    };
    for (const auto& [name, other] : others) {
        SCOPED_TRACE(name);
        FakeAgent agent([&other](const Request& request, int) -> Replies {
            return {{answerForOther(request, other)}};
        });
        auto session = open(agent);
        EXPECT_EQ(request(*session).code, SnmpError::OtherVariable);
    }
    FakeAgent agent([](const Request& request, int) -> Replies {
        // answerLongForm repeats the right name with long-form lengths, which must still count as
        // the variable asked for.
        return {{FakeAgent::answerLongForm(request, 9)}};
    });
    auto session = open(agent);
    EXPECT_TRUE(request(*session).ok);
}

TEST(SnmpSessionTest, LongFormLengthsAreRead) {
    FakeAgent agent([](const Request& request, int) -> Replies {
        // 65536 needs three content octets, 01 00 00.
        return {{FakeAgent::answerLongForm(request, 65536)}};
    });
    auto session = open(agent);
    const Exchange answer = request(*session);
    ASSERT_TRUE(answer.ok) << answer.code;
    EXPECT_EQ(answer.value.number(), 65536);
}

// Replies that end the exchange at once with a failure code.
struct BadReply {
    const char* name;
    std::function<std::vector<std::uint8_t>(const Request&)> reply;
    std::int32_t code;
};

class SnmpSessionBadReplyTest : public ::testing::TestWithParam<BadReply> {};

TEST_P(SnmpSessionBadReplyTest, EndsTheExchangeWithItsCode) {
    const BadReply& bad = GetParam();
    FakeAgent agent([&bad](const Request& request, int) -> Replies {
        // A right answer follows 50 ms later. The exchange must already have ended with the bad
        // reply's code, and the agent sees only one send.
        return {{bad.reply(request)}, {FakeAgent::answer(request, 1), 50ms}};
    });
    auto session = open(agent);
    const Exchange answer = request(*session);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, bad.code);
    EXPECT_EQ(agent.requests().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, SnmpSessionBadReplyTest,
    ::testing::Values(BadReply{"Truncated",
                               [](const Request& request) {
                                   auto bytes = FakeAgent::answer(request, 5);
                                   // Dropping the last three octets cuts the value element short.
                                   bytes.resize(bytes.size() - 3);
                                   return bytes;
                               },
                               SnmpError::BadFormat},
                      BadReply{"GetRequestTag",
                               [](const Request& request) {
                                   SnmpResponseBuilder response;
                                   response.requestId = BerEncodeInteger(request.requestId);
                                   response.pduTag = SnmpTag::GetRequestPdu;
                                   return response.bytes();
                               },
                               SnmpError::BadFormat},
                      BadReply{"Empty", [](const Request&) { return std::vector<std::uint8_t>{}; },
                               SnmpError::BadFormat},
                      BadReply{"AnotherCommunity",
                               [](const Request& request) {
                                   Request other = request;
                                   // Only the community changes; the request id stays, so the
                                   // mismatch is the sole fault.
                                   other.community = "public";
                                   return FakeAgent::answer(other, 5);
                               },
                               SnmpError::Community}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnmpSessionTest, ASilentAgentCostsFiveSends) {
    FakeAgent agent([](const Request&, int) { return Replies{}; });
    auto session = open(agent);
    const Exchange answer = request(*session);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, SnmpError::NoAnswer);
    // kSnmpMaxSends sends, each waiting in turn, come before NoAnswer.
    EXPECT_EQ(agent.requests().size(), static_cast<std::size_t>(kSnmpMaxSends));
}

TEST(SnmpSessionTest, AClosedPortFailsTheExchange) {
    // With no agent on this port, the exchange ends as SendOrReceive rather than NoAnswer.
    auto session = SnmpMgrOpen("127.0.0.1", kCommunity, FreeLoopbackUdpPort());
    ASSERT_TRUE(session);
    const Exchange answer = request(*session);
    EXPECT_FALSE(answer.ok);
    EXPECT_EQ(answer.code, SnmpError::SendOrReceive);
}

TEST(SnmpSessionTest, AnUnencodableRequestSendsNothing) {
    FakeAgent agent(answerWithId);
    auto session = open(agent);
    SnmpBindingList bindings(1);
    // A name of one sub-identifier cannot be encoded.
    bindings[0].name() = SnmpOid{1};
    SnmpSetLastError(0);
    EXPECT_FALSE(SnmpMgrRequest(*session, SnmpTag::GetRequestPdu, bindings));
    EXPECT_EQ(SnmpGetLastError(), SnmpError::InvalidRequest);
    // Gives any datagram that was sent time to reach the agent before its log is read.
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(agent.requests().empty());
}

// What is written on standard output (the traces) from its making on. Standard output is
// given back at Release(), or at its end when a test stops early.
class CapturedOutput {
public:
    // m_text is declared before m_saved, so it exists when its buffer is handed to cout; the old
    // buffer is kept to give back.
    CapturedOutput() : m_saved(std::cout.rdbuf(m_text.rdbuf())) {}
    ~CapturedOutput() { Release(); }
    CapturedOutput(const CapturedOutput&) = delete;
    CapturedOutput& operator=(const CapturedOutput&) = delete;

    // Gives standard output back; what was written until then.
    std::string Release() {
        // m_saved is null after the first call, so later calls, including the destructor's, only
        // return the text.
        if (m_saved != nullptr) {
            std::cout.rdbuf(std::exchange(m_saved, nullptr));
        }
        return m_text.str();
    }

private:
    std::ostringstream m_text;
    // cout's own buffer, to restore; null once restored.
    std::streambuf* m_saved;
};

// SnmpGet's trace line for each kind of value.
struct TraceCase {
    const char* name;
    BerElement value;
    const char* line;
};

class SnmpGetTraceTest : public ::testing::TestWithParam<TraceCase> {};

TEST_P(SnmpGetTraceTest, WritesTheLabelStatusIndexAndValue) {
    const TraceCase& trace = GetParam();
    FakeAgent agent([&trace](const Request& request, int) -> Replies {
        SnmpResponseBuilder response;
        response.requestId = BerEncodeInteger(request.requestId);
        // The first request (257) gets index 0 and the second gets 3. An index ending at 3 shows
        // the unlabeled call also wrote its outputs.
        response.errorIndex = BerEncodeInteger(request.requestId == 257 ? 0 : 3);
        response.value = trace.value;
        return {{response.bytes()}};
    });
    auto session = open(agent);
    SnmpBindingList bindings(1);
    std::int32_t status = -1;
    std::int32_t index = -1;
    CapturedOutput output;
    // Only the labeled call writes a trace line; the unlabeled second call adds nothing to the
    // output.
    SnmpGet(*session, bindings, 101, kLevel, status, index, "black level");
    SnmpGet(*session, bindings, 101, kLevel, status, index);
    const std::string written = output.Release();
    EXPECT_EQ(written, trace.line);
    EXPECT_EQ(index, 3);
    // The instance 101 replaces the 0 that ends kLevel.
    EXPECT_EQ(agent.requests().at(0).name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1001, 1, 101}));
}

// The content is the text without its NUL.
BerElement octets(std::uint8_t tag, const char* text) {
    return BerElement(tag, std::span(reinterpret_cast<const std::uint8_t*>(text),
                                     std::char_traits<char>::length(text)));
}

// Numbers print in decimal, whether INTEGER or Counter. Octet types print in quotes, NULL and OID
// as placeholders. Control octets, 0x7f and octets above 0x7e become lowercase \xHH, and backslash
// and quote get a backslash, while ~ and space stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Values, SnmpGetTraceTest,
    ::testing::Values(
        TraceCase{"Integer", BerEncodeInteger(-42), "              black level(0,0)= -42\n"},
        TraceCase{"Counter", BerElement(SnmpTag::Counter, std::vector<std::uint8_t>{0x01, 0x00}),
                  "              black level(0,0)= 256\n"},
        TraceCase{"OctetString", octets(SnmpTag::OctetString, "toner low"),
                  "              black level(0,0)= \"toner low\"\n"},
        TraceCase{"IpAddress", BerElement(SnmpTag::IpAddress, std::vector<std::uint8_t>{'a', 'b'}),
                  "              black level(0,0)= \"ab\"\n"},
        // An agent's escape sequences, quotes and line ends never reach the terminal raw.
        TraceCase{"OctetStringEscaped",
                  BerElement(SnmpTag::OctetString,
                             std::vector<std::uint8_t>{0x1b, ']', '2', ';', 'x', 0x07, '"', '\\',
                                                       '\n', 0x7f, 0xff, '~', ' '}),
                  "              black level(0,0)= "
                  "\"\\x1b]2;x\\x07\\\"\\\\\\x0a\\x7f\\xff~ \"\n"},
        TraceCase{"Null", BerElement(SnmpTag::Null, {}),
                  "              black level(0,0)= <NULL>\n"},
        TraceCase{"Oid", BerEncodeOid(SnmpOid{1, 3, 6}),
                  "              black level(0,0)= <OID>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnmpGetTest, ARejectedOidTextRaisesItsTag) {
    FakeAgent agent(answerWithId);
    auto session = open(agent);
    SnmpBindingList bindings(1);
    std::int32_t status = 0;
    std::int32_t index = 0;
    SnmpSetLastError(0);
    try {
        // The letter makes the text unparsable, so no request is sent and what() names the failing
        // step.
        SnmpGet(*session, bindings, 0, ".1.3a", status, index);
        FAIL() << "no failure raised";
    } catch (const SnmpFailure& failure) {
        EXPECT_STREQ(failure.what(), "SnmpMgrStrToOid");
    }
    EXPECT_EQ(SnmpGetLastError(), SnmpError::InvalidRequest);
}

TEST(SnmpGetTest, AFailedExchangeRaisesItsTag) {
    auto session = SnmpMgrOpen("127.0.0.1", kCommunity, FreeLoopbackUdpPort());
    SnmpBindingList bindings(1);
    std::int32_t status = 0;
    std::int32_t index = 0;
    try {
        // The exchange fails, so the failure is raised with SnmpMgrRequest as its tag.
        SnmpGet(*session, bindings, 0, kLevel, status, index);
        FAIL() << "no failure raised";
    } catch (const SnmpFailure& failure) {
        EXPECT_STREQ(failure.what(), "SnmpMgrRequest");
    }
    EXPECT_EQ(SnmpGetLastError(), SnmpError::SendOrReceive);
}

// The trace shows the variable that came instead of the one asked for, and SnmpGet raises
// the exchange's failure.
TEST(SnmpGetTest, AnAnswerForAnotherVariableIsTracedAndRaised) {
    FakeAgent agent(
        [](const Request& request, int) -> Replies { return {{answerForOther(request)}}; });
    auto session = open(agent);
    SnmpBindingList bindings(1);
    std::int32_t status = -1;
    std::int32_t index = -1;
    CapturedOutput output;
    try {
        SnmpGet(*session, bindings, 101, kLevel, status, index, "black level");
        // ADD_FAILURE, unlike FAIL, lets the test go on to check the captured trace.
        ADD_FAILURE() << "no failure raised";
    } catch (const SnmpFailure& failure) {
        EXPECT_STREQ(failure.what(), "SnmpMgrRequest");
    }
    const std::string written = output.Release();
    EXPECT_EQ(SnmpGetLastError(), SnmpError::OtherVariable);
    // The line names the variable that came and its value 33, in place of the usual =.
    EXPECT_EQ(written, "              black level(0,0) other variable .1.3.6.1.2.1.1.3.0= 33\n");
}

// The table query against an agent whose answer for each request the test chooses.
using Answer = std::function<Replies(const Request&)>;

std::int32_t queryTable(const Answer& answer, PrinterQueryTable& table,
                        std::vector<Request>* seen = nullptr) {
    // The answer ignores the agent's request count. seen is copied from the agent's log before the
    // agent goes away.
    FakeAgent agent([&answer](const Request& request, int) { return answer(request); });
    // {agent.port()} sets the query's port to the fake agent's.
    const std::int32_t result = QueryPrinterTable(kCommunity, "127.0.0.1", table, {agent.port()});
    if (seen != nullptr) {
        *seen = agent.requests();
    }
    return result;
}

TEST(QueryPrinterTableTest, AsksEveryRowWithItsInstance) {
    PrinterQueryTable table = MakePrinterQueryTable();
    std::vector<Request> seen;
    const auto result = queryTable(
        [](const Request& request) -> Replies {
            // Levels are the instance, full scales 1000 + instance, single rows 7.
            const std::uint32_t instance = instanceOf(request);
            const bool pair = instance >= 101;
            const std::int32_t value =
                !pair ? 7 : (isFullScale(request) ? 1000 : 0) + static_cast<int>(instance);
            return {{FakeAgent::answer(request, value)}};
        },
        table, &seen);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(table[0].value, 7);
    EXPECT_EQ(table[0].secondValue, -1);
    EXPECT_EQ(table[1].value, 7);
    for (std::size_t row = 2; row <= 12; ++row) {
        // Row 2 holds instance 101, so its level reads 101 (99 + 2) and its full scale 1101 (1099
        // + 2).
        EXPECT_EQ(table[row].value, static_cast<std::int32_t>(99 + row)) << row;
        EXPECT_EQ(table[row].secondValue, static_cast<std::int32_t>(1099 + row)) << row;
    }
    EXPECT_EQ(table[13].value, 7);
    EXPECT_EQ(table[13].secondValue, -1);
    EXPECT_EQ(table[14].value, 7);
    // Row 15 is the terminating entry, with no OID.
    EXPECT_EQ(table[15].oid, nullptr);
    // 4 single rows and 11 pairs, in table order, ids counting up.
    ASSERT_EQ(seen.size(), 26u);
    EXPECT_EQ(seen[0].name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 2, 1, 3, 1, 0}));
    EXPECT_EQ(seen[2].name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1001, 1, 101}));
    EXPECT_EQ(seen[3].name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1002, 1, 101}));
    EXPECT_EQ(seen[24].name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1002, 1, 5}));
    EXPECT_EQ(seen[25].name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 1, 1010, 0}));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Ids counting up from 257 without a restart show the whole table goes through one
        // session.
        EXPECT_EQ(seen[i].requestId, static_cast<std::int32_t>(257 + i));
    }
}

TEST(QueryPrinterTableTest, OnlyAnIntegerWithoutAgentErrorCounts) {
    // Row 3's level as a Gauge, row 4's full scale refused, row 5's level negative (no full
    // scale asked), row 6's full scale negative (the level drops to -1), row 7's level an
    // agent error with index 0, row 13 answered 0, row 14 a noSuchName.
    PrinterQueryTable table = MakePrinterQueryTable();
    std::vector<Request> seen;
    const auto result = queryTable(
        [](const Request& request) -> Replies {
            SnmpResponseBuilder response;
            response.community = BerEncodeOctetString(request.community.c_str());
            response.requestId = BerEncodeInteger(request.requestId);
            response.name = BerEncodeOid(request.name);
            const std::uint32_t instance = instanceOf(request);
            const bool full = isFullScale(request);
            if (instance == 102 && !full) {
                response.value = BerElement(SnmpTag::Gauge, std::vector<std::uint8_t>{0x1E});
            } else if (instance == 103 && full) {
                return {{FakeAgent::agentError(request, 2, 1)}};
            } else if (instance == 104 && !full) {
                response.value = BerEncodeInteger(-3);
            } else if (instance == 105 && full) {
                response.value = BerEncodeInteger(-2);
            } else if (instance == 5) {
                response.value = BerEncodeInteger(0);
            } else if (request.name.count() == 11 && request.name.ids()[9] == 1010) {
                return {{FakeAgent::agentError(request, 2, 1)}};
            } else if (instance == 106 && !full) {
                // An agent error with index 0 counts as an error too.
                return {{FakeAgent::agentError(request, 5, 0)}};
            } else {
                response.value = BerEncodeInteger(50);
            }
            return {{response.bytes()}};
        },
        table, &seen);
    // Agent errors and unusable values spoil only their own rows; the query still returns 0.
    EXPECT_EQ(result, 0);
    // Row 4's refused full scale clears its level to -1 as well. Row 6's negative full scale is
    // kept as -2, with its level -1.
    const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
        {50, -1}, {50, -1}, {50, 50}, {-1, -1}, {-1, -1}, {-3, -1}, {-1, -2}, {-1, -1},
        {50, 50}, {50, 50}, {50, 50}, {50, 50}, {50, 50}, {0, -1},  {-1, -1}};
    for (std::size_t row = 0; row < expected.size(); ++row) {
        EXPECT_EQ(table[row].value, expected[row].first) << "row " << row;
        EXPECT_EQ(table[row].secondValue, expected[row].second) << "row " << row;
    }
    // No full scale is asked for a level that did not count.
    for (const Request& request : seen) {
        const std::uint32_t instance = instanceOf(request);
        EXPECT_FALSE(isFullScale(request) &&
                     (instance == 102 || instance == 104 || instance == 106))
            << instance;
    }
}

TEST(QueryPrinterTableTest, AFailureStopsTheQueryAndLaterRowsKeepMinusOne) {
    PrinterQueryTable table = MakePrinterQueryTable();
    for (PrinterQueryEntry& entry : table) {
        // The prefilled values show that rows after a failure are reset to -1, not left as they
        // were.
        entry.value = 12;
        entry.secondValue = 34;
    }
    // The last entry becomes the terminator, with every field zero.
    table.back() = PrinterQueryEntry{nullptr, nullptr, 0, 0, 0};
    // Row 4's full scale gets a malformed reply.
    const auto result = queryTable(
        [](const Request& request) -> Replies {
            if (instanceOf(request) == 103 && isFullScale(request)) {
                // An empty SEQUENCE is no response, so the query fails with BadFormat.
                return {{std::vector<std::uint8_t>{0x30, 0x00}}};
            }
            return {{FakeAgent::answer(request, 20)}};
        },
        table);
    EXPECT_EQ(result, SnmpError::BadFormat);
    // Row 3 finished before the failure. Row 4 keeps its level and gets -1 for the full scale that
    // failed.
    EXPECT_EQ(table[3].value, 20);
    EXPECT_EQ(table[3].secondValue, 20);
    EXPECT_EQ(table[4].value, 20);
    EXPECT_EQ(table[4].secondValue, -1);
    for (std::size_t row = 5; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(table[row].value, -1) << row;
        EXPECT_EQ(table[row].secondValue, -1) << row;
    }
}

TEST(QueryPrinterTableTest, ARejectedOidTextStopsTheQueryWithACode) {
    // Row 1's text cannot be parsed, so the query stops there with InvalidRequest after the one
    // request for row 0.
    PrinterQueryEntry table[] = {
        {".1.3.6.1.4.1.480.1.1.1001.0", nullptr, 0, 5, 5},
        {".1.3.x", nullptr, 0, 5, 5},
        {".1.3.6.1.4.1.480.1.1.1010.0", nullptr, 0, 5, 5},
        {nullptr, nullptr, 0, 5, 5},
    };
    FakeAgent agent(
        [](const Request& request, int) -> Replies { return {{FakeAgent::answer(request, 1)}}; });
    const auto result = QueryPrinterTable(kCommunity, "127.0.0.1", table, {agent.port()});
    EXPECT_EQ(result, SnmpError::InvalidRequest);
    EXPECT_EQ(table[0].value, 1);
    EXPECT_EQ(table[1].value, -1);
    EXPECT_EQ(table[2].value, -1);
    // The terminating entry is left alone.
    EXPECT_EQ(table[3].value, 5);
    EXPECT_EQ(agent.requests().size(), 1u);
}

TEST(QueryPrinterTableTest, AnAgentThatCannotBeOpenedLeavesEveryRowMinusOne) {
    PrinterQueryTable table = MakePrinterQueryTable();
    table[3].value = 30;
    // An empty host fails the open, and every row is set to -1, including row 3's 30.
    EXPECT_EQ(QueryPrinterTable(kCommunity, "", table), SnmpError::HostNotFound);
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(table[row].value, -1) << row;
    }
}

TEST(QueryPrinterTableTest, ASilentAgentStopsAtRowZero) {
    PrinterQueryTable table = MakePrinterQueryTable();
    std::vector<Request> seen;
    EXPECT_EQ(queryTable([](const Request&) { return Replies{}; }, table, &seen),
              SnmpError::NoAnswer);
    // Row 0's one request is sent five times with id 257, and then the query gives up.
    ASSERT_EQ(seen.size(), 5u);
    for (const Request& request : seen) {
        EXPECT_EQ(request.requestId, 257);
        EXPECT_EQ(request.name, (SnmpOid{1, 3, 6, 1, 4, 1, 480, 2, 1, 3, 1, 0}));
    }
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(table[row].value, -1) << row;
        EXPECT_EQ(table[row].secondValue, -1) << row;
    }
}

// An agent that answers every request, but each only after 2 s: the query stops at its bound
// (one silent request's time) as it would for a silent agent, with the rows it had answered
// and every later row -1, instead of taking 2 s for each of its 26 requests.
TEST(QueryPrinterTableTest, TheWholeQueryEndsAtItsBound) {
    static_assert(kPrinterQueryBound == 5s);
    PrinterQueryTable table = MakePrinterQueryTable();
    std::vector<Request> seen;
    std::set<std::int32_t> answered;
    const auto result = queryTable(
        [&answered](const Request& request) -> Replies {
            if (!answered.insert(request.requestId).second) {
                return {}; // a resend: the first answer is on its way
            }
            // Each first send is answered after 2 s: 257 at about 2 s and 258 at about 4 s. 259 is
            // still waiting when the 5 s bound ends the query.
            return {{FakeAgent::answer(request, 7), 2000ms}};
        },
        table, &seen);
    // As with a silent agent, the query ends with NoAnswer; rows 0 and 1 keep their answers.
    EXPECT_EQ(result, SnmpError::NoAnswer);
    EXPECT_EQ(table[0].value, 7);
    EXPECT_EQ(table[1].value, 7);
    for (std::size_t row = 2; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(table[row].value, -1) << row;
        EXPECT_EQ(table[row].secondValue, -1) << row;
    }
    // The third request (row 2's level) was the last: nothing was sent after the bound.
    ASSERT_FALSE(seen.empty());
    for (const Request& request : seen) {
        EXPECT_LE(request.requestId, 259);
    }
}

TEST(QueryPrinterTableTest, TracesEachGetWithTheOidAsked) {
    PrinterQueryEntry table[] = {
        {".1.3.6.1.4.1.480.1.1.1001.0", nullptr, 0, -1, -1},
        {kLevel, kFullScale, 101, -1, -1},
        {nullptr, nullptr, 0, 0, 0},
    };
    FakeAgent agent(
        [](const Request& request, int) -> Replies { return {{FakeAgent::answer(request, 8)}}; });
    CapturedOutput output;
    // The second option turns on the trace. With no label, each line starts with the OID text
    // asked, its instance applied.
    const auto result = QueryPrinterTable(kCommunity, "127.0.0.1", table, {agent.port(), true});
    const std::string written = output.Release();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(written, ".1.3.6.1.4.1.480.1.1.1001.0(0,0)= 8\n"
                       ".1.3.6.1.4.1.480.1.304.1001.1.101(0,0)= 8\n"
                       ".1.3.6.1.4.1.480.1.304.1002.1.101(0,0)= 8\n");
}

TEST(QueryPrinterTableTest, AnAgentAnsweringAnotherVariableFillsNoRow) {
    PrinterQueryTable table = MakePrinterQueryTable();
    const auto result = queryTable(
        [](const Request& request) -> Replies { return {{answerForOther(request)}}; }, table);
    // The first row's answer names sysUpTime.0, so the query stops with OtherVariable and no row
    // is filled.
    EXPECT_EQ(result, SnmpError::OtherVariable);
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(table[row].value, -1) << row;
    }
}

} // namespace
} // namespace orvante

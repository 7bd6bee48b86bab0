/*
 * Runs the orvante-query program at ORVANTE_QUERY_PROGRAM through a shell against local SNMP
 * agents, and checks its standard output, standard error and exit code. runQuery quotes each
 * argument, sends standard error to a temporary file and reads standard output through popen. The
 * OrvanteQueryTest fixture starts one SnmpdFixture with community "amber" and a few overridden
 * values, shared by all its tests. The other tests start their own SnmpdFixture, or a FakeAgent
 * with a scripted answer. The expected output is fifteen numbered rows of two values, with -1
 * where there is no value, plus optional trace lines, standard-supply lines and a closing failure
 * line.
 */
#include "snmp/SnmpTag.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpResponseBuilder.h"
#include "tests/snmp/SnmpdFixture.h"

#include <arpa/inet.h>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <netinet/in.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvante {
namespace {

struct QueryRun {
    // Stays -1 when the child did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps text in single quotes for sh, and turns each embedded quote into '\'' (close, escaped
// quote, reopen). For example, it's becomes 'it'\''s'.
std::string quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

QueryRun runQuery(const std::vector<std::string>& arguments) {
    char errName[] = "/tmp/orvante-query-err-XXXXXX";
    // mkstemp only reserves a unique name. The file is closed at once and reopened by the shell's
    // redirection.
    const int errFd = ::mkstemp(errName);
    ::close(errFd);
    std::string command = quote(ORVANTE_QUERY_PROGRAM);
    for (const std::string& argument : arguments) {
        command.append(" ").append(quote(argument));
    }
    // Standard error goes to the file, so the pipe carries standard output alone.
    command.append(" 2>").append(quote(errName));
    QueryRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        run.out.append(buffer, count);
    }
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errName);
    // The whole standard error file is read, then the file is removed.
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    ::unlink(errName);
    return run;
}

// A trailing newline adds no empty last element, so the counts below equal the printed lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        all.push_back(line);
    }
    return all;
}

class OrvanteQueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string level = ".1.3.6.1.4.1.480.1.304.1001.1.";
        const std::string full = ".1.3.6.1.4.1.480.1.304.1002.1.";
        s_agent = std::make_unique<SnmpdFixture>("amber",
                                                 std::vector<SnmpdFixture::Override>{
                                                     {".1.3.6.1.4.1.480.2.1.3.1.0", "integer", "3"},
                                                     {level + "102", "integer", "30"},
                                                     {full + "102", "integer", "100"},
                                                     {full + "5", "integer", "0"},
                                                 });
        // On failure the agent is dropped and the reason kept, so each test's SetUp fails with
        // that reason instead of using a null agent.
        if (!s_agent->start(s_startError)) {
            s_agent.reset();
        }
    }
    static void TearDownTestSuite() { s_agent.reset(); }
    void SetUp() override { ASSERT_TRUE(s_agent) << s_startError; }

    static std::string port() { return std::to_string(s_agent->port()); }

    static inline std::unique_ptr<SnmpdFixture> s_agent;
    static inline std::string s_startError;
};

TEST_F(OrvanteQueryTest, PrintsOneLinePerRow) {
    const QueryRun run = runQuery({"127.0.0.1", "--port", port(), "--community", "amber"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Only rows 0, 3 and 13 carry values from the overrides; every other position is -1.
    EXPECT_EQ(run.out, "0 3 -1\n1 -1 -1\n2 -1 -1\n3 30 100\n4 -1 -1\n5 -1 -1\n6 -1 -1\n"
                       "7 -1 -1\n8 -1 -1\n9 -1 -1\n10 -1 -1\n11 -1 -1\n12 -1 -1\n13 0 -1\n"
                       "14 -1 -1\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(OrvanteQueryTest, TracesEveryGet) {
    const QueryRun run =
        runQuery({"--trace", "--community", "amber", "--port", port(), "localhost"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> all = lines(run.out);
    // 15 rows, and a GET for each row plus the full scale of row 3's known level.
    ASSERT_EQ(all.size(), 16u + 15u);
    EXPECT_EQ(all[0], ".1.3.6.1.4.1.480.2.1.3.1.0(0,0)= 3");
    // snmpd answers an unknown name with noSuchName (2) at index 1.
    EXPECT_EQ(all[1], ".1.3.6.1.4.1.480.1.1.1001.0(2,1)= <NULL>");
    EXPECT_EQ(all[4], ".1.3.6.1.4.1.480.1.304.1002.1.102(0,0)= 100");
    EXPECT_EQ(all[16], "0 3 -1");
}

TEST_F(OrvanteQueryTest, AFailedQueryEndsWithItsCode) {
    // Nothing listens on a free port, so every row stays -1, the last line is "failed: -1", and
    // the exit code is 1.
    const QueryRun run = runQuery({"127.0.0.1", "--port", std::to_string(FreeLoopbackUdpPort())});
    EXPECT_EQ(run.exitCode, 1);
    const std::vector<std::string> all = lines(run.out);
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all[0], "0 -1 -1");
    EXPECT_EQ(all[15], "failed: -1");
}

// An agent that answers every request with sysUpTime.0: no row takes its value, the query
// fails with the code of its own, and the trace names the variable that came.
TEST(OrvanteQueryOtherVariableTest, AnAnswerForAnotherVariableFailsTheQuery) {
    // Every request gets the same variable and a TimeTicks of 33. The request id is echoed so that
    // the reply matches its request.
    FakeAgent agent([](const FakeAgent::Request& request, int) -> std::vector<FakeAgent::Reply> {
        SnmpResponseBuilder response;
        response.requestId = BerEncodeInteger(request.requestId);
        response.name = BerEncodeOid(SnmpOid{1, 3, 6, 1, 2, 1, 1, 3, 0});
        response.value = BerElement(SnmpTag::TimeTicks, std::vector<std::uint8_t>{33});
        return {{response.bytes()}};
    });
    const QueryRun run = runQuery({"--trace", "127.0.0.1", "--port", std::to_string(agent.port())});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    const std::vector<std::string> all = lines(run.out);
    // One trace line, fifteen rows and the failure line, with a single request: the query stops at
    // the first wrong answer.
    ASSERT_EQ(all.size(), 1u + 15u + 1u) << run.out;
    EXPECT_EQ(all[0], ".1.3.6.1.4.1.480.2.1.3.1.0(0,0) other variable .1.3.6.1.2.1.1.3.0= 33");
    for (std::size_t row = 0; row < 15; ++row) {
        EXPECT_EQ(all[1 + row], std::to_string(row) + " -1 -1");
    }
    EXPECT_EQ(all.back(), "failed: 4103");
    EXPECT_EQ(agent.requests().size(), 1u);
}

// A printer that knows only the standard supplies table: its rows follow the printer table's.
TEST(OrvanteQueryStandardTest, PrintsTheStandardSuppliesAfterTheRows) {
    const std::string supplies = ".1.3.6.1.2.1.43.11.1.1.";
    SnmpdFixture agent("vomble", {
                                     {supplies + "3.1.1", "integer", "1"},
                                     {supplies + "5.1.1", "integer", "3"},
                                     {supplies + "6.1.1", "octet_str", "\"Black Toner\""},
                                     {supplies + "8.1.1", "integer", "100"},
                                     {supplies + "9.1.1", "integer", "-3"},
                                     {supplies + "3.1.2", "integer", "0"},
                                     {supplies + "5.1.2", "integer", "4"},
                                     {supplies + "6.1.2", "octet_str", "Waste"},
                                     {supplies + "8.1.2", "integer", "-2"},
                                     {supplies + "9.1.2", "integer", "7"},
                                     {".1.3.6.1.2.1.43.12.1.1.4.1.1", "octet_str", "black"},
                                 });
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    const QueryRun run = runQuery({"127.0.0.1", "--port", std::to_string(agent.port())});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> all = lines(run.out);
    // Fifteen rows plus one line for each of the two supplies.
    ASSERT_EQ(all.size(), 17u) << run.out;
    // The special amounts stay out of the rows.
    EXPECT_EQ(all[2], "2 -1 -1");
    // The supplies' special amounts, -3 as a level and -2 as a maximum, print as "some remaining"
    // and "unknown".
    EXPECT_EQ(all[15], "supply 1.1 type 3 \"Black Toner\" colorant black level some remaining "
                       "max 100");
    EXPECT_EQ(all[16], "supply 1.2 type 4 \"Waste\" level 7 max unknown");
}

TEST(OrvanteQueryStandardTest, TracesTheStandardSuppliesRequestsToo) {
    const std::string supplies = ".1.3.6.1.2.1.43.11.1.1.";
    SnmpdFixture agent("vomble", {
                                     {supplies + "3.1.1", "integer", "0"},
                                     {supplies + "5.1.1", "integer", "3"},
                                     {supplies + "6.1.1", "octet_str", "\"Black Toner\""},
                                     {supplies + "8.1.1", "integer", "100"},
                                     {supplies + "9.1.1", "integer", "30"},
                                 });
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    const QueryRun run = runQuery({"127.0.0.1", "--port", std::to_string(agent.port()), "--trace"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Each line is searched as a substring ending in its newline, so it must end a line somewhere
    // in the output, whatever the order of the other trace lines.
    for (const char* line : {".1.3.6.1.2.1.43.11.1.1.5.1.1(0,0)= 3\n",
                             ".1.3.6.1.2.1.43.11.1.1.6.1.1(0,0)= \"Black Toner\"\n",
                             ".1.3.6.1.2.1.43.11.1.1.9.1.1(0,0)= 30\n",
                             "supply 1.1 type 3 \"Black Toner\" level 30 max 100\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << line << "in\n" << run.out;
    }
}

TEST(OrvanteQueryIpv6Test, AsksAnAgentOnIpv6) {
    SnmpdFixture agent("vomble", {{".1.3.6.1.4.1.480.2.1.3.1.0", "integer", "3"}}, Loopback::Ipv6);
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    const std::string port = std::to_string(agent.port());
    // The same agent reached three ways: a bare address with --port, a bracketed address with
    // --port, and a bracketed address with ":port".
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"::1", "--port", port}, {"[::1]", "--port", port}, {"[::1]:" + port}}) {
        const QueryRun run = runQuery(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments[0] << ": " << run.out << run.err;
        EXPECT_TRUE(run.out.starts_with("0 3 -1\n")) << run.out;
    }
}

TEST(OrvanteQueryArgumentsTest, BadArgumentsGetTheUsageLine) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--trace"},
        {"127.0.0.1", "10.0.0.1"},
        {"127.0.0.1", "--port"},
        {"127.0.0.1", "--port", "0"},
        {"127.0.0.1", "--port", "65536"},
        {"127.0.0.1", "--port", "16x"},
        {"127.0.0.1", "--community"},
        {"127.0.0.1", "--verbose"},
        // One printer at a time, and the agent's options are no queue's.
        {"--queue"},
        {"--queue", "Q", "127.0.0.1"},
        {"127.0.0.1", "--queue", "Q"},
        {"--queue", "Q", "--queue", "R"},
        {"--queue", "Q", "--trace"},
        {"--queue", "Q", "--port", "1161"},
    };
    for (const auto& arguments : cases) {
        const QueryRun run = runQuery(arguments);
        // Every bad call exits with 2, prints the usage to standard error and writes nothing to
        // standard output.
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(arguments);
        EXPECT_TRUE(run.err.starts_with(
            "usage: orvante-query ADDRESS [--community TEXT] [--port N] [--trace]\n"
            "       orvante-query --queue NAME\n"
            "       orvante-query --help | --version\n"))
            << run.err;
        // Every code a failed query can end with.
        for (const char* code : {"4102", "11001", "5 ", "11 ", "3 ", "-1", "1, 8", "87"}) {
            // Each code must begin an indented line, hence the "\n  " prefix; the trailing space
            // or comma in some keeps a shorter code from matching the start of a longer one.
            EXPECT_NE(run.err.find(std::string("\n  ") + code), std::string::npos) << code;
        }
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace orvante

/*
 * Tests how PrinterCommunication checks a printer's SNMP agent, using a FakeAgent on the loopback
 * address whose reply function decides every answer. Each test points the printer at the agent's
 * port with SetAgentPort before calling Check, because a default object asks port 161. Several
 * tests install a background runner that calls the work at once on the test's thread, so a check
 * has finished when Check returns. Between them, the tests cover the starting state, a successful
 * check, a failed one, ForgetCheckMadeWithOthers, skipped checks, and a check requested while
 * another one runs.
 */
#include "snmp/PrinterCommunication.h"

#include "tests/snmp/FakeAgent.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

using Replies = std::vector<FakeAgent::Reply>;

// Answers every request with 40, and full scales with 80.
Replies answerLevels(const FakeAgent::Request& request, int) {
    // A request whose name has more than ten parts, with 1002 as its tenth part, counts as full
    // scale and gets 80; every other request gets 40.
    const bool fullScale = request.name.count() > 10 && request.name.ids()[9] == 1002;
    return {{FakeAgent::answer(request, fullScale ? 80 : 40)}};
}

TEST(PrinterCommunicationTest, StartsUncheckedWithEveryRowMinusOne) {
    // Before any check, the status is Checking, and every row of the table holds -1 in both
    // values, meaning no answer yet.
    const PrinterCommunication printer;
    EXPECT_EQ(printer.Status(), BidiChecking);
    EXPECT_EQ(printer.AgentPort(), 161);
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        EXPECT_EQ(printer.Table()[row].value, -1);
        EXPECT_EQ(printer.Table()[row].secondValue, -1);
    }
}

TEST(PrinterCommunicationTest, ACheckThatAnswersEstablishesTheLink) {
    FakeAgent agent(answerLevels);
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    // Starting from Unavailable shows that Check itself moves the status to Checking before the
    // started handler runs, which the recorded statuses confirm.
    printer.SetStatus(BidiUnavailable);
    std::vector<BidiStatus> seenByHandler;
    printer.SetCheckStartedHandler([&] { seenByHandler.push_back(printer.Status()); });
    int runs = 0;
    // The runner calls the work synchronously and returns true, so each check counts as exactly
    // one background run.
    printer.SetBackgroundRunner([&runs](const std::function<void()>& work) {
        ++runs;
        work();
        return true;
    });

    EXPECT_EQ(printer.Check("vomble", "127.0.0.1"), BidiEstablished);
    EXPECT_EQ(printer.Status(), BidiEstablished);
    EXPECT_EQ(seenByHandler, std::vector<BidiStatus>{BidiChecking});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(printer.QueryCount(), 1);
    EXPECT_EQ(printer.LastResult(), 0);
    // The cyan row takes 40 from its ordinary request and 80 from its full-scale request.
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].value, 40);
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].secondValue, 80);
    EXPECT_EQ(agent.requests().at(0).community, "vomble");
}

TEST(PrinterCommunicationTest, AFailedQueryMakesTheLinkUnavailable) {
    // The reply copies the request but names the community "public" instead of "vomble", and the
    // check treats this as a failed query.
    FakeAgent agent([](const FakeAgent::Request& request, int) -> Replies {
        FakeAgent::Request other = request;
        other.community = "public";
        return {{FakeAgent::answer(other, 1)}};
    });
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    EXPECT_EQ(printer.Check("vomble", "127.0.0.1"), BidiUnavailable);
    EXPECT_EQ(printer.LastResult(), 5);
    // The failed check writes no answers, so the rows keep their starting -1.
    EXPECT_EQ(printer.Table()[0].value, -1);
}

// A check's status holds for the community and agent it was made with, whichever page asks.
TEST(PrinterCommunicationTest, TheLastCheckHoldsOnlyForItsCommunityAndAgent) {
    FakeAgent agent(answerLevels);
    struct Case {
        const char* community;
        const char* agent;
        BidiStatus status;
    };
    const Case cases[] = {
        {"vomble", "127.0.0.1", BidiEstablished}, {"public", "127.0.0.1", BidiChecking},
        {"vomble", "localhost", BidiChecking},    {"", "", BidiChecking},
        {"vomble", "127.0.0.1", BidiChecking}, // once forgotten, until checked again
    };
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    // With no check made yet, there is nothing to keep, and the status stays Checking.
    EXPECT_EQ(printer.ForgetCheckMadeWithOthers("vomble", "127.0.0.1"), BidiChecking);
    ASSERT_EQ(printer.Check("vomble", "127.0.0.1"), BidiEstablished);
    for (const Case& c : cases) {
        EXPECT_EQ(printer.ForgetCheckMadeWithOthers(c.community, c.agent), c.status)
            << c.community << " " << c.agent;
    }
    // A check skipped for want of a community counts as made with none.
    EXPECT_EQ(printer.Check("", "127.0.0.1"), BidiUnavailable);
    EXPECT_EQ(printer.ForgetCheckMadeWithOthers("", "127.0.0.1"), BidiUnavailable);
    // The skipped check sent nothing, so only the first check's query is counted.
    EXPECT_EQ(printer.QueryCount(), 1);
}

// Without a community or an address nothing is asked and the last answers stay.
TEST(PrinterCommunicationTest, NoCommunityOrNoAddressMakesNoQuery) {
    FakeAgent agent(answerLevels);
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    ASSERT_EQ(printer.Check("vomble", "127.0.0.1"), BidiEstablished);
    int started = 0;
    printer.SetCheckStartedHandler([&started] { ++started; });
    for (const auto& [community, address] :
         std::vector<std::pair<std::string, std::string>>{{"", "127.0.0.1"}, {"vomble", ""}}) {
        // Resetting to Checking before each call shows that Unavailable comes from this Check and
        // is not left over from earlier.
        printer.SetStatus(BidiChecking);
        EXPECT_EQ(printer.Check(community, address), BidiUnavailable);
    }
    // A check skipped for a missing community or address never calls the started handler.
    EXPECT_EQ(started, 0);
    EXPECT_EQ(printer.QueryCount(), 1);
    EXPECT_EQ(printer.Table()[PrinterRow::Cyan].value, 40);
}

TEST(PrinterCommunicationTest, ACheckAskedForDuringACheckStartsNothing) {
    FakeAgent agent(answerLevels);
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    BidiStatus inner = BidiEstablished;
    printer.SetBackgroundRunner([&](const std::function<void()>& work) {
        // This nested Check runs while the outer check is still under way, so it returns Checking
        // and starts no query of its own.
        inner = printer.Check("vomble", "127.0.0.1");
        work();
        return true;
    });
    EXPECT_EQ(printer.Check("vomble", "127.0.0.1"), BidiEstablished);
    EXPECT_EQ(inner, BidiChecking);
    EXPECT_EQ(printer.QueryCount(), 1);
    // The agent received only the outer check's 26 requests, so the nested call sent none.
    EXPECT_EQ(agent.requests().size(), 26u);
}

} // namespace
} // namespace orvante

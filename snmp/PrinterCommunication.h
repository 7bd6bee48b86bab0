#pragma once

#include "snmp/PrintQueueSupplies.h"
#include "snmp/PrinterQuery.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvante {

// A check asks the print queue for the printer's supplies when the printer has not answered by
// this long before the check's deadline (or has failed before): the print service's own wait,
// so that its answer fits in the same deadline.
inline constexpr std::chrono::milliseconds kPrintQueueSuppliesReserve{2000};

// The state of the two-way communication check, one per run.
enum BidiStatus : int {
    // Not checked since the last change of community or address.
    BidiChecking = 0,
    BidiEstablished = 1,
    BidiUnavailable = 2,
};

// The run's printer query state, the table of answers and BidiStatus, and the check that
// fills them. The application object owns one and its pages read it; nothing here needs
// widgets, so the widget layer supplies how a query is waited for.
class PrinterCommunication {
public:
    using Clock = std::chrono::steady_clock;

    // Runs work (a printer look-up or query, which owns everything it touches) and returns true
    // once it has finished. The default calls it directly; the sheet's runner runs it on
    // another thread while the sheet keeps painting, and returns false at once when the sheet
    // is closing, leaving the work to end on its own (by its deadline) with nobody waiting.
    using BackgroundRunner = std::function<bool(const std::function<void()>& work)>;
    // The supplies of the print queue that matches printerName, asked by deadline; nothing
    // when no queue matches or it reports no markers. Runs on a thread of its own, which may
    // outlive the check.
    using QueueSuppliesLookup = std::function<std::optional<PrintQueueSupplies>(
        const std::string& printerName, Clock::time_point deadline)>;

    PrinterCommunication();

    PrinterQueryTable& Table() { return m_table; }
    const PrinterQueryTable& Table() const { return m_table; }
    // What the last query read from the standard supplies table: empty when the printer
    // answered the supply rows itself (or did not answer at all).
    const std::vector<StandardSupply>& StandardSupplies() const { return m_standard; }

    // The print queue's supplies found by the last check that asked for them, when they are
    // what the Consumables page shows: the printer gave no SNMP answer (or there was nothing
    // to ask it with) and a queue named like the printer reported markers. Empty when the
    // printer answered, so that its answers stay the source.
    const std::optional<PrintQueueSupplies>& QueueSupplies() const { return m_queueSupplies; }

    BidiStatus Status() const { return m_status; }
    // The Settings page sets BidiChecking when the community or the address changes, so the
    // next check queries again.
    void SetStatus(BidiStatus status) { m_status = status; }
    // The last check's answer holds only for the community and agent it was made with: for
    // any other (the record restored to the driver defaults, a page made after the check, a
    // looked-up address that changed) the status becomes BidiChecking, so that the page asks
    // again. Returns the status.
    BidiStatus ForgetCheckMadeWithOthers(const std::string& community, const std::string& agent);
    // The community and agent of the last check; empty before the first.
    const std::string& CheckedCommunity() const { return m_checkedCommunity; }
    const std::string& CheckedAgent() const { return m_checkedAgent; }

    // Called when a check starts its query, after the status became BidiChecking; the
    // Settings page sets it while it is open so that it can show its status line first.
    void SetCheckStartedHandler(std::function<void()> handler);
    void SetBackgroundRunner(BackgroundRunner runner);
    // Without one, a check never asks a print queue.
    void SetQueueSuppliesLookup(QueueSuppliesLookup lookup);
    // Runs work through the runner. False when it was abandoned: the sheet is closing, and
    // from then on nothing is run (Abandoned()).
    bool RunInBackground(const std::function<void()>& work);
    bool Abandoned() const { return m_abandoned; }
    // The agent's port: kSnmpAgentPort except in tests.
    void SetAgentPort(std::uint16_t port) { m_port = port; }
    std::uint16_t AgentPort() const { return m_port; }

    // With a community and an agent: queries every row, through the runner and by the
    // deadline (the query's bound from now when none is given: a look-up of the address
    // before it spends the same deadline), and sets BidiEstablished when the query returned
    // 0, else BidiUnavailable. Without either: BidiUnavailable, no query and the table keeps
    // the answers of the last query. With a printer name as well, the print queue of that
    // name is asked for its supplies, within the same deadline, when the query failed or
    // was not made (QueueSupplies()); it is asked from kPrintQueueSuppliesReserve before the
    // deadline while the printer is still silent, and never once the printer has answered.
    // What the queue reports leaves the status as the printer made it. Returns the status.
    // A check asked for while one runs (from an event the runner dispatched), or after the
    // sheet began closing, starts nothing and returns BidiChecking; so does a check abandoned
    // because the sheet closed, which keeps the table and the queue's supplies as they were.
    BidiStatus Check(const std::string& community, const std::string& agent,
                     std::optional<Clock::time_point> deadline = std::nullopt,
                     const std::string& printerName = {});

    bool Running() const { return m_running; }
    // The queries made in this run.
    int QueryCount() const { return m_queryCount; }
    // The result of the last query: 0 or its failure code.
    std::int32_t LastResult() const { return m_lastResult; }

private:
    PrinterQueryTable m_table;
    std::vector<StandardSupply> m_standard;
    std::optional<PrintQueueSupplies> m_queueSupplies;
    QueueSuppliesLookup m_queueLookup;
    BidiStatus m_status = BidiChecking;
    std::string m_checkedCommunity;
    std::string m_checkedAgent;
    std::function<void()> m_checkStarted;
    BackgroundRunner m_runner;
    bool m_abandoned = false;
    std::uint16_t m_port = kSnmpAgentPort;
    bool m_running = false;
    int m_queryCount = 0;
    std::int32_t m_lastResult = 0;
};

} // namespace orvante

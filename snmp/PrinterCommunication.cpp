/*
 * Runs one printer check at a time and keeps its result. Check copies everything the query needs
 * into a shared record and lambda, so the work never touches this object and may outlive it when
 * the runner gives up. It hands the work to RunInBackground and copies the answers back only when
 * the work finished. m_running refuses nested checks. m_abandoned, once set, stops every later
 * run. ForgetCheckMadeWithOthers resets the status to BidiChecking when the checked community or
 * agent no longer match.
 */
#include "snmp/PrinterCommunication.h"

#include "snmp/DeadlineWork.h"

#include <utility>

namespace orvante {

PrinterCommunication::PrinterCommunication() : m_table(MakePrinterQueryTable()) {}

void PrinterCommunication::SetCheckStartedHandler(std::function<void()> handler) {
    m_checkStarted = std::move(handler);
}

void PrinterCommunication::SetBackgroundRunner(BackgroundRunner runner) {
    m_runner = std::move(runner);
}

void PrinterCommunication::SetQueueSuppliesLookup(QueueSuppliesLookup lookup) {
    m_queueLookup = std::move(lookup);
}

// Once the runner has returned false, m_abandoned stays true and nothing more is run. With no
// runner set, the work runs synchronously and always counts as finished.
bool PrinterCommunication::RunInBackground(const std::function<void()>& work) {
    if (m_abandoned) {
        return false;
    }
    if (!m_runner) {
        work();
        return true;
    }
    m_abandoned = !m_runner(work);
    return !m_abandoned;
}

BidiStatus PrinterCommunication::ForgetCheckMadeWithOthers(const std::string& community,
                                                           const std::string& agent) {
    // While a check runs, the status is left alone, because that check will set it when it ends.
    if (!m_running && (community != m_checkedCommunity || agent != m_checkedAgent)) {
        m_status = BidiChecking;
    }
    return m_status;
}

BidiStatus PrinterCommunication::Check(const std::string& community, const std::string& agent,
                                       std::optional<Clock::time_point> deadline,
                                       const std::string& printerName) {
    // Guards against a check started from an event the runner dispatched while another check
    // waits.
    if (m_running || m_abandoned) {
        return BidiChecking;
    }
    m_checkedCommunity = community;
    m_checkedAgent = agent;
    const bool askPrinter = !community.empty() && !agent.empty();
    // An empty printer name turns the queue look-up off even when one is set.
    QueueSuppliesLookup queueLookup = printerName.empty() ? nullptr : m_queueLookup;
    if (!askPrinter) {
        // No query: the status is known at once, whatever the queue reports.
        m_status = BidiUnavailable;
        // With neither a query nor a queue to ask, nothing runs and m_running is never set.
        if (!queueLookup) {
            return m_status;
        }
    } else {
        m_status = BidiChecking;
        if (m_checkStarted) {
            m_checkStarted();
        }
        ++m_queryCount;
    }
    m_running = true;
    // Without a deadline, the check is bounded at kPrinterQueryBound from now.
    const Clock::time_point until = deadline.value_or(Clock::now() + kPrinterQueryBound);
    // The query works on a copy of its own, community and agent included: the runner may
    // dispatch events that change the record, or give up waiting for it.
    struct Query {
        PrinterQueryTable table;
        std::vector<StandardSupply> standard;
        std::int32_t result = 0;
        std::optional<PrintQueueSupplies> queue;
    };
    // Shared so that abandoned work still owns the record it writes after Check has returned.
    const auto query = std::make_shared<Query>();
    query->table = m_table;
    PrinterQueryOptions options;
    options.port = m_port;
    options.deadline = until;
    const auto work = [query, community, agent, options, askPrinter, queueLookup, printerName,
                       until]() mutable {
        // The queue stands by while the printer may still answer, and is called off (by its
        // destructor) once it has.
        std::optional<StandbyWork<std::optional<PrintQueueSupplies>>> queue;
        if (queueLookup) {
            queue.emplace(
                [queueLookup, printerName, until] { return queueLookup(printerName, until); },
                until - kPrintQueueSuppliesReserve, until);
        }
        if (askPrinter) {
            options.standard = &query->standard;
            query->result =
                QueryPrinterTable(community.c_str(), agent.c_str(), query->table, options);
        }
        // The queue's answer is kept only when the printer was not asked or its query failed.
        // Otherwise the StandbyWork is dropped unread.
        if (queue && (!askPrinter || query->result != 0)) {
            if (auto found = queue->Take()) {
                query->queue = std::move(*found);
            }
        }
    };
    bool finished = false;
    try {
        finished = RunInBackground(work);
    } catch (...) {
        // Clears the running flag so a later check is not refused forever, then rethrows.
        m_running = false;
        m_status = BidiUnavailable;
        throw;
    }
    m_running = false;
    if (!finished) {
        // The sheet is closing: nothing was learnt about the printer.
        return m_status;
    }
    // Replaced on every finished check, so a successful printer query clears earlier queue
    // supplies (query->queue stays empty).
    m_queueSupplies = std::move(query->queue);
    // Without a query, the table, standard supplies and last result keep the previous query's
    // answers.
    if (askPrinter) {
        m_table = query->table;
        m_standard = std::move(query->standard);
        m_lastResult = query->result;
        m_status = m_lastResult == 0 ? BidiEstablished : BidiUnavailable;
    }
    return m_status;
}

} // namespace orvante

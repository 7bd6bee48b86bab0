#include "snmp/PrinterCommunication.h"

#include <utility>

namespace orvante {

PrinterCommunication::PrinterCommunication() : m_table(MakePrinterQueryTable()) {}

void PrinterCommunication::SetCheckStartedHandler(std::function<void()> handler) {
    m_checkStarted = std::move(handler);
}

void PrinterCommunication::SetBackgroundRunner(BackgroundRunner runner) {
    m_runner = std::move(runner);
}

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
    if (!m_running && (community != m_checkedCommunity || agent != m_checkedAgent)) {
        m_status = BidiChecking;
    }
    return m_status;
}

BidiStatus PrinterCommunication::Check(const std::string& community, const std::string& agent,
                                       std::optional<Clock::time_point> deadline) {
    if (m_running || m_abandoned) {
        return BidiChecking;
    }
    m_checkedCommunity = community;
    m_checkedAgent = agent;
    if (community.empty() || agent.empty()) {
        m_status = BidiUnavailable;
        return m_status;
    }
    m_status = BidiChecking;
    if (m_checkStarted) {
        m_checkStarted();
    }
    m_running = true;
    ++m_queryCount;
    // The query works on a copy of its own, community and agent included: the runner may
    // dispatch events that change the record, or give up waiting for it.
    struct Query {
        PrinterQueryTable table;
        std::vector<StandardSupply> standard;
        std::int32_t result = 0;
    };
    const auto query = std::make_shared<Query>();
    query->table = m_table;
    PrinterQueryOptions options;
    options.port = m_port;
    options.deadline = deadline;
    const auto work = [query, community, agent, options]() mutable {
        options.standard = &query->standard;
        query->result = QueryPrinterTable(community.c_str(), agent.c_str(), query->table, options);
    };
    bool finished = false;
    try {
        finished = RunInBackground(work);
    } catch (...) {
        m_running = false;
        m_status = BidiUnavailable;
        throw;
    }
    m_running = false;
    if (!finished) {
        // The sheet is closing: nothing was learnt about the printer.
        return m_status;
    }
    m_table = query->table;
    m_standard = std::move(query->standard);
    m_lastResult = query->result;
    m_status = m_lastResult == 0 ? BidiEstablished : BidiUnavailable;
    return m_status;
}

} // namespace orvante

#include "snmp/PrinterCommunication.h"

#include <utility>

namespace orvante {

PrinterCommunication::PrinterCommunication() : m_table(MakePrinterQueryTable()) {}

void PrinterCommunication::SetCheckStartedHandler(std::function<void()> handler) {
    m_checkStarted = std::move(handler);
}

void PrinterCommunication::SetQueryRunner(QueryRunner runner) {
    m_runner = std::move(runner);
}

BidiStatus PrinterCommunication::ForgetCheckMadeWithOthers(const std::string& community,
                                                           const std::string& agent) {
    if (!m_running && (community != m_checkedCommunity || agent != m_checkedAgent)) {
        m_status = BidiChecking;
    }
    return m_status;
}

BidiStatus PrinterCommunication::Check(const std::string& community, const std::string& agent) {
    if (m_running) {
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
    // The query gets copies: the runner may dispatch events that change the record.
    const auto query = [this, community, agent] {
        PrinterQueryOptions options;
        options.port = m_port;
        options.standard = &m_standard;
        return QueryPrinterTable(community.c_str(), agent.c_str(), m_table, options);
    };
    try {
        m_lastResult = m_runner ? m_runner(query) : query();
    } catch (...) {
        m_running = false;
        m_status = BidiUnavailable;
        throw;
    }
    m_running = false;
    m_status = m_lastResult == 0 ? BidiEstablished : BidiUnavailable;
    return m_status;
}

} // namespace orvante

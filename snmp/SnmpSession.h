#pragma once

#include "snmp/SnmpBindingList.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <netinet/in.h>
#include <optional>

namespace orvante {

// The agent's port. Tests give the session another one.
inline constexpr std::uint16_t kSnmpAgentPort = 161;
// How long one send waits for its answer, stale datagrams included. The sends go out this far
// apart, so an agent that never answers costs kSnmpMaxSends times this, on any machine.
inline constexpr std::chrono::milliseconds kSnmpAnswerWait{1000};
inline constexpr int kSnmpMaxSends = 5;
// Datagrams of another request id one exchange reads before it gives up.
inline constexpr int kSnmpMaxOtherAnswers = 5;
inline constexpr std::size_t kSnmpReceiveBufferSize = 4096;

class SnmpSession;

// Opens a session with the agent: a dotted IPv4 address is used as it is, any other text is
// resolved as a host name. The community text is not copied. Returns null with the failure
// code recorded as the last error (SnmpLastError.h).
std::unique_ptr<SnmpSession> SnmpMgrOpen(const char* agent, const char* community,
                                         std::uint16_t port = kSnmpAgentPort);

// One exchange: the message with the next request id is encoded once and sent up to
// kSnmpMaxSends times, kSnmpAnswerWait apart, until the answer to this request arrives;
// answers to other requests read meanwhile are skipped, up to kSnmpMaxOtherAnswers. The
// session's deadline, when it has one, ends the exchange as a silent agent would (NoAnswer)
// and sends nothing after it. On true the error status and index (when asked for) and the
// first binding's value are filled, and for a GetNextRequest the first binding's name becomes
// the name the agent answered; on false the failure code is the last error.
bool SnmpMgrRequest(SnmpSession& session, std::uint8_t pduTag, SnmpBindingList& bindings,
                    std::int32_t* errorStatus = nullptr, std::int32_t* errorIndex = nullptr);

// Closes the socket and frees the session; a null session is accepted. Always true.
bool SnmpSessionClose(std::unique_ptr<SnmpSession> session);

// A manager session with one agent: an IPv4 datagram socket connected to the agent, so that
// datagrams from any other address are never read.
class SnmpSession {
public:
    SnmpSession() = default;
    ~SnmpSession();
    SnmpSession(const SnmpSession&) = delete;
    SnmpSession& operator=(const SnmpSession&) = delete;

    int Socket() const { return m_socket; }
    const sockaddr_in& Agent() const { return m_agent; }
    // The id of the last request sent; 256 before the first.
    std::uint32_t RequestId() const { return m_requestId; }
    // No exchange of the session waits past this point, however many sends it has left.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }

private:
    friend std::unique_ptr<SnmpSession> SnmpMgrOpen(const char*, const char*, std::uint16_t);
    friend bool SnmpMgrRequest(SnmpSession&, std::uint8_t, SnmpBindingList&, std::int32_t*,
                               std::int32_t*);

    int m_socket = -1;
    sockaddr_in m_agent{};
    // The caller's text, which must outlive the session.
    const char* m_community = nullptr;
    std::uint32_t m_requestId = 256;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::array<std::uint8_t, kSnmpReceiveBufferSize> m_buffer{};
};

} // namespace orvante

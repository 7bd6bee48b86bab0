#pragma once

#include "snmp/SnmpBindingList.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <vector>

namespace orvante {

// The agent's port. Tests give the session another one.
inline constexpr std::uint16_t kSnmpAgentPort = 161;
// How long one send waits for its answer, stale datagrams included. The sends go out this far
// apart, so an agent that never answers costs kSnmpMaxSends times this, on any machine.
inline constexpr std::chrono::milliseconds kSnmpAnswerWait{1000};
inline constexpr int kSnmpMaxSends = 5;
// Datagrams of another request id one exchange reads before it gives up.
inline constexpr int kSnmpMaxOtherAnswers = 5;
// The largest UDP payload (65,507 bytes over IPv4, 65,527 over IPv6): an answer is never cut,
// however long its value.
inline constexpr std::size_t kSnmpReceiveBufferSize = 65527;

class SnmpSession;

// An agent text taken apart: an IPv4 address ("192.0.2.7"), an IPv6 address with or without
// brackets ("::1", "[::1]"), or a host name, each optionally followed by ":port" (an IPv6
// address only in brackets: "[::1]:1161"). Nothing for a text that is none of them.
struct AgentText {
    std::string host;
    std::optional<std::uint16_t> port;

    friend bool operator==(const AgentText&, const AgentText&) = default;
};
std::optional<AgentText> ParseAgentText(std::string_view text);
// A UDP port as text: decimal digits only, 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view text);

// How long opening a session may resolve a host name when the caller gives no deadline.
inline constexpr std::chrono::milliseconds kSnmpResolveWait = kSnmpMaxSends * kSnmpAnswerWait;

// Opens a session with the agent (ParseAgentText; a port in the text wins over port): an
// address is used as it is, a host name is resolved, and every address it resolves to, IPv4
// or IPv6, is a candidate until one answers (SnmpMgrRequest). A name server that has not
// answered by the deadline fails the open as a name that does not resolve. The community text
// is not copied. Returns null with the failure code recorded as the last error
// (SnmpLastError.h).
std::unique_ptr<SnmpSession>
SnmpMgrOpen(const char* agent, const char* community, std::uint16_t port = kSnmpAgentPort,
            std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// One exchange: the message with the next request id is encoded once and sent up to
// kSnmpMaxSends times, kSnmpAnswerWait apart, until the answer to this request arrives (while
// the session has several candidate addresses, each send goes to all of them, and the first
// that answers becomes the session's only address; one that refuses drops out);
// answers to other requests read meanwhile are skipped, up to kSnmpMaxOtherAnswers. The
// session's deadline, when it has one, ends the exchange as a silent agent would (NoAnswer)
// and sends nothing after it. On true the error status and index (when asked for) and the
// first binding's value are filled, and for a GetNextRequest the first binding's name becomes
// the name the agent answered; on false the failure code is the last error. The answer to a
// GetRequest counts only when it names the variable asked for: another name fails the
// exchange with SnmpError::OtherVariable, the value left NULL and the answer kept as the
// session's OtherVariable().
bool SnmpMgrRequest(SnmpSession& session, std::uint8_t pduTag, SnmpBindingList& bindings,
                    std::int32_t* errorStatus = nullptr, std::int32_t* errorIndex = nullptr);

// Closes the socket and frees the session; a null session is accepted. Always true.
bool SnmpSessionClose(std::unique_ptr<SnmpSession> session);

// One address of the agent: a datagram socket of its family connected to it, so that
// datagrams from any other address are never read.
struct SnmpAgentSocket {
    int socket = -1;
    sockaddr_storage address{};
    socklen_t length = 0;
};

// A manager session with one agent, at one or, until it answers, several addresses.
class SnmpSession {
public:
    SnmpSession() = default;
    ~SnmpSession();
    SnmpSession(const SnmpSession&) = delete;
    SnmpSession& operator=(const SnmpSession&) = delete;

    // The socket of the first candidate address: after an answer, the one that answered.
    int Socket() const { return m_agents.empty() ? -1 : m_agents.front().socket; }
    const sockaddr_storage& Agent() const { return m_agents.front().address; }
    // The addresses still tried: one once the agent has answered.
    std::size_t CandidateCount() const { return m_agents.size(); }
    // The id of the last request sent; 256 before the first.
    std::uint32_t RequestId() const { return m_requestId; }
    // The answer of the session's last exchange when it named another variable than the one
    // asked for (SnmpError::OtherVariable); null otherwise.
    const SnmpBinding* OtherVariable() const {
        return m_otherVariable ? &*m_otherVariable : nullptr;
    }
    // No exchange of the session waits past this point, however many sends it has left.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }

private:
    friend std::unique_ptr<SnmpSession>
    SnmpMgrOpen(const char*, const char*, std::uint16_t,
                std::optional<std::chrono::steady_clock::time_point>);
    friend bool SnmpMgrRequest(SnmpSession&, std::uint8_t, SnmpBindingList&, std::int32_t*,
                               std::int32_t*);

    // Never empty once the session is open.
    std::vector<SnmpAgentSocket> m_agents;
    // The caller's text, which must outlive the session.
    const char* m_community = nullptr;
    std::uint32_t m_requestId = 256;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::optional<SnmpBinding> m_otherVariable;
    std::array<std::uint8_t, kSnmpReceiveBufferSize> m_buffer{};
};

} // namespace orvante

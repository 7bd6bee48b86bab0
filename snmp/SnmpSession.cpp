#include "snmp/SnmpSession.h"

#include "snmp/DeadlineWork.h"
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpLastError.h"
#include "snmp/SnmpTag.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <netdb.h>
#include <new>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;

// errno for a failed system call, never 0 so that the caller still sees a failure.
std::int32_t socketError() {
    return errno != 0 ? errno : SnmpError::SendOrReceive;
}

struct Resolved {
    int status = 0;
    int savedErrno = 0;
    std::vector<SnmpAgentSocket> addresses;
};

// getaddrinfo for datagram sockets; with numericOnly, no name server is asked.
Resolved resolve(const std::string& host, std::uint16_t port, bool numericOnly) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICSERV | (numericOnly ? AI_NUMERICHOST : 0);
    const std::string service = std::to_string(port);
    addrinfo* answer = nullptr;
    Resolved resolved;
    errno = 0;
    resolved.status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &answer);
    resolved.savedErrno = errno;
    for (const addrinfo* entry = answer; resolved.status == 0 && entry != nullptr;
         entry = entry->ai_next) {
        if ((entry->ai_family != AF_INET && entry->ai_family != AF_INET6) ||
            entry->ai_addrlen > sizeof(sockaddr_storage)) {
            continue;
        }
        SnmpAgentSocket agent;
        std::memcpy(&agent.address, entry->ai_addr, entry->ai_addrlen);
        agent.length = entry->ai_addrlen;
        const bool seen =
            std::ranges::any_of(resolved.addresses, [&](const SnmpAgentSocket& other) {
                return other.length == agent.length &&
                       std::memcmp(&other.address, &agent.address, agent.length) == 0;
            });
        if (!seen) {
            resolved.addresses.push_back(agent);
        }
    }
    if (answer != nullptr) {
        ::freeaddrinfo(answer);
    }
    return resolved;
}

// The agent's addresses: an address text as it is, a host name through the resolver, which
// may wait only until the deadline (a name server that never answers is left to the resolver's
// own thread).
bool resolveAgent(const AgentText& agent, std::uint16_t port, Clock::time_point deadline,
                  std::vector<SnmpAgentSocket>& addresses) {
    Resolved resolved = resolve(agent.host, port, true);
    if (resolved.status == EAI_NONAME) {
        std::optional<Resolved> answered = RunBeforeDeadline<Resolved>(
            [host = agent.host, port] { return resolve(host, port, false); }, deadline);
        if (!answered) {
            SnmpSetLastError(SnmpError::HostNotFound);
            return false;
        }
        resolved = std::move(*answered);
    }
    if (resolved.status != 0 || resolved.addresses.empty()) {
        errno = resolved.savedErrno;
        SnmpSetLastError(resolved.status == EAI_SYSTEM ? socketError() : SnmpError::HostNotFound);
        return false;
    }
    addresses = std::move(resolved.addresses);
    return true;
}

enum class Wait { Ready, TimedOut, Failed };

// The kernel lets a poll sleep past its timeout by 0.1 % of it; waiting in slices of this
// length keeps the overshoot of a one-second wait near 0.1 ms instead of 1 ms.
constexpr std::chrono::nanoseconds kPollSlice = std::chrono::milliseconds(100);

// Waits until one of the sockets has a datagram (or an error) to read, or the deadline passes;
// ready holds each socket's events.
Wait waitReadable(std::vector<pollfd>& ready, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Wait::TimedOut;
        }
        const auto slice = std::min(left, kPollSlice);
        const timespec timeout{static_cast<time_t>(slice.count() / 1'000'000'000),
                               static_cast<long>(slice.count() % 1'000'000'000)};
        for (pollfd& one : ready) {
            one.events = POLLIN;
            one.revents = 0;
        }
        const int count = ::ppoll(ready.data(), ready.size(), &timeout, nullptr);
        if (count > 0) {
            return Wait::Ready;
        }
        if (count < 0 && errno != EINTR) {
            return Wait::Failed;
        }
    }
}

void closeAgent(SnmpAgentSocket& agent) {
    if (agent.socket >= 0) {
        ::close(agent.socket);
        agent.socket = -1;
    }
}

} // namespace

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

std::optional<AgentText> ParseAgentText(std::string_view text) {
    AgentText agent;
    if (text.starts_with('[')) {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || close == 1) {
            return std::nullopt;
        }
        agent.host = std::string(text.substr(1, close - 1));
        const std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (!rest.starts_with(':') || !(agent.port = ParsePort(rest.substr(1)))) {
                return std::nullopt;
            }
        }
        return agent;
    }
    const std::size_t colons = std::ranges::count(text, ':');
    if (colons == 1) {
        const std::size_t colon = text.find(':');
        agent.host = std::string(text.substr(0, colon));
        if (!(agent.port = ParsePort(text.substr(colon + 1)))) {
            return std::nullopt;
        }
    } else {
        // No colon: a name or an IPv4 address; more than one: an IPv6 address, whose port
        // needs brackets.
        agent.host = std::string(text);
    }
    if (agent.host.empty() || agent.host.find_first_of("[] \t") != std::string::npos) {
        return std::nullopt;
    }
    return agent;
}

SnmpSession::~SnmpSession() {
    for (SnmpAgentSocket& agent : m_agents) {
        closeAgent(agent);
    }
}

std::unique_ptr<SnmpSession> SnmpMgrOpen(const char* agent, const char* community,
                                         std::uint16_t port,
                                         std::optional<Clock::time_point> deadline) {
    const auto resolveBy = deadline.value_or(Clock::now() + kSnmpResolveWait);
    std::unique_ptr<SnmpSession> session(new (std::nothrow) SnmpSession);
    if (!session) {
        SnmpSetLastError(SnmpError::SessionAllocation);
        return nullptr;
    }
    const std::optional<AgentText> text = agent != nullptr ? ParseAgentText(agent) : std::nullopt;
    if (!text) {
        SnmpSetLastError(SnmpError::HostNotFound);
        return nullptr;
    }
    std::vector<SnmpAgentSocket> addresses;
    if (!resolveAgent(*text, text->port.value_or(port), resolveBy, addresses)) {
        return nullptr;
    }
    std::int32_t lastFailure = 0;
    for (SnmpAgentSocket& address : addresses) {
        address.socket = ::socket(address.address.ss_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (address.socket < 0 ||
            ::connect(address.socket, reinterpret_cast<const sockaddr*>(&address.address),
                      address.length) != 0) {
            // A family the machine has no network for: the other addresses may do.
            lastFailure = socketError();
            closeAgent(address);
            continue;
        }
        session->m_agents.push_back(address);
    }
    if (session->m_agents.empty()) {
        SnmpSetLastError(lastFailure);
        return nullptr;
    }
    session->m_community = community;
    session->m_requestId = 256;
    return session;
}

bool SnmpMgrRequest(SnmpSession& session, std::uint8_t pduTag, SnmpBindingList& bindings,
                    std::int32_t* errorStatus, std::int32_t* errorIndex) {
    const auto requestId = static_cast<std::int32_t>(++session.m_requestId);
    session.m_otherVariable.reset();
    try {
        // Encoded once: every resend is the same datagram, so a late answer to any of them
        // carries this request id.
        const BerElement message =
            SnmpEncodeMessage(session.m_community, SnmpEncodePdu(pduTag, requestId, bindings));
        if (message.empty()) {
            SnmpSetLastError(SnmpError::InvalidRequest);
            return false;
        }
        int otherAnswers = 0;
        // Each send has its second on one schedule from the first, so the whole exchange
        // never passes kSnmpMaxSends seconds.
        const auto start = Clock::now();
        for (int send = 0; send < kSnmpMaxSends; ++send) {
            if (session.m_deadline && Clock::now() >= *session.m_deadline) {
                break;
            }
            const auto bytes = message.bytes();
            // A candidate that cannot be sent to (no route for its family) drops out; the
            // last one fails the exchange.
            for (auto agent = session.m_agents.begin(); agent != session.m_agents.end();) {
                if (::send(agent->socket, bytes.data(), bytes.size(), 0) ==
                    static_cast<ssize_t>(bytes.size())) {
                    ++agent;
                    continue;
                }
                if (session.m_agents.size() == 1) {
                    SnmpSetLastError(SnmpError::SendOrReceive);
                    return false;
                }
                closeAgent(*agent);
                agent = session.m_agents.erase(agent);
            }
            // Stale datagrams are read within the same wait, so no agent can hold the
            // exchange longer.
            auto deadline = start + (send + 1) * kSnmpAnswerWait;
            if (session.m_deadline) {
                deadline = std::min(deadline, *session.m_deadline);
            }
            for (;;) {
                std::vector<pollfd> ready;
                for (const SnmpAgentSocket& agent : session.m_agents) {
                    ready.push_back({agent.socket, POLLIN, 0});
                }
                const Wait wait = waitReadable(ready, deadline);
                if (wait == Wait::TimedOut) {
                    break;
                }
                if (wait == Wait::Failed) {
                    SnmpSetLastError(SnmpError::SendOrReceive);
                    return false;
                }
                const auto readable =
                    std::ranges::find_if(ready, [](const pollfd& one) { return one.revents != 0; });
                const auto candidate =
                    session.m_agents.begin() + std::distance(ready.begin(), readable);
                const ssize_t received = ::recv(candidate->socket, session.m_buffer.data(),
                                                session.m_buffer.size(), MSG_DONTWAIT);
                if (received < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                        continue;
                    }
                    // An agent port that is closed comes back here as ECONNREFUSED: that
                    // address drops out, and with it the last one fails the exchange.
                    if (session.m_agents.size() > 1) {
                        closeAgent(*candidate);
                        session.m_agents.erase(candidate);
                        continue;
                    }
                    SnmpSetLastError(SnmpError::SendOrReceive);
                    return false;
                }
                SnmpOid answeredName;
                const bool next = pduTag == SnmpTag::GetNextRequestPdu;
                const SnmpDecodeResult result = SnmpDecodeResponse(
                    std::span<const std::uint8_t>(session.m_buffer.data(),
                                                  static_cast<std::size_t>(received)),
                    session.m_community, requestId, bindings, errorStatus, errorIndex,
                    &answeredName);
                if (result == SnmpDecodeResult::Accepted) {
                    if (next) {
                        bindings[0].name() = std::move(answeredName);
                    } else if (answeredName != bindings[0].name()) {
                        // An agent that answers with another variable would give every row
                        // that variable's value.
                        session.m_otherVariable.emplace(std::move(answeredName),
                                                        std::move(bindings[0].value()));
                        bindings[0].value().release();
                        SnmpSetLastError(SnmpError::OtherVariable);
                        return false;
                    }
                    // The first address that answered is the agent's from now on.
                    if (session.m_agents.size() > 1) {
                        std::iter_swap(session.m_agents.begin(), candidate);
                        std::for_each(session.m_agents.begin() + 1, session.m_agents.end(),
                                      closeAgent);
                        session.m_agents.resize(1);
                    }
                    return true;
                }
                if (result != SnmpDecodeResult::NotThisRequest) {
                    SnmpSetLastError(static_cast<std::int32_t>(result));
                    return false;
                }
                if (++otherAnswers == kSnmpMaxOtherAnswers) {
                    SnmpSetLastError(SnmpError::OtherRequests);
                    return false;
                }
            }
        }
    } catch (const std::bad_alloc&) {
        SnmpSetLastError(SnmpError::OutOfMemory);
        return false;
    }
    SnmpSetLastError(SnmpError::NoAnswer);
    return false;
}

bool SnmpSessionClose(std::unique_ptr<SnmpSession> session) {
    session.reset();
    return true;
}

} // namespace orvante

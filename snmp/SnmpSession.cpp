#include "snmp/SnmpSession.h"

#include "snmp/SnmpCodec.h"
#include "snmp/SnmpLastError.h"
#include "snmp/SnmpTag.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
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

// The agent's IPv4 address: a dotted text as it is, another text through the resolver.
bool resolveAgent(const char* agent, in_addr& address) {
    if (::inet_pton(AF_INET, agent, &address) == 1) {
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* answer = nullptr;
    errno = 0;
    const int status = ::getaddrinfo(agent, nullptr, &hints, &answer);
    if (status != 0 || answer == nullptr) {
        SnmpSetLastError(status == EAI_SYSTEM ? socketError() : SnmpError::HostNotFound);
        return false;
    }
    address = reinterpret_cast<const sockaddr_in*>(answer->ai_addr)->sin_addr;
    ::freeaddrinfo(answer);
    return true;
}

enum class Wait { Ready, TimedOut, Failed };

// The kernel lets a poll sleep past its timeout by 0.1 % of it; waiting in slices of this
// length keeps the overshoot of a one-second wait near 0.1 ms instead of 1 ms.
constexpr std::chrono::nanoseconds kPollSlice = std::chrono::milliseconds(100);

// Waits until the socket has a datagram (or an error) to read, or the deadline passes.
Wait waitReadable(int socket, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return Wait::TimedOut;
        }
        const auto slice = std::min(left, kPollSlice);
        const timespec timeout{static_cast<time_t>(slice.count() / 1'000'000'000),
                               static_cast<long>(slice.count() % 1'000'000'000)};
        pollfd ready{socket, POLLIN, 0};
        const int count = ::ppoll(&ready, 1, &timeout, nullptr);
        if (count > 0) {
            return Wait::Ready;
        }
        if (count < 0 && errno != EINTR) {
            return Wait::Failed;
        }
    }
}

} // namespace

SnmpSession::~SnmpSession() {
    if (m_socket >= 0) {
        ::close(m_socket);
    }
}

std::unique_ptr<SnmpSession> SnmpMgrOpen(const char* agent, const char* community,
                                         std::uint16_t port) {
    std::unique_ptr<SnmpSession> session(new (std::nothrow) SnmpSession);
    if (!session) {
        SnmpSetLastError(SnmpError::SessionAllocation);
        return nullptr;
    }
    session->m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (session->m_socket < 0) {
        SnmpSetLastError(socketError());
        return nullptr;
    }
    sockaddr_in& address = session->m_agent;
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (agent == nullptr) {
        SnmpSetLastError(SnmpError::HostNotFound);
        return nullptr;
    }
    if (!resolveAgent(agent, address.sin_addr)) {
        return nullptr;
    }
    if (::connect(session->m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
        0) {
        SnmpSetLastError(socketError());
        return nullptr;
    }
    session->m_community = community;
    session->m_requestId = 256;
    return session;
}

bool SnmpMgrRequest(SnmpSession& session, std::uint8_t pduTag, SnmpBindingList& bindings,
                    std::int32_t* errorStatus, std::int32_t* errorIndex) {
    const auto requestId = static_cast<std::int32_t>(++session.m_requestId);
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
            if (::send(session.m_socket, bytes.data(), bytes.size(), 0) !=
                static_cast<ssize_t>(bytes.size())) {
                SnmpSetLastError(SnmpError::SendOrReceive);
                return false;
            }
            // Stale datagrams are read within the same wait, so no agent can hold the
            // exchange longer.
            auto deadline = start + (send + 1) * kSnmpAnswerWait;
            if (session.m_deadline) {
                deadline = std::min(deadline, *session.m_deadline);
            }
            for (;;) {
                const Wait wait = waitReadable(session.m_socket, deadline);
                if (wait == Wait::TimedOut) {
                    break;
                }
                if (wait == Wait::Failed) {
                    SnmpSetLastError(SnmpError::SendOrReceive);
                    return false;
                }
                const ssize_t received = ::recv(session.m_socket, session.m_buffer.data(),
                                                session.m_buffer.size(), MSG_DONTWAIT);
                if (received < 0) {
                    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                        continue;
                    }
                    // An agent port that is closed comes back here as ECONNREFUSED.
                    SnmpSetLastError(SnmpError::SendOrReceive);
                    return false;
                }
                SnmpOid answeredName;
                const bool next = pduTag == SnmpTag::GetNextRequestPdu;
                const SnmpDecodeResult result = SnmpDecodeResponse(
                    std::span<const std::uint8_t>(session.m_buffer.data(),
                                                  static_cast<std::size_t>(received)),
                    session.m_community, requestId, bindings, errorStatus, errorIndex,
                    next ? &answeredName : nullptr);
                if (result == SnmpDecodeResult::Accepted) {
                    if (next) {
                        bindings[0].name() = std::move(answeredName);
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

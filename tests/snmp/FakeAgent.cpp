#include "tests/snmp/FakeAgent.h"

#include "snmp/BerElement.h"
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/SnmpResponseBuilder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;

// Reads the GetRequest or GetNextRequest fields the tests look at; leaves requestId -1 for
// anything else.
FakeAgent::Request parseRequest(std::vector<std::uint8_t> bytes) {
    FakeAgent::Request request;
    request.bytes = std::move(bytes);
    std::span<const std::uint8_t> rest(request.bytes);
    const auto next = [&rest](std::uint8_t tag) -> std::optional<BerHeader> {
        auto element = BerReadHeader(rest);
        if (!element || element->tag != tag) {
            return std::nullopt;
        }
        rest = rest.subspan(element->size);
        return element;
    };
    const auto message = next(SnmpTag::Sequence);
    if (!message) {
        return request;
    }
    rest = message->content;
    const auto version = next(SnmpTag::Integer);
    const auto community = next(SnmpTag::OctetString);
    auto pdu = BerReadHeader(rest);
    if (!version || !community || !pdu ||
        (pdu->tag != SnmpTag::GetRequestPdu && pdu->tag != SnmpTag::GetNextRequestPdu)) {
        return request;
    }
    request.pduTag = pdu->tag;
    rest = pdu->content;
    const auto id = next(SnmpTag::Integer);
    const auto status = next(SnmpTag::Integer);
    const auto index = next(SnmpTag::Integer);
    const auto list = next(SnmpTag::Sequence);
    if (!id || !status || !index || !list) {
        return request;
    }
    rest = list->content;
    const auto binding = next(SnmpTag::Sequence);
    if (!binding) {
        return request;
    }
    rest = binding->content;
    const auto name = next(SnmpTag::ObjectIdentifier);
    const auto number = id ? BerDecodeInteger(id->content) : std::nullopt;
    const auto oid = name ? BerDecodeOid(name->content) : std::nullopt;
    if (!number || !oid) {
        return request;
    }
    request.community.assign(community->content.begin(), community->content.end());
    request.requestId = *number;
    request.name = *oid;
    return request;
}

// An element whose length is written in the long form: 0x81 n, or 0x82 and two octets.
std::vector<std::uint8_t> longForm(std::uint8_t tag, const std::vector<std::uint8_t>& content,
                                   bool twoOctets = false) {
    std::vector<std::uint8_t> element;
    element.reserve(4 + content.size());
    element.push_back(tag);
    if (content.size() <= 0xFF && !twoOctets) {
        element.push_back(0x81);
        element.push_back(static_cast<std::uint8_t>(content.size()));
    } else {
        element.push_back(0x82);
        element.push_back(static_cast<std::uint8_t>(content.size() >> 8));
        element.push_back(static_cast<std::uint8_t>(content.size()));
    }
    element.insert(element.end(), content.begin(), content.end());
    return element;
}

std::vector<std::uint8_t> contentOf(const BerElement& element) {
    const auto header = BerReadHeader(element.bytes());
    return {header->content.begin(), header->content.end()};
}

std::vector<std::uint8_t> concat(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

} // namespace

FakeAgent::FakeAgent(Script script) : m_script(std::move(script)) {
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (m_socket >= 0) {
            ::close(m_socket);
        }
        throw std::runtime_error("fake agent: no socket on 127.0.0.1");
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

FakeAgent::~FakeAgent() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
}

std::vector<FakeAgent::Request> FakeAgent::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void FakeAgent::run() {
    struct Pending {
        Clock::time_point due;
        std::vector<std::uint8_t> bytes;
        sockaddr_in to;
    };
    std::vector<Pending> pending;
    while (!m_stop) {
        const auto now = Clock::now();
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->due <= now) {
                ::sendto(m_socket, it->bytes.data(), it->bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&it->to), sizeof it->to);
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        // Short polls keep delayed replies on time and the stop flag seen.
        pollfd ready{m_socket, POLLIN, 0};
        if (::poll(&ready, 1, 5) != 1) {
            continue;
        }
        std::vector<std::uint8_t> datagram(65536);
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t received = ::recvfrom(m_socket, datagram.data(), datagram.size(), 0,
                                            reinterpret_cast<sockaddr*>(&from), &size);
        if (received < 0) {
            continue;
        }
        datagram.resize(static_cast<std::size_t>(received));
        Request request = parseRequest(std::move(datagram));
        int index = 0;
        {
            std::lock_guard lock(m_mutex);
            index = static_cast<int>(m_requests.size());
            m_requests.push_back(request);
        }
        for (Reply& reply : m_script(request, index)) {
            pending.push_back({Clock::now() + reply.delay, std::move(reply.bytes), from});
        }
    }
}

std::vector<std::uint8_t> FakeAgent::answer(const Request& request, std::int32_t value) {
    SnmpResponseBuilder response;
    response.community = BerEncodeOctetString(request.community.c_str());
    response.requestId = BerEncodeInteger(request.requestId);
    response.name = BerEncodeOid(request.name);
    response.value = BerEncodeInteger(value);
    return response.bytes();
}

std::vector<std::uint8_t> FakeAgent::answerLongForm(const Request& request, std::int32_t value) {
    const std::vector<std::uint8_t> community(request.community.begin(), request.community.end());
    const auto binding =
        longForm(SnmpTag::Sequence,
                 concat({longForm(SnmpTag::ObjectIdentifier, contentOf(BerEncodeOid(request.name))),
                         longForm(SnmpTag::Integer, contentOf(BerEncodeInteger(value)))}));
    const auto pdu =
        longForm(SnmpTag::GetResponsePdu,
                 concat({longForm(SnmpTag::Integer, contentOf(BerEncodeInteger(request.requestId))),
                         longForm(SnmpTag::Integer, {0x00}), longForm(SnmpTag::Integer, {0x00}),
                         longForm(SnmpTag::Sequence, binding)}));
    // The message's own length takes the two-octet form.
    return longForm(SnmpTag::Sequence,
                    concat({longForm(SnmpTag::Integer, {0x00}),
                            longForm(SnmpTag::OctetString, community), pdu}),
                    true);
}

std::vector<std::uint8_t> FakeAgent::agentError(const Request& request, std::int32_t status,
                                                std::int32_t index) {
    SnmpResponseBuilder response;
    response.community = BerEncodeOctetString(request.community.c_str());
    response.requestId = BerEncodeInteger(request.requestId);
    response.errorStatus = BerEncodeInteger(status);
    response.errorIndex = BerEncodeInteger(index);
    response.name = BerEncodeOid(request.name);
    response.value = BerElement(SnmpTag::Null, {});
    return response.bytes();
}

} // namespace orvante

#pragma once

#include "snmp/SnmpOid.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvante {

// A scripted SNMP agent on 127.0.0.1 for what snmpd never does: answering late, only some
// sends, with long-form lengths, malformed bytes or another community. It runs on a thread of
// its own and answers each GetRequest with whatever its script returns.
class FakeAgent {
public:
    // One GetRequest or GetNextRequest as it arrived. A datagram that is neither has
    // requestId -1.
    struct Request {
        std::vector<std::uint8_t> bytes;
        std::uint8_t pduTag = 0;
        std::string community;
        std::int32_t requestId = -1;
        SnmpOid name;
    };
    // A datagram to send back to the request's sender after delay.
    struct Reply {
        std::vector<std::uint8_t> bytes;
        std::chrono::milliseconds delay{0};
    };
    // Given the request and how many came before it, returns the replies.
    using Script = std::function<std::vector<Reply>(const Request& request, int index)>;

    explicit FakeAgent(Script script);
    ~FakeAgent();
    FakeAgent(const FakeAgent&) = delete;
    FakeAgent& operator=(const FakeAgent&) = delete;

    std::uint16_t port() const { return m_port; }
    // The requests received so far.
    std::vector<Request> requests() const;

    // The usual answer to request: the GetResponse with its id, community, name and value.
    static std::vector<std::uint8_t> answer(const Request& request, std::int32_t value);
    // The same answer with every length in long form (0x81 or 0x82), as some agents write.
    static std::vector<std::uint8_t> answerLongForm(const Request& request, std::int32_t value);
    // The answer to request with the given error status and index and a NULL value.
    static std::vector<std::uint8_t> agentError(const Request& request, std::int32_t status,
                                                std::int32_t index);

private:
    void run();

    Script m_script;
    int m_socket = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<Request> m_requests;
    std::thread m_thread;
};

} // namespace orvante

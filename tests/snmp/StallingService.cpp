/*
 * A loopback TCP server on a kernel-chosen port whose background thread accepts any number of
 * clients, drains what they send and, given a trickle interval, sends each client one byte of an
 * unfinished HTTP header per interval, cycling through it endlessly. Without an interval it
 * accepts and reads but never answers. The destructor sets m_stop and joins; the thread notices
 * within one 20 ms poll and closes its clients.
 */
#include "tests/snmp/StallingService.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;

// What a trickling service sends, a byte at a time, again and again.
constexpr std::string_view kAnswer = "HTTP/1.1 200 OK\r\nX-Slow: ";

} // namespace

StallingService::StallingService(std::optional<std::chrono::milliseconds> trickle)
    : m_trickle(trickle) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

StallingService::~StallingService() {
    m_stop = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

void StallingService::run() {
    std::vector<int> clients;
    std::size_t sent = 0;
    // The first byte is due one interval after the thread starts.
    auto nextByte = Clock::now() + m_trickle.value_or(std::chrono::milliseconds(0));
    while (!m_stop) {
        std::vector<pollfd> ready{{m_listener, POLLIN, 0}};
        for (const int client : clients) {
            ready.push_back({client, POLLIN, 0});
        }
        ::poll(ready.data(), ready.size(), 20);
        if ((ready[0].revents & POLLIN) != 0) {
            const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) {
                clients.push_back(client);
                m_connected = true;
            }
        }
        // Read the request so that the client's writes never block; an ended one is dropped.
        for (std::size_t i = 1; i < ready.size(); ++i) {
            if ((ready[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                char buffer[4096];
                // recv returning 0 means the client closed its end; only then is the socket closed
                // and removed.
                if (::recv(ready[i].fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0) {
                    ::close(ready[i].fd);
                    std::erase(clients, ready[i].fd);
                }
            }
        }
        // sent is shared by all clients, so a client that connects later starts mid-header;
        // MSG_NOSIGNAL and MSG_DONTWAIT keep a closed or full peer from raising SIGPIPE or
        // blocking the loop.
        if (m_trickle && Clock::now() >= nextByte) {
            for (const int client : clients) {
                ::send(client, &kAnswer[sent % kAnswer.size()], 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            ++sent;
            // Advancing from the previous due time, not from now, keeps the cadence steady when a
            // poll runs late.
            nextByte += *m_trickle;
        }
    }
    for (const int client : clients) {
        ::close(client);
    }
}

} // namespace orvante

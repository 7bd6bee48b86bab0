#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>

namespace orvante {

// A TCP service on 127.0.0.1 that accepts every connection and reads what comes, but never
// answers it: silent, or, with a trickle, sending one byte of an endless answer each time the
// trickle's interval passes. It stands for a hung or overloaded print service.
class StallingService {
public:
    explicit StallingService(std::optional<std::chrono::milliseconds> trickle);
    ~StallingService();
    StallingService(const StallingService&) = delete;
    StallingService& operator=(const StallingService&) = delete;

    std::uint16_t port() const { return m_port; }
    // Whether anyone connected.
    bool connected() const { return m_connected; }

private:
    void run();

    std::optional<std::chrono::milliseconds> m_trickle;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    std::thread m_thread;
};

} // namespace orvante

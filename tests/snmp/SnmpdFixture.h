#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvante {

// The loopback address a test's peer listens on: 127.0.0.1 or ::1.
enum class Loopback { Ipv4, Ipv6 };

// net-snmp's snmpd as a real agent for tests. It listens on 127.0.0.1 (or ::1) at a free
// unprivileged port, with a configuration and a persistent folder of its own in a temporary folder,
// and answers the given OIDs with fixed values. The destructor stops it and removes the folder.
class SnmpdFixture {
public:
    // One fixed answer, the configuration line "override OID TYPE VALUE"; for example
    // {".1.3.6.1.4.1.480.1.304.1001.1.101", "integer", "42"}. snmpd's types include integer,
    // uinteger (a Gauge), counter, octet_str and object_id.
    struct Override {
        std::string oid;
        std::string type;
        std::string value;
    };

    SnmpdFixture(std::string community, std::vector<Override> overrides,
                 Loopback loopback = Loopback::Ipv4);
    ~SnmpdFixture();
    SnmpdFixture(const SnmpdFixture&) = delete;
    SnmpdFixture& operator=(const SnmpdFixture&) = delete;

    // Starts snmpd and waits until it answers. On failure returns false with the reason and
    // snmpd's log in error.
    bool start(std::string& error);
    // Stops snmpd by its pid and waits for it to exit; does nothing when it is not running.
    void stop();

    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }
    std::uint16_t port() const { return m_port; }
    const std::string& community() const { return m_community; }

private:
    bool startOnce(const std::string& program, std::string& error);
    bool waitUntilAnswering(std::string& error);
    std::string log() const;

    std::string m_community;
    std::vector<Override> m_overrides;
    Loopback m_loopback;
    std::filesystem::path m_folder;
    pid_t m_pid = -1;
    std::uint16_t m_port = 0;
};

// A UDP port on 127.0.0.1 (or ::1) that the kernel just handed out as free and nobody
// listens on.
std::uint16_t FreeLoopbackUdpPort(Loopback loopback = Loopback::Ipv4);

// Sends request from a fresh UDP socket to 127.0.0.1:port (or ::1) and returns the first
// datagram that comes back within timeout; nothing when none does.
std::vector<std::uint8_t> UdpExchange(std::uint16_t port, std::span<const std::uint8_t> request,
                                      std::chrono::milliseconds timeout,
                                      Loopback loopback = Loopback::Ipv4);

} // namespace orvante

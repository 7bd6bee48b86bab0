/*
 * Runs net-snmp's snmpd as a child process on a loopback UDP port for tests, and supplies the UDP
 * helpers used to reach it. start makes a temporary folder once, then up to three times picks a
 * free port, writes a configuration there, starts snmpd and probes it until it answers; each
 * failed attempt stops its child. stop ends the process, and the destructor also deletes the
 * folder with its configuration, pid file and log.
 */
#include "tests/snmp/SnmpdFixture.h"

#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/ChildService.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <stdlib.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class Socket {
public:
    explicit Socket(int family) : m_fd(::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

struct LoopbackAddress {
    sockaddr_storage address{};
    socklen_t length = 0;
    int family() const { return address.ss_family; }
    sockaddr* get() { return reinterpret_cast<sockaddr*>(&address); }
};

LoopbackAddress loopbackAddress(Loopback loopback, std::uint16_t port) {
    LoopbackAddress result;
    if (loopback == Loopback::Ipv6) {
        auto& address = reinterpret_cast<sockaddr_in6&>(result.address);
        address.sin6_family = AF_INET6;
        address.sin6_port = htons(port);
        address.sin6_addr = in6addr_loopback;
        result.length = sizeof address;
    } else {
        auto& address = reinterpret_cast<sockaddr_in&>(result.address);
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        result.length = sizeof address;
    }
    return result;
}

// snmpd lives in an sbin folder, which an ordinary user's PATH often lacks.
std::string findSnmpd() {
    // PATH comes first, so an snmpd found there wins; the sbin folders are appended as a fallback.
    std::string folders = "/usr/sbin:/usr/local/sbin:/sbin";
    if (const char* path = ::getenv("PATH")) {
        folders = std::string(path) + ":" + folders;
    }
    std::stringstream stream(folders);
    std::string folder;
    while (std::getline(stream, folder, ':')) {
        const std::string candidate = folder + "/snmpd";
        // Empty entries, from a leading, trailing or doubled colon, are skipped so they do not
        // turn into a lookup of /snmpd.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return {};
}

// A GetRequest for sysUpTime, which every snmpd answers.
std::vector<std::uint8_t> probeRequest(const std::string& community) {
    SnmpBindingList bindings(1);
    bindings[0].name() = SnmpOid{1, 3, 6, 1, 2, 1, 1, 3, 0};
    const BerElement message =
        SnmpEncodeMessage(community.c_str(), SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, bindings));
    return {message.bytes().begin(), message.bytes().end()};
}

} // namespace

SnmpdFixture::SnmpdFixture(std::string community, std::vector<Override> overrides,
                           Loopback loopback)
    : m_community(std::move(community)), m_overrides(std::move(overrides)), m_loopback(loopback) {}

SnmpdFixture::~SnmpdFixture() {
    // The agent is stopped before its folder is removed, as it writes its pid file and log there;
    // the error_code overload keeps removal failures from throwing out of the destructor.
    stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

bool SnmpdFixture::start(std::string& error) {
    if (running()) {
        return true;
    }
    const std::string program = findSnmpd();
    if (program.empty()) {
        error = "snmpd not found (Debian package snmpd)";
        return false;
    }
    if (m_folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "snmpd-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX of pattern in place, which is why the string's
        // writable data() is passed.
        if (::mkdtemp(pattern.data()) == nullptr) {
            error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
            return false;
        }
        m_folder = pattern;
    }
    // Another process may take the port between our look and snmpd's bind: try afresh.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (startOnce(program, error)) {
            return true;
        }
    }
    return false;
}

bool SnmpdFixture::startOnce(const std::string& program, std::string& error) {
    m_port = FreeLoopbackUdpPort(m_loopback);
    if (m_port == 0) {
        error = "no free UDP port";
        return false;
    }
    const std::string config = (m_folder / "snmpd.conf").string();
    const std::string pidFile = (m_folder / "snmpd.pid").string();
    const std::string logFile = (m_folder / "snmpd.log").string();
    {
        std::ofstream out(config, std::ios::trunc);
        // The agent listens only on the loopback address of the chosen family, keeps its
        // persistent files inside the private folder, and grants the community read-only access
        // only from that same address.
        out << "[snmp] persistentDir " << (m_folder / "persist").string() << "\n"
            << "[snmp] mibs :\n"
            << (m_loopback == Loopback::Ipv6 ? "agentaddress udp6:[::1]:"
                                             : "agentaddress udp:127.0.0.1:")
            << m_port << "\n"
            << (m_loopback == Loopback::Ipv6 ? "rocommunity6 " : "rocommunity ") << m_community
            << (m_loopback == Loopback::Ipv6 ? " ::1\n" : " 127.0.0.1\n");
        // Otherwise every request adds a line to the log: hundreds of megabytes in a benchmark.
        out << "dontLogTCPWrappersConnects yes\n";
        // Each override becomes one line, written exactly as given; its type and value are not
        // checked here.
        for (const Override& answer : m_overrides) {
            out << "override " << answer.oid << " " << answer.type << " " << answer.value << "\n";
        }
        if (!out) {
            error = "cannot write " + config;
            return false;
        }
    }

    // Everything the child needs is made before fork: after it only system calls run.
    std::vector<std::string> arguments = {program, "-f", "-C",    "-c",  config, "-I",
                                          "-smux", "-p", pidFile, "-Lf", logFile};
    // -f keeps snmpd in the foreground so the returned pid is the agent itself, -C skips the
    // default configuration files so only ours is read, and -Lf sends the log to the file that
    // log() reads.
    const pid_t pid = StartChildService(arguments, logFile, error);
    if (pid < 0) {
        return false;
    }
    m_pid = pid;
    // On failure the child is stopped, so the next attempt starts with no agent running.
    if (!waitUntilAnswering(error)) {
        stop();
        return false;
    }
    return true;
}

bool SnmpdFixture::waitUntilAnswering(std::string& error) {
    const std::vector<std::uint8_t> probe = probeRequest(m_community);
    const auto deadline = Clock::now() + 15s;
    while (Clock::now() < deadline) {
        // Checked before each probe, so an agent that failed on its configuration or its port is
        // reported at once with its log instead of after the whole 15 s.
        if (ChildHasExited(m_pid)) {
            m_pid = -1;
            error = "snmpd exited at start:\n" + log();
            return false;
        }
        // A connected UDP socket sees the ICMP refusal from a port nobody listens on yet, so
        // UdpExchange returns empty at once while snmpd is still binding.
        if (!UdpExchange(m_port, probe, 100ms, m_loopback).empty()) {
            // The answer must be our agent's, not another one's that won the port.
            if (ChildHasExited(m_pid)) {
                m_pid = -1;
                error = "snmpd exited at start:\n" + log();
                return false;
            }
            return true;
        }
        // A refused datagram comes back at once; do not hammer the starting agent.
        std::this_thread::sleep_for(20ms);
    }
    error = "snmpd did not answer within 15 s:\n" + log();
    return false;
}

void SnmpdFixture::stop() {
    StopChildService(m_pid);
    m_pid = -1;
}

std::string SnmpdFixture::log() const {
    std::ifstream in(m_folder / "snmpd.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binding to port 0 makes the kernel pick a free port, which getsockname reads back; the socket
// closes on return, so the port is free again but not reserved. Returns 0 on any failure.
std::uint16_t FreeLoopbackUdpPort(Loopback loopback) {
    LoopbackAddress address = loopbackAddress(loopback, 0);
    Socket socket(address.family());
    socklen_t size = sizeof address.address;
    if (socket.fd() < 0 || ::bind(socket.fd(), address.get(), address.length) != 0 ||
        ::getsockname(socket.fd(), address.get(), &size) != 0) {
        return 0;
    }
    return loopback == Loopback::Ipv6
               ? ntohs(reinterpret_cast<const sockaddr_in6&>(address.address).sin6_port)
               : ntohs(reinterpret_cast<const sockaddr_in&>(address.address).sin_port);
}

std::vector<std::uint8_t> UdpExchange(std::uint16_t port, std::span<const std::uint8_t> request,
                                      std::chrono::milliseconds timeout, Loopback loopback) {
    LoopbackAddress address = loopbackAddress(loopback, port);
    Socket socket(address.family());
    // connect fixes the peer, so only datagrams from that address are received and a refusal from
    // a closed port is reported on this socket.
    if (socket.fd() < 0 || ::connect(socket.fd(), address.get(), address.length) != 0 ||
        ::send(socket.fd(), request.data(), request.size(), 0) !=
            static_cast<ssize_t>(request.size())) {
        return {};
    }
    pollfd ready{socket.fd(), POLLIN, 0};
    // poll also returns 1 when only an error is pending; recv then fails and the result is empty,
    // as on a timeout.
    if (::poll(&ready, 1, static_cast<int>(timeout.count())) != 1) {
        return {};
    }
    // 65536 bytes hold any UDP payload, so no datagram is truncated; the vector is then cut to the
    // received size.
    std::vector<std::uint8_t> answer(65536);
    const ssize_t received = ::recv(socket.fd(), answer.data(), answer.size(), 0);
    if (received <= 0) {
        return {};
    }
    answer.resize(static_cast<std::size_t>(received));
    return answer;
}

} // namespace orvante

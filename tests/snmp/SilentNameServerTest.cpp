// A printer name whose name server never answers: the check, and orvante-query, end within the
// check's bound. The name server is a UDP socket on 127.0.0.1:53 that reads nothing, in a
// network namespace of the test's own; the resolver is pointed at it by a resolv.conf mounted
// in a private mount namespace, so the machine's own is never touched.
#include "snmp/PrinterCommunication.h"
#include "snmp/PrinterQuery.h"
#include "snmp/SnmpLastError.h"
#include "tests/snmp/FakeAgent.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <optional>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvante {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The child's exit status when the namespaces cannot be made here; its message follows on
// the pipe.
constexpr int kCannot = 77;
const char* const kName = "silent-printer.example";

long long millisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

[[noreturn]] void cannot(int report, const std::string& what) {
    const std::string line = what + ": " + std::strerror(errno) + "\n";
    (void)!::write(report, line.data(), line.size());
    ::_exit(kCannot);
}

// Everything until the other end closes.
std::string readAll(int fd) {
    std::string text;
    char buffer[1024];
    for (ssize_t count; (count = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return text;
}

bool writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
    return static_cast<bool>(out.flush());
}

// In the child: a user, mount and network namespace of its own, loopback up, a name server on
// 127.0.0.1:53 that never answers, and resolv.conf and nsswitch.conf naming it after the hosts
// file, which holds hosts.
void enterSilentResolverWorld(int report, int& nameServer, const std::string& hosts = {}) {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS | CLONE_NEWNET) != 0) {
        cannot(report, "unshare");
    }
    if (!writeFile("/proc/self/setgroups", "deny") ||
        !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
        cannot(report, "mapping the user");
    }
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{};
    std::strncpy(loopback.ifr_name, "lo", IFNAMSIZ - 1);
    if (control < 0 || ::ioctl(control, SIOCGIFFLAGS, &loopback) != 0) {
        cannot(report, "reading lo");
    }
    loopback.ifr_flags = static_cast<short>(loopback.ifr_flags | IFF_UP);
    if (::ioctl(control, SIOCSIFFLAGS, &loopback) != 0) {
        cannot(report, "bringing lo up");
    }
    ::close(control);
    nameServer = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (nameServer < 0 ||
        ::bind(nameServer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        cannot(report, "binding 127.0.0.1:53");
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        cannot(report, "making the mounts private");
    }
    char folder[] = "/tmp/silent-resolver-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        cannot(report, "mkdtemp");
    }
    // An answer that never comes would hold an unbounded look-up for 30 s.
    const std::string resolv = std::string(folder) + "/resolv.conf";
    const std::string nsswitch = std::string(folder) + "/nsswitch.conf";
    const std::string hostsFile = std::string(folder) + "/hosts";
    if (!writeFile(resolv, "nameserver 127.0.0.1\noptions timeout:30 attempts:1\n") ||
        !writeFile(nsswitch, "hosts: files dns\n") ||
        !writeFile(hostsFile, "127.0.0.1 localhost\n" + hosts) ||
        ::mount(hostsFile.c_str(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(resolv.c_str(), "/etc/resolv.conf", nullptr, MS_BIND, nullptr) != 0 ||
        ::mount(nsswitch.c_str(), "/etc/nsswitch.conf", nullptr, MS_BIND, nullptr) != 0) {
        cannot(report, "mounting resolv.conf");
    }
}

// Runs orvante-query for the name; returns its exit status and last line of output.
std::pair<int, std::string> runTool() {
    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) {
        return {-1, "pipe"};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(output[1], 1);
        ::execl(ORVANTE_QUERY_PROGRAM, ORVANTE_QUERY_PROGRAM, kName, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    std::string text = readAll(output[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    text.erase(text.find_last_not_of('\n') + 1);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.substr(text.rfind('\n') + 1)};
}

// Runs inWorld in a child inside the silent resolver's world, hosts in its hosts file, and
// returns what it wrote; nothing when that world cannot be made here (why in skipped).
std::optional<std::string> runInSilentResolverWorld(const std::string& hosts,
                                                    const std::function<std::string()>& inWorld,
                                                    std::string& skipped) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        skipped = "no pipe";
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        int nameServer = -1;
        enterSilentResolverWorld(report[1], nameServer, hosts);
        const std::string text = inWorld();
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    const std::string text = readAll(report[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannot) {
        skipped = "no private user, mount and network namespace here (" + text +
                  "): the silent name server cannot be set up";
        return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "the child failed: " + text;
    }
    return text;
}

TEST(SilentNameServerTest, TheCheckAndTheQueryEndWithinTheirBound) {
    std::string skipped;
    const std::optional<std::string> report = runInSilentResolverWorld(
        {},
        [] {
            std::ostringstream lines;
            {
                PrinterQueryTable table = MakePrinterQueryTable();
                const auto start = Clock::now();
                const std::int32_t result = QueryPrinterTable("vomble", kName, table);
                lines << "query " << result << ' ' << millisecondsSince(start) << '\n';
            }
            {
                PrinterCommunication printer;
                const auto start = Clock::now();
                const BidiStatus status = printer.Check("vomble", kName);
                lines << "check " << status << ' ' << millisecondsSince(start) << '\n';
            }
            {
                const auto start = Clock::now();
                const auto [exitCode, lastLine] = runTool();
                lines << "tool " << exitCode << ' ' << millisecondsSince(start) << ' ' << lastLine
                      << '\n';
            }
            return lines.str();
        },
        skipped);
    if (!report) {
        GTEST_SKIP() << skipped;
    }
    const std::string& text = *report;

    // Generous bounds: the check's own and two seconds for a loaded machine (three for a
    // program to start); an unbounded look-up would wait the name server's 30 s.
    const long long bound = std::chrono::milliseconds(kPrinterQueryBound).count();
    std::istringstream lines(text);
    std::string what;
    long long code = 0;
    long long took = 0;
    lines >> what >> code >> took;
    EXPECT_EQ(what, "query");
    EXPECT_EQ(code, SnmpError::HostNotFound);
    EXPECT_LT(took, bound + 2000) << text;
    lines >> what >> code >> took;
    EXPECT_EQ(what, "check");
    EXPECT_EQ(code, BidiUnavailable);
    EXPECT_LT(took, bound + 2000) << text;
    std::string lastLine;
    lines >> what >> code >> took;
    std::getline(lines >> std::ws, lastLine);
    EXPECT_EQ(what, "tool");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(lastLine, "failed: 11001");
    EXPECT_LT(took, bound + 3000) << text;
}

// A name with an IPv6 and an IPv4 address, where only the IPv4 one has an agent and the IPv6
// one swallows every datagram: the first address that answers is the printer's, however the
// resolver orders them.
TEST(SilentNameServerTest, ANameIsAnsweredAtTheFirstOfItsAddressesThatAnswers) {
    std::string skipped;
    const std::optional<std::string> report = runInSilentResolverWorld(
        "::1 dual-printer.test\n127.0.0.1 dual-printer.test\n::1 v6-printer.test\n",
        [] {
            FakeAgent agent([](const FakeAgent::Request& request, int) {
                return std::vector<FakeAgent::Reply>{{FakeAgent::answer(request, 40)}};
            });
            const int swallower = ::socket(AF_INET6, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            sockaddr_in6 address{};
            address.sin6_family = AF_INET6;
            address.sin6_port = htons(agent.port());
            address.sin6_addr = in6addr_loopback;
            if (swallower < 0 ||
                ::bind(swallower, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                return std::string("cannot bind [::1]");
            }
            PrinterQueryTable table = MakePrinterQueryTable();
            const std::int32_t result =
                QueryPrinterTable("vomble", "dual-printer.test", table, {agent.port()});
            // A name with only its IPv6 address is asked there: the datagrams are swallowed.
            PrinterQueryTable v6Table = MakePrinterQueryTable();
            const std::int32_t v6Result = QueryPrinterTable("vomble", "v6-printer.test", v6Table,
                                                            {agent.port(), false, 1000ms});
            std::ostringstream line;
            line << result << ' ' << table[PrinterRow::Cyan].value << ' ' << v6Result;
            return line.str();
        },
        skipped);
    if (!report) {
        GTEST_SKIP() << skipped;
    }
    EXPECT_EQ(*report, "0 40 4102");
}

} // namespace
} // namespace orvante

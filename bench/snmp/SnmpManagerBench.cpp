// The printer table query against snmpd on 127.0.0.1, beside the same GET requests made by
// net-snmp's snmpget (one process per request, as an administrator's script would) and by a
// bare loop of UDP requests; the reading of the standard supplies table beside as many bare
// requests; and the time a check costs when the agent never answers.

#include "snmp/PrinterQuery.h"
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpFailure.h"
#include "snmp/SnmpTag.h"
#include "snmp/StandardSupplies.h"
#include "tests/snmp/SnmpdFixture.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace orvante {
namespace {

const char* const kCommunity = "vomble";

// Every OID the table query asks when the agent answers them all: 26 GETs.
std::vector<std::string> askedOids() {
    std::vector<std::string> oids;
    const PrinterQueryTable table = MakePrinterQueryTable();
    for (const PrinterQueryEntry& entry : table) {
        if (entry.oid == nullptr) {
            break;
        }
        for (const char* text : {entry.oid, entry.secondOid}) {
            if (text != nullptr) {
                std::string oid(text);
                oid.erase(oid.rfind('.') + 1);
                oids.push_back(oid + std::to_string(entry.instance));
            }
        }
    }
    return oids;
}

SnmpdFixture& agent() {
    static const std::unique_ptr<SnmpdFixture> fixture = [] {
        std::vector<SnmpdFixture::Override> answers;
        for (const std::string& oid : askedOids()) {
            answers.push_back({oid, "integer", "50"});
        }
        auto started = std::make_unique<SnmpdFixture>(kCommunity, answers);
        std::string error;
        if (!started->start(error)) {
            started.reset();
        }
        return started;
    }();
    static SnmpdFixture none(kCommunity, {});
    return fixture ? *fixture : none;
}

bool agentRunning(benchmark::State& state) {
    if (!agent().running()) {
        state.SkipWithError("snmpd did not start");
        return false;
    }
    return true;
}

void BM_QueryPrinterTable(benchmark::State& state) {
    if (!agentRunning(state)) {
        return;
    }
    PrinterQueryTable table = MakePrinterQueryTable();
    for (auto _ : state) {
        const std::int32_t result =
            QueryPrinterTable(kCommunity, "127.0.0.1", table, {agent().port()});
        if (result != 0 || table[PrinterRow::Cyan].secondValue != 50) {
            state.SkipWithError("the query failed");
            return;
        }
    }
    state.counters["gets"] = static_cast<double>(askedOids().size());
}
BENCHMARK(BM_QueryPrinterTable)->Unit(benchmark::kMillisecond);

// The same GETs, each by its own snmpget process.
void BM_SnmpgetProcesses(benchmark::State& state) {
    if (!agentRunning(state)) {
        return;
    }
    const std::string target = "127.0.0.1:" + std::to_string(agent().port());
    const std::vector<std::string> oids = askedOids();
    for (auto _ : state) {
        for (const std::string& oid : oids) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                const int null = ::open("/dev/null", O_WRONLY);
                ::dup2(null, 1);
                ::dup2(null, 2);
                ::execlp("snmpget", "snmpget", "-v1", "-c", kCommunity, "-r", "0", "-t", "1",
                         target.c_str(), oid.c_str(), static_cast<char*>(nullptr));
                ::_exit(127);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                state.SkipWithError("snmpget failed");
                return;
            }
        }
    }
}
BENCHMARK(BM_SnmpgetProcesses)->Unit(benchmark::kMillisecond);

// GETs of the OIDs as ready-made datagrams over one connected socket: send, wait, receive.
void bareUdpGets(benchmark::State& state, std::uint16_t port,
                 const std::vector<std::string>& oids) {
    std::vector<std::vector<std::uint8_t>> requests;
    std::int32_t id = 1000;
    for (const std::string& oid : oids) {
        SnmpBindingList bindings(1);
        SnmpMgrStrToOid(oid.c_str(), bindings[0].name());
        const BerElement message =
            SnmpEncodeMessage(kCommunity, SnmpEncodePdu(SnmpTag::GetRequestPdu, ++id, bindings));
        requests.emplace_back(message.bytes().begin(), message.bytes().end());
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A datagram may still be lost on a busy machine: wait a second, then send again.
    const timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::vector<std::uint8_t> buffer(4096);
    for (auto _ : state) {
        for (const auto& request : requests) {
            int sends = 0;
            do {
                if (++sends > 5) {
                    state.SkipWithError("no answer");
                    ::close(fd);
                    return;
                }
                ::send(fd, request.data(), request.size(), 0);
            } while (::recv(fd, buffer.data(), buffer.size(), 0) <= 0);
        }
    }
    ::close(fd);
    state.counters["gets"] = static_cast<double>(requests.size());
}

// The same GETs as the table query.
void BM_BareUdpLoop(benchmark::State& state) {
    if (!agentRunning(state)) {
        return;
    }
    bareUdpGets(state, agent().port(), askedOids());
}
BENCHMARK(BM_BareUdpLoop)->Unit(benchmark::kMillisecond);

// A printer that knows only the standard supplies table: four toners, a waste toner box and
// a drum.
const std::string kSupplies = ".1.3.6.1.2.1.43.11.1.1.";
constexpr int kStandardRows = 6;

SnmpdFixture& standardAgent() {
    static const std::unique_ptr<SnmpdFixture> fixture = [] {
        std::vector<SnmpdFixture::Override> answers;
        for (int row = 1; row <= kStandardRows; ++row) {
            const std::string index = ".1." + std::to_string(row);
            const bool toner = row <= 4;
            answers.push_back(
                {kSupplies + "3" + index, "integer", toner ? std::to_string(row) : "0"});
            answers.push_back({kSupplies + "5" + index, "integer",
                               toner      ? "3"
                               : row == 5 ? "4"
                                          : "9"});
            answers.push_back({kSupplies + "6" + index, "octet_str", "Supply" + index});
            answers.push_back({kSupplies + "8" + index, "integer", "100"});
            answers.push_back({kSupplies + "9" + index, "integer", "50"});
        }
        const char* colorants[] = {"black", "cyan", "magenta", "yellow"};
        for (int i = 0; i < 4; ++i) {
            answers.push_back(
                {".1.3.6.1.2.1.43.12.1.1.4.1." + std::to_string(i + 1), "octet_str", colorants[i]});
        }
        auto started = std::make_unique<SnmpdFixture>(kCommunity, answers);
        std::string error;
        if (!started->start(error)) {
            started.reset();
        }
        return started;
    }();
    static SnmpdFixture none(kCommunity, {});
    return fixture ? *fixture : none;
}

// The requests one reading of the standard table makes (GetNext and Get alike).
std::uint32_t readStandard(std::vector<StandardSupply>& supplies) {
    std::unique_ptr<SnmpSession> session =
        SnmpMgrOpen("127.0.0.1", kCommunity, standardAgent().port());
    SnmpBindingList bindings(1);
    supplies.clear();
    if (session) {
        try {
            ReadStandardSupplies(*session, bindings, supplies);
        } catch (const SnmpFailure&) {
            supplies.clear();
        }
    }
    return session ? session->RequestId() - 256 : 0;
}

void BM_StandardSupplies(benchmark::State& state) {
    if (!standardAgent().running()) {
        state.SkipWithError("snmpd did not start");
        return;
    }
    std::vector<StandardSupply> supplies;
    std::uint32_t requests = 0;
    for (auto _ : state) {
        requests = readStandard(supplies);
        if (supplies.size() != kStandardRows) {
            state.SkipWithError("the standard table was not read");
            return;
        }
    }
    state.counters["requests"] = static_cast<double>(requests);
}
BENCHMARK(BM_StandardSupplies)->Unit(benchmark::kMillisecond);

// As many bare GETs as one reading of the standard table makes requests, of the same agent's
// levels: the reference for BM_StandardSupplies.
void BM_StandardBareUdpGets(benchmark::State& state) {
    if (!standardAgent().running()) {
        state.SkipWithError("snmpd did not start");
        return;
    }
    std::vector<StandardSupply> supplies;
    const std::uint32_t requests = readStandard(supplies);
    std::vector<std::string> oids;
    for (std::uint32_t i = 0; i < requests; ++i) {
        oids.push_back(kSupplies + "9.1." + std::to_string(i % kStandardRows + 1));
    }
    bareUdpGets(state, standardAgent().port(), oids);
}
BENCHMARK(BM_StandardBareUdpGets)->Unit(benchmark::kMillisecond);

// An agent that never answers: a socket bound on 127.0.0.1 that reads nothing. The check
// gives up after five sends of one second.
void BM_SilentAgent(benchmark::State& state) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    PrinterQueryTable table = MakePrinterQueryTable();
    for (auto _ : state) {
        const std::int32_t result =
            QueryPrinterTable(kCommunity, "127.0.0.1", table, {ntohs(address.sin_port)});
        if (result != 4102) {
            state.SkipWithError("the silent agent was heard");
            break;
        }
    }
    ::close(fd);
}
BENCHMARK(BM_SilentAgent)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace orvante

BENCHMARK_MAIN();

// The printer table query against snmpd on 127.0.0.1, beside the same GET requests made by
// net-snmp's snmpget (one process per request, as an administrator's script would) and by a
// bare loop of UDP requests; and the time a check costs when the agent never answers.

#include "snmp/PrinterQuery.h"
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/SnmpdFixture.h"

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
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

// The same GETs as ready-made datagrams over one connected socket: send, wait, receive.
void BM_BareUdpLoop(benchmark::State& state) {
    if (!agentRunning(state)) {
        return;
    }
    std::vector<std::vector<std::uint8_t>> requests;
    std::int32_t id = 1000;
    for (const std::string& oid : askedOids()) {
        SnmpBindingList bindings(1);
        SnmpMgrStrToOid(oid.c_str(), bindings[0].name());
        const BerElement message =
            SnmpEncodeMessage(kCommunity, SnmpEncodePdu(SnmpTag::GetRequestPdu, ++id, bindings));
        requests.emplace_back(message.bytes().begin(), message.bytes().end());
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(agent().port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    std::vector<std::uint8_t> buffer(4096);
    for (auto _ : state) {
        for (const auto& request : requests) {
            ::send(fd, request.data(), request.size(), 0);
            if (::recv(fd, buffer.data(), buffer.size(), 0) <= 0) {
                state.SkipWithError("no answer");
                ::close(fd);
                return;
            }
        }
    }
    ::close(fd);
}
BENCHMARK(BM_BareUdpLoop)->Unit(benchmark::kMillisecond);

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

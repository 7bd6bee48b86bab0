// The conversation's two directions through a real bus daemon: a poke of the
// largest packet until the driver holds the acknowledgement, and a post until
// the driver's advise link has the packet. The reference is a bare D-Bus
// round trip (Peer.Ping) between the same two connections.
//
// Runs on a private bus of its own: without ORVANTE_PRIVATE_BUS set it starts
// itself again under dbus-run-session, so it never touches the user's bus.
#include "link/DdeServer.h"
#include "link/Packets.h"
#include "tests/link/BusTestClient.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace {

using namespace orvante;

BusTestClient* s_driver = nullptr;

void BM_PokeLargestPacketToAcknowledgement(benchmark::State& state) {
    const QByteArray packet(static_cast<qsizetype>(kMaxPacketSize), '\x5A');
    std::vector<std::uint8_t> buffer(kMaxPacketSize);
    for (auto _ : state) {
        QDBusPendingCall poke = s_driver->Poke(packet);
        const DdeStatus result =
            DdeServerReceive(buffer.data(), static_cast<std::uint32_t>(buffer.size()), 5000);
        if (result != DdeStatus::Ok || DdeServerReceivedBytes() != kMaxPacketSize ||
            !Finish(poke) || poke.isError()) {
            state.SkipWithError("the poke did not arrive");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kMaxPacketSize));
}

void BM_PostToAdviseSignal(benchmark::State& state) {
    const std::vector<std::uint8_t> packet(static_cast<std::size_t>(state.range(0)), 0x5A);
    QEventLoop loop;
    s_driver->onPacket = [&](const QByteArray&) { loop.quit(); };
    for (auto _ : state) {
        if (DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), 0) !=
            DdeStatus::Ok) {
            state.SkipWithError("the post failed");
            break;
        }
        loop.exec(); // until the driver's slot has the packet
    }
    s_driver->onPacket = nullptr;
    s_driver->packets.clear();
}

void BM_ReferencePeerPing(benchmark::State& state) {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(kDdeBusName), QString::fromLatin1(kDdeObjectPath),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    for (auto _ : state) {
        QDBusPendingCall ping = s_driver->Bus().asyncCall(call);
        if (!Finish(ping) || ping.isError()) {
            state.SkipWithError("no answer to Ping");
            break;
        }
    }
}

BENCHMARK(BM_PokeLargestPacketToAcknowledgement)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PostToAdviseSignal)
    ->Arg(static_cast<int>(kCancelPacketSize))
    ->Arg(static_cast<int>(kMaxPacketSize))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReferencePeerPing)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("ORVANTE_PRIVATE_BUS")) {
        setenv("ORVANTE_PRIVATE_BUS", "1", 1);
        std::vector<char*> command{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        command.insert(command.end(), argv, argv + argc);
        command.push_back(nullptr);
        execvp(command[0], command.data());
        std::perror("dbus-run-session");
        return 1;
    }
    QCoreApplication application(argc, argv);
    DdeServerStart();
    if (DdeServerStatus() != DdeStatus::Ok) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    {
        BusTestClient driver(QStringLiteral("driver"));
        driver.Open();
        s_driver = &driver;
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        s_driver = nullptr;
    }
    DdeServerStop();
    return 0;
}

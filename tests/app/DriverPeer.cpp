// driver_peer: plays the driver against a settings program that is already
// running (in the test's own process), for the run tests.
//   driver_peer poke SETTINGS OUT OWNER   poke the opening packet, then append
//                                         every packet that comes back to OUT
//                                         until a settings or cancel packet
//   driver_peer silent - OUT 0            never poke; record what comes back
//   driver_peer leave SETTINGS - OWNER    poke, then leave after 300 ms
//   driver_peer leavewhen SETTINGS CUE OWNER
//                                         poke, then leave once the file CUE exists
//   driver_peer wrongtopic - - 0          ask for a topic the server refuses
//   driver_peer cut SETTINGS OUT BYTES    poke only the first BYTES bytes of the
//                                         opening packet, then as poke
//   driver_peer bystander - OUT MS        another client of the bus: connect and
//                                         advise, append what comes back to OUT
//                                         for MS ms, then leave
#include "link/Packets.h"
#include "model/SettingsFile.h"
#include "tools/driver/DriverClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kServerWaitMs = 15000;
constexpr int kPacketWaitMs = 20000;
constexpr int kLeaveAfterMs = 300;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: driver_peer poke|silent|leave|leavewhen|wrongtopic|cut|bystander "
                     "SETTINGS "
                     "OUT OWNER\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    try {
        orvante::DriverClient client;
        if (!client.WaitForServer(0, kServerWaitMs, [] { return true; })) {
            std::fprintf(stderr, "driver_peer: no server\n");
            return 2;
        }
        if (mode == "wrongtopic") {
            try {
                client.Connect(QStringLiteral("KAL95SRV"), QStringLiteral("NOT-DDI"));
            } catch (const orvante::DriverClientError&) {
                return 0; // refused, as it must be
            }
            return 3;
        }
        client.Connect();
        client.AdviseStart();
        const unsigned long number = std::strtoul(argv[4], nullptr, 0);
        if (mode == "bystander") {
            QFile out(QString::fromLocal8Bit(argv[3]));
            if (!out.open(QIODevice::WriteOnly)) {
                return 2;
            }
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < static_cast<qint64>(number) && !client.ServerGone()) {
                if (const std::optional<QByteArray> packet =
                        client.NextPacket(static_cast<int>(number - clock.elapsed()))) {
                    out.write(*packet);
                }
            }
            return 0; // leaves the bus without a word
        }
        if (mode != "silent") {
            const orvante::DriverSettings settings = orvante::ReadSettingsFile(argv[2]);
            std::vector<std::uint8_t> opening = orvante::BuildOpeningPacket(
                static_cast<std::uint32_t>(mode == "cut" ? 0 : number), settings);
            if (mode == "cut") {
                opening.resize(std::min<std::size_t>(number, opening.size()));
            }
            client.Poke(opening);
        }
        if (mode == "leave" || mode == "leavewhen") {
            QTimer cue;
            if (mode == "leave") {
                QTimer::singleShot(kLeaveAfterMs, &application, &QCoreApplication::quit);
            } else {
                const QString cueFile = QString::fromLocal8Bit(argv[3]);
                QObject::connect(&cue, &QTimer::timeout, &application, [&] {
                    if (QFile::exists(cueFile)) {
                        application.quit();
                    }
                });
                cue.start(20);
            }
            application.exec();
            client.Disconnect();
            return 0;
        }
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly)) {
            return 2;
        }
        while (const std::optional<QByteArray> packet = client.NextPacket(kPacketWaitMs)) {
            out.write(*packet);
            out.flush();
            const auto header = orvante::ReadPacketHeader(
                std::span(reinterpret_cast<const std::uint8_t*>(packet->data()),
                          std::size_t(packet->size())));
            if (header && header->type != static_cast<int>(orvante::PacketType::SendNow)) {
                break;
            }
        }
        client.Disconnect();
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "driver_peer: %s\n", error.what());
        return 2;
    }
}

// Plays the settings program for the driver-side tests until the real one
// exists: one run of receive, answer, stop, chosen by ORVANTE_FAKE_SHEET:
//   ok       the settings with dmCopies + 1 and the first font mapped to "Courier"
//   sendnow  a send now packet first, then as ok
//   cancel   the cancel packet
//   vanish   receives, then exits without answering
//   early    exits with status 3 before starting the server
//   report   prints how the receive ended and how many quit events followed
#include "link/DdeServer.h"
#include "link/Packets.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace orvante;

constexpr std::uint32_t kWaitMs = 5000;

class QuitCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == DdeQuitEventType()) {
            ++count;
        }
        return false;
    }
};

void Post(const std::vector<std::uint8_t>& packet, std::uint32_t timeoutMs) {
    DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), timeoutMs);
}

int Report(std::vector<std::uint8_t>& buffer) {
    QuitCounter quits;
    QCoreApplication::instance()->installEventFilter(&quits);
    try {
        const DdeStatus result = DdeServerReceive(buffer.data(), kMaxPacketSize, kWaitMs);
        std::printf("receive: result %d, %u bytes\n", static_cast<int>(result),
                    DdeServerReceivedBytes());
    } catch (const DdeFailure& failure) {
        std::printf("receive: threw %d\n", static_cast<int>(failure.Status()));
    }
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    std::printf("quit events: %d\n", quits.count);
    DdeServerStop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const std::string mode = qEnvironmentVariable("ORVANTE_FAKE_SHEET", "ok").toStdString();
    if (mode == "early") {
        return 3;
    }
    DdeServerStart();
    std::vector<std::uint8_t> buffer(kMaxPacketSize);
    if (mode == "report") {
        return Report(buffer);
    }
    try {
        DdeServerReceive(buffer.data(), kMaxPacketSize, kWaitMs);
        const std::optional<OpeningPacket> opening =
            ParseOpeningPacket(std::span(buffer.data(), DdeServerReceivedBytes()));
        if (mode == "vanish") {
            // Long enough for the poke's acknowledgement to leave.
            QEventLoop loop;
            QTimer::singleShot(100, &loop, &QEventLoop::quit);
            loop.exec();
            return 0;
        }
        if (!opening || mode == "cancel") {
            Post(BuildCancelPacket(), kWaitMs);
        } else {
            DriverSettings settings = opening->settings;
            if (mode == "sendnow") {
                Post(BuildSendNowPacket(0,
                                        static_cast<std::int16_t>(
                                            settings.devMode.GetInt(Field::dmColorConfig, 0)),
                                        settings.devMode.GetText(Field::dmPrinterDestination)),
                     0);
            }
            settings.devMode.SetInt(Field::dmCopies, settings.devMode.GetInt(Field::dmCopies) + 1);
            if (settings.fontTable.Count() > 0) {
                settings.fontTable.Entry(0).SetDeviceFont("Courier");
            }
            Post(BuildSettingsPacket(settings.devMode, settings.fontTable), kWaitMs);
        }
    } catch (const DdeFailure& failure) {
        std::printf("fake sheet: status %d\n", static_cast<int>(failure.Status()));
    }
    DdeServerStop();
    return 0;
}

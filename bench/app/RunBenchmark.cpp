// A whole run of dorived against a driver played here: from the program's
// start to the sheet shown, and from OK to the settings packet in the
// driver's hands; with the program's peak memory. The reference is a bare Qt
// dialog's start to shown, measured in the same run.
// Needs a session bus: dbus-run-session -- app_run_benchmark
#include "link/DdeServer.h"
#include "link/Packets.h"
#include "tools/driver/DriverClient.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

QString Bin(const char* name) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
}

// The scripted user's report: "shown <ns>", "ok <ns>".
std::map<QByteArray, std::int64_t> ReadReport(const QString& file) {
    std::map<QByteArray, std::int64_t> times;
    QFile in(file);
    if (in.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : in.readAll().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2) {
                times[parts[0]] = parts[1].toLongLong();
            }
        }
    }
    return times;
}

// The peak resident size of a running process, in bytes.
double PeakRss(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
        }
    }
    return 0;
}

QProcess* Start(const QString& program, const QString& script) {
    auto* process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ORVANTE_SCRIPTED_USER", script);
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start(program, {});
    return process;
}

struct RunTimes {
    double startToShown = 0;
    double okToPacket = 0;
    double peakRss = 0;
};

RunTimes OneDorivedRun(const QTemporaryDir& folder, benchmark::State& state) {
    const QString report = folder.filePath("dorived.txt");
    QFile::remove(report);
    const std::vector<std::uint8_t> opening =
        orvante::BuildOpeningPacket(0, orvante::MakeDriverDefaultSettings());
    const std::int64_t start = NowNs();
    std::unique_ptr<QProcess> dorived(Start(Bin("dorived"), "report=" + report + ",ok"));
    // Told by the bus the moment the name is taken, so the driver's own
    // polling for it adds nothing to the figure.
    QDBusServiceWatcher watcher(QString::fromLatin1(orvante::kDdeBusName),
                                QDBusConnection::sessionBus(),
                                QDBusServiceWatcher::WatchForRegistration);
    QEventLoop named;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered, &named, &QEventLoop::quit);
    QObject::connect(dorived.get(), &QProcess::finished, &named, &QEventLoop::quit);
    QTimer::singleShot(10000, &named, &QEventLoop::quit);
    named.exec();
    orvante::DriverClient driver;
    if (!driver.WaitForServer(dorived->processId(), 10000,
                              [&] { return dorived->state() != QProcess::NotRunning; })) {
        state.SkipWithError("dorived did not start");
        return {};
    }
    driver.Connect();
    driver.AdviseStart();
    driver.Poke(opening);
    const std::optional<QByteArray> packet = driver.NextPacket(10000);
    const std::int64_t received = NowNs();
    RunTimes times;
    times.peakRss = PeakRss(dorived->processId());
    driver.Disconnect();
    dorived->waitForFinished(10000);
    const auto report_ = ReadReport(report);
    if (!packet || !report_.contains("shown") || !report_.contains("ok")) {
        state.SkipWithError("the run did not complete");
        return {};
    }
    times.startToShown = double(report_.at("shown") - start) / 1e9;
    times.okToPacket = double(received - report_.at("ok")) / 1e9;
    return times;
}

void BM_DorivedStartToSheetShown(benchmark::State& state) {
    QTemporaryDir folder;
    double peak = 0;
    for (auto _ : state) {
        const RunTimes times = OneDorivedRun(folder, state);
        state.SetIterationTime(times.startToShown);
        peak = std::max(peak, times.peakRss);
    }
    state.counters["peak_rss_MB"] = peak / (1024 * 1024);
}
BENCHMARK(BM_DorivedStartToSheetShown)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_DorivedOkToSettingsPacket(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        state.SetIterationTime(OneDorivedRun(folder, state).okToPacket);
    }
}
BENCHMARK(BM_DorivedOkToSettingsPacket)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_BareDialogStartToShown(benchmark::State& state) {
    QTemporaryDir folder;
    const QString report = folder.filePath("bare.txt");
    for (auto _ : state) {
        QFile::remove(report);
        const std::int64_t start = NowNs();
        std::unique_ptr<QProcess> bare(Start(Bin("bare_dialog"), "report=" + report + ",cancel"));
        bare->waitForFinished(10000);
        const auto times = ReadReport(report);
        if (!times.contains("shown")) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.SetIterationTime(double(times.at("shown") - start) / 1e9);
    }
}
BENCHMARK(BM_BareDialogStartToShown)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

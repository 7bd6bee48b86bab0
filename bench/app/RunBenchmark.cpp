// A whole run of dorived against a driver played here: from the program's
// start to the sheet shown, from OK to the settings packet in the driver's
// hands, and from the start to OK with every tab visited once; with the
// program's peak memory. The reference is a bare Qt dialog, started, shown and
// accepted with the same scripted user in the same run.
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
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <optional>
#include <vector>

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
    double startToOk = 0;
    double okToPacket = 0;
    double peakRss = 0;
};

// The scripted user accepting at once, or after bringing each tab to the front
// and letting it be drawn.
QString OkScript(bool everyTab) {
    QString script;
    if (everyTab) {
        for (int tab = 1; tab < 10; ++tab) {
            script += QStringLiteral("tab=%1,wait=0,").arg(tab);
        }
        script += QStringLiteral("tab=0,wait=0,");
    }
    return script + QStringLiteral("ok");
}

RunTimes OneDorivedRun(const QTemporaryDir& folder, benchmark::State& state,
                       bool everyTab = false) {
    const QString report = folder.filePath("dorived.txt");
    QFile::remove(report);
    const std::vector<std::uint8_t> opening =
        orvante::BuildOpeningPacket(0, orvante::MakeDriverDefaultSettings());
    const std::int64_t start = NowNs();
    std::unique_ptr<QProcess> dorived(
        Start(Bin("dorived"), "report=" + report + "," + OkScript(everyTab)));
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
    times.startToOk = double(report_.at("ok") - start) / 1e9;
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

// The bare dialog's start to shown and to OK; nullopt when it did not run.
std::optional<std::pair<double, double>> OneBareRun(const QTemporaryDir& folder) {
    const QString report = folder.filePath("bare.txt");
    QFile::remove(report);
    const std::int64_t start = NowNs();
    std::unique_ptr<QProcess> bare(Start(Bin("bare_dialog"), "report=" + report + ",ok"));
    bare->waitForFinished(10000);
    const auto times = ReadReport(report);
    if (!times.contains("shown") || !times.contains("ok")) {
        return std::nullopt;
    }
    return std::pair{double(times.at("shown") - start) / 1e9, double(times.at("ok") - start) / 1e9};
}

// The whole sheet, every tab made and shown once, from the start to OK; each
// iteration also runs the bare dialog to OK, and the counters give the median
// of the two times' ratio and the peak memory.
void BM_DorivedEveryTabStartToOk(benchmark::State& state) {
    QTemporaryDir folder;
    double peak = 0;
    std::vector<double> ratios;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const std::optional<std::pair<double, double>> bare = OneBareRun(folder);
        if (!bare) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        const RunTimes times = OneDorivedRun(folder, state, true);
        state.SetIterationTime(times.startToOk);
        peak = std::max(peak, times.peakRss);
        bareTimes.push_back(bare->second);
        ratios.push_back(times.startToOk / bare->second);
    }
    const auto median = [](std::vector<double> values) {
        if (values.empty()) {
            return 0.0;
        }
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    state.counters["bare_ok_ms"] = median(bareTimes) * 1000;
    state.counters["ratio_to_bare"] = median(ratios);
    state.counters["peak_rss_MB"] = peak / (1024 * 1024);
}
BENCHMARK(BM_DorivedEveryTabStartToOk)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_BareDialogStartToShown(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        const std::optional<std::pair<double, double>> times = OneBareRun(folder);
        if (!times) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.SetIterationTime(times->first);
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

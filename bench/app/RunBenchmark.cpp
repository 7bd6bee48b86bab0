// A whole run of dorived against a driver played here, each figure beside a bare
// Qt dialog started, shown and accepted with the same scripted user in the same
// iteration (the counters give the median of the paired ratios):
//   start to the sheet shown; OK to the settings packet in the driver's hands;
//   the whole process of `orvante-driver edit` to its exit, with OK at once and
//   with every tab visited once (the latter also beside pages_alone, the same
//   pages from their forms alone); the program's peak memory.
// Needs a session bus: dbus-run-session -- app_run_benchmark
#include "app/ScriptedUser.h"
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
#include <fcntl.h>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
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
            script += QStringLiteral("tab=%1,drawn,").arg(tab);
        }
        script += QStringLiteral("tab=0,drawn,");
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

// A whole process from its start to its exit, as a user's clock sees it, with
// its peak memory (the kernel's count for the process itself, not its children).
struct WholeProcess {
    double seconds = 0;
    double peakBytes = 0;
    bool exitedCleanly = false;
};

// Starts program with the scripted user `script` (its output thrown away) and
// waits for it.
WholeProcess RunWhole(const QString& program, const QStringList& arguments, const QString& script) {
    std::vector<std::string> words{program.toStdString()};
    for (const QString& argument : arguments) {
        words.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const QByteArray variable = QByteArray(orvante::ScriptedUser::kVariable) + '=';
    std::string scripted = (variable + script.toUtf8()).toStdString();
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!QByteArray(*entry).startsWith(variable)) {
            envp.push_back(*entry);
        }
    }
    envp.push_back(scripted.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    WholeProcess run;
    const std::int64_t start = NowNs();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.seconds = double(NowNs() - start) / 1e9;
    run.peakBytes = double(usage.ru_maxrss) * 1024;
    run.exitedCleanly = WIFEXITED(status);
    return run;
}

// The bare dialog's start to shown and to OK, and its whole process.
struct BareRun {
    double startToShown = 0;
    double startToOk = 0;
    WholeProcess whole;
};

// nullopt when the dialog did not run.
std::optional<BareRun> OneBareRun(const QTemporaryDir& folder) {
    const QString report = folder.filePath("bare.txt");
    QFile::remove(report);
    const std::int64_t start = NowNs();
    BareRun bare;
    bare.whole = RunWhole(Bin("bare_dialog"), {}, "report=" + report + ",ok");
    const auto times = ReadReport(report);
    if (!bare.whole.exitedCleanly || !times.contains("shown") || !times.contains("ok")) {
        return std::nullopt;
    }
    bare.startToShown = double(times.at("shown") - start) / 1e9;
    bare.startToOk = double(times.at("ok") - start) / 1e9;
    return bare;
}

// Start to the sheet shown, each iteration paired with the bare dialog's start
// to shown.
void BM_DorivedStartToSheetShownVsBare(benchmark::State& state) {
    QTemporaryDir folder;
    std::vector<double> ratios;
    std::vector<double> bareTimes;
    for (auto _ : state) {
        const std::optional<BareRun> bare = OneBareRun(folder);
        if (!bare) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        const RunTimes times = OneDorivedRun(folder, state);
        state.SetIterationTime(times.startToShown);
        bareTimes.push_back(bare->startToShown);
        ratios.push_back(times.startToShown / bare->startToShown);
    }
    state.counters["bare_shown_ms"] = Median(bareTimes) * 1000;
    state.counters["ratio_to_bare"] = Median(ratios);
}
BENCHMARK(BM_DorivedStartToSheetShownVsBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

// The whole sheet, every tab made and shown once, from the start to OK, with the
// program's peak memory; each iteration also runs the bare dialog to OK, and the
// counters give the medians of the time ratio and of both peaks.
void BM_DorivedEveryTabVsBare(benchmark::State& state) {
    QTemporaryDir folder;
    std::vector<double> ratios;
    std::vector<double> bareTimes;
    std::vector<double> peaks;
    std::vector<double> barePeaks;
    for (auto _ : state) {
        const std::optional<BareRun> bare = OneBareRun(folder);
        if (!bare) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        const RunTimes times = OneDorivedRun(folder, state, true);
        state.SetIterationTime(times.startToOk);
        bareTimes.push_back(bare->startToOk);
        ratios.push_back(times.startToOk / bare->startToOk);
        peaks.push_back(times.peakRss);
        barePeaks.push_back(bare->whole.peakBytes);
    }
    state.counters["bare_ok_ms"] = Median(bareTimes) * 1000;
    state.counters["ratio_to_bare"] = Median(ratios);
    state.counters["peak_rss_MB"] = Median(peaks) / (1024 * 1024);
    state.counters["bare_peak_rss_MB"] = Median(barePeaks) / (1024 * 1024);
    state.counters["peak_ratio_to_bare"] = Median(peaks) / std::max(1.0, Median(barePeaks));
}
BENCHMARK(BM_DorivedEveryTabVsBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The whole process as the driver sees it: `orvante-driver edit` starts
// dorived, hands it the settings, and ends once the scripted user's OK has
// brought them back and dorived has gone; paired, iteration by iteration, with
// the bare dialog's whole process (start, shown, OK, exit). A run through every
// tab is also paired with pages_alone's, the same tabs from their forms alone:
// what the toolkit itself takes for these pages.
void WholeProcessVsBare(benchmark::State& state, bool everyTab) {
    QTemporaryDir folder;
    std::vector<double> ratios;
    std::vector<double> bareTimes;
    std::vector<double> pagesAloneTimes;
    std::vector<double> pagesAloneRatios;
    std::vector<double> ratiosToPagesAlone;
    for (auto _ : state) {
        const std::optional<BareRun> bare = OneBareRun(folder);
        const WholeProcess driver =
            RunWhole(Bin("orvante-driver"), {QStringLiteral("edit")}, OkScript(everyTab));
        const WholeProcess pagesAlone =
            everyTab ? RunWhole(Bin("pages_alone"), {}, OkScript(true)) : WholeProcess{};
        if (!bare || !driver.exitedCleanly || (everyTab && !pagesAlone.exitedCleanly)) {
            state.SkipWithError("a run did not complete");
            break;
        }
        state.SetIterationTime(driver.seconds);
        bareTimes.push_back(bare->whole.seconds);
        ratios.push_back(driver.seconds / bare->whole.seconds);
        if (everyTab) {
            pagesAloneTimes.push_back(pagesAlone.seconds);
            pagesAloneRatios.push_back(pagesAlone.seconds / bare->whole.seconds);
            ratiosToPagesAlone.push_back(driver.seconds / pagesAlone.seconds);
        }
    }
    state.counters["bare_ms"] = Median(bareTimes) * 1000;
    state.counters["ratio_to_bare"] = Median(ratios);
    if (everyTab) {
        state.counters["pages_alone_ms"] = Median(pagesAloneTimes) * 1000;
        state.counters["pages_alone_ratio_to_bare"] = Median(pagesAloneRatios);
        state.counters["ratio_to_pages_alone"] = Median(ratiosToPagesAlone);
    }
}

void BM_WholeProcessOkVsBare(benchmark::State& state) {
    WholeProcessVsBare(state, false);
}
BENCHMARK(BM_WholeProcessOkVsBare)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

void BM_WholeProcessEveryTabVsBare(benchmark::State& state) {
    WholeProcessVsBare(state, true);
}
BENCHMARK(BM_WholeProcessEveryTabVsBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(11);

void BM_BareDialogStartToShown(benchmark::State& state) {
    QTemporaryDir folder;
    for (auto _ : state) {
        const std::optional<BareRun> times = OneBareRun(folder);
        if (!times) {
            state.SkipWithError("the dialog was not shown");
            break;
        }
        state.SetIterationTime(times->startToShown);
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

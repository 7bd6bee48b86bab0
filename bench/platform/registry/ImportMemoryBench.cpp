// orvante-reg import of a 100 MB .reg file into a new store, as an administrator runs it:
// the time and the peak memory of the process (counter peak_rss_mb) against the file's
// size. The import should need memory for its largest value, not for the whole file.

#include "tests/platform/registry/TempDir.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr std::size_t kFileBytes = 100u << 20;

// Keys of ten values each: text, numbers and 156-byte binary blocks as profiles hold.
void WriteRegFile(const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "REGEDIT4\n\n";
    std::string hex;
    for (int i = 0; i < 156; ++i) {
        if (i > 0) {
            hex += ',';
        }
        hex += "5a";
    }
    std::size_t written = 0;
    for (int key = 0; written < kFileBytes; ++key) {
        std::string section = "[HKEY_LOCAL_MACHINE\\Bench\\Key " + std::to_string(key) + "]\n";
        for (int value = 0; value < 10; ++value) {
            const std::string name = "\"value " + std::to_string(value) + "\"=";
            section += name + (value % 3 == 0   ? "\"some text of a value\"\n"
                               : value % 3 == 1 ? "dword:0000002a\n"
                                                : "hex:" + hex + "\n");
        }
        section += '\n';
        out << section;
        written += section.size();
    }
}

void ImportMemory(benchmark::State& state) {
    orvante::test::TempDir folder;
    const std::filesystem::path file = folder / "big.reg";
    WriteRegFile(file);
    long peakKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path store = folder / "registry.sqlite3";
        std::filesystem::remove(store);
        const std::string variable = "ORVANTE_REGISTRY=" + store.string();
        state.ResumeTiming();

        std::string program = ORVANTE_REG_PROGRAM, command = "import", path = file.string();
        char* argv[] = {program.data(), command.data(), path.data(), nullptr};
        std::vector<char*> envp;
        std::string setting = variable;
        for (char** e = environ; *e; ++e) {
            if (std::string_view(*e).starts_with("ORVANTE_REGISTRY=")) {
                continue;
            }
            envp.push_back(*e);
        }
        envp.push_back(setting.data());
        envp.push_back(nullptr);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, envp.data()) != 0) {
            throw std::runtime_error("cannot start orvante-reg");
        }
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            throw std::runtime_error("the import failed");
        }
        peakKb = std::max(peakKb, usage.ru_maxrss);
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(file)) / (1 << 20);
    state.counters["peak_rss_mb"] = static_cast<double>(peakKb) / 1024;
}
BENCHMARK(ImportMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

// The store as the program uses it: every profile operation opens the key, reads or
// writes one value and closes the key; the lists enumerate every value name.

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace orvante;

namespace {

constexpr const char* kWatermarkKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Watermark Profiles";
constexpr const char* kColorKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";
constexpr const char* kNamesKey = "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Many Names";
constexpr const char* kPrinterKey = "System\\CurrentControlSet\\Control\\Print\\Printers\\Office";
constexpr const char* kPortKey =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Orvante Network Port\\Ports\\NET1:";
constexpr const char* kTalvikPorts =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\";

void Check(RegStatus status) {
    if (status != RegStatus::Success) {
        throw std::runtime_error("registry status " + std::to_string(static_cast<int>(status)));
    }
}

// A store in a fresh folder holding what the program finds on a used machine: some
// profiles of each kind, a printer on a port, and one key of 1000 value names.
class BenchStore {
public:
    BenchStore() {
        RegistryStore store(m_file);
        Check(store.Transaction([&] {
            RegistryKey key;
            Check(store.CreateKey(kWatermarkKey, key));
            for (int i = 0; i < 20; ++i) {
                Check(key.SetValue("Watermark " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(156, static_cast<std::uint8_t>(i))));
            }
            Check(store.CreateKey(kColorKey, key));
            for (int i = 0; i < 20; ++i) {
                Check(key.SetValue("Color " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(13, static_cast<std::uint8_t>(i))));
            }
            Check(store.CreateKey(kNamesKey, key));
            for (int i = 0; i < 1000; ++i) {
                Check(key.SetValue("Profile name " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(13, 1)));
            }
            Check(store.CreateKey(kPrinterKey, key));
            const std::string port = "NET1:";
            Check(key.SetValue("Port", RegType::Sz,
                               std::vector<std::uint8_t>(port.begin(), port.end() + 1)));
            Check(store.CreateKey(kPortKey, key));
            const std::string address = "192.168.20.7";
            Check(key.SetValue("TCP/IP Address", RegType::Sz,
                               std::vector<std::uint8_t>(address.begin(), address.end() + 1)));
            return RegStatus::Success;
        }));
    }
    const std::filesystem::path& File() const { return m_file; }

private:
    test::TempDir m_folder;
    std::filesystem::path m_file = m_folder / "registry.sqlite3";
};

BenchStore& SharedBenchStore() {
    static BenchStore store;
    return store;
}

void LoadProfile(benchmark::State& state, const char* keyPath, const char* name, std::size_t size) {
    RegistryStore store(SharedBenchStore().File());
    std::vector<std::uint8_t> buffer(size);
    for (auto _ : state) {
        RegistryKey key;
        Check(store.CreateKey(keyPath, key));
        Check(key.QueryValue(name, buffer));
        key.Close();
        benchmark::DoNotOptimize(buffer.data());
    }
}

void SaveProfile(benchmark::State& state, const char* keyPath, const char* name, std::size_t size) {
    RegistryStore store(SharedBenchStore().File());
    std::vector<std::uint8_t> data(size);
    std::uint8_t round = 0;
    for (auto _ : state) {
        data[0] = ++round;
        RegistryKey key;
        Check(store.CreateKey(keyPath, key));
        Check(key.SetValue(name, RegType::Binary, data));
        key.Close();
    }
}

void BM_LoadWatermarkProfile(benchmark::State& state) {
    LoadProfile(state, kWatermarkKey, "Watermark 7", 156);
}
void BM_SaveWatermarkProfile(benchmark::State& state) {
    SaveProfile(state, kWatermarkKey, "Watermark 7", 156);
}
void BM_LoadColorProfile(benchmark::State& state) {
    LoadProfile(state, kColorKey, "Color 7", 13);
}
void BM_SaveColorProfile(benchmark::State& state) {
    SaveProfile(state, kColorKey, "Color 7", 13);
}

void BM_Enumerate1000ValueNames(benchmark::State& state) {
    RegistryStore store(SharedBenchStore().File());
    for (auto _ : state) {
        RegistryKey key;
        Check(store.CreateKey(kNamesKey, key));
        std::string name;
        std::uint32_t count = 0;
        while (key.EnumValue(count, name) == RegStatus::Success) {
            ++count;
        }
        key.Close();
        if (count != 1000) {
            throw std::runtime_error("expected 1000 names");
        }
    }
}

// The printer address look-up: three keys opened for query, two values read.
void BM_LookupPrinterAddress(benchmark::State& state) {
    RegistryStore store(SharedBenchStore().File());
    for (auto _ : state) {
        RegistryKey key;
        char port[31];
        Check(store.OpenKey(kPrinterKey, key));
        Check(key.QueryValue("Port", std::span(reinterpret_cast<std::uint8_t*>(port), 31)));
        key.Close();
        if (store.OpenKey(std::string(kTalvikPorts) + port, key) != RegStatus::FileNotFound) {
            throw std::runtime_error("unexpected port");
        }
        Check(store.OpenKey(kPortKey, key));
        std::uint8_t address[64];
        Check(key.QueryValue("TCP/IP Address", address));
        key.Close();
    }
}

// The first operation of a run: the file is examined and opened, then one profile read.
void BM_FirstLoadOfARun(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(156);
    for (auto _ : state) {
        RegistryStore store(SharedBenchStore().File());
        RegistryKey key;
        Check(store.CreateKey(kWatermarkKey, key));
        Check(key.QueryValue("Watermark 7", buffer));
    }
}

// The same read of a run whose user has saved nothing, so that the profile comes from the
// machine store, which is read through a copy of its own. Against BM_FirstLoadOfARun.
void BM_FirstLoadOfARunFromTheMachineStore(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(156);
    const test::TempDir userFolder;
    for (auto _ : state) {
        RegistryStore store(userFolder / "registry.sqlite3", SharedBenchStore().File());
        RegistryKey key;
        Check(store.OpenKey(kWatermarkKey, key));
        Check(key.QueryValue("Watermark 7", buffer));
    }
}

// The first write of a run: the file is opened and checked whole, then one profile saved.
// Against BM_SaveWatermarkProfile, which saves through a store already open.
void BM_FirstSaveOfARun(benchmark::State& state) {
    std::vector<std::uint8_t> data(156);
    std::uint8_t round = 0;
    for (auto _ : state) {
        data[0] = ++round;
        RegistryStore store(SharedBenchStore().File());
        RegistryKey key;
        Check(store.CreateKey(kWatermarkKey, key));
        Check(key.SetValue("Watermark 7", RegType::Binary, data));
    }
}

// The check of the whole file that the first write of a run makes, alone.
void BM_WholeFileCheck(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(SharedBenchStore().File().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        throw std::runtime_error("cannot open the store");
    }
    for (auto _ : state) {
        if (sqlite3_exec(db, "PRAGMA integrity_check(1)", nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error("check failed");
        }
    }
    sqlite3_close(db);
    state.counters["store bytes"] =
        static_cast<double>(std::filesystem::file_size(SharedBenchStore().File()));
}

// An import of values under one key range(0) levels deep into a new store: the time
// grows with the number of values (range(1)), not with depth times values. Read it
// against the 5-level reference of the same run.
void BM_ImportValuesUnderADeepKey(benchmark::State& state) {
    const auto depth = static_cast<std::size_t>(state.range(0));
    const auto values = static_cast<std::size_t>(state.range(1));
    std::string text = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE";
    for (std::size_t level = 0; level < depth; ++level) {
        text += "\\Level " + std::to_string(level);
    }
    text += "]\n";
    for (std::size_t i = 0; i < values; ++i) {
        text +=
            "\"Profile " + std::to_string(i) + "\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d\n";
    }
    test::TempDir folder;
    int round = 0;
    for (auto _ : state) {
        // Making the new store and closing it wait for the disk; only the import is timed.
        state.PauseTiming();
        auto store =
            std::make_unique<RegistryStore>(folder / ("import " + std::to_string(++round)));
        Check(store->Transaction([] { return RegStatus::Success; }));
        state.ResumeTiming();
        RegFile file;
        RegFile::Error error;
        if (!file.Parse(text, error)) {
            throw std::runtime_error(error.message);
        }
        Check(file.Apply(*store));
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values));
}

} // namespace

BENCHMARK(BM_LoadWatermarkProfile);
BENCHMARK(BM_SaveWatermarkProfile);
BENCHMARK(BM_LoadColorProfile);
BENCHMARK(BM_SaveColorProfile);
BENCHMARK(BM_Enumerate1000ValueNames);
BENCHMARK(BM_LookupPrinterAddress);
BENCHMARK(BM_FirstLoadOfARun);
BENCHMARK(BM_FirstLoadOfARunFromTheMachineStore);
BENCHMARK(BM_FirstSaveOfARun);
BENCHMARK(BM_WholeFileCheck);
BENCHMARK(BM_ImportValuesUnderADeepKey)
    ->Args({5, 2000})
    ->Args({500, 1000})
    ->Args({500, 2000})
    ->Args({500, 4000})
    ->Iterations(10) // each makes a new store on disk, untimed but slow
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

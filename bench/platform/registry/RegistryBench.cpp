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

constexpr const char* WatermarkKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Watermark Profiles";
constexpr const char* ColorKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";
constexpr const char* NamesKey = "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Many Names";
constexpr const char* PrinterKey = "System\\CurrentControlSet\\Control\\Print\\Printers\\Office";
constexpr const char* PortKey =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Orvante Network Port\\Ports\\NET1:";
constexpr const char* TalvikPorts =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\";

void check(RegStatus status) {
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
        check(store.transaction([&] {
            RegistryKey key;
            check(store.createKey(WatermarkKey, key));
            for (int i = 0; i < 20; ++i) {
                check(key.setValue("Watermark " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(156, static_cast<std::uint8_t>(i))));
            }
            check(store.createKey(ColorKey, key));
            for (int i = 0; i < 20; ++i) {
                check(key.setValue("Color " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(13, static_cast<std::uint8_t>(i))));
            }
            check(store.createKey(NamesKey, key));
            for (int i = 0; i < 1000; ++i) {
                check(key.setValue("Profile name " + std::to_string(i), RegType::Binary,
                                   std::vector<std::uint8_t>(13, 1)));
            }
            check(store.createKey(PrinterKey, key));
            const std::string port = "NET1:";
            check(key.setValue("Port", RegType::Sz,
                               std::vector<std::uint8_t>(port.begin(), port.end() + 1)));
            check(store.createKey(PortKey, key));
            const std::string address = "192.168.20.7";
            check(key.setValue("TCP/IP Address", RegType::Sz,
                               std::vector<std::uint8_t>(address.begin(), address.end() + 1)));
            return RegStatus::Success;
        }));
    }
    const std::filesystem::path& file() const { return m_file; }

private:
    test::TempDir m_folder;
    std::filesystem::path m_file = m_folder / "registry.sqlite3";
};

BenchStore& benchStore() {
    static BenchStore store;
    return store;
}

void loadProfile(benchmark::State& state, const char* keyPath, const char* name, std::size_t size) {
    RegistryStore store(benchStore().file());
    std::vector<std::uint8_t> buffer(size);
    for (auto _ : state) {
        RegistryKey key;
        check(store.createKey(keyPath, key));
        check(key.queryValue(name, buffer));
        key.close();
        benchmark::DoNotOptimize(buffer.data());
    }
}

void saveProfile(benchmark::State& state, const char* keyPath, const char* name, std::size_t size) {
    RegistryStore store(benchStore().file());
    std::vector<std::uint8_t> data(size);
    std::uint8_t round = 0;
    for (auto _ : state) {
        data[0] = ++round;
        RegistryKey key;
        check(store.createKey(keyPath, key));
        check(key.setValue(name, RegType::Binary, data));
        key.close();
    }
}

void BM_LoadWatermarkProfile(benchmark::State& state) {
    loadProfile(state, WatermarkKey, "Watermark 7", 156);
}
void BM_SaveWatermarkProfile(benchmark::State& state) {
    saveProfile(state, WatermarkKey, "Watermark 7", 156);
}
void BM_LoadColorProfile(benchmark::State& state) {
    loadProfile(state, ColorKey, "Color 7", 13);
}
void BM_SaveColorProfile(benchmark::State& state) {
    saveProfile(state, ColorKey, "Color 7", 13);
}

void BM_Enumerate1000ValueNames(benchmark::State& state) {
    RegistryStore store(benchStore().file());
    for (auto _ : state) {
        RegistryKey key;
        check(store.createKey(NamesKey, key));
        std::string name;
        std::uint32_t count = 0;
        while (key.enumValue(count, name) == RegStatus::Success) {
            ++count;
        }
        key.close();
        if (count != 1000) {
            throw std::runtime_error("expected 1000 names");
        }
    }
}

// The printer address look-up: three keys opened for query, two values read.
void BM_LookupPrinterAddress(benchmark::State& state) {
    RegistryStore store(benchStore().file());
    for (auto _ : state) {
        RegistryKey key;
        char port[31];
        check(store.openKey(PrinterKey, key));
        check(key.queryValue("Port", std::span(reinterpret_cast<std::uint8_t*>(port), 31)));
        key.close();
        if (store.openKey(std::string(TalvikPorts) + port, key) != RegStatus::FileNotFound) {
            throw std::runtime_error("unexpected port");
        }
        check(store.openKey(PortKey, key));
        std::uint8_t address[64];
        check(key.queryValue("TCP/IP Address", address));
        key.close();
    }
}

// The first operation of a run: the file is examined and opened, then one profile read.
void BM_FirstLoadOfARun(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(156);
    for (auto _ : state) {
        RegistryStore store(benchStore().file());
        RegistryKey key;
        check(store.createKey(WatermarkKey, key));
        check(key.queryValue("Watermark 7", buffer));
    }
}

// The same read of a run whose user has saved nothing, so that the profile comes from the
// machine store, which is read through a copy of its own. Against BM_FirstLoadOfARun.
void BM_FirstLoadOfARunFromTheMachineStore(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(156);
    const test::TempDir userFolder;
    for (auto _ : state) {
        RegistryStore store(userFolder / "registry.sqlite3", benchStore().file());
        RegistryKey key;
        check(store.openKey(WatermarkKey, key));
        check(key.queryValue("Watermark 7", buffer));
    }
}

// The first write of a run: the file is opened and checked whole, then one profile saved.
// Against BM_SaveWatermarkProfile, which saves through a store already open.
void BM_FirstSaveOfARun(benchmark::State& state) {
    std::vector<std::uint8_t> data(156);
    std::uint8_t round = 0;
    for (auto _ : state) {
        data[0] = ++round;
        RegistryStore store(benchStore().file());
        RegistryKey key;
        check(store.createKey(WatermarkKey, key));
        check(key.setValue("Watermark 7", RegType::Binary, data));
    }
}

// The check of the whole file that the first write of a run makes, alone.
void BM_WholeFileCheck(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(benchStore().file().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) !=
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
        static_cast<double>(std::filesystem::file_size(benchStore().file()));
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
        check(store->transaction([] { return RegStatus::Success; }));
        state.ResumeTiming();
        RegFile file;
        RegFile::Error error;
        if (!file.parse(text, error)) {
            throw std::runtime_error(error.message);
        }
        check(file.apply(*store));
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

// Listing 1,000 stored watermark profiles, as the Job page and the Edit Watermark dialog
// do each time they show, beside the bare walk over the same value names in the same run.

#include "job/logic/WatermarkProfiles.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

using namespace orvante;

namespace {

constexpr int kProfiles = 1000;

void Check(RegStatus status) {
    if (status != RegStatus::Success) {
        throw std::runtime_error("registry status " + std::to_string(static_cast<int>(status)));
    }
}

// A store holding 1,000 profiles named "Profile 0" to "Profile 999".
class ProfileStore {
public:
    ProfileStore() {
        RegistryStore store(m_file);
        Check(store.Transaction([&] {
            RegistryKey key;
            Check(store.CreateKey(kWatermarkProfilesKey, key));
            for (int i = 0; i < kProfiles; ++i) {
                DriverDevMode record;
                record.SetText(Field::dmWatermarkName, "Profile " + std::to_string(i));
                ApplyWatermarkDefaults(record, WatermarkFontNames::Editor, true);
                const WatermarkProfile block = ReadWatermarkBlock(record);
                Check(key.SetValue(record.GetText(Field::dmWatermarkName), RegType::Binary, block));
            }
            return RegStatus::Success;
        }));
    }
    const std::filesystem::path& File() const { return m_file; }

private:
    test::TempDir m_folder;
    std::filesystem::path m_file = m_folder / "registry.sqlite3";
};

ProfileStore& Profiles() {
    static ProfileStore store;
    return store;
}

void ExpectAll(std::size_t listed) {
    if (listed != kProfiles + 7) {
        throw std::runtime_error("listed " + std::to_string(listed) + " names");
    }
}

// The reference: every value name of the key, nothing checked, nothing sorted.
void BM_EnumerateValueNames(benchmark::State& state) {
    RegistryStore store(Profiles().File());
    for (auto _ : state) {
        RegistryKey key;
        Check(store.OpenKey(kWatermarkProfilesKey, key));
        std::string name;
        std::uint32_t count = 0;
        while (key.EnumValue(count, name) == RegStatus::Success) {
            ++count;
        }
        ExpectAll(count + 7);
    }
}

// The list a page shows: each value's type and length checked, names merged and sorted.
void BM_ListWatermarkProfiles(benchmark::State& state) {
    RegistryStore store(Profiles().File());
    for (auto _ : state) {
        const std::vector<std::string> names = ListWatermarkProfiles(store);
        ExpectAll(names.size());
        benchmark::DoNotOptimize(names.data());
    }
}

// The same with the store opened afresh, as the first list of a run finds it.
void BM_ListWatermarkProfilesFirstOfARun(benchmark::State& state) {
    for (auto _ : state) {
        RegistryStore store(Profiles().File());
        const std::vector<std::string> names = ListWatermarkProfiles(store);
        ExpectAll(names.size());
    }
}

} // namespace

BENCHMARK(BM_EnumerateValueNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWatermarkProfiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWatermarkProfilesFirstOfARun)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

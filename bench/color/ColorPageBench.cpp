// The Color page's activation (every visit to its tab): the Name list refilled
// from the profile store, the current configuration applied (a custom one
// reloads its profile) and every control shown. Goal: under 20 ms with 1,000
// stored profiles. The reference is the same activation with an empty store,
// measured in the same run; the store's listing alone is measured too.
#include "color/ColorPg.h"
#include "color/profiles/ColorProfileStore.h"
#include "link/DriverUIApp.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/platform/registry/TempDir.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace orvante {
namespace {

constexpr int kColorTab = 2;

std::string ProfileName(int index) {
    char name[32];
    std::snprintf(name, sizeof name, "Profile %04d", index);
    return name;
}

// A store of its own holding count colour profiles, named by ORVANTE_REGISTRY
// while it lives.
class ProfileStore {
public:
    explicit ProfileStore(int count) {
        ::setenv("ORVANTE_REGISTRY", (m_folder / "registry.sqlite3").c_str(), 1);
        // No machine store: the machine's own must not change the figures.
        ::setenv("ORVANTE_SYSTEM_REGISTRY", (m_folder / "machine.sqlite3").c_str(), 1);
        RegistryStore store;
        const ColorConfigBlock block = {2, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        const RegStatus status = store.Transaction([&] {
            RegistryKey key;
            RegStatus result = store.CreateKey(kColorProfilesKey, key);
            for (int i = 0; i < count && result == RegStatus::Success; ++i) {
                result = key.SetValue(ProfileName(i), RegType::Binary, block);
            }
            return result;
        });
        if (status != RegStatus::Success) {
            throw std::runtime_error("cannot fill the store");
        }
    }
    ~ProfileStore() {
        ::unsetenv("ORVANTE_REGISTRY");
        ::unsetenv("ORVANTE_SYSTEM_REGISTRY");
    }

private:
    test::TempDir m_folder;
};

// Custom, with the profile in the middle of the list: the activation lists,
// selects and loads.
void BM_ColorPageActivation(benchmark::State& state) {
    const ProfileStore profiles(static_cast<int>(state.range(0)));
    CDriverUIApp app;
    DriverSettings settings = MakeDriverDefaultSettings();
    settings.devMode.SetInt(Field::dmColorSetup, kCustomColorSetup);
    settings.devMode.SetText(Field::dmColorProfile, ProfileName(500));
    app.AdoptSettings(0, settings);
    PageCatalog catalog;
    catalog.Add<CColorPg>();
    CDriverSheet sheet(app, catalog);
    sheet.show();
    sheet.Tabs()->setCurrentIndex(kColorTab);
    CDriverPage* page = sheet.Page(kColorTab);
    for (auto _ : state) {
        page->Activate();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ColorPageActivation)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ListColorProfiles(benchmark::State& state) {
    const ProfileStore profiles(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ListColorProfiles());
    }
}
BENCHMARK(BM_ListColorProfiles)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvante

int main(int argc, char** argv) {
    // Widgets without a screen: the page is measured, not the display.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication application(argc, argv);
    orvante::UserDialogs::SetTestMode(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

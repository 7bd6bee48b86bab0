// The Fonts page against a configuration of about 3,000 generated font
// families (2,700 TrueType, 300 bitmap) with a warm fontconfig cache, and a
// table of 1002 entries: the page's first show (loading the configuration,
// the one font query, the face list), a refresh, and the font query beside a
// bare FcFontList of the same configuration in the same run.
#include "output/FontsPg.h"
#include "platform/fonts/FontconfigService.h"
#include "tests/output/FontTables.h"
#include "tests/platform/fonts/GeneratedFonts.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

namespace orvante {
namespace {

constexpr int kTrueTypeFamilies = 2700;
constexpr int kBitmapFamilies = 300;

std::string Family(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "Generated Face %04d", i);
    return name;
}

// The generated fonts and their configuration, made once and removed at exit.
class GeneratedConfiguration {
public:
    GeneratedConfiguration() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orvante-fonts-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_folder = pattern;
        const std::filesystem::path fonts = m_folder / "fonts";
        std::filesystem::create_directory(fonts);
        std::filesystem::create_directory(m_folder / "cache");
        for (int i = 0; i < kTrueTypeFamilies; ++i) {
            const std::vector<std::uint8_t> bytes = test::TrueTypeFontBytes(Family(i));
            test::WriteFile(
                fonts / (std::to_string(i) + ".ttf"),
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        for (int i = 0; i < kBitmapFamilies; ++i) {
            test::WriteFile(fonts / (std::to_string(i) + ".bdf"),
                            test::BitmapFontText(Family(kTrueTypeFamilies + i)));
        }
        test::WriteFontconfigFile(ConfigFile(), fonts, m_folder / "cache");
        // The first load scans the fonts and writes the cache; every
        // measurement after it finds the cache warm.
        FontconfigService warm(ConfigFile());
    }
    ~GeneratedConfiguration() {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    std::string ConfigFile() const { return (m_folder / "fonts.conf").string(); }

private:
    std::filesystem::path m_folder;
};

const GeneratedConfiguration& Configuration() {
    static const GeneratedConfiguration configuration;
    return configuration;
}

// 1002 entries: a third installed under their exact name, a third differing
// only in letter case, a third not installed; printer fonts of every kind.
DriverSettings FullTable() {
    std::vector<std::pair<std::string, std::string>> rows;
    const char* const printerFonts[] = {"Helvetica", "", "Times-Roman", "courier", "AvanteGarde"};
    for (int i = 0; i < FontSubstTable::kMaxEntries; ++i) {
        std::string face = Family((i * 7) % (kTrueTypeFamilies + kBitmapFamilies));
        if (i % 3 == 1) {
            face[0] = 'g';
        } else if (i % 3 == 2) {
            face = "Absent Face " + std::to_string(i);
        }
        rows.emplace_back(face, printerFonts[i % 5]);
    }
    DriverSettings settings = MakeDriverDefaultSettings();
    settings.fontTable = test::MakeFontTable(rows);
    return settings;
}

CDriverUIApp& App() {
    static CDriverUIApp app;
    static const bool adopted = [] {
        app.AdoptSettings(0, FullTable());
        return true;
    }();
    (void)adopted;
    return app;
}

std::unique_ptr<CFontsPg> ShownPage() {
    auto page = std::make_unique<CFontsPg>(
        App(), std::make_unique<FontconfigService>(Configuration().ConfigFile()));
    page->Create();
    page->Activate();
    return page;
}

void BM_PageFirstShow(benchmark::State& state) {
    Configuration();
    for (auto _ : state) {
        std::unique_ptr<CFontsPg> page = ShownPage();
        state.PauseTiming();
        state.counters["faces"] = page->findChild<QListWidget*>("faceList")->count();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PageFirstShow)->Unit(benchmark::kMillisecond);

void BM_PageRefresh(benchmark::State& state) {
    const std::unique_ptr<CFontsPg> page = ShownPage();
    for (auto _ : state) {
        page->Activate();
    }
}
BENCHMARK(BM_PageRefresh)->Unit(benchmark::kMillisecond);

void BM_LoadConfiguration(benchmark::State& state) {
    Configuration();
    for (auto _ : state) {
        FontconfigService service(Configuration().ConfigFile());
        benchmark::DoNotOptimize(service);
    }
}
BENCHMARK(BM_LoadConfiguration)->Unit(benchmark::kMillisecond);

void BM_FontQuery(benchmark::State& state) {
    FontconfigService service(Configuration().ConfigFile());
    for (auto _ : state) {
        const std::vector<std::string> families = service.TrueTypeFamilies();
        state.counters["families"] = static_cast<double>(families.size());
    }
}
BENCHMARK(BM_FontQuery)->Unit(benchmark::kMillisecond);

// The reference: fontconfig's own list of the same configuration, asking the
// same two properties, and nothing done with the answer.
void BM_BareFcFontList(benchmark::State& state) {
    FcConfig* config = FcConfigCreate();
    const std::string file = Configuration().ConfigFile();
    if (!FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(file.c_str()), FcTrue) ||
        !FcConfigBuildFonts(config)) {
        state.SkipWithError("the configuration did not load");
        FcConfigDestroy(config);
        return;
    }
    for (auto _ : state) {
        FcPattern* everything = FcPatternCreate();
        FcObjectSet* asked = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
        FcFontSet* fonts = FcFontList(config, everything, asked);
        state.counters["fonts"] = fonts->nfont;
        FcFontSetDestroy(fonts);
        FcObjectSetDestroy(asked);
        FcPatternDestroy(everything);
    }
    FcConfigDestroy(config);
}
BENCHMARK(BM_BareFcFontList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvante

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

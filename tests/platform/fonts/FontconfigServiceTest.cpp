// The font service against private fontconfig configurations: which families
// count as installed TrueType faces, exactly as the fonts spell them.
#include "platform/fonts/FontconfigService.h"

#include "tests/platform/fonts/FontconfigFixture.h"
#include "tests/platform/fonts/GeneratedFonts.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace orvante {
namespace {

using test::FontconfigFixture;

// Drops the order and any duplicates of the service's answer, so tests compare sets of names.
std::set<std::string> Families(FontService& service) {
    const std::vector<std::string> families = service.TrueTypeFamilies();
    return {families.begin(), families.end()};
}

// The expected answer for the fixture: all four names of its three TrueType files, with the
// generated font counting under both of its family names.
const std::set<std::string> kFixtureTrueType = {
    FontconfigFixture::kSans,
    FontconfigFixture::kSansMono,
    FontconfigFixture::kTwoNames,
    FontconfigFixture::kTwoNamesFrench,
};

TEST(FontconfigService, GivesEveryNameOfEveryTrueTypeFontAndNothingElse) {
    FontconfigFixture fixture;
    FontconfigService service(fixture.ConfigFile());
    // The bitmap font is installed but not TrueType; no alias adds a look-alike.
    EXPECT_EQ(Families(service), kFixtureTrueType);
}

// MachineFontService is given no file, so it can find the fixture's fonts only through
// FONTCONFIG_FILE, which the fixture sets for as long as it lives.
TEST(FontconfigService, TheMachineServiceReadsTheFileFontconfigFileNames) {
    FontconfigFixture fixture;
    const std::unique_ptr<FontService> machine = MachineFontService();
    EXPECT_EQ(Families(*machine), kFixtureTrueType);
}

TEST(FontconfigService, AskingAgainGivesTheSameAnswer) {
    FontconfigFixture fixture;
    FontconfigService service(fixture.ConfigFile());
    const std::vector<std::string> first = service.TrueTypeFamilies();
    // The second call must match the first element for element, order included, not just as a set.
    EXPECT_EQ(service.TrueTypeFamilies(), first);
}

// A missing file and a malformed one must both throw FontconfigError at construction, rather than
// give an empty list.
TEST(FontconfigService, AConfigurationThatCannotBeLoadedIsAnError) {
    FontconfigFixture fixture;
    const std::filesystem::path folder = std::filesystem::path(fixture.ConfigFile()).parent_path();
    const std::filesystem::path broken = folder / "broken.conf";
    // The dir element is opened and never closed, so the XML cannot be parsed.
    test::WriteFile(broken, "<fontconfig><dir>unterminated");
    for (const std::string& file : {(folder / "missing.conf").string(), broken.string()}) {
        EXPECT_THROW(FontconfigService{file}, FontconfigError) << file;
    }
}

TEST(FontconfigService, AFamilyCountsWhenAnyOfItsFontsIsTrueType) {
    FontconfigFixture fixture;
    const std::filesystem::path folder = std::filesystem::path(fixture.ConfigFile()).parent_path();
    const std::filesystem::path fonts = folder / "mixed";
    // Made inside the fixture's temporary folder, so the fixture's destructor removes it along
    // with everything else.
    std::filesystem::create_directory(fonts);
    // A bitmap and a TrueType font of one family, and a bitmap-only family.
    test::WriteFile(fonts / "a.bdf", test::BitmapFontText("Both Kinds"));
    const std::vector<std::uint8_t> outline = test::TrueTypeFontBytes("Both Kinds");
    test::WriteFile(fonts / "b.ttf", std::string_view(reinterpret_cast<const char*>(outline.data()),
                                                      outline.size()));
    test::WriteFile(fonts / "c.bdf", test::BitmapFontText("Bitmap Only"));
    // This configuration lists only the mixed folder, so none of the fixture's own fonts can
    // appear; it shares the fixture's cache folder.
    test::WriteFontconfigFile(folder / "mixed.conf", fonts, folder / "cache");
    FontconfigService service((folder / "mixed.conf").string());
    EXPECT_EQ(Families(service), std::set<std::string>{"Both Kinds"});
}

TEST(FontconfigService, AnEmptyConfigurationHasNoFonts) {
    FontconfigFixture fixture;
    const std::filesystem::path folder = std::filesystem::path(fixture.ConfigFile()).parent_path();
    std::filesystem::create_directory(folder / "none");
    // A configuration whose only font folder is empty must give an empty list, not an error.
    test::WriteFontconfigFile(folder / "none.conf", folder / "none", folder / "cache");
    FontconfigService service((folder / "none.conf").string());
    EXPECT_TRUE(service.TrueTypeFamilies().empty());
}

} // namespace
} // namespace orvante

// The Fonts page's rules without widgets, against a private fontconfig
// configuration: which table faces are listed, the device font a mapping
// shows, and what each step writes.
#include "output/logic/FontsPageLogic.h"
#include "platform/fonts/FontconfigService.h"
#include "tests/output/FontTables.h"
#include "tests/platform/fonts/FontconfigFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

using test::FontconfigFixture;
using test::MakeFontTable;

// DevicePosition gives the row in the page's 13-item device list, with 0 for "Download as Soft
// Font". The stored name must be the beginning of an item, ignoring case, and the first such item
// wins. So "Helvetica" begins rows 4, 5 and 6 and gets 4, and a name that begins no item gets 0.
TEST(FontsLogic, DevicePositionIsTheFirstItemTheNameBegins) {
    const struct {
        const char* deviceFont;
        int position;
    } cases[] = {
        {"Helvetica", 4},        // not Helvetica-Narrow below it
        {"helvetica", 4},        // letter case ignored
        {"Helvetica-Narrow", 5}, //
        {"HELVETICA-C", 6},      // a beginning is enough
        {"Times", 10},           //
        {"Zapf", 11},            // ZapfChancery comes before ZapfDingbats
        {"AvantGarde", 2},       //
        {"AvanteGarde", 0},      // the defaults' spelling is in no item
        {"Times-Roman", 0},      // longer than every item it begins like
        {"Wingdings", 0},        // unknown
        {"", 0},                 // downloaded
        {"Download as Soft Font", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DevicePosition(c.deviceFont), c.position) << c.deviceFont;
    }
}

// A face value packs the table entry times 65536 plus the device position. So 1001 and 12 give
// 65601548, and EntryOf and PositionOf split it back into those two numbers.
TEST(FontsLogic, FaceValuesKeepTheEntryAboveThePosition) {
    EXPECT_EQ(FaceValue(1001, 12), 1001u * 65536u + 12u);
    EXPECT_EQ(EntryOf(FaceValue(1001, 12)), 1001);
    EXPECT_EQ(PositionOf(FaceValue(1001, 12)), 12);
    EXPECT_EQ(EntryOf(FaceValue(0, 0)), 0);
}

// The match against fontconfig's TrueType families is exact: case, blanks and a trailing blank all
// count. A face installed only as a bitmap is left out, and a face found in several entries
// appears once in the sorted result.
TEST(FontsLogic, OnlyFacesInstalledAsTrueTypeUnderTheirExactNameAreListed) {
    FontconfigFixture fixture;
    // The service is built on the fixture's own configuration file, the private configuration
    // these expectations are written for.
    FontconfigService fonts(fixture.ConfigFile());
    const FontSubstTable table = MakeFontTable({
        {"DejaVu Sans Mono", ""},
        {"dejavu sans", ""},        // fontconfig would match it ignoring case
        {"DejaVuSans", ""},         // ... and blanks
        {"DejaVu Sans ", ""},       // a trailing blank is another name
        {"Arial", ""},              // a look-alike is no Arial
        {"Symbol", ""},             // installed, but a bitmap font
        {"DejaVu Sans", ""},        //
        {"DejaVu Sans", "Times"},   // listed once
        {"Fixture Sans Essai", ""}, // a font's second family name counts too
    });
    const std::vector<std::string> expected = {"DejaVu Sans", "DejaVu Sans Mono",
                                               "Fixture Sans Essai"};
    EXPECT_EQ(InstalledTableFaces(table, fonts.TrueTypeFamilies()), expected);
}

// Here the installed families are a plain list, so fontconfig plays no part. "delta" is installed
// but in no entry, so it is not listed. "Beta" comes before "beta" although the table has "beta"
// first.
TEST(FontsLogic, TheListSortsWithoutRegardToLetterCase) {
    const FontSubstTable table =
        MakeFontTable({{"beta", ""}, {"Gamma", ""}, {"alpha", ""}, {"Beta", ""}});
    const std::vector<std::string> expected = {"alpha", "Beta", "beta", "Gamma"};
    EXPECT_EQ(InstalledTableFaces(table, {"Gamma", "beta", "Beta", "alpha", "delta"}), expected);
}

// Sorted as the user's language reads: accented initials among their letters in English,
// "Å" after "Z" in Swedish; without a language, as in English.
TEST(FontsLogic, TheListSortsByTheUsersLanguage) {
    // Every family is both in the table and in the installed list, so all five are listed and only
    // their order is checked.
    const std::vector<std::string> families = {"Zeta Sans", "\u00C5ngstr\u00F6m Sans",
                                               "\u00C9mile Sans", "Arial", "DejaVu Sans"};
    FontSubstTable table(static_cast<int>(families.size()));
    table.SetCount(static_cast<int>(families.size()));
    for (std::size_t i = 0; i < families.size(); ++i) {
        table.Entry(static_cast<int>(i)).SetTrueTypeFace(families[i]);
    }
    // English reads the accented initials as A and E, so Ångström comes before Arial and Émile
    // falls between DejaVu and Zeta.
    const std::vector<std::string> english = {"\u00C5ngstr\u00F6m Sans", "Arial", "DejaVu Sans",
                                              "\u00C9mile Sans", "Zeta Sans"};
    const std::vector<std::string> swedish = {"Arial", "DejaVu Sans", "\u00C9mile Sans",
                                              "Zeta Sans", "\u00C5ngstr\u00F6m Sans"};
    EXPECT_EQ(InstalledTableFaces(table, families, QLocale(QLocale::English)), english);
    EXPECT_EQ(InstalledTableFaces(table, families, QLocale(QLocale::Swedish)), swedish);
    EXPECT_EQ(InstalledTableFaces(table, families, QLocale::c()), english);
}

// Members are built in declaration order, and this order is needed: the service needs the
// fixture's configuration file, and the logic takes the app and the service, so both must exist
// first.
class FontsLogicOnApp : public ::testing::Test {
protected:
    FontconfigFixture m_fixture;
    FontconfigService m_fonts{m_fixture.ConfigFile()};
    CDriverUIApp m_app;
    FontsPageLogic m_logic{m_app, m_fonts};

    // Puts default settings with the given table, substitution flag and TTOption into the app. The
    // defaults 1 and 3 already agree, so Create leaves TTOption alone for them.
    void Adopt(const FontSubstTable& table, int flag = 1, int ttOption = 3) {
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.fontTable = table;
        settings.devMode.SetInt(Field::dmUseSubstitutionTable, flag);
        settings.devMode.SetInt(Field::dmTTOption, ttOption);
        m_app.AdoptSettings(0, settings);
    }
    std::int64_t Get(Field field) { return m_app.WorkingRecord().GetInt(field); }
};

// Create makes TTOption follow the flag: a flag of 1 gives 3 and any other value gives 2, so flag
// 2 with option 3 becomes 2. Refresh reports the table in use only for a flag of 1.
TEST_F(FontsLogicOnApp, MakingThePageSetsTTOptionFromTheFlag) {
    const struct {
        int flag;
        int ttOption;
        int expected;
    } cases[] = {{1, 2, 3}, {0, 3, 2}, {1, 3, 3}, {0, 2, 2}, {2, 3, 2}};
    for (const auto& c : cases) {
        Adopt(MakeFontTable({}), c.flag, c.ttOption);
        m_logic.Create();
        EXPECT_EQ(Get(Field::dmTTOption), c.expected) << c.flag << " " << c.ttOption;
        EXPECT_EQ(m_logic.Refresh().useTable, c.flag == 1);
    }
}

// Arial is not listed, so the one row is DejaVu Sans, and its value names its first entry, 1,
// where Courier sits at position 1. Writing position 9 puts "Symbol" into that entry only and
// leaves the second DejaVu Sans entry at "Times".
TEST_F(FontsLogicOnApp, AFaceListedTwiceShowsAndEditsItsFirstEntry) {
    Adopt(MakeFontTable(
        {{"Arial", "Helvetica"}, {"DejaVu Sans", "Courier"}, {"DejaVu Sans", "Times"}}));
    m_logic.Create();
    m_logic.Refresh();
    ASSERT_EQ(m_logic.Faces().size(), 1u);
    EXPECT_EQ(m_logic.Faces()[0].value, FaceValue(1, 1));
    m_logic.WriteMapping(0, 9);
    EXPECT_EQ(m_app.FontTable().Entry(1).DeviceFont(), "Symbol");
    EXPECT_EQ(m_app.FontTable().Entry(2).DeviceFont(), "Times");
    EXPECT_EQ(m_logic.DevicePositionFor(0), 9);
}

// Rows -1 and 1 name no listed face, and positions -1 and 13 fall outside the items numbered 0 to
// 12, so none of them changes the table. With no row, the device position reads as the soft-font
// one.
TEST_F(FontsLogicOnApp, WithoutASelectionNothingIsWritten) {
    Adopt(MakeFontTable({{"DejaVu Sans", "Courier"}}));
    m_logic.Create();
    m_logic.Refresh();
    const FontSubstTable before = m_app.FontTable();
    for (const auto& [row, position] : {std::pair{-1, 3}, {0, -1}, {1, 3}, {0, 13}}) {
        m_logic.WriteMapping(row, position);
        EXPECT_EQ(m_app.FontTable(), before) << row << " " << position;
    }
    EXPECT_EQ(m_logic.DevicePositionFor(-1), kDownloadAsSoftFont);
}

// The defaults give Arial "Helvetica", and turning the table off sets TTOption to 2, so Undo has
// both kinds of change to take back.
TEST_F(FontsLogicOnApp, UndoTakesBackTheTableAndTTOption) {
    Adopt(MakeFontTable({{"DejaVu Sans", "Courier"}, {"Arial", "Palatino"}}), 1, 3);
    m_logic.Create();
    m_logic.UseDefaultSubstitution();
    m_logic.UseSubstitutionTable(false);
    EXPECT_EQ(m_app.FontTable().Entry(1).DeviceFont(), "Helvetica");
    EXPECT_EQ(Get(Field::dmTTOption), 2);
    // The record's undo fields are copied back from the received record first; Undo must then
    // bring the table back to the received one, after which TTOption reads 3 again.
    m_app.WorkingRecord().CopyFieldsFrom(m_app.ReceivedRecord(), kFontsUndoFields);
    m_logic.Undo();
    EXPECT_EQ(m_app.FontTable(), m_app.ReceivedFontTable());
    EXPECT_EQ(Get(Field::dmTTOption), 3);
}

} // namespace
} // namespace orvante

// The watermark profile store on a temporary registry: the raw block in and out, what
// loads and what does not, the lists, the font names and the defaults.
#include "job/logic/WatermarkProfiles.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <gtest/gtest.h>

using namespace orvante;
using orvante::test::ReadFile;
using orvante::test::TempDir;
using orvante::test::WriteFile;

namespace {

// "None" comes first, then the six ready-made names in sorted order; this is the whole list when
// no profile is stored.
const std::vector<std::string> kBuiltIn = {"None",  "CONFIDENTIAL", "COPY", "DRAFT",
                                           "FINAL", "ORIGINAL",     "PROOF"};

// A block whose every byte differs from its neighbours, with bytes after each text's NUL.
WatermarkProfile Pattern(std::uint8_t seed, const std::string& name) {
    WatermarkProfile block{};
    for (std::size_t i = 0; i < block.size(); ++i) {
        // Bytes are seed + 13i + 1, truncated to eight bits; seed 7 gives 8, 21, 34, and so on.
        // Neighbours always differ by 13 modulo 256, so no two are equal.
        block[i] = static_cast<std::uint8_t>(seed + i * 13 + 1);
    }
    // The name must be shorter than the block. Only the bytes after its NUL keep the pattern, and
    // the round-trip checks need those to survive.
    std::copy(name.begin(), name.end(), block.begin());
    block[name.size()] = 0;
    return block;
}

// A record with recognisable bytes everywhere, outside the block too.
DriverDevMode Filled(std::uint8_t seed) {
    DriverDevMode::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes are seed XOR 7i, truncated to eight bits; seed 0x5A starts 0x5A, 0x5D. Any change
        // outside the watermark block therefore breaks equality with a copy.
        bytes[i] = static_cast<std::uint8_t>(seed ^ (i * 7));
    }
    return DriverDevMode::FromBytes(bytes);
}

class WatermarkStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "registry.sqlite3";
    RegistryStore m_store{m_file};

    // The ASSERTs end only this helper, not the calling test. A failed SetRaw leaves the test
    // running without the value.
    void SetRaw(const std::string& name, RegType type, const std::vector<std::uint8_t>& data) {
        RegistryKey key;
        ASSERT_EQ(m_store.CreateKey(kWatermarkProfilesKey, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue(name, type, data), RegStatus::Success);
    }
    // Store writes a well-formed profile: a binary value the size of a block, named as given.
    void Store(const std::string& name, std::uint8_t seed = 1) {
        const WatermarkProfile block = Pattern(seed, name);
        SetRaw(name, RegType::Binary, {block.begin(), block.end()});
    }
    // Raw reports failures through EXPECT and then returns an empty RegValue, so later comparisons
    // also fail.
    RegValue Raw(const std::string& name) {
        RegistryKey key;
        RegValue value;
        EXPECT_EQ(m_store.OpenKey(kWatermarkProfilesKey, key), RegStatus::Success);
        EXPECT_EQ(key.ReadValue(name, value), RegStatus::Success);
        return value;
    }
};

TEST_F(WatermarkStoreTest, EveryByteOfTheBlockRoundTripsAsA156ByteBinaryValue) {
    DriverDevMode record = Filled(0x5A);
    const WatermarkProfile block = Pattern(7, "Pattern");
    WriteWatermarkBlock(record, block);
    ASSERT_EQ(record.GetText(Field::dmWatermarkName), "Pattern");
    ASSERT_EQ(SaveWatermarkProfile(m_store, record), RegStatus::Success);

    // The value was saved as "Pattern" yet is found as "pattern", so the store's value lookup
    // ignores case.
    const RegValue value = Raw("pattern");
    EXPECT_EQ(value.type, RegType::Binary);
    EXPECT_EQ(value.data, std::vector<std::uint8_t>(block.begin(), block.end()));

    DriverDevMode other = Filled(0xC3);
    const DriverDevMode before = other;
    ASSERT_TRUE(LoadWatermarkProfile(m_store, other, "Pattern"));
    EXPECT_EQ(ReadWatermarkBlock(other), block);
    // Nothing outside the block moved.
    WriteWatermarkBlock(other, ReadWatermarkBlock(before));
    EXPECT_EQ(other, before);
}

TEST_F(WatermarkStoreTest, AMissingStoreListsTheBuiltInNamesAndIsNotCreated) {
    EXPECT_EQ(ListWatermarkProfiles(m_store), kBuiltIn);
    DriverDevMode record = Filled(1);
    const DriverDevMode before = record;
    // With no file, load and delete both fail and the record keeps every byte.
    EXPECT_FALSE(LoadWatermarkProfile(m_store, record, "DRAFT"));
    EXPECT_FALSE(DeleteWatermarkProfile(m_store, "DRAFT"));
    EXPECT_EQ(record, before);
    EXPECT_FALSE(std::filesystem::exists(m_file));

    // A store without the key lists the same.
    RegistryKey key;
    // Creating an unrelated key makes the file exist, but without the profiles key the list is
    // still the built-in one.
    ASSERT_EQ(m_store.CreateKey("System\\Other", key), RegStatus::Success);
    EXPECT_EQ(ListWatermarkProfiles(m_store), kBuiltIn);
}

TEST_F(WatermarkStoreTest, StoredNamesAreListedOnceEachInTheirSortedPlace) {
    for (const char* name : {"Zed", "Alpha", "draft", "COP", "proof 2", "MyMark"}) {
        Store(name);
    }
    // The unnamed value has the right type and size but is not listed.
    SetRaw("", RegType::Binary, std::vector<std::uint8_t>(156, 1)); // the unnamed value
    // Sorting ignores case: "Alpha" precedes "CONFIDENTIAL", "COP" precedes "COPY", and "proof 2"
    // follows "PROOF". The stored "draft" merges into "DRAFT" and appears once, with the
    // ready-made spelling.
    const std::vector<std::string> expected = {"None",     "Alpha", "CONFIDENTIAL", "COP",
                                               "COPY",     "DRAFT", "FINAL",        "MyMark",
                                               "ORIGINAL", "PROOF", "proof 2",      "Zed"};
    EXPECT_EQ(ListWatermarkProfiles(m_store), expected);
}

TEST_F(WatermarkStoreTest, ValuesThatAreNoProfileAreNotListed) {
    Store("Kept");
    SetRaw("Text value", RegType::Sz, std::vector<std::uint8_t>(156, 'a'));
    SetRaw("Number", RegType::Dword, {1, 0, 0, 0});
    SetRaw("Short", RegType::Binary, std::vector<std::uint8_t>(10, 1));
    SetRaw("Long", RegType::Binary, std::vector<std::uint8_t>(200, 1));
    // The 32-character name is one past the 31 a profile name may have, and "none" is reserved in
    // any case.
    SetRaw(std::string(32, 'N'), RegType::Binary, std::vector<std::uint8_t>(156, 1));
    SetRaw("none", RegType::Binary, std::vector<std::uint8_t>(156, 1));
    SetRaw("\xE2\x82\xAC uro", RegType::Binary, std::vector<std::uint8_t>(156, 1));
    std::vector<std::string> expected = kBuiltIn;
    // Index 5 follows "None", "CONFIDENTIAL", "COPY", "DRAFT" and "FINAL", and precedes
    // "ORIGINAL".
    expected.insert(expected.begin() + 5, "Kept");
    EXPECT_EQ(ListWatermarkProfiles(m_store), expected);
}

TEST_F(WatermarkStoreTest, OnlyA156ByteBinaryValueLoads) {
    const struct {
        const char* what;
        RegType type;
        std::size_t size;
    } cases[] = {
        {"200 bytes", RegType::Binary, 200},       {"10 bytes", RegType::Binary, 10},
        {"155 bytes", RegType::Binary, 155},       {"empty", RegType::Binary, 0},
        {"REG_SZ of 156 bytes", RegType::Sz, 156}, {"REG_DWORD", RegType::Dword, 4},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same value "Odd", so only that case's type and size are under
        // test.
        SetRaw("Odd", c.type, std::vector<std::uint8_t>(c.size, 0x41));
        DriverDevMode record = Filled(9);
        const DriverDevMode before = record;
        EXPECT_FALSE(LoadWatermarkProfile(m_store, record, "Odd")) << c.what;
        EXPECT_EQ(record, before) << c.what;
    }
    DriverDevMode record = Filled(9);
    const DriverDevMode before = record;
    EXPECT_FALSE(LoadWatermarkProfile(m_store, record, "Missing"));
    EXPECT_FALSE(LoadWatermarkProfile(m_store, record, ""));
    EXPECT_EQ(record, before);
}

TEST_F(WatermarkStoreTest, ALoadKeepsTheNameAskedFor) {
    // "draft" saved over the ready-made "DRAFT": the record must keep the name the list
    // shows, or an exact lookup would lose the watermark.
    Store("draft", 3);
    DriverDevMode record;
    // Looking up "DRAFT" finds the value stored as "draft".
    ASSERT_TRUE(LoadWatermarkProfile(m_store, record, "DRAFT"));
    EXPECT_EQ(record.GetText(Field::dmWatermarkName), "DRAFT");
    WatermarkProfile expected = Pattern(3, "draft");
    WatermarkProfile loaded = ReadWatermarkBlock(record);
    // The first 32 bytes hold the name, which stays as asked for. Every later byte comes from the
    // stored block.
    constexpr std::size_t kNameWidth = 32;
    EXPECT_TRUE(
        std::equal(expected.begin() + kNameWidth, expected.end(), loaded.begin() + kNameWidth));
}

TEST_F(WatermarkStoreTest, SavingRefusesNamesThatAreNoProfile) {
    // The empty name and "None" in any case are refused before the store is touched.
    for (const std::string& name : {std::string(), std::string("None"), std::string("NONE")}) {
        DriverDevMode record;
        record.SetText(Field::dmWatermarkName, name);
        EXPECT_EQ(SaveWatermarkProfile(m_store, record), RegStatus::InvalidParameter) << name;
    }
    // A name filling all 32 bytes without a NUL is longer than a profile name may be.
    DriverDevMode record;
    // With 32 'W' bytes and no NUL, the name has no end inside its field.
    std::fill(record.FieldBytes(Field::dmWatermarkName).begin(),
              record.FieldBytes(Field::dmWatermarkName).end(), 'W');
    EXPECT_EQ(SaveWatermarkProfile(m_store, record), RegStatus::InvalidParameter);
    // Every save was refused, so no file was created.
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(WatermarkStoreTest, ASaveIntoAForeignFileReportsFailureAndLeavesTheFile) {
    // The path holds a text file, not a registry database.
    WriteFile(m_file, "[notes]\nsomebody else's file\n");
    const std::string before = ReadFile(m_file);
    DriverDevMode record;
    record.SetText(Field::dmWatermarkName, "Alpha");
    // A save reports StoreUnavailable, a delete fails and the list falls back to the built-in
    // names. The file's bytes are left exactly as they were.
    EXPECT_EQ(SaveWatermarkProfile(m_store, record), RegStatus::StoreUnavailable);
    EXPECT_FALSE(DeleteWatermarkProfile(m_store, "Alpha"));
    EXPECT_EQ(ListWatermarkProfiles(m_store), kBuiltIn);
    EXPECT_EQ(ReadFile(m_file), before);
}

TEST_F(WatermarkStoreTest, DeleteRemovesOnlyAStoredProfile) {
    Store("Alpha");
    // "ALPHA" removes the stored "Alpha" regardless of case. The second delete fails because the
    // value is gone.
    EXPECT_TRUE(DeleteWatermarkProfile(m_store, "ALPHA"));
    EXPECT_FALSE(DeleteWatermarkProfile(m_store, "Alpha"));
    // "FINAL" is only a ready-made name with no stored value, so there is nothing to delete.
    EXPECT_FALSE(DeleteWatermarkProfile(m_store, "FINAL"));
    EXPECT_EQ(ListWatermarkProfiles(m_store), kBuiltIn);
}

TEST_F(WatermarkStoreTest, LatinOneNamesAreSpelledInUtf8InTheStore) {
    DriverDevMode record;
    record.SetText(Field::dmWatermarkName, "Entw\xFCrfe");
    ASSERT_EQ(SaveWatermarkProfile(m_store, record), RegStatus::Success);
    // The Latin-1 byte 0xFC is stored as the two bytes 0xC3 0xBC, and the value keeps the full
    // profile size.
    EXPECT_EQ(Raw("Entw\xC3\xBCrfe").data.size(), kWatermarkProfileSize);
    // The list returns the Latin-1 spelling. Index 4 falls after "DRAFT" and before "FINAL",
    // because 'E' sorts before 'F'.
    EXPECT_EQ(ListWatermarkProfiles(m_store)[4], "Entw\xFCrfe");
    DriverDevMode loaded;
    EXPECT_TRUE(LoadWatermarkProfile(m_store, loaded, "Entw\xFCrfe"));
}

TEST(WatermarkNames, FindAndInsertCompareWholeNamesIgnoringCase) {
    std::vector<std::string> names = kBuiltIn;
    // Only whole names match, so "COP", a prefix of "COPY", is not found.
    EXPECT_EQ(FindWatermarkName(names, "COP"), -1);
    EXPECT_EQ(FindWatermarkName(names, "copy"), 2);
    // A name already present in any case returns its index, 3, and adds no duplicate.
    EXPECT_EQ(InsertWatermarkName(names, "draft"), 3);
    EXPECT_EQ(InsertWatermarkName(names, "COP"), 2);
    EXPECT_EQ(InsertWatermarkName(names, "Alpha"), 1); // after "None", which stays first
    // After three inserts the list holds nine names, so "zz" goes to the end at index 9.
    EXPECT_EQ(InsertWatermarkName(names, "zz"), 9);
    const std::vector<std::string> expected = {"None",  "Alpha", "CONFIDENTIAL", "COP",   "COPY",
                                               "DRAFT", "FINAL", "ORIGINAL",     "PROOF", "zz"};
    EXPECT_EQ(names, expected);

    std::vector<std::string> withoutNone = {"COPY", "DRAFT"};
    // Without a leading "None", "Alpha" goes to index 0.
    EXPECT_EQ(InsertWatermarkName(withoutNone, "Alpha"), 0);
}

TEST(WatermarkNames, ProfileNames) {
    EXPECT_TRUE(IsWatermarkProfileName("A"));
    // Profile names run from 1 to 31 characters. "None" in any case is refused, but longer names
    // that begin with it are accepted.
    EXPECT_TRUE(IsWatermarkProfileName(std::string(31, 'x')));
    EXPECT_TRUE(IsWatermarkProfileName("None of these"));
    EXPECT_FALSE(IsWatermarkProfileName(std::string(32, 'x')));
    EXPECT_FALSE(IsWatermarkProfileName(""));
    EXPECT_FALSE(IsWatermarkProfileName("nOnE"));
    EXPECT_TRUE(IsPredefinedWatermark("Draft"));
    // Ready-made names match whole and ignore case.
    EXPECT_FALSE(IsPredefinedWatermark("DRAFTS"));
}

TEST(WatermarkFontName, BothVariantsAndTheLimitsOfTheirTables) {
    const struct {
        int index;
        int style;
        WatermarkFontNames variant;
        const char* expected; // null: the field keeps "kept"
    } cases[] = {
        {3, 1, WatermarkFontNames::Editor, "Helvetica-Bold"},
        {9, 0, WatermarkFontNames::Editor, "Times-Roman"},
        {2, 2, WatermarkFontNames::Editor, "Courier-Oblique"},
        {11, 1, WatermarkFontNames::Editor, "ZapfDingbats"},
        {0, 0, WatermarkFontNames::Editor, "AvantGarde-Book"},
        {12, 0, WatermarkFontNames::Editor, nullptr},
        {-1, 0, WatermarkFontNames::Editor, nullptr},
        {3, 3, WatermarkFontNames::Editor, nullptr},
        {3, -1, WatermarkFontNames::Editor, nullptr},
        {3, 1, WatermarkFontNames::JobPage, "HelveticaBold"},
        {9, 0, WatermarkFontNames::JobPage, "Times"},
        {9, 2, WatermarkFontNames::JobPage, "TimesItalic"},
        {9, 7, WatermarkFontNames::JobPage, "Times"},
        {12, 1, WatermarkFontNames::JobPage, nullptr},
        {-1, 1, WatermarkFontNames::JobPage, nullptr},
    };
    for (const auto& c : cases) {
        DriverDevMode record;
        // Starting each case from "kept" makes an untouched field visible.
        record.SetText(Field::dmWatermarkFont, "kept");
        record.SetInt(Field::dmWatermarkFontIndex, c.index);
        record.SetInt(Field::dmWatermarkStyle, c.style);
        BuildWatermarkFontName(record, c.variant);
        EXPECT_EQ(record.GetText(Field::dmWatermarkFont), c.expected ? c.expected : "kept")
            << c.index << "," << c.style;
    }
}

TEST(WatermarkDefaults, SetTheBlockButNotFirstPageOnly) {
    // Both values of the flag are run on a fully patterned record, so any field the defaults miss
    // keeps its pattern.
    for (const bool listed : {true, false}) {
        DriverDevMode record = Filled(0x33);
        record.SetText(Field::dmWatermarkName, "DRAFT");
        record.SetText(Field::dmWatermarkText, "old text");
        record.SetInt(Field::dmWatermarkFirstPageOnly, 1);
        ApplyWatermarkDefaults(record, WatermarkFontNames::Editor, listed);
        // Only a listed name overwrites the text with the name, and the first-page-only flag is
        // never touched.
        EXPECT_EQ(record.GetText(Field::dmWatermarkText), listed ? "DRAFT" : "old text");
        EXPECT_EQ(record.GetText(Field::dmWatermarkFont), "Courier");
        EXPECT_EQ(record.GetInt(Field::dmWatermarkFirstPageOnly), 1);
        const std::pair<Field, int> values[] = {
            {Field::dmWatermarkOn, 1},        {Field::dmWatermarkSpare, 50},
            {Field::dmWatermarkInColor, 0},   {Field::dmWatermarkShade, 50},
            {Field::dmWatermarkFontIndex, 2}, {Field::dmWatermarkSize, 72},
            {Field::dmWatermarkStyle, 0},     {Field::dmWatermarkRelative, 0},
            {Field::dmWatermarkOffsetX, 0},   {Field::dmWatermarkOffsetY, 0},
            {Field::dmWatermarkAngle, 45},    {Field::dmWatermarkBackground, 0},
            {Field::dmWatermarkOutline, 0},
        };
        for (const auto& [field, value] : values) {
            EXPECT_EQ(record.GetInt(field), value) << SpecOf(field).name;
        }
    }
    DriverDevMode record;
    record.SetInt(Field::dmWatermarkStyle, 1);
    // The preset style 1 does not show in the name: the result is plain "Courier", as with the
    // defaults' style 0.
    ApplyWatermarkDefaults(record, WatermarkFontNames::JobPage, false);
    EXPECT_EQ(record.GetText(Field::dmWatermarkFont), "Courier");
}

} // namespace

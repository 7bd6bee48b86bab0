// The Edit Watermark dialog's rules without widgets, on a temporary registry: the order of
// OK's checks and save, how typed names meet the list, the text field's leaving and the
// gray and colour choices.
#include "job/logic/WatermarkEditorLogic.h"

#include "job/logic/WatermarkProfiles.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <span>
#include <string>

using namespace orvante;
using Result = EditorSaveOutcome::Result;

namespace {

// Members are built in declaration order, so the temporary directory, the file path, the store and
// the record all exist before m_logic takes references to the record and the store; reordering
// them would hand the logic unbuilt objects.
class WatermarkEditorLogicTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
    std::filesystem::path m_file = m_dir / "registry.sqlite3";
    RegistryStore m_store{m_file};
    DriverDevMode m_record;
    WatermarkEditorLogic m_logic{m_record, m_store};

    // The name goes into the record before Open runs, so Open sees the name the driver sent.
    void Open(const char* name) {
        m_record.SetText(Field::dmWatermarkName, name);
        m_logic.Open();
    }
};

TEST_F(WatermarkEditorLogicTest, OpeningTakesTheListsSpellingAndItsDefaults) {
    // A lowercase "draft" meets "DRAFT", which sits at index 2 of a list that starts with
    // "CONFIDENTIAL". The record then takes the list's spelling along with the default text and
    // size.
    Open("draft");
    const std::vector<std::string> names = {"CONFIDENTIAL", "COPY",     "DRAFT",
                                            "FINAL",        "ORIGINAL", "PROOF"};
    EXPECT_EQ(m_logic.Names(), names);
    EXPECT_EQ(m_logic.Selected(), 2);
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), "DRAFT");
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "DRAFT");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkSize), 72);
    // Opening only reads, so no registry file appears on disk.
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

// Each case has exactly one bad input, either the name ("" or "none") or the size (2 and 351 lie
// outside the accepted range, and "abc" and "72x" are not whole numbers). So this shows each check
// on its own, not which check runs first.
TEST_F(WatermarkEditorLogicTest, OkChecksEverythingBeforeItWrites) {
    const struct {
        const char* name;
        const char* size;
        Result result;
    } cases[] = {
        {"", "72", Result::NameRefused},      {"none", "72", Result::NameRefused},
        {"Mark", "2", Result::SizeRefused},   {"Mark", "351", Result::SizeRefused},
        {"Mark", "abc", Result::SizeRefused}, {"Mark", "72x", Result::SizeRefused},
    };
    Open("DRAFT");
    for (const auto& c : cases) {
        // Clearing the selection before each Save leaves the typed name as the only name to go by.
        m_logic.Select(-1);
        const EditorSaveOutcome outcome =
            m_logic.Save(QString::fromLatin1(c.name), "0", "0", QString::fromLatin1(c.size));
        EXPECT_EQ(outcome.result, c.result) << c.name << " " << c.size;
        // Every refusal carries a message, and the record keeps its name, so nothing was written.
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), "DRAFT");
    }
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(WatermarkEditorLogicTest, ATypedNameMeetsItsEntryWhateverItsCase) {
    Open("DRAFT");
    m_logic.Select(-1);
    // The size " 100 " with spaces around it is accepted and stored as 100.
    const EditorSaveOutcome outcome = m_logic.Save("copy", "30", "-20", " 100 ");
    ASSERT_EQ(outcome.result, Result::Saved) << outcome.message.toStdString();
    EXPECT_EQ(m_logic.Names()[static_cast<std::size_t>(m_logic.Selected())], "COPY");
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), "COPY");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOffsetX), 30);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOffsetY), -20);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkSize), 100);
    DriverDevMode stored;
    ASSERT_TRUE(LoadWatermarkProfile(m_store, stored, "COPY"));
    EXPECT_EQ(ReadWatermarkBlock(stored), ReadWatermarkBlock(m_record));
    // Seven is "None" plus the six ready-made names. Saving "copy" adds no entry because it meets
    // "COPY" regardless of case.
    EXPECT_EQ(ListWatermarkProfiles(m_store).size(), 7u);

    // The same name again keeps the edits; another loads or starts afresh.
    m_record.SetInt(Field::dmWatermarkAngle, 10);
    m_logic.Select(-1);
    // "Copy" names the current entry regardless of case, so the angle edit of 10 survives.
    EXPECT_FALSE(m_logic.ChooseName("Copy"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkAngle), 10);
    m_logic.Select(-1);
    // "COP" is only a prefix of "COPY" and matches no whole entry. Nothing is selected, the typed
    // text becomes the watermark text, and the angle returns to its default of 45.
    EXPECT_FALSE(m_logic.ChooseName("COP"));
    EXPECT_EQ(m_logic.Selected(), -1);
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "COP");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkAngle), 45);
}

TEST_F(WatermarkEditorLogicTest, LeavingTheTextWritesOnlyAChangedOne) {
    Open("DRAFT");
    // The driver may send a text longer than the field takes, and bytes after its end.
    const std::string longer(60, 'L');
    // The text field is zeroed, then 60 bytes of 'L' are written with no NUL of its own, and a
    // stray 0x7f goes in the last byte. This block is kept as the driver's original to compare
    // against.
    std::span<std::uint8_t> bytes = m_record.FieldBytes(Field::dmWatermarkText);
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    std::copy(longer.begin(), longer.end(), bytes.begin());
    bytes.back() = 0x7f;
    const WatermarkProfile received = ReadWatermarkBlock(m_record);

    // Tabbing through: the field left as it showed the record.
    m_logic.LeaveText(RecordText(m_record, Field::dmWatermarkText));
    EXPECT_EQ(ReadWatermarkBlock(m_record), received);

    m_logic.LeaveText(QStringLiteral("Caf\u00e9"));
    // "Café" is stored in the record as a single Latin-1 byte 0xE9.
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "Caf\xe9");
    // An empty field clears the record's text.
    m_logic.LeaveText({});
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "");
}

TEST_F(WatermarkEditorLogicTest, GrayAndColorChoicesSetTheModeAndShade) {
    const struct {
        const char* what;
        void (*choose)(WatermarkEditorLogic&);
        int inColor;
        int shade;
    } cases[] = {
        {"Gray keeps the shade", [](WatermarkEditorLogic& l) { l.ChooseGray(); }, 0, 40},
        {"the slider's darkness", [](WatermarkEditorLogic& l) { l.SlideGray(30); }, 1, 70},
        {"Color with the list's colour", [](WatermarkEditorLogic& l) { l.ChooseColor(5); }, 1, 5},
        {"Color with none chosen", [](WatermarkEditorLogic& l) { l.ChooseColor({}); }, 1, 0},
        {"the list's colour", [](WatermarkEditorLogic& l) { l.PickColor(3); }, 1, 3},
        {"the list with none chosen", [](WatermarkEditorLogic& l) { l.PickColor({}); }, 1, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from colour mode with shade 40, so a choice that leaves a field alone
        // shows as that starting value.
        m_record.SetInt(Field::dmWatermarkInColor, 1);
        m_record.SetInt(Field::dmWatermarkShade, 40);
        c.choose(m_logic);
        EXPECT_EQ(m_record.GetInt(Field::dmWatermarkInColor), c.inColor) << c.what;
        EXPECT_EQ(m_record.GetInt(Field::dmWatermarkShade), c.shade) << c.what;
    }
    // Choosing a colour from gray mode also switches colour mode on.
    m_record.SetInt(Field::dmWatermarkInColor, 0);
    m_logic.ChooseColor(2);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkInColor), 1);
}

} // namespace

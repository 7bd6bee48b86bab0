// The Edit Watermark dialog's rules without widgets, on a temporary registry: the order of
// OK's checks and save, and how typed names meet the list.
#include "job/logic/WatermarkEditorLogic.h"

#include "job/logic/WatermarkProfiles.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <gtest/gtest.h>

using namespace orvante;
using Result = EditorSaveOutcome::Result;

namespace {

class WatermarkEditorLogicTest : public ::testing::Test {
protected:
    test::TempDir m_dir;
    std::filesystem::path m_file = m_dir / "registry.sqlite3";
    RegistryStore m_store{m_file};
    DriverDevMode m_record;
    WatermarkEditorLogic m_logic{m_record, m_store};

    void Open(const char* name) {
        m_record.SetText(Field::dmWatermarkName, name);
        m_logic.Open();
    }
};

TEST_F(WatermarkEditorLogicTest, OpeningTakesTheListsSpellingAndItsDefaults) {
    Open("draft");
    const std::vector<std::string> names = {"CONFIDENTIAL", "COPY",     "DRAFT",
                                            "FINAL",        "ORIGINAL", "PROOF"};
    EXPECT_EQ(m_logic.Names(), names);
    EXPECT_EQ(m_logic.Selected(), 2);
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), "DRAFT");
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "DRAFT");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkSize), 72);
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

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
        m_logic.Select(-1);
        const EditorSaveOutcome outcome =
            m_logic.Save(QString::fromLatin1(c.name), "0", "0", QString::fromLatin1(c.size));
        EXPECT_EQ(outcome.result, c.result) << c.name << " " << c.size;
        EXPECT_FALSE(outcome.message.isEmpty());
        EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), "DRAFT");
    }
    EXPECT_FALSE(std::filesystem::exists(m_file));
}

TEST_F(WatermarkEditorLogicTest, ATypedNameMeetsItsEntryWhateverItsCase) {
    Open("DRAFT");
    m_logic.Select(-1);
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
    EXPECT_EQ(ListWatermarkProfiles(m_store).size(), 7u);

    // The same name again keeps the edits; another loads or starts afresh.
    m_record.SetInt(Field::dmWatermarkAngle, 10);
    m_logic.Select(-1);
    EXPECT_FALSE(m_logic.ChooseName("Copy"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkAngle), 10);
    m_logic.Select(-1);
    EXPECT_FALSE(m_logic.ChooseName("COP"));
    EXPECT_EQ(m_logic.Selected(), -1);
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "COP");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkAngle), 45);
}

} // namespace

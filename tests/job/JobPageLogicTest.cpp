// The Job page's rules on a record, without widgets: the read-outs, the
// activation's corrections, the Layout choice, Undo's watermark step, the
// quick colour list's temporary entry and the watermark list's rules, on a
// temporary registry store.
#include "job/logic/JobPageLogic.h"

#include "color/profiles/ColorConfigurations.h"
#include "color/profiles/ColorProfileStore.h"
#include "job/logic/JobWatermark.h"
#include "job/logic/QuickColorList.h"
#include "job/logic/WatermarkProfiles.h"
#include "model/DriverDefaults.h"
#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

DriverDevMode Defaults() {
    DriverDevMode record;
    ApplyDriverDefaults(record);
    return record;
}

struct ReadOutCase {
    int code;
    const char* text;
};

TEST(JobReadOuts, PaperSizeForEveryCode) {
    // The name up to its dimensions, so A4 and A5, B5 (JIS) and B5 ISO read apart.
    const ReadOutCase cases[] = {
        {1, "Letter"},
        {5, "Legal"},
        {6, "Statement"},
        {7, "Executive"},
        {9, "A4"},
        {11, "A5"},
        {13, "B5 (JIS)"},
        {14, "Folio"},
        {20, "Envelope #10"},
        {27, "Envelope DL"},
        {71, "Universal"},
        {76, "Foolscap"},
        {82, "B5 ISO"},
        {83, "SP Folio"},
        {84, "UK Quarto"},
        {0, "Custom"},
        {256, ""},
        {-1, ""},
        {2, ""},
    };
    for (const ReadOutCase& c : cases) {
        EXPECT_EQ(PaperSizeReadOut(c.code), QString::fromLatin1(c.text)) << c.code;
    }
}

TEST(JobReadOuts, SourceBinAndResolution) {
    const ReadOutCase sources[] = {
        {7, "Match Paper Size"}, {1, "Upper Tray"}, {27, "Optional Tray"}, {4, ""}, {0, ""},
    };
    for (const ReadOutCase& c : sources) {
        EXPECT_EQ(PaperSourceReadOut(c.code), QString::fromLatin1(c.text)) << c.code;
    }
    DriverDevMode record = Defaults();
    record.SetInt(Field::dmPaperSize, 9);
    record.SetInt(Field::dmDefaultSource, 27);
    record.SetInt(Field::dmResolution, 1200);
    EXPECT_EQ(ReadOuts(record),
              (JobReadOuts{QStringLiteral("A4"), QStringLiteral("Optional Tray"),
                           QStringLiteral("Upper Tray"), QStringLiteral("1200")}));
}

TEST(JobPageLogic, ActivationClampsCopiesAndCopiesTheOrientation) {
    const struct {
        int received;
        int shown;
    } cases[] = {{0, 1}, {-5, 1}, {1, 1}, {9999, 9999}, {12000, 9999}, {-32768, 1}};
    for (const auto& c : cases) {
        DriverDevMode record = Defaults();
        record.SetInt(Field::dmCopies, c.received);
        record.SetInt(Field::dmOrientation, 3);
        record.SetInt(Field::dmOrientationPrivate, 1);
        JobPageLogic logic(record);
        const JobView view = logic.Activate();
        EXPECT_EQ(view.copies, c.shown) << c.received;
        EXPECT_EQ(record.GetInt(Field::dmCopies), c.shown);
        // An orientation other than 1 shows as landscape and is copied as it is.
        EXPECT_FALSE(view.portrait);
        EXPECT_EQ(record.GetInt(Field::dmOrientationPrivate), 3);
    }
}

TEST(JobPageLogic, CopiesReadAsTheirLeadingNumber) {
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"12", 12}, {"abc", 0}, {"-3", -3}, {"7x", 7}, {"", 0}, {" 42", 42}};
    for (const auto& c : cases) {
        DriverDevMode record = Defaults();
        JobPageLogic logic(record);
        logic.CopiesLeft(QString::fromLatin1(c.typed));
        EXPECT_EQ(record.GetInt(Field::dmCopies), c.stored) << c.typed;
    }
}

TEST(JobPageLogic, LayoutStampsAndBordersFollowThePages) {
    DriverDevMode record = Defaults();
    record.SetInt(Field::dmLayoutStamp, 0);
    record.SetInt(Field::dmPrintPageBorders, 1);
    JobPageLogic logic(record);
    // One page per sheet prints no borders, from the page's start.
    logic.Start();
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 0);

    EXPECT_TRUE(logic.SetPagesPerSheet(2));
    EXPECT_EQ(record.GetInt(Field::dmLayoutStamp), kLayoutStamp);
    logic.SetPrintPageBorders(true);
    // Back to one: the check is only disabled, its state stays in the record.
    record.SetInt(Field::dmLayoutStamp, 0);
    EXPECT_FALSE(logic.SetPagesPerSheet(1));
    EXPECT_EQ(record.GetInt(Field::dmLayoutStamp), kLayoutStamp);
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 1);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 1);

    // A start with more than one page keeps the borders.
    record.SetInt(Field::dmPagesPerSheet, 4);
    logic.Start();
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 1);
}

TEST(JobPageLogic, UndoSwitchesTheWatermarkOff) {
    DriverDevMode record = Defaults();
    record.SetText(Field::dmWatermarkName, "DRAFT");
    record.SetText(Field::dmWatermarkText, "DRAFT");
    record.SetInt(Field::dmWatermarkOn, 1);
    record.SetInt(Field::dmWatermarkFirstPageOnly, 1);
    record.SetInt(Field::dmOrientation, 2);
    record.SetInt(Field::dmOrientationPrivate, 1);
    JobPageLogic logic(record);
    logic.Undo();
    EXPECT_EQ(record.GetText(Field::dmWatermarkName), "None");
    EXPECT_EQ(record.GetInt(Field::dmWatermarkOn), 0);
    EXPECT_EQ(record.GetInt(Field::dmWatermarkFirstPageOnly), 0);
    EXPECT_EQ(record.GetInt(Field::dmOrientationPrivate), 2);
    // The watermark's own settings stay for the next time it is chosen.
    EXPECT_EQ(record.GetText(Field::dmWatermarkText), "DRAFT");
}

QStringList Texts(const QuickColorList& list) {
    QStringList texts;
    for (const QuickColorList::Entry& entry : list.Entries()) {
        texts << entry.text;
    }
    return texts;
}

TEST(QuickColorList, TemporaryEntryGoesOnceAnotherIsChosen) {
    DriverDevMode record = Defaults();
    record.SetInt(Field::dmColorSetup, kColorSetupProfile);
    record.SetText(Field::dmColorProfile, "Gone");
    const ColorConfigBlock received = ColorConfigOf(record);
    QuickColorList list;
    list.Fill(record, {QStringLiteral("Vivid")});
    // Stored names and the temporary one go where the list's sorted insertion puts them.
    EXPECT_EQ(Texts(list),
              (QStringList{"Automatic Color Control", "Gone", "Graphics", "Grayscale",
                           "Photographic", "Text and Spot Color", "Color All Black", "Vivid"}));
    EXPECT_EQ(list.Selected(), 1);
    EXPECT_EQ(list.Temporary(), 1);

    // Chosen again: the block as it came.
    list.Choose(1, record);
    EXPECT_EQ(list.Removed(), -1);
    EXPECT_EQ(ColorConfigOf(record), received);

    // Another choice after it: the entry goes and the choice moves up with the rest.
    list.Choose(4, record);
    EXPECT_EQ(list.Removed(), 1);
    EXPECT_EQ(list.Selected(), 3);
    EXPECT_EQ(list.Temporary(), -1);
    EXPECT_EQ(list.Entries()[3].text, QStringLiteral("Photographic"));
    EXPECT_EQ(record.GetInt(Field::dmColorSetup), 3);
    EXPECT_EQ(ColorConfigOf(record), *ReadyMadeBlock(3));
    EXPECT_EQ(record.GetText(Field::dmColorProfile), "Gone");
}

TEST(QuickColorList, ValuesSelectTheirEntry) {
    const struct {
        int setup;
        int selected;
    } cases[] = {{0, 0}, {2, 2}, {5, 5}, {7, 0}};
    for (const auto& c : cases) {
        DriverDevMode record = Defaults();
        record.SetInt(Field::dmColorSetup, c.setup);
        QuickColorList list;
        list.Fill(record, {});
        EXPECT_EQ(list.Selected(), c.selected) << c.setup;
        EXPECT_EQ(list.Temporary(), -1);
    }
}

class JobWatermarkTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_store.DeleteKeyTree(kWatermarkProfilesKey);
        m_record = Defaults();
    }
    void Store(const char* name, int on, int firstPageOnly) {
        DriverDevMode profile = Defaults();
        profile.SetText(Field::dmWatermarkName, name);
        profile.SetText(Field::dmWatermarkText, "stored");
        profile.SetInt(Field::dmWatermarkOn, on);
        profile.SetInt(Field::dmWatermarkFirstPageOnly, firstPageOnly);
        ASSERT_EQ(SaveWatermarkProfile(m_store, profile), RegStatus::Success);
    }
    int Entry(const char* name) {
        const auto& names = m_watermark.Names();
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    }

    RegistryStore m_store;
    DriverDevMode m_record;
    JobWatermark m_watermark{m_store, m_record};
};

TEST_F(JobWatermarkTest, ChosenWatermarkIsOnAndKeepsFirstPageOnlyWhileTheSame) {
    Store("Quiet", 0, 1);
    m_watermark.Refill();
    m_watermark.Choose(Entry("Quiet"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 1);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkFirstPageOnly), 1);
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "stored");
    // The user's choice stays through a re-run for the same name and the next visit.
    m_record.SetInt(Field::dmWatermarkFirstPageOnly, 0);
    m_watermark.Choose(Entry("Quiet"));
    EXPECT_EQ(m_watermark.Activate(), Entry("Quiet"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkFirstPageOnly), 0);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 1);
    // The dialog reloading the profile does not take it either.
    m_watermark.Edit([this] { m_record.SetInt(Field::dmWatermarkFirstPageOnly, 1); });
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkFirstPageOnly), 0);
    // Another watermark brings its own.
    m_watermark.Choose(Entry("DRAFT"));
    m_watermark.Choose(Entry("Quiet"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkFirstPageOnly), 1);
}

TEST_F(JobWatermarkTest, UnstoredNamesGetThePageDefaults) {
    m_record.SetInt(Field::dmWatermarkFontIndex, 9);
    m_record.SetInt(Field::dmWatermarkSize, 10);
    m_watermark.Refill();
    m_watermark.Choose(Entry("DRAFT"));
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "DRAFT");
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkFont), "Courier");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkSize), 72);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkAngle), 45);
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 1);
    m_watermark.Choose(Entry("None"));
    EXPECT_EQ(m_record.GetText(Field::dmWatermarkText), "");
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 0);
    // Nothing selected: off, showing "None".
    m_watermark.Choose(Entry("DRAFT"));
    EXPECT_EQ(m_watermark.Choose(-1), Entry("None"));
    EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 0);
}

TEST_F(JobWatermarkTest, NameTheListLacksIsSwitchedOff) {
    // The list's names match exactly: "draft" is not "DRAFT".
    for (const char* name : {"draft", "Deleted", ""}) {
        m_record.SetText(Field::dmWatermarkName, name);
        m_record.SetInt(Field::dmWatermarkOn, 1);
        EXPECT_EQ(m_watermark.Activate(), Entry("None")) << name;
        EXPECT_EQ(m_record.GetInt(Field::dmWatermarkOn), 0);
        EXPECT_EQ(m_record.GetText(Field::dmWatermarkName), name);
    }
}

} // namespace
} // namespace orvante

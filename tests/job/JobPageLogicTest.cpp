// The Job page's rules on a record, without widgets: the read-outs, the
// activation's corrections, the Layout choice and Undo's watermark step.
#include "job/logic/JobPageLogic.h"

#include "model/DriverDefaults.h"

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

} // namespace
} // namespace orvante

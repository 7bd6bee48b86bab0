// The Multiple Images page's rules on a record, without widgets.
#include "model/DriverDefaults.h"
#include "paper/logic/MultiImageRules.h"
#include "paper/logic/PaperChoices.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

// Tests the Multiple Images page's rules on a bare record built from the driver defaults. The
// rules covered are storing a typed number, the ordered leave check and its messages, the box that
// writes the N-up flag and layout mode together, what activation reads back for display, the
// logical size slot chosen by the paper source, and what Enter does for each focused control. Each
// case starts from Defaults() and compares whole records, so any field that moves by mistake shows
// up. kNupNumbers fixes both the order of the seven number fields and the index of each one's text
// in a Texts array.
DriverDevMode Defaults() {
    DriverDevMode record;
    ApplyDriverDefaults(record);
    return record;
}

using Texts = std::array<QString, kNupNumbers.size()>;

// Every field in range: cols, rows, col spacing, row spacing, first, last, border.
Texts InRange() {
    // These are indexed in kNupNumbers order, and each lies inside the bound the leave check
    // reports below. Cols and rows take 1 to 10, the spacings 0 to 32766, first and last 1 to
    // 32766, and the border 0 to 7200. The last value and the border sit exactly on their upper
    // bounds.
    return {"2", "3", "10", "20", "1", "32766", "7200"};
}

// The stored value is the text's leading integer, or 0 when none starts it. "  7" skips the
// leading spaces and "12x" stops at the x to give 12. "+5" and "-3" keep their signs, while "- 3"
// and "x12" give 0 because no digit comes first.
TEST(MultiImageRules, TypedTextStoresItsLeadingInteger) {
    const struct {
        const char* text;
        int stored;
    } cases[] = {
        {"4", 4},  {"abc", 0}, {"", 0},          {"  7", 7}, {"12x", 12}, {"-3", -3},
        {"+5", 5}, {"0", 0},   {"32766", 32766}, {"99", 99}, {"- 3", 0},  {"x12", 0},
    };
    for (const NupNumberField& row : kNupNumbers) {
        for (const auto& c : cases) {
            DriverDevMode record = Defaults();
            // 1234 is put in first, so a stored 0 proves the field was written and not left
            // untouched.
            record.SetInt(row.field, 1234);
            StoreNupNumber(record, row.number, c.text);
            EXPECT_EQ(record.GetInt(row.field), c.stored) << c.text;
            // Nothing else moves.
            DriverDevMode expected = Defaults();
            expected.SetInt(row.field, c.stored);
            // Comparing the whole record shows that each of the seven fields is stored alone, with
            // no neighbour moving.
            EXPECT_EQ(record, expected) << c.text;
        }
    }
}

// The check walks the fields in kNupNumbers order and reports only the first failure, whatever
// order they were typed in. With rows "abc" and cols "11" wrong together, cols is reported. The
// check is stricter than the store: "3x" and empty text count as not a number. Spaces around " 4 "
// pass, and first 900 above last 2 passes because no rule joins the two fields.
TEST(MultiImageRules, LeaveCheckReportsTheFirstFailingFieldInItsOrder) {
    EXPECT_EQ(CheckNupNumbers(InRange()), std::nullopt);
    const QString notANumber = QStringLiteral("Please enter an integer.");
    const auto between = [](int low, int high) {
        return QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
    };
    const struct {
        const char* what;
        std::vector<std::pair<NupNumber, const char*>> typed;
        std::optional<NupNumber> failing;
        QString message;
    } cases[] = {
        {"cols 0", {{NupNumber::Cols, "0"}}, NupNumber::Cols, between(1, 10)},
        {"cols 11", {{NupNumber::Cols, "11"}}, NupNumber::Cols, between(1, 10)},
        {"rows 0", {{NupNumber::Rows, "0"}}, NupNumber::Rows, between(1, 10)},
        {"rows abc", {{NupNumber::Rows, "abc"}}, NupNumber::Rows, notANumber},
        {"rows empty", {{NupNumber::Rows, ""}}, NupNumber::Rows, notANumber},
        {"rows 3x", {{NupNumber::Rows, "3x"}}, NupNumber::Rows, notANumber},
        {"rows with spaces round", {{NupNumber::Rows, " 4 "}}, std::nullopt, {}},
        {"col spacing -1",
         {{NupNumber::ColSpacing, "-1"}},
         NupNumber::ColSpacing,
         between(0, 32766)},
        {"row spacing 32767",
         {{NupNumber::RowSpacing, "32767"}},
         NupNumber::RowSpacing,
         between(0, 32766)},
        {"first 0", {{NupNumber::First, "0"}}, NupNumber::First, between(1, 32766)},
        {"last 99999", {{NupNumber::Last, "99999"}}, NupNumber::Last, between(1, 32766)},
        {"border 7201", {{NupNumber::Border, "7201"}}, NupNumber::Border, between(0, 7200)},
        {"first above last", {{NupNumber::First, "900"}, {NupNumber::Last, "2"}}, std::nullopt, {}},
        {"rows and cols wrong: cols first",
         {{NupNumber::Rows, "abc"}, {NupNumber::Cols, "11"}},
         NupNumber::Cols,
         between(1, 10)},
        {"border and col spacing wrong: col spacing first",
         {{NupNumber::Border, "x"}, {NupNumber::ColSpacing, "40000"}},
         NupNumber::ColSpacing,
         between(0, 32766)},
        {"last and first wrong: first first",
         {{NupNumber::Last, "0"}, {NupNumber::First, "0"}},
         NupNumber::First,
         between(1, 32766)},
        {"row spacing before first",
         {{NupNumber::First, "a"}, {NupNumber::RowSpacing, "b"}},
         NupNumber::RowSpacing,
         notANumber},
    };
    for (const auto& c : cases) {
        Texts texts = InRange();
        // Each typed pair replaces only the text at the index whose kNupNumbers entry matches its
        // field, so the other fields stay in range.
        for (const auto& [number, text] : c.typed) {
            for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
                if (kNupNumbers[i].number == number) {
                    texts[i] = QString::fromLatin1(text);
                }
            }
        }
        const std::optional<NupProblem> problem = CheckNupNumbers(texts);
        // ASSERT ends the case before problem would be dereferenced when its presence differs from
        // the expected one.
        ASSERT_EQ(problem.has_value(), c.failing.has_value()) << c.what;
        if (problem) {
            EXPECT_EQ(problem->number, *c.failing) << c.what;
            EXPECT_EQ(problem->message, c.message) << c.what;
        }
    }
}

// Ticking writes the flag 1 and the layout mode 2 as a pair; unticking writes 0 and 0. Coming back
// to Defaults() at the end shows that the defaults hold 0 in both fields and that nothing else
// moved.
TEST(MultiImageRules, TheBoxSetsTheFlagAndTheLayoutMode) {
    DriverDevMode record = Defaults();
    SetNupByPrinter(record, true);
    EXPECT_EQ(record.FieldBytes(Field::dmNupByPrinter)[0], 1);
    EXPECT_EQ(record.FieldBytes(Field::dmLayoutMode)[0], 2);
    EXPECT_TRUE(NupControlsEnabled(record));
    SetNupByPrinter(record, false);
    EXPECT_EQ(record.FieldBytes(Field::dmNupByPrinter)[0], 0);
    EXPECT_EQ(record.FieldBytes(Field::dmLayoutMode)[0], 0);
    EXPECT_FALSE(NupControlsEnabled(record));
    EXPECT_EQ(record, Defaults());
}

// Any nonzero flag shows the box ticked, but only 1 enables the controls: 2 and 255 are checked
// yet disabled.
TEST(MultiImageRules, OnlyTheValueOneEnablesTheControls) {
    for (const auto& [value, enabled, checked] :
         {std::tuple{0, false, false}, std::tuple{1, true, true}, std::tuple{2, false, true},
          std::tuple{255, false, true}}) {
        DriverDevMode record = Defaults();
        record.SetInt(Field::dmNupByPrinter, value);
        EXPECT_EQ(NupControlsEnabled(record), enabled) << value;
        const NupActivation view = ActivateNup(record);
        EXPECT_EQ(view.controlsEnabled, enabled) << value;
        EXPECT_EQ(view.nupChecked, checked) << value;
    }
}

// Activation formats each number as decimal text even when it is out of range, as with rows -2,
// border 9000, or first 5 above last 2. It passes the page order 9 through raw, reads a nonzero
// scale as true, and leaves the record unchanged.
TEST(MultiImageRules, ActivationShowsTheRecord) {
    DriverDevMode record = Defaults();
    const std::pair<Field, int> values[] = {
        {Field::dmNumberOfCols, 4},       {Field::dmNumberOfRows, -2},
        {Field::dmColSpacing, 30},        {Field::dmRowSpacing, 40},
        {Field::dmPageRangeFirst, 5},     {Field::dmPageRangeLast, 2},
        {Field::dmBorderThickness, 9000}, {Field::dmPageOrder, 9},
        {Field::dmScalePageToFit, 1},
    };
    for (const auto& [field, value] : values) {
        record.SetInt(field, value);
    }
    const DriverDevMode before = record;
    const NupActivation view = ActivateNup(record);
    EXPECT_EQ(view.numbers, (Texts{"4", "-2", "30", "40", "5", "2", "9000"}));
    EXPECT_EQ(view.pageOrder, 9);
    EXPECT_TRUE(view.scaleToFit);
    EXPECT_EQ(record, before);
}

// The default source indexes dmSourceLogicalSize directly, so sources 0 through 28 get the slot of
// the same number. Source 29, larger values and negative values have no slot.
TEST(MultiImageRules, LogicalSizeHasASlotPerSource) {
    const struct {
        int source;
        std::optional<std::size_t> slot;
    } cases[] = {
        {0, 0},
        {1, 1},
        {7, 7},
        {27, 27},
        {28, 28},
        {29, std::nullopt},
        {300, std::nullopt},
        {-1, std::nullopt},
        {-32768, std::nullopt},
    };
    for (const auto& c : cases) {
        DriverDevMode record = Defaults();
        record.SetInt(Field::dmDefaultSource, c.source);
        // Slot i holds 100 + i, so the value shown tells which slot was read; for example, source
        // 7 shows 107.
        for (std::size_t i = 0; i < kSourceSlots; ++i) {
            record.SetInt(Field::dmSourceLogicalSize, static_cast<int>(100 + i), i);
        }
        EXPECT_EQ(LogicalSizeSlot(record), c.slot) << c.source;
        const DriverDevMode before = record;
        if (c.slot) {
            EXPECT_EQ(ShownLogicalSize(record), static_cast<int>(100 + *c.slot));
            EXPECT_TRUE(StoreLogicalSize(record, 27));
            DriverDevMode expected = before;
            expected.SetInt(Field::dmSourceLogicalSize, 27, *c.slot);
            EXPECT_EQ(record, expected) << c.source;
        } else {
            // The list's first entry is shown, and nothing is written.
            EXPECT_EQ(ShownLogicalSize(record), 1) << c.source;
            // With no slot, the store reports failure through its false result, and the record
            // check below shows nothing was written.
            EXPECT_FALSE(StoreLogicalSize(record, 27));
            EXPECT_EQ(record, before) << c.source;
        }
    }
}

// Enter in Rows commits and moves to Cols, and Enter in Cols moves back to Rows. The other listed
// controls commit and keep the focus. From any other control nothing is committed and the focus
// goes to Rows.
TEST(MultiImageRules, AcceptStepByFocus) {
    const struct {
        NupControl focus;
        bool commit;
        std::optional<NupControl> moveTo;
    } cases[] = {
        {NupControl::Rows, true, NupControl::Cols},    {NupControl::Cols, true, NupControl::Rows},
        {NupControl::RowSpacing, true, std::nullopt},  {NupControl::ColSpacing, true, std::nullopt},
        {NupControl::First, true, std::nullopt},       {NupControl::Last, true, std::nullopt},
        {NupControl::Border, true, std::nullopt},      {NupControl::PageOrder, true, std::nullopt},
        {NupControl::LogicalSize, true, std::nullopt}, {NupControl::Other, false, NupControl::Rows},
    };
    for (const auto& c : cases) {
        const NupAcceptStep step = AcceptStepFor(c.focus);
        EXPECT_EQ(step.commit, c.commit) << int(c.focus);
        EXPECT_EQ(step.moveTo, c.moveTo) << int(c.focus);
    }
}

} // namespace
} // namespace orvante

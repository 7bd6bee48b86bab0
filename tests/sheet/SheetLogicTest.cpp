// The sheet's rules that need no widget: choice tables, integer reading, the
// help context choice and the About page's version text.
#include "sheet/AboutText.h"
#include "sheet/ChoiceTable.h"
#include "sheet/HelpContextChoice.h"
#include "sheet/RangeCheck.h"

#include <climits>
#include <gtest/gtest.h>

namespace orvante {
namespace {

// Value 9 appears twice, so the tests can tell a first match from a last. The row with a null
// label ends the table, and its value 0 is never matched.
constexpr Choice kSizes[] = {{1, "Letter"}, {9, "A4"}, {9, "A4 again"}, {5, "Legal"}, {0, nullptr}};

// The first row whose value matches wins: 9 gives "A4", not "A4 again". The search stops at the
// null-label row.
TEST(LabelForValue, FirstRowWithTheValueOrNull) {
    EXPECT_STREQ(LabelForValue(kSizes, 9), "A4");
    EXPECT_STREQ(LabelForValue(kSizes, 5), "Legal");
    EXPECT_EQ(LabelForValue(kSizes, 0), nullptr); // the end row's value is not a row
    EXPECT_EQ(LabelForValue(kSizes, 77), nullptr);
    // Here the null-label row comes first, so the table has no rows and even its own value 3 finds
    // nothing.
    constexpr Choice empty[] = {{3, nullptr}};
    EXPECT_EQ(LabelForValue(empty, 3), nullptr);
}

// Positions count from 0. Value 9 sits at 1 and 2, so the search from the end gives 2 and the
// search from the start gives 1. An absent value or an empty list gives -1.
TEST(ChoiceRules, ValueSearchesFromEitherEnd) {
    const QList<int> values = {1, 9, 9, 5};
    EXPECT_EQ(choice_rules::LastWithValue(values, 9), 2);
    EXPECT_EQ(choice_rules::FirstWithValue(values, 9), 1);
    EXPECT_EQ(choice_rules::LastWithValue(values, 4), -1);
    EXPECT_EQ(choice_rules::FirstWithValue({}, 4), -1);
}

// Each label is tested in order for starting with the text, ignoring case. "helv" stops at
// Helvetica (1) before Helvetica-Narrow. "Timesx" is longer than "Times" and matches nothing. The
// empty text is a prefix of every label, so it gives 0.
TEST(ChoiceRules, PrefixSearchIgnoresCaseFromTheTop) {
    const QStringList labels = {"Times", "Helvetica", "Helvetica-Narrow", "Courier"};
    struct Case {
        QString text;
        int expected;
    } cases[] = {{"helv", 1},      {"HELVETICA-N", 2}, {"Courier", 0 + 3},
                 {"Palatino", -1}, {"Timesx", -1},     {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(choice_rules::FirstWithPrefix(labels, c.text), c.expected)
            << c.text.toStdString();
    }
}

// The expected answer is where the text would be inserted to keep the list sorted without case. An
// equal entry comes first: "Courier" equals "courier" at 1, so it goes at 2. An empty list gives
// 0.
TEST(ChoiceRules, SortedPositionIgnoresCase) {
    const QStringList labels = {"Bookman", "courier", "Helvetica"};
    EXPECT_EQ(choice_rules::SortedPosition(labels, "Arial"), 0);
    EXPECT_EQ(choice_rules::SortedPosition(labels, "Candara"), 1);
    EXPECT_EQ(choice_rules::SortedPosition(labels, "Courier"), 2); // after its equal
    EXPECT_EQ(choice_rules::SortedPosition(labels, "zapf"), 3);
    EXPECT_EQ(choice_rules::SortedPosition({}, "x"), 0);
}

TEST(RangeCheck, MessagesCarryTheBounds) {
    EXPECT_EQ(IntegerRangeMessage(10, 400).toStdString(),
              "Please enter an integer between 10 and 400.");
    EXPECT_EQ(IntegerRangeMessage(-32767, 32767).toStdString(),
              "Please enter an integer between -32767 and 32767.");
    EXPECT_EQ(IntegerMessage().toStdString(), "Please enter an integer.");
}

// The text is read like a leading number: leading spaces are skipped, then an optional sign, then
// digits up to the first non-digit. No digits gives 0. Too many digits clamp to INT_MAX or INT_MIN
// instead of wrapping.
TEST(RangeCheck, LeadingIntegerReadsWhatChangeHandlersRead) {
    struct Case {
        const char* text;
        int expected;
    } cases[] = {{"42", 42},
                 {"  -17abc", -17},
                 {"+8", 8},
                 {"abc", 0},
                 {"", 0},
                 {"-", 0},
                 {"12 34", 12},
                 {"007", 7},
                 {"99999999999", INT_MAX},
                 {"-99999999999999999999999", INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(LeadingInteger(c.text), c.expected) << c.text;
    }
}

// The whole text must be one number, with spaces allowed only around it. Anything else gives
// nullopt, and so does a value beyond int: 2147483648 is rejected, not clamped. INT_MIN itself is
// accepted.
TEST(RangeCheck, WholeIntegerAcceptsOnlyANumber) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    } cases[] = {{"400", 400},
                 {" -5 ", -5},
                 {"+3", 3},
                 {"", std::nullopt},
                 {"12a", std::nullopt},
                 {"-", std::nullopt},
                 {"1 2", std::nullopt},
                 {"2147483647", INT_MAX},
                 {"2147483648", std::nullopt},
                 {"-2147483648", INT_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(WholeInteger(c.text), c.expected) << c.text;
    }
}

// The help button gives the second value (the page's context), or 0 for a tab without a page. OK
// and Cancel give 1 and 2. A focused control gives the third value, or the fourth when the third
// is 0. No focus gives 0.
TEST(HelpContextChoice, FollowsTheFocus) {
    struct Case {
        HelpFocusState state;
        int expected;
    } cases[] = {
        {{HelpFocus::HelpButton, 140, 0, 0}, 140}, // the active page's topic
        {{HelpFocus::HelpButton, 0, 0, 0}, 0},     // an empty tab: the index
        {{HelpFocus::OkButton, 140, 0, 0}, 1},
        {{HelpFocus::CancelButton, 140, 0, 0}, 2},
        {{HelpFocus::Control, 140, 2002, 140}, 2002},
        {{HelpFocus::Control, 140, 0, 1205}, 1205}, // e.g. the edit inside a list
        {{HelpFocus::Control, 140, 0, 0}, 0},
        {{HelpFocus::Nothing, 140, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseHelpContext(c.state), c.expected);
    }
}

// The first three dot parts stay. A fourth part read as a leading number n from 1 to 26 adds the
// nth letter (3 → c, "03beta" → c, 26 → z). The values 0, 27 and -3, an empty fourth part, or no
// fourth part add nothing. Parts after the fourth are ignored.
TEST(AboutText, ThirdDotLetterRule) {
    struct Case {
        const char* version;
        const char* expected;
    } cases[] = {{"1.2.2.3", "1.2.2c"}, {"1.2.2.0", "1.2.2"},      {"1.2.2.27", "1.2.2"},
                 {"4.0", "4.0"},        {"1.2.2.1", "1.2.2a"},     {"1.2.2.26", "1.2.2z"},
                 {"1.2.2.", "1.2.2"},   {"1.2.2.3.9", "1.2.2c"},   {"1.2.2.-3", "1.2.2"},
                 {"1.2.2", "1.2.2"},    {"1.2.2.03beta", "1.2.2c"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDriverVersion(c.version), c.expected) << c.version;
    }
}

// The text has five lines joined by CR LF. The first and third show the version cut to three
// parts, and the fifth shows the lettered form. A missing version and an empty one both leave the
// last line ending after "Release ", and both give the same text.
TEST(AboutText, FiveLinesWithCrLf) {
    EXPECT_EQ(BuildAboutText("1.2.2.3"), "ORVANTE Windows 95 Printer Driver Release 1.2.2\r\n"
                                         "\r\n"
                                         "DORIVED.EXE  Release 1.2.2\r\n"
                                         "\r\n"
                                         "RIZUZ95.EVU  Release 1.2.2c");
    const std::string missing = BuildAboutText(std::nullopt);
    EXPECT_TRUE(missing.ends_with("\r\nRIZUZ95.EVU  Release ")) << missing;
    EXPECT_EQ(BuildAboutText(std::string()), missing);
}

} // namespace
} // namespace orvante

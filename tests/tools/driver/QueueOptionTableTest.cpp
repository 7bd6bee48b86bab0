/*
 * Google Test cases for the table that links the print service's option names and keyword texts to
 * the driver record's fields. Reading goes through RecordValueOf and ApplyQueueOptions, which
 * write a queue's options into a record; writing goes through ChangedOptions, which picks the rows
 * whose fields differ between two records, and PlanUserOptions, which turns those rows and a
 * record into values or drops to send plus the rows the queue cannot print. RawQueue, PpdQueue and
 * LaserQueue build QueueState values for a queue without a printer description, with one, and with
 * its printer options. Further tests check that the queue table, the printer table and the
 * driver-only settings agree.
 */
#include "tools/driver/queue/QueueOptionTable.h"

#include "tools/driver/DriverStandIn.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orvante {

// Readable in a failure's message.
void PrintTo(const UserOptionChange& change, std::ostream* out) {
    *out << change.name << (change.value ? "=" + *change.value : std::string(" dropped"));
}

namespace {

// One reading case: the option's name, the keyword text, and the record value it must give, or
// nullopt when the text must be refused.
struct ReadCase {
    const char* option;
    const char* text;
    std::optional<std::int64_t> value;
};

class OptionTextTest : public ::testing::TestWithParam<ReadCase> {};

// FindQueueOption gives null for an unknown name; ASSERT_NE ends the case before the dereference.
TEST_P(OptionTextTest, GivesTheRecordValue) {
    const QueueOption* option = FindQueueOption(GetParam().option);
    ASSERT_NE(option, nullptr) << GetParam().option;
    EXPECT_EQ(RecordValueOf(*option, GetParam().text), GetParam().value)
        << GetParam().option << "=" << GetParam().text;
}

// Copies read from 1 to 9999 and are refused outside that range, with trailing characters or when
// empty. Orientation 3 and 4 read as 1 and 2. A resolution with two axes reads only when both are
// equal, and one in dots per centimetre never reads.
INSTANTIATE_TEST_SUITE_P(
    Texts, OptionTextTest,
    ::testing::Values(
        ReadCase{"copies", "2", 2}, ReadCase{"copies", "9999", 9999},
        ReadCase{"copies", "0", std::nullopt}, ReadCase{"copies", "10000", std::nullopt},
        ReadCase{"copies", "2x", std::nullopt}, ReadCase{"copies", "", std::nullopt},
        ReadCase{"multiple-document-handling", "separate-documents-uncollated-copies", 0},
        ReadCase{"multiple-document-handling", "separate-documents-collated-copies", 1},
        ReadCase{"orientation-requested", "3", 1}, ReadCase{"orientation-requested", "4", 2},
        // Reverse orientations have no place in the record.
        ReadCase{"orientation-requested", "5", std::nullopt},
        // Paper sizes by their standard, legacy and printer-description names.
        ReadCase{"media", "iso_a4_210x297mm", 9}, ReadCase{"media", "A4", 9},
        ReadCase{"media", "iso-a4", 9}, ReadCase{"media", "Letter", 1},
        ReadCase{"media", "na_letter_8.5x11in", 1}, ReadCase{"media", "EnvDL", 27},
        ReadCase{"media", "Env10", 20}, ReadCase{"media", "iso_a5_148x210mm", 11},
        ReadCase{"media", "iso_a3_297x420mm", std::nullopt},
        ReadCase{"media", "no-such-paper", std::nullopt}, ReadCase{"media-source", "auto", 7},
        ReadCase{"media-source", "top", 1}, ReadCase{"media-source", "upper", 1},
        ReadCase{"media-source", "tray-2", 27}, ReadCase{"media-source", "manual", std::nullopt},
        ReadCase{"output-bin", "upper", 1}, ReadCase{"output-bin", "face-up", std::nullopt},
        ReadCase{"number-up", "2", 2}, ReadCase{"number-up", "8", 8},
        // 9 and 16 as the printer's rows x columns; 3 is no layout the service prints.
        ReadCase{"number-up", "16", 16}, ReadCase{"number-up", "3", std::nullopt},
        ReadCase{"page-border", "single", 1}, ReadCase{"page-border", "none", 0},
        ReadCase{"page-border", "double", std::nullopt}, ReadCase{"mirror", "true", 1},
        ReadCase{"mirror", "no", 0}, ReadCase{"print-color-mode", "monochrome", 1},
        ReadCase{"print-color-mode", "color", 2},
        ReadCase{"print-color-mode", "auto", std::nullopt},
        ReadCase{"printer-resolution", "1200dpi", 1200},
        ReadCase{"printer-resolution", "600x600dpi", 600},
        ReadCase{"printer-resolution", "600x1200dpi", std::nullopt},
        ReadCase{"printer-resolution", "240dpcm", std::nullopt},
        ReadCase{"printer-resolution", "720dpi", std::nullopt}));

// Round trip over the whole table: each text TextsForRecordValue offers for a keyword's value must
// read back to that value, so any alias added to a row must read the same.
TEST(QueueOptionTableTest, EveryRecordValueWrittenReadsBack) {
    for (const QueueOption& option : QueueOptionTable()) {
        for (const OptionKeyword& keyword : option.keywords) {
            for (const std::string& text : TextsForRecordValue(option, keyword.value)) {
                EXPECT_EQ(RecordValueOf(option, text), keyword.value) << option.name << "=" << text;
            }
        }
    }
}

// What the print service reports for a queue with the test printer description
// (tests/tools/driver/orvante-ps-laser.ppd), and for a queue without one.
QueueState RawQueue() {
    // A queue with no printer description: ppd stays empty. In supported, copies has no keywords
    // and one pair, 1 and 9999, while the other options list keywords only.
    QueueState queue;
    queue.name = "Plain";
    queue.queueDefaults = {{"copies", "1"}, {"number-up", "1"}};
    queue.supported = {
        {"copies", {{}, {{1, 9999}}}},
        {"number-up", {{"1", "2", "4", "6", "9", "16"}, {}}},
        {"orientation-requested", {{"3", "4", "5", "6"}, {}}},
        {"multiple-document-handling",
         {{"separate-documents-uncollated-copies", "separate-documents-collated-copies"}, {}}},
    };
    // The service lists some of the queue's defaults among the destination's options too.
    queue.userOptions = {{"copies", "1"}, {"number-up", "1"}};
    return queue;
}

// Starts from RawQueue and adds defaults under both the standard names and the description's
// names, matching supported lists, and the description's choices.
QueueState PpdQueue() {
    QueueState queue = RawQueue();
    queue.name = "Laser";
    queue.queueDefaults.insert({{"media", "na_letter_8.5x11in"},
                                {"media-source", "auto"},
                                {"print-color-mode", "color"},
                                {"output-bin", "top"},
                                {"printer-resolution", "600dpi"},
                                {"PageSize", "Letter"},
                                {"InputSlot", "Auto"},
                                {"OutputBin", "Upper"},
                                {"Resolution", "600dpi"},
                                {"ColorModel", "RGB"}});
    queue.supported.insert({{"media",
                             {{"na_letter_8.5x11in", "na_legal_8.5x14in",
                               "na_executive_7.25x10.5in", "iso_a4_210x297mm", "iso_a5_148x210mm",
                               "jis_b5_182x257mm", "na_number-10_4.125x9.5in", "iso_dl_110x220mm"},
                              {}}},
                            {"media-source", {{"auto", "top", "tray-2"}, {}}},
                            {"output-bin", {{"top"}, {}}},
                            {"print-color-mode", {{"monochrome", "color"}, {}}},
                            {"printer-resolution", {{"300dpi", "600dpi", "1200dpi"}, {}}}});
    // Each description keyword lists its choices, each paired with the standard name it stands
    // for; a choice without one is paired with an empty string.
    queue.ppd = {
        {"PageSize",
         {{"Letter", "na_letter_8.5x11in"},
          {"Legal", "na_legal_8.5x14in"},
          {"Executive", "na_executive_7.25x10.5in"},
          {"A4", "iso_a4_210x297mm"},
          {"A5", "iso_a5_148x210mm"},
          {"B5", "jis_b5_182x257mm"},
          {"Env10", "na_number-10_4.125x9.5in"},
          {"EnvDL", "iso_dl_110x220mm"}}},
        {"InputSlot", {{"Auto", ""}, {"Upper", ""}, {"Tray2", ""}}},
        {"OutputBin", {{"Upper", ""}}},
        {"Resolution", {{"300dpi", ""}, {"600dpi", ""}, {"1200dpi", ""}}},
        {"ColorModel", {{"RGB", ""}, {"Gray", ""}}},
    };
    return queue;
}

TEST(QueueOptionTableTest, OptionsArriveInEveryFieldTheyMeet) {
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    // The optional tray is a source only with the optional input bin.
    record.SetInt(Field::dmHasOptionalInputBin, 1);
    // A bare QueueState with no defaults, supported lists or description, so only the table limits
    // what is read.
    QueueState queue;
    queue.userOptions = {
        {"copies", "3"},
        {"multiple-document-handling", "separate-documents-uncollated-copies"},
        {"orientation-requested", "4"},
        {"media", "A5"},
        {"media-source", "tray-2"},
        {"output-bin", "upper"},
        {"number-up", "4"},
        {"page-border", "single"},
        {"mirror", "true"},
        {"print-color-mode", "monochrome"},
        {"printer-resolution", "1200dpi"},
    };
    ApplyQueueOptions(queue, record);
    // Each option must reach every field of its row: orientation 4 sets both orientation fields to
    // 2, and 1200dpi sets all three resolution fields.
    EXPECT_EQ(record.GetInt(Field::dmCopies), 3);
    EXPECT_EQ(record.GetInt(Field::dmCollateFlag), 0);
    EXPECT_EQ(record.GetInt(Field::dmOrientation), 2);
    EXPECT_EQ(record.GetInt(Field::dmOrientationPrivate), 2);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 11);
    // The size is in the slot of the source too, where the Paper page looks for it.
    EXPECT_EQ(record.GetInt(Field::dmSourcePaperSize, 27), 11);
    EXPECT_EQ(record.GetInt(Field::dmDefaultSource), 27);
    EXPECT_EQ(record.GetInt(Field::dmOutputBin), 1);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 4);
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 1);
    EXPECT_EQ(record.GetInt(Field::dmMirrorImage), 1);
    EXPECT_EQ(record.GetInt(Field::dmColor), 1);
    EXPECT_EQ(record.GetInt(Field::dmColorConfig, 0), 1);
    EXPECT_EQ(record.GetInt(Field::dmPrintQuality), 1200);
    EXPECT_EQ(record.GetInt(Field::dmYResolution), 1200);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 1200);
}

// Each set of options is applied to a fresh PpdQueue and the default record, and the record must
// come out equal to the defaults: values the queue or the sheet cannot take, a tray without its
// bin and an option outside the table change nothing.
TEST(QueueOptionTableTest, ValuesTheSheetHasNoItemForLeaveTheRecordAlone) {
    const DriverDevMode defaults = MakeDriverDefaultSettings().devMode;
    for (const OptionValues& options : std::vector<OptionValues>{
             {{"media", "na_foolscap_8.5x13in"}}, // in the table, not on this queue
             {{"printer-resolution", "2400dpi"}}, // the same
             {{"number-up", "16"}},               // on the queue, not in the sheet
             {{"orientation-requested", "5"}},
             {{"page-border", "double"}},
             {{"media", "custom_100x150mm"}},
             {{"PageSize", "Custom.100x150mm"}, {"media", "iso_a4_210x297mm"}},
             {{"InputSlot", "Manual"}},
             {{"media-source", "tray-2"}}, // without the optional input bin
             {{"InputSlot", "Tray2"}},
             {{"sides", "two-sided-long-edge"}}}) {
        // userOptions is replaced, not merged, so each set is tried alone.
        QueueState queue = PpdQueue();
        queue.userOptions = options;
        DriverDevMode record = defaults;
        ApplyQueueOptions(queue, record);
        EXPECT_EQ(record, defaults) << options.begin()->first << "=" << options.begin()->second;
    }
}

// Where a description name and a standard name both appear, the description's wins: PageSize EnvDL
// gives 27 though media says A4, and ColorModel Gray gives 1 though print-color-mode says color,
// which reads as 2.
TEST(QueueOptionTableTest, APrinterDescriptionsOwnNamesAreReadAndComeFirst) {
    QueueState queue = PpdQueue();
    queue.userOptions = {{"PageSize", "EnvDL"},  {"media", "iso_a4_210x297mm"},
                         {"InputSlot", "Upper"}, {"Resolution", "1200dpi"},
                         {"ColorModel", "Gray"}, {"print-color-mode", "color"},
                         {"OutputBin", "Upper"}};
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    ApplyQueueOptions(queue, record);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 27);
    // Source 1 comes from InputSlot Upper, so the size is also stored in slot 1.
    EXPECT_EQ(record.GetInt(Field::dmSourcePaperSize, 1), 27);
    EXPECT_EQ(record.GetInt(Field::dmDefaultSource), 1);
    EXPECT_EQ(record.GetInt(Field::dmPrintQuality), 1200);
    EXPECT_EQ(record.GetInt(Field::dmColor), 1);
    EXPECT_EQ(record.GetInt(Field::dmOutputBin), 1);
}

TEST(QueueOptionTableTest, OptionsStillUnsentKeepTheRecordsValues) {
    QueueState queue = PpdQueue();
    queue.userOptions = {{"copies", "4"}, {"number-up", "2"}};
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmCopies, 7);
    const std::vector<std::string> keep = {"copies"};
    // Rows named in keep leave their record fields as they are: copies stays 7 though the queue
    // says 4, while number-up is still read.
    ApplyQueueOptions(queue, record, keep);
    EXPECT_EQ(record.GetInt(Field::dmCopies), 7);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 2);
}

// Turns rows into their OptionId strings so failures print readable names.
std::vector<std::string> Ids(const std::vector<const QueueOption*>& rows) {
    std::vector<std::string> ids;
    for (const QueueOption* option : rows) {
        ids.emplace_back(OptionId(*option));
    }
    return ids;
}

// ChangedOptions returns the rows with at least one field that differs between the two records;
// each expected list gives the order in which they come back.
TEST(QueueOptionTableTest, ChangedOptionsAreTheRowsWhoseFieldsDiffer) {
    const DriverDevMode opening = MakeDriverDefaultSettings().devMode;
    struct Case {
        const char* what;
        std::vector<std::pair<Field, std::int64_t>> edits;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        // Fields outside the table, or a page's rewrite of the same value, are no change.
        {"outside the table", {{Field::dmBorderThickness, 150}, {Field::dmPaperSize, 1}}, {}},
        {"a printer option", {{Field::dmScaling, 150}}, {"OrvScaling"}},
        {"more copies bring the collation",
         {{Field::dmCopies, 3}},
         {"copies", "multiple-document-handling"}},
        {"the collation alone", {{Field::dmCollateFlag, 0}}, {"multiple-document-handling"}},
        {"any field of a row", {{Field::dmYResolution, 1200}}, {"printer-resolution"}},
        {"paper and source",
         {{Field::dmPaperSize, 9}, {Field::dmDefaultSource, 1}},
         {"media-source", "media"}},
    };
    // Each case starts from a copy of the opening record, so edits do not carry over; setting
    // dmPaperSize to 1 rewrites the default's Letter and counts as no change.
    for (const Case& c : cases) {
        DriverDevMode edited = opening;
        for (const auto& [field, value] : c.edits) {
            edited.SetInt(field, value);
        }
        EXPECT_EQ(Ids(ChangedOptions(opening, edited)), c.rows) << c.what;
    }
    // Raising copies from 1 brings in the collation row, but going from 3 back to 1 changes only
    // copies.
    DriverDevMode three = opening;
    three.SetInt(Field::dmCopies, 3);
    DriverDevMode one = three;
    one.SetInt(Field::dmCopies, 1);
    EXPECT_EQ(Ids(ChangedOptions(three, one)), std::vector<std::string>{"copies"});
}

// Looks rows up by name; an unknown name puts a null pointer in the list.
std::vector<const QueueOption*> Rows(std::initializer_list<const char*> names) {
    std::vector<const QueueOption*> rows;
    for (const char* name : names) {
        rows.push_back(FindQueueOption(name));
    }
    return rows;
}

// The record holds A4, source 1, 1200 dpi, monochrome and bin 1, against a description queue whose
// user options name media and source by their standard names.
TEST(QueueOptionTableTest, APrinterDescriptionsQueueGetsItsOwnKeywordsAndChoices) {
    QueueState queue = PpdQueue();
    queue.userOptions.insert({{"media", "iso_a5_148x210mm"}, {"media-source", "top"}});
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmPaperSize, 9);
    record.SetInt(Field::dmDefaultSource, 1);
    // Sets the value by row through the table rather than through one named field.
    WriteOptionField(*FindQueueOption("printer-resolution"), 1200, record);
    WriteOptionField(*FindQueueOption("print-color-mode"), 1, record);
    record.SetInt(Field::dmOutputBin, 1);
    const UserOptionPlan plan = PlanUserOptions(
        Rows({"media", "media-source", "printer-resolution", "print-color-mode", "output-bin"}),
        record, queue);
    EXPECT_TRUE(plan.unprintable.empty());
    // The description's keywords and choices go out (A4, Upper, 1200dpi, Gray), and the user's
    // media and media-source, held under the standard names, are dropped.
    const std::vector<UserOptionChange> expected = {
        {"PageSize", "A4"},        {"media", std::nullopt},
        {"InputSlot", "Upper"},    {"media-source", std::nullopt},
        {"Resolution", "1200dpi"}, {"ColorModel", "Gray"},
        // The queue's default bin: dropped, under names the user has none of.
    };
    EXPECT_EQ(plan.changes, expected);
}

// Without a description, values go out under the standard names and keyword texts: paper 9 as
// iso_a4_210x297mm and orientation 2 as "4".
TEST(QueueOptionTableTest, AQueueWithoutADescriptionGetsTheStandardNames) {
    QueueState queue = RawQueue();
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmPaperSize, 9);
    record.SetInt(Field::dmCopies, 3);
    record.SetInt(Field::dmOrientation, 2);
    const UserOptionPlan plan = PlanUserOptions(
        Rows({"media", "copies", "orientation-requested", "multiple-document-handling"}), record,
        queue);
    EXPECT_TRUE(plan.unprintable.empty());
    const std::vector<UserOptionChange> expected = {
        {"media", "iso_a4_210x297mm"},
        {"copies", "3"},
        {"orientation-requested", "4"},
        // Sent as chosen, though it is what the table once took for the default.
        {"multiple-document-handling", "separate-documents-collated-copies"},
    };
    EXPECT_EQ(plan.changes, expected);
}

// The default record already matches the queue's defaults, so every name the user holds for the
// paper is dropped, PageRegion included though the description does not list it, and copies is
// dropped too.
TEST(QueueOptionTableTest, AValueTheQueuePrintsByDefaultIsDroppedUnderEveryName) {
    QueueState queue = PpdQueue();
    queue.userOptions.insert({{"media", "A5"}, {"PageSize", "A5"}, {"PageRegion", "A5"}});
    const DriverDevMode record = MakeDriverDefaultSettings().devMode; // Letter, one copy
    const UserOptionPlan plan = PlanUserOptions(Rows({"media", "copies"}), record, queue);
    const std::vector<UserOptionChange> expected = {{"media", std::nullopt},
                                                    {"PageSize", std::nullopt},
                                                    {"PageRegion", std::nullopt},
                                                    {"copies", std::nullopt}};
    EXPECT_EQ(plan.changes, expected);
}

TEST(QueueOptionTableTest, WhatTheQueueCannotPrintIsListedAndNotWritten) {
    // The same record is planned against both queues. 8-up is in neither supported list, so it is
    // unprintable on both; Folio and 2400 dpi are refused only where the description lists sizes
    // and resolutions. Unprintable rows produce no change.
    for (const QueueState& queue : {PpdQueue(), RawQueue()}) {
        DriverDevMode record = MakeDriverDefaultSettings().devMode;
        record.SetInt(Field::dmPagesPerSheet, 8); // not among 1, 2, 4, 6, 9, 16
        record.SetInt(Field::dmPaperSize, 14);    // Folio: not in the description
        record.SetInt(Field::dmPrintQuality, 2400);
        record.SetInt(Field::dmOrientation, 2);
        const UserOptionPlan plan = PlanUserOptions(
            Rows({"number-up", "media", "printer-resolution", "orientation-requested"}), record,
            queue);
        if (queue.ppd.empty()) {
            // Nothing limits a raw queue's paper or resolution but the table.
            EXPECT_EQ(Ids(plan.unprintable), std::vector<std::string>{"number-up"});
            // The three printable rows here are media, printer-resolution and
            // orientation-requested.
            EXPECT_EQ(plan.changes.size(), 3U);
        } else {
            EXPECT_EQ(Ids(plan.unprintable),
                      (std::vector<std::string>{"number-up", "media", "printer-resolution"}));
            const std::vector<UserOptionChange> expected = {{"orientation-requested", "4"}};
            EXPECT_EQ(plan.changes, expected);
        }
    }
    // Universal has no standard name at all.
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    // The table alone can make a row unprintable, with no description involved.
    record.SetInt(Field::dmPaperSize, 71);
    EXPECT_EQ(Ids(PlanUserOptions(Rows({"media"}), record, RawQueue()).unprintable),
              std::vector<std::string>{"media"});
}

// A queue default written under another name for the same value still counts: A4 matches the
// record's paper 9, and 600x600dpi reads as 600, so both user options are dropped rather than
// replaced.
TEST(QueueOptionTableTest, AQueueDefaultByAnotherNameIsStillTheDefault) {
    QueueState queue = RawQueue();
    queue.queueDefaults = {{"media", "A4"}, {"printer-resolution", "600x600dpi"}};
    queue.userOptions = {{"media", "iso_a5_148x210mm"}, {"printer-resolution", "1200dpi"}};
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmPaperSize, 9);
    const UserOptionPlan plan =
        PlanUserOptions(Rows({"media", "printer-resolution"}), record, queue);
    const std::vector<UserOptionChange> expected = {{"media", std::nullopt},
                                                    {"printer-resolution", std::nullopt}};
    EXPECT_EQ(plan.changes, expected);
}

// Each row has a label and is found, as the same table element, both by OptionId and by its
// description keyword when it has one.
TEST(QueueOptionTableTest, EveryRowIsFoundByEachOfItsNames) {
    for (const QueueOption& option : QueueOptionTable()) {
        EXPECT_FALSE(option.label.empty()) << OptionId(option);
        EXPECT_EQ(FindQueueOption(OptionId(option)), &option);
        if (!option.ppd.keyword.empty()) {
            EXPECT_EQ(FindQueueOption(option.ppd.keyword), &option);
        }
    }
}

// The bridge and the printer table are one list: each printer row is a bridge row of its own,
// or a hand-written row (for queues without the description) naming the same option with the
// same values.
TEST(QueueOptionTableTest, EveryPrinterTableRowIsReachedByTheBridgeWithItsValues) {
    // Either the queue row points at this printer row and shares its id, or it is a separate row
    // that must write the same field, carry the same name and read every choice to the same value.
    for (const PrinterOption& row : PrinterOptionTable()) {
        SCOPED_TRACE(row.option);
        const QueueOption* option = FindQueueOption(row.option);
        ASSERT_NE(option, nullptr);
        if (option->printer != nullptr) {
            EXPECT_EQ(option->printer, &row);
            EXPECT_EQ(OptionId(*option), row.option);
            continue;
        }
        EXPECT_TRUE(std::ranges::any_of(
            option->fields, [&](const FieldSlot& slot) { return slot.field == row.field; }));
        // JobAttribute rows are matched on the standard name, the others on the description
        // keyword.
        const bool standard = row.kind == PrinterOptionKind::JobAttribute;
        EXPECT_EQ(standard ? option->name : option->ppd.keyword, row.option);
        for (const PrinterChoice& choice : row.choices) {
            SCOPED_TRACE(choice.keyword);
            // Choices are checked through RecordValueOf for standard rows and rows without listed
            // description choices; otherwise the pair of text and value must be among the row's
            // description choices.
            if (standard || option->ppd.choices.empty()) {
                EXPECT_EQ(RecordValueOf(*option, choice.keyword), choice.value);
            } else {
                EXPECT_TRUE(std::ranges::any_of(option->ppd.choices, [&](const OptionKeyword& k) {
                    return k.text == choice.keyword && k.value == choice.value;
                }));
            }
        }
        // A printer option taking custom integers must be a Count row with the same bounds.
        if (row.custom == PrinterCustomForm::Integer) {
            EXPECT_EQ(option->form, OptionForm::Count);
            EXPECT_EQ(option->min, row.min);
            EXPECT_EQ(option->max, row.max);
        }
    }
    // The other way round: each printer pointer is found again by its own name.
    for (const QueueOption& option : QueueOptionTable()) {
        if (option.printer != nullptr) {
            EXPECT_EQ(FindPrinterOption(option.printer->option), option.printer);
        }
    }
}

// No row of the queue table may carry a field listed as driver-only; setting.what names the
// setting on failure.
TEST(QueueOptionTableTest, DriverOnlySettingsAreNeverSent) {
    for (const DriverOnlySetting& setting : DriverOnlySettings()) {
        for (const QueueOption& option : QueueOptionTable()) {
            EXPECT_FALSE(std::ranges::any_of(option.fields, [&](const FieldSlot& slot) {
                return slot.field == setting.field;
            })) << setting.what;
        }
    }
}

// A queue with the ORVANTE description as the print service reads it: listed choices and, for
// an option with custom values, the choice "Custom".
QueueState LaserQueue() {
    // The description gains options with ready-made choices and, for scaling and watermark text,
    // the choice Custom; their defaults and two more supported lists follow.
    QueueState queue = PpdQueue();
    queue.ppd.insert({{"OrvWatermark", {{"False", ""}, {"True", ""}}},
                      {"OrvWmFirstPage", {{"False", ""}, {"True", ""}}},
                      {"OrvWmText", {{"DRAFT", ""}, {"COPY", ""}, {"Custom", ""}}},
                      {"OrvNegative", {{"False", ""}, {"True", ""}}},
                      {"OrvScaling", {{"50", ""}, {"100", ""}, {"Custom", ""}}},
                      {"OrvRotation", {{"0", ""}, {"90", ""}, {"180", ""}, {"270", ""}}}});
    queue.queueDefaults.insert({{"OrvWatermark", "False"},
                                {"OrvWmFirstPage", "False"},
                                {"OrvWmText", "DRAFT"},
                                {"OrvNegative", "False"},
                                {"OrvScaling", "100"},
                                {"OrvRotation", "0"}});
    queue.supported.insert(
        {{"number-up-layout", {{"lrtb", "tblr", "btlr"}, {}}}, {"page-ranges", {{"true"}, {}}}});
    return queue;
}

// Edits many printer fields at once, plans what to send, then reads it back as if the service had
// stored it.
TEST(QueueOptionTableTest, PrinterOptionsAreWrittenInTheServicesSyntaxAndReadBack) {
    const QueueState queue = LaserQueue();
    const DriverDevMode opening = MakeDriverDefaultSettings().devMode;
    DriverDevMode edited = opening;
    edited.SetInt(Field::dmWatermarkOn, 1);
    edited.SetInt(Field::dmWatermarkFirstPageOnly, 1);
    edited.SetText(Field::dmWatermarkText, "TOP SECRET");
    edited.SetInt(Field::dmNegativeImage, 1);
    edited.SetInt(Field::dmScaling, 37);
    edited.SetInt(Field::dmRotation, 90);
    edited.SetInt(Field::dmNupByPrinter, 1); // one row, one column: number-up stays 1
    edited.SetInt(Field::dmPageRangeFirst, 2);
    edited.SetInt(Field::dmPageRangeLast, 3);
    edited.SetInt(Field::dmPageOrder, 1);
    edited.SetText(Field::dmAuthor, "Ada");

    const std::vector<const QueueOption*> changed = ChangedOptions(opening, edited);
    const UserOptionPlan plan = PlanUserOptions(changed, edited, queue);
    EXPECT_TRUE(plan.unprintable.empty());
    // Custom values go out as "Custom." plus the value, as with scaling 37 and the watermark text;
    // the page range as first-last; the author as job-accounting-user-id; page order 1 as tblr.
    const std::vector<UserOptionChange> expected = {
        {"page-ranges", "2-3"},   {"number-up-layout", "tblr"}, {"job-accounting-user-id", "Ada"},
        {"OrvRotation", "90"},    {"OrvNegative", "True"},      {"OrvScaling", "Custom.37"},
        {"OrvWatermark", "True"}, {"OrvWmFirstPage", "True"},   {"OrvWmText", "Custom.TOP SECRET"},
    };
    // Only the set of changes is compared, so both lists are sorted by name first.
    std::vector<UserOptionChange> sorted = plan.changes;
    std::vector<UserOptionChange> wanted = expected;
    const auto byName = [](const UserOptionChange& a, const UserOptionChange& b) {
        return a.name < b.name;
    };
    std::ranges::sort(sorted, byName);
    std::ranges::sort(wanted, byName);
    EXPECT_EQ(sorted, wanted);

    // Opening again: the queue's options come back into the record.
    QueueState written = queue;
    for (const UserOptionChange& change : plan.changes) {
        // No change here is a drop, so value can be dereferenced; insert_or_assign stores each one
        // as the queue's option.
        written.userOptions.insert_or_assign(change.name, *change.value);
    }
    DriverDevMode reopened = opening;
    ApplyQueueOptions(written, reopened);
    // Any row that differs after reopening must be one that was not sent, so every sent option
    // reads back to the edited value.
    for (const QueueOption* option : ChangedOptions(edited, reopened)) {
        EXPECT_EQ(std::ranges::find(changed, option), changed.end()) << OptionId(*option);
    }
    EXPECT_EQ(reopened.GetText(Field::dmWatermarkText), "TOP SECRET");
    EXPECT_EQ(reopened.GetInt(Field::dmScaling), 37);
    EXPECT_EQ(reopened.GetInt(Field::dmPageRangeLast), 3);
    // The sheet lists a watermark by its name: a ready-made text names it, another does not.
    EXPECT_EQ(reopened.GetText(Field::dmWatermarkName), "");
    written.userOptions.insert_or_assign("OrvWmText", "DRAFT");
    DriverDevMode draft = opening;
    ApplyQueueOptions(written, draft);
    EXPECT_EQ(draft.GetText(Field::dmWatermarkName), "DRAFT");

    // Back to the whole document and the queue's own scaling: both options dropped.
    DriverDevMode back = edited;
    // A range of 1 to 32766 counts as the whole document and scaling 100 is the queue's default,
    // so both options are dropped.
    back.SetInt(Field::dmPageRangeFirst, 1);
    back.SetInt(Field::dmPageRangeLast, 32766);
    back.SetInt(Field::dmScaling, 100);
    const UserOptionPlan dropped =
        PlanUserOptions(Rows({"page-ranges", "OrvScaling"}), back, written);
    const std::vector<UserOptionChange> drops = {{"page-ranges", std::nullopt},
                                                 {"OrvScaling", std::nullopt}};
    EXPECT_EQ(dropped.changes, drops);
    // The range belongs to the printer's N-up: without it the whole document prints.
    DriverDevMode withoutNup = edited;
    withoutNup.SetInt(Field::dmNupByPrinter, 0);
    EXPECT_EQ(Ids(ChangedOptions(edited, withoutNup)), std::vector<std::string>{"page-ranges"});
    const std::vector<UserOptionChange> rangeDropped = {{"page-ranges", std::nullopt}};
    EXPECT_EQ(PlanUserOptions(Rows({"page-ranges"}), withoutNup, written).changes, rangeDropped);
}

// One edit the queue cannot print: what names the case, change edits the record and option is the
// id of the single row that must change.
struct UnprintableCase {
    const char* what;
    void (*change)(DriverDevMode& record);
    const char* option;
};

class UnprintableTest : public ::testing::TestWithParam<UnprintableCase> {};

TEST_P(UnprintableTest, IsListedAndNotWritten) {
    const DriverDevMode opening = MakeDriverDefaultSettings().devMode;
    DriverDevMode edited = opening;
    GetParam().change(edited);
    const std::vector<const QueueOption*> changed = ChangedOptions(opening, edited);
    ASSERT_EQ(changed.size(), 1U);
    EXPECT_EQ(OptionId(*changed.front()), GetParam().option);
    // The raw queue has no description: none of the description's options.
    for (const QueueState& queue : {LaserQueue(), RawQueue()}) {
        // A row with an empty standard name exists only in the description. Checks run on the raw
        // queue, or for rows with a standard name; a description-only row on LaserQueue is not
        // checked.
        const bool ppdOnly = changed.front()->name.empty();
        const UserOptionPlan plan = PlanUserOptions(changed, edited, queue);
        if (queue.ppd.empty() || !ppdOnly) {
            EXPECT_TRUE(plan.changes.empty()) << queue.name;
            EXPECT_EQ(plan.unprintable.size(), 1U) << queue.name;
        }
    }
}

// Cases are named by index, since the descriptions hold spaces that gtest does not take in names.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnprintableTest,
    ::testing::Values(
        UnprintableCase{"negative", [](DriverDevMode& r) { r.SetInt(Field::dmNegativeImage, 1); },
                        "OrvNegative"},
        UnprintableCase{"three-up by the printer",
                        [](DriverDevMode& r) {
                            r.SetInt(Field::dmNupByPrinter, 1);
                            // With printer N-up on, number-up follows the grid; as the case's name
                            // says, this gives a three-up layout, which neither queue's supported
                            // list holds.
                            r.SetInt(Field::dmNumberOfCols, 3);
                        },
                        "number-up"},
        UnprintableCase{"a range ending before it starts",
                        [](DriverDevMode& r) {
                            r.SetInt(Field::dmNupByPrinter, 1);
                            // The first page comes after the last, which forms no range.
                            r.SetInt(Field::dmPageRangeFirst, 5);
                            r.SetInt(Field::dmPageRangeLast, 2);
                        },
                        "page-ranges"},
        UnprintableCase{"a watermark text beyond printable ASCII",
                        [](DriverDevMode& r) { r.SetText(Field::dmWatermarkText, "\xe9t\xe9"); },
                        "OrvWmText"}),
    [](const auto& info) { return std::to_string(info.index); });

// Printer N-up of 3 by 3 goes out as number-up 9.
TEST(QueueOptionTableTest, PrinterNupIsRowsTimesColumnsAndReadsBackOnlyAsItsGrid) {
    const QueueOption& numberUp = *FindQueueOption("number-up");
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmNupByPrinter, 1);
    record.SetInt(Field::dmNumberOfRows, 3);
    record.SetInt(Field::dmNumberOfCols, 3);
    const UserOptionPlan plan = PlanUserOptions(Rows({"number-up"}), record, RawQueue());
    const std::vector<UserOptionChange> expected = {{"number-up", "9"}};
    EXPECT_EQ(plan.changes, expected);

    QueueState queue = RawQueue();
    queue.userOptions.insert_or_assign("number-up", "9");
    DriverDevMode reopened = record;
    ApplyQueueOptions(queue, reopened);
    // reopened starts as a copy of record, so it already holds the 3 by 3 grid; reading 9 keeps it
    // and leaves dmPagesPerSheet at 1.
    EXPECT_EQ(ReadOptionField(numberUp, reopened), 9);
    EXPECT_EQ(reopened.GetInt(Field::dmPagesPerSheet), 1);
    // The printer's grid is not the queue's: the record keeps its grid.
    queue.userOptions.insert_or_assign("number-up", "4");
    ApplyQueueOptions(queue, reopened);
    // 4 does not match the 3 by 3 grid, so the row still reads 9.
    EXPECT_EQ(ReadOptionField(numberUp, reopened), 9);
}

} // namespace

} // namespace orvante

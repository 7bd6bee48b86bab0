#include "tools/driver/queue/QueueOptionTable.h"

#include "tools/driver/DriverStandIn.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace orvante {
namespace {

struct ReadCase {
    const char* option;
    const char* text;
    std::optional<std::int64_t> value;
};

class OptionTextTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(OptionTextTest, GivesTheRecordValue) {
    const QueueOption* option = FindQueueOption(GetParam().option);
    ASSERT_NE(option, nullptr) << GetParam().option;
    EXPECT_EQ(RecordValueOf(*option, GetParam().text), GetParam().value)
        << GetParam().option << "=" << GetParam().text;
}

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
        ReadCase{"number-up", "16", std::nullopt}, ReadCase{"page-border", "single", 1},
        ReadCase{"page-border", "none", 0}, ReadCase{"page-border", "double", std::nullopt},
        ReadCase{"mirror", "true", 1}, ReadCase{"mirror", "no", 0},
        ReadCase{"print-color-mode", "monochrome", 1}, ReadCase{"print-color-mode", "color", 2},
        ReadCase{"print-color-mode", "auto", std::nullopt},
        ReadCase{"printer-resolution", "1200dpi", 1200},
        ReadCase{"printer-resolution", "600x600dpi", 600},
        ReadCase{"printer-resolution", "600x1200dpi", std::nullopt},
        ReadCase{"printer-resolution", "240dpcm", std::nullopt},
        ReadCase{"printer-resolution", "720dpi", std::nullopt}));

TEST(QueueOptionTableTest, EveryRecordValueWrittenReadsBack) {
    for (const QueueOption& option : QueueOptionTable()) {
        for (const OptionKeyword& keyword : option.keywords) {
            for (const std::string& text : TextsForRecordValue(option, keyword.value)) {
                EXPECT_EQ(RecordValueOf(option, text), keyword.value) << option.name << "=" << text;
            }
        }
    }
}

TEST(QueueOptionTableTest, OptionsArriveInEveryFieldTheyMeet) {
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    const OptionValues options = {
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
    ApplyQueueOptions(options, {}, record);
    EXPECT_EQ(record.GetInt(Field::dmCopies), 3);
    EXPECT_EQ(record.GetInt(Field::dmCollateFlag), 0);
    EXPECT_EQ(record.GetInt(Field::dmOrientation), 2);
    EXPECT_EQ(record.GetInt(Field::dmOrientationPrivate), 2);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 11);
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

TEST(QueueOptionTableTest, UnsupportedUnknownAndForeignOptionsLeaveTheRecordAlone) {
    const DriverDevMode defaults = MakeDriverDefaultSettings().devMode;
    DriverDevMode record = defaults;
    const OptionValues options = {
        {"media", "na_foolscap_8.5x13in"}, // in the table, not on this queue
        {"printer-resolution", "2400dpi"}, // the same
        {"number-up", "16"},               // on the queue, not in the record
        {"PageSize", "A4"},                // not in the table
        {"sides", "two-sided-long-edge"},
    };
    const SupportedOptions supported = {
        {"media", {{"na_letter_8.5x11in", "iso_a4_210x297mm"}, {}}},
        {"printer-resolution", {{"300dpi", "600dpi", "1200dpi"}, {}}},
        {"number-up", {{"1", "2", "4", "6", "9", "16"}, {}}},
    };
    ApplyQueueOptions(options, supported, record);
    EXPECT_EQ(record, defaults);
}

class UserOptionChangesTest : public ::testing::Test {
protected:
    // What the print service reports for a queue with a printer description.
    const OptionValues queueDefaults = {
        {"copies", "1"},
        {"number-up", "1"},
        {"media", "na_letter_8.5x11in"},
        {"print-color-mode", "color"},
        {"output-bin", "upper"},
        {"printer-resolution", "600dpi"},
    };
    const SupportedOptions supported = {
        {"copies", {{}, {{1, 9999}}}},
        {"media",
         {{"na_letter_8.5x11in", "na_legal_8.5x14in", "iso_a4_210x297mm", "iso_a5_148x210mm"}, {}}},
        {"media-source", {{"auto", "top", "tray-2"}, {}}},
        {"output-bin", {{"upper"}, {}}},
        {"number-up", {{"1", "2", "4", "6", "9", "16"}, {}}},
        {"orientation-requested", {{"3", "4", "5", "6"}, {}}},
        {"print-color-mode", {{"monochrome", "color"}, {}}},
        {"printer-resolution", {{"300dpi", "600dpi", "1200dpi"}, {}}},
        {"multiple-document-handling",
         {{"separate-documents-uncollated-copies", "separate-documents-collated-copies"}, {}}},
    };

    std::optional<std::optional<std::string>> ChangeOf(const std::vector<UserOptionChange>& changes,
                                                       const std::string& name) {
        for (const UserOptionChange& change : changes) {
            if (change.name == name) {
                return change.value;
            }
        }
        return std::nullopt;
    }
};

TEST_F(UserOptionChangesTest, TheDriverDefaultsAreTheQueueDefaults) {
    const DriverDevMode record = MakeDriverDefaultSettings().devMode;
    for (const UserOptionChange& change : UserOptionChanges(record, queueDefaults, supported)) {
        EXPECT_EQ(change.value, std::nullopt) << change.name << "=" << *change.value;
    }
}

TEST_F(UserOptionChangesTest, ChoicesThatDifferFromTheQueueAreSetAndOthersDropped) {
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmCopies, 2);
    record.SetInt(Field::dmPaperSize, 9);
    record.SetInt(Field::dmOrientation, 2);
    record.SetInt(Field::dmPagesPerSheet, 2);
    record.SetInt(Field::dmColorConfig, 1, 0);
    record.SetInt(Field::dmCollateFlag, 0);
    const std::vector<UserOptionChange> changes =
        UserOptionChanges(record, queueDefaults, supported);
    EXPECT_EQ(ChangeOf(changes, "copies"), std::optional<std::string>("2"));
    EXPECT_EQ(ChangeOf(changes, "media"), std::optional<std::string>("iso_a4_210x297mm"));
    EXPECT_EQ(ChangeOf(changes, "orientation-requested"), std::optional<std::string>("4"));
    EXPECT_EQ(ChangeOf(changes, "number-up"), std::optional<std::string>("2"));
    EXPECT_EQ(ChangeOf(changes, "print-color-mode"), std::optional<std::string>("monochrome"));
    EXPECT_EQ(ChangeOf(changes, "multiple-document-handling"),
              std::optional<std::string>("separate-documents-uncollated-copies"));
    // The queue's own bin name is the one written.
    EXPECT_EQ(ChangeOf(changes, "output-bin"),
              std::optional<std::optional<std::string>>(std::optional<std::string>()));
    record.SetInt(Field::dmOutputBin, 1);
    EXPECT_EQ(ChangeOf(UserOptionChanges(record, {}, supported), "output-bin"),
              std::optional<std::string>("upper"));
}

TEST_F(UserOptionChangesTest, ValuesTheQueueDoesNotSupportOrTheTableCannotSayAreNotWritten) {
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmPagesPerSheet, 8);   // not among 1, 2, 4, 6, 9, 16
    record.SetInt(Field::dmPaperSize, 14);      // Folio: not on this queue
    record.SetInt(Field::dmPrintQuality, 2400); // not on this queue
    const std::vector<UserOptionChange> changes =
        UserOptionChanges(record, queueDefaults, supported);
    EXPECT_FALSE(ChangeOf(changes, "number-up"));
    EXPECT_FALSE(ChangeOf(changes, "media"));
    EXPECT_FALSE(ChangeOf(changes, "printer-resolution"));
    record.SetInt(Field::dmPaperSize, 71); // Universal has no standard name
    EXPECT_FALSE(ChangeOf(UserOptionChanges(record, queueDefaults, {}), "media"));
}

TEST_F(UserOptionChangesTest, AQueueDefaultByAnotherNameIsStillTheDefault) {
    DriverDevMode record = MakeDriverDefaultSettings().devMode;
    record.SetInt(Field::dmPaperSize, 9);
    const OptionValues legacyDefaults = {{"media", "A4"}, {"printer-resolution", "600x600dpi"}};
    const std::vector<UserOptionChange> changes = UserOptionChanges(record, legacyDefaults, {});
    EXPECT_EQ(ChangeOf(changes, "media"),
              std::optional<std::optional<std::string>>(std::optional<std::string>()));
    EXPECT_EQ(ChangeOf(changes, "printer-resolution"),
              std::optional<std::optional<std::string>>(std::optional<std::string>()));
}

} // namespace
} // namespace orvante

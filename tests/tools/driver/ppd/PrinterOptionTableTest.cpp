/*
 * Checks the printer option table against the printer description file named by ORVANTE_PPD, and
 * checks the table's own conversions between driver records and option texts. ReadPpd parses that
 * file once per suite into a map of options, each with its choices, default, custom flag and
 * custom parameters, and it also keeps every raw line. The PrinterDescription tests compare that
 * map with the PrinterOptionTable rows in both directions, with the driver defaults and with
 * length limits. The plain PrinterOptionTable tests need no file: they set fields in a defaulted
 * DriverDevMode, render them with PrinterOptionText, read texts back with ReadPrinterOptionText,
 * and check that rejected texts leave the record unchanged.
 */
#include "tools/driver/ppd/PrinterOptionTable.h"

#include "model/DriverDefaults.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace orvante {
namespace {

// What the tests need of a printer description: its options, their choices and defaults, and
// their custom values' one parameter.
struct PpdParameter {
    // The parameter's type word as read from the line; the tests compare it with "string" or
    // "int".
    std::string type;
    // Bounds are filled by sscanf's %lld, so they must stay long long.
    long long min = 0;
    long long max = 0;
};

// Choices are a set, so the comparison with a row ignores order and duplicate lines; defaultChoice
// stays empty when no *Default line names the option.
struct PpdOptionEntry {
    std::set<std::string> choices;
    std::string defaultChoice;
    bool custom = false;
    std::vector<PpdParameter> parameters;
};

struct PpdFile {
    std::map<std::string, PpdOptionEntry> options;
    // Every physical line in file order, including the lines inside quoted strings, so the length
    // test sees all of them.
    std::vector<std::string> lines;
};

// Takes the text from `from` up to the first space, slash or colon, or to the line's end. For
// example, "*OpenUI *Duplex/Two Sided: PickOne" read from 9, the length of "*OpenUI *", gives
// "Duplex".
std::string Keyword(const std::string& line, std::size_t from) {
    const std::size_t end = line.find_first_of(" /:", from);
    return line.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

PpdFile ReadPpd(const std::string& path) {
    PpdFile ppd;
    std::ifstream in(path);
    std::string line;
    std::string open;
    bool inString = false;
    while (std::getline(in, line)) {
        ppd.lines.push_back(line);
        // A quoted value may run over several lines, and an odd count of quotes opens or closes
        // one. Lines inside such a value are skipped, so their text is never taken for a keyword.
        const bool oddQuotes = std::ranges::count(line, '"') % 2 == 1;
        if (inString) {
            inString = !oddQuotes;
            continue;
        }
        inString = oddQuotes;
        // Opening an option creates its entry even when no choice line follows, and it makes later
        // "*NAME " lines count as its choices until *CloseUI.
        if (line.starts_with("*OpenUI *")) {
            open = Keyword(line, 9);
            ppd.options[open];
        } else if (line.starts_with("*CloseUI")) {
            open.clear();
        } else if (line.starts_with("*Default")) {
            const std::string name = Keyword(line, 8);
            const std::size_t colon = line.find(": ");
            if (colon != std::string::npos && ppd.options.contains(name)) {
                ppd.options[name].defaultChoice = line.substr(colon + 2);
            }
        } else if (line.starts_with("*ParamCustom")) {
            // The line is parsed as order, type, minimum and maximum after the colon:
            // "*ParamCustomX P/Text: 1 int 1 9" adds {int, 1, 9} to X. A line with fewer than four
            // fields adds nothing, and the type is cut at 15 characters.
            const std::string name = Keyword(line, 12);
            PpdParameter parameter;
            char type[16] = {};
            int order = 0;
            const std::size_t colon = line.find(": ");
            if (std::sscanf(line.c_str() + colon + 2, "%d %15s %lld %lld", &order, type,
                            &parameter.min, &parameter.max) == 4) {
                parameter.type = type;
                ppd.options[name].parameters.push_back(parameter);
            }
        } else if (line.starts_with("*Custom")) {
            // Marks the option custom, and creates its entry if no *OpenUI came before.
            ppd.options[Keyword(line, 7)].custom = true;
        } else if (!open.empty() && line.starts_with("*" + open + " ")) {
            ppd.options[open].choices.insert(Keyword(line, open.size() + 2));
        }
    }
    return ppd;
}

class PrinterDescription : public ::testing::Test {
protected:
    // Parsed once for the whole suite. A file that cannot be opened leaves the map empty, which
    // the first test's assertion reports.
    static void SetUpTestSuite() { s_ppd = ReadPpd(ORVANTE_PPD); }
    static PpdFile s_ppd;
};
PpdFile PrinterDescription::s_ppd;

// Each PpdOption row must appear in the file with exactly its choice keywords and a matching
// custom flag. Rows of any other kind must not appear as options at all.
TEST_F(PrinterDescription, EveryPpdRowIsAnOptionWithExactlyTheRowsChoicesAndCustomValue) {
    ASSERT_FALSE(s_ppd.options.empty()) << ORVANTE_PPD;
    for (const PrinterOption& row : PrinterOptionTable()) {
        if (row.kind != PrinterOptionKind::PpdOption) {
            EXPECT_FALSE(s_ppd.options.contains(std::string(row.option))) << row.option;
            continue;
        }
        SCOPED_TRACE(std::string(row.option));
        const auto found = s_ppd.options.find(std::string(row.option));
        ASSERT_NE(found, s_ppd.options.end());
        const PpdOptionEntry& option = found->second;
        std::set<std::string> keywords;
        for (const PrinterChoice& choice : row.choices) {
            keywords.insert(std::string(choice.keyword));
        }
        EXPECT_EQ(option.choices, keywords);
        EXPECT_EQ(option.custom, row.custom != PrinterCustomForm::None);
        if (row.custom != PrinterCustomForm::None) {
            // One parameter: lp drops a value of several before any filter sees it.
            ASSERT_EQ(option.parameters.size(), 1u);
            // The Text form must give a "string" parameter and every other custom form an "int"
            // one, with the row's bounds.
            EXPECT_EQ(option.parameters[0].type,
                      row.custom == PrinterCustomForm::Text ? "string" : "int");
            EXPECT_EQ(option.parameters[0].min, row.min);
            EXPECT_EQ(option.parameters[0].max, row.max);
        }
    }
}

// Checks the other direction: each option the file offers must have a table row of kind PpdOption.
TEST_F(PrinterDescription, EveryOptionOfThePpdIsInTheTable) {
    for (const auto& [name, option] : s_ppd.options) {
        // Entries with no choice lines are skipped too, such as those created only by *Custom or
        // *ParamCustom lines.
        if (name == "PageRegion" || option.choices.empty()) {
            continue; // the page size's twin for the print service's own use
        }
        const PrinterOption* row = FindPrinterOption(name);
        ASSERT_NE(row, nullptr) << name;
        EXPECT_EQ(row->kind, PrinterOptionKind::PpdOption) << name;
    }
}

// The record that ApplyDriverDefaults fills, rendered through each row, must give the file's
// *Default value for that option.
TEST_F(PrinterDescription, DefaultsAreTheDriverDefaults) {
    DriverDevMode defaults;
    ApplyDriverDefaults(defaults);
    for (const PrinterOption& row : PrinterOptionTable()) {
        // The driver's default watermark text is empty, which no option value can carry.
        if (row.kind != PrinterOptionKind::PpdOption || row.field == Field::dmWatermarkText) {
            continue;
        }
        EXPECT_EQ(PrinterOptionText(row, defaults),
                  s_ppd.options[std::string(row.option)].defaultChoice)
            << row.option;
    }
}

// Each raw line may have at most 255 characters, and each option name at most 40.
TEST_F(PrinterDescription, LinesFitThePrintServicesLimit) {
    for (const std::string& line : s_ppd.lines) {
        EXPECT_LE(line.size(), 255u) << line;
    }
    for (const auto& [name, option] : s_ppd.options) {
        EXPECT_LE(name.size(), 40u) << name;
    }
}

// Table invariants: no field and no option name appears in two rows, each row has a meaning, and
// FindPrinterOptionOf returns that very row by address. Every driver-only setting must have no
// row.
TEST(PrinterOptionTable, EachFieldHasOneRowAndDriverOnlyFieldsNone) {
    std::set<Field> fields;
    std::set<std::string_view> names;
    for (const PrinterOption& row : PrinterOptionTable()) {
        EXPECT_TRUE(fields.insert(row.field).second) << row.option;
        EXPECT_TRUE(names.insert(row.option).second) << row.option;
        EXPECT_FALSE(row.meaning.empty()) << row.option;
        EXPECT_EQ(FindPrinterOptionOf(row.field), &row);
    }
    for (const DriverOnlySetting& setting : DriverOnlySettings()) {
        EXPECT_EQ(FindPrinterOptionOf(setting.field), nullptr) << setting.what;
    }
}

// Each case sets one field and expects the rendered text, or nullopt where the value cannot be
// expressed. For OrvWmSize, 96 is a listed choice and prints as "96", 100 goes through the custom
// form as "Custom.100", and 351 has no text. Every text is then read into a fresh defaulted record
// and must give back the same value.
TEST(PrinterOptionTable, RecordValuesAndTheirTexts) {
    struct Case {
        std::string_view option;
        std::int64_t value;
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"OrvWmSize", 96, "96"},
        {"OrvWmSize", 100, "Custom.100"},
        {"OrvWmSize", 351, std::nullopt},
        {"OrvWmX", -20, "Custom.-20"},
        {"OrvWmX", 0, "0"},
        {"OrvScaling", 50, "50"},
        {"OrvScaling", 5, std::nullopt},
        {"OrvRotation", 45, std::nullopt},
        {"OrvPagePolicy", -1, "Printer"},
        {"OrvJobTimeout", 120, "Custom.120"},
        {"copies", 3, "3"},
        {"multiple-document-handling", 0, "separate-documents-uncollated-copies"},
        {"MediaType", 3, "ThickStock"},
        {"MediaType", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const PrinterOption* row = FindPrinterOption(c.option);
        ASSERT_NE(row, nullptr) << c.option;
        DriverDevMode record;
        ApplyDriverDefaults(record);
        // Set after the defaults, so this field is the only one that differs from a default
        // record.
        record.SetInt(row->field, c.value);
        EXPECT_EQ(PrinterOptionText(*row, record), c.text) << c.option << " " << c.value;
        if (c.text) {
            DriverDevMode read;
            ApplyDriverDefaults(read);
            ASSERT_TRUE(ReadPrinterOptionText(*row, *c.text, read)) << *c.text;
            EXPECT_EQ(read.GetInt(row->field), c.value) << *c.text;
        }
    }
}

// A listed watermark such as "DRAFT" stays as it is, and other text is sent as "Custom." followed
// by the text. Empty text and a byte outside ASCII give no option text.
TEST(PrinterOptionTable, WatermarkTexts) {
    const PrinterOption& row = *FindPrinterOption("OrvWmText");
    struct Case {
        std::string text;
        std::optional<std::string> option;
    };
    const Case cases[] = {
        {"DRAFT", "DRAFT"},
        {"TOP SECRET (copy 2)", "Custom.TOP SECRET (copy 2)"},
        {"", std::nullopt},
        {"caf\xe9", std::nullopt}, // the printer's fonts show no accented letter as sent
    };
    for (const Case& c : cases) {
        DriverDevMode record;
        ApplyDriverDefaults(record);
        record.SetText(Field::dmWatermarkText, c.text);
        EXPECT_EQ(PrinterOptionText(row, record), c.option) << c.text;
        if (c.option) {
            DriverDevMode read;
            // The read target is not defaulted here, so the read itself must store the text.
            ASSERT_TRUE(ReadPrinterOptionText(row, *c.option, read));
            EXPECT_EQ(read.GetText(Field::dmWatermarkText), c.text);
        }
    }
}

// Each text must be refused with false: a non-numeric or refused custom value, 100 given as a
// plain choice, an empty custom text, a custom form on options that take none, and a size that is
// not a choice.
TEST(PrinterOptionTable, TextsThatStandForNothingLeaveTheRecordAlone) {
    struct Case {
        std::string_view option;
        std::string_view text;
    };
    const Case cases[] = {
        {"OrvWmSize", "Custom.abc"}, {"OrvWmSize", "Custom.3"}, {"OrvWmSize", "100"},
        {"OrvWmText", "Custom."},    {"copies", "Custom.3"},    {"OrvRotation", "Custom.45"},
        {"PageSize", "A3"},
    };
    for (const Case& c : cases) {
        const PrinterOption* row = FindPrinterOption(c.option);
        ASSERT_NE(row, nullptr) << c.option;
        DriverDevMode record;
        ApplyDriverDefaults(record);
        // A copy taken before the read, so a refused read can be shown to change no field.
        const DriverDevMode before = record;
        EXPECT_FALSE(ReadPrinterOptionText(*row, c.text, record)) << c.option << "=" << c.text;
        EXPECT_TRUE(record == before) << c.text;
    }
}

// One option text can write several fields: "1200dpi" sets three resolution fields to 1200, and
// "Gray" sets both dmColor and dmColorConfig to 1.
TEST(PrinterOptionTable, CoupledFieldsAreWrittenTogether) {
    DriverDevMode record;
    ApplyDriverDefaults(record);
    ASSERT_TRUE(ReadPrinterOptionText(*FindPrinterOption("Resolution"), "1200dpi", record));
    EXPECT_EQ(record.GetInt(Field::dmPrintQuality), 1200);
    EXPECT_EQ(record.GetInt(Field::dmYResolution), 1200);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 1200);
    ASSERT_TRUE(ReadPrinterOptionText(*FindPrinterOption("ColorModel"), "Gray", record));
    EXPECT_EQ(record.GetInt(Field::dmColor), 1);
    EXPECT_EQ(record.GetInt(Field::dmColorConfig, 0), 1);
}

} // namespace
} // namespace orvante

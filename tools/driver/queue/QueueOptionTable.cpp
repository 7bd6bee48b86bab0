/*
 * Maps print-queue options, given by standard attribute name or by printer-description keyword, to
 * fields of the driver's record in both directions. kTable holds the hand-written rows, and
 * AllRows adds one generated row for each printer-table row whose field none of them carries; the
 * combined list is built once on first use. ApplyQueueOptions writes a queue's user options,
 * falling back to its defaults, into a record. ChangedOptions compares an opening and an edited
 * record to find the rows that differ, and PlanUserOptions turns those rows into settings to
 * write, user options to remove, and rows the queue cannot print. Text rows (every generated row
 * and the page range) go through RowText and ReadRowText; the others go through record values,
 * using the keyword tables, the description's choices and the queue's supported values.
 */
#include "tools/driver/queue/QueueOptionTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cups/cups.h>

namespace orvante {

namespace {

// Each FieldSlot names a record field and an optional index; WriteOptionField writes a row's value
// to every slot, while ReadOptionField reads only the first.
constexpr std::array kCopiesFields = {FieldSlot{Field::dmCopies}};
constexpr std::array kCollateFields = {FieldSlot{Field::dmCollateFlag}};
// Orientation is written to both fields but read back from dmOrientation alone.
constexpr std::array kOrientationFields = {FieldSlot{Field::dmOrientation},
                                           FieldSlot{Field::dmOrientationPrivate}};
constexpr std::array kPaperSizeFields = {FieldSlot{Field::dmPaperSize}};
constexpr std::array kSourceFields = {FieldSlot{Field::dmDefaultSource}};
constexpr std::array kOutputBinFields = {FieldSlot{Field::dmOutputBin}};
constexpr std::array kPagesPerSheetFields = {FieldSlot{Field::dmPagesPerSheet}};
constexpr std::array kPageBorderFields = {FieldSlot{Field::dmPrintPageBorders}};
constexpr std::array kMirrorFields = {FieldSlot{Field::dmMirrorImage}};
// The colour model byte is what the driver renders by; dmColor is kept equal to it.
constexpr std::array kColorModelFields = {FieldSlot{Field::dmColorConfig, 0},
                                          FieldSlot{Field::dmColor}};
// One dpi value goes into all three fields, which is why ParseResolution accepts only equal
// resolutions in both directions.
constexpr std::array kResolutionFields = {FieldSlot{Field::dmPrintQuality},
                                          FieldSlot{Field::dmYResolution},
                                          FieldSlot{Field::dmResolution}};

// Each keyword pairs queue text with a record value; RecordValueOf matches them after
// CanonicalOptionText, so case does not matter for keyword rows.
constexpr std::array kCollateKeywords = {
    OptionKeyword{"separate-documents-collated-copies", 1},
    OptionKeyword{"separate-documents-uncollated-copies", 0},
};
// The queue gives orientation as numbers in text form, so "3" becomes 1 in dmOrientation.
constexpr std::array kOrientationKeywords = {
    OptionKeyword{"3", 1}, // portrait
    OptionKeyword{"4", 2}, // landscape
};
// The sheet's paper sizes that have a standard name; the printer's own sizes (Universal,
// Foolscap 8 x 13 in, SP Folio) have none and are never written.
constexpr std::array kPaperSizeKeywords = {
    OptionKeyword{"na_letter_8.5x11in", 1},       OptionKeyword{"na_legal_8.5x14in", 5},
    OptionKeyword{"na_executive_7.25x10.5in", 7}, OptionKeyword{"iso_a4_210x297mm", 9},
    OptionKeyword{"jis_b5_182x257mm", 13},        OptionKeyword{"na_foolscap_8.5x13in", 14},
    OptionKeyword{"na_govt-letter_8x10in", 84},   OptionKeyword{"iso_b5_176x250mm", 82},
    OptionKeyword{"iso_dl_110x220mm", 27},        OptionKeyword{"na_number-10_4.125x9.5in", 20},
    OptionKeyword{"na_invoice_5.5x8.5in", 6},     OptionKeyword{"iso_a5_148x210mm", 11},
};
// The source value that SourceOffered holds back unless the optional input bin is installed; it is
// the value of "tray-2" below.
constexpr std::int64_t kOptionalTraySource = 27;
// "top" and "upper" share value 1, so TextsForRecordValue(1) returns both in table order, and
// QueueTextFor writes "top" unless the queue supports only "upper".
constexpr std::array kSourceKeywords = {
    OptionKeyword{"auto", 7},
    OptionKeyword{"top", 1},
    OptionKeyword{"upper", 1},
    OptionKeyword{"tray-2", 27},
};
// As with the sources, value 1 turns back into "top" first, then "upper".
constexpr std::array kOutputBinKeywords = {
    OptionKeyword{"top", 1},
    OptionKeyword{"upper", 1},
};
// 9 and 16 only as rows x columns of the printer's N-up: the print service prints 1, 2, 4, 6,
// 9 or 16 page images per sheet.
constexpr std::array kPagesPerSheetKeywords = {
    OptionKeyword{"1", 1}, OptionKeyword{"2", 2}, OptionKeyword{"4", 4},   OptionKeyword{"6", 6},
    OptionKeyword{"8", 8}, OptionKeyword{"9", 9}, OptionKeyword{"16", 16},
};
// The first and last page of the range, read and written only by the PageRange code in RowText and
// ReadRowText.
constexpr std::array kPageRangeFields = {FieldSlot{Field::dmPageRangeFirst},
                                         FieldSlot{Field::dmPageRangeLast}};
// A range of 1 to this page means the whole document: RowText gives empty text for it, and
// TextRowValue supplies it when neither the user nor the queue sets a range.
constexpr std::int64_t kLastPossiblePage = 32766;
constexpr std::array kPageBorderKeywords = {
    OptionKeyword{"none", 0},
    OptionKeyword{"single", 1},
};
// Several spellings read to each value; written back, 0 and 1 become "false" and "true", the first
// of each in table order.
constexpr std::array kMirrorKeywords = {
    OptionKeyword{"false", 0}, OptionKeyword{"true", 1}, OptionKeyword{"no", 0},
    OptionKeyword{"yes", 1},   OptionKeyword{"off", 0},  OptionKeyword{"on", 1},
};
// The value goes to index 0 of dmColorConfig and to dmColor alike.
constexpr std::array kColorModelKeywords = {
    OptionKeyword{"color", 2},
    OptionKeyword{"monochrome", 1},
};
// Queue text is compared in ParseResolution's form, so "600x600dpi" and "600DPI" both match
// "600dpi".
constexpr std::array kResolutionKeywords = {
    OptionKeyword{"300dpi", 300},
    OptionKeyword{"600dpi", 600},
    OptionKeyword{"1200dpi", 1200},
    OptionKeyword{"2400dpi", 2400},
};

// The choices a printer description may give each value, in the order they are looked
// for; the description's own spelling is the one written.
constexpr std::array kSourcePpdChoices = {
    OptionKeyword{"Auto", 7},   OptionKeyword{"AutoSelect", 7}, OptionKeyword{"Upper", 1},
    OptionKeyword{"Top", 1},    OptionKeyword{"Tray1", 1},      OptionKeyword{"Tray2", 27},
    OptionKeyword{"Lower", 27},
};
// Output bins match the description's choices case-insensitively; writing value 1 tries "Upper"
// before "Top".
constexpr std::array kOutputBinPpdChoices = {
    OptionKeyword{"Upper", 1},
    OptionKeyword{"Top", 1},
};
// For value 2, PpdChoiceFor tries RGB, then CMYK, then Color, and writes the first one the
// description offers.
constexpr std::array kColorModelPpdChoices = {
    OptionKeyword{"RGB", 2},  OptionKeyword{"CMYK", 2},      OptionKeyword{"Color", 2},
    OptionKeyword{"Gray", 1}, OptionKeyword{"Grayscale", 1},
};
// The Paper page lists the optional tray only while the optional input bin is installed, and
// takes a source it does not list back to Match Paper Size.
bool SourceOffered(std::int64_t value, const DriverDevMode& record) {
    // For example, value 27 without dmHasOptionalInputBin set gives false, and ApplyQueueOptions
    // leaves dmDefaultSource as it was.
    return value != kOptionalTraySource || record.IsFlagSet(Field::dmHasOptionalInputBin);
}

// The pages per sheet of the printer's grid, e.g. 3 rows by 3 columns gives 9, one of the values
// only that grid can have.
std::int64_t PrinterNupOf(const DriverDevMode& record) {
    return record.GetInt(Field::dmNumberOfRows) * record.GetInt(Field::dmNumberOfCols);
}

// The values dmPagesPerSheet itself can hold; 9 and 16 are not among them.
bool IsPagesPerSheetChoice(std::int64_t value) {
    return value == 1 || value == 2 || value == 4 || value == 6 || value == 8;
}

// While the printer does the N-up, the queue's number-up is read back only when it is the
// record's own grid; otherwise it goes to the pages per sheet.
bool NumberUpOffered(std::int64_t value, const DriverDevMode& record) {
    // With the printer's N-up, only the grid's product is accepted (a 2 x 2 grid takes 4 and
    // refuses 6), and WriteOptionField then leaves the record unchanged.
    if (record.GetInt(Field::dmNupByPrinter) == 1) {
        return PrinterNupOf(record) == value;
    }
    // Without it, the value must be one the pages-per-sheet field can hold.
    return IsPagesPerSheetChoice(value);
}

// PageRegion is what a description sets for a page size fed by hand: one setting with
// PageSize.
constexpr std::array<std::string_view, 1> kPageSizeAliases = {"PageRegion"};

// Row order is the order in which ApplyQueueOptions writes and ChangedOptions reports;
// media-source comes before media because a paper size write indexes dmSourcePaperSize by the
// dmDefaultSource already written.
const std::array kTable = {
    QueueOption{.name = "copies",
                .label = "Copies",
                .fields = kCopiesFields,
                .form = OptionForm::Count,
                .min = 1,
                .max = 9999,
                .implicitDefault = "1"},
    QueueOption{.name = "multiple-document-handling",
                .label = "Collate",
                .fields = kCollateFields,
                .keywords = kCollateKeywords,
                .rule = OptionRule::Collation},
    QueueOption{.name = "orientation-requested",
                .label = "Orientation",
                .fields = kOrientationFields,
                .keywords = kOrientationKeywords,
                .implicitDefault = "3"},
    // Before the paper size, which goes into the slot of the source read here.
    QueueOption{.name = "media-source",
                .label = "Paper Source",
                .fields = kSourceFields,
                .keywords = kSourceKeywords,
                .implicitDefault = "auto",
                .ppd = {.keyword = "InputSlot", .choices = kSourcePpdChoices},
                .offered = SourceOffered},
    QueueOption{.name = "media",
                .label = "Paper Size",
                .fields = kPaperSizeFields,
                .form = OptionForm::Media,
                .keywords = kPaperSizeKeywords,
                .ppd = {.keyword = "PageSize", .aliases = kPageSizeAliases},
                .rule = OptionRule::PaperSize},
    QueueOption{.name = "output-bin",
                .label = "Output Bin",
                .fields = kOutputBinFields,
                .keywords = kOutputBinKeywords,
                .ppd = {.keyword = "OutputBin", .choices = kOutputBinPpdChoices}},
    QueueOption{.name = "number-up",
                .label = "Layout",
                .fields = kPagesPerSheetFields,
                .keywords = kPagesPerSheetKeywords,
                .implicitDefault = "1",
                .rule = OptionRule::NumberUp,
                .offered = NumberUpOffered},
    QueueOption{.name = "page-border",
                .label = "Page Border",
                .fields = kPageBorderFields,
                .keywords = kPageBorderKeywords,
                .implicitDefault = "none"},
    QueueOption{.name = "mirror",
                .label = "Mirror Image",
                .fields = kMirrorFields,
                .keywords = kMirrorKeywords,
                .implicitDefault = "false"},
    QueueOption{.name = "print-color-mode",
                .label = "Color Model",
                .fields = kColorModelFields,
                .keywords = kColorModelKeywords,
                .ppd = {.keyword = "ColorModel", .choices = kColorModelPpdChoices}},
    QueueOption{.name = "printer-resolution",
                .label = "Resolution",
                .fields = kResolutionFields,
                .form = OptionForm::Resolution,
                .keywords = kResolutionKeywords,
                .ppd = {.keyword = "Resolution"}},
    QueueOption{.name = "page-ranges",
                .label = "Page Range",
                .fields = kPageRangeFields,
                .rule = OptionRule::PageRange},
};

// True when any hand-written row has a slot on the field, so the printer table's row for that
// field is not added a second time.
bool CarriedByHandRow(Field field) {
    return std::ranges::any_of(kTable, [&](const QueueOption& option) {
        return std::ranges::any_of(option.fields,
                                   [&](const FieldSlot& slot) { return slot.field == field; });
    });
}

// The rows above, then one for each row of the printer table whose field none of them
// carries: one list says what reaches the printer, the rows above only add what a queue
// without the printer's description understands.
struct Rows {
    // Storage for the one-slot spans of the generated rows; at most one slot is pushed per printer
    // row, so the reserve keeps every earlier span valid.
    std::vector<FieldSlot> slots;
    // The hand-written rows first, then one generated row per printer row not already carried.
    std::vector<QueueOption> options;

    Rows() {
        // Each printer row's field decides whether it gets a generated row, since the hand-written
        // rows take precedence.
        const std::span<const PrinterOption> printer = PrinterOptionTable();
        slots.reserve(printer.size()); // the rows' spans point into it
        options.assign(kTable.begin(), kTable.end());
        for (const PrinterOption& row : printer) {
            if (CarriedByHandRow(row.field)) {
                continue;
            }
            slots.push_back(FieldSlot{row.field});
            // A job-attribute row is known to the queue by its standard name, any other by a
            // description keyword; the empty name makes HasName and OptionId fall back to that
            // keyword.
            const bool standard = row.kind == PrinterOptionKind::JobAttribute;
            // Setting .printer makes every generated row a text row for IsTextRow.
            options.push_back(
                QueueOption{.name = standard ? row.option : std::string_view(),
                            .label = row.meaning,
                            .fields = std::span(&slots.back(), 1),
                            .ppd = {.keyword = standard ? std::string_view() : row.option},
                            .printer = &row});
        }
    }
};

// A function-local static, built on the first call and kept for the program's lifetime, so spans
// and pointers into it stay valid.
const std::vector<QueueOption>& AllRows() {
    static const Rows rows;
    return rows.options;
}

// The field's spec decides between GetText and GetInt in ChangedOptions and RowText.
bool IsTextField(Field field) {
    return SpecOf(field).type == FieldType::Text;
}

// Passing each character as unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// "600dpi" or "600x600dpi"; a resolution of unequal directions has no record form.
std::optional<std::int64_t> ParseResolution(std::string_view text) {
    // Example: "600x600DPI" lowers to "600x600dpi", loses the suffix, and both sides parse to 600,
    // so the result is 600; "600x300dpi" gives no value.
    const std::string lower = Lower(text);
    std::string_view rest = lower;
    if (!rest.ends_with("dpi")) {
        return std::nullopt;
    }
    rest.remove_suffix(3);
    // Without an 'x', substr(0, npos) takes the whole rest as the single number.
    const std::size_t cross = rest.find('x');
    const std::optional<std::int64_t> across = ParseInteger(rest.substr(0, cross));
    if (!across || *across <= 0) {
        return std::nullopt;
    }
    if (cross != std::string_view::npos && ParseInteger(rest.substr(cross + 1)) != across) {
        return std::nullopt;
    }
    return across;
}

// The standard name of a paper size given by its standard, legacy or printer-description
// name; the library's answers live in a buffer of its own, so they are copied at once.
std::string CanonicalMedia(std::string_view text) {
    const std::string name(text);
    // The lookups are tried in order: standard name, legacy name, then description name; the first
    // with a standard name wins, and text none of them knows is only lowercased.
    for (auto lookup : {pwgMediaForPWG, pwgMediaForLegacy, pwgMediaForPPD}) {
        if (const pwg_media_t* media = lookup(name.c_str()); media != nullptr && media->pwg) {
            return media->pwg;
        }
    }
    return Lower(text);
}

// Description keywords and table texts are compared without regard to case.
bool SameKeyword(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

bool HasName(std::string_view name) {
    return !name.empty();
}

// The printer description's choices for a row, when the queue has one naming its keyword.
const std::vector<PpdChoice>* PpdChoicesOf(const QueueOption& option, const QueueState& queue) {
    // A row without a description keyword never uses the description, even when the queue has one.
    if (option.ppd.keyword.empty()) {
        return nullptr;
    }
    // queue.ppd maps each description keyword to its list of choices.
    const auto found = queue.ppd.find(option.ppd.keyword);
    return found == queue.ppd.end() ? nullptr : &found->second;
}

const PpdChoice* FindPpdChoice(const std::vector<PpdChoice>& choices, std::string_view keyword) {
    const auto found = std::ranges::find_if(
        choices, [&](const PpdChoice& choice) { return SameKeyword(choice.keyword, keyword); });
    return found == choices.end() ? nullptr : &*found;
}

// The record value a printer description's choice stands for.
std::optional<std::int64_t> ValueOfPpdChoice(const QueueOption& option,
                                             const std::vector<PpdChoice>& choices,
                                             std::string_view text) {
    // A choice the description does not offer has no value.
    const PpdChoice* choice = FindPpdChoice(choices, text);
    if (choice == nullptr) {
        return std::nullopt;
    }
    switch (option.form) {
    case OptionForm::Media:
        // A paper size goes by the standard name the description gives the choice; a choice
        // without one has no value.
        return choice->standard.empty() ? std::nullopt : RecordValueOf(option, choice->standard);
    case OptionForm::Resolution:
        // A resolution choice such as "600dpi" is parsed like queue text.
        return RecordValueOf(option, choice->keyword);
    case OptionForm::Count:
        // A count is the choice parsed as a number, kept only within the row's min and max.
        if (const std::optional<std::int64_t> number = ParseInteger(choice->keyword);
            number && *number >= option.min && *number <= option.max) {
            return number;
        }
        return std::nullopt;
    case OptionForm::Keyword:
        break;
    }
    // Keyword rows look up the description's own spelling in the row's choice table, e.g.
    // "Grayscale" gives 1 for the colour model.
    for (const OptionKeyword& keyword : option.ppd.choices) {
        if (SameKeyword(keyword.text, choice->keyword)) {
            return keyword.value;
        }
    }
    return std::nullopt;
}

// The printer description's choice for a record value, in its own spelling.
std::optional<std::string> PpdChoiceFor(const QueueOption& option,
                                        const std::vector<PpdChoice>& choices, std::int64_t value) {
    // pick returns the description's own spelling of the first choice that matches, or none.
    const auto pick = [&](auto matches) -> std::optional<std::string> {
        const auto found = std::ranges::find_if(choices, matches);
        return found == choices.end() ? std::nullopt : std::optional(found->keyword);
    };
    switch (option.form) {
    case OptionForm::Media: {
        // A paper size uses the first table text for the value in standard form, e.g. 9 gives
        // "iso_a4_210x297mm", and looks for a choice with that standard name.
        const std::vector<std::string> texts = TextsForRecordValue(option, value);
        if (texts.empty()) {
            return std::nullopt;
        }
        const std::string standard = CanonicalMedia(texts.front());
        return pick([&](const PpdChoice& choice) { return choice.standard == standard; });
    }
    case OptionForm::Resolution:
        // Each resolution choice is parsed to its dpi and compared with the value.
        return pick([&](const PpdChoice& choice) {
            return RecordValueOf(option, choice.keyword) == value;
        });
    case OptionForm::Count:
        return pick([&](const PpdChoice& choice) { return ParseInteger(choice.keyword) == value; });
    case OptionForm::Keyword:
        break;
    }
    // Keyword rows go through the row's choice table in order, and the first entry with this value
    // that the description offers wins.
    for (const OptionKeyword& keyword : option.ppd.choices) {
        if (keyword.value != value) {
            continue;
        }
        if (const PpdChoice* choice = FindPpdChoice(choices, keyword.text)) {
            return choice->keyword;
        }
    }
    return std::nullopt;
}

// The record value of a row in one set of options: the printer description's keyword first,
// then the standard name. The first of them present decides, even when the sheet has no item
// for its value: another name's value is not the one the queue prints by.
std::optional<std::optional<std::int64_t>>
ValueIn(const QueueOption& option, const OptionValues& options, const QueueState& queue) {
    // The outer optional is empty when neither name is set; an empty inner optional means a name
    // is set but gives no value, and callers then stop without looking further.
    if (const std::vector<PpdChoice>* choices = PpdChoicesOf(option, queue)) {
        // The description's keyword decides whenever it is set, even when the standard name is
        // also set.
        if (const auto found = options.find(option.ppd.keyword); found != options.end()) {
            return ValueOfPpdChoice(option, *choices, found->second);
        }
    }
    if (HasName(option.name)) {
        if (const auto found = options.find(option.name); found != options.end()) {
            // An unsupported standard value counts as set but valueless, so no default replaces
            // it.
            if (!IsSupported(queue.supported, option, found->second)) {
                return std::optional<std::int64_t>();
            }
            return RecordValueOf(option, found->second);
        }
    }
    return std::nullopt;
}

// What the queue prints a row with when the user says nothing.
std::optional<std::int64_t> DefaultValue(const QueueOption& option, const QueueState& queue) {
    // A set but valueless queue default also ends here, without the implicit default.
    if (const auto value = ValueIn(option, queue.queueDefaults, queue)) {
        return *value;
    }
    // Only rows with a standard name have an implicit default; it goes through the same keyword
    // lookup as queue text.
    if (HasName(option.name) && !option.implicitDefault.empty()) {
        return RecordValueOf(option, option.implicitDefault);
    }
    return std::nullopt;
}

// A text row's text in the queue: the user's own, else the queue's default; for a row of the
// printer's description, only when the queue's description has the option. A page range the
// user has not set is the whole document.
std::optional<std::string> TextRowValue(const QueueOption& option, const QueueState& queue) {
    const std::string_view name = OptionId(option);
    // A description row whose keyword the queue's description lacks gets no text at all, not even
    // a default.
    if (!option.ppd.keyword.empty() && !queue.ppd.contains(option.ppd.keyword)) {
        return std::nullopt;
    }
    // The user's options are looked at before the queue's defaults, and the first one found is
    // returned as it stands.
    for (const OptionValues* options : {&queue.userOptions, &queue.queueDefaults}) {
        if (const auto found = options->find(name); found != options->end()) {
            return found->second;
        }
    }
    if (option.rule == OptionRule::PageRange) {
        // Equivalent to "1-32766", which ReadRowText reads back as the whole document.
        return "1-" + std::to_string(kLastPossiblePage);
    }
    return std::nullopt;
}

// The sheet shows a watermark by its name, and turns off one whose name it does not list: a
// watermark read from a queue into a record that names none is named by its text when that is
// a ready-made one (the printer table's listed texts).
void NameWatermarkByItsText(DriverDevMode& record) {
    // Lowercased so that "None" and "NONE" count as no name.
    const std::string name = Lower(record.GetText(Field::dmWatermarkName));
    // Nothing changes unless the watermark is on and the name is empty or "none".
    if (record.GetInt(Field::dmWatermarkOn) != 1 || !(name.empty() || name == "none")) {
        return;
    }
    const std::string text = record.GetText(Field::dmWatermarkText);
    // The text must equal, with case, one of the keywords listed by the printer row for
    // dmWatermarkText.
    const PrinterOption* row = FindPrinterOptionOf(Field::dmWatermarkText);
    if (row != nullptr &&
        std::ranges::find(row->choices, text, &PrinterChoice::keyword) != row->choices.end()) {
        record.SetText(Field::dmWatermarkName, text);
    }
}

// Whether the queue can print a text row's text: a description's option must be in the
// queue's description with that choice, or with custom values for a "Custom." text; a
// standard attribute with listed choices must be one the queue supports.
bool PrintsText(const QueueOption& option, std::string_view text, const QueueState& queue) {
    // With the description's option present, a "Custom.xyz" text is looked for as the choice
    // "Custom".
    if (const std::vector<PpdChoice>* choices = PpdChoicesOf(option, queue)) {
        const std::string_view choice =
            text.starts_with("Custom.") ? std::string_view("Custom") : text;
        return FindPpdChoice(*choices, choice) != nullptr;
    }
    if (!option.ppd.keyword.empty()) {
        return false; // the queue's description has no such option
    }
    // A standard attribute's text the printer row does not list is always accepted; a listed one
    // must be supported by the queue.
    const bool listed = option.printer != nullptr &&
                        std::ranges::find(option.printer->choices, text, &PrinterChoice::keyword) !=
                            option.printer->choices.end();
    return !listed || IsSupported(queue.supported, option, text);
}

// Adds one row's text to the plan: set it, remove the user's own setting, do nothing, or mark the
// row unprintable.
void PlanTextRow(const QueueOption& option, const DriverDevMode& edited, const QueueState& queue,
                 UserOptionPlan& plan) {
    const std::string name(OptionId(option));
    const std::optional<std::string> text = RowText(option, edited);
    // No text (e.g. an out-of-range page range) or text the queue cannot print makes the row
    // unprintable.
    if (!text || (!text->empty() && !PrintsText(option, *text, queue))) {
        plan.unprintable.push_back(&option);
        return;
    }
    const auto queueDefault = queue.queueDefaults.find(name);
    // Empty text, or text equal to the queue's default, needs no user option; only an existing
    // user option is then removed.
    const bool byDefault = text->empty() || (queueDefault != queue.queueDefaults.end() &&
                                             queueDefault->second == *text);
    if (!byDefault) {
        plan.changes.push_back({name, *text});
    } else if (queue.userOptions.contains(name)) {
        plan.changes.push_back({name, std::nullopt});
    }
}

} // namespace

// A view over the combined rows, valid for the program's lifetime.
std::span<const QueueOption> QueueOptionTable() {
    return AllRows();
}

// Matches a standard name or a description keyword; the first row in order wins, so the
// hand-written rows come before the generated ones.
const QueueOption* FindQueueOption(std::string_view name) {
    const std::vector<QueueOption>& rows = AllRows();
    const auto found = std::ranges::find_if(rows, [&](const QueueOption& option) {
        return (HasName(option.name) && option.name == name) ||
               (!option.ppd.keyword.empty() && option.ppd.keyword == name);
    });
    return found == rows.end() ? nullptr : &*found;
}

bool IsTextRow(const QueueOption& option) {
    // Generated rows carry the printer row they came from; the page range is the only hand-written
    // text row.
    return option.printer != nullptr || option.rule == OptionRule::PageRange;
}

// Every row reaching the non-range branch must have option.printer set, as IsTextRow guarantees
// for its callers.
std::optional<std::string> RowText(const QueueOption& option, const DriverDevMode& record) {
    if (option.rule == OptionRule::PageRange) {
        // The range belongs to the printer's N-up: without it the whole document prints.
        if (record.GetInt(Field::dmNupByPrinter) != 1) {
            return std::string();
        }
        const std::int64_t first = record.GetInt(Field::dmPageRangeFirst);
        const std::int64_t last = record.GetInt(Field::dmPageRangeLast);
        // A range outside 1 to kLastPossiblePage, or one ending before it starts, has no text, and
        // PlanTextRow marks it unprintable.
        if (first < 1 || last < first || last > kLastPossiblePage) {
            return std::nullopt;
        }
        // The whole document also needs no text.
        if (first == 1 && last == kLastPossiblePage) {
            return std::string();
        }
        // Example: first 3 and last 7 give "3-7".
        return std::to_string(first) + "-" + std::to_string(last);
    }
    // An empty text field of a job-attribute row reads as no setting, not as an empty value.
    if (IsTextField(option.printer->field) && record.GetText(option.printer->field).empty() &&
        option.printer->kind == PrinterOptionKind::JobAttribute) {
        return std::string();
    }
    return PrinterOptionText(*option.printer, record);
}

bool ReadRowText(const QueueOption& option, std::string_view text, DriverDevMode& record) {
    if (option.rule == OptionRule::PageRange) {
        const std::size_t dash = text.find('-');
        // A text without a dash is a single page, e.g. "5" sets both first and last to 5.
        const std::optional<std::int64_t> first = ParseInteger(text.substr(0, dash));
        const std::optional<std::int64_t> last =
            dash == std::string_view::npos ? first : ParseInteger(text.substr(dash + 1));
        // Out-of-range text is refused before any field is written, leaving the record as it was.
        if (!first || !last || *first < 1 || *last < *first || *last > kLastPossiblePage) {
            return false;
        }
        record.SetInt(Field::dmPageRangeFirst, *first);
        record.SetInt(Field::dmPageRangeLast, *last);
        // Only the printer's N-up prints part of a document; with the sheet's own layout the
        // page images would no longer be those the queue prints.
        if ((*first != 1 || *last != kLastPossiblePage) &&
            record.GetInt(Field::dmPagesPerSheet) == 1) {
            record.SetInt(Field::dmNupByPrinter, 1);
            record.SetInt(Field::dmLayoutMode, 2);
        }
        return true;
    }
    // Any other text row is read by the printer table's own parser for its row.
    return ReadPrinterOptionText(*option.printer, text, record);
}

std::string_view OptionId(const QueueOption& option) {
    // The key a row is set under in the queue's options: the standard name when it has one, else
    // the description keyword.
    return HasName(option.name) ? option.name : option.ppd.keyword;
}

std::string CanonicalOptionText(const QueueOption& option, std::string_view text) {
    switch (option.form) {
    // A count is compared as the number's decimal text; text that does not parse stays as it is.
    case OptionForm::Count:
        if (const std::optional<std::int64_t> number = ParseInteger(text)) {
            return std::to_string(*number);
        }
        return std::string(text);
    case OptionForm::Media:
        return CanonicalMedia(text);
    case OptionForm::Resolution:
        // A resolution is compared in "<n>dpi" form, e.g. "600x600DPI" becomes "600dpi".
        if (const std::optional<std::int64_t> dpi = ParseResolution(text)) {
            return std::to_string(*dpi) + "dpi";
        }
        return Lower(text);
    case OptionForm::Keyword:
        break;
    }
    return Lower(text);
}

std::optional<std::int64_t> RecordValueOf(const QueueOption& option, std::string_view text) {
    // A count is its own value, kept only within the row's min and max, e.g. copies 0 or 10000
    // give none.
    if (option.form == OptionForm::Count) {
        const std::optional<std::int64_t> number = ParseInteger(text);
        if (!number || *number < option.min || *number > option.max) {
            return std::nullopt;
        }
        return number;
    }
    // Other rows compare the canonical forms of the text and of each keyword, and the first match
    // in table order gives the value.
    const std::string canonical = CanonicalOptionText(option, text);
    for (const OptionKeyword& keyword : option.keywords) {
        if (CanonicalOptionText(option, keyword.text) == canonical) {
            return keyword.value;
        }
    }
    return std::nullopt;
}

// The reverse of RecordValueOf; a value can have several texts, e.g. source 1 gives "top" and
// "upper".
std::vector<std::string> TextsForRecordValue(const QueueOption& option, std::int64_t value) {
    std::vector<std::string> texts;
    if (option.form == OptionForm::Count) {
        if (value >= option.min && value <= option.max) {
            texts.push_back(std::to_string(value));
        }
        return texts;
    }
    for (const OptionKeyword& keyword : option.keywords) {
        if (keyword.value == value) {
            texts.emplace_back(keyword.text);
        }
    }
    return texts;
}

std::int64_t ReadOptionField(const QueueOption& option, const DriverDevMode& record) {
    // With the printer's N-up, the layout is the grid's product, not dmPagesPerSheet.
    if (option.rule == OptionRule::NumberUp && record.GetInt(Field::dmNupByPrinter) == 1) {
        return PrinterNupOf(record);
    }
    // Only the first slot is read, the one every slot is written equal to.
    const FieldSlot& slot = option.fields.front();
    return record.GetInt(slot.field, slot.index);
}

void WriteOptionField(const QueueOption& option, std::int64_t value, DriverDevMode& record) {
    if (option.rule == OptionRule::NumberUp &&
        (record.GetInt(Field::dmNupByPrinter) == 1 || !IsPagesPerSheetChoice(value))) {
        return; // the printer's grid already gives it, or the sheet has no item for it
    }
    // Each slot gets the same value.
    for (const FieldSlot& slot : option.fields) {
        record.SetInt(slot.field, value, slot.index);
    }
    if (option.rule == OptionRule::PaperSize) {
        // The paper size is also stored under the current source, which is why media-source is
        // written first.
        const std::int64_t source = record.GetInt(Field::dmDefaultSource);
        // A negative source or one past the field's count skips this second write.
        if (source >= 0 &&
            static_cast<std::size_t>(source) < SpecOf(Field::dmSourcePaperSize).count) {
            record.SetInt(Field::dmSourcePaperSize, value, static_cast<std::size_t>(source));
        }
    }
}

bool IsSupported(const SupportedOptions& supported, const QueueOption& option,
                 std::string_view text) {
    // An option the queue does not list supported values for accepts any text; the lookup uses the
    // standard name only.
    const auto found = supported.find(option.name);
    if (found == supported.end()) {
        return true;
    }
    const std::string canonical = CanonicalOptionText(option, text);
    const SupportedValues& values = found->second;
    // Listed texts are compared in canonical form, so case and media spelling differences match.
    if (std::ranges::any_of(values.texts, [&](const std::string& value) {
            return CanonicalOptionText(option, value) == canonical;
        })) {
        return true;
    }
    // Otherwise a number within any listed range is supported, e.g. copies "5" against a range of
    // 1 to 99.
    const std::optional<std::int64_t> number = ParseInteger(canonical);
    return number && std::ranges::any_of(values.ranges, [&](const auto& range) {
               return *number >= range.first && *number <= range.second;
           });
}

std::optional<std::int64_t> QueueValue(const QueueOption& option, const QueueState& queue) {
    // A user option that is set but valueless stops here without falling back to the queue's
    // defaults.
    if (const auto value = ValueIn(option, queue.userOptions, queue)) {
        return *value;
    }
    return DefaultValue(option, queue);
}

void ApplyQueueOptions(const QueueState& queue, DriverDevMode& record,
                       std::span<const std::string> keep) {
    // Rows whose id appears in keep leave their fields as they are.
    for (const QueueOption& option : AllRows()) {
        if (std::ranges::find(keep, OptionId(option)) != keep.end()) {
            continue;
        }
        if (IsTextRow(option)) {
            if (const std::optional<std::string> text = TextRowValue(option, queue)) {
                // Whether the text was read is not checked; the next row follows either way.
                ReadRowText(option, *text, record);
            }
            continue;
        }
        const std::optional<std::int64_t> value = QueueValue(option, queue);
        // A value the record cannot show, by the row's offered test, is not written.
        if (value && (option.offered == nullptr || option.offered(*value, record))) {
            WriteOptionField(option, *value, record);
        }
    }
    // Run after all rows, so the watermark name, text and on flag are already the queue's.
    NameWatermarkByItsText(record);
}

std::optional<OptionText> QueueTextFor(const QueueOption& option, std::int64_t value,
                                       const QueueState& queue) {
    // With the description's option present, only a description choice is written; there is no
    // fallback to the standard name.
    if (const std::vector<PpdChoice>* choices = PpdChoicesOf(option, queue)) {
        if (std::optional<std::string> choice = PpdChoiceFor(option, *choices, value)) {
            return OptionText{std::string(option.ppd.keyword), std::move(*choice)};
        }
        return std::nullopt;
    }
    if (!HasName(option.name)) {
        return std::nullopt;
    }
    // Texts are tried in table order, and the first one the queue supports is written.
    for (std::string& text : TextsForRecordValue(option, value)) {
        if (IsSupported(queue.supported, option, text)) {
            return OptionText{std::string(option.name), std::move(text)};
        }
    }
    return std::nullopt;
}

std::vector<const QueueOption*> ChangedOptions(const DriverDevMode& opening,
                                               const DriverDevMode& edited) {
    std::vector<const QueueOption*> changed;
    for (const QueueOption& option : AllRows()) {
        // A row differs when any of its slots differs, comparing text fields as text and the
        // others as numbers.
        bool differs = std::ranges::any_of(option.fields, [&](const FieldSlot& slot) {
            if (IsTextField(slot.field)) {
                return opening.GetText(slot.field, slot.index) !=
                       edited.GetText(slot.field, slot.index);
            }
            return opening.GetInt(slot.field, slot.index) != edited.GetInt(slot.field, slot.index);
        });
        // The layout also differs when its effective value changes, e.g. the printer's grid goes
        // from 2 x 2 to 3 x 3.
        if (option.rule == OptionRule::NumberUp) {
            differs =
                differs || ReadOptionField(option, opening) != ReadOptionField(option, edited);
        } else if (option.rule == OptionRule::PageRange) {
            // The page range compares its text instead of its fields, so range fields that change
            // while the printer's N-up stays off do not count.
            differs = RowText(option, opening) != RowText(option, edited);
        }
        if (option.rule == OptionRule::Collation) {
            const std::int64_t copies = edited.GetInt(Field::dmCopies);
            // Collation is reported again when the copies change to another count above 1.
            differs = differs || (copies > 1 && copies != opening.GetInt(Field::dmCopies));
        }
        if (differs) {
            changed.push_back(&option);
        }
    }
    return changed;
}

UserOptionPlan PlanUserOptions(std::span<const QueueOption* const> rows,
                               const DriverDevMode& edited, const QueueState& queue) {
    UserOptionPlan plan;
    for (const QueueOption* option : rows) {
        if (IsTextRow(*option)) {
            PlanTextRow(*option, edited, queue, plan);
            continue;
        }
        // The value is read in the row's effective form, so the printer's grid counts for the
        // layout.
        const std::int64_t value = ReadOptionField(*option, edited);
        const std::optional<OptionText> text = QueueTextFor(*option, value, queue);
        // A value the queue has no text for is listed as unprintable and nothing is set for it.
        if (!text) {
            plan.unprintable.push_back(option);
            continue;
        }
        // Collation is never treated as the default, so it is written whenever it is planned.
        const bool byDefault =
            option->rule != OptionRule::Collation && DefaultValue(*option, queue) == value;
        // All the names the row may be set under: its standard name, its description keyword and
        // that keyword's aliases.
        std::vector<std::string_view> names;
        if (HasName(option->name)) {
            names.push_back(option->name);
        }
        if (!option->ppd.keyword.empty()) {
            names.push_back(option->ppd.keyword);
            names.insert(names.end(), option->ppd.aliases.begin(), option->ppd.aliases.end());
        }
        if (!byDefault) {
            // The setting goes under the name QueueTextFor chose, e.g. PageSize when the
            // description offers the paper size.
            plan.changes.push_back({text->name, text->text});
        }
        // The other names are removed from the user options, and all of them when the value is the
        // default; e.g. writing PageSize removes any "media" or "PageRegion" the user had.
        for (std::string_view name : names) {
            if ((byDefault || name != text->name) && queue.userOptions.contains(name)) {
                plan.changes.push_back({std::string(name), std::nullopt});
            }
        }
    }
    return plan;
}

} // namespace orvante

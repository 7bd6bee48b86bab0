/*
 * Maps printer record fields to the option names and values a Linux print queue understands, in
 * both directions. kTable holds one row per field with its option name, whether the print service
 * applies it as a standard job attribute or the printer description carries it, its listed
 * choices, and the custom values allowed beyond them. PrinterOptionText turns a record's value
 * into option text and ReadPrinterOptionText turns option text back into record values. Both try
 * the listed choices first and only then the custom form, which for description options carries
 * the Custom. prefix. Lookups are linear scans of the constant table, so there is no state and no
 * call order.
 */
#include "tools/driver/ppd/PrinterOptionTable.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace orvante {

namespace {

using enum PrinterOptionKind;
using enum PrinterCustomForm;

// Each choice pairs the keyword sent to the queue with the record value it stands for. Choices are
// matched both ways by exact comparison, so a keyword or value listed twice in one array would
// only ever yield its first entry.
constexpr std::array kCollate = {PrinterChoice{"separate-documents-collated-copies", 1},
                                 PrinterChoice{"separate-documents-uncollated-copies", 0}};
constexpr std::array kOrientation = {PrinterChoice{"3", 1}, PrinterChoice{"4", 2}};
// Lower-case keywords for a job attribute; description options use kBoolean's capitalised
// keywords, and matching is case-sensitive, so the two arrays are not interchangeable.
constexpr std::array kOnOff = {PrinterChoice{"false", 0}, PrinterChoice{"true", 1}};
constexpr std::array kPagesPerSheet = {PrinterChoice{"1", 1}, PrinterChoice{"2", 2},
                                       PrinterChoice{"4", 4}, PrinterChoice{"6", 6}};
constexpr std::array kPageBorder = {PrinterChoice{"none", 0}, PrinterChoice{"single", 1}};
constexpr std::array kPageOrder = {PrinterChoice{"lrtb", 0}, PrinterChoice{"tblr", 1},
                                   PrinterChoice{"rltb", 2}, PrinterChoice{"tbrl", 3},
                                   PrinterChoice{"lrbt", 4}, PrinterChoice{"btlr", 5},
                                   PrinterChoice{"rlbt", 6}, PrinterChoice{"btrl", 7}};
constexpr std::array kHeaderPage = {PrinterChoice{"none", 0}, PrinterChoice{"standard", 1}};
constexpr std::array kScaleToFit = {PrinterChoice{"none", 0}, PrinterChoice{"fit", 1}};

// Only these sizes map to a record value. The size row has no custom form, so any other keyword
// read from a queue is refused and any other record value gives no text.
constexpr std::array kPageSize = {PrinterChoice{"Letter", 1},    PrinterChoice{"Legal", 5},
                                  PrinterChoice{"Executive", 7}, PrinterChoice{"A4", 9},
                                  PrinterChoice{"A5", 11},       PrinterChoice{"B5", 13},
                                  PrinterChoice{"Env10", 20},    PrinterChoice{"EnvDL", 27}};
constexpr std::array kInputSlot = {PrinterChoice{"Auto", 7}, PrinterChoice{"Upper", 1},
                                   PrinterChoice{"Tray2", 27}};
constexpr std::array kOutputBin = {PrinterChoice{"Upper", 1}};
constexpr std::array kResolution = {PrinterChoice{"300dpi", 300}, PrinterChoice{"600dpi", 600},
                                    PrinterChoice{"1200dpi", 1200}};
constexpr std::array kColorModel = {PrinterChoice{"RGB", 2}, PrinterChoice{"Gray", 1}};
constexpr std::array kMediaType = {PrinterChoice{"Plain", 0}, PrinterChoice{"Transparency", 1},
                                   PrinterChoice{"ThickStock", 3}};
constexpr std::array kPagePolicy = {
    PrinterChoice{"Printer", -1},     PrinterChoice{"Error", 0},
    PrinterChoice{"Ignore", 1},       PrinterChoice{"NearestAdjust", 3},
    PrinterChoice{"LargerAdjust", 4}, PrinterChoice{"Nearest", 5},
    PrinterChoice{"Larger", 6}};
// Listed values are sent bare; other values within the row's 0 to 3000 range go out as custom
// values, e.g. 120 becomes Custom.120.
constexpr std::array kJobTimeout = {PrinterChoice{"0", 0}, PrinterChoice{"60", 60},
                                    PrinterChoice{"300", 300}};
constexpr std::array kBoolean = {PrinterChoice{"False", 0}, PrinterChoice{"True", 1}};
constexpr std::array kBitsPerPixel = {PrinterChoice{"1", 1}, PrinterChoice{"2", 2},
                                      PrinterChoice{"4", 4}, PrinterChoice{"8", 8}};
constexpr std::array kScaling = {PrinterChoice{"25", 25},   PrinterChoice{"50", 50},
                                 PrinterChoice{"75", 75},   PrinterChoice{"100", 100},
                                 PrinterChoice{"150", 150}, PrinterChoice{"200", 200}};
constexpr std::array kRotation = {PrinterChoice{"0", 0}, PrinterChoice{"90", 90},
                                  PrinterChoice{"180", 180}, PrinterChoice{"270", 270}};
constexpr std::array kMargins = {PrinterChoice{"Default", 1}, PrinterChoice{"None", 0}};
// For a text field a choice's keyword is the text itself.
constexpr std::array kWatermarkText = {PrinterChoice{"CONFIDENTIAL", 0}, PrinterChoice{"COPY", 0},
                                       PrinterChoice{"DRAFT", 0},        PrinterChoice{"FINAL", 0},
                                       PrinterChoice{"ORIGINAL", 0},     PrinterChoice{"PROOF", 0}};
constexpr std::array kWatermarkFamily = {PrinterChoice{"AvantGarde", 0},
                                         PrinterChoice{"Bookman", 1},
                                         PrinterChoice{"Courier", 2},
                                         PrinterChoice{"Helvetica", 3},
                                         PrinterChoice{"Helvetica-Condensed", 4},
                                         PrinterChoice{"Helvetica-Narrow", 5},
                                         PrinterChoice{"NewCenturySchlbk", 6},
                                         PrinterChoice{"Palatino", 7},
                                         PrinterChoice{"Symbol", 8},
                                         PrinterChoice{"Times", 9},
                                         PrinterChoice{"ZapfChancery", 10},
                                         PrinterChoice{"ZapfDingbats", 11}};
constexpr std::array kWatermarkStyle = {PrinterChoice{"Normal", 0}, PrinterChoice{"Bold", 1},
                                        PrinterChoice{"Italic", 2}};
constexpr std::array kWatermarkSize = {PrinterChoice{"36", 36}, PrinterChoice{"48", 48},
                                       PrinterChoice{"72", 72}, PrinterChoice{"96", 96},
                                       PrinterChoice{"144", 144}};
constexpr std::array kWatermarkAngle = {PrinterChoice{"0", 0}, PrinterChoice{"45", 45},
                                        PrinterChoice{"90", 90}};
constexpr std::array kWatermarkPosition = {PrinterChoice{"Center", 0},
                                           PrinterChoice{"Relative", 1}};
// Shared by both watermark offsets: 0 is sent as "0", and every other offset within the row's
// range goes out in the custom form, e.g. -50 as Custom.-50.
constexpr std::array kZero = {PrinterChoice{"0", 0}};
constexpr std::array kWatermarkColor = {PrinterChoice{"Gray", 0}, PrinterChoice{"Color", 1}};
// The row's meaning changes with the watermark colour setting, so both small and large values are
// listed; unlisted values within 0 to 100 use the custom form.
constexpr std::array kWatermarkShade = {
    PrinterChoice{"0", 0},   PrinterChoice{"1", 1},   PrinterChoice{"2", 2},  PrinterChoice{"3", 3},
    PrinterChoice{"25", 25}, PrinterChoice{"50", 50}, PrinterChoice{"75", 75}};

// Rows are found by option name or by field, first match winning, so a repeated name or field
// would leave the later row unreachable. A row's kind decides whether custom values carry the
// Custom. prefix. Its custom, min and max bound what may be sent beyond the choices, with min and
// max counting characters for text rows. Job attribute rows come first, then the description's
// options, and PrinterOptionTable hands them out in this order.
constexpr std::array kTable = {
    // What the print service applies for any printer.
    PrinterOption{
        Field::dmCopies, "copies", JobAttribute, {}, Integer, 1, 9999, "number of copies"},
    PrinterOption{Field::dmCollateFlag, "multiple-document-handling", JobAttribute, kCollate, None,
                  0, 0, "copies collated (P1 P2 P1 P2) or not (P1 P1 P2 P2)"},
    PrinterOption{Field::dmOrientation, "orientation-requested", JobAttribute, kOrientation, None,
                  0, 0, "portrait or landscape"},
    PrinterOption{Field::dmMirrorImage, "mirror", JobAttribute, kOnOff, None, 0, 0,
                  "each page mirrored left to right"},
    PrinterOption{Field::dmPagesPerSheet, "number-up", JobAttribute, kPagesPerSheet, None, 0, 0,
                  "page images per sheet"},
    PrinterOption{Field::dmPrintPageBorders, "page-border", JobAttribute, kPageBorder, None, 0, 0,
                  "a border round each page image"},
    PrinterOption{Field::dmPageOrder, "number-up-layout", JobAttribute, kPageOrder, None, 0, 0,
                  "the order of the page images on a sheet"},
    PrinterOption{Field::dmHeaderPage, "job-sheets", JobAttribute, kHeaderPage, None, 0, 0,
                  "a header page before the job"},
    PrinterOption{Field::dmScalePageToFit, "print-scaling", JobAttribute, kScaleToFit, None, 0, 0,
                  "each page scaled to fit the paper"},
    PrinterOption{Field::dmAuthor,
                  "job-accounting-user-id",
                  JobAttribute,
                  {},
                  Text,
                  1,
                  63,
                  "the author, for the printer's accounting"},
    PrinterOption{Field::dmChargeNumber,
                  "job-account-id",
                  JobAttribute,
                  {},
                  Text,
                  1,
                  63,
                  "the charge number, for the printer's accounting"},
    // The printer description's own options.
    PrinterOption{Field::dmPaperSize, "PageSize", PpdOption, kPageSize, None, 0, 0,
                  "the paper size"},
    PrinterOption{Field::dmDefaultSource, "InputSlot", PpdOption, kInputSlot, None, 0, 0,
                  "the paper source"},
    PrinterOption{Field::dmOutputBin, "OutputBin", PpdOption, kOutputBin, None, 0, 0,
                  "the output bin"},
    PrinterOption{Field::dmPrintQuality, "Resolution", PpdOption, kResolution, None, 0, 0,
                  "the resolution in dots per inch"},
    PrinterOption{Field::dmColor, "ColorModel", PpdOption, kColorModel, None, 0, 0,
                  "colour or grayscale"},
    PrinterOption{Field::dmPaperMedia, "MediaType", PpdOption, kMediaType, None, 0, 0,
                  "plain paper, transparency or thick stock"},
    PrinterOption{Field::dmPaperPolicy, "OrvPagePolicy", PpdOption, kPagePolicy, None, 0, 0,
                  "what the printer does when the paper size is not loaded"},
    PrinterOption{Field::dmJobTimeout, "OrvJobTimeout", PpdOption, kJobTimeout, Integer, 0, 3000,
                  "seconds after which the printer ends the job (0: never)"},
    PrinterOption{Field::dmBitmapSmoothing, "OrvSmoothing", PpdOption, kBoolean, None, 0, 0,
                  "the printer smooths the edges of bitmaps"},
    PrinterOption{Field::dmTonerSaving, "OrvTonerSaving", PpdOption, kBoolean, None, 0, 0,
                  "the printer saves toner"},
    PrinterOption{Field::dmBitsPerPixel, "OrvBitsPerPixel", PpdOption, kBitsPerPixel, None, 0, 0,
                  "the halftone's depth in bits per pixel"},
    PrinterOption{Field::dmNegativeImage, "OrvNegative", PpdOption, kBoolean, None, 0, 0,
                  "the whole page printed as its negative"},
    PrinterOption{Field::dmScaling, "OrvScaling", PpdOption, kScaling, Integer, 10, 400,
                  "the page contents scaled round the page centre, in percent"},
    PrinterOption{Field::dmRotation, "OrvRotation", PpdOption, kRotation, None, 0, 0,
                  "the page contents turned counter-clockwise round the page centre"},
    PrinterOption{Field::dmDefaultMargins, "OrvMargins", PpdOption, kMargins, None, 0, 0,
                  "Default: nothing is printed in the printer's 12-point margins; None: the "
                  "whole sheet"},
    PrinterOption{Field::dmWatermarkOn, "OrvWatermark", PpdOption, kBoolean, None, 0, 0,
                  "a watermark is printed"},
    PrinterOption{Field::dmWatermarkFirstPageOnly, "OrvWmFirstPage", PpdOption, kBoolean, None, 0,
                  0, "the watermark on the first sheet only"},
    PrinterOption{Field::dmWatermarkText, "OrvWmText", PpdOption, kWatermarkText, Text, 1, 63,
                  "the watermark's text"},
    PrinterOption{Field::dmWatermarkFontIndex, "OrvWmFamily", PpdOption, kWatermarkFamily, None, 0,
                  0, "the watermark's font family"},
    PrinterOption{Field::dmWatermarkStyle, "OrvWmStyle", PpdOption, kWatermarkStyle, None, 0, 0,
                  "the watermark's style"},
    PrinterOption{Field::dmWatermarkSize, "OrvWmSize", PpdOption, kWatermarkSize, Integer, 4, 350,
                  "the watermark's size in points"},
    PrinterOption{Field::dmWatermarkAngle, "OrvWmAngle", PpdOption, kWatermarkAngle, Integer, 0,
                  360, "the watermark's angle, degrees counter-clockwise"},
    PrinterOption{Field::dmWatermarkRelative, "OrvWmPosition", PpdOption, kWatermarkPosition, None,
                  0, 0, "the watermark centred on the page, or moved by the offsets"},
    PrinterOption{Field::dmWatermarkOffsetX, "OrvWmX", PpdOption, kZero, Integer, -32768, 32767,
                  "points right of the page centre"},
    PrinterOption{Field::dmWatermarkOffsetY, "OrvWmY", PpdOption, kZero, Integer, -32768, 32767,
                  "points above the page centre"},
    PrinterOption{Field::dmWatermarkInColor, "OrvWmColor", PpdOption, kWatermarkColor, None, 0, 0,
                  "a gray or a coloured watermark"},
    PrinterOption{Field::dmWatermarkShade, "OrvWmShade", PpdOption, kWatermarkShade, Integer, 0,
                  100,
                  "gray: brightness, 0 black to 100 white; colour: 0 red, 1 green, 2 "
                  "yellow, 3 blue"},
    PrinterOption{Field::dmWatermarkOutline, "OrvWmOutline", PpdOption, kBoolean, None, 0, 0,
                  "the watermark's letters as outlines only"},
    PrinterOption{Field::dmWatermarkBackground, "OrvWmBehind", PpdOption, kBoolean, None, 0, 0,
                  "the watermark behind the page contents, else over them"},
};

// Fields kept only in the record; none of them has a row in kTable.
constexpr std::array kDriverOnly = {
    DriverOnlySetting{Field::dmOutputDestination, "output to a PostScript file"},
    DriverOnlySetting{Field::dmOutputEps, "output as Encapsulated PostScript"},
    DriverOnlySetting{Field::dmOutputFileName, "the output file's name"},
    DriverOnlySetting{Field::dmUseSubstitutionTable, "the font substitution table"},
    DriverOnlySetting{Field::dmTrueTypeDownload, "how TrueType fonts are sent"},
    DriverOnlySetting{Field::dmUseExternalHeader, "the PostScript header choices"},
    DriverOnlySetting{Field::dmExternalHeaderFile, "the external PostScript header file"},
};

// Marks a description option's value that is outside its listed choices; job attributes send such
// values without it.
constexpr std::string_view kCustomPrefix = "Custom.";

bool IsTextField(const PrinterOption& option) {
    return option.custom == Text;
}

// A text the printer's PostScript can show as it stands: printable ASCII within the limits.
bool IsSendableText(const PrinterOption& option, std::string_view text) {
    // Length is counted in bytes, so for the watermark text (1 to 63) an empty text fails and so
    // does a 64-byte one. Any byte outside 0x20..0x7e fails too, which rules out tabs, newlines
    // and every byte of a multi-byte UTF-8 character whatever the signedness of char.
    const auto length = static_cast<std::int64_t>(text.size());
    return length >= option.min && length <= option.max &&
           std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7f; });
}

// The field and the fields always written with it.
void WriteValue(const PrinterOption& option, std::int64_t value, DriverDevMode& record) {
    // Resolution is kept in three fields and colour in two, so every integer write from option
    // text goes through here to keep them together; e.g. reading "600dpi" sets dmPrintQuality,
    // dmYResolution and dmResolution all to 600.
    record.SetInt(option.field, value);
    if (option.field == Field::dmPrintQuality) {
        record.SetInt(Field::dmYResolution, value);
        record.SetInt(Field::dmResolution, value);
    } else if (option.field == Field::dmColor) {
        record.SetInt(Field::dmColorConfig, value, 0);
    }
}

} // namespace

// A view of the static table, valid for the whole run of the program.
std::span<const PrinterOption> PrinterOptionTable() {
    return kTable;
}

const PrinterOption* FindPrinterOption(std::string_view option) {
    // Linear scan by exact, case-sensitive name, giving nullptr when no row matches; e.g.
    // "pagesize" finds nothing though "PageSize" does.
    const auto found = std::ranges::find(kTable, option, &PrinterOption::option);
    return found == kTable.end() ? nullptr : &*found;
}

const PrinterOption* FindPrinterOptionOf(Field field) {
    const auto found = std::ranges::find(kTable, field, &PrinterOption::field);
    return found == kTable.end() ? nullptr : &*found;
}

std::optional<std::string> PrinterOptionText(const PrinterOption& option,
                                             const DriverDevMode& record) {
    // Only description options take the prefix; a job attribute's custom value is the bare text or
    // number.
    const std::string_view prefix = option.kind == PpdOption ? kCustomPrefix : "";
    if (IsTextField(option)) {
        // Text rows compare the text itself against the keywords. A listed text such as DRAFT is
        // sent bare even for a description option, another sendable text such as "Top secret"
        // becomes Custom.Top secret, and an empty or non-ASCII text gives nullopt.
        const std::string text = record.GetText(option.field);
        if (std::ranges::find(option.choices, text, &PrinterChoice::keyword) !=
            option.choices.end()) {
            return text;
        }
        if (!IsSendableText(option, text)) {
            return std::nullopt;
        }
        return std::string(prefix) + text;
    }
    // Integer values are looked up among the choices first, so a listed value never takes the
    // custom form. For OrvWmSize, 96 gives "96", 100 (unlisted, within 4..350) gives "Custom.100",
    // and 400 gives nullopt. A row with custom None gives nullopt for any unlisted value.
    const std::int64_t value = record.GetInt(option.field);
    const auto choice = std::ranges::find(option.choices, value, &PrinterChoice::value);
    if (choice != option.choices.end()) {
        return std::string(choice->keyword);
    }
    if (option.custom == Integer && value >= option.min && value <= option.max) {
        return std::string(prefix) + std::to_string(value);
    }
    return std::nullopt;
}

bool ReadPrinterOptionText(const PrinterOption& option, std::string_view text,
                           DriverDevMode& record) {
    // Choices are tried before the prefix check, so a listed keyword is accepted bare for either
    // kind of row; for a text row the stored text is the keyword itself.
    const auto choice = std::ranges::find(option.choices, text, &PrinterChoice::keyword);
    if (choice != option.choices.end()) {
        if (IsTextField(option)) {
            record.SetText(option.field, choice->keyword);
        } else {
            WriteValue(option, choice->value, record);
        }
        return true;
    }
    // A description option's unlisted value must arrive as Custom.VALUE; without the prefix it is
    // refused before anything is written. A job attribute takes the value bare.
    if (option.kind == PpdOption) {
        if (!text.starts_with(kCustomPrefix)) {
            return false;
        }
        text.remove_prefix(kCustomPrefix.size());
    }
    // Only a text row can take a text, and only when it is sendable. A failing text falls through
    // to the integer branch, which refuses it because the row's form is not Integer.
    if (option.custom == Text && IsSendableText(option, text)) {
        record.SetText(option.field, text);
        return true;
    }
    // E.g. OrvWmAngle with "Custom.30" parses 30, which is within 0..360, and is written.
    // "Custom.30deg" and "Custom.400" return false and leave the record as it was. A description
    // row with no custom form refuses every unlisted value here.
    const std::optional<std::int64_t> value = ParseInteger(text);
    if (option.custom == Integer && value && *value >= option.min && *value <= option.max) {
        WriteValue(option, *value, record);
        return true;
    }
    return false;
}

std::span<const DriverOnlySetting> DriverOnlySettings() {
    return kDriverOnly;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars accepts only an optional minus sign and decimal digits, with no plus sign or
    // leading spaces. The value must fill the whole text, so "12x" gives none, as do an empty text
    // and a number beyond the 64-bit range.
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    if (text.empty() || failure != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace orvante

#pragma once

#include "model/DriverDevMode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// How each record field that reaches an ORVANTE printer gets there on Linux: by a job
// attribute the print service applies itself, or by an option of the printer's description
// (orvante-ps-laser.ppd) whose PostScript the print service puts into the job.
namespace orvante {

enum class PrinterOptionKind : std::uint8_t {
    JobAttribute, // a standard job attribute: the print service applies it for any printer
    PpdOption,    // an option of the printer's description, by its own keyword
};

// One value an option carries and the record value it stands for.
struct PrinterChoice {
    std::string_view keyword;
    std::int64_t value;
};

// A value the option's listed choices do not hold. For a PPD option the print service takes
// it as "Custom.VALUE" (one parameter; lp drops values of several parameters).
enum class PrinterCustomForm : std::uint8_t {
    None,    // only the listed choices
    Integer, // a decimal integer within [min, max]
    Text,    // the field's text, min to max characters
};

struct PrinterOption {
    Field field;
    std::string_view option;
    PrinterOptionKind kind;
    std::span<const PrinterChoice> choices; // the record value each choice stands for
    PrinterCustomForm custom = PrinterCustomForm::None;
    std::int64_t min = 0;
    std::int64_t max = 0;
    // What the record value means on paper, for the administrator's table.
    std::string_view meaning;
};

// Every record field a Linux print path can put on paper, one row each.
std::span<const PrinterOption> PrinterOptionTable();
const PrinterOption* FindPrinterOption(std::string_view option);
const PrinterOption* FindPrinterOptionOf(Field field);

// The option's text for the record's value: a choice's keyword, else the custom form
// ("Custom.96" for a PPD option, "96" for a job attribute); nullopt when the value has neither.
std::optional<std::string> PrinterOptionText(const PrinterOption& option,
                                             const DriverDevMode& record);

// Writes the value an option's text stands for into the record: a choice's keyword, a
// "Custom." value of a PPD option, or a plain value of a job attribute. False, with the
// record unchanged, when the text stands for no value the field may hold.
bool ReadPrinterOptionText(const PrinterOption& option, std::string_view text,
                           DriverDevMode& record);

// Fields no Linux printer path can apply: they are kept in the record for the driver only
// and never sent to a print queue.
struct DriverOnlySetting {
    Field field;
    std::string_view what;
};
std::span<const DriverOnlySetting> DriverOnlySettings();

// A whole decimal integer, as option values and choices spell numbers; none for anything else.
std::optional<std::int64_t> ParseInteger(std::string_view text);

} // namespace orvante

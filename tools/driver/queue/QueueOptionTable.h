#pragma once

#include "model/DriverDevMode.h"
#include "tools/driver/ppd/PrinterOptionTable.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvante {

// A record field, or one element of an array field, that an option writes.
struct FieldSlot {
    Field field;
    std::size_t index = 0;
};

// One text an option may carry and the record value it stands for. Several texts may stand
// for one value: the first is the one written, the others are read as well.
struct OptionKeyword {
    std::string_view text;
    std::int64_t value;
};

enum class OptionForm : std::uint8_t {
    Count,      // a decimal number within [min, max]
    Keyword,    // one of the keywords
    Media,      // a paper size name, standard or legacy, among the keywords
    Resolution, // "600dpi" or "600x600dpi", among the keywords' values
};

// What an option does besides carrying its fields' value.
enum class OptionRule : std::uint8_t {
    Plain,
    // The paper size also goes into the per-source slot of the record's source, as the Paper
    // page writes it; without it the page would take a size its slot does not hold back.
    PaperSize,
    // Collation: written whenever copies change to more than one as well, and never left to
    // a queue default, since the print service prints copies uncollated unless told.
    Collation,
    // The layout: the sheet's pages per sheet, or rows x columns while the printer does the
    // N-up, as one number-up.
    NumberUp,
    // The page range, as "FIRST-LAST"; the whole document needs no option.
    PageRange,
};

// The option a printer description (PPD) names for a row: its keyword, the choices for the
// record values (Keyword and Count forms; Media and Resolution choices are found by the
// size or the resolution they name), and other keywords of the same setting, which a
// change drops (PageRegion beside PageSize).
struct PpdName {
    std::string_view keyword;
    std::span<const OptionKeyword> choices = {};
    std::span<const std::string_view> aliases = {};
};

// One row: a setting of the sheet as a print queue carries it. `name` is the standard
// option, used for a queue without a printer description, or for any queue when `ppd` is
// empty; empty itself for an option only a printer description has. A queue with a printer
// description that names `ppd.keyword` gets that keyword and its choices.
struct QueueOption {
    std::string_view name;
    std::string_view label;            // the setting as the sheet names it, for messages
    std::span<const FieldSlot> fields; // all get the same value; the first is read
    OptionForm form = OptionForm::Keyword;
    std::span<const OptionKeyword> keywords = {};
    std::int64_t min = 0;
    std::int64_t max = 0;
    // What the print service does when a queue names no default of its own.
    std::string_view implicitDefault = {};
    PpdName ppd = {};
    OptionRule rule = OptionRule::Plain;
    // Whether the sheet has an item for a value in this record, where that depends on other
    // fields; null where every value in the table has one.
    bool (*offered)(std::int64_t value, const DriverDevMode& record) = nullptr;
    // The printer table's row this one carries, for the options the printer table alone
    // names; their texts are the printer table's (PrinterOptionText).
    const PrinterOption* printer = nullptr;
};

// Rows whose option text is not one record value: the printer table's own rows and the page
// range. Their texts come from RowText and go back by ReadRowText.
bool IsTextRow(const QueueOption& option);
// The text for the record's value: empty when the option's absence says it (an empty text
// field, the whole document), nullopt when the record's value has no text the printer reads.
std::optional<std::string> RowText(const QueueOption& option, const DriverDevMode& record);
// Writes the value a text stands for into the record; false, with the record unchanged, when
// the text stands for none.
bool ReadRowText(const QueueOption& option, std::string_view text, DriverDevMode& record);

// Every option the sheet and a print queue share.
std::span<const QueueOption> QueueOptionTable();
// A row by its standard name, or by its printer description keyword.
const QueueOption* FindQueueOption(std::string_view name);
// The name a row is known by in messages and in the list of options still to be written:
// the standard name, else the printer description keyword.
std::string_view OptionId(const QueueOption& option);

// The form two texts of one option are compared in: standard paper size names for legacy
// ones, "600dpi" for "600x600dpi", lower case for keywords.
std::string CanonicalOptionText(const QueueOption& option, std::string_view text);

// The record value a standard option text stands for; nullopt when the record has none.
std::optional<std::int64_t> RecordValueOf(const QueueOption& option, std::string_view text);

// The standard texts for a record value, the preferred one first; empty when the value has
// no standard form.
std::vector<std::string> TextsForRecordValue(const QueueOption& option, std::int64_t value);

std::int64_t ReadOptionField(const QueueOption& option, const DriverDevMode& record);
void WriteOptionField(const QueueOption& option, std::int64_t value, DriverDevMode& record);

// The values a queue reports it supports for one option: single values as texts, and ranges
// of integers.
struct SupportedValues {
    std::vector<std::string> texts;
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
};

// Option name to text, as the print service lists a queue's options.
using OptionValues = std::map<std::string, std::string, std::less<>>;
// Option name to its supported values; an option the service reports nothing for is free.
using SupportedOptions = std::map<std::string, SupportedValues, std::less<>>;

// One choice of a printer description's option; `standard` is the standard paper size name
// of a PageSize choice, empty elsewhere.
struct PpdChoice {
    std::string keyword;
    std::string standard;
};
// The options of a queue's printer description that rows of the table name, by keyword.
using PpdOptions = std::map<std::string, std::vector<PpdChoice>, std::less<>>;

// A print queue's options as the print service gives them to this user.
struct QueueState {
    std::string name;
    // The queue's own: its -default attributes, and the printer description's defaults
    // under their keywords.
    OptionValues queueDefaults;
    // This user's destination for the queue: the user's options file over what the service
    // lists for the queue.
    OptionValues userOptions;
    SupportedOptions supported;
    // Empty for a queue without a printer description.
    PpdOptions ppd;
};

bool IsSupported(const SupportedOptions& supported, const QueueOption& option,
                 std::string_view text);

// The record value of a row as the queue gives it to this user (the user's options, then the
// queue's defaults); nullopt when the sheet has no item for it or the queue does not support
// it.
std::optional<std::int64_t> QueueValue(const QueueOption& option, const QueueState& queue);

// Writes into the record every row the queue gives a value for that the sheet has an item
// for, except those named in `keep` (OptionId), which keep the record's values; every other
// field is left alone.
void ApplyQueueOptions(const QueueState& queue, DriverDevMode& record,
                       std::span<const std::string> keep = {});

// The text a queue is given for a row's record value: the option name and its text,
// nullopt when the queue cannot print the value.
struct OptionText {
    std::string name;
    std::string text;
};
std::optional<OptionText> QueueTextFor(const QueueOption& option, std::int64_t value,
                                       const QueueState& queue);

// What becomes of one of the user's own options: a text to set, or nullopt to drop it.
struct UserOptionChange {
    std::string name;
    std::optional<std::string> value;

    friend bool operator==(const UserOptionChange&, const UserOptionChange&) = default;
};

// The rows the user changed in one run: those whose fields differ between the record the
// sheet opened with and the one it gave back, with the collation also when copies became
// more than one.
std::vector<const QueueOption*> ChangedOptions(const DriverDevMode& opening,
                                               const DriverDevMode& edited);

// What OK does to the user's options for the queue, from the rows to write and the queue as
// it stands now. Each row is set by the name the queue understands (the printer description's
// keyword where it has one) and its other names are dropped; a row whose value is the
// queue's default is dropped under every name. A row whose value the queue cannot print is
// left out and listed in `unprintable`.
struct UserOptionPlan {
    std::vector<UserOptionChange> changes;
    std::vector<const QueueOption*> unprintable;
};
UserOptionPlan PlanUserOptions(std::span<const QueueOption* const> rows,
                               const DriverDevMode& edited, const QueueState& queue);

} // namespace orvante

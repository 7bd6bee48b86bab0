#pragma once

#include "model/DriverDevMode.h"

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

// A print queue option by its standard name and the record fields it meets.
struct QueueOption {
    std::string_view name;
    std::span<const FieldSlot> fields; // all get the same value; the first is read
    OptionForm form;
    std::span<const OptionKeyword> keywords;
    std::int64_t min = 0;
    std::int64_t max = 0;
    // What the print service does when a queue names no default of its own.
    std::string_view implicitDefault;
};

// Every option the sheet and a print queue share.
std::span<const QueueOption> QueueOptionTable();
const QueueOption* FindQueueOption(std::string_view name);

// The form two texts of one option are compared in: standard paper size names for legacy
// ones, "600dpi" for "600x600dpi", lower case for keywords.
std::string CanonicalOptionText(const QueueOption& option, std::string_view text);

// The record value an option's text stands for; nullopt when the record has none.
std::optional<std::int64_t> RecordValueOf(const QueueOption& option, std::string_view text);

// The texts for a record value, the preferred one first; empty when the value has no
// standard form.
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

bool IsSupported(const SupportedOptions& supported, const QueueOption& option,
                 std::string_view text);

// Writes into the record every option of the table whose value the queue supports and the
// record can hold; every other option and field is left alone.
void ApplyQueueOptions(const OptionValues& options, const SupportedOptions& supported,
                       DriverDevMode& record);

// What becomes of the user's own option: a text to set, or nullopt to drop it so that the
// queue's default holds.
struct UserOptionChange {
    std::string name;
    std::optional<std::string> value;

    friend bool operator==(const UserOptionChange&, const UserOptionChange&) = default;
};

// The user's options for a record: each option of the table whose record value has a
// supported text; set where it differs from the queue's default, dropped where it equals
// it. Options whose value the queue does not support, or the table cannot say, are absent:
// the user's option stays as it was. A queue that reports no values for an option limits
// none.
std::vector<UserOptionChange> UserOptionChanges(const DriverDevMode& record,
                                                const OptionValues& queueDefaults,
                                                const SupportedOptions& supported);

} // namespace orvante

#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvante {

// The messages every page's range check shows, from this one place.
QString IntegerRangeMessage(int low, int high);
QString IntegerMessage();
// A character the record's single-byte text cannot hold was refused; `what` names the
// field's text ("A watermark name").
QString Latin1OnlyMessage(const QString& what);

// A number typed into a text field as the change handlers read it: the leading
// decimal integer (spaces, an optional sign, digits; no digits gives 0). Values
// beyond the int range are clamped to it.
int LeadingInteger(std::string_view text);

// A text the range check accepts as a number: an optional sign and digits,
// with spaces around; nullopt for anything else or a value beyond int.
std::optional<int> WholeInteger(std::string_view text);

// The range check of one text field: the message it shows, or nullopt when the
// text is a whole number from low to high.
std::optional<QString> IntegerFieldProblem(std::string_view text, int low, int high);

} // namespace orvante

/*
 * Turns typed text into integers in two ways and supplies the translated messages a range check
 * shows. ReadSignedDigits scans leading whitespace, one sign and a run of digits, advances the
 * caller's string_view past them and counts the digits. LeadingInteger clamps whatever was read
 * into int. WholeInteger also demands digits and allows only whitespace after them.
 * IntegerFieldProblem uses WholeInteger and a low-to-high test to pick one of the two messages.
 */
#include "sheet/RangeCheck.h"

#include <QCoreApplication>
#include <climits>

namespace orvante {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads spaces, sign and digits from the front; `digits` counts the digits.
long long ReadSignedDigits(std::string_view& text, int& digits) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    digits = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // Past LLONG_MAX / 100, further digits are counted but no longer added. A 30-digit string
        // therefore ends below 1e18 yet far beyond int, and the clamp or range test still treats
        // it as too large.
        if (value <= LLONG_MAX / 100) { // saturates long before overflow
            value = value * 10 + (text.front() - '0');
        }
        ++digits;
        text.remove_prefix(1);
    }
    // value is never negative and stays below about 9.3e17, so the negation cannot overflow; "-12"
    // reads as -12.
    return negative ? -value : value;
}

} // namespace

QString IntegerRangeMessage(int low, int high) {
    return QCoreApplication::translate("RangeCheck", "Please enter an integer between %1 and %2.")
        .arg(low)
        .arg(high);
}

QString IntegerMessage() {
    return QCoreApplication::translate("RangeCheck", "Please enter an integer.");
}

QString Latin1OnlyMessage(const QString& what) {
    return QCoreApplication::translate("RangeCheck",
                                       "%1 can only use Western European (Latin-1) characters.")
        .arg(what);
}

int LeadingInteger(std::string_view text) {
    int digits = 0;
    const long long value = ReadSignedDigits(text, digits);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<int> WholeInteger(std::string_view text) {
    int digits = 0;
    const long long value = ReadSignedDigits(text, digits);
    // Only whitespace may follow the digits: " 42 " gives 42, but "4 2" leaves "2" behind and is
    // refused.
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    // digits == 0 refuses "", "-" and "+", which the scanner would otherwise read as 0.
    if (digits == 0 || !text.empty() || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<QString> IntegerFieldProblem(std::string_view text, int low, int high) {
    const std::optional<int> value = WholeInteger(text);
    if (!value) {
        return IntegerMessage();
    }
    if (*value < low || *value > high) {
        return IntegerRangeMessage(low, high);
    }
    return std::nullopt;
}

} // namespace orvante

#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace orvante {

// Printers and print services spell their keywords and colour names in either case.
inline bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace orvante

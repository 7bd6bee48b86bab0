#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// "30 2D 02 01 00" to its bytes; spaces are ignored. Throws std::invalid_argument for any
// other character or an odd count of digits, so that a mistyped table fails loudly.
std::vector<std::uint8_t> fromHex(std::string_view hex);
// Bytes as "30 2D 02 01 00", for readable test failures.
std::string toHex(std::span<const std::uint8_t> bytes);

} // namespace orvante

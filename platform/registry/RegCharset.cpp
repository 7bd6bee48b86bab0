/*
 * Converts .reg file text between Windows-1252 or UTF-16LE bytes and the store's UTF-8, and checks
 * UTF-8. One strict decoder, DecodeUtf8, serves both InvalidUtf8At and StoreCharacters.
 * StoreCharacters falls back to one Windows-1252 character for each byte that does not decode. The
 * 32-entry table covers bytes 80 to 9F in both directions. All output goes through AppendUtf8, and
 * no state is shared between calls.
 */
#include "platform/registry/RegCharset.h"

#include "platform/text/Utf8.h"

#include <array>
#include <cstdint>

namespace orvante {

namespace {

// Bytes 80 to 9F; the others are the Latin-1 character of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t Windows1252Character(unsigned char byte) {
    // Bytes below 80 and from A0 up give the code point of the same number, so E9 gives U+00E9.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t(byte);
}

// The character of the UTF-8 sequence at text[pos] and its length, or length 0 when the
// bytes there are not valid UTF-8 (overlong forms, surrogates and values past 10FFFF are
// not).
std::size_t DecodeUtf8(std::string_view text, std::size_t pos, char32_t& character) {
    // The caller must keep pos below text.size(); both callers' loops do.
    const auto first = static_cast<unsigned char>(text[pos]);
    if (first < 0x80) {
        character = first;
        return 1;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // Lead bytes 110xxxxx, 1110xxxx and 11110xxx give lengths 2, 3 and 4. A stray continuation
    // byte (10xxxxxx) or F8 and above falls to the else and fails.
    if ((first & 0xE0) == 0xC0) {
        length = 2;
        value = first & 0x1F;
        least = 0x80;
    } else if ((first & 0xF0) == 0xE0) {
        length = 3;
        value = first & 0x0F;
        least = 0x800;
    } else if ((first & 0xF8) == 0xF0) {
        length = 4;
        value = first & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // Checked before any continuation byte is read, so a sequence cut off by the end of the text
    // gives 0 instead of reading past it.
    if (text.size() - pos < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        value = value << 6 | (next & 0x3F);
    }
    // least rejects overlong forms: C0 80 decodes to 0, which is below 80, so it fails.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    character = value;
    return length;
}

void AppendUtf16Unit(std::uint16_t unit, std::string& bytes) {
    // Low byte first, as little-endian requires.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
}

} // namespace

std::string RegCharset::FromWindows1252(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (const char byte : bytes) {
        AppendUtf8(utf8, Windows1252Character(static_cast<unsigned char>(byte)));
    }
    return utf8;
}

bool RegCharset::ToWindows1252(char32_t character, char& byte) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF)) {
        byte = static_cast<char>(character);
        return true;
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character) {
            byte = static_cast<char>(0x80 + i);
            return true;
        }
    }
    return false;
}

bool RegCharset::FromUtf16Le(std::string_view bytes, std::string& utf8, std::size_t& bad) {
    utf8.clear();
    utf8.reserve(bytes.size() / 2);
    const auto unitAt = [&](std::size_t pos) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[pos]) |
                                     static_cast<unsigned char>(bytes[pos + 1]) << 8);
    };
    std::size_t pos = 0;
    // Stops when fewer than two bytes remain. A trailing odd byte leaves pos at size - 1, which
    // the check after the loop reports.
    for (; pos + 1 < bytes.size(); pos += 2) {
        const char32_t unit = unitAt(pos);
        if (unit < 0xD800 || unit > 0xDFFF) {
            AppendUtf8(utf8, unit);
            continue;
        }
        // A unit from DC00 to DFFF with no high unit before it, or a high unit with no full unit
        // after it, fails at the high unit's offset.
        if (unit > 0xDBFF || pos + 3 >= bytes.size()) {
            bad = pos;
            return false;
        }
        const char32_t low = unitAt(pos + 2);
        if (low < 0xDC00 || low > 0xDFFF) {
            bad = pos;
            return false;
        }
        // D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600.
        AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        // Together with the loop's own step, this skips both units of the pair.
        pos += 2;
    }
    if (pos != bytes.size()) {
        bad = pos;
        return false;
    }
    return true;
}

std::string RegCharset::ToUtf16Le(std::u32string_view text) {
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char32_t character : text) {
        if (character < 0x10000) {
            AppendUtf16Unit(static_cast<std::uint16_t>(character), bytes);
            continue;
        }
        // 1F600 gives offset F600; F600 >> 10 = 3D gives D83D, and F600 & 3FF = 200 gives DE00.
        const char32_t offset = character - 0x10000;
        AppendUtf16Unit(static_cast<std::uint16_t>(0xD800 + (offset >> 10)), bytes);
        AppendUtf16Unit(static_cast<std::uint16_t>(0xDC00 + (offset & 0x3FF)), bytes);
    }
    return bytes;
}

std::size_t RegCharset::InvalidUtf8At(std::string_view text) {
    char32_t character = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeUtf8(text, pos, character);
        if (length == 0) {
            return pos;
        }
        pos += length;
    }
    // Empty text also gives npos.
    return std::string_view::npos;
}

std::u32string RegCharset::StoreCharacters(std::string_view text) {
    std::u32string characters;
    // Each character takes at least one byte, so the byte count is an upper bound.
    characters.reserve(text.size());
    char32_t character = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeUtf8(text, pos, character);
        if (length == 0) {
            // Only one byte is consumed, so decoding resumes at the very next byte; a lone E9
            // becomes U+00E9.
            characters += Windows1252Character(static_cast<unsigned char>(text[pos++]));
            continue;
        }
        characters += character;
        pos += length;
    }
    return characters;
}

std::string RegCharset::ToUtf8(std::u32string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (const char32_t character : text) {
        AppendUtf8(utf8, character);
    }
    return utf8;
}

} // namespace orvante

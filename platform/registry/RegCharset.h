#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvante {

// The character sets of .reg files, converted to and from the store's text, which is
// UTF-8. Every conversion checks its bounds and reports a fault as a value.
class RegCharset {
public:
    // Windows-1252 bytes as UTF-8. Every byte is a character: the five the code page
    // leaves unassigned (81, 8D, 8F, 90, 9D) stand for the C1 controls of the same number,
    // so any bytes convert back unchanged.
    static std::string FromWindows1252(std::string_view bytes);
    // The Windows-1252 byte of a character; false when the code page has none.
    static bool ToWindows1252(char32_t character, char& byte);

    // UTF-16LE bytes (no byte-order mark) as UTF-8. False for an odd number of bytes or a
    // surrogate without its pair; bad is then the offset of the first byte not converted.
    static bool FromUtf16Le(std::string_view bytes, std::string& utf8, std::size_t& bad);
    static std::string ToUtf16Le(std::u32string_view text);

    // The offset of the first byte that is not part of valid UTF-8, or npos.
    static std::size_t InvalidUtf8At(std::string_view text);

    // The characters of the store's text: UTF-8, where a byte that is not part of valid
    // UTF-8 is taken as the Windows-1252 character it was when an earlier version of the
    // import stored a file's bytes unconverted.
    static std::u32string StoreCharacters(std::string_view text);
    static std::string ToUtf8(std::u32string_view text);
};

} // namespace orvante

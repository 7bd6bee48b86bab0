#include "platform/registry/RegCharset.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace orvante;
using namespace std::string_literals;

namespace {

TEST(RegCharset, Windows1252) {
    struct Case {
        std::string byte;
        std::string utf8;
    };
    const Case cases[] = {
        {"\x41", "A"},
        {"\x7F", "\x7F"},
        {"\x80", "\xE2\x82\xAC"}, // euro sign
        {"\x81", "\xC2\x81"},     // unassigned: the C1 control
        {"\x85", "\xE2\x80\xA6"}, // ellipsis
        {"\x8D", "\xC2\x8D"},     // unassigned
        {"\x8F", "\xC2\x8F"},     // unassigned
        {"\x90", "\xC2\x90"},     // unassigned
        {"\x9D", "\xC2\x9D"},     // unassigned
        {"\x9F", "\xC5\xB8"},     // Y with diaeresis
        {"\xA0", "\xC2\xA0"},     // Latin-1 from here on
        {"\xC4", "\xC3\x84"},     // A with diaeresis
        {"\xFF", "\xC3\xBF"},     // y with diaeresis
        {"\0"s, "\0"s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(RegCharset::FromWindows1252(c.byte), c.utf8);
    }
    // Every byte reads as a character that converts back to that byte.
    for (int byte = 0; byte < 256; ++byte) {
        const std::u32string character =
            RegCharset::StoreCharacters(RegCharset::FromWindows1252(std::string(1, char(byte))));
        ASSERT_EQ(character.size(), 1u) << byte;
        char back = 0;
        EXPECT_TRUE(RegCharset::ToWindows1252(character[0], back)) << byte;
        EXPECT_EQ(static_cast<unsigned char>(back), byte);
    }
    for (const char32_t beyond : {0x85u, 0x9Fu, 0x100u, 0x2603u, 0x4E2Du, 0xFFFDu, 0x1F600u}) {
        char byte = 'x';
        EXPECT_FALSE(RegCharset::ToWindows1252(beyond, byte)) << std::uint32_t(beyond);
    }
}

TEST(RegCharset, Utf16Le) {
    struct Case {
        std::string bytes;
        bool ok;
        std::string utf8; // when ok
        std::size_t bad;  // when not
    };
    const Case cases[] = {
        {"", true, "", 0},
        {"A\0"s, true, "A", 0},
        {"\xE9\0"s, true, "\xC3\xA9", 0},
        {"\x2D\x4E", true, "\xE4\xB8\xAD", 0},
        {"\xFF\xFF", true, "\xEF\xBF\xBF", 0},
        {"\x3D\xD8\x00\xDE"s, true, "\xF0\x9F\x98\x80", 0}, // a surrogate pair
        {"\xFF\xDB\xFF\xDF", true, "\xF4\x8F\xBF\xBF", 0},  // the last character
        {"A", false, "", 0},                                // odd
        {"A\0B"s, false, "", 2},                            // odd
        {"A\0\x3D\xD8"s, false, "", 2},                     // high surrogate at the end
        {"\x3D\xD8"s
         "A\0"s,
         false, "", 0},                              // high without low
        {"\x00\xDE"s, false, "", 0},                 // low alone
        {"\x3D\xD8\x3D\xD8\x00\xDE"s, false, "", 0}, // high then a pair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::string utf8;
        std::size_t bad = 99;
        EXPECT_EQ(RegCharset::FromUtf16Le(c.bytes, utf8, bad), c.ok);
        if (c.ok) {
            EXPECT_EQ(utf8, c.utf8);
            EXPECT_EQ(RegCharset::ToUtf16Le(RegCharset::StoreCharacters(utf8)), c.bytes);
        } else {
            EXPECT_EQ(bad, c.bad);
        }
    }
    // Cut at every length: whole characters read, a cut inside one is a clean fault.
    const std::string whole = "a\0\x3D\xD8\x00\xDE\xE9\0"s;
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        std::string utf8;
        std::size_t bad = 0;
        const bool ok = RegCharset::FromUtf16Le(whole.substr(0, length), utf8, bad);
        EXPECT_EQ(ok, length == 0 || length == 2 || length == 6 || length == 8) << length;
        if (!ok) {
            EXPECT_LT(bad, length);
        }
    }
}

TEST(RegCharset, Utf8) {
    const std::size_t valid = std::string::npos;
    const std::pair<std::string, std::size_t> cases[] = {
        {"", valid},
        {"abc", valid},
        {"\xC3\xA9", valid},
        {"\xF0\x9F\x98\x80", valid},
        {"\xF4\x8F\xBF\xBF", valid},
        {"\xC3", 0},
        {"a\xC3", 1},
        {"ab\x80", 2},
        {"\xC0\x80", 0},             // overlong
        {"\xE0\x80\x80", 0},         // overlong
        {"\xED\xA0\x80", 0},         // a surrogate
        {"\xF4\x90\x80\x80", 0},     // past 10FFFF
        {"\xF8\x88\x80\x80\x80", 0}, // five bytes
        {"\xF0\x9F\x98", 0},         // cut
        {"\xC3\xA9\xE9", 2},
    };
    for (const auto& [text, bad] : cases) {
        EXPECT_EQ(RegCharset::InvalidUtf8At(text), bad) << testing::PrintToString(text);
    }
    // The store's text: valid UTF-8 as it is, any other byte as its Windows-1252 character.
    EXPECT_EQ(RegCharset::StoreCharacters("caf\xC3\xA9"), U"caf\u00e9");
    EXPECT_EQ(RegCharset::StoreCharacters("caf\xE9"), U"caf\u00e9");
    EXPECT_EQ(RegCharset::StoreCharacters("\xE2\x82"), U"\u00e2\u201a");
    EXPECT_EQ(RegCharset::StoreCharacters("\xF0\x9F\x98\x80!"), U"\U0001F600!");
    EXPECT_EQ(RegCharset::ToUtf8(U"\u00e9\u4e2d\U0001F600"),
              "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

} // namespace

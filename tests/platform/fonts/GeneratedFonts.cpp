/*
 * Builds test fonts as bytes or text: a minimal TrueType file assembled from nine hand-made
 * tables, a one-glyph BDF bitmap font, a fontconfig file naming one font folder and one cache
 * folder, and a binary file writer. Each table builder returns big-endian bytes made with Put16
 * and Put32. TrueTypeFontBytes lays the tables out behind a directory whose entries give each
 * table's checksum, offset and length, and pads every table to four bytes. The family names reach
 * the font only through NameTable.
 */
#include "tests/platform/fonts/GeneratedFonts.h"

#include <array>
#include <fstream>
#include <stdexcept>

namespace orvante::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of value big-endian, high byte first; higher bits are dropped, so 0x12345
// gives the bytes 0x23, 0x45.
void Put16(Bytes& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

// Two big-endian halves, high half first: 0x00010000 becomes 00 01 00 00.
void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xffff);
}

// Each entry becomes one 16-bit big-endian word, so n entries give 2n bytes.
Bytes Words(std::initializer_list<std::uint32_t> words16) {
    Bytes out;
    for (std::uint32_t word : words16) {
        Put16(out, word);
    }
    return out;
}

Bytes HeadTable() {
    Bytes head;
    Put32(head, 0x00010000); // version
    Put32(head, 0x00010000); // font revision
    Put32(head, 0);          // checksum adjustment
    Put32(head, 0x5F0F3CF5); // magic
    const Bytes rest =
        Words({0x000B, 1000,           // flags, units per em
               0, 0, 0, 0, 0, 0, 0, 0, // created, modified
               0, 0xFF38, 500, 800,    // bounding box
               0, 8, 2, 0, 0});        // style, smallest size, direction, short loca, glyph format
    head.insert(head.end(), rest.begin(), rest.end());
    return head;
}

Bytes HheaTable() {
    Bytes hhea;
    Put32(hhea, 0x00010000);
    const Bytes rest = Words({800, 0xFF38, 0, 500, 0, 0, 500, 1, 0, 0, 0, 0, 0, 0, 0, 2});
    hhea.insert(hhea.end(), rest.begin(), rest.end());
    return hhea;
}

Bytes MaxpTable() {
    Bytes maxp;
    Put32(maxp, 0x00010000);
    const Bytes rest = Words({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    maxp.insert(maxp.end(), rest.begin(), rest.end());
    return maxp;
}

// Unicode space to glyph 1, through a format 4 subtable.
Bytes CmapTable() {
    // The delta is worked out modulo 65536: (1 - 0x20) & 0xFFFF is 0xFFE1, and code 0x20 plus
    // 0xFFE1 wraps to glyph 1.
    return Words({0,
                  1,
                  3,
                  1,
                  0,
                  12, // header, one Windows Unicode subtable
                  4,
                  32,
                  0,
                  4,
                  4,
                  1,
                  0, // format 4, 2 segments
                  0x20,
                  0xFFFF,
                  0,
                  0x20,
                  0xFFFF, // ends, pad, starts
                  (1 - 0x20) & 0xFFFF,
                  1,
                  0,
                  0}); // deltas, range offsets
}

Bytes NameTable(std::string_view family, std::string_view frenchFamily) {
    // The PostScript name is the family with its spaces removed: Fixture Sans becomes FixtureSans.
    std::string postScript;
    for (char c : family) {
        if (c != ' ') {
            postScript += c;
        }
    }
    constexpr std::uint32_t kEnglish = 0x0409;
    constexpr std::uint32_t kFrench = 0x040C;
    struct Name {
        std::uint32_t language;
        std::uint32_t id;
        std::string text;
    };
    // Sorted by language, then name number, as the table wants them.
    std::vector<Name> names = {
        {kEnglish, 1, std::string(family)},
        {kEnglish, 2, "Regular"},
        {kEnglish, 4, std::string(family)},
        {kEnglish, 6, postScript},
    };
    // The default, an empty frenchFamily, adds no record. A given one adds a second family name
    // under kFrench, which sorts after every English record.
    if (!frenchFamily.empty()) {
        names.push_back({kFrench, 1, std::string(frenchFamily)});
    }
    Bytes strings;
    Bytes records;
    // Strings are stored back to back; each record holds its string's length in bytes and its
    // offset from the start of the string area.
    for (const auto& [language, id, text] : names) {
        const std::size_t offset = strings.size();
        // Each ASCII byte becomes one 16-bit big-endian unit, so a name of n characters takes 2n
        // bytes.
        for (unsigned char c : text) { // the tests' names are ASCII
            Put16(strings, c);
        }
        const Bytes record =
            Words({3, 1, language, id, static_cast<std::uint32_t>(strings.size() - offset),
                   static_cast<std::uint32_t>(offset)});
        records.insert(records.end(), record.begin(), record.end());
    }
    // The header is three words: a zero, the record count, and where the strings begin. That is 6
    // header bytes plus 12 per record, so 54 with four records.
    Bytes name = Words({0, static_cast<std::uint32_t>(names.size()),
                        static_cast<std::uint32_t>(6 + records.size())});
    name.insert(name.end(), records.begin(), records.end());
    name.insert(name.end(), strings.begin(), strings.end());
    return name;
}

Bytes PostTable() {
    Bytes post;
    Put32(post, 0x00030000);
    Put32(post, 0);
    const Bytes rest = Words({0xFF9C, 50});
    post.insert(post.end(), rest.begin(), rest.end());
    for (int i = 0; i < 5; ++i) {
        Put32(post, 0);
    }
    return post;
}

// Sums the table as big-endian 32-bit words with wraparound, zero-filling a short last word. A
// 6-byte table 01 02 03 04 05 06 adds 0x01020304 and 0x05060000.
std::uint32_t Checksum(const Bytes& table) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < table.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            word = (word << 8) | (i + k < table.size() ? table[i + k] : 0);
        }
        sum += word;
    }
    return sum;
}

} // namespace

std::vector<std::uint8_t> TrueTypeFontBytes(std::string_view family,
                                            std::string_view frenchFamily) {
    // In the order of their tags, as the directory wants them.
    const std::array<std::pair<const char*, Bytes>, 9> tables = {{
        {"cmap", CmapTable()},
        {"glyf", Bytes{}},
        {"head", HeadTable()},
        {"hhea", HheaTable()},
        {"hmtx", Words({500, 0, 500, 0})},
        {"loca", Words({0, 0, 0})},
        {"maxp", MaxpTable()},
        {"name", NameTable(family, frenchFamily)},
        {"post", PostTable()},
    }};
    // The directory loop and the data loop below must walk the tables in the same order, or the
    // offsets would point at the wrong bytes.
    Bytes font;
    Put32(font, 0x00010000);
    Put16(font, tables.size());
    Put16(font, 128); // search range: 16 × the largest power of two below the count (8)
    Put16(font, 3);
    // The range shift is the count times 16 minus the search range: 9 × 16 − 128 = 16.
    Put16(font, tables.size() * 16 - 128);
    // The first table starts after the 12-byte header and the 16-byte directory entries: 12 + 9 ×
    // 16 = 156.
    std::size_t offset = 12 + tables.size() * 16;
    for (const auto& [tag, table] : tables) {
        font.insert(font.end(), tag, tag + 4);
        Put32(font, Checksum(table));
        Put32(font, static_cast<std::uint32_t>(offset));
        Put32(font, static_cast<std::uint32_t>(table.size()));
        // Each offset skips the previous table rounded up to four bytes, matching the padding
        // added below. The empty glyf table takes no room, so head starts where glyf does.
        offset += (table.size() + 3) / 4 * 4;
    }
    for (const auto& entry : tables) {
        const Bytes& table = entry.second;
        font.insert(font.end(), table.begin(), table.end());
        // Zero-pads after each table, so the next table starts exactly where its directory entry
        // says.
        font.resize((font.size() + 3) / 4 * 4, 0);
    }
    return font;
}

// The family goes into both the FONT line and the quoted FAMILY_NAME property; the one glyph is A,
// at encoding 65.
std::string BitmapFontText(std::string_view family) {
    const std::string name(family);
    return "STARTFONT 2.1\n"
           "FONT -test-" +
           name +
           "-Medium-R-Normal--8-80-75-75-C-80-ISO10646-1\n"
           "SIZE 8 75 75\n"
           "FONTBOUNDINGBOX 8 8 0 0\n"
           "STARTPROPERTIES 7\n"
           "FAMILY_NAME \"" +
           name +
           "\"\n"
           "WEIGHT_NAME \"Medium\"\n"
           "PIXEL_SIZE 8\n"
           "FONT_ASCENT 8\n"
           "FONT_DESCENT 0\n"
           "CHARSET_REGISTRY \"ISO10646\"\n"
           "CHARSET_ENCODING \"1\"\n"
           "ENDPROPERTIES\n"
           "CHARS 1\n"
           "STARTCHAR A\n"
           "ENCODING 65\n"
           "SWIDTH 1000 0\n"
           "DWIDTH 8 0\n"
           "BBX 8 8 0 0\n"
           "BITMAP\n"
           "FF\n81\n81\n81\n81\n81\n81\nFF\n"
           "ENDCHAR\n"
           "ENDFONT\n";
}

void WriteFontconfigFile(const std::filesystem::path& file, const std::filesystem::path& fontFolder,
                         const std::filesystem::path& cacheFolder) {
    // The single dir and cachedir are the file's only content, so fontconfig reads no system
    // fonts, includes or rules.
    WriteFile(file, "<?xml version=\"1.0\"?>\n"
                    "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                    "<fontconfig>\n"
                    "  <dir>" +
                        fontFolder.string() +
                        "</dir>\n"
                        "  <cachedir>" +
                        cacheFolder.string() +
                        "</cachedir>\n"
                        "</fontconfig>\n");
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    // trunc replaces any earlier content, and binary keeps the bytes, NULs included, exactly as
    // given.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked once, after the write, so a failure to open and a failure to write end in the same
    // exception.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace orvante::test

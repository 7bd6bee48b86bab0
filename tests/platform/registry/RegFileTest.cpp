/*
 * Tests the registry's text import and export: RegFile::Write turns a RegistryStore tree into
 * REGEDIT4 or Version 5.00 text, RegFile::Parse turns such text into sections of key and value
 * changes, and RegFile::Apply writes those sections into a store. Most tests go store → text →
 * fresh store and compare the values or the text byte for byte. Others parse fixed texts and check
 * the parsed changes, or check the line and message of a refusal. The RegFileTest fixture gives
 * each test its own store in a temporary directory. Character-set handling relies on RegCharset:
 * Windows-1252 for REGEDIT4 files, UTF-16LE for Version 5.00 files, and UTF-8 in the store.
 */
#include "platform/registry/RegFile.h"

#include "platform/registry/RegCharset.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace orvante;
using orvante::test::TempDir;
using namespace std::string_view_literals;

namespace {

// Exports the subtree at path, where an empty path means the whole store. A failed Write is
// reported as a test failure, and the text is still returned, so the caller's comparison also
// fails.
std::string ExportOf(RegistryStore& store, const std::string& path = "") {
    std::string text;
    EXPECT_EQ(RegFile::Write(store, path, text), RegStatus::Success);
    return text;
}

// A parse failure is reported with its line and message. Apply still runs, so the returned status
// is whatever Apply gives for a file that did not parse.
RegStatus Import(RegistryStore& store, const std::string& text) {
    RegFile file;
    RegFile::Error error;
    EXPECT_TRUE(file.Parse(text, error)) << "line " << error.line << ": " << error.message;
    return file.Apply(store);
}

// Every value of a store, with its key: what must survive a round trip.
std::vector<std::tuple<std::string, std::string, RegValue>> ValuesOf(RegistryStore& store) {
    std::vector<std::tuple<std::string, std::string, RegValue>> values;
    EXPECT_EQ(store.VisitTree("",
                              [&](const std::string& path, RegistryKey& key) {
                                  std::string name;
                                  // EnumValue is called with indexes 0, 1, 2, … and the loop stops
                                  // at the first status other than Success. The vector keeps the
                                  // order VisitTree and EnumValue give, so two stores compare
                                  // equal only if they list their keys and values in the same
                                  // order.
                                  for (std::uint32_t i = 0;
                                       key.EnumValue(i, name) == RegStatus::Success; ++i) {
                                      RegValue value;
                                      EXPECT_EQ(key.ReadValue(name, value), RegStatus::Success);
                                      values.emplace_back(path, name, value);
                                  }
                                  return RegStatus::Success;
                              }),
              RegStatus::Success);
    return values;
}

// UTF-16LE bytes of text, as a Version 5.00 file holds them.
std::string Utf16(std::u16string_view text) {
    std::string bytes;
    // Each UTF-16 unit becomes two bytes, low byte first. For example, u'A' (0x0041) gives 0x41,
    // 0x00. A character beyond the first plane is already two surrogate units in a u16string_view,
    // so it comes out as four bytes.
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string UnicodeFile(std::u16string_view text) {
    // Prepends the little-endian byte-order mark that Parse needs to recognise UTF-16LE text;
    // without it, the malformed-file cases show the text is refused.
    return "\xFF\xFE" + Utf16(text);
}

class RegFileTest : public ::testing::Test {
protected:
    // m_dir is declared before m_store, so the directory exists when the store is opened inside
    // it. Members are built in declaration order, so swapping the two lines would open the store
    // in a directory that does not exist yet.
    TempDir m_dir;
    RegistryStore m_store{m_dir / "registry.sqlite3"};

    // CreateKey is expected to succeed on a key that already exists, so one key can receive
    // several set() calls. The ASSERTs end only this helper on failure, not the calling test.
    void set(const std::string& path, const std::string& name, RegType type,
             std::vector<std::uint8_t> data) {
        RegistryKey key;
        ASSERT_EQ(m_store.CreateKey(path, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue(name, type, data), RegStatus::Success);
    }

    // Opens the key and reads one value, recording a failure with the path and name if either step
    // fails. On failure the returned RegValue is the one ReadValue left.
    RegValue Get(const std::string& path, const std::string& name) {
        RegistryKey key;
        RegValue value;
        EXPECT_EQ(m_store.OpenKey(path, key), RegStatus::Success);
        EXPECT_EQ(key.ReadValue(name, value), RegStatus::Success) << path << " " << name;
        return value;
    }
};

TEST_F(RegFileTest, AnExportImportedIntoAnEmptyStoreGivesTheSameStore) {
    // A 156-byte binary value whose bytes cover many values: byte i is i*13 truncated to 8 bits.
    // For example, i = 20 gives 260, stored as 4.
    std::vector<std::uint8_t> profile(156);
    for (std::size_t i = 0; i < profile.size(); ++i) {
        profile[i] = static_cast<std::uint8_t>(i * 13);
    }
    // The values set below cover each choice the exporter makes: quoted strings and hex(1)
    // strings, dwords of four bytes and of other lengths, empty binary data, unknown types,
    // escapes in names and text, non-ASCII names, a 260-character name, brackets in a key name, a
    // value on the root, and keys holding nothing.
    const std::string printers = "System\\CurrentControlSet\\Control\\Print\\Printers";
    set(printers + "\\Office Laser", "Port", RegType::Sz, {'N', 'E', 'T', '1', ':', 0});
    set("System\\Empty\\Deeper\\Still empty", "", RegType::Sz, {});
    set("System\\Empty\\Deeper\\Still empty", "", RegType::Sz, {0});
    set("Types", "Photo", RegType::Binary, profile);
    set("Types", "empty binary", RegType::Binary, {});
    set("Types", "dword", RegType::Dword, {0x0a, 0x00, 0x01, 0x80});
    set("Types", "short dword", RegType::Dword, {1, 2, 3});
    set("Types", "sz without NUL", RegType::Sz, {'a', 'b'});
    set("Types", "sz with NUL inside", RegType::Sz, {'a', 0, 'b', 0});
    set("Types", "multi", static_cast<RegType>(7), {'a', 0, 'b', 0, 0});
    set("Types", "odd type", static_cast<RegType>(0xFFFFFFFF), {1});
    set("Types", "text", RegType::Sz, {'"', 'q', '\\', '\n', 'x', '\r', 0});
    set("Types", "back\\slash \"quoted\"\nnewline", RegType::Sz, {'v', 0});
    set("Types", "\xC3\xA9t\xC3\xA9", RegType::Sz, {0xC3, 0xA9, 0});
    set("Types", std::string(260, 'L'), RegType::Binary, {1});
    set("Types\\CamelCase ]Key[", "x", RegType::Dword, {0, 0, 0, 0});
    set("", "on the root", RegType::Sz, {'r', 0});
    set("Zeta\\Empty", "temp", RegType::Sz, {0});
    // Setting a value and deleting it again leaves "Zeta\Empty" as a key with no values. The
    // export must still write its section so that the import recreates it, as checked at the end
    // of the test.
    RegistryKey key;
    ASSERT_EQ(m_store.CreateKey("Zeta\\Empty", key), RegStatus::Success);
    ASSERT_EQ(key.DeleteValue("temp"), RegStatus::Success);

    // Exporting the copy must give exactly the same text. Equal text alone could hide a pair of
    // mistakes that cancel out, so the spot checks below compare raw bytes.
    const std::string text = ExportOf(m_store);
    RegistryStore copy(m_dir / "copy.sqlite3");
    ASSERT_EQ(Import(copy, text), RegStatus::Success);
    EXPECT_EQ(ExportOf(copy), text);

    // Spot checks that the text carries the bytes, not only itself.
    RegistryKey copied;
    RegValue value;
    // The key and value are looked up as "TYPES" and "photo", although they were stored as "Types"
    // and "Photo". This only works if lookups ignore case.
    ASSERT_EQ(copy.OpenKey("TYPES", copied), RegStatus::Success);
    ASSERT_EQ(copied.ReadValue("photo", value), RegStatus::Success);
    EXPECT_EQ(value, (RegValue{RegType::Binary, profile}));
    ASSERT_EQ(copied.ReadValue("sz without NUL", value), RegStatus::Success);
    EXPECT_EQ(value, (RegValue{RegType::Sz, {'a', 'b'}}));
    ASSERT_EQ(copied.ReadValue("text", value), RegStatus::Success);
    EXPECT_EQ(value, (RegValue{RegType::Sz, {'"', 'q', '\\', '\n', 'x', '\r', 0}}));
    // The key that was left with no values must exist in the copy.
    ASSERT_EQ(copy.OpenKey("Zeta\\Empty", copied), RegStatus::Success);
}

TEST_F(RegFileTest, ExportWritesTheRegeditLayout) {
    set("A", "Port", RegType::Sz, {'L', 'P', 'T', '1', ':', 0});
    set("A", "", RegType::Sz, {'d', 0});
    set("A\\B", "n", RegType::Dword, {0x0a, 0, 0, 0});
    set("A\\B", "b", RegType::Binary, std::vector<std::uint8_t>(30, 0xab));
    set("C", "x", RegType::Binary, {});
    // In the expected layout, the 30-byte binary value breaks after 23 bytes with ",\" and
    // continues on a line indented by two spaces with the remaining 7 bytes. The dword 0x0a is
    // written as eight hex digits, and each section ends with a blank line.
    const std::string sectionB =
        "[HKEY_LOCAL_MACHINE\\A\\B]\n"
        "\"b\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,"
        "ab,ab,ab,ab,\\\n"
        "  ab,ab,ab,ab,ab,ab,ab\n"
        "\"n\"=dword:0000000a\n"
        "\n";
    // The whole-store export begins with "REGEDIT4" and a blank line. Key A's unnamed value is
    // written as "@" ahead of "Port". C's empty binary value is written as "hex:" with nothing
    // after it.
    EXPECT_EQ(ExportOf(m_store), "REGEDIT4\n"
                                 "\n"
                                 "[HKEY_LOCAL_MACHINE\\A]\n"
                                 "@=\"d\"\n"
                                 "\"Port\"=\"LPT1:\"\n"
                                 "\n" +
                                     sectionB +
                                     "[HKEY_LOCAL_MACHINE\\C]\n"
                                     "\"x\"=hex:\n"
                                     "\n");
    // One key: that key and what lies below it, nothing above or beside it, spelled as
    // stored.
    EXPECT_EQ(ExportOf(m_store, "a\\b"), "REGEDIT4\n\n" + sectionB);
    // Exporting from a path that names no key returns FileNotFound.
    std::string text;
    EXPECT_EQ(RegFile::Write(m_store, "Missing", text), RegStatus::FileNotFound);
}

TEST(RegFileFormat, ValueLines) {
    using namespace std::string_literals;
    struct Case {
        std::string name;
        RegType type;
        std::string data; // the value's bytes
        std::string line;
    };
    // A string goes between quotes only when its data ends in exactly one NUL and holds nothing
    // that needs hex. Empty data, data without the NUL, extra NULs, and line breaks or tabs all
    // make it hex(1). A 4-byte dword is written as the little-endian number; for example, bytes 78
    // 56 34 12 become 12345678. Any other dword length falls back to hex(4). Type 0xb is written
    // as "hex(b)" in lower case.
    const Case cases[] = {
        {"", RegType::Sz, "x\0"s, "@=\"x\""},
        {"a\"b\\c", RegType::Sz, "\"\\\0"s, "\"a\\\"b\\\\c\"=\"\\\"\\\\\""},
        {"e", RegType::Sz, "\0"s, "\"e\"=\"\""},
        {"e", RegType::Sz, "", "\"e\"=hex(1):"},
        {"e", RegType::Sz, "a", "\"e\"=hex(1):61"},
        {"e", RegType::Sz, "a\0\0"s, "\"e\"=hex(1):61,00,00"},
        {"d", RegType::Dword, "\x78\x56\x34\x12", "\"d\"=dword:12345678"},
        {"d", RegType::Dword, "\x01\x02", "\"d\"=hex(4):01,02"},
        {"b", RegType::Binary, "\x0c\x01", "\"b\"=hex:0c,01"},
        {"m", static_cast<RegType>(0xb), "\xff", "\"m\"=hex(b):ff"},
        // Shown as the store holds them: names and text in UTF-8, one line per value.
        {"\xC3\xA9", RegType::Sz, "\xC3\xA9\0"s, "\"\xC3\xA9\"=\"\xC3\xA9\""},
        {"n", RegType::Sz, "a\nb\0"s, "\"n\"=hex(1):61,0a,62,00"},
        {"n", RegType::Sz, "\xC3\xA9\t\0"s, "\"n\"=hex(1):c3,a9,09,00"},
    };
    for (const Case& c : cases) {
        // Turns the case's byte string into the value's data unchanged, embedded NULs included,
        // because the data strings use the s suffix.
        const RegValue value{c.type, std::vector<std::uint8_t>(c.data.begin(), c.data.end())};
        EXPECT_EQ(RegFile::FormatValue(c.name, value), c.line);
    }
}

TEST_F(RegFileTest, ImportReadsEveryFormAnAdministratorWrites) {
    // One file that mixes the forms the reader accepts: a UTF-8 mark, CRLF and LF line ends,
    // comment lines, spaces after "]" and around "=", an indented line, "DWORD" in capitals with
    // one digit, hex split across lines with spaces around a comma, the "hklm" short form,
    // deletions of values and keys that do not exist, and a last line with no line end.
    const std::string text = "\xEF\xBB\xBFREGEDIT4\r\n"
                             "\r\n"
                             "; the office printer\r\n"
                             "[HKEY_LOCAL_MACHINE\\System\\Printers\\Office]  \r\n"
                             "\"Port\" = \"NET1:\"\r\n"
                             "@=\"unnamed\"\r\n"
                             "  \"n\"=DWORD:a\r\n"
                             "\"b\"=hex:0c,1,\\\r\n"
                             "   ff , 10\r\n"
                             "\"e\"=hex:\r\n"
                             "\"m\"=hex(7):61,00,00\r\n"
                             "\"gone\"=\"soon\"\r\n"
                             "\"GONE\"=-\r\n"
                             "\"never there\"=-\r\n"
                             "[hklm\\Old]\n"
                             "\"x\"=\"y\"\n"
                             "[-HKEY_LOCAL_MACHINE\\old]\n"
                             "[-HKEY_LOCAL_MACHINE\\Never\\There]\n"
                             "[HKEY_LOCAL_MACHINE\\Empty Key]";
    ASSERT_EQ(Import(m_store, text), RegStatus::Success);
    // The dword "a" is stored as four little-endian bytes 0a 00 00 00, and the hex continuation
    // joins "0c,1," and "ff , 10" into the four bytes 0c 01 ff 10.
    const std::string office = "System\\Printers\\Office";
    EXPECT_EQ(Get(office, "Port"), (RegValue{RegType::Sz, {'N', 'E', 'T', '1', ':', 0}}));
    EXPECT_EQ(Get(office, ""), (RegValue{RegType::Sz, {'u', 'n', 'n', 'a', 'm', 'e', 'd', 0}}));
    EXPECT_EQ(Get(office, "n"), (RegValue{RegType::Dword, {0x0a, 0, 0, 0}}));
    EXPECT_EQ(Get(office, "b"), (RegValue{RegType::Binary, {0x0c, 0x01, 0xff, 0x10}}));
    EXPECT_EQ(Get(office, "e"), (RegValue{RegType::Binary, {}}));
    EXPECT_EQ(Get(office, "m"), (RegValue{static_cast<RegType>(7), {'a', 0, 0}}));
    RegistryKey key;
    RegValue value;
    ASSERT_EQ(m_store.OpenKey(office, key), RegStatus::Success);
    // "gone" was set and then deleted by "GONE"=-, so a value deletion matches the name regardless
    // of case. Deleting "never there" did not make the import fail.
    EXPECT_EQ(key.ReadValue("gone", value), RegStatus::FileNotFound);
    // "[hklm\Old]" created the key and a later "[-HKEY_LOCAL_MACHINE\old]" removed it. Sections
    // are therefore applied in file order, and key deletion also ignores case.
    EXPECT_EQ(m_store.OpenKey("Old", key), RegStatus::FileNotFound);
    // A key header with no values after it, even on the file's last line with no line end, still
    // creates the key.
    EXPECT_EQ(m_store.OpenKey("Empty Key", key), RegStatus::Success);
}

TEST_F(RegFileTest, ImportKeepsTheStoresSpellingOfExistingNames) {
    set("Color Profiles", "Photo", RegType::Binary, {1});
    // The file spells the key and the value name in different case from the store. The import must
    // update the existing entries and keep their stored spelling, as the export below shows.
    ASSERT_EQ(Import(m_store, "REGEDIT4\n[HKEY_LOCAL_MACHINE\\COLOR PROFILES]\n\"photo\"=hex:02\n"),
              RegStatus::Success);
    EXPECT_EQ(ExportOf(m_store), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Color Profiles]\n"
                                 "\"Photo\"=hex:02\n\n");
}

// One change a file makes: a value set or deleted in a key, or a key deleted (no name).
struct Change {
    // The key path, as the store spells it, with no root prefix.
    std::string path;
    std::string name;
    // For a key deletion, name is empty and value stays default; for a value deletion, value also
    // stays default.
    bool deletion = false;
    RegValue value = {};

    // Defaulted equality compares all four fields, so a test fails if it expects a set value but
    // the file deleted it, or the other way round.
    bool operator==(const Change&) const = default;
};

// Lets gtest print a Change when a comparison fails: the path, the quoted name, then "deleted" or
// the type number, then each data byte in decimal.
std::ostream& operator<<(std::ostream& out, const Change& change) {
    out << change.path << " \"" << change.name << "\" "
        << (change.deletion ? "deleted" : "type " + std::to_string(int(change.value.type)));
    for (const std::uint8_t byte : change.value.data) {
        out << ' ' << int(byte);
    }
    return out;
}

// Flattens the parsed sections into a list in file order. A section that deletes its key gives one
// entry with an empty name, placed ahead of that section's own value changes.
std::vector<Change> ChangesOf(const RegFile& file) {
    std::vector<Change> changes;
    for (const RegFile::Section& section : file.Sections()) {
        if (section.deletion) {
            changes.push_back({section.path, "", true});
        }
        for (const RegFile::ValueChange& value : section.values) {
            changes.push_back({section.path, value.name, value.deletion, value.value});
        }
    }
    return changes;
}

// Builds an Sz value the way the store holds strings: the text's bytes plus one terminating NUL.
RegValue Sz(std::string_view text) {
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return {RegType::Sz, data};
}

RegValue Binary(std::vector<std::uint8_t> data) {
    return {RegType::Binary, std::move(data)};
}

// Comments, blanks and line ends as people and other editors write them: each file means
// the changes beside it.
TEST(RegFileLayout, CommentsBlanksAndLineEndsAreRead) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        std::vector<Change> changes;
    };
    const std::string head = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n";
    // Each case pairs a text with the changes it must parse to. ";" and "#" start a comment after
    // a value or after a continuation "\", but not inside quotes. A continuation skips blank and
    // comment lines. A trailing comma or "\" at the end of the file is allowed. A trailing "\" on
    // a key path is dropped. The key path "HKEY_LOCAL_MACHINE\" alone means the root. Line ends
    // can be CR, LF or CRLF, mixed.
    const Case cases[] = {
        {head + "\"A\"=\"1\" ;note\n", {{"A", "A", false, Sz("1")}}},
        {head + "\"A\"=\"1\";note\n", {{"A", "A", false, Sz("1")}}},
        {head + "\"A\"=\"1\"\t#note\n", {{"A", "A", false, Sz("1")}}},
        {head + "\"x;y#z\"=\"1;2 #3\" ; the quotes hold ; and #\n",
         {{"A", "x;y#z", false, Sz("1;2 #3")}}},
        {head + "@=\"u\" ;unnamed\n", {{"A", "", false, Sz("u")}}},
        {head + "\"Timeout\"=dword:1234 ;seconds\n",
         {{"A", "Timeout", false, {RegType::Dword, {0x34, 0x12, 0, 0}}}}},
        {head + "\"T\"=dword:ff#x\n", {{"A", "T", false, {RegType::Dword, {0xff, 0, 0, 0}}}}},
        {head + "\"T\"=dword: \t 0000000a\n",
         {{"A", "T", false, {RegType::Dword, {0x0a, 0, 0, 0}}}}},
        {head + "\"b\"=hex:01,00  ;note\n", {{"A", "b", false, Binary({1, 0})}}},
        {head + "\"b\"=hex:01,00#note\n", {{"A", "b", false, Binary({1, 0})}}},
        {head + "\"e\"=hex: ;empty\n", {{"A", "e", false, Binary({})}}},
        {head + "\"x\"=- ;comment\n", {{"A", "x", true}}},
        {head + "\"x\"=-#comment\n", {{"A", "x", true}}},
        {head + "\"b\"=hex:11,22,\\;note\n  33\n", {{"A", "b", false, Binary({0x11, 0x22, 0x33})}}},
        {head + "\"b\"=hex:11,22,\\ \t# note\n  33\n",
         {{"A", "b", false, Binary({0x11, 0x22, 0x33})}}},
        {head + "\"b\"=hex:11,\\\n; a comment line\n  22\n",
         {{"A", "b", false, Binary({0x11, 0x22})}}},
        {head + "\"b\"=hex:11,\\\n   # indented\n  22,\\\n\t;tabbed\n33\n",
         {{"A", "b", false, Binary({0x11, 0x22, 0x33})}}},
        {head + "\"b\"=hex:\\\n  11\n", {{"A", "b", false, Binary({0x11})}}},
        {head + "#note\n  #indented\n\t;tabbed\n\"a\"=\"1\"\n#last", {{"A", "a", false, Sz("1")}}},
        {"  \tREGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"1\"\n", {{"A", "a", false, Sz("1")}}},
        {head + "\"p\"=hex(2):25,50,41,54,48,25,00,\n",
         {{"A", "p", false, {static_cast<RegType>(2), {'%', 'P', 'A', 'T', 'H', '%', 0}}}}},
        {head + "\"b\"=hex:11,22,\n\"c\"=\"d\"\n",
         {{"A", "b", false, Binary({0x11, 0x22})}, {"A", "c", false, Sz("d")}}},
        {head + "\"b\"=hex:11,\\", {{"A", "b", false, Binary({0x11})}}},
        {head + "\"b\"=hex:11,\\\n", {{"A", "b", false, Binary({0x11})}}},
        {head + "\"b\"=hex:11,\\\n\n  \t\n", {{"A", "b", false, Binary({0x11})}}},
        {head + "\"b\"=hex:11,\\\n\n   \n\t\n  22\n", {{"A", "b", false, Binary({0x11, 0x22})}}},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\Subkey\\]\n\"v\"=\"1\"\n[-HKLM\\A\\Old\\]\n",
         {{"A\\Subkey", "v", false, Sz("1")}, {"A\\Old", "", true}}},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\]\n\"r\"=\"1\"\n", {{"", "r", false, Sz("1")}}},
        {"REGEDIT4\r[HKEY_LOCAL_MACHINE\\A]\r\"a\"=\"1\"\r\"b\"=hex:01,\\\r\r  02\r",
         {{"A", "a", false, Sz("1")}, {"A", "b", false, Binary({1, 2})}}},
        {"REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\A]\n\"a\"=\"1\"\r\"b\"=hex:01,\\\r\n  02 ;x\r\n",
         {{"A", "a", false, Sz("1")}, {"A", "b", false, Binary({1, 2})}}},
        // Quoted text keeps its line ends as they are, whichever the file uses.
        {head + "\"t\"=\"one\rtwo\r\nthree\"\r", {{"A", "t", false, Sz("one\rtwo\r\nthree")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RegFile file;
        RegFile::Error error;
        // ASSERT rather than EXPECT, because comparing the changes of a file that failed to parse
        // would only add a second, misleading failure.
        ASSERT_TRUE(file.Parse(c.text, error)) << "line " << error.line << ": " << error.message;
        EXPECT_EQ(ChangesOf(file), c.changes);
    }
}

TEST_F(RegFileTest, AMalformedFileIsRefusedWholeWithItsLine) {
    struct Case {
        std::string text;
        int line;
        // An empty why matches any message, because find("") is 0. Only cases that give words
        // check the message's content.
        std::string why = {}; // words the message holds
    };
    const std::string head = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"ok\"=\"fine\"\n";
    // Built with an explicit length because the text holds NUL bytes; a plain char-pointer
    // constructor would stop at the first NUL.
    const std::string bigEndian = std::string("\xFE\xFF\0R\0E", 6);
    const Case cases[] = {
        {"", 1},
        {"REGEDIT5\n", 1},
        {"\nREGEDIT4\n", 1},
        {"REGEDIT4 extra\n", 1},
        {"REGEDIT\nHKEY_CLASSES_ROOT\\.txt = txtfile\n", 1, "REGEDIT file of the older kind"},
        {"Windows Registry Editor Version 4.00\n", 1, "Version 4.00 file, a format not read"},
        {bigEndian, 1, "UTF-16 big-endian text"},
        {std::string("\0R\0E", 4), 1, "UTF-16 big-endian text"},
        {std::string("R\0E\0G\0", 6), 1, "UTF-16 text without its byte-order mark"},
        {std::string("\xFF\xFE\0\0R\0\0\0", 8), 1, "UTF-32 text"},
        {std::string("regf\x01\0\0\0", 8), 1, "binary registry hive"},
        {std::string("\xFF\xFER\0E\0G\0\n\0\n\0\x00\xD8", 14), 3, "half of a surrogate pair"},
        {std::string("\xFF\xFER\0E\0G\0\n\0\n", 11), 2, "odd number of bytes"},
        {"\xEF\xBB\xBFREGEDIT4\n\n\"\xE9\"=\"x\"\n", 3, "marked as UTF-8, but this line"},
        {"Windows Registry Editor Version 5.00\n\"\xE9\"\n", 2, "read as UTF-8"},
        {"REGEDIT4\n\"a\"=\"b\"\n", 2},
        {"REGEDIT4\nhello\n", 2},
        {"REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", 2},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\n", 2},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\B]\n", 2},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\A\\\\]\n", 2, "a key name is empty"},
        {"REGEDIT4\n[HKEY_LOCAL_MACHINE\\" + std::string(256, 'k') + "]\n", 2},
        {"REGEDIT4\n[-HKEY_LOCAL_MACHINE]\n", 2},
        {"REGEDIT4\n[-HKEY_LOCAL_MACHINE\\]\n", 2},
        {head + "\"a\"=hex:0g\n", 4},
        {head + "\"a\"=hex:01 02\n", 4, "separated by commas"},
        {head + "\"a\"=hex:012\n", 4, "more than two digits"},
        {head + "\"a\"=hex:01,,02\n", 4, "two commas with no hex byte between them"},
        {head + "\"a\"=hex:01,,\n", 4, "two commas"},
        {head + "\"a\"=hex:,01\n", 4, "a comma comes before the first hex byte"},
        {head + "\"a\"=hex:,\n", 4, "a comma comes before the first hex byte"},
        {head + "\"a\"=hex:01,\\\n  02,zz\n", 5},
        {head + "\"a\"=hex:01,\\ x\n", 4, "only a comment may follow the \\"},
        {head + "\"a\"=hex:01\\\n  02\n", 4, "a comma must come before the \\"},
        {head + "\"a\"=hex:01,\\\n\n\"b\"=\"c\"\n", 6,
         "the \\ ending line 4 continues the hex data, but this line starts a new entry"},
        {head + "\"a\"=hex:01,\\\n; comment\n[HKEY_LOCAL_MACHINE\\B]\n", 6, "ending line 4"},
        {head + "\"a\"=hex(1x):01\n", 4},
        {head + "\"a\"=hex(123456789):01\n", 4},
        {head + "\"a\"=dword:123456789\n", 4},
        {head + "\"a\"=dword:\n", 4},
        {head + "\"a\"=dword: ;none\n", 4},
        {head + "\"a\"=qword:1\n", 4},
        {head + "\"a\"=\"b\" junk\n", 4},
        {head + "\"a\"=- junk\n", 4},
        {head + "\"a\" \"b\"\n", 4},
        {head + "\"a\\n\"=\"b\"\n", 4},
        {head + "\"a\"=\"b\\\n", 4},
        {head + "\"a\"=\"b ;not a comment\n", 4, "quoted text is not closed"},
        {head + "\"a\"=\"C:\\\\Temp\\\"\n", 4, "a \\\" in it is a quote, not its end"},
        {head + "\"a\"=\"never closed\n\n\n", 4},
        {head + "\"a\"=\"never closed\r\r\r", 4},
        {head + "\"" + std::string(261, 'n') + "\"=\"b\"\n", 4},
        {head + std::string("\"a\"=\"b\"\n\"c\"=hex:00\0\n", 20), 5},
        {head + "[-HKEY_LOCAL_MACHINE\\A]\n\"a\"=-\n", 5},
        {"REGEDIT4\r[HKEY_LOCAL_MACHINE\\A]\r\"a\"=hex:01,\\\r  0x\r", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RegFile file;
        RegFile::Error error;
        // Every case must be refused with a line number and a non-empty message that contains the
        // case's words.
        EXPECT_FALSE(file.Parse(c.text, error));
        EXPECT_EQ(error.line, c.line) << error.message;
        EXPECT_FALSE(error.message.empty());
        EXPECT_NE(error.message.find(c.why), std::string::npos) << error.message;
        // No refusal message may contain the phrase "must end its line", whatever the case.
        EXPECT_EQ(error.message.find("must end its line"), std::string::npos) << error.message;
        // A refused file leaves no sections at all: nothing before the faulty line is kept, so
        // Apply has nothing to write.
        EXPECT_TRUE(file.Sections().empty());
    }
}

// Names and text as the file's own character set holds them, the store holding UTF-8.
TEST_F(RegFileTest, Windows1252FilesRoundTripValueForValue) {
    // "Café €œ", "Ärger ñ"="Größe … ÿ", a colour profile "Größe", "%é%" and "à" "€".
    const std::string file = "REGEDIT4\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\Caf\xE9 \x80\x9C]\n"
                             "\"exp\"=hex(2):25,e9,25,00\n"
                             "\"Gr\xF6\xDF"
                             "e\"=hex:02,01,01,04,01,01,01,01,01,01,01,01,01\n"
                             "\"multi\"=hex(7):e0,00,80,00,00\n"
                             "\"\xC4rger \xF1\"=\"Gr\xF6\xDF"
                             "e \x85 \xFF\"\n"
                             "\n";
    // The file's bytes are not valid UTF-8, so the whole file is read as Windows-1252. Names and
    // quoted text are converted to UTF-8 for the store, and so is the data of hex(2) and hex(7)
    // strings. hex: binary data is stored unchanged.
    ASSERT_EQ(Import(m_store, file), RegStatus::Success);
    const std::string key = "Caf\xC3\xA9 \xE2\x82\xAC\xC5\x93";
    EXPECT_EQ(Get(key, "\xC3\x84rger \xC3\xB1"), Sz("Gr\xC3\xB6\xC3\x9F"
                                                    "e \xE2\x80\xA6 \xC3\xBF"));
    // The 4 bytes of the hex(2) data become 5 store bytes, because the one byte that is neither
    // "%" nor NUL turns into a two-byte UTF-8 character.
    EXPECT_EQ(Get(key, "exp"), (RegValue{static_cast<RegType>(2), {'%', 0xC3, 0xA9, '%', 0}}));
    EXPECT_EQ(Get(key, "Gr\xC3\xB6\xC3\x9F"
                       "e"),
              Binary({2, 1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Get(key, "multi"),
              (RegValue{static_cast<RegType>(7), {0xC3, 0xA0, 0, 0xE2, 0x82, 0xAC, 0, 0}}));
    // Export converts back to Windows-1252 and must reproduce the imported file byte for byte.
    EXPECT_EQ(ExportOf(m_store), file);

    // Every character of the code page, in a name and in a string (the five bytes it
    // leaves unassigned stand for controls, so that string goes out as hex(1)).
    std::string all;
    // Builds every byte from 0x20 to 0xFF, 224 characters, and reads them as Windows-1252 into
    // UTF-8. The string's data holds C1 controls, so the exporter writes it as hex(1), while the
    // same characters are allowed in a value name.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string allUtf8 = RegCharset::FromWindows1252(all);
    set("All", allUtf8, RegType::Sz, Sz(allUtf8).data);
    set("All", "line", RegType::Sz, Sz("\xC3\xA9\r\n\xE2\x82\xAC").data);

    // Value for value through an export into an empty store.
    const std::string exported = ExportOf(m_store);
    // The hex(1) data of a REGEDIT4 file holds the string in Windows-1252, not the store's UTF-8.
    // The four characters plus the terminator take 8 bytes in the store but 5 bytes in the file,
    // one byte each.
    EXPECT_NE(exported.find("\"line\"=hex(1):e9,0d,0a,80,00\n"), std::string::npos) << exported;
    RegistryStore copy(m_dir / "copy.sqlite3");
    ASSERT_EQ(Import(copy, exported), RegStatus::Success);
    // The copy is compared value for value against the original store, not against the file text,
    // so a conversion that lost a character would show even if the text looked right.
    EXPECT_EQ(ValuesOf(copy), ValuesOf(m_store));
    EXPECT_EQ(ExportOf(copy), exported);
}

// A Version 5.00 file as editors write it: UTF-16LE with its mark, CRLF line ends, the
// string types' hex data in UTF-16LE too.
TEST_F(RegFileTest, AVersion5FileIsRead) {
    // In a Version 5.00 file the hex data of the string types is UTF-16LE. For example, the 8
    // bytes of "exp" are 4 units including the NUL, and "multi" continues its data on the next
    // line.
    const std::string file = UnicodeFile(u"Windows Registry Editor Version 5.00\r\n"
                                         u"\r\n"
                                         u"; written on another machine\r\n"
                                         u"[HKEY_LOCAL_MACHINE\\Caf\u00e9]\r\n"
                                         u"\"\u00c4rger \u00f1\"=\"\u4e2d\u6587 \U0001F600\"\r\n"
                                         u"\"exp\"=hex(2):25,00,e9,00,25,00,00,00\r\n"
                                         u"\"multi\"=hex(7):61,00,00,00,3d,d8,00,de,00,00,\\\r\n"
                                         u"  00,00\r\n"
                                         u"\"line\"=hex(1):61,00,0a,00,62,00,00,00\r\n"
                                         u"\"n\"=dword:00000010\r\n"
                                         u"\"b\"=hex:01,ff\r\n"
                                         u"\"gone\"=-\r\n");
    RegFile parsed;
    RegFile::Error error;
    ASSERT_TRUE(parsed.Parse(file, error)) << error.line << ": " << error.message;
    // FileFormat reports which header and encoding the parse found.
    EXPECT_EQ(parsed.FileFormat(), RegFile::Format::Unicode);
    const std::string key = "Caf\xC3\xA9";
    // String data is converted from UTF-16LE to UTF-8. "exp" becomes 5 store bytes. The surrogate
    // pair in "multi" becomes one four-byte character, so 12 file bytes become 8. Dword and hex:
    // binary data are kept as they are.
    EXPECT_EQ(
        ChangesOf(parsed),
        (std::vector<Change>{
            {key, "\xC3\x84rger \xC3\xB1", false, Sz("\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80")},
            {key, "exp", false, {static_cast<RegType>(2), {'%', 0xC3, 0xA9, '%', 0}}},
            {key,
             "multi",
             false,
             {static_cast<RegType>(7), {'a', 0, 0xF0, 0x9F, 0x98, 0x80, 0, 0}}},
            {key, "line", false, Sz("a\nb")},
            {key, "n", false, {RegType::Dword, {0x10, 0, 0, 0}}},
            {key, "b", false, Binary({1, 0xff})},
            {key, "gone", true},
        }));

    // The same text as UTF-8, with or without its mark.
    for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
        // The Version 5.00 header with UTF-8 text is accepted both with and without the UTF-8
        // mark, and its names come out the same as from the UTF-16LE file.
        RegFile utf8;
        ASSERT_TRUE(utf8.Parse(mark + "Windows Registry Editor Version 5.00\n"
                                      "[HKEY_LOCAL_MACHINE\\Caf\xC3\xA9]\n"
                                      "\"\xC3\x84rger \xC3\xB1\"=\"x\"\n",
                               error))
            << error.message;
        EXPECT_EQ(ChangesOf(utf8),
                  (std::vector<Change>{{key, "\xC3\x84rger \xC3\xB1", false, Sz("x")}}));
    }
}

// export --unicode: the mark, the header, CRLF line ends, any character; strings that
// cannot stand between quotes on one line as hex(1), UTF-16LE with the terminating NUL.
TEST_F(RegFileTest, AVersion5FileIsWrittenAndReadBack) {
    set("Fonts \xE4\xB8\xAD", "\xC3\x84rger", RegType::Sz, Sz("\xF0\x9F\x98\x80 \xC3\xA9").data);
    set("Fonts \xE4\xB8\xAD", "line", RegType::Sz, Sz("a\nb").data);
    set("Fonts \xE4\xB8\xAD", "multi", static_cast<RegType>(7), {'a', 0, 0});
    set("Fonts \xE4\xB8\xAD", "b", RegType::Binary, std::vector<std::uint8_t>(26, 0xab));
    std::string text;
    // With Format::Unicode, Write produces the mark, the Version 5.00 header and CRLF line ends.
    // The 26-byte binary value breaks after 23 bytes, the same place as in REGEDIT4. "line" and
    // "multi" go out as UTF-16LE hex, each ending in its NUL units, while a string with no line
    // break stays quoted even beyond the first plane.
    ASSERT_EQ(RegFile::Write(m_store, "", text, RegFile::Format::Unicode), RegStatus::Success);
    EXPECT_EQ(
        text,
        UnicodeFile(u"Windows Registry Editor Version 5.00\r\n"
                    u"\r\n"
                    u"[HKEY_LOCAL_MACHINE\\Fonts \u4e2d]\r\n"
                    u"\"b\"=hex:"
                    u"ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\r\n"
                    u"  ab,ab,ab\r\n"
                    u"\"line\"=hex(1):61,00,0a,00,62,00,00,00\r\n"
                    u"\"multi\"=hex(7):61,00,00,00,00,00\r\n"
                    u"\"\u00c4rger\"=\"\U0001F600 \u00e9\"\r\n"
                    u"\r\n"));
    RegistryStore copy(m_dir / "copy.sqlite3");
    // Nothing in the store lies outside what UTF-16 can hold, so the copy's values must equal the
    // original's exactly.
    ASSERT_EQ(Import(copy, text), RegStatus::Success);
    EXPECT_EQ(ValuesOf(copy), ValuesOf(m_store));
}

// Whether each line of an exported file is blank, a key, a value or the continuation of
// a value's hex data: no value's text runs over a line end.
bool EveryValueOnItsLine(const std::string& file, RegFile::Format format) {
    // A REGEDIT4 text is checked as it is. A Unicode text must start with the mark and decode as
    // UTF-16LE, and its lines end in CRLF; otherwise the check fails.
    std::string text = file;
    std::string lineEnd = "\n";
    if (format == RegFile::Format::Unicode) {
        std::size_t bad = 0;
        if (!file.starts_with("\xFF\xFE") || !RegCharset::FromUtf16Le(file.substr(2), text, bad)) {
            return false;
        }
        lineEnd = "\r\n";
    }
    bool continued = false;
    // Every line, the last one too, must end with the format's line end; text after the final line
    // end makes the check fail.
    for (std::size_t start = 0, end; start < text.size(); start = end + lineEnd.size()) {
        end = text.find(lineEnd, start);
        if (end == std::string::npos) {
            return false;
        }
        const std::string line = text.substr(start, end - start);
        // A line may be blank, a key, a value, or a header. An indented line counts only right
        // after a line ending in "\", so a quoted string that runs onto the next line is caught
        // here.
        const bool fits = line.empty() || line.starts_with('[') || line.starts_with('"') ||
                          line.starts_with('@') || line.starts_with("REGEDIT4") ||
                          line.starts_with("Windows Registry Editor") ||
                          (continued && line.starts_with("  "));
        // A lone CR or LF left inside a line, which splitting on CRLF in Unicode text would not
        // remove, also fails.
        if (!fits || line.find_first_of("\r\n") != std::string::npos) {
            return false;
        }
        continued = line.ends_with('\\');
    }
    return true;
}

// A string holding a line break or another control character goes out on one line, as
// hex(1), and comes back as the same value, in either format.
TEST_F(RegFileTest, ALineBreakRoundTrips) {
    // Strings with LF, CRLF, CR, tab, C0 controls and DEL, and a C1 control next to an ordinary
    // non-ASCII character. Each must be written as hex(1) on one line and read back unchanged.
    const std::vector<std::string> strings = {
        "line one\nline two",           "crlf\r\n", "cr\r", "tab\tbed", "\x01\x1f\x7f",
        "C1 control \xC2\x81 \xC3\xA9", "\n",
    };
    for (std::size_t i = 0; i < strings.size(); ++i) {
        set("Notes", "note " + std::to_string(i), RegType::Sz, Sz(strings[i]).data);
    }
    set("Notes", "without NUL", RegType::Sz, {'a', '\n'});
    // Each format is written, parsed, checked line by line and applied to its own copy. The copy's
    // file name includes the format number, so the two formats never share a store.
    for (const RegFile::Format format : {RegFile::Format::Regedit4, RegFile::Format::Unicode}) {
        SCOPED_TRACE(static_cast<int>(format));
        std::string text;
        ASSERT_EQ(RegFile::Write(m_store, "", text, format), RegStatus::Success);
        RegFile parsed;
        RegFile::Error error;
        ASSERT_TRUE(parsed.Parse(text, error)) << error.line << ": " << error.message;
        EXPECT_TRUE(EveryValueOnItsLine(text, format)) << text;
        RegistryStore copy(m_dir / ("copy" + std::to_string(static_cast<int>(format))));
        ASSERT_EQ(parsed.Apply(copy), RegStatus::Success);
        EXPECT_EQ(ValuesOf(copy), ValuesOf(m_store));
    }
    std::string text;
    ASSERT_EQ(RegFile::Write(m_store, "", text), RegStatus::Success);
    // In REGEDIT4 the hex(1) data is the string's bytes, here all ASCII with 0a for the line
    // break, followed by the terminating 00.
    EXPECT_NE(
        text.find("\"note 0\"=hex(1):6c,69,6e,65,20,6f,6e,65,0a,6c,69,6e,65,20,74,77,6f,00\n"),
        std::string::npos)
        << text;
}

// REGEDIT4 holds only Windows-1252: a name or string beyond it is named, and nothing is
// written; the Unicode format holds it.
TEST_F(RegFileTest, ACharacterREGEDIT4CannotHoldIsNamed) {
    struct Case {
        std::string path;
        std::string name;
        std::string text;
        RegFile::WriteFault fault;
    };
    // Each case puts one character that Windows-1252 cannot hold in a different place: in a value
    // name, in the unnamed value's text, in text as the C1 control U+0085 (whose byte 0x85 reads
    // as another character), or in a key name. The expected WriteFault gives the full key path,
    // whether the fault is in a value and which one, whether it is in the data, and the code
    // point.
    const Case cases[] = {
        {"Fonts",
         "\xE4\xB8\xAD\xE6\x96\x87",
         "x",
         {"HKEY_LOCAL_MACHINE\\Fonts", true, "\xE4\xB8\xAD\xE6\x96\x87", false, 0x4E2D}},
        {"Fonts", "", "snow \xE2\x98\x83", {"HKEY_LOCAL_MACHINE\\Fonts", true, "", true, 0x2603}},
        {"Fonts", "next", "\xC2\x85", {"HKEY_LOCAL_MACHINE\\Fonts", true, "next", true, 0x85}},
        {"Fonts\\\xCE\xA9",
         "x",
         "y",
         {"HKEY_LOCAL_MACHINE\\Fonts\\\xCE\xA9", false, "", false, 0x3A9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + " " + c.name);
        TempDir dir;
        RegistryStore store(dir / "registry.sqlite3");
        RegistryKey key;
        ASSERT_EQ(store.CreateKey("Fonts", key), RegStatus::Success);
        ASSERT_EQ(key.SetValue("fine", RegType::Sz, Sz("\xC3\xA9").data), RegStatus::Success);
        ASSERT_EQ(store.CreateKey(c.path, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue(c.name, RegType::Sz, Sz(c.text).data), RegStatus::Success);
        // Filled beforehand so the check below proves that a refused Write clears the text rather
        // than leaving earlier or partial output.
        std::string text = "left over";
        RegFile::WriteFault fault;
        // The "fine" value in "Fonts" can be written, so the fault reported must be the one at the
        // character REGEDIT4 cannot hold, not at an earlier entry.
        EXPECT_EQ(RegFile::Write(store, "", text, RegFile::Format::Regedit4, &fault),
                  RegStatus::InvalidParameter);
        EXPECT_EQ(text, "");
        EXPECT_EQ(fault.key, c.fault.key);
        EXPECT_EQ(fault.inValue, c.fault.inValue);
        EXPECT_EQ(fault.valueName, c.fault.valueName);
        EXPECT_EQ(fault.inData, c.fault.inData);
        EXPECT_EQ(fault.character, c.fault.character);

        // The same store is exported in the Unicode format, which must succeed and survive a round
        // trip.
        ASSERT_EQ(RegFile::Write(store, "", text, RegFile::Format::Unicode), RegStatus::Success);
        RegistryStore copy(dir / "copy.sqlite3");
        ASSERT_EQ(Import(copy, text), RegStatus::Success);
        EXPECT_EQ(ValuesOf(copy), ValuesOf(store));
    }
}

// An earlier import stored a file's Windows-1252 bytes unconverted; an export gives them
// back as the characters they were, which then come in as UTF-8.
TEST_F(RegFileTest, NamesStoredAsWindows1252BytesGoOutAsTheirCharacters) {
    set("Caf\xE9", "\xE9t\xE9", RegType::Sz, {'c', 'a', 'f', 0xE9, 0});
    // The store holds bytes that are not valid UTF-8. The export reads each such byte as its
    // Windows-1252 character and writes it back as that same byte.
    const std::string text = ExportOf(m_store);
    EXPECT_EQ(text, "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Caf\xE9]\n\"\xE9t\xE9\"=\"caf\xE9\"\n\n");
    RegistryStore copy(m_dir / "copy.sqlite3");
    ASSERT_EQ(Import(copy, text), RegStatus::Success);
    // The import reads the file as Windows-1252 and stores UTF-8, so the copy holds converted
    // names and text. It is compared against fixed values, not against the original store.
    EXPECT_EQ(ValuesOf(copy), (std::vector<std::tuple<std::string, std::string, RegValue>>{
                                  {"Caf\xC3\xA9", "\xC3\xA9t\xC3\xA9", Sz("caf\xC3\xA9")}}));
}

// Earlier versions exported UTF-8 (backups made to recover a damaged store among them):
// such a file still reads as it was meant, its hex data as the store's bytes.
TEST_F(RegFileTest, AnEarlierUtf8ExportReadsAsItWasMeant) {
    // A REGEDIT4 file whose text is all valid UTF-8, with or without the mark, is read as UTF-8.
    // Names and text are kept, and the hex(7) data is stored byte for byte with no conversion.
    for (const std::string& mark : {std::string(), std::string("\xEF\xBB\xBF")}) {
        TempDir dir;
        RegistryStore store(dir / "registry.sqlite3");
        ASSERT_EQ(Import(store, mark + "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Caf\xC3\xA9]\n"
                                       "\"\xC3\x84rger\"=\"Gr\xC3\xB6\xC3\x9F"
                                       "e\"\n"
                                       "\"m\"=hex(7):c3,a9,00,00\n\n"),
                  RegStatus::Success);
        EXPECT_EQ(ValuesOf(store),
                  (std::vector<std::tuple<std::string, std::string, RegValue>>{
                      {"Caf\xC3\xA9", "m", {static_cast<RegType>(7), {0xC3, 0xA9, 0, 0}}},
                      {"Caf\xC3\xA9", "\xC3\x84rger",
                       Sz("Gr\xC3\xB6\xC3\x9F"
                          "e")}}));
    }
}

// A file cut at any length reads, or is refused with a line in it; nothing is read past
// its end.
TEST(RegFileLayout, EveryCutOfAFileReadsOrIsRefusedCleanly) {
    // The texts being cut mix CRLF, a lone CR and a lone LF, escaped quotes, ";" and "#" inside
    // quotes, a continuation across a blank line, and a byte that is not UTF-8. The Unicode text
    // has a character beyond the first plane, so some cuts split a UTF-16 unit or a surrogate
    // pair.
    const std::string regedit4 = "REGEDIT4\r\n"
                                 "; comment\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Caf\xE9\\]\r\n"
                                 "\"a \\\"q\\\"\"=\"b;#\" ;c\r\n"
                                 "\"d\"=dword: 1a\r"
                                 "\"h\"=hex(2):41,00,\\ ;x\n"
                                 "\n"
                                 "  42,00,\r\n"
                                 "@=-\r\n"
                                 "[-HKLM\\Old]\r\n";
    const std::string unicode = UnicodeFile(u"Windows Registry Editor Version 5.00\r\n"
                                            u"[HKEY_LOCAL_MACHINE\\\u4e2d]\r\n"
                                            u"\"\U0001F600\"=hex(1):3d,d8,00,de,00,00\r\n");
    for (const std::string& whole : {regedit4, unicode}) {
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            const std::string cut = whole.substr(0, length);
            RegFile file;
            RegFile::Error error;
            // Some cuts still make a whole file, for example one that ends right after a complete
            // line, and these are simply skipped.
            if (file.Parse(cut, error)) {
                continue;
            }
            // A refusal must name a line within the whole text's range: 1 to 11, which covers the
            // REGEDIT4 text's ten lines plus the empty line after its last line end.
            EXPECT_GE(error.line, 1) << length;
            EXPECT_LE(error.line, 11) << length;
            EXPECT_FALSE(error.message.empty());
            EXPECT_TRUE(file.Sections().empty());
        }
        RegFile file;
        RegFile::Error error;
        // The uncut text must parse, so every refusal above comes from the cut and not from the
        // text itself.
        EXPECT_TRUE(file.Parse(whole, error)) << error.line << ": " << error.message;
    }
}

// A file is read in pieces cut at line ends: lines are counted on across pieces with every
// kind of line end, and a REGEDIT4 file's character set follows the whole file, not its
// first piece.
TEST(RegFilePieces, ALongFileReadsAsAWhole) {
    constexpr int kKeys = 3000; // well over the pieces' size
    // Builds a header line plus kKeys sections of five lines each: the key, a hex value split over
    // two lines, and a string whose quotes span a line end. With kKeys = 3000, lines ends at 1 + 5
    // × 3000 = 15001.
    const auto body = [&](std::string_view end, std::string& text, int& lines) {
        text = "REGEDIT4" + std::string(end);
        lines = 1;
        for (int key = 0; key < kKeys; ++key) {
            text += "[HKEY_LOCAL_MACHINE\\Long\\Key " + std::to_string(key) + "]" +
                    std::string(end) + "\"v\"=hex:01,02,\\" + std::string(end) + "  03" +
                    std::string(end) + "\"s\"=\"two" + std::string(end) + "lines\"" +
                    std::string(end);
            lines += 5;
        }
    };
    for (const std::string_view end : {"\n"sv, "\r\n"sv, "\r"sv}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        std::string text;
        int lines = 0;
        body(end, text, lines);
        RegFile file;
        RegFile::Error error;
        ASSERT_TRUE(file.Parse(text, error)) << error.line << ": " << error.message;
        ASSERT_EQ(file.Sections().size(), static_cast<std::size_t>(kKeys));
        const RegFile::Section& last = file.Sections().back();
        // The last key's header is the first of the last five lines, so it sits at 15001 − 4 =
        // 14997. Counting would drift if any kind of line end were counted wrongly.
        EXPECT_EQ(last.line, lines - 4);
        ASSERT_EQ(last.values.size(), 2u);
        EXPECT_EQ(last.values[0].value.data, (std::vector<std::uint8_t>{1, 2, 3}));
        // The line end inside the quotes is kept exactly as the file wrote it, followed by the
        // stored NUL.
        const std::string twoLines = "two" + std::string(end) + "lines";
        EXPECT_EQ(std::string(last.values[1].value.data.begin(), last.values[1].value.data.end()),
                  twoLines + '\0');

        // A fault at the end names its line.
        ASSERT_FALSE(file.Parse(text + "oops" + std::string(end), error));
        EXPECT_EQ(error.line, lines + 1) << error.message;
        EXPECT_TRUE(file.Sections().empty());

        // The same in UTF-16LE, with a character beyond the first plane at the end.
        std::u16string wide;
        // The text is all ASCII, so widening each char to one UTF-16 unit gives the same text in
        // UTF-16.
        for (const char c : text) {
            wide += static_cast<char16_t>(c);
        }
        const std::u16string header = u"Windows Registry Editor Version 5.00";
        // Replaces the 8 characters of "REGEDIT4" with the Version 5.00 header, so the UTF-16 text
        // is a Unicode-format file with the same body.
        wide.replace(0, 8, header);
        ASSERT_TRUE(file.Parse(UnicodeFile(wide + u"\"\U0001F600\"=dword:1"), error))
            << error.line << ": " << error.message;
        EXPECT_EQ(file.Sections().back().values.back().name, "\xF0\x9F\x98\x80");
        // Two raw bytes forming a high surrogate with no low one are appended after the final line
        // end, so the fault sits on the line just past the last full one.
        ASSERT_FALSE(file.Parse(UnicodeFile(wide) + "\x3D\xD8", error));
        EXPECT_EQ(error.line, lines + 1) << error.message;
        EXPECT_EQ(error.message, "the UTF-16 text holds half of a surrogate pair");
    }

    // UTF-8 throughout is read as UTF-8; one byte that is no UTF-8, however late, makes the
    // whole file Windows-1252.
    std::string text;
    int lines = 0;
    body("\n", text, lines);
    // substr(9) drops "REGEDIT4\n", so that a key with a UTF-8 name can be put first and the
    // header added back.
    const std::string utf8 = "[HKEY_LOCAL_MACHINE\\Caf\xC3\xA9]\n\"v\"=dword:1\n" + text.substr(9);
    RegFile file;
    RegFile::Error error;
    ASSERT_TRUE(file.Parse("REGEDIT4\n" + utf8, error)) << error.message;
    EXPECT_EQ(file.Sections().front().path, "Caf\xC3\xA9");
    // One byte that is not UTF-8, in the very last key, makes the whole file Windows-1252,
    // including the key at the top that was read long before it.
    ASSERT_TRUE(file.Parse("REGEDIT4\n" + utf8 + "[HKEY_LOCAL_MACHINE\\\xE9]\n", error))
        << error.message;
    // Read as Windows-1252, each byte of the first key's UTF-8 character becomes a character of
    // its own, which is stored in UTF-8 as two bytes. So 2 file bytes become 4 store bytes.
    EXPECT_EQ(file.Sections().front().path, "Caf\xC3\x83\xC2\xA9");
    EXPECT_EQ(file.Sections().back().path, "\xC3\xA9");
}

} // namespace

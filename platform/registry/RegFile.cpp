#include "platform/registry/RegFile.h"

#include "platform/registry/RegCharset.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace orvante {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view kRegedit4Header = "REGEDIT4";
constexpr std::string_view kUnicodeHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
// Hex data is wrapped so that no line grows much past 80 columns.
constexpr std::size_t kHexLineLimit = 76;
constexpr RegType kExpandSz = static_cast<RegType>(2);
constexpr RegType kMultiSz = static_cast<RegType>(7);

// How a file or a line shown holds the data of a string type as hex.
enum class HexText {
    StoreBytes,  // UTF-8 as the store holds it: lines shown, earlier versions' exports
    Windows1252, // REGEDIT4
    Utf16Le,     // Version 5.00
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The types whose data is text, converted like names and quoted strings.
bool IsStringType(RegType type) {
    return type == RegType::Sz || type == kExpandSz || type == kMultiSz;
}

// The line of text[end], counting CR, LF and CRLF each as one line end.
int LineAt(std::string_view text, std::size_t end) {
    int line = 1;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

std::string HexByte(std::uint8_t byte) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", byte);
    return buffer;
}

std::string UnreadFormat(std::string_view what) {
    return "the file is " + std::string(what) +
           ", a format not read here (REGEDIT4 files are Windows-1252 text, Windows Registry "
           "Editor Version 5.00 files UTF-16LE text)";
}

// The file's bytes as UTF-8 text, its format and how it holds string data as hex, or
// false with the fault.
bool DecodeFile(std::string_view bytes, std::string& text, RegFile::Format& format,
                HexText& hexText, RegFile::Error& error) {
    const auto fail = [&](int line, std::string message) {
        error.line = line;
        error.message = std::move(message);
        return false;
    };
    bool utf8Regedit4 = false; // a REGEDIT4 file in UTF-8 keeps its hex data as it is
    if (bytes.starts_with("\xFF\xFE\0\0"sv)) {
        return fail(1, UnreadFormat("UTF-32 text"));
    }
    if (bytes.starts_with("\0\0\xFE\xFF"sv)) {
        return fail(1, UnreadFormat("UTF-32 big-endian text"));
    }
    if (bytes.starts_with("\xFE\xFF"sv) || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)) {
        return fail(1, UnreadFormat("UTF-16 big-endian text"));
    }
    if (bytes.starts_with("regf")) {
        return fail(1, UnreadFormat("a binary registry hive"));
    }
    if (bytes.starts_with(kUtf16LeMark)) {
        std::size_t bad = 0;
        if (!RegCharset::FromUtf16Le(bytes.substr(kUtf16LeMark.size()), text, bad)) {
            return fail(LineAt(text, text.size()),
                        bad + kUtf16LeMark.size() + 1 == bytes.size()
                            ? "the file ends inside a UTF-16 character (an odd number of bytes)"
                            : "the UTF-16 text holds half of a surrogate pair");
        }
    } else if (bytes.starts_with(kUtf8Mark)) {
        utf8Regedit4 = true;
        bytes.remove_prefix(kUtf8Mark.size());
        const std::size_t bad = RegCharset::InvalidUtf8At(bytes);
        if (bad != std::string_view::npos) {
            return fail(LineAt(bytes, bad), "the file is marked as UTF-8, but this line is not");
        }
        text = bytes;
    } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        return fail(1, UnreadFormat("UTF-16 text without its byte-order mark"));
    } else {
        std::size_t start = 0;
        while (start < bytes.size() && IsBlank(bytes[start])) {
            ++start;
        }
        if (bytes.substr(start).starts_with(kUnicodeHeader)) {
            const std::size_t bad = RegCharset::InvalidUtf8At(bytes);
            if (bad != std::string_view::npos) {
                return fail(LineAt(bytes, bad),
                            "a Version 5.00 file without byte-order mark is read as UTF-8, but "
                            "this line is not");
            }
            text = bytes;
        } else if (RegCharset::InvalidUtf8At(bytes) == std::string_view::npos &&
                   std::any_of(bytes.begin(), bytes.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            // Earlier versions exported UTF-8. Windows-1252 text that is also valid UTF-8
            // beyond ASCII needs pairs such as C3 A9, an A with tilde before a copyright
            // sign, which names do not hold in practice.
            text = bytes;
            utf8Regedit4 = true;
        } else {
            text = RegCharset::FromWindows1252(bytes);
        }
    }

    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        return fail(LineAt(text, nul), "the file holds a NUL character");
    }
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    std::string_view header = std::string_view(text).substr(start, end - start);
    while (!header.empty() && IsBlank(header.back())) {
        header.remove_suffix(1);
    }
    if (header == kRegedit4Header) {
        format = RegFile::Format::Regedit4;
        hexText = utf8Regedit4 ? HexText::StoreBytes : HexText::Windows1252;
        return true;
    }
    if (header == kUnicodeHeader) {
        format = RegFile::Format::Unicode;
        hexText = HexText::Utf16Le;
        return true;
    }
    if (header == "REGEDIT") {
        return fail(1, UnreadFormat("a REGEDIT file of the older kind (REGEDIT, not REGEDIT4)"));
    }
    if (header.starts_with("Windows Registry Editor Version ")) {
        return fail(1, UnreadFormat("a " + std::string(header) + " file"));
    }
    return fail(1, "the first line must be REGEDIT4 or " + std::string(kUnicodeHeader));
}

std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Reads the UTF-8 text of a .reg file front to back, from its header line; line counts
// every line end, including those inside quoted text.
class Parser {
public:
    Parser(std::string_view text, HexText hexText, std::vector<RegFile::Section>& sections,
           RegFile::Error& error)
        : m_text(text), m_hexText(hexText), m_sections(sections), m_error(error) {}

    bool Run() {
        SkipToLineEnd(); // the header, checked before
        while (!AtEnd()) {
            SkipBlanks();
            if (AtLineEnd()) {
                ConsumeLineEnd();
                continue;
            }
            const char c = m_text[m_pos];
            bool ok = true;
            if (AtComment()) {
                SkipToLineEnd();
            } else if (c == '[') {
                ok = Section();
            } else if (c == '"' || c == '@') {
                ok = ValueLine();
            } else {
                ok = Fail("expected [key], \"name\"=, @= or a comment");
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

private:
    bool Fail(std::string message) {
        m_error.line = m_line;
        m_error.message = std::move(message);
        return false;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool AtLineEnd() const { return AtEnd() || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'; }
    bool AtComment() const { return !AtEnd() && (m_text[m_pos] == ';' || m_text[m_pos] == '#'); }
    void ConsumeLineEnd() {
        if (AtEnd()) {
            return;
        }
        if (m_text[m_pos++] == '\r' && !AtEnd() && m_text[m_pos] == '\n') {
            ++m_pos;
        }
        ++m_line;
    }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }
    void SkipToLineEnd() {
        while (!AtLineEnd()) {
            ++m_pos;
        }
    }
    // Blanks, then a comment or nothing up to the line's end.
    bool RestOfLineIsEmpty() {
        SkipBlanks();
        if (AtComment()) {
            SkipToLineEnd();
        }
        return AtLineEnd();
    }
    bool StartsWithFolded(std::string_view word) const {
        return RegistryPath::Fold(m_text.substr(m_pos, word.size())) == word;
    }

    bool Section() {
        const std::size_t start = m_pos;
        SkipToLineEnd();
        std::string_view line = m_text.substr(start, m_pos - start);
        while (!line.empty() && IsBlank(line.back())) {
            line.remove_suffix(1);
        }
        if (line.size() < 2 || line.back() != ']') {
            return Fail("a key line must end with ]");
        }
        std::string_view name = line.substr(1, line.size() - 2);
        const bool deletion = !name.empty() && name.front() == '-';
        if (deletion) {
            name.remove_prefix(1);
        }
        if (name.ends_with('\\')) {
            name.remove_suffix(1);
        }
        std::string path;
        if (!RegistryPath::FromFullName(name, path)) {
            return Fail("keys must lie below HKEY_LOCAL_MACHINE");
        }
        std::vector<std::string_view> names;
        const RegistryPath::Fault fault = RegistryPath::Check(path, names);
        if (fault != RegistryPath::Fault::None) {
            return Fail(RegistryPath::Describe(fault));
        }
        if (deletion && names.empty()) {
            return Fail("HKEY_LOCAL_MACHINE itself cannot be deleted");
        }
        m_sections.push_back({m_line, deletion, std::move(path), {}});
        return true;
    }

    bool ValueLine() {
        if (m_sections.empty()) {
            return Fail("a value must follow a [key] line");
        }
        if (m_sections.back().deletion) {
            return Fail("a key that is being deleted cannot take values");
        }
        RegFile::ValueChange change;
        if (m_text[m_pos] == '@') {
            ++m_pos;
        } else {
            if (!Quoted(change.name)) {
                return false;
            }
            if (!RegistryPath::IsValidValueName(change.name)) {
                return Fail("a value name has over 260 characters");
            }
        }
        SkipBlanks();
        if (AtEnd() || m_text[m_pos] != '=') {
            return Fail("expected = after the value name");
        }
        ++m_pos;
        SkipBlanks();
        if (!Data(change)) {
            return false;
        }
        if (!RestOfLineIsEmpty()) {
            return Fail("unexpected text after the value");
        }
        m_sections.back().values.push_back(std::move(change));
        return true;
    }

    bool Data(RegFile::ValueChange& change) {
        RegValue& value = change.value;
        if (!AtEnd() && m_text[m_pos] == '"') {
            std::string text;
            if (!Quoted(text)) {
                return false;
            }
            value.type = RegType::Sz;
            value.data.assign(text.begin(), text.end());
            value.data.push_back(0);
            return true;
        }
        if (!AtEnd() && m_text[m_pos] == '-') {
            ++m_pos;
            change.deletion = true;
            return true;
        }
        if (StartsWithFolded("dword:")) {
            m_pos += 6;
            SkipBlanks();
            std::uint32_t number = 0;
            if (!HexNumber(number)) {
                return Fail("dword: takes 1 to 8 hex digits");
            }
            value.type = RegType::Dword;
            value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                          static_cast<std::uint8_t>(number >> 16),
                          static_cast<std::uint8_t>(number >> 24)};
            return true;
        }
        if (StartsWithFolded("hex:")) {
            m_pos += 4;
            value.type = RegType::Binary;
            return HexBytes(value.data);
        }
        if (StartsWithFolded("hex(")) {
            m_pos += 4;
            std::uint32_t type = 0;
            if (!HexNumber(type) || m_text.substr(m_pos, 2) != "):") {
                return Fail("hex(n): takes the type as 1 to 8 hex digits");
            }
            m_pos += 2;
            value.type = static_cast<RegType>(type);
            const int line = m_line;
            if (!HexBytes(value.data)) {
                return false;
            }
            return !IsStringType(value.type) || TextOfHex(value.data, line);
        }
        return Fail("expected \"text\", dword:, hex:, hex(n): or - after =");
    }

    bool HexNumber(std::uint32_t& number) {
        std::size_t digits = 0;
        number = 0;
        while (!AtEnd() && HexDigit(m_text[m_pos]) >= 0) {
            if (++digits > 8) {
                return false;
            }
            number = number << 4 | static_cast<std::uint32_t>(HexDigit(m_text[m_pos++]));
        }
        return digits > 0;
    }

    // Comma-separated hex bytes. A \ ends a line that the list continues on; blank and
    // comment lines in between are skipped, and the list may end with a comma or with
    // the file.
    bool HexBytes(std::vector<std::uint8_t>& data) {
        bool afterComma = false;
        int continuedFrom = 0; // the line of the \ when no byte has followed it yet
        while (true) {
            SkipBlanks();
            if (AtComment()) {
                SkipToLineEnd();
            }
            if (AtLineEnd()) {
                if (continuedFrom == 0 || AtEnd()) {
                    return true;
                }
                ConsumeLineEnd();
                continue;
            }
            const char c = m_text[m_pos];
            if (c == '\\') {
                if (!data.empty() && !afterComma) {
                    return Fail("a comma must come before the \\ that continues the hex data");
                }
                ++m_pos;
                if (!RestOfLineIsEmpty()) {
                    return Fail("only a comment may follow the \\ that continues the hex data");
                }
                continuedFrom = m_line;
                ConsumeLineEnd();
                continue;
            }
            if (continuedFrom != 0 && (c == '"' || c == '@' || c == '[')) {
                return Fail("the \\ ending line " + std::to_string(continuedFrom) +
                            " continues the hex data, but this line starts a new entry");
            }
            continuedFrom = 0;
            if (c == ',') {
                if (data.empty()) {
                    return Fail("a comma comes before the first hex byte");
                }
                if (afterComma) {
                    return Fail("two commas with no hex byte between them");
                }
                ++m_pos;
                afterComma = true;
                continue;
            }
            if (!data.empty() && !afterComma) {
                return Fail("hex bytes must be separated by commas");
            }
            int byte = HexDigit(c);
            if (byte < 0) {
                return Fail(std::string("bad hex byte: ") + c);
            }
            ++m_pos;
            if (!AtEnd() && HexDigit(m_text[m_pos]) >= 0) {
                byte = byte << 4 | HexDigit(m_text[m_pos++]);
            }
            if (!AtEnd() && HexDigit(m_text[m_pos]) >= 0) {
                return Fail("a hex byte has more than two digits");
            }
            data.push_back(static_cast<std::uint8_t>(byte));
            afterComma = false;
        }
    }

    // The hex data of a string type, in the file's character set, as the store's UTF-8.
    bool TextOfHex(std::vector<std::uint8_t>& data, int line) {
        const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        std::string text;
        if (m_hexText == HexText::StoreBytes) {
            return true;
        }
        if (m_hexText == HexText::Windows1252) {
            text = RegCharset::FromWindows1252(bytes);
        } else {
            std::size_t bad = 0;
            if (!RegCharset::FromUtf16Le(bytes, text, bad)) {
                m_line = line;
                return Fail(bad + 1 == bytes.size()
                                ? "the text of a string value has an odd number of bytes, so "
                                  "it is not UTF-16LE"
                                : "the text of a string value holds half of a UTF-16 "
                                  "surrogate pair");
            }
        }
        data.assign(text.begin(), text.end());
        return true;
    }

    // Quoted text; it may run over line ends, which it then holds.
    bool Quoted(std::string& text) {
        const int startLine = m_line;
        bool escapedQuote = false;
        ++m_pos;
        while (!AtEnd()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (c == '\n' || (c == '\r' && (AtEnd() || m_text[m_pos] != '\n'))) {
                ++m_line;
            }
            if (c == '\\') {
                if (AtEnd() || (m_text[m_pos] != '\\' && m_text[m_pos] != '"')) {
                    return Fail("in quoted text \\ must be followed by \\ or \"");
                }
                escapedQuote = escapedQuote || m_text[m_pos] == '"';
                text += m_text[m_pos++];
                continue;
            }
            text += c;
        }
        m_line = startLine;
        return Fail(escapedQuote ? "quoted text is not closed (a \\\" in it is a quote, not its "
                                   "end: a backslash is written \\\\)"
                                 : "quoted text is not closed");
    }

    std::string_view m_text;
    HexText m_hexText;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::vector<RegFile::Section>& m_sections;
    RegFile::Error& m_error;
};

// One value as a line of UTF-8 text; the characters are writable in the target set.
std::string ValueLine(std::string_view name, const RegValue& value, HexText hexText,
                      std::string_view lineEnd) {
    const bool converted = hexText != HexText::StoreBytes;
    const auto shown = [&](std::string_view text) {
        return converted ? RegCharset::ToUtf8(RegCharset::StoreCharacters(text))
                         : std::string(text);
    };
    std::string line = name.empty() ? "@" : Quote(shown(name));
    line += '=';
    const std::vector<std::uint8_t>& data = value.data;
    if (value.type == RegType::Sz && !data.empty() && data.back() == 0) {
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
        const std::u32string characters = RegCharset::StoreCharacters(text);
        if (std::none_of(characters.begin(), characters.end(), IsControl)) {
            return line + Quote(shown(text));
        }
    }
    char buffer[16];
    if (value.type == RegType::Dword && data.size() == 4) {
        const std::uint32_t number =
            data[0] | data[1] << 8 | data[2] << 16 | static_cast<std::uint32_t>(data[3]) << 24;
        std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
        return line + buffer;
    }
    if (value.type == RegType::Binary) {
        line += "hex:";
    } else {
        std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<std::uint32_t>(value.type));
        line += buffer;
    }
    std::string bytes(data.begin(), data.end());
    if (IsStringType(value.type) && hexText != HexText::StoreBytes) {
        const std::u32string characters = RegCharset::StoreCharacters(bytes);
        if (hexText == HexText::Utf16Le) {
            bytes = RegCharset::ToUtf16Le(characters);
        } else {
            bytes.clear();
            char byte = 0;
            for (const char32_t character : characters) {
                RegCharset::ToWindows1252(character, byte);
                bytes += byte;
            }
        }
    }
    std::size_t column = line.size() - std::min(line.size(), line.rfind('\n') + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += HexByte(static_cast<std::uint8_t>(bytes[i]));
        column += 2;
        if (i + 1 < bytes.size()) {
            line += ',';
            ++column;
            if (column > kHexLineLimit) {
                line += '\\';
                line += lineEnd;
                line += "  ";
                column = 2;
            }
        }
    }
    return line;
}

// Writes the keys of a tree as one file of a format.
class Writer {
public:
    Writer(RegFile::Format format, RegFile::WriteFault* fault)
        : m_format(format), m_fault(fault),
          m_lineEnd(format == RegFile::Format::Unicode ? "\r\n" : "\n") {
        m_text = std::string(format == RegFile::Format::Unicode ? kUnicodeHeader : kRegedit4Header);
        m_text += m_lineEnd;
        m_text += m_lineEnd;
    }

    RegStatus Key(const std::string& path, RegistryKey& key, bool withSection) {
        std::vector<std::pair<std::string, RegValue>> values;
        std::string name;
        RegStatus status;
        for (std::uint32_t i = 0; (status = key.EnumValue(i, name)) == RegStatus::Success; ++i) {
            RegValue value;
            status = key.ReadValue(name, value);
            if (status != RegStatus::Success) {
                return status;
            }
            values.emplace_back(name, std::move(value));
        }
        if (status != RegStatus::NoMoreItems) {
            return status;
        }
        return Values(path, values, withSection);
    }

    RegStatus Values(const std::string& path,
                     const std::vector<std::pair<std::string, RegValue>>& values,
                     bool withSection) {
        if (!withSection && values.empty()) {
            return RegStatus::Success;
        }
        const std::string fullName = RegistryPath::FullName(path);
        if (!Writable(fullName, fullName, nullptr, false)) {
            return RegStatus::InvalidParameter;
        }
        m_text += '[' + fullName + ']' + m_lineEnd;
        for (const auto& [valueName, value] : values) {
            if (!Writable(valueName, fullName, &valueName, false)) {
                return RegStatus::InvalidParameter;
            }
            if (IsStringType(value.type) &&
                !Writable({reinterpret_cast<const char*>(value.data.data()), value.data.size()},
                          fullName, &valueName, true)) {
                return RegStatus::InvalidParameter;
            }
            m_text += ValueLine(valueName, value,
                                m_format == RegFile::Format::Unicode ? HexText::Utf16Le
                                                                     : HexText::Windows1252,
                                m_lineEnd) +
                      m_lineEnd;
        }
        m_text += m_lineEnd;
        return RegStatus::Success;
    }

    // The file's bytes.
    std::string File() const {
        const std::u32string characters = RegCharset::StoreCharacters(m_text);
        if (m_format == RegFile::Format::Unicode) {
            return std::string(kUtf16LeMark) + RegCharset::ToUtf16Le(characters);
        }
        std::string bytes;
        bytes.reserve(characters.size());
        char byte = 0;
        for (const char32_t character : characters) {
            RegCharset::ToWindows1252(character, byte);
            bytes += byte;
        }
        return bytes;
    }

private:
    // Whether the format's character set holds every character of the store's text;
    // fills the fault when it does not.
    bool Writable(std::string_view text, const std::string& key, const std::string* valueName,
                  bool inData) {
        if (m_format == RegFile::Format::Unicode) {
            return true;
        }
        char byte = 0;
        for (const char32_t character : RegCharset::StoreCharacters(text)) {
            if (RegCharset::ToWindows1252(character, byte)) {
                continue;
            }
            if (m_fault) {
                m_fault->key = RegCharset::ToUtf8(RegCharset::StoreCharacters(key));
                m_fault->inValue = valueName != nullptr;
                m_fault->valueName =
                    valueName ? RegCharset::ToUtf8(RegCharset::StoreCharacters(*valueName)) : "";
                m_fault->inData = inData;
                m_fault->character = character;
            }
            return false;
        }
        return true;
    }

    RegFile::Format m_format;
    RegFile::WriteFault* m_fault;
    std::string m_lineEnd;
    std::string m_text; // UTF-8
};

} // namespace

bool RegFile::Parse(std::string_view file, Error& error) {
    m_sections.clear();
    std::string text;
    HexText hexText = HexText::Windows1252;
    if (DecodeFile(file, text, m_format, hexText, error) &&
        Parser(text, hexText, m_sections, error).Run()) {
        return true;
    }
    m_sections.clear();
    return false;
}

bool RegFile::CheckStart(std::string_view start, Error& error) {
    // The first line alone, cut where its line end is in the file's own encoding.
    std::size_t end = std::string_view::npos;
    if (start.starts_with(kUtf16LeMark)) {
        for (std::size_t i = kUtf16LeMark.size(); i + 1 < start.size(); i += 2) {
            if ((start[i] == '\n' || start[i] == '\r') && start[i + 1] == 0) {
                end = i;
                break;
            }
        }
    } else {
        end = start.find_first_of("\r\n");
    }
    std::string text;
    Format format = Format::Regedit4;
    HexText hexText = HexText::Windows1252;
    return DecodeFile(start.substr(0, end), text, format, hexText, error);
}

RegStatus RegFile::Apply(RegistryStore& store) const {
    return store.Transaction([&] {
        // The last key made; a key below it (as an export lists a tree) is made from it.
        RegistryKey key;
        std::string_view keyPath;
        for (const Section& section : m_sections) {
            if (section.deletion) {
                key.Close();
                const RegStatus status = store.DeleteKeyTree(section.path);
                if (status != RegStatus::Success && status != RegStatus::FileNotFound) {
                    return status;
                }
                continue;
            }
            const std::string_view path = section.path;
            RegistryKey next;
            RegStatus status;
            if (key.IsOpen() && path.size() > keyPath.size() && path[keyPath.size()] == '\\' &&
                RegistryPath::Fold(path.substr(0, keyPath.size())) == RegistryPath::Fold(keyPath)) {
                status = key.CreateSubKey(path.substr(keyPath.size() + 1), next);
            } else {
                status = store.CreateKey(path, next);
            }
            key = std::move(next);
            keyPath = path;
            for (auto value = section.values.begin();
                 status == RegStatus::Success && value != section.values.end(); ++value) {
                status = value->deletion
                             ? key.DeleteValue(value->name)
                             : key.SetValue(value->name, value->value.type, value->value.data);
                if (status == RegStatus::FileNotFound && value->deletion) {
                    status = RegStatus::Success;
                }
            }
            if (status != RegStatus::Success) {
                return status;
            }
        }
        return RegStatus::Success;
    });
}

RegStatus RegFile::Write(RegistryStore& store, std::string_view path, std::string& file,
                         Format format, WriteFault* fault, StoreDamage* damage) {
    Writer writer(format, fault);
    bool top = true;
    // The whole store shows HKEY_LOCAL_MACHINE only when it holds values itself.
    const auto withSection = [&](const std::string& keyPath) {
        return !std::exchange(top, false) || !keyPath.empty();
    };
    const RegStatus status =
        damage ? store.VisitReadable(
                     path,
                     [&](const std::string& keyPath, const RegistryStore::Values& values) {
                         return writer.Values(keyPath, values, withSection(keyPath));
                     },
                     *damage)
               : store.VisitTree(path, [&](const std::string& keyPath, RegistryKey& key) {
                     return writer.Key(keyPath, key, withSection(keyPath));
                 });
    file = status == RegStatus::Success ? writer.File() : std::string();
    return status;
}

std::string RegFile::FormatValue(std::string_view name, const RegValue& value) {
    return ValueLine(name, value, HexText::StoreBytes, "\n");
}

} // namespace orvante

#include "platform/registry/RegFile.h"

#include "platform/registry/RegCharset.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstdio>

namespace orvante {

namespace {

using namespace std::string_view_literals;

constexpr std::string_view Regedit4Header = "REGEDIT4";
constexpr std::string_view UnicodeHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LeMark = "\xFF\xFE";
// Hex data is wrapped so that no line grows much past 80 columns.
constexpr std::size_t HexLineLimit = 76;
constexpr RegType ExpandSz = static_cast<RegType>(2);
constexpr RegType MultiSz = static_cast<RegType>(7);

// How a file or a line shown holds the data of a string type as hex.
enum class HexText {
    StoreBytes,  // UTF-8 as the store holds it: lines shown, earlier versions' exports
    Windows1252, // REGEDIT4
    Utf16Le,     // Version 5.00
};

int hexDigit(char c) {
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

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The types whose data is text, converted like names and quoted strings.
bool isStringType(RegType type) {
    return type == RegType::Sz || type == ExpandSz || type == MultiSz;
}

// The line of text[end], counting CR, LF and CRLF each as one line end.
int lineAt(std::string_view text, std::size_t end) {
    int line = 1;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++line;
        }
    }
    return line;
}

std::string hexByte(std::uint8_t byte) {
    char buffer[3];
    std::snprintf(buffer, sizeof buffer, "%02x", byte);
    return buffer;
}

std::string unreadFormat(std::string_view what) {
    return "the file is " + std::string(what) +
           ", a format not read here (REGEDIT4 files are Windows-1252 text, Windows Registry "
           "Editor Version 5.00 files UTF-16LE text)";
}

// The file's bytes as UTF-8 text, its format and how it holds string data as hex, or
// false with the fault.
bool decodeFile(std::string_view bytes, std::string& text, RegFile::Format& format,
                HexText& hexText, RegFile::Error& error) {
    const auto fail = [&](int line, std::string message) {
        error.line = line;
        error.message = std::move(message);
        return false;
    };
    bool utf8Regedit4 = false; // a REGEDIT4 file in UTF-8 keeps its hex data as it is
    if (bytes.starts_with("\xFF\xFE\0\0"sv)) {
        return fail(1, unreadFormat("UTF-32 text"));
    }
    if (bytes.starts_with("\0\0\xFE\xFF"sv)) {
        return fail(1, unreadFormat("UTF-32 big-endian text"));
    }
    if (bytes.starts_with("\xFE\xFF"sv) || (bytes.size() >= 2 && bytes[0] == 0 && bytes[1] != 0)) {
        return fail(1, unreadFormat("UTF-16 big-endian text"));
    }
    if (bytes.starts_with("regf")) {
        return fail(1, unreadFormat("a binary registry hive"));
    }
    if (bytes.starts_with(Utf16LeMark)) {
        std::size_t bad = 0;
        if (!RegCharset::fromUtf16Le(bytes.substr(Utf16LeMark.size()), text, bad)) {
            return fail(lineAt(text, text.size()),
                        bad + Utf16LeMark.size() + 1 == bytes.size()
                            ? "the file ends inside a UTF-16 character (an odd number of bytes)"
                            : "the UTF-16 text holds half of a surrogate pair");
        }
    } else if (bytes.starts_with(Utf8Mark)) {
        utf8Regedit4 = true;
        bytes.remove_prefix(Utf8Mark.size());
        const std::size_t bad = RegCharset::invalidUtf8At(bytes);
        if (bad != std::string_view::npos) {
            return fail(lineAt(bytes, bad), "the file is marked as UTF-8, but this line is not");
        }
        text = bytes;
    } else if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        return fail(1, unreadFormat("UTF-16 text without its byte-order mark"));
    } else {
        std::size_t start = 0;
        while (start < bytes.size() && isBlank(bytes[start])) {
            ++start;
        }
        if (bytes.substr(start).starts_with(UnicodeHeader)) {
            const std::size_t bad = RegCharset::invalidUtf8At(bytes);
            if (bad != std::string_view::npos) {
                return fail(lineAt(bytes, bad),
                            "a Version 5.00 file without byte-order mark is read as UTF-8, but "
                            "this line is not");
            }
            text = bytes;
        } else if (RegCharset::invalidUtf8At(bytes) == std::string_view::npos &&
                   std::any_of(bytes.begin(), bytes.end(),
                               [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            // Earlier versions exported UTF-8. Windows-1252 text that is also valid UTF-8
            // beyond ASCII needs pairs such as C3 A9, an A with tilde before a copyright
            // sign, which names do not hold in practice.
            text = bytes;
            utf8Regedit4 = true;
        } else {
            text = RegCharset::fromWindows1252(bytes);
        }
    }

    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        return fail(lineAt(text, nul), "the file holds a NUL character");
    }
    std::size_t start = 0;
    while (start < text.size() && isBlank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    std::string_view header = std::string_view(text).substr(start, end - start);
    while (!header.empty() && isBlank(header.back())) {
        header.remove_suffix(1);
    }
    if (header == Regedit4Header) {
        format = RegFile::Format::Regedit4;
        hexText = utf8Regedit4 ? HexText::StoreBytes : HexText::Windows1252;
        return true;
    }
    if (header == UnicodeHeader) {
        format = RegFile::Format::Unicode;
        hexText = HexText::Utf16Le;
        return true;
    }
    if (header == "REGEDIT") {
        return fail(1, unreadFormat("a REGEDIT file of the older kind (REGEDIT, not REGEDIT4)"));
    }
    if (header.starts_with("Windows Registry Editor Version ")) {
        return fail(1, unreadFormat("a " + std::string(header) + " file"));
    }
    return fail(1, "the first line must be REGEDIT4 or " + std::string(UnicodeHeader));
}

std::string quote(std::string_view text) {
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

    bool run() {
        skipToLineEnd(); // the header, checked before
        while (!atEnd()) {
            skipBlanks();
            if (atLineEnd()) {
                consumeLineEnd();
                continue;
            }
            const char c = m_text[m_pos];
            bool ok = true;
            if (atComment()) {
                skipToLineEnd();
            } else if (c == '[') {
                ok = section();
            } else if (c == '"' || c == '@') {
                ok = valueLine();
            } else {
                ok = fail("expected [key], \"name\"=, @= or a comment");
            }
            if (!ok) {
                return false;
            }
        }
        return true;
    }

private:
    bool fail(std::string message) {
        m_error.line = m_line;
        m_error.message = std::move(message);
        return false;
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atLineEnd() const { return atEnd() || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'; }
    bool atComment() const { return !atEnd() && (m_text[m_pos] == ';' || m_text[m_pos] == '#'); }
    void consumeLineEnd() {
        if (atEnd()) {
            return;
        }
        if (m_text[m_pos++] == '\r' && !atEnd() && m_text[m_pos] == '\n') {
            ++m_pos;
        }
        ++m_line;
    }
    void skipBlanks() {
        while (!atEnd() && isBlank(m_text[m_pos])) {
            ++m_pos;
        }
    }
    void skipToLineEnd() {
        while (!atLineEnd()) {
            ++m_pos;
        }
    }
    // Blanks, then a comment or nothing up to the line's end.
    bool restOfLineIsEmpty() {
        skipBlanks();
        if (atComment()) {
            skipToLineEnd();
        }
        return atLineEnd();
    }
    bool startsWithFolded(std::string_view word) const {
        return RegistryPath::fold(m_text.substr(m_pos, word.size())) == word;
    }

    bool section() {
        const std::size_t start = m_pos;
        skipToLineEnd();
        std::string_view line = m_text.substr(start, m_pos - start);
        while (!line.empty() && isBlank(line.back())) {
            line.remove_suffix(1);
        }
        if (line.size() < 2 || line.back() != ']') {
            return fail("a key line must end with ]");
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
        if (!RegistryPath::fromFullName(name, path)) {
            return fail("keys must lie below HKEY_LOCAL_MACHINE");
        }
        std::vector<std::string_view> names;
        const RegistryPath::Fault fault = RegistryPath::check(path, names);
        if (fault != RegistryPath::Fault::None) {
            return fail(RegistryPath::describe(fault));
        }
        if (deletion && names.empty()) {
            return fail("HKEY_LOCAL_MACHINE itself cannot be deleted");
        }
        m_sections.push_back({m_line, deletion, std::move(path), {}});
        return true;
    }

    bool valueLine() {
        if (m_sections.empty()) {
            return fail("a value must follow a [key] line");
        }
        if (m_sections.back().deletion) {
            return fail("a key that is being deleted cannot take values");
        }
        RegFile::ValueChange change;
        if (m_text[m_pos] == '@') {
            ++m_pos;
        } else {
            if (!quoted(change.name)) {
                return false;
            }
            if (!RegistryPath::isValidValueName(change.name)) {
                return fail("a value name has over 260 characters");
            }
        }
        skipBlanks();
        if (atEnd() || m_text[m_pos] != '=') {
            return fail("expected = after the value name");
        }
        ++m_pos;
        skipBlanks();
        if (!data(change)) {
            return false;
        }
        if (!restOfLineIsEmpty()) {
            return fail("unexpected text after the value");
        }
        m_sections.back().values.push_back(std::move(change));
        return true;
    }

    bool data(RegFile::ValueChange& change) {
        RegValue& value = change.value;
        if (!atEnd() && m_text[m_pos] == '"') {
            std::string text;
            if (!quoted(text)) {
                return false;
            }
            value.type = RegType::Sz;
            value.data.assign(text.begin(), text.end());
            value.data.push_back(0);
            return true;
        }
        if (!atEnd() && m_text[m_pos] == '-') {
            ++m_pos;
            change.deletion = true;
            return true;
        }
        if (startsWithFolded("dword:")) {
            m_pos += 6;
            skipBlanks();
            std::uint32_t number = 0;
            if (!hexNumber(number)) {
                return fail("dword: takes 1 to 8 hex digits");
            }
            value.type = RegType::Dword;
            value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                          static_cast<std::uint8_t>(number >> 16),
                          static_cast<std::uint8_t>(number >> 24)};
            return true;
        }
        if (startsWithFolded("hex:")) {
            m_pos += 4;
            value.type = RegType::Binary;
            return bytes(value.data);
        }
        if (startsWithFolded("hex(")) {
            m_pos += 4;
            std::uint32_t type = 0;
            if (!hexNumber(type) || m_text.substr(m_pos, 2) != "):") {
                return fail("hex(n): takes the type as 1 to 8 hex digits");
            }
            m_pos += 2;
            value.type = static_cast<RegType>(type);
            const int line = m_line;
            if (!bytes(value.data)) {
                return false;
            }
            return !isStringType(value.type) || textOfHex(value.data, line);
        }
        return fail("expected \"text\", dword:, hex:, hex(n): or - after =");
    }

    bool hexNumber(std::uint32_t& number) {
        std::size_t digits = 0;
        number = 0;
        while (!atEnd() && hexDigit(m_text[m_pos]) >= 0) {
            if (++digits > 8) {
                return false;
            }
            number = number << 4 | static_cast<std::uint32_t>(hexDigit(m_text[m_pos++]));
        }
        return digits > 0;
    }

    // Comma-separated hex bytes. A \ ends a line that the list continues on; blank and
    // comment lines in between are skipped, and the list may end with a comma or with
    // the file.
    bool bytes(std::vector<std::uint8_t>& data) {
        bool afterComma = false;
        int continuedFrom = 0; // the line of the \ when no byte has followed it yet
        while (true) {
            skipBlanks();
            if (atComment()) {
                skipToLineEnd();
            }
            if (atLineEnd()) {
                if (continuedFrom == 0 || atEnd()) {
                    return true;
                }
                consumeLineEnd();
                continue;
            }
            const char c = m_text[m_pos];
            if (c == '\\') {
                if (!data.empty() && !afterComma) {
                    return fail("a comma must come before the \\ that continues the hex data");
                }
                ++m_pos;
                if (!restOfLineIsEmpty()) {
                    return fail("only a comment may follow the \\ that continues the hex data");
                }
                continuedFrom = m_line;
                consumeLineEnd();
                continue;
            }
            if (continuedFrom != 0 && (c == '"' || c == '@' || c == '[')) {
                return fail("the \\ ending line " + std::to_string(continuedFrom) +
                            " continues the hex data, but this line starts a new entry");
            }
            continuedFrom = 0;
            if (c == ',') {
                if (data.empty()) {
                    return fail("a comma comes before the first hex byte");
                }
                if (afterComma) {
                    return fail("two commas with no hex byte between them");
                }
                ++m_pos;
                afterComma = true;
                continue;
            }
            if (!data.empty() && !afterComma) {
                return fail("hex bytes must be separated by commas");
            }
            int byte = hexDigit(c);
            if (byte < 0) {
                return fail(std::string("bad hex byte: ") + c);
            }
            ++m_pos;
            if (!atEnd() && hexDigit(m_text[m_pos]) >= 0) {
                byte = byte << 4 | hexDigit(m_text[m_pos++]);
            }
            if (!atEnd() && hexDigit(m_text[m_pos]) >= 0) {
                return fail("a hex byte has more than two digits");
            }
            data.push_back(static_cast<std::uint8_t>(byte));
            afterComma = false;
        }
    }

    // The hex data of a string type, in the file's character set, as the store's UTF-8.
    bool textOfHex(std::vector<std::uint8_t>& data, int line) {
        const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
        std::string text;
        if (m_hexText == HexText::StoreBytes) {
            return true;
        }
        if (m_hexText == HexText::Windows1252) {
            text = RegCharset::fromWindows1252(bytes);
        } else {
            std::size_t bad = 0;
            if (!RegCharset::fromUtf16Le(bytes, text, bad)) {
                m_line = line;
                return fail(bad + 1 == bytes.size()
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
    bool quoted(std::string& text) {
        const int startLine = m_line;
        bool escapedQuote = false;
        ++m_pos;
        while (!atEnd()) {
            const char c = m_text[m_pos++];
            if (c == '"') {
                return true;
            }
            if (c == '\n' || (c == '\r' && (atEnd() || m_text[m_pos] != '\n'))) {
                ++m_line;
            }
            if (c == '\\') {
                if (atEnd() || (m_text[m_pos] != '\\' && m_text[m_pos] != '"')) {
                    return fail("in quoted text \\ must be followed by \\ or \"");
                }
                escapedQuote = escapedQuote || m_text[m_pos] == '"';
                text += m_text[m_pos++];
                continue;
            }
            text += c;
        }
        m_line = startLine;
        return fail(escapedQuote ? "quoted text is not closed (a \\\" in it is a quote, not its "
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
std::string valueLine(std::string_view name, const RegValue& value, HexText hexText,
                      std::string_view lineEnd) {
    const bool converted = hexText != HexText::StoreBytes;
    const auto shown = [&](std::string_view text) {
        return converted ? RegCharset::toUtf8(RegCharset::storeCharacters(text))
                         : std::string(text);
    };
    std::string line = name.empty() ? "@" : quote(shown(name));
    line += '=';
    const std::vector<std::uint8_t>& data = value.data;
    if (value.type == RegType::Sz && !data.empty() && data.back() == 0) {
        const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size() - 1);
        const std::u32string characters = RegCharset::storeCharacters(text);
        if (std::none_of(characters.begin(), characters.end(), isControl)) {
            return line + quote(shown(text));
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
    if (isStringType(value.type) && hexText != HexText::StoreBytes) {
        const std::u32string characters = RegCharset::storeCharacters(bytes);
        if (hexText == HexText::Utf16Le) {
            bytes = RegCharset::toUtf16Le(characters);
        } else {
            bytes.clear();
            char byte = 0;
            for (const char32_t character : characters) {
                RegCharset::toWindows1252(character, byte);
                bytes += byte;
            }
        }
    }
    std::size_t column = line.size() - std::min(line.size(), line.rfind('\n') + 1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        line += hexByte(static_cast<std::uint8_t>(bytes[i]));
        column += 2;
        if (i + 1 < bytes.size()) {
            line += ',';
            ++column;
            if (column > HexLineLimit) {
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
        m_text = std::string(format == RegFile::Format::Unicode ? UnicodeHeader : Regedit4Header);
        m_text += m_lineEnd;
        m_text += m_lineEnd;
    }

    RegStatus key(const std::string& path, RegistryKey& key, bool withSection) {
        std::vector<std::pair<std::string, RegValue>> values;
        std::string name;
        RegStatus status;
        for (std::uint32_t i = 0; (status = key.enumValue(i, name)) == RegStatus::Success; ++i) {
            RegValue value;
            status = key.readValue(name, value);
            if (status != RegStatus::Success) {
                return status;
            }
            values.emplace_back(name, std::move(value));
        }
        if (status != RegStatus::NoMoreItems) {
            return status;
        }
        if (!withSection && values.empty()) {
            return RegStatus::Success;
        }
        const std::string fullName = RegistryPath::fullName(path);
        if (!writable(fullName, fullName, nullptr, false)) {
            return RegStatus::InvalidParameter;
        }
        m_text += '[' + fullName + ']' + m_lineEnd;
        for (const auto& [valueName, value] : values) {
            if (!writable(valueName, fullName, &valueName, false)) {
                return RegStatus::InvalidParameter;
            }
            if (isStringType(value.type) &&
                !writable({reinterpret_cast<const char*>(value.data.data()), value.data.size()},
                          fullName, &valueName, true)) {
                return RegStatus::InvalidParameter;
            }
            m_text += valueLine(valueName, value,
                                m_format == RegFile::Format::Unicode ? HexText::Utf16Le
                                                                     : HexText::Windows1252,
                                m_lineEnd) +
                      m_lineEnd;
        }
        m_text += m_lineEnd;
        return RegStatus::Success;
    }

    // The file's bytes.
    std::string file() const {
        const std::u32string characters = RegCharset::storeCharacters(m_text);
        if (m_format == RegFile::Format::Unicode) {
            return std::string(Utf16LeMark) + RegCharset::toUtf16Le(characters);
        }
        std::string bytes;
        bytes.reserve(characters.size());
        char byte = 0;
        for (const char32_t character : characters) {
            RegCharset::toWindows1252(character, byte);
            bytes += byte;
        }
        return bytes;
    }

private:
    // Whether the format's character set holds every character of the store's text;
    // fills the fault when it does not.
    bool writable(std::string_view text, const std::string& key, const std::string* valueName,
                  bool inData) {
        if (m_format == RegFile::Format::Unicode) {
            return true;
        }
        char byte = 0;
        for (const char32_t character : RegCharset::storeCharacters(text)) {
            if (RegCharset::toWindows1252(character, byte)) {
                continue;
            }
            if (m_fault) {
                m_fault->key = RegCharset::toUtf8(RegCharset::storeCharacters(key));
                m_fault->inValue = valueName != nullptr;
                m_fault->valueName =
                    valueName ? RegCharset::toUtf8(RegCharset::storeCharacters(*valueName)) : "";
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

bool RegFile::parse(std::string_view file, Error& error) {
    m_sections.clear();
    std::string text;
    HexText hexText = HexText::Windows1252;
    if (decodeFile(file, text, m_format, hexText, error) &&
        Parser(text, hexText, m_sections, error).run()) {
        return true;
    }
    m_sections.clear();
    return false;
}

RegStatus RegFile::apply(RegistryStore& store) const {
    return store.transaction([&] {
        // The last key made; a key below it (as an export lists a tree) is made from it.
        RegistryKey key;
        std::string_view keyPath;
        for (const Section& section : m_sections) {
            if (section.deletion) {
                key.close();
                const RegStatus status = store.deleteKeyTree(section.path);
                if (status != RegStatus::Success && status != RegStatus::FileNotFound) {
                    return status;
                }
                continue;
            }
            const std::string_view path = section.path;
            RegistryKey next;
            RegStatus status;
            if (key.isOpen() && path.size() > keyPath.size() && path[keyPath.size()] == '\\' &&
                RegistryPath::fold(path.substr(0, keyPath.size())) == RegistryPath::fold(keyPath)) {
                status = key.createSubKey(path.substr(keyPath.size() + 1), next);
            } else {
                status = store.createKey(path, next);
            }
            key = std::move(next);
            keyPath = path;
            for (auto value = section.values.begin();
                 status == RegStatus::Success && value != section.values.end(); ++value) {
                status = value->deletion
                             ? key.deleteValue(value->name)
                             : key.setValue(value->name, value->value.type, value->value.data);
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

RegStatus RegFile::write(RegistryStore& store, std::string_view path, std::string& file,
                         Format format, WriteFault* fault) {
    Writer writer(format, fault);
    bool top = true;
    const RegStatus status =
        store.visitTree(path, [&](const std::string& keyPath, RegistryKey& key) {
            // The whole store shows HKEY_LOCAL_MACHINE only when it holds values itself.
            const bool withSection = !top || !keyPath.empty();
            top = false;
            return writer.key(keyPath, key, withSection);
        });
    file = status == RegStatus::Success ? writer.file() : std::string();
    return status;
}

std::string RegFile::formatValue(std::string_view name, const RegValue& value) {
    return valueLine(name, value, HexText::StoreBytes, "\n");
}

} // namespace orvante

#include "platform/registry/RegFile.h"

#include "platform/registry/RegCharset.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstdio>
#include <functional>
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

// How a file's bytes are text, as its first bytes tell.
enum class Encoding {
    Utf16Le,     // after its mark
    Utf8Marked,  // after its mark
    Utf8Version, // a Version 5.00 file without a mark
    Guess,       // REGEDIT4: UTF-8 when the whole file is UTF-8 beyond ASCII, else Windows-1252
    Utf8,        // a REGEDIT4 file found to be UTF-8
    Windows1252,
};

struct Fault {
    RegFile::Error& error;
    bool operator()(int line, std::string message) const {
        error.line = line;
        error.message = std::move(message);
        return false;
    }
};

// The encoding of a file from its first bytes (its first line at least, or all there is),
// and the length of its byte-order mark; false with the fault for a format not read here.
bool DetectEncoding(std::string_view bytes, Encoding& encoding, std::size_t& mark,
                    RegFile::Error& error) {
    const Fault fail{error};
    mark = 0;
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
        encoding = Encoding::Utf16Le;
        mark = kUtf16LeMark.size();
        return true;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        encoding = Encoding::Utf8Marked;
        mark = kUtf8Mark.size();
        return true;
    }
    if (bytes.size() >= 2 && bytes[0] != 0 && bytes[1] == 0) {
        return fail(1, UnreadFormat("UTF-16 text without its byte-order mark"));
    }
    std::size_t start = 0;
    while (start < bytes.size() && IsBlank(bytes[start])) {
        ++start;
    }
    encoding =
        bytes.substr(start).starts_with(kUnicodeHeader) ? Encoding::Utf8Version : Encoding::Guess;
    return true;
}

// A file's bytes after its mark in pieces that each end with a line end (or the file), so
// that no piece splits a character, and a count of lines can go on from piece to piece.
class Pieces {
public:
    static constexpr std::size_t kBlock = 65536;

    explicit Pieces(RegFile::Source& source) : m_source(source) {}

    // Reads from the start: the first block (or all there is) for DetectEncoding.
    bool Start(std::string_view& first) {
        m_pending.clear();
        m_end = false;
        if (!m_source.Rewind()) {
            return false;
        }
        while (!m_end && m_pending.size() < kBlock) {
            if (!ReadBlock()) {
                return false;
            }
        }
        first = m_pending;
        return true;
    }

    void Skip(std::size_t mark, bool utf16) {
        m_pending.erase(0, mark);
        m_utf16 = utf16;
    }

    // The next piece; false at the end (ok) or when the source fails (!ok).
    bool Next(std::string& piece, bool& last, bool& ok) {
        ok = true;
        while (true) {
            const std::size_t cut = Cut();
            if (cut != 0 || (m_end && !m_pending.empty())) {
                const std::size_t size = cut != 0 ? cut : m_pending.size();
                piece.assign(m_pending, 0, size);
                m_pending.erase(0, size);
                last = m_end && m_pending.empty();
                return true;
            }
            if (m_end) {
                return false;
            }
            if (!ReadBlock()) {
                ok = false;
                return false;
            }
        }
    }

private:
    bool ReadBlock() {
        const std::size_t size = m_pending.size();
        m_pending.resize(size + kBlock);
        std::size_t got = 0;
        const bool ok = m_source.Read(m_pending.data() + size, kBlock, got);
        m_pending.resize(size + (ok ? got : 0));
        m_end = !ok || got == 0;
        return ok;
    }

    // Just after the last line end that cannot be the CR of a CRLF split between blocks;
    // 0 when there is none.
    std::size_t Cut() const {
        const std::size_t unit = m_utf16 ? 2 : 1;
        const std::size_t units = m_pending.size() / unit;
        for (std::size_t i = units; i-- > 0;) {
            const std::size_t at = i * unit;
            if (m_utf16 && m_pending[at + 1] != 0) {
                continue;
            }
            const char c = m_pending[at];
            if (c == '\n' || (c == '\r' && i + 1 < units)) {
                return at + unit;
            }
        }
        return 0;
    }

    RegFile::Source& m_source;
    std::string m_pending;
    bool m_end = false;
    bool m_utf16 = false;
};

// A piece's bytes as UTF-8 text; false with the fault, its line counted from firstLine.
bool DecodePiece(std::string_view bytes, bool last, Encoding encoding, int firstLine,
                 std::string& text, RegFile::Error& error) {
    const Fault fail{error};
    const auto lineAt = [&](std::string_view within, std::size_t end) {
        return firstLine + LineAt(within, end) - 1;
    };
    switch (encoding) {
    case Encoding::Utf16Le: {
        std::size_t bad = 0;
        if (!RegCharset::FromUtf16Le(bytes, text, bad)) {
            return fail(lineAt(text, text.size()),
                        last && bad + 1 == bytes.size()
                            ? "the file ends inside a UTF-16 character (an odd number of bytes)"
                            : "the UTF-16 text holds half of a surrogate pair");
        }
        return true;
    }
    case Encoding::Utf8Marked:
    case Encoding::Utf8Version: {
        const std::size_t bad = RegCharset::InvalidUtf8At(bytes);
        if (bad != std::string_view::npos) {
            return fail(lineAt(bytes, bad),
                        encoding == Encoding::Utf8Marked
                            ? "the file is marked as UTF-8, but this line is not"
                            : "a Version 5.00 file without byte-order mark is read as UTF-8, "
                              "but this line is not");
        }
        text = bytes;
        return true;
    }
    case Encoding::Guess:
    case Encoding::Utf8:
        text = bytes;
        return true;
    case Encoding::Windows1252:
        text = RegCharset::FromWindows1252(bytes);
        return true;
    }
    return true;
}

// The format of a file from its first line of UTF-8 text, or false with the fault.
bool ReadHeader(std::string_view text, RegFile::Format& format, RegFile::Error& error) {
    const Fault fail{error};
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    std::string_view header = text.substr(start, end - start);
    while (!header.empty() && IsBlank(header.back())) {
        header.remove_suffix(1);
    }
    if (header == kRegedit4Header) {
        format = RegFile::Format::Regedit4;
        return true;
    }
    if (header == kUnicodeHeader) {
        format = RegFile::Format::Unicode;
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

// What a first pass over the whole file learns: how to read it again.
struct FileReading {
    Encoding encoding = Encoding::Guess;
    std::size_t mark = 0;
    RegFile::Format format = RegFile::Format::Regedit4;
    HexText hexText = HexText::Windows1252;
};

// Reads the whole file once, keeping one piece at a time: its character set checked (and,
// for REGEDIT4, chosen), no NUL in it, a header line. False with the first fault, in that
// order; error.line 0 when the source failed.
bool ScanFile(RegFile::Source& source, FileReading& reading, RegFile::Error& error) {
    const auto sourceFailed = [&] { return Fault{error}(0, ""); };
    Pieces pieces(source);
    std::string_view first;
    if (!pieces.Start(first)) {
        return sourceFailed();
    }
    if (!DetectEncoding(first, reading.encoding, reading.mark, error)) {
        return false;
    }
    pieces.Skip(reading.mark, reading.encoding == Encoding::Utf16Le);
    std::string firstPiece, piece, text;
    bool last = false, ok = true, haveFirst = false;
    bool utf8 = true, beyondAscii = false;
    int line = 1, nulLine = 0;
    while (pieces.Next(piece, last, ok)) {
        if (!DecodePiece(piece, last, reading.encoding, line, text, error)) {
            return false;
        }
        if (reading.encoding == Encoding::Guess) {
            utf8 = utf8 && RegCharset::InvalidUtf8At(piece) == std::string_view::npos;
            beyondAscii = beyondAscii || std::any_of(piece.begin(), piece.end(), [](char c) {
                              return static_cast<unsigned char>(c) >= 0x80;
                          });
        }
        const std::size_t nul = text.find('\0');
        if (nulLine == 0 && nul != std::string::npos) {
            nulLine = line + LineAt(text, nul) - 1;
        }
        if (!haveFirst) {
            firstPiece = piece;
            haveFirst = true;
        }
        line += LineAt(text, text.size()) - 1;
    }
    if (!ok) {
        return sourceFailed();
    }
    // Earlier versions exported UTF-8. Windows-1252 text that is also valid UTF-8 beyond
    // ASCII needs pairs such as C3 A9, an A with tilde before a copyright sign, which names
    // do not hold in practice.
    const bool utf8Regedit4 = reading.encoding == Encoding::Utf8Marked || (utf8 && beyondAscii);
    if (reading.encoding == Encoding::Guess) {
        reading.encoding = utf8Regedit4 ? Encoding::Utf8 : Encoding::Windows1252;
    }
    if (nulLine != 0) {
        return Fault{error}(nulLine, "the file holds a NUL character");
    }
    if (!DecodePiece(firstPiece, true, reading.encoding, 1, text, error)) {
        return false;
    }
    if (!ReadHeader(haveFirst ? std::string_view(text) : std::string_view(), reading.format,
                    error)) {
        return false;
    }
    reading.hexText = reading.format == RegFile::Format::Unicode ? HexText::Utf16Le
                      : utf8Regedit4                             ? HexText::StoreBytes
                                                                 : HexText::Windows1252;
    return true;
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

// Takes what a file sets, key by key and value by value, as it is read.
class Sink {
public:
    virtual ~Sink() = default;
    virtual RegStatus Key(const RegFile::Section& section) = 0;
    virtual RegStatus Value(const RegFile::ValueChange& change) = 0;
};

// Reads the UTF-8 text of a .reg file front to back, from its header line, taking more
// text as it goes and dropping what it has read between entries; line counts every line
// end, including those inside quoted text.
class Parser {
public:
    // more appends the next text; false at the end, or with failed set when it could not
    // read the text, with error filled.
    Parser(std::function<bool(std::string&, bool& failed)> more, HexText hexText, Sink& sink,
           RegFile::Error& error)
        : m_more(std::move(more)), m_hexText(hexText), m_sink(sink), m_error(error) {}

    // Success; InvalidParameter with the fault (what more gave when it failed); or what
    // the sink gave.
    RegStatus Run() {
        SkipToLineEnd(); // the header, checked before
        while (!AtEnd()) {
            Drop();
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
                return m_status;
            }
        }
        return m_moreFailed ? RegStatus::InvalidParameter : RegStatus::Success;
    }

private:
    bool Fail(std::string message) {
        m_status = RegStatus::InvalidParameter;
        if (!m_moreFailed) { // else the text ended early, at the fault more gave
            m_error.line = m_line;
            m_error.message = std::move(message);
        }
        return false;
    }

    bool Stored(RegStatus status) {
        m_status = status;
        return status == RegStatus::Success;
    }

    // Whether the text holds at least count bytes from the position, reading more as needed.
    bool Have(std::size_t count) {
        while (m_text.size() - m_pos < count && !m_moreFailed && !m_ended) {
            if (!m_more(m_text, m_moreFailed)) {
                m_ended = true;
            }
        }
        return m_text.size() - m_pos >= count;
    }
    // What was read before the entry about to start; only then, as text views end there.
    void Drop() {
        if (m_pos >= Pieces::kBlock) {
            m_text.erase(0, m_pos);
            m_pos = 0;
        }
    }

    bool AtEnd() { return !Have(1); }
    bool AtLineEnd() { return AtEnd() || m_text[m_pos] == '\n' || m_text[m_pos] == '\r'; }
    bool AtComment() { return !AtEnd() && (m_text[m_pos] == ';' || m_text[m_pos] == '#'); }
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
    bool StartsWithFolded(std::string_view word) {
        Have(word.size());
        return RegistryPath::Fold(std::string_view(m_text).substr(m_pos, word.size())) == word;
    }

    bool Section() {
        const std::size_t start = m_pos;
        SkipToLineEnd();
        std::string_view line = std::string_view(m_text).substr(start, m_pos - start);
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
        m_inSection = true;
        m_sectionDeletion = deletion;
        return Stored(m_sink.Key({m_line, deletion, std::move(path), {}}));
    }

    bool ValueLine() {
        if (!m_inSection) {
            return Fail("a value must follow a [key] line");
        }
        if (m_sectionDeletion) {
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
        return Stored(m_sink.Value(change));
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
            if (!HexNumber(type) || !Have(2) || std::string_view(m_text).substr(m_pos, 2) != "):") {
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

    std::function<bool(std::string&, bool& failed)> m_more;
    std::string m_text;
    HexText m_hexText;
    std::size_t m_pos = 0;
    int m_line = 1;
    bool m_ended = false;
    bool m_moreFailed = false;
    bool m_inSection = false;
    bool m_sectionDeletion = false;
    Sink& m_sink;
    RegFile::Error& m_error;
    RegStatus m_status = RegStatus::Success;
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

// A file held whole in memory.
class TextSource : public RegFile::Source {
public:
    explicit TextSource(std::string_view text) : m_text(text) {}
    bool Rewind() override {
        m_pos = 0;
        return true;
    }
    bool Read(char* buffer, std::size_t size, std::size_t& got) override {
        got = std::min(size, m_text.size() - m_pos);
        std::copy_n(m_text.data() + m_pos, got, buffer);
        m_pos += got;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Reads the file again, as the first pass found it, into sink.
RegStatus ReadFile(RegFile::Source& source, const FileReading& reading, Sink& sink,
                   RegFile::Error& error) {
    Pieces pieces(source);
    std::string_view first;
    if (!pieces.Start(first)) {
        Fault{error}(0, "");
        return RegStatus::InvalidParameter;
    }
    pieces.Skip(reading.mark, reading.encoding == Encoding::Utf16Le);
    std::string piece, text;
    int line = 1;
    const auto more = [&](std::string& into, bool& failed) {
        bool last = false, ok = true;
        if (!pieces.Next(piece, last, ok)) {
            if (!ok) {
                Fault{error}(0, "");
                failed = true;
            }
            return false;
        }
        // The file changed since the first pass: its fault counts as a fault of the file.
        if (!DecodePiece(piece, last, reading.encoding, line, text, error)) {
            failed = true;
            return false;
        }
        line += LineAt(text, text.size()) - 1;
        into += text;
        return true;
    };
    return Parser(more, reading.hexText, sink, error).Run();
}

// Keeps the sections, for Parse.
class SectionList : public Sink {
public:
    explicit SectionList(std::vector<RegFile::Section>& sections) : m_sections(sections) {}
    RegStatus Key(const RegFile::Section& section) override {
        m_sections.push_back(section);
        return RegStatus::Success;
    }
    RegStatus Value(const RegFile::ValueChange& change) override {
        m_sections.back().values.push_back(change);
        return RegStatus::Success;
    }

private:
    std::vector<RegFile::Section>& m_sections;
};

// Only checks the file.
class NoSink : public Sink {
public:
    RegStatus Key(const RegFile::Section&) override { return RegStatus::Success; }
    RegStatus Value(const RegFile::ValueChange&) override { return RegStatus::Success; }
};

// Writes each change into the store as it comes, inside the caller's transaction. Deleting
// a key or value that does not exist is no error. A key below the last one made (as an
// export lists a tree) is made from it, so the time grows with the size of the text, not
// with the depth of a key times its values.
class StoreWriter : public Sink {
public:
    explicit StoreWriter(RegistryStore& store) : m_store(store) {}

    RegStatus Key(const RegFile::Section& section) override {
        if (section.deletion) {
            m_key.Close();
            const RegStatus status = m_store.DeleteKeyTree(section.path);
            return status == RegStatus::FileNotFound ? RegStatus::Success : status;
        }
        const std::string_view path = section.path;
        RegistryKey next;
        RegStatus status;
        if (m_key.IsOpen() && path.size() > m_keyPath.size() && path[m_keyPath.size()] == '\\' &&
            RegistryPath::Fold(path.substr(0, m_keyPath.size())) == RegistryPath::Fold(m_keyPath)) {
            status = m_key.CreateSubKey(path.substr(m_keyPath.size() + 1), next);
        } else {
            status = m_store.CreateKey(path, next);
        }
        m_key = std::move(next);
        m_keyPath = section.path;
        return status;
    }

    RegStatus Value(const RegFile::ValueChange& change) override {
        const RegStatus status =
            change.deletion ? m_key.DeleteValue(change.name)
                            : m_key.SetValue(change.name, change.value.type, change.value.data);
        return status == RegStatus::FileNotFound && change.deletion ? RegStatus::Success : status;
    }

private:
    RegistryStore& m_store;
    RegistryKey m_key;
    std::string m_keyPath;
};

} // namespace

bool RegFile::Parse(std::string_view file, Error& error) {
    m_sections.clear();
    TextSource source(file);
    FileReading reading;
    SectionList list(m_sections);
    if (ScanFile(source, reading, error) &&
        ReadFile(source, reading, list, error) == RegStatus::Success) {
        m_format = reading.format;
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
    TextSource source(start.substr(0, end));
    FileReading reading;
    return ScanFile(source, reading, error);
}

RegStatus RegFile::Import(Source& source, RegistryStore& store, Error& error) {
    // The whole file is checked before the store is touched, so that a faulty file gives
    // the same message whatever the store's state.
    FileReading reading;
    NoSink check;
    if (!ScanFile(source, reading, error)) {
        return RegStatus::InvalidParameter;
    }
    const RegStatus checked = ReadFile(source, reading, check, error);
    if (checked != RegStatus::Success) {
        return checked;
    }
    error = {};
    const RegStatus status = store.Transaction([&] {
        StoreWriter writer(store);
        return ReadFile(source, reading, writer, error);
    });
    return status;
}

RegStatus RegFile::Apply(RegistryStore& store) const {
    return store.Transaction([&] {
        StoreWriter writer(store);
        for (const Section& section : m_sections) {
            RegStatus status = writer.Key(section);
            for (auto value = section.values.begin();
                 status == RegStatus::Success && value != section.values.end(); ++value) {
                status = writer.Value(*value);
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

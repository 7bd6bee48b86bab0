#include "platform/registry/RegFile.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cstdio>

namespace orvante {

namespace {

constexpr std::string_view Header = "REGEDIT4";
// Hex data is wrapped so that no line grows much past 80 columns.
constexpr std::size_t HexLineLimit = 76;

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Reads REGEDIT4 text front to back; line counts every '\n', including those inside
// quoted text and continued hex lists.
class Parser {
public:
    Parser(std::string_view text, std::vector<RegFile::Section>& sections, RegFile::Error& error)
        : m_text(text), m_sections(sections), m_error(error) {}

    bool run() {
        const std::size_t nul = m_text.find('\0');
        if (nul != std::string_view::npos) {
            m_line = 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + nul, '\n'));
            return fail("the file holds a NUL character");
        }
        if (m_text.substr(0, 3) == "\xEF\xBB\xBF")
            m_pos = 3;
        if (m_text.substr(m_pos, Header.size()) != Header)
            return fail("the first line must be REGEDIT4");
        m_pos += Header.size();
        skipBlanks();
        if (!atLineEnd())
            return fail("the first line must be REGEDIT4");
        while (!atEnd()) {
            skipBlanks();
            if (atLineEnd()) {
                consumeLineEnd();
                continue;
            }
            const char c = m_text[m_pos];
            bool ok = true;
            if (c == ';')
                skipToLineEnd();
            else if (c == '[')
                ok = section();
            else if (c == '"' || c == '@')
                ok = valueLine();
            else
                ok = fail("expected [key], \"name\"=, @= or a ; comment");
            if (!ok)
                return false;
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
    bool atLineEnd() const {
        return atEnd() || m_text[m_pos] == '\n' ||
               (m_text[m_pos] == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n');
    }
    void consumeLineEnd() {
        if (atEnd())
            return;
        m_pos += m_text[m_pos] == '\r' ? 2 : 1;
        ++m_line;
    }
    void skipBlanks() {
        while (!atEnd() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
    }
    void skipToLineEnd() {
        while (!atLineEnd())
            ++m_pos;
    }
    bool startsWithFolded(std::string_view word) const {
        return RegistryPath::fold(m_text.substr(m_pos, word.size())) == word;
    }

    bool section() {
        const std::size_t start = m_pos;
        skipToLineEnd();
        std::string_view line = m_text.substr(start, m_pos - start);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
            line.remove_suffix(1);
        if (line.size() < 2 || line.back() != ']')
            return fail("a key line must end with ]");
        std::string_view name = line.substr(1, line.size() - 2);
        const bool deletion = !name.empty() && name.front() == '-';
        if (deletion)
            name.remove_prefix(1);
        std::string path;
        if (!RegistryPath::fromFullName(name, path))
            return fail("keys must lie below HKEY_LOCAL_MACHINE");
        std::vector<std::string_view> names;
        const RegistryPath::Fault fault = RegistryPath::check(path, names);
        if (fault != RegistryPath::Fault::None)
            return fail(RegistryPath::describe(fault));
        if (deletion && names.empty())
            return fail("HKEY_LOCAL_MACHINE itself cannot be deleted");
        m_sections.push_back({m_line, deletion, std::move(path), {}});
        return true;
    }

    bool valueLine() {
        if (m_sections.empty())
            return fail("a value must follow a [key] line");
        if (m_sections.back().deletion)
            return fail("a key that is being deleted cannot take values");
        RegFile::ValueChange change;
        if (m_text[m_pos] == '@') {
            ++m_pos;
        } else {
            if (!quoted(change.name))
                return false;
            if (!RegistryPath::isValidValueName(change.name))
                return fail("a value name has over 260 characters");
        }
        skipBlanks();
        if (atEnd() || m_text[m_pos] != '=')
            return fail("expected = after the value name");
        ++m_pos;
        skipBlanks();
        if (!data(change))
            return false;
        skipBlanks();
        if (!atLineEnd())
            return fail("unexpected text after the value");
        m_sections.back().values.push_back(std::move(change));
        return true;
    }

    bool data(RegFile::ValueChange& change) {
        RegValue& value = change.value;
        if (!atEnd() && m_text[m_pos] == '"') {
            std::string text;
            if (!quoted(text))
                return false;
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
            std::uint32_t number = 0;
            if (!hexNumber(number))
                return fail("dword: takes 1 to 8 hex digits");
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
            if (!hexNumber(type) || m_text.substr(m_pos, 2) != "):")
                return fail("hex(n): takes the type as 1 to 8 hex digits");
            m_pos += 2;
            value.type = static_cast<RegType>(type);
            return bytes(value.data);
        }
        return fail("expected \"text\", dword:, hex:, hex(n): or - after =");
    }

    bool hexNumber(std::uint32_t& number) {
        std::size_t digits = 0;
        number = 0;
        while (!atEnd() && hexDigit(m_text[m_pos]) >= 0) {
            if (++digits > 8)
                return false;
            number = number << 4 | static_cast<std::uint32_t>(hexDigit(m_text[m_pos++]));
        }
        return digits > 0;
    }

    bool bytes(std::vector<std::uint8_t>& data) {
        bool afterComma = false;
        while (true) {
            skipBlanks();
            if (!atEnd() && m_text[m_pos] == '\\') {
                ++m_pos;
                skipBlanks();
                if (atEnd() || !atLineEnd())
                    return fail("a \\ that continues hex data must end its line");
                consumeLineEnd();
                continue;
            }
            if (atLineEnd()) {
                if (afterComma)
                    return fail("a byte must follow the last comma");
                return true;
            }
            if (!data.empty() && !afterComma) {
                if (m_text[m_pos] != ',')
                    return fail("hex bytes must be separated by commas");
                ++m_pos;
                afterComma = true;
                continue;
            }
            int byte = hexDigit(m_text[m_pos]);
            if (byte < 0)
                return fail("bad hex byte");
            ++m_pos;
            if (!atEnd() && hexDigit(m_text[m_pos]) >= 0)
                byte = byte << 4 | hexDigit(m_text[m_pos++]);
            data.push_back(static_cast<std::uint8_t>(byte));
            afterComma = false;
        }
    }

    // Quoted text; it may run over line ends, which it then holds.
    bool quoted(std::string& text) {
        const int startLine = m_line;
        ++m_pos;
        while (!atEnd()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return true;
            if (c == '\n')
                ++m_line;
            if (c == '\\') {
                if (atEnd() || (m_text[m_pos] != '\\' && m_text[m_pos] != '"'))
                    return fail("in quoted text \\ must be followed by \\ or \"");
                text += m_text[m_pos++];
                continue;
            }
            text += c;
        }
        m_line = startLine;
        return fail("quoted text is not closed");
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
    std::vector<RegFile::Section>& m_sections;
    RegFile::Error& m_error;
};

RegStatus writeKey(const std::string& path, RegistryKey& key, bool withSection, std::string& text) {
    std::vector<std::pair<std::string, RegValue>> values;
    std::string name;
    RegStatus status;
    for (std::uint32_t i = 0; (status = key.enumValue(i, name)) == RegStatus::Success; ++i) {
        RegValue value;
        status = key.readValue(name, value);
        if (status != RegStatus::Success)
            return status;
        values.emplace_back(name, std::move(value));
    }
    if (status != RegStatus::NoMoreItems)
        return status;
    if (withSection || !values.empty()) {
        text += '[' + RegistryPath::fullName(path) + "]\n";
        for (const auto& [valueName, value] : values)
            text += RegFile::formatValue(valueName, value) + '\n';
        text += '\n';
    }
    return RegStatus::Success;
}

} // namespace

bool RegFile::parse(std::string_view text, Error& error) {
    m_sections.clear();
    if (Parser(text, m_sections, error).run())
        return true;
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
                if (status != RegStatus::Success && status != RegStatus::FileNotFound)
                    return status;
                continue;
            }
            const std::string_view path = section.path;
            RegistryKey next;
            RegStatus status;
            if (key.isOpen() && path.size() > keyPath.size() && path[keyPath.size()] == '\\' &&
                RegistryPath::fold(path.substr(0, keyPath.size())) == RegistryPath::fold(keyPath))
                status = key.createSubKey(path.substr(keyPath.size() + 1), next);
            else
                status = store.createKey(path, next);
            key = std::move(next);
            keyPath = path;
            for (auto value = section.values.begin();
                 status == RegStatus::Success && value != section.values.end(); ++value) {
                status = value->deletion
                             ? key.deleteValue(value->name)
                             : key.setValue(value->name, value->value.type, value->value.data);
                if (status == RegStatus::FileNotFound && value->deletion)
                    status = RegStatus::Success;
            }
            if (status != RegStatus::Success)
                return status;
        }
        return RegStatus::Success;
    });
}

RegStatus RegFile::write(RegistryStore& store, std::string_view path, std::string& text) {
    text = std::string(Header) + "\n\n";
    bool top = true;
    return store.visitTree(path, [&](const std::string& keyPath, RegistryKey& key) {
        // The whole store shows HKEY_LOCAL_MACHINE only when it holds values itself.
        const bool withSection = !top || !keyPath.empty();
        top = false;
        return writeKey(keyPath, key, withSection, text);
    });
}

std::string RegFile::formatValue(std::string_view name, const RegValue& value) {
    std::string line = name.empty() ? "@" : quote(name);
    line += '=';
    const std::vector<std::uint8_t>& data = value.data;
    if (value.type == RegType::Sz && !data.empty() && data.back() == 0 &&
        std::find(data.begin(), data.end() - 1, 0) == data.end() - 1) {
        line +=
            quote(std::string_view(reinterpret_cast<const char*>(data.data()), data.size() - 1));
        return line;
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
    std::size_t column = line.size() - std::min(line.size(), line.rfind('\n') + 1);
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", data[i]);
        line += buffer;
        column += 2;
        if (i + 1 < data.size()) {
            line += ',';
            ++column;
            if (column > HexLineLimit) {
                line += "\\\n  ";
                column = 2;
            }
        }
    }
    return line;
}

} // namespace orvante

/*
 * Renders a settings record and its font table as text for people, and lists what differs between
 * two of them. DumpRecord and DiffRecords walk RecordSchema in offset order and format each
 * element through ElementText. Because the diffs compare these rendered strings, a change shows
 * only when it changes the printed form. Quoted escapes every text it prints.
 */
#include "model/RecordDump.h"

#include <algorithm>
#include <cstdio>

namespace orvante {
namespace {

// Bytes are read as unsigned char so that those from 0x80 up compare as large and are escaped. A
// quote or backslash gets a backslash before it. Any other byte below 0x20 or from 0x7f up becomes
// \xHH, e.g. a tab prints as \x09.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Text fields are printed quoted. Numbers are printed in decimal, and dmSignature also in hex: a
// value of 1 prints as "1 (0x00000001)".
std::string ElementText(const DriverDevMode& devMode, const FieldSpec& spec, std::size_t index) {
    if (spec.type == FieldType::Text) {
        return Quoted(devMode.GetText(spec.field, index));
    }
    const std::int64_t value = devMode.GetInt(spec.field, index);
    std::string text = std::to_string(value);
    if (spec.field == Field::dmSignature) {
        char hex[16];
        std::snprintf(hex, sizeof hex, " (0x%08llX)", static_cast<unsigned long long>(value));
        text += hex;
    }
    return text;
}

// Only array fields get an index suffix: element 2 of a field with count 4 is "name[2]", while a
// scalar keeps its bare name.
std::string ElementName(const FieldSpec& spec, std::size_t index) {
    std::string name(spec.name);
    if (spec.count > 1) {
        name.append("[").append(std::to_string(index)).append("]");
    }
    return name;
}

// An empty printer font means the face is downloaded, so that phrase is printed instead of an
// empty quoted string.
std::string PrinterFontText(const std::string& font) {
    return font.empty() ? std::string("(download as soft font)") : Quoted(font);
}

} // namespace

std::string DumpRecord(const DriverDevMode& devMode) {
    std::string out;
    for (const FieldSpec& spec : RecordSchema()) {
        out += std::string(spec.name) + " = ";
        if (spec.count == 1) {
            out += ElementText(devMode, spec, 0);
        } else {
            out += "[";
            for (std::size_t i = 0; i < spec.count; ++i) {
                if (i > 0) {
                    out += ", ";
                }
                out += ElementText(devMode, spec, i);
            }
            out += "]";
        }
        out += "\n";
    }
    return out;
}

std::string DumpFontTable(const FontSubstTable& table) {
    std::string out = "font table: count " + std::to_string(table.Count()) + ", reserved " +
                      std::to_string(table.Reserved()) + ", capacity " +
                      std::to_string(table.Capacity()) + "\n";
    // Only the Count() entries in use are listed, numbered from 1.
    for (int i = 0; i < table.Count(); ++i) {
        const FontSubstEntry& entry = table.Entry(i);
        out += "  " + std::to_string(i + 1) + ". " + Quoted(entry.TrueTypeFace()) + " -> " +
               PrinterFontText(entry.DeviceFont()) + "\n";
    }
    return out;
}

// Both records share one schema, so every index below spec.count is valid on both sides.
std::vector<std::string> DiffRecords(const DriverDevMode& before, const DriverDevMode& after) {
    std::vector<std::string> lines;
    for (const FieldSpec& spec : RecordSchema()) {
        for (std::size_t i = 0; i < spec.count; ++i) {
            const std::string old = ElementText(before, spec, i);
            const std::string now = ElementText(after, spec, i);
            if (old != now) {
                lines.push_back(ElementName(spec, i) + ": " + old + " -> " + now);
            }
        }
    }
    return lines;
}

// Only printer fonts are compared, and only over the shorter count; the face is named as it stands
// in `after`. Entries past the shorter count show only through the count line.
std::vector<std::string> DiffFontTables(const FontSubstTable& before, const FontSubstTable& after) {
    std::vector<std::string> lines;
    if (before.Count() != after.Count()) {
        lines.push_back("font table count: " + std::to_string(before.Count()) + " -> " +
                        std::to_string(after.Count()));
    }
    for (int i = 0; i < std::min(before.Count(), after.Count()); ++i) {
        const std::string old = before.Entry(i).DeviceFont();
        const std::string now = after.Entry(i).DeviceFont();
        if (old != now) {
            lines.push_back("font " + Quoted(after.Entry(i).TrueTypeFace()) + ": " +
                            PrinterFontText(old) + " -> " + PrinterFontText(now));
        }
    }
    return lines;
}

} // namespace orvante

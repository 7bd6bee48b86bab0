/*
 * Keeps font substitutions as a vector of fixed-width name pairs plus an in-use count no larger
 * than the vector. On the wire a table is a six-byte header (count, reserved and capacity as
 * int16) followed by 64-byte entries. Parsing keeps exactly the in-use entries, so a parsed
 * table's capacity equals its count. Writing pads with zeroed slots up to the requested number.
 */
#include "model/FontSubstTable.h"

#include <algorithm>
#include <cstring>

namespace orvante {
namespace {

std::string ReadName(const std::array<char, FontSubstEntry::kNameWidth>& field) {
    return std::string(field.begin(), std::find(field.begin(), field.end(), '\0'));
}

// At most width - 1 characters, so the name always ends in a NUL.
void WriteName(std::array<char, FontSubstEntry::kNameWidth>& field, std::string_view name) {
    // Cut at the first NUL and at width - 1, then zero-filled, so a longer earlier name leaves no
    // tail.
    name = name.substr(0, std::min(name.find('\0'), field.size() - 1));
    field.fill('\0');
    std::ranges::copy(name, field.begin());
}

std::int16_t ReadInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void AppendInt16(std::vector<std::uint8_t>& out, int value) {
    // Low 16 bits, low byte first: 1002 becomes EA 03.
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

} // namespace

std::string FontSubstEntry::TrueTypeFace() const {
    return ReadName(trueTypeFace);
}
std::string FontSubstEntry::DeviceFont() const {
    return ReadName(deviceFont);
}
void FontSubstEntry::SetTrueTypeFace(std::string_view name) {
    WriteName(trueTypeFace, name);
}
void FontSubstEntry::SetDeviceFont(std::string_view name) {
    WriteName(deviceFont, name);
}

FontSubstTable::FontSubstTable(int capacity) {
    if (capacity < 0 || capacity > kMaxEntries) {
        throw std::out_of_range("a font table holds 0 to " + std::to_string(kMaxEntries) +
                                " entries, not " + std::to_string(capacity));
    }
    m_entries.resize(static_cast<std::size_t>(capacity));
}

FontSubstTable FontSubstTable::FromEntryBytes(int count, std::int16_t reserved,
                                              std::span<const std::uint8_t> entryBytes) {
    if (count < 0 || count > kMaxEntries) {
        throw FontTableFormatError("the font table claims " + std::to_string(count) +
                                   " entries; it may hold 0 to " + std::to_string(kMaxEntries));
    }
    if (entryBytes.size() < static_cast<std::size_t>(count) * kEntrySize) {
        throw FontTableFormatError("the font table claims " + std::to_string(count) +
                                   " entries but holds only " +
                                   std::to_string(entryBytes.size() / kEntrySize));
    }
    FontSubstTable table(count);
    table.m_count = count;
    table.m_reserved = reserved;
    for (int i = 0; i < count; ++i) {
        auto entry = entryBytes.subspan(static_cast<std::size_t>(i) * kEntrySize, kEntrySize);
        FontSubstEntry& target = table.m_entries[static_cast<std::size_t>(i)];
        // Names are copied raw, NUL or not: the first kNameWidth bytes are the face, the next
        // kNameWidth the printer font.
        std::memcpy(target.trueTypeFace.data(), entry.data(), FontSubstEntry::kNameWidth);
        std::memcpy(target.deviceFont.data(), entry.data() + FontSubstEntry::kNameWidth,
                    FontSubstEntry::kNameWidth);
    }
    return table;
}

FontSubstTable FontSubstTable::FromWire(std::span<const std::uint8_t> wire) {
    if (wire.size() < kHeaderSize) {
        throw FontTableFormatError("the font table header needs " + std::to_string(kHeaderSize) +
                                   " bytes, got " + std::to_string(wire.size()));
    }
    const int count = ReadInt16(wire, 0);
    const std::int16_t reserved = ReadInt16(wire, 2);
    const int capacity = ReadInt16(wire, 4);
    if (count < 0 || capacity < 0 || count > capacity) {
        throw FontTableFormatError("the font table's count " + std::to_string(count) +
                                   " does not fit its capacity " + std::to_string(capacity));
    }
    const auto entries = wire.subspan(kHeaderSize);
    // Every slot up to capacity must be present, though only count are kept: count 2 with capacity
    // 5 needs 320 entry bytes and yields a two-slot table.
    if (entries.size() < static_cast<std::size_t>(capacity) * kEntrySize) {
        throw FontTableFormatError("the font table claims " + std::to_string(capacity) +
                                   " entries but holds only " +
                                   std::to_string(entries.size() / kEntrySize));
    }
    return FromEntryBytes(count, reserved, entries);
}

void FontSubstTable::AppendWire(std::vector<std::uint8_t>& out, int slots) const {
    // Three in-use entries written with slots 5 give header 3, reserved, 5, then three entries and
    // two zeroed slots, 326 bytes in all. Slots 2 would write two entries and a count of 2.
    slots = std::clamp(slots, 0, kMaxEntries);
    const int written = std::min(m_count, slots);
    AppendInt16(out, written);
    AppendInt16(out, m_reserved);
    AppendInt16(out, slots);
    for (int i = 0; i < slots; ++i) {
        if (i < written) {
            const FontSubstEntry& entry = m_entries[static_cast<std::size_t>(i)];
            out.insert(out.end(), entry.trueTypeFace.begin(), entry.trueTypeFace.end());
            out.insert(out.end(), entry.deviceFont.begin(), entry.deviceFont.end());
        } else {
            out.insert(out.end(), kEntrySize, 0);
        }
    }
}

std::vector<std::uint8_t> FontSubstTable::ToWire() const {
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderSize + static_cast<std::size_t>(m_count) * kEntrySize);
    // Passing the count as slots writes exactly the in-use entries with no padding.
    AppendWire(out, m_count);
    return out;
}

void FontSubstTable::CopyFrom(const FontSubstTable& source) {
    // A longer source is cut: ten entries into capacity 4 copy the first four, and slots past the
    // new count keep their old contents.
    m_count = std::min(source.m_count, Capacity());
    m_reserved = source.m_reserved;
    std::copy_n(source.m_entries.begin(), m_count, m_entries.begin());
}

void FontSubstTable::SetCount(int count) {
    if (count < 0 || count > Capacity()) {
        throw std::out_of_range("font table count " + std::to_string(count) +
                                " does not fit capacity " + std::to_string(Capacity()));
    }
    m_count = count;
}

FontSubstEntry& FontSubstTable::Entry(int index) {
    // vector::at checks against the capacity, not the count, so a slot past the count is
    // reachable; a negative index wraps to a huge size_t and throws std::out_of_range.
    return m_entries.at(static_cast<std::size_t>(index));
}

const FontSubstEntry& FontSubstTable::Entry(int index) const {
    return m_entries.at(static_cast<std::size_t>(index));
}

} // namespace orvante

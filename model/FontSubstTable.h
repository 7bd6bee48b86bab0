#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// One row of the font substitution table: a TrueType face and the printer font
// that replaces it (empty: the face is downloaded).
struct FontSubstEntry {
    static constexpr std::size_t kNameWidth = 32;
    std::array<char, kNameWidth> trueTypeFace{};
    std::array<char, kNameWidth> deviceFont{};

    std::string TrueTypeFace() const;
    std::string DeviceFont() const;
    void SetTrueTypeFace(std::string_view name);
    void SetDeviceFont(std::string_view name);

    friend bool operator==(const FontSubstEntry&, const FontSubstEntry&) = default;
};

// The wire form is malformed: too short, or its counts contradict each other.
class FontTableFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The font substitution table that travels with the record. A table has exactly
// the slots it was made with; `count` of them are in use.
class FontSubstTable {
public:
    static constexpr std::size_t kEntrySize = 64;
    static constexpr std::size_t kHeaderSize = 6; // count, reserved, capacity
    static constexpr int kMaxEntries = 1002;

    explicit FontSubstTable(int capacity = 0);

    // A table of exactly `count` slots, all in use, from `count` × 64 bytes of
    // wire entries. Throws FontTableFormatError when the bytes are fewer.
    static FontSubstTable FromEntryBytes(int count, std::int16_t reserved,
                                         std::span<const std::uint8_t> entryBytes);

    // Reads the wire form strictly: int16 count, reserved, capacity, then
    // capacity entries. Throws FontTableFormatError on any inconsistency; the
    // result has capacity = count, as every table the program keeps.
    static FontSubstTable FromWire(std::span<const std::uint8_t> wire);

    // Appends the wire form with `slots` entry slots: count becomes
    // min(count, slots), unused slots are zero.
    void AppendWire(std::vector<std::uint8_t>& out, int slots) const;
    std::vector<std::uint8_t> ToWire() const;

    // count = min(source count, own capacity), reserved copied, then that many
    // entries copied: the table's only copy rule.
    void CopyFrom(const FontSubstTable& source);

    int Capacity() const { return static_cast<int>(m_entries.size()); }
    int Count() const { return m_count; }
    void SetCount(int count); // throws std::out_of_range past the capacity
    std::int16_t Reserved() const { return m_reserved; }
    void SetReserved(std::int16_t reserved) { m_reserved = reserved; }

    FontSubstEntry& Entry(int index);
    const FontSubstEntry& Entry(int index) const;

    friend bool operator==(const FontSubstTable&, const FontSubstTable&) = default;

private:
    int m_count = 0;
    std::int16_t m_reserved = 0;
    std::vector<FontSubstEntry> m_entries;
};

} // namespace orvante

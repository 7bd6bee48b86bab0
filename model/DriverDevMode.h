#pragma once

#include "model/RecordSchema.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace orvante {

// The driver's settings record: 1386 little-endian, byte-packed bytes. Every
// access goes through the schema, by field name, so no offset appears elsewhere.
// Misuse (a text access to a number, an index past an array) throws
// std::logic_error: it is a programming fault, never a property of the data.
class DriverDevMode {
public:
    static constexpr std::size_t kSize = kDevModeSize;
    using Bytes = std::array<std::uint8_t, kSize>;

    DriverDevMode() = default; // all zero
    // The first kSize bytes; throws std::invalid_argument when fewer arrive.
    static DriverDevMode FromBytes(std::span<const std::uint8_t> bytes);

    // Numbers: signed fields sign-extend, unsigned ones zero-extend. A write
    // keeps the low bytes of the value, as the driver's own stores do.
    std::int64_t GetInt(Field field, std::size_t index = 0) const;
    void SetInt(Field field, std::int64_t value, std::size_t index = 0);

    // A flag byte that a page shows as a check box or an installed option:
    // set for any value other than 0, whatever the driver or an older program
    // wrote. Throws std::logic_error for a field that is not a UInt8.
    bool IsFlagSet(Field field) const;

    // Texts: a read stops at the NUL or at the element's width; a write stores
    // at most the field's maxChars characters, NUL-terminated and zero-filled,
    // with a NUL in the last byte whatever happens.
    std::string GetText(Field field, std::size_t index = 0) const;
    void SetText(Field field, std::string_view text, std::size_t index = 0);

    std::span<const std::uint8_t> FieldBytes(Field field) const;
    std::span<std::uint8_t> FieldBytes(Field field);

    // Copies whole fields from another record: a page's Undo.
    void CopyFieldsFrom(const DriverDevMode& source, std::initializer_list<Field> fields);
    void CopyFieldsFrom(const DriverDevMode& source, std::span<const Field> fields);

    const Bytes& RawBytes() const { return m_bytes; }

    friend bool operator==(const DriverDevMode&, const DriverDevMode&) = default;

private:
    std::size_t CheckedOffset(const FieldSpec& spec, std::size_t index) const;

    Bytes m_bytes{};
};

} // namespace orvante

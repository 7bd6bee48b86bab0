/*
 * Gives typed reads and writes over the fixed settings byte array. Each access looks up the
 * field's spec, checks its type and element index, then converts between little-endian bytes and
 * integers or NUL-terminated text. FieldBytes exposes a field's raw span, which the zero default
 * rule and CopyFieldsFrom use.
 */
#include "model/DriverDevMode.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace orvante {

DriverDevMode DriverDevMode::FromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSize) {
        throw std::invalid_argument("a settings record needs " + std::to_string(kSize) +
                                    " bytes, got " + std::to_string(bytes.size()));
    }
    DriverDevMode record;
    // Bytes past kSize are ignored.
    std::copy_n(bytes.begin(), kSize, record.m_bytes.begin());
    return record;
}

// Every element access passes through here, so an index at or past count throws before any byte is
// read or written.
std::size_t DriverDevMode::CheckedOffset(const FieldSpec& spec, std::size_t index) const {
    if (index >= spec.count) {
        throw std::logic_error(std::string(spec.name) + " has no element " + std::to_string(index));
    }
    return spec.ElementOffset(index);
}

bool DriverDevMode::IsFlagSet(Field field) const {
    const FieldSpec& spec = SpecOf(field);
    if (spec.type != FieldType::UInt8) {
        throw std::logic_error(std::string(spec.name) + " is no flag byte");
    }
    return GetInt(field) != 0;
}

std::int64_t DriverDevMode::GetInt(Field field, std::size_t index) const {
    const FieldSpec& spec = SpecOf(field);
    if (spec.type == FieldType::Text) {
        throw std::logic_error(std::string(spec.name) + " is a text field");
    }
    const std::size_t offset = CheckedOffset(spec, index);
    std::uint32_t raw = 0;
    for (std::size_t i = 0; i < spec.elementWidth; ++i) {
        raw |= static_cast<std::uint32_t>(m_bytes[offset + i]) << (8 * i);
    }
    // Only Int16 is sign-extended, so FE FF reads as -2; every other type comes back as its
    // unsigned value.
    if (spec.type == FieldType::Int16) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(raw));
    }
    return raw;
}

void DriverDevMode::SetInt(Field field, std::int64_t value, std::size_t index) {
    const FieldSpec& spec = SpecOf(field);
    if (spec.type == FieldType::Text) {
        throw std::logic_error(std::string(spec.name) + " is a text field");
    }
    const std::size_t offset = CheckedOffset(spec, index);
    // The value's low bytes are kept in two's complement: -1 in a two-byte field stores FF FF, and
    // 300 in a one-byte field stores 2C.
    const auto raw = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < spec.elementWidth; ++i) {
        m_bytes[offset + i] = static_cast<std::uint8_t>(raw >> (8 * i));
    }
}

std::string DriverDevMode::GetText(Field field, std::size_t index) const {
    const FieldSpec& spec = SpecOf(field);
    if (spec.type != FieldType::Text) {
        throw std::logic_error(std::string(spec.name) + " is not a text field");
    }
    const auto* begin = reinterpret_cast<const char*>(m_bytes.data() + CheckedOffset(spec, index));
    const auto* end = begin + spec.elementWidth;
    // Without a NUL the whole element width becomes the string.
    return std::string(begin, std::find(begin, end, '\0'));
}

void DriverDevMode::SetText(Field field, std::string_view text, std::size_t index) {
    const FieldSpec& spec = SpecOf(field);
    if (spec.type != FieldType::Text) {
        throw std::logic_error(std::string(spec.name) + " is not a text field");
    }
    std::uint8_t* element = m_bytes.data() + CheckedOffset(spec, index);
    // If there is no NUL, find returns npos and min picks maxChars, so the text ends at its first
    // NUL or at maxChars, whichever comes first.
    text = text.substr(0, std::min(text.find('\0'), spec.maxChars));
    // Zeroing the whole element first clears the tail of a longer earlier text.
    std::memset(element, 0, spec.elementWidth);
    std::memcpy(element, text.data(), text.size());
}

std::span<const std::uint8_t> DriverDevMode::FieldBytes(Field field) const {
    const FieldSpec& spec = SpecOf(field);
    // The span covers every element of an array field, not just element 0.
    return std::span(m_bytes).subspan(spec.offset, spec.Width());
}

std::span<std::uint8_t> DriverDevMode::FieldBytes(Field field) {
    const FieldSpec& spec = SpecOf(field);
    return std::span(m_bytes).subspan(spec.offset, spec.Width());
}

void DriverDevMode::CopyFieldsFrom(const DriverDevMode& source,
                                   std::initializer_list<Field> fields) {
    CopyFieldsFrom(source, std::span(fields.begin(), fields.size()));
}

void DriverDevMode::CopyFieldsFrom(const DriverDevMode& source, std::span<const Field> fields) {
    for (Field field : fields) {
        std::ranges::copy(source.FieldBytes(field), FieldBytes(field).begin());
    }
}

} // namespace orvante

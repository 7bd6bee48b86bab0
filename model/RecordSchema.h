#pragma once

#include "model/RecordFields.inc"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orvante {

// Every field of the settings record, named as the driver names it.
enum class Field : std::uint16_t {
#define ORVANTE_FIELD_ENUM(name, offset, type, count, width, maxChars, def) name,
    ORVANTE_DEVMODE_FIELDS(ORVANTE_FIELD_ENUM)
#undef ORVANTE_FIELD_ENUM
};

enum class FieldType : std::uint8_t { Text, UInt8, Int16, UInt16, UInt32 };

// What the driver defaults write into a field.
enum class DefaultRule : std::uint8_t {
    FromDriver,  // never written: the driver's own value stays
    Value,       // every element gets the number
    Zeros,       // the whole field is zeroed
    Text,        // every element gets a bounded copy of the text, rest zero
    SameAs,      // a copy of a field written before it
    SlotsSameAs, // slots 1 to 27 copy a field written before; 0 and 28 stay
    ColorConfig, // [0] low byte of dmColor, [1] 4, the rest 1
};

struct FieldDefault {
    DefaultRule rule = DefaultRule::FromDriver;
    std::int64_t value = 0;
    std::string_view text;
    Field source = Field::dmDeviceName;
};

struct FieldSpec {
    Field field;
    std::string_view name;
    std::size_t offset;
    FieldType type;
    std::size_t count;        // array elements, 1 for a scalar
    std::size_t elementWidth; // bytes per element
    std::size_t maxChars;     // characters an edit stores in a text element
    FieldDefault byDefault;

    constexpr std::size_t Width() const { return count * elementWidth; }
    constexpr std::size_t ElementOffset(std::size_t index) const {
        return offset + index * elementWidth;
    }
};

namespace schema {

constexpr FieldDefault FromDriver() {
    return {};
}
constexpr FieldDefault Value(std::int64_t v) {
    return {DefaultRule::Value, v, {}, {}};
}
constexpr FieldDefault Zeros() {
    return {DefaultRule::Zeros, 0, {}, {}};
}
constexpr FieldDefault Text(std::string_view t) {
    return {DefaultRule::Text, 0, t, {}};
}
constexpr FieldDefault SameAs(Field f) {
    return {DefaultRule::SameAs, 0, {}, f};
}
constexpr FieldDefault SlotsSameAs(Field f) {
    return {DefaultRule::SlotsSameAs, 0, {}, f};
}
constexpr FieldDefault ColorConfigDefault() {
    return {DefaultRule::ColorConfig, 0, {}, {}};
}

inline constexpr std::array kFields = {
#define ORVANTE_FIELD_SPEC(name, offset, type, count, width, maxChars, def)                        \
    FieldSpec{Field::name, #name, offset, FieldType::type, count, width, maxChars, def},
    ORVANTE_DEVMODE_FIELDS(ORVANTE_FIELD_SPEC)
#undef ORVANTE_FIELD_SPEC
};

} // namespace schema

inline constexpr std::size_t kDevModeSize = 1386;

// The whole schema, in offset order.
constexpr std::span<const FieldSpec> RecordSchema() {
    return schema::kFields;
}

constexpr const FieldSpec& SpecOf(Field f) {
    return schema::kFields[static_cast<std::size_t>(f)];
}

// A field by its driver name, for tools that take names from people.
std::optional<Field> FieldNamed(std::string_view name);

} // namespace orvante

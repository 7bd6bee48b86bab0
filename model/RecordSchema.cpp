/*
 * Checks at compile time that the field table lays out the whole record correctly, and finds a
 * field by its driver name. A bad table stops the build instead of misreading bytes at run time.
 */
#include "model/RecordSchema.h"

namespace orvante {
namespace {

// The fields tile the record: each starts where the one before it ends.
constexpr bool FieldsTileTheRecord() {
    // E.g. a first field at offset 0 that is 32 bytes wide requires the next field to start at 32.
    std::size_t next = 0;
    for (const FieldSpec& spec : schema::kFields) {
        if (spec.offset != next || spec.Width() == 0) {
            return false;
        }
        // A text element must keep maxChars below its byte width; a number field must have
        // maxChars 0.
        if (spec.type == FieldType::Text ? spec.maxChars >= spec.elementWidth
                                         : spec.maxChars != 0) {
            return false;
        }
        next += spec.Width();
    }
    return next == kDevModeSize;
}
static_assert(FieldsTileTheRecord(), "the record schema has a gap, an overlap or a bad width");

constexpr bool NumberWidthsMatchTypes() {
    for (const FieldSpec& spec : schema::kFields) {
        std::size_t expected = spec.elementWidth;
        switch (spec.type) {
        case FieldType::Text:
            break;
        case FieldType::UInt8:
            expected = 1;
            break;
        case FieldType::Int16:
        case FieldType::UInt16:
            expected = 2;
            break;
        case FieldType::UInt32:
            expected = 4;
            break;
        }
        if (spec.elementWidth != expected) {
            return false;
        }
    }
    return true;
}
static_assert(NumberWidthsMatchTypes(), "a number field's width does not fit its type");

} // namespace

// A linear, exact, case-sensitive search that returns the first match; an unknown name gives
// nullopt.
std::optional<Field> FieldNamed(std::string_view name) {
    for (const FieldSpec& spec : schema::kFields) {
        if (spec.name == name) {
            return spec.field;
        }
    }
    return std::nullopt;
}

} // namespace orvante

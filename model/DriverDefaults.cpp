/*
 * Resets a record to the shipped defaults by walking the schema in order and applying each field's
 * rule. It also refills a font table's printer fonts from the built-in list. A rule that copies
 * another field sees that field's new value only if that field comes earlier in the walk.
 */
#include "model/DriverDefaults.h"

#include <algorithm>

namespace orvante {
namespace {

// The per-source tables are indexed by source code; only 1 to 27 are defaulted.
constexpr std::size_t kFirstDefaultedSlot = 1;
constexpr std::size_t kLastDefaultedSlot = 27;

constexpr std::size_t kColorConfigIntentByte = 1;
constexpr std::int64_t kColorConfigIntent = 4;
constexpr std::int64_t kColorConfigRest = 1;

void ApplyDefault(DriverDevMode& devMode, const FieldSpec& spec) {
    const FieldDefault& rule = spec.byDefault;
    switch (rule.rule) {
    case DefaultRule::FromDriver:
        return;
    case DefaultRule::Zeros:
        std::ranges::fill(devMode.FieldBytes(spec.field), 0);
        return;
    case DefaultRule::Value:
        for (std::size_t i = 0; i < spec.count; ++i) {
            devMode.SetInt(spec.field, rule.value, i);
        }
        return;
    case DefaultRule::Text:
        for (std::size_t i = 0; i < spec.count; ++i) {
            devMode.SetText(spec.field, rule.text, i);
        }
        return;
    case DefaultRule::SameAs:
        // Takes the source's element 0 as it stands at this point of the walk.
        devMode.SetInt(spec.field, devMode.GetInt(rule.source));
        return;
    case DefaultRule::SlotsSameAs:
        // Slots 1 to 27 inclusive each take the source's element 0; a field with fewer than 28
        // elements throws std::logic_error from the index check.
        for (std::size_t i = kFirstDefaultedSlot; i <= kLastDefaultedSlot; ++i) {
            devMode.SetInt(spec.field, devMode.GetInt(rule.source), i);
        }
        return;
    case DefaultRule::ColorConfig:
        // Byte 0 takes the low byte of dmColor, byte 1 the value 4, and each later byte 1; a field
        // with fewer than two elements throws at index 1.
        devMode.SetInt(spec.field, devMode.GetInt(Field::dmColor) & 0xff, 0);
        devMode.SetInt(spec.field, kColorConfigIntent, kColorConfigIntentByte);
        for (std::size_t i = kColorConfigIntentByte + 1; i < spec.count; ++i) {
            devMode.SetInt(spec.field, kColorConfigRest, i);
        }
        return;
    }
}

} // namespace

void ApplyDriverDefaults(DriverDevMode& devMode) {
    for (const FieldSpec& spec : RecordSchema()) {
        ApplyDefault(devMode, spec);
    }
}

void ApplyDefaultSubstitutions(FontSubstTable& table) {
    for (int i = 0; i < table.Count(); ++i) {
        FontSubstEntry& entry = table.Entry(i);
        const std::string face = entry.TrueTypeFace();
        const auto match =
            std::ranges::find(kDefaultSubstitutions, face, &DefaultSubstitution::trueTypeFace);
        // Only entries below Count() change; a face with no match gets an empty printer font.
        entry.SetDeviceFont(match == kDefaultSubstitutions.end() ? std::string_view{}
                                                                 : match->printerFont);
    }
}

} // namespace orvante

/*
 * Holds the six ready-made colour configuration blocks and moves 13-byte blocks between them and
 * the record's dmColorConfig field. EffectiveColorSetup maps a stored dmColorSetup into 0..6.
 * ReadyMadeBlock turns 0..5 into a block, and ApplyReadyMadeBlock writes that block through
 * SetColorConfig. ColorConfigOf reads the record's current block back out.
 */
#include "color/profiles/ColorConfigurations.h"

#include <QtGlobal>
#include <algorithm>

namespace orvante {

// Entries are looked up by dmColorSetup, so their order must follow kAutomaticSetup through
// kAllBlackSetup.
const std::array<ReadyMadeColorConfig, kReadyMadeCount> kReadyMadeColorConfigs = {{
    {{2, 4, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "Automatic Color Configuration")},
    {{2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "Graphics Color Configuration")},
    {{1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "Gray Monochrome Configuration")},
    {{2, 4, 4, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "Photographic Color Configuration")},
    {{2, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "Text Color Configuration")},
    {{1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1},
     QT_TRANSLATE_NOOP("ColorConfiguration", "All Colors as Black Configuration")},
}};

int EffectiveColorSetup(std::int64_t colorSetup) {
    // A negative value also falls back to Automatic: -1 and 7 both give 0, while 6 stays 6.
    return colorSetup >= 0 && colorSetup <= kCustomColorSetup ? static_cast<int>(colorSetup)
                                                              : kAutomaticSetup;
}

std::optional<ColorConfigBlock> ReadyMadeBlock(int colorSetup) {
    // Rejects 6 (custom) as well as out-of-range values, so only 0..5 index the array.
    if (colorSetup < 0 || colorSetup >= kReadyMadeCount) {
        return std::nullopt;
    }
    return kReadyMadeColorConfigs[static_cast<std::size_t>(colorSetup)].block;
}

bool ApplyReadyMadeBlock(DriverDevMode& devMode, int colorSetup) {
    const std::optional<ColorConfigBlock> block = ReadyMadeBlock(colorSetup);
    if (!block) {
        return false;
    }
    SetColorConfig(devMode, *block);
    return true;
}

ColorConfigBlock ColorConfigOf(const DriverDevMode& devMode) {
    ColorConfigBlock block{};
    const std::span<const std::uint8_t> bytes = devMode.FieldBytes(Field::dmColorConfig);
    // Copies the first 13 bytes of the field into a zero-initialised block.
    std::copy_n(bytes.begin(), block.size(), block.begin());
    return block;
}

void SetColorConfig(DriverDevMode& devMode, const ColorConfigBlock& block) {
    // Overwrites the field's first 13 bytes in place; the record keeps no other copy.
    std::copy(block.begin(), block.end(), devMode.FieldBytes(Field::dmColorConfig).begin());
}

} // namespace orvante

#pragma once

#include "model/DriverDevMode.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvante {

// The colour configuration block (dmColorConfig), 13 bytes: the colour model,
// then per page element (Images, Line Art, Text) the rendering intent, the
// halftone and whether the intent is in use, then three reserved bytes.
using ColorConfigBlock = std::array<std::uint8_t, 13>;

// Block byte positions; add a page element (0 Images, 1 Line Art, 2 Text) to
// the per-element ones.
inline constexpr std::size_t kColorModelByte = 0;
inline constexpr std::size_t kRenderingIntentByte = 1;
inline constexpr std::size_t kHalftoneByte = 4;
inline constexpr std::size_t kIntentInUseByte = 7;

// The colour model byte and dmColor: full colour or grayscale.
inline constexpr int kFullColorModel = 2;
inline constexpr int kGrayscaleModel = 1;

// dmColorSetup: the six ready-made configurations are 0 to 5, a stored profile is 6.
inline constexpr int kAutomaticSetup = 0;
inline constexpr int kGraphicsSetup = 1;
inline constexpr int kGrayMonochromeSetup = 2;
inline constexpr int kPhotographicSetup = 3;
inline constexpr int kTextSetup = 4;
inline constexpr int kAllBlackSetup = 5;
inline constexpr int kCustomColorSetup = 6;
inline constexpr int kReadyMadeCount = 6;

// The "Business" rendering intent, which prints for the sRGB monitor only.
inline constexpr int kBusinessIntent = 1;

// One ready-made configuration: its block and the name the Color page shows.
struct ReadyMadeColorConfig {
    ColorConfigBlock block;
    const char* nameLine;
};

// The six ready-made configurations, by dmColorSetup 0 to 5.
extern const std::array<ReadyMadeColorConfig, kReadyMadeCount> kReadyMadeColorConfigs;

// The name line of a stored (custom) configuration.
inline constexpr const char* kCustomColorNameLine =
    QT_TRANSLATE_NOOP("ColorConfiguration", "Custom Color Configuration");

// The configuration a dmColorSetup value stands for: 0 to 6 as they are; a
// value above 6 has no meaning and counts as Automatic.
int EffectiveColorSetup(std::int64_t colorSetup);

// The block of a ready-made configuration; nullopt for 6 and beyond.
std::optional<ColorConfigBlock> ReadyMadeBlock(int colorSetup);

// Copies a ready-made configuration's 13 bytes into dmColorConfig; false (and
// nothing written) for a setup that is not 0 to 5.
bool ApplyReadyMadeBlock(DriverDevMode& devMode, int colorSetup);

// The record's colour configuration block.
ColorConfigBlock ColorConfigOf(const DriverDevMode& devMode);
void SetColorConfig(DriverDevMode& devMode, const ColorConfigBlock& block);

} // namespace orvante

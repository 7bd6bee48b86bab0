#pragma once

#include "model/DriverDevMode.h"
#include "sheet/ChoiceTable.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace orvante {

// "Resolution (DPI)" and "Bits per Pixel:", in the order the lists show them.
inline constexpr Choice kResolutions[] = {
    {300, QT_TRANSLATE_NOOP("Choice", "300 dpi")},
    {600, QT_TRANSLATE_NOOP("Choice", "600 dpi")},
    {1200, QT_TRANSLATE_NOOP("Choice", "1200 dpi")},
    {2400, QT_TRANSLATE_NOOP("Choice", "2400 dpi")},
    {0, nullptr},
};
inline constexpr Choice kBitsPerPixelChoices[] = {
    {1, QT_TRANSLATE_NOOP("Choice", "1 bpp")},
    {2, QT_TRANSLATE_NOOP("Choice", "2 bpp")},
    {4, QT_TRANSLATE_NOOP("Choice", "4 bpp")},
    {8, QT_TRANSLATE_NOOP("Choice", "8 bpp")},
    {0, nullptr},
};

// The rotations the page's buttons stand for, in their order.
inline constexpr std::array<int, 4> kRotations = {0, 90, 180, 270};

// The scaling the page accepts when it is left, and its slider.
inline constexpr int kScalingMin = 10;
inline constexpr int kScalingMax = 400;
inline constexpr int kScalingTickInterval = 25; // marks from 25 to 375
inline constexpr int kScalingPageStep = 25;
// What may be typed into the scaling field; a longer value from the record is
// still shown whole.
inline constexpr int kScalingMaxChars = 3;

// The fields the page's Undo copies back as the driver sent them.
inline constexpr std::array<Field, 11> kImagingUndoFields = {
    Field::dmRotation,      Field::dmDefaultMargins, Field::dmPrintQuality,    Field::dmYResolution,
    Field::dmResolution,    Field::dmBitsPerPixel,   Field::dmBitmapSmoothing, Field::dmTonerSaving,
    Field::dmNegativeImage, Field::dmMirrorImage,    Field::dmScaling,
};

// What the page shows after an activation. The lists select their values
// with CChoiceCombo::SelectValue (the first item for a value they lack).
struct ImagingView {
    int rotation = 0; // one of kRotations
    bool defaultMargins = true;
    int resolution = 0;
    int bitsPerPixel = 0;
    bool bitmapSmoothing = false;
    bool negativeImage = false;
    bool negativeImageEnabled = false; // only in monochrome
    bool mirrorImage = false;
    QString scalingText;
    int sliderPosition = kScalingMin;

    friend bool operator==(const ImagingView&, const ImagingView&) = default;
};

// Runs the activation on the record and says what to show. Toner saving is
// not offered: the record's flag goes to 0 here, the one write an activation
// makes.
ImagingView ActivateImaging(DriverDevMode& devMode);

// The button shown checked for a stored rotation: any angle but 90, 180 and
// 270 shows 0, and the record keeps it until a button is chosen.
int ShownRotation(int rotation);
// Where the slider stands for a scaling: its nearer end for a value outside it.
int SliderPosition(int scaling);

// The user's choices, each written at once.
void ChooseRotation(DriverDevMode& devMode, int rotation);
void ChooseMargins(DriverDevMode& devMode, bool defaultMargins);
// A resolution goes into the print quality and both resolution fields.
void ChooseResolution(DriverDevMode& devMode, int dpi);
void ChooseBitsPerPixel(DriverDevMode& devMode, int bitsPerPixel);

// A list losing the focus, or Enter in it, with `shown` selected (nullopt for
// none). The shown item is written, except that a record value the list lacks
// (shown as the first item) stays until the user picks an item: tabbing
// through must not turn 720 dpi into 300.
void LeaveResolutionList(DriverDevMode& devMode, std::optional<int> shown);
void LeaveBitsPerPixelList(DriverDevMode& devMode, std::optional<int> shown);

// The scaling text after the user changed it, or left or committed the field:
// its leading integer (0 without one) is stored. Returns where the slider goes.
int TypeScaling(DriverDevMode& devMode, const QString& text);
// The slider moved by the user: the position is stored. Returns the text the
// field then shows.
QString MoveScalingSlider(DriverDevMode& devMode, int position);

} // namespace orvante

/*
 * Turns the Imaging page's activation and the user's actions into reads and writes of the driver
 * record. ActivateImaging clears toner saving and then reads each shown field into an ImagingView.
 * The Choose and Move functions write a pick straight into the record. The Leave functions write a
 * list's shown item only when the record already holds a value that list offers. Scaling reaches
 * the record from the text field or from the slider, and each path returns what the other control
 * should show.
 */
#include "color/logic/ImagingPageLogic.h"

#include "sheet/RangeCheck.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orvante {
namespace {

// dmColor of a monochrome job: the only one a negative image is offered for.
constexpr int kMonochrome = 1;

// Narrows whatever GetInt returns to int with a plain cast.
int Number(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

// A value counts as listed when the table gives it a label.
bool Listed(const Choice* table, int value) {
    return LabelForValue(table, value) != nullptr;
}

} // namespace

// Example: 90 stays 90, while 45 or -90 shows kRotations.front(), which is 0; the record itself is
// not written.
int ShownRotation(int rotation) {
    return std::find(kRotations.begin(), kRotations.end(), rotation) != kRotations.end()
               ? rotation
               : kRotations.front();
}

// Example: 5 gives 10, 250 stays 250 and 999 gives 400.
int SliderPosition(int scaling) {
    return std::clamp(scaling, kScalingMin, kScalingMax);
}

ImagingView ActivateImaging(DriverDevMode& devMode) {
    // Written before any read, so nothing in the view depends on the old toner-saving flag.
    devMode.SetInt(Field::dmTonerSaving, 0);
    ImagingView view;
    view.rotation = ShownRotation(Number(devMode, Field::dmRotation));
    view.defaultMargins = Number(devMode, Field::dmDefaultMargins) != 0;
    view.resolution = Number(devMode, Field::dmPrintQuality);
    view.bitsPerPixel = Number(devMode, Field::dmBitsPerPixel);
    view.bitmapSmoothing = Number(devMode, Field::dmBitmapSmoothing) != 0;
    view.negativeImage = Number(devMode, Field::dmNegativeImage) != 0;
    // The box is enabled only when dmColor equals kMonochrome (1); its checked state still comes
    // from the record in any colour mode.
    view.negativeImageEnabled = Number(devMode, Field::dmColor) == kMonochrome;
    view.mirrorImage = Number(devMode, Field::dmMirrorImage) != 0;
    const int scaling = Number(devMode, Field::dmScaling);
    // The text keeps the stored number even outside 10..400 while the slider is clamped: a stored
    // 5 shows "5" with the slider at 10.
    view.scalingText = QString::number(scaling);
    view.sliderPosition = SliderPosition(scaling);
    return view;
}

void ChooseRotation(DriverDevMode& devMode, int rotation) {
    devMode.SetInt(Field::dmRotation, rotation);
}

void ChooseMargins(DriverDevMode& devMode, bool defaultMargins) {
    devMode.SetInt(Field::dmDefaultMargins, defaultMargins ? 1 : 0);
}

void ChooseResolution(DriverDevMode& devMode, int dpi) {
    // The same dpi goes into all three fields, so they stay equal after any pick.
    for (Field field : {Field::dmPrintQuality, Field::dmYResolution, Field::dmResolution}) {
        devMode.SetInt(field, dpi);
    }
}

void ChooseBitsPerPixel(DriverDevMode& devMode, int bitsPerPixel) {
    devMode.SetInt(Field::dmBitsPerPixel, bitsPerPixel);
}

void LeaveResolutionList(DriverDevMode& devMode, std::optional<int> shown) {
    // Example: with 600 in the record and 1200 shown, 1200 goes into all three fields. With 720,
    // which kResolutions lacks, 720 stays. With nullopt nothing is written.
    if (shown && Listed(kResolutions, Number(devMode, Field::dmPrintQuality))) {
        ChooseResolution(devMode, *shown);
    }
}

void LeaveBitsPerPixelList(DriverDevMode& devMode, std::optional<int> shown) {
    // Same rule as the resolution list: a depth the table lacks stays until an item is picked.
    if (shown && Listed(kBitsPerPixelChoices, Number(devMode, Field::dmBitsPerPixel))) {
        ChooseBitsPerPixel(devMode, *shown);
    }
}

int TypeScaling(DriverDevMode& devMode, const QString& text) {
    // A pasted number beyond the field's two bytes is held at its end rather
    // than wrapped into one the range check would pass.
    const int scaling = std::clamp(LeadingInteger(text.toStdString()),
                                   int{std::numeric_limits<std::int16_t>::min()},
                                   int{std::numeric_limits<std::int16_t>::max()});
    // Stored unclamped to 10..400: typing "5" stores 5 and returns slider position 10, and "70000"
    // stores 32767.
    devMode.SetInt(Field::dmScaling, scaling);
    return SliderPosition(scaling);
}

QString MoveScalingSlider(DriverDevMode& devMode, int position) {
    // Written unchanged and returned as text, so the field and the record show the same number.
    devMode.SetInt(Field::dmScaling, position);
    return QString::number(position);
}

} // namespace orvante

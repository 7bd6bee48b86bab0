/*
 * Keeps the Color page's rules over the working record's colour fields, along with the page state
 * beside them. A ready-made configuration is applied by writing its setup number, then its colour
 * model, then its whole block; Custom loads a named profile instead. SetColorModel parks the
 * negative image while a colour model is active and the separations while it is not, restoring
 * each on the way back. View derives every control's state without writing.
 */
#include "color/logic/ColorPageLogic.h"

#include "color/profiles/ColorProfileStore.h"
#include "sheet/RangeCheck.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <algorithm>

namespace orvante {

// Entries are in the list's order, each with the value written to the record; {0, nullptr} ends
// the table.
const Choice kRenderingIntents[] = {
    {2, QT_TRANSLATE_NOOP("Choice", "Colorimetric")},
    {1, QT_TRANSLATE_NOOP("Choice", "Business")},
    {4, QT_TRANSLATE_NOOP("Choice", "Photographic")},
    {3, QT_TRANSLATE_NOOP("Choice", "Printer Default")},
    {0, QT_TRANSLATE_NOOP("Choice", "None")},
    {0, nullptr},
};

const Choice kHalftones[] = {
    {1, QT_TRANSLATE_NOOP("Choice", "Enhanced")},
    {0, nullptr},
};

// The page uses the position; the values are the positions.
const Choice kMonitors[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "sRGB")},
    {1, QT_TRANSLATE_NOOP("Choice", "Apple 13'' Monitor")},
    {2, QT_TRANSLATE_NOOP("Choice", "Sony Trinitron")},
    {0, nullptr},
};

ColorPageLogic::ColorPageLogic(CDriverUIApp& app) : m_app(app) {}

int ColorPageLogic::Setup() const {
    return EffectiveColorSetup(Record().GetInt(Field::dmColorSetup));
}

int ColorPageLogic::Element() const {
    // The radio buttons show anything above 2 as Text: the block is read there too,
    // never past its end.
    return static_cast<int>(std::min<std::int64_t>(Record().GetInt(Field::dmPageElement), 2));
}

void ColorPageLogic::FirstShow() {
    DriverDevMode& record = Record();
    const int model = static_cast<int>(record.GetInt(Field::dmColor));
    // m_colorFlag starts opposite to the record's model, so SetColorModel sees a change and parks.
    // For Full Color, it rewrites the separations just read, then parks the negative image and
    // clears it in the record.
    m_colorFlag = model != kFullColorModel;
    m_rememberedNegative = static_cast<std::uint8_t>(record.GetInt(Field::dmNegativeImage));
    m_rememberedSeparations = static_cast<std::uint8_t>(record.GetInt(Field::dmColorSeparations));
    SetColorModel(model);
    // dmMonitorSetup counts from 1 and positions from 0: a stored 1 is position 0, and a stored 0
    // gives -1.
    m_monitorPosition = static_cast<int>(record.GetInt(Field::dmMonitorSetup)) - 1;
    const int setup = Setup();
    // Custom is never a return target, and gray, all-black and Custom are not colour
    // configurations, so Automatic stands in for them.
    m_lastNonCustom = setup != kCustomColorSetup ? setup : kAutomaticSetup;
    m_lastColor =
        setup != kGrayMonochromeSetup && setup != kAllBlackSetup && setup != kCustomColorSetup
            ? setup
            : kAutomaticSetup;
}

void ColorPageLogic::Activate(const QString& nameField) {
    m_monitorPosition = static_cast<int>(Record().GetInt(Field::dmMonitorSetup)) - 1;
    const int setup = Setup();
    if (setup == kCustomColorSetup) {
        EnterCustom(nameField);
    } else {
        // Reapplying the ready-made block rewrites every configuration byte from the table.
        ApplyConfiguration(setup);
    }
}

void ColorPageLogic::Undo() {
    const DriverDevMode& received = m_app.ReceivedRecord();
    // Setting the model the way a click does keeps the parked values in step with the received
    // record.
    SetColorModel(static_cast<int>(received.GetInt(Field::dmColor)));
    // The received separations count, not the ones the model change brought back.
    Record().CopyFieldsFrom(received, {Field::dmColorSeparations});
}

void ColorPageLogic::SetColorModel(int model) {
    DriverDevMode& record = Record();
    record.SetInt(Field::dmColorConfig, model, kColorModelByte);
    record.SetInt(Field::dmColor, model);
    const bool color = model == kFullColorModel;
    // Parking happens only when colour turns on or off. A change between two non-colour models
    // writes the model bytes alone.
    if (m_colorFlag == color) {
        return;
    }
    m_colorFlag = color;
    if (color) {
        // Switching into colour, the parked separations return and the negative image is parked
        // and cleared; switching out of colour does the reverse.
        record.SetInt(Field::dmColorSeparations, m_rememberedSeparations);
        m_rememberedNegative = static_cast<std::uint8_t>(record.GetInt(Field::dmNegativeImage));
        record.SetInt(Field::dmNegativeImage, 0);
    } else {
        record.SetInt(Field::dmNegativeImage, m_rememberedNegative);
        m_rememberedSeparations =
            static_cast<std::uint8_t>(record.GetInt(Field::dmColorSeparations));
        record.SetInt(Field::dmColorSeparations, 0);
    }
}

void ColorPageLogic::ApplyConfiguration(int setup) {
    const std::optional<ColorConfigBlock> block = ReadyMadeBlock(setup);
    if (!block) {
        // An unknown setup leaves the record untouched.
        return;
    }
    Record().SetInt(Field::dmColorSetup, setup);
    // The model is set before the block is written, so parking compares against the old model. The
    // block then rewrites the model byte with the same value.
    SetColorModel((*block)[kColorModelByte]);
    SetColorConfig(Record(), *block);
}

void ColorPageLogic::EnterCustom(const QString& nameField) {
    const int setup = Setup();
    if (setup != kCustomColorSetup) {
        // Entering Custom while already in Custom keeps the earlier return target.
        m_lastNonCustom = setup;
    }
    Record().SetInt(Field::dmColorSetup, kCustomColorSetup);
    // The colour model stays: a profile of the other model shows in the radio
    // buttons while dmColor keeps its value until a model button is clicked.
    LoadNamedProfile(nameField);
}

void ColorPageLogic::ClickFullColor() {
    if (Setup() == kCustomColorSetup) {
        SetColorModel(kFullColorModel);
    } else {
        // Outside Custom, Full Color returns to the last colour configuration, which is Automatic
        // unless another was recorded.
        ApplyConfiguration(m_lastColor);
    }
}

void ColorPageLogic::ClickGrayscale() {
    const int setup = Setup();
    if (setup == kCustomColorSetup) {
        SetColorModel(kGrayscaleModel);
        return;
    }
    if (setup != kGrayMonochromeSetup && setup != kAllBlackSetup) {
        // Remembered only if it is a colour configuration, so that Full Color can return to it.
        m_lastColor = setup;
    }
    ApplyConfiguration(kGrayMonochromeSetup);
}

void ColorPageLogic::ClickAllBlack() {
    const int setup = Setup();
    if (setup != kGrayMonochromeSetup && setup != kAllBlackSetup && setup != kCustomColorSetup) {
        m_lastColor = setup;
    }
    ApplyConfiguration(kAllBlackSetup);
}

void ColorPageLogic::ClickCustom(bool checked, const QString& nameField) {
    if (checked) {
        EnterCustom(nameField);
    } else {
        ApplyConfiguration(m_lastNonCustom);
    }
}

void ColorPageLogic::ClickPageElement(int element) {
    Record().SetInt(Field::dmPageElement, element);
}

void ColorPageLogic::PickHalftone(int value) {
    // Halftone, intent and intent-in-use each have one byte per page element: for Text (2), the
    // halftone goes to kHalftoneByte + 2.
    Record().SetInt(Field::dmColorConfig, value,
                    kHalftoneByte + static_cast<std::size_t>(Element()));
}

void ColorPageLogic::PickRenderingIntent(int value) {
    const auto element = static_cast<std::size_t>(Element());
    Record().SetInt(Field::dmColorConfig, value, kRenderingIntentByte + element);
    // The intent-in-use byte is 1 for any nonzero intent and 0 for the intent whose value is 0.
    Record().SetInt(Field::dmColorConfig, value != 0 ? 1 : 0, kIntentInUseByte + element);
}

void ColorPageLogic::PickMonitor(int position) {
    m_monitorPosition = position;
    StoreMonitor();
}

void ColorPageLogic::StoreMonitor() {
    // Position -1 is stored as 0.
    Record().SetInt(Field::dmMonitorSetup, m_monitorPosition + 1);
}

void ColorPageLogic::ClickSeparations(bool checked) {
    Record().SetInt(Field::dmColorSeparations, checked ? 1 : 0);
}

void ColorPageLogic::LoadNamedProfile(const QString& nameField) {
    SetColorProfileName(Record(), nameField);
    LoadColorProfile(Record());
}

void ColorPageLogic::LeaveName(const QString& nameField) {
    SetColorProfileName(Record(), nameField);
}

void ColorPageLogic::LeaveStrength(Field field, const QString& text) {
    // Only the leading integer counts, and no range check is made here.
    Record().SetInt(field, LeadingInteger(text.toStdString()));
}

ColorView ColorPageLogic::View() const {
    const DriverDevMode& record = Record();
    const ColorConfigBlock block = ColorConfigOf(record);
    const int setup = Setup();
    const auto element = static_cast<std::size_t>(Element());
    ColorView view;
    // The radio button follows the block's model byte, not dmColor. A non-colour block shows All
    // Black only under the all-black setup.
    if (block[kColorModelByte] == kFullColorModel) {
        view.model = ColorModelButton::FullColor;
    } else {
        view.model =
            setup == kAllBlackSetup ? ColorModelButton::AllBlack : ColorModelButton::Grayscale;
    }
    view.custom = setup == kCustomColorSetup;
    // Only the four picture setups press a button; any other setup leaves none pressed.
    if (std::find(kPictureSetups.begin(), kPictureSetups.end(), setup) != kPictureSetups.end()) {
        view.pressedPicture = setup;
    }
    view.nameLine = QCoreApplication::translate(
        "ColorConfiguration",
        view.custom ? kCustomColorNameLine
                    : kReadyMadeColorConfigs[static_cast<std::size_t>(setup)].nameLine);
    view.pageElement = static_cast<int>(element);
    view.halftone = block[kHalftoneByte + element];
    view.renderingIntent = block[kRenderingIntentByte + element];
    view.monitorEnabled = view.renderingIntent != kBusinessIntent;
    // Under Business, the list shows position 0 while m_monitorPosition keeps the user's choice,
    // which StoreMonitor writes at OK.
    view.monitorPosition = view.monitorEnabled ? m_monitorPosition : 0;
    view.separationsChecked = record.GetInt(Field::dmColorSeparations) != 0;
    // Separations follow the page's colour flag rather than the block's model byte, so in Custom
    // they track the last model set.
    view.separationsEnabled = m_colorFlag;
    return view;
}

} // namespace orvante

#pragma once

#include "color/profiles/ColorConfigurations.h"
#include "link/DriverUIApp.h"
#include "sheet/ChoiceTable.h"

#include <QString>
#include <array>
#include <optional>

namespace orvante {

// The colour model radio buttons.
enum class ColorModelButton { FullColor, Grayscale, AllBlack };

// Everything the Color page's controls show, computed from the record and the
// page state. Applying it writes nothing.
struct ColorView {
    ColorModelButton model = ColorModelButton::FullColor;
    bool custom = false;               // "&Custom Configuration" and the controls it enables
    std::optional<int> pressedPicture; // the pushed-in picture button: configuration 0, 1, 3 or 4
    QString nameLine;                  // the configuration's name under the pictures
    int pageElement = 0;               // 0 Images, 1 Line Art, 2 Text
    int halftone = 0;                  // the value "Halftone" selects
    int renderingIntent = 0;           // the value "CRD" selects
    int monitorPosition = 0;           // the "Monitor Setup" entry shown; -1 for none
    bool monitorEnabled = true;        // false under "Business", which prints for sRGB only
    bool separationsChecked = false;
    bool separationsEnabled = true; // only a colour model has separations
};

// The Color page's rules and its state outside the record: which colour model
// the page treats as current, the negative image and separations parked while
// the other model is active, the configurations to return to, and the monitor
// entry chosen. The profile store is reached through the store functions.
class ColorPageLogic {
public:
    // The strength fields' range and typing limit.
    static constexpr int kStrengthLow = -50;
    static constexpr int kStrengthHigh = 50;
    static constexpr int kStrengthTypedChars = 2;
    // The picture buttons, left to right, and the configuration each applies.
    static constexpr std::array<int, 4> kPictureSetups = {kAutomaticSetup, kGraphicsSetup,
                                                          kPhotographicSetup, kTextSetup};

    explicit ColorPageLogic(CDriverUIApp& app);

    // The page's window is made: parks the negative image or the separations
    // for the model dmColor names, and takes the configurations to return to.
    // A page that starts in Custom (or beyond 6) returns to Automatic.
    void FirstShow();
    // Activation steps 2 to 4 (after the Name list was refilled, showing
    // nameField): separations, monitor, and the current configuration applied
    // (0 to 5 from the table; 6 reloads its profile).
    void Activate(const QString& nameField);
    // Undo beyond copying the page's fields: the received colour model is set
    // (parking as a click would) before the received separations are taken.
    void Undo();

    // The controls.
    void ClickPicture(int setup) { ApplyConfiguration(setup); }
    void ClickFullColor();
    void ClickGrayscale();
    void ClickAllBlack();
    void ClickCustom(bool checked, const QString& nameField);
    void ClickPageElement(int element);
    void PickHalftone(int value);
    void PickRenderingIntent(int value);
    void PickMonitor(int position);
    void ClickSeparations(bool checked);
    // "Name" closed its list on an entry: that profile is loaded.
    void LoadNamedProfile(const QString& nameField);
    // "Name" lost the focus.
    void LeaveName(const QString& nameField);
    // A strength field lost the focus: the leading integer of its text.
    void LeaveStrength(Field field, const QString& text);
    // OK: the monitor entry chosen goes into the record, even while "Business"
    // shows sRGB in its place.
    void StoreMonitor();

    ColorView View() const;

    // For tests and the widget: the state outside the record.
    int LastNonCustom() const { return m_lastNonCustom; }
    int LastColor() const { return m_lastColor; }
    int MonitorPosition() const { return m_monitorPosition; }

private:
    DriverDevMode& Record() const { return m_app.WorkingRecord(); }
    int Setup() const;
    int Element() const;
    void SetColorModel(int model);
    void ApplyConfiguration(int setup);
    void EnterCustom(const QString& nameField);

    CDriverUIApp& m_app;
    bool m_colorFlag = true;
    std::uint8_t m_rememberedNegative = 0;
    std::uint8_t m_rememberedSeparations = 0;
    int m_lastNonCustom = kAutomaticSetup;
    int m_lastColor = kAutomaticSetup;
    int m_monitorPosition = 0;
};

// The fields Undo takes back from the received record (the colour model
// follows through ColorPageLogic::Undo).
inline constexpr std::array<Field, 9> kColorUndoFields = {
    Field::dmColorConfig,      Field::dmColorSetup,   Field::dmPageElement,
    Field::dmColorRed,         Field::dmColorGreen,   Field::dmColorBlue,
    Field::dmColorSeparations, Field::dmMonitorSetup, Field::dmColorProfile,
};

// The lists' tables.
extern const Choice kRenderingIntents[];
extern const Choice kHalftones[];
extern const Choice kMonitors[];

} // namespace orvante

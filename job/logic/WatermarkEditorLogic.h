#pragma once

#include "model/DriverDevMode.h"
#include "platform/registry/RegistryTypes.h"

#include <QString>
#include <QtGlobal>
#include <optional>
#include <string>
#include <vector>

namespace orvante {

class RegistryStore;

// The number boxes of the Edit Watermark dialog and their ranges.
struct EditorRange {
    int low;
    int high;
};
inline constexpr EditorRange kWatermarkSizeRange{4, 350};
inline constexpr EditorRange kGrayRange{0, 100};
inline constexpr EditorRange kAngleRange{0, 360};
inline constexpr EditorRange kOffsetXRange{-306, 306};
inline constexpr EditorRange kOffsetYRange{-396, 396};
inline constexpr int kOffsetStep = 10;
inline constexpr int kWatermarkTextMaxChars = 48;

// The message a number box shows when it is left out of range: the framework's range
// message without its final period.
QString LeaveRangeMessage(EditorRange range);
// The watermark name field's text, as its messages name it.
inline constexpr const char* kWatermarkNameWhat =
    QT_TRANSLATE_NOOP("WatermarkEditor", "A watermark name");
// Why a typed profile name cannot be taken, or nullopt when it can: empty, "None", longer
// than 31 characters, or holding a character the record's single-byte text cannot spell.
std::optional<QString> WatermarkNameProblem(const QString& name);

// The text of a record text field, and back (Latin-1, the record's single-byte text).
QString RecordText(const DriverDevMode& devMode, Field field);
void SetRecordText(DriverDevMode& devMode, Field field, const QString& text);

// How the dialog's OK ended.
struct EditorSaveOutcome {
    enum class Result {
        Saved,       // stored; the dialog closes
        NameRefused, // the name cannot be a profile name; focus to the name box
        SizeRefused, // the "Size" box fails its check; focus to it
        StoreFailed, // the store refused the write; the dialog stays open
    };
    Result result = Result::Saved;
    QString message;
};

// The Edit Watermark dialog's rules on the record's watermark block and its name list, so
// they are driven without widgets. The list holds the ready-made and stored names without
// "None", sorted; the record's block is the only copy of the settings.
class WatermarkEditorLogic {
public:
    WatermarkEditorLogic(DriverDevMode& devMode, RegistryStore& store);

    const std::vector<std::string>& Names() const { return m_names; }
    // The selected entry's position in Names(), -1 for none.
    int Selected() const { return m_selected; }
    // Counts the changes of Names(), so a view refills only when it must.
    int NamesRevision() const { return m_namesRevision; }

    // The user picked an entry (or none): only the selection changes.
    void Select(int index);

    // Opening: the list, then the record's name selected and its profile loaded (the
    // editor defaults when it cannot be). A name not in the list is kept as typed.
    void Open();
    // Name choice from the selected entry, else the typed text. A typed name equal to an
    // entry (letter case ignored) takes that entry's spelling. Loads the profile, or the
    // defaults with the name as text, only when the name differs from the record's. Returns
    // the message when a typed name is refused; the record then keeps its name.
    std::optional<QString> ChooseName(const QString& typed);
    // "&New": no selection, the defaults, name and text cleared to zero bytes.
    void New();
    // "D&elete": removes the selected (or typed) profile from the store and, when that
    // worked, its list entry unless it is a ready-made name; then the first entry is chosen.
    void Delete(const QString& typed);
    // "Default": the selected entry's name and text, then every default but On and First
    // Page Only.
    void Default();
    // OK: the offsets from their boxes, then the name and "Size" checks, then the save;
    // nothing is written unless every check passes.
    EditorSaveOutcome Save(const QString& typed, const QString& xText, const QString& yText,
                           const QString& sizeText);

    // Focus-loss handlers of the number boxes: the value written, or the message (the field
    // unchanged). The gray box shows darkness: the shade stored is 100 minus it.
    std::optional<QString> LeaveSize(const QString& text);
    std::optional<QString> LeaveGray(const QString& text);
    std::optional<QString> LeaveAngle(const QString& text);
    // Both offsets, read as integers without a range check.
    void LeaveOffsets(const QString& xText, const QString& yText);
    // The "Text" field left: only a changed text is written, so tabbing through never
    // shortens one longer than the field takes.
    void LeaveText(const QString& text);
    // "Gray": the block in grayscale, its shade kept.
    void ChooseGray();
    // The gray slider moved to a darkness.
    void SlideGray(int darkness);
    // "Color": the block in colour, in the list's colour.
    void ChooseColor(std::optional<int> colour);
    // The colour list's choice; none chosen is black.
    void PickColor(std::optional<int> colour);
    // "Font" and "Style": the field and the full PostScript font name.
    void ChooseFont(int index);
    void ChooseStyle(int style);

    // The name the record's block carries.
    QString Name() const { return RecordText(m_devMode, Field::dmWatermarkName); }

private:
    // The selected entry's text, else typed, in the list's spelling when it holds it.
    QString ResolveName(const QString& typed);
    void LoadOrDefaults(const QString& name);
    // A number box left: the value (or 100 minus it, for darkness) into field when in range.
    std::optional<QString> LeaveNumber(const QString& text, EditorRange range, Field field,
                                       bool darkness);
    void ClearNameAndText();
    void ChangeNames() { ++m_namesRevision; }

    DriverDevMode& m_devMode;
    RegistryStore& m_store;
    std::vector<std::string> m_names;
    int m_selected = -1;
    int m_namesRevision = 0;
};

} // namespace orvante

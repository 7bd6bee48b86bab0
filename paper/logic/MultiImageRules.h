#pragma once

#include "model/DriverDevMode.h"
#include "sheet/ChoiceTable.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>
#include <string_view>

namespace orvante {

// The Multiple Images page's rules on the settings record: the printer's own
// N-up layout.

// The page's numeric fields, in the order the leave check reads them.
enum class NupNumber { Cols, Rows, ColSpacing, RowSpacing, First, Last, Border };

// The page's controls the accept step tells apart.
enum class NupControl {
    Rows,
    Cols,
    RowSpacing,
    ColSpacing,
    First,
    Last,
    Border,
    PageOrder,
    LogicalSize,
    Other,
};
struct NupNumberField {
    NupNumber number;
    NupControl control;
    Field field;
    int low; // the leave check's bounds
    int high;
    int maxChars; // what the user may type
};

inline constexpr std::array<NupNumberField, 7> kNupNumbers = {{
    {NupNumber::Cols, NupControl::Cols, Field::dmNumberOfCols, 1, 10, 2},
    {NupNumber::Rows, NupControl::Rows, Field::dmNumberOfRows, 1, 10, 2},
    {NupNumber::ColSpacing, NupControl::ColSpacing, Field::dmColSpacing, 0, 32766, 5},
    {NupNumber::RowSpacing, NupControl::RowSpacing, Field::dmRowSpacing, 0, 32766, 5},
    {NupNumber::First, NupControl::First, Field::dmPageRangeFirst, 1, 32766, 5},
    {NupNumber::Last, NupControl::Last, Field::dmPageRangeLast, 1, 32766, 5},
    {NupNumber::Border, NupControl::Border, Field::dmBorderThickness, 0, 7200, 4},
}};

const NupNumberField& NupNumberOf(NupNumber number);
// The numeric field a control is, if it is one.
std::optional<NupNumber> NupNumberAt(NupControl control);

// "Page Order", in the order the list shows it.
inline constexpr Choice kPageOrders[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Right Down")},
    {1, QT_TRANSLATE_NOOP("Choice", "Down Right")},
    {2, QT_TRANSLATE_NOOP("Choice", "Left Down")},
    {3, QT_TRANSLATE_NOOP("Choice", "Down Left")},
    {4, QT_TRANSLATE_NOOP("Choice", "Right Up")},
    {5, QT_TRANSLATE_NOOP("Choice", "Up Right")},
    {6, QT_TRANSLATE_NOOP("Choice", "Left Up")},
    {7, QT_TRANSLATE_NOOP("Choice", "Up Left")},
    {0, nullptr},
};

// Only the value 1 makes the page's controls usable.
bool NupControlsEnabled(const DriverDevMode& devMode);

// "&N-Up Control by Printer" clicked: the flag and the layout mode with it.
void SetNupByPrinter(DriverDevMode& devMode, bool on);

// A numeric field left with `text` in it: its leading integer goes into the
// record as it is, in range or not (the leave check refuses it later).
void StoreNupNumber(DriverDevMode& devMode, NupNumber number, std::string_view text);

// The logical size slot of the current paper source; nullopt for a source
// outside 0 to 28, which has none.
std::optional<std::size_t> LogicalSizeSlot(const DriverDevMode& devMode);
// What "Logical Size" shows: the current source's slot, or the list's first
// entry for a source without a slot.
int ShownLogicalSize(const DriverDevMode& devMode);
// "Logical Size" picked: the size goes into the current source's slot; false,
// and nothing written, for a source without a slot.
bool StoreLogicalSize(DriverDevMode& devMode, int size);

// What an activation shows.
struct NupActivation {
    bool nupChecked = false;
    bool controlsEnabled = false;
    // The numeric fields' texts, in kNupNumbers order.
    std::array<QString, kNupNumbers.size()> numbers;
    int pageOrder = 0;
    int logicalSize = 0;
    bool scaleToFit = false;
};
NupActivation ActivateNup(const DriverDevMode& devMode);

// The leave check over the fields' texts (in kNupNumbers order): the first
// field that holds no integer or a value outside its bounds, with the message.
struct NupProblem {
    NupNumber number;
    QString message;
};
std::optional<NupProblem> CheckNupNumbers(const std::array<QString, kNupNumbers.size()>& texts);

// The accept step away from OK, by the focused control.
struct NupAcceptStep {
    bool commit = false;                // the focused field is stored first
    std::optional<NupControl> moveTo{}; // where the focus goes; nullopt: it stays
};
NupAcceptStep AcceptStepFor(NupControl focus);

// The fields Undo takes back from the received record (not dmDefaultSource,
// which is the Paper page's).
inline constexpr std::array<Field, 17> kNupUndoFields = {
    Field::dmNupByPrinter,      Field::dmLayoutMode,     Field::dmPageOrder,
    Field::dmSourceLogicalSize, Field::dmNumberOfRows,   Field::dmNumberOfCols,
    Field::dmRowSpacing,        Field::dmColSpacing,     Field::dmPageRangeFirst,
    Field::dmPageRangeLast,     Field::dmSpare509,       Field::dmSpare511,
    Field::dmSpare513,          Field::dmSpare515,       Field::dmSpare517,
    Field::dmBorderThickness,   Field::dmScalePageToFit,
};

} // namespace orvante

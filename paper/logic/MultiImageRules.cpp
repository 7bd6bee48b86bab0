/*
 * Reads and writes the printer's own N-up settings in the DriverDevMode record for the Multiple
 * Images page. The logic looks up the kNupNumbers table, stores typed numbers, builds the
 * activation view and runs the leave check. The logical size lives in dmSourceLogicalSize, indexed
 * by the current dmDefaultSource. It must therefore be read and written after the source is
 * settled.
 */
#include "paper/logic/MultiImageRules.h"

#include "paper/logic/PaperChoices.h"
#include "sheet/RangeCheck.h"

namespace orvante {

const NupNumberField& NupNumberOf(NupNumber number) {
    for (const NupNumberField& row : kNupNumbers) {
        if (row.number == number) {
            return row;
        }
    }
    // Reached only if a NupNumber had no row; it then falls back to the Cols row.
    return kNupNumbers.front(); // every number has its row
}

std::optional<NupNumber> NupNumberAt(NupControl control) {
    for (const NupNumberField& row : kNupNumbers) {
        if (row.control == control) {
            return row.number;
        }
    }
    return std::nullopt;
}

bool NupControlsEnabled(const DriverDevMode& devMode) {
    // Stricter than ActivateNup's nupChecked, which tests for nonzero: a stored 2 checks the box
    // but leaves the controls disabled.
    return devMode.GetInt(Field::dmNupByPrinter) == 1;
}

void SetNupByPrinter(DriverDevMode& devMode, bool on) {
    // The driver reads the layout mode; 2 is the printer's own N-up.
    devMode.SetInt(Field::dmNupByPrinter, on ? 1 : 0);
    devMode.SetInt(Field::dmLayoutMode, on ? 2 : 0);
}

void StoreNupNumber(DriverDevMode& devMode, NupNumber number, std::string_view text) {
    devMode.SetInt(NupNumberOf(number).field, LeadingInteger(text));
}

std::optional<std::size_t> LogicalSizeSlot(const DriverDevMode& devMode) {
    const std::int64_t source = devMode.GetInt(Field::dmDefaultSource);
    // Source 27 (the optional tray) uses slot 27; -1 or 29 has no slot.
    if (source < 0 || source >= kSourceSlots) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(source);
}

int ShownLogicalSize(const DriverDevMode& devMode) {
    if (const std::optional<std::size_t> slot = LogicalSizeSlot(devMode)) {
        return static_cast<int>(devMode.GetInt(Field::dmSourceLogicalSize, *slot));
    }
    // That first entry is Letter, value 1.
    return kAllPaperSizes.front().value;
}

bool StoreLogicalSize(DriverDevMode& devMode, int size) {
    const std::optional<std::size_t> slot = LogicalSizeSlot(devMode);
    if (!slot) {
        return false;
    }
    devMode.SetInt(Field::dmSourceLogicalSize, size, *slot);
    return true;
}

NupActivation ActivateNup(const DriverDevMode& devMode) {
    NupActivation view;
    view.nupChecked = devMode.GetInt(Field::dmNupByPrinter) != 0;
    view.controlsEnabled = NupControlsEnabled(devMode);
    for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
        // Index i follows kNupNumbers order, and CheckNupNumbers reads the texts back in that same
        // order.
        view.numbers[i] = QString::number(devMode.GetInt(kNupNumbers[i].field));
    }
    view.pageOrder = static_cast<int>(devMode.GetInt(Field::dmPageOrder));
    view.logicalSize = ShownLogicalSize(devMode);
    view.scaleToFit = devMode.GetInt(Field::dmScalePageToFit) != 0;
    return view;
}

std::optional<NupProblem> CheckNupNumbers(const std::array<QString, kNupNumbers.size()>& texts) {
    for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
        const NupNumberField& row = kNupNumbers[i];
        // The first failing row in table order wins, so a bad Cols is reported before a bad Rows.
        if (std::optional<QString> message =
                IntegerFieldProblem(texts[i].toStdString(), row.low, row.high)) {
            return NupProblem{row.number, *message};
        }
    }
    return std::nullopt;
}

NupAcceptStep AcceptStepFor(NupControl focus) {
    // Rows and Cols commit and then hand the focus to each other. Other commits nothing and moves
    // to Rows. Every remaining control commits and keeps the focus.
    switch (focus) {
    case NupControl::Rows:
        return {true, NupControl::Cols};
    case NupControl::Cols:
        return {true, NupControl::Rows};
    case NupControl::Other:
        return {false, NupControl::Rows};
    default:
        return {true, std::nullopt};
    }
}

} // namespace orvante

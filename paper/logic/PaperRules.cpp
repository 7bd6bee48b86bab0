/*
 * Applies the Paper page's rules to the settings record through its integer fields, the
 * optional-bin flag and the paper size remembered for each source slot. CheckPaperSize and
 * PickSource are meant to run in that order: the first may replace the paper size from the default
 * source's slot, and the second then moves the source to one whose slot holds the final size.
 * ChangePaperSize and ChangeSource keep the record's size and the current source's remembered size
 * in step, each starting from its own side.
 */
#include "paper/logic/PaperRules.h"

#include "paper/logic/PaperChoices.h"

namespace orvante {
namespace {

// Narrows each read to int, so results compare directly with the int source codes and with
// SourcePaperSize's optional<int>.
int Get(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

} // namespace

bool HasOptionalBin(const DriverDevMode& devMode) {
    return devMode.IsFlagSet(Field::dmHasOptionalInputBin);
}

std::optional<int> SourcePaperSize(const DriverDevMode& devMode, int source) {
    // A code outside the slots yields nullopt rather than an out-of-range index, and nullopt
    // compares unequal to every size.
    if (source < 0 || source >= kSourceSlots) {
        return std::nullopt;
    }
    return static_cast<int>(
        devMode.GetInt(Field::dmSourcePaperSize, static_cast<std::size_t>(source)));
}

void CheckPaperSize(DriverDevMode& devMode) {
    // Only a non-standard size without the bin is replaced; with the bin, any size stays.
    if (IsStandardPaperSize(Get(devMode, Field::dmPaperSize)) || HasOptionalBin(devMode)) {
        return;
    }
    const int source = Get(devMode, Field::dmDefaultSource);
    // The fallback is evaluated and dereferenced even when the source has a slot, so the Match
    // Paper Size code must lie inside the slot range.
    const int size =
        SourcePaperSize(devMode, source).value_or(*SourcePaperSize(devMode, kSourceMatchPaperSize));
    devMode.SetInt(Field::dmPaperSize, size);
}

void PickSource(DriverDevMode& devMode) {
    const int size = Get(devMode, Field::dmPaperSize);
    int source = Get(devMode, Field::dmDefaultSource);
    const bool bin = HasOptionalBin(devMode);
    // A source without a slot always gives way, because nullopt != size. The optional tray also
    // gives way when the bin is absent, even if its slot holds the size.
    if (SourcePaperSize(devMode, source) != size || (source == kSourceOptionalTray && !bin)) {
        // The upper tray is tried before the optional tray.
        if (SourcePaperSize(devMode, kSourceUpperTray) == size) {
            source = kSourceUpperTray;
        } else if (bin && SourcePaperSize(devMode, kSourceOptionalTray) == size) {
            source = kSourceOptionalTray;
        } else {
            source = kSourceMatchPaperSize;
            // Storing the size here lets the next activation find the source matching and keep it.
            devMode.SetInt(Field::dmSourcePaperSize, size, kSourceMatchPaperSize);
        }
    }
    devMode.SetInt(Field::dmDefaultSource, source);
}

void DropOptionalTraySources(DriverDevMode& devMode) {
    if (HasOptionalBin(devMode)) {
        return;
    }
    // Only these four source fields are checked; the output bin is left alone.
    for (Field field : {Field::dmDefaultSource, Field::dmHeaderPageSource, Field::dmFirstPageSource,
                        Field::dmTrailerPagesSource}) {
        if (Get(devMode, field) == kSourceOptionalTray) {
            devMode.SetInt(field, kSourceMatchPaperSize);
        }
    }
}

void ChangePaperSize(DriverDevMode& devMode, int size) {
    devMode.SetInt(Field::dmPaperSize, size);
    const int source = Get(devMode, Field::dmDefaultSource);
    // A source without a slot changes only dmPaperSize.
    if (SourcePaperSize(devMode, source)) {
        devMode.SetInt(Field::dmSourcePaperSize, size, static_cast<std::size_t>(source));
    }
    for (Field field :
         {Field::dmPaperWidth, Field::dmPaperLength, Field::dmCustomLength, Field::dmCustomWidth}) {
        devMode.SetInt(field, 0);
    }
}

SourceChange ChangeSource(DriverDevMode& devMode, int source) {
    const int old = Get(devMode, Field::dmDefaultSource);
    devMode.SetInt(Field::dmDefaultSource, source);
    // The source is written before the comparison. The same source returns both flags false and
    // leaves the size untouched.
    if (source == old) {
        return {};
    }
    SourceChange change;
    change.changed = true;
    // The refill is needed whenever the optional tray is entered or left, for example optional
    // tray to upper tray.
    change.refillPaperSizes = source == kSourceOptionalTray || old == kSourceOptionalTray;
    // A source without a slot keeps the current paper size.
    if (const std::optional<int> size = SourcePaperSize(devMode, source)) {
        devMode.SetInt(Field::dmPaperSize, *size);
    }
    return change;
}

bool ExternalHeaderNameMissing(const DriverDevMode& devMode) {
    return devMode.IsFlagSet(Field::dmUseExternalHeader) &&
           devMode.GetText(Field::dmExternalHeaderFile).empty();
}

} // namespace orvante

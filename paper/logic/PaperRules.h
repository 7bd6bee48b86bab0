#pragma once

#include "model/DriverDevMode.h"

#include <array>
#include <optional>

namespace orvante {

// The Paper page's rules on the settings record.

// Whether the optional input bin is installed, by the record's flag rule
// (the Settings page lists it by the same rule).
bool HasOptionalBin(const DriverDevMode& devMode);

// The paper size remembered for a source; nullopt for a code that has no slot
// (outside 0 to 28), which the driver may send but no list offers.
std::optional<int> SourcePaperSize(const DriverDevMode& devMode, int source);

// Activation step 1: a paper size outside the standard sizes is replaced by
// the size remembered for the source, unless the optional bin is installed.
// A source without a slot reads the slot of "Match Paper Size".
void CheckPaperSize(DriverDevMode& devMode);

// Activation step 2: a source that does not hold the paper size (or the
// optional tray without the bin) gives way to the upper tray or the optional
// tray when either remembers the size, else to "Match Paper Size", which then
// remembers it.
void PickSource(DriverDevMode& devMode);

// Activation step 4's record part: without the bin, every source field that
// names the optional tray is set to "Match Paper Size".
void DropOptionalTraySources(DriverDevMode& devMode);

// "Paper Size" picked: the size for the record and for the current source;
// the custom size fields are cleared.
void ChangePaperSize(DriverDevMode& devMode, int size);

struct SourceChange {
    bool changed = false;          // the source differs from the old one
    bool refillPaperSizes = false; // the optional tray came or went
};

// "Source" picked: the record takes the source and the size remembered for
// it. The custom size fields are left alone.
SourceChange ChangeSource(DriverDevMode& devMode, int source);

// The fields Undo takes back from the received record.
inline constexpr std::array<Field, 13> kPaperUndoFields = {
    Field::dmPaperSize,          Field::dmDefaultSource,    Field::dmOutputBin,
    Field::dmHeaderPage,         Field::dmHeaderPageSource, Field::dmFirstPage,
    Field::dmFirstPageSource,    Field::dmTrailerPages,     Field::dmTrailerPagesSource,
    Field::dmPaperMedia,         Field::dmPaperPolicy,      Field::dmUseExternalHeader,
    Field::dmExternalHeaderFile,
};

// The leave check: an external header switched on without a name.
bool ExternalHeaderNameMissing(const DriverDevMode& devMode);

} // namespace orvante

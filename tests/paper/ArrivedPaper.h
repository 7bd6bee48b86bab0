#pragma once

#include "model/DriverDevMode.h"

#include <cstddef>

namespace orvante::test {

// Puts the Paper page's starting point into a record as a driver might send it: the optional
// bin byte, the paper size, the source, and every slot of dmSourcePaperSize holding Letter
// unless `remembered` (pairs of source slot and size) says otherwise.
template <typename Slots>
void SetArrivedPaper(DriverDevMode& devMode, int bin, int size, int source,
                     const Slots& remembered) {
    devMode.SetInt(Field::dmHasOptionalInputBin, bin);
    devMode.SetInt(Field::dmPaperSize, size);
    devMode.SetInt(Field::dmDefaultSource, source);
    for (std::size_t i = 0; i < SpecOf(Field::dmSourcePaperSize).count; ++i) {
        devMode.SetInt(Field::dmSourcePaperSize, 1, i);
    }
    for (const auto& slot : remembered) {
        devMode.SetInt(Field::dmSourcePaperSize, slot.second, static_cast<std::size_t>(slot.first));
    }
}

} // namespace orvante::test

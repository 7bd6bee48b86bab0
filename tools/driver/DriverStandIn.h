#pragma once

#include "model/SettingsFile.h"

namespace orvante {

// What the printer driver itself would hand over for a freshly installed
// printer: the driver defaults, with the parts only the driver fills in (the
// printer name, the header's sizes and field mask, the destination text) and a
// font table listing the faces it knows how to substitute.
DriverSettings MakeDriverDefaultSettings();

} // namespace orvante

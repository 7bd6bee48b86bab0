#pragma once

#include "snmp/PrintQueueSupplies.h"

#include <chrono>
#include <optional>
#include <string>

namespace orvante {

// The file name of the module that holds the print-service look-ups, and the C names of its
// entry points, with the signatures of LookupPrintQueueAddress and LookupPrintQueueMarkers.
inline constexpr char kPrintQueueModuleName[] = "orvante-print-queue.so";
inline constexpr char kPrintQueueEntryName[] = "orvante_lookup_print_queue_address";
inline constexpr char kPrintQueueMarkersEntryName[] = "orvante_lookup_print_queue_markers";

// LookupPrintQueueAddress, run from its module: the print service's client library brings
// a third of the program's shared libraries and their start-up work, and most runs never
// look a queue up, so the module is loaded the first time one is and kept from then on. The
// module is looked for beside the program, then in the installed module folder. When it
// cannot be loaded, the look-up fails as it does without a print service, and the reason is
// written once to standard error.
bool LookupPrintQueueAddressInModule(
    const std::string& deviceName, std::string& address,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// The supplies the print queue of the printer named deviceName reports (LookupPrintQueueMarkers
// run from the module, the markers given their gauges): nothing when no queue matches, it
// reports no markers, or the module cannot be loaded. Never prompts; returns by the earlier of
// the print service's wait and deadline.
std::optional<PrintQueueSupplies> LookupPrintQueueSuppliesInModule(
    const std::string& deviceName,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

} // namespace orvante

// The entry points of the print-queue module: the look-ups under C names, so that the program
// finds them with dlsym. Everything else in the module stays hidden.
#include "snmp/PrintQueueAddress.h"

#include <chrono>
#include <optional>
#include <string>

extern "C" __attribute__((visibility("default"))) bool
orvante_lookup_print_queue_address(const std::string& deviceName, std::string& address,
                                   std::optional<std::chrono::steady_clock::time_point> deadline) {
    return orvante::LookupPrintQueueAddress(deviceName, address, deadline);
}

extern "C" __attribute__((visibility("default"))) bool
orvante_lookup_print_queue_markers(const std::string& deviceName,
                                   orvante::PrintQueueMarkerAttributes& markers,
                                   std::optional<std::chrono::steady_clock::time_point> deadline) {
    return orvante::LookupPrintQueueMarkers(deviceName, markers, deadline);
}

/*
 * Runs the print-queue look-ups through entry points found by name in a separately loaded module,
 * each found on its first call and kept in a function-local static. The address look-up passes its
 * result straight through. The supplies look-up turns the module's raw marker attributes into
 * PrintQueueSupplies: it pairs the four lists into markers with gauges and turns the service's two
 * clock values into a wall-clock report time.
 */
#include "snmp/PrintQueueModule.h"

#include "platform/modules/ModuleEntry.h"
#include "snmp/PrintQueueAddress.h"

namespace orvante {

namespace {

using Deadline = std::optional<std::chrono::steady_clock::time_point>;

} // namespace

bool LookupPrintQueueAddressInModule(const std::string& deviceName, std::string& address,
                                     Deadline deadline) {
    using LookupEntry = bool (*)(const std::string&, std::string&, Deadline);
    // Loaded once: the look-up may be asked for again.
    static const auto entry = reinterpret_cast<LookupEntry>(LoadModuleEntry(
        kPrintQueueModuleName, kPrintQueueEntryName, "print queues cannot be looked up"));
    // A null entry means the module or its symbol could not be loaded; the call then fails as it
    // would with no print service, and address is left as it was.
    return entry != nullptr && entry(deviceName, address, deadline);
}

std::optional<PrintQueueSupplies> LookupPrintQueueSuppliesInModule(const std::string& deviceName,
                                                                   Deadline deadline) {
    using LookupEntry = bool (*)(const std::string&, PrintQueueMarkerAttributes&, Deadline);
    // Resolved separately from the address entry, so each entry point is looked up only when its
    // own look-up is first asked for; a null result stays cached for later calls.
    static const auto entry = reinterpret_cast<LookupEntry>(
        LoadModuleEntry(kPrintQueueModuleName, kPrintQueueMarkersEntryName,
                        "print queue supplies cannot be looked up"));
    PrintQueueMarkerAttributes attributes;
    if (entry == nullptr || !entry(deviceName, attributes, deadline)) {
        return std::nullopt;
    }
    PrintQueueSupplies supplies;
    supplies.queue = std::move(attributes.queue);
    supplies.markers = MakePrintQueueMarkers(attributes.names, attributes.colors, attributes.types,
                                             attributes.levels);
    // now is read after the look-up has returned, so the age, upTime minus changeTime, is counted
    // back from when the answer arrived.
    supplies.reportedAt = PrintQueueReportTime(attributes.changeTime, attributes.upTime,
                                               std::chrono::system_clock::now());
    return supplies;
}

} // namespace orvante

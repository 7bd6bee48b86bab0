#include "snmp/PrintQueueModule.h"

#include "platform/modules/ModuleEntry.h"

namespace orvante {

bool LookupPrintQueueAddressInModule(
    const std::string& deviceName, std::string& address,
    std::optional<std::chrono::steady_clock::time_point> deadline) {
    using LookupEntry = bool (*)(const std::string&, std::string&,
                                 std::optional<std::chrono::steady_clock::time_point>);
    // Loaded once: the look-up may be asked for again.
    static const auto entry = reinterpret_cast<LookupEntry>(LoadModuleEntry(
        kPrintQueueModuleName, kPrintQueueEntryName, "print queues cannot be looked up"));
    return entry != nullptr && entry(deviceName, address, deadline);
}

} // namespace orvante

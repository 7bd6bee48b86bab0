#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace orvante {

class PrinterCommunication;
class RegistryStore;

// The network address of a printer from the registry: the printer's "Port", then that port's
// "IPAddress" under the "Talvik Port" monitor or, failing that, its "TCP/IP Address" under the
// "Orvante Network Port" monitor. Returns 0, or the registry error (RegStatus) of the step
// that failed; address is set only on success. A port name over 30 characters or an address
// over 63 does not fit and fails with MoreData (234).
std::int32_t LookupPrinterAddress(RegistryStore& store, const std::string& printerName,
                                  std::string& address);
// The same on the machine's store (RegistryStore::defaultPath()).
std::int32_t LookupPrinterAddress(const std::string& printerName, std::string& address);

// Where the address the pages check came from.
enum class PrinterAddressOrigin {
    // Typed on the Settings page (dmPrinterAddress).
    Record,
    // The printer's port in the registry store: an administrator's entry wins over the queue.
    Registry,
    // The device URI of the print queue named like the printer.
    PrintQueue,
    // None of them: the check reports the printer unavailable without asking.
    None,
};

struct FoundPrinterAddress {
    std::string address;
    PrinterAddressOrigin origin = PrinterAddressOrigin::None;
};

// The address the pages check: the typed one, else the registry's for printerName (the
// record's device name), else the host of that printer's print queue's device URI
// (LookupPrintQueueAddress), asked by the deadline at the latest.
FoundPrinterAddress
FindPrinterAddress(const std::string& typedAddress, const std::string& printerName,
                   std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// FindPrinterAddress as the pages run it: a typed address at once, any look-up through the
// printer's background runner, so that the sheet keeps painting and can be closed meanwhile.
// Nothing when the sheet closed before the look-up ended.
std::optional<FoundPrinterAddress>
FindPrinterAddressInBackground(PrinterCommunication& printer, const std::string& typedAddress,
                               const std::string& printerName,
                               std::chrono::steady_clock::time_point deadline);

} // namespace orvante

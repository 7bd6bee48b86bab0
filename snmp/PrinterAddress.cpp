/*
 * Finds the network address a printer's pages should check. It tries, in order, the address typed
 * on the Settings page, the printer's port entry in the registry store, and the host of the
 * matching print queue's device URI taken from the module. The registry path reads the printer's
 * Port value, then looks that port up under one of two port monitors.
 * FindPrinterAddressInBackground runs the slower look-ups on the printer's background runner and
 * hands back a shared result.
 */
#include "snmp/PrinterAddress.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "snmp/PrintQueueModule.h"
#include "snmp/PrinterCommunication.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace orvante {

namespace {

const std::string kPrinters = "System\\CurrentControlSet\\Control\\Print\\Printers\\";
const std::string kTalvikPorts =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\";
const std::string kOrvantePorts =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Orvante Network Port\\Ports\\";

// Room for a port name of 30 characters and an address of 63, each with its NUL.
constexpr std::size_t kPortBuffer = 31;
constexpr std::size_t kAddressBuffer = 64;

std::int32_t code(RegStatus status) {
    return static_cast<std::int32_t>(status);
}

// Reads a text value into a buffer of Size bytes; the text ends at its NUL.
template <std::size_t Size>
RegStatus readText(RegistryKey& key, std::string_view name, std::string& text) {
    std::array<std::uint8_t, Size> buffer{};
    std::size_t size = 0;
    const RegStatus status = key.QueryValue(name, buffer, nullptr, &size);
    if (status == RegStatus::Success) {
        // Only the first size bytes were filled; the text ends at the first NUL among them, or at
        // size when there is none.
        const auto end = std::find(buffer.begin(), buffer.begin() + size, 0);
        text.assign(buffer.begin(), end);
    }
    return status;
}

} // namespace

std::int32_t LookupPrinterAddress(RegistryStore& store, const std::string& printerName,
                                  std::string& address) {
    std::string port;
    {
        // The block limits the printer key to the reading of its port.
        RegistryKey printer;
        RegStatus status = store.OpenKey(kPrinters + printerName, printer);
        if (status != RegStatus::Success) {
            return code(status);
        }
        status = readText<kPortBuffer>(printer, "Port", port);
        if (status != RegStatus::Success) {
            return code(status);
        }
    }
    RegistryKey monitorPort;
    const char* valueName = "IPAddress";
    // The Talvik monitor is tried first. When the port is under neither monitor, the error from
    // opening the Orvante key is the one returned.
    if (store.OpenKey(kTalvikPorts + port, monitorPort) != RegStatus::Success) {
        const RegStatus status = store.OpenKey(kOrvantePorts + port, monitorPort);
        if (status != RegStatus::Success) {
            return code(status);
        }
        valueName = "TCP/IP Address";
    }
    std::string text;
    const RegStatus status = readText<kAddressBuffer>(monitorPort, valueName, text);
    if (status == RegStatus::Success) {
        // address is written only on success, so a failed read leaves the caller's value
        // unchanged.
        address = text;
    }
    return code(status);
}

std::int32_t LookupPrinterAddress(const std::string& printerName, std::string& address) {
    RegistryStore store;
    return LookupPrinterAddress(store, printerName, address);
}

FoundPrinterAddress
FindPrinterAddress(const std::string& typedAddress, const std::string& printerName,
                   std::optional<std::chrono::steady_clock::time_point> deadline) {
    FoundPrinterAddress found;
    if (!typedAddress.empty()) {
        found = {typedAddress, PrinterAddressOrigin::Record};
    } else if (LookupPrinterAddress(printerName, found.address) == 0 && !found.address.empty()) {
        found.origin = PrinterAddressOrigin::Registry;
    } else if (found.address.clear();
               LookupPrintQueueAddressInModule(printerName, found.address, deadline)) {
        found.origin = PrinterAddressOrigin::PrintQueue;
    }
    return found;
}

std::optional<FoundPrinterAddress>
FindPrinterAddressInBackground(PrinterCommunication& printer, const std::string& typedAddress,
                               const std::string& printerName,
                               std::chrono::steady_clock::time_point deadline) {
    if (!typedAddress.empty()) {
        // A typed address needs no look-up, so it is returned at once without using the runner.
        return FindPrinterAddress(typedAddress, printerName);
    }
    // Owned by the look-up, which may outlive this call when the sheet closes meanwhile.
    const auto found = std::make_shared<FoundPrinterAddress>();
    // The names and the deadline are captured by value, so the background work does not depend on
    // this call's arguments.
    if (!printer.RunInBackground([found, typedAddress, printerName, deadline] {
            *found = FindPrinterAddress(typedAddress, printerName, deadline);
        })) {
        // The runner reports that the sheet closed before the look-up ended; any result written
        // later goes only to the shared object.
        return std::nullopt;
    }
    return *found;
}

} // namespace orvante

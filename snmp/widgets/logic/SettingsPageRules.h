#pragma once

#include "link/DriverUIApp.h"
#include "model/DriverDevMode.h"
#include "snmp/PrinterCommunication.h"

#include <QtGlobal>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The status line under "Printer Communications " for a status.
std::string_view SettingsStatusText(BidiStatus status);

// An installed option of the printer: its item in the page's lists, the record byte the item
// stands for, and the query row whose answer tells whether the printer has it.
struct PrinterOption {
    std::string_view label;
    Field field;
    std::size_t queryRow;
};

// In alphabetical order, the order both lists show them in.
inline constexpr std::array<PrinterOption, 2> kPrinterOptions = {{
    {QT_TRANSLATE_NOOP("orvante::CSettings", "Fixed Disk Drive"), Field::dmHasFixedDisk,
     PrinterRow::FixedDiskDrive},
    {QT_TRANSLATE_NOOP("orvante::CSettings", "Optional Input Bin"), Field::dmHasOptionalInputBin,
     PrinterRow::OptionalInputBin},
}};

// The two lists' contents by the record's bytes: a byte that is set lists its option under
// "Installed Options", zero under "Available Options". Both alphabetical.
struct PrinterOptionLists {
    std::vector<const PrinterOption*> available;
    std::vector<const PrinterOption*> installed;
};
PrinterOptionLists ListPrinterOptions(const DriverDevMode& devMode);
// Moving an item between the lists: its byte becomes 1 under "Installed Options", 0 under
// "Available Options".
void SetPrinterOptionInstalled(DriverDevMode& devMode, Field optionByte, bool installed);

// The controls of the page, as far as the accept step tells them apart.
enum class SettingsControl {
    AccountingEdit, // "Author", "Host", "Charge Number"
    CommunityEdit,
    AddressEdit,
    AvailableOptions,
    InstalledOptions,
    Other,
};
// OK pressed while the focus is on the page: whether the focus stays on control; when not,
// it goes to "Available Options".
bool KeepsFocusOnAccept(SettingsControl control);

// The Settings page's rules without its widgets: the address shown, the activation and
// address-and-check steps, the focus-loss handlers, "&Setvane". A printer without a typed
// address is looked up in the machine's registry store, then in the print service's queue.
// Whether the printer must be checked again is the run's own memory (PrinterCommunication),
// not the page's: the page may be made long after the last check, and the record may have
// changed since.
class SettingsPageRules {
public:
    explicit SettingsPageRules(CDriverUIApp& app);

    // Called whenever the status line must show the current status, and just before a
    // check, so that "checking" is on the screen while the check blocks.
    void SetStatusChangedHandler(std::function<void()> handler);

    // The address of the last activation or change: the record's, or the looked-up one when
    // the record has none. "IP Name/Address" shows it.
    const std::string& ShownAddress() const { return m_address; }

    // The page became active: the address and check step.
    void Activate();
    // "Author", "Host" or "Charge Number" lost the focus.
    void AccountingTextLeft(Field field, std::string_view text);
    // "SNMP Community" or "IP Name/Address" lost the focus: a text other than the record's
    // is stored and checked at once. A looked-up address left as it was shown is stored only
    // when it fits the record; one that does not stays looked up. Returns whether a text
    // was stored.
    bool CommunityLeft(std::string_view text);
    bool AddressLeft(std::string_view text);

    BidiStatus Status() const { return m_app.Printer().Status(); }
    std::string_view StatusText() const { return SettingsStatusText(Status()); }
    bool SetvaneEnabled() const { return Status() == BidiEstablished; }
    // Sets each option's byte by its query row: installed for any INTEGER answer, not
    // installed for none. Does nothing unless the check established communication; returns
    // whether it acted.
    bool Setvane();

private:
    void AddressAndCheck();
    void StatusChanged();

    CDriverUIApp& m_app;
    DriverDevMode& m_devMode;
    std::function<void()> m_statusChanged;
    std::string m_address;
};

} // namespace orvante

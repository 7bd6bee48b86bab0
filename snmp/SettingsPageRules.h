#pragma once

#include "app/DriverUIApp.h"
#include "model/DriverDevMode.h"
#include "snmp/PrinterCommunication.h"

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
    {"Fixed Disk Drive", Field::dmHasFixedDisk, PrinterRow::FixedDiskDrive},
    {"Optional Input Bin", Field::dmHasOptionalInputBin, PrinterRow::OptionalInputBin},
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

// The Settings page's rules without its widgets: the remembered community and address, the
// activation and address-and-check steps, the focus-loss handlers, "&Setvane". A printer
// without a typed address is looked up in the machine's registry store.
class SettingsPageRules {
public:
    // The remembered community and address start as the working record's.
    explicit SettingsPageRules(CDriverUIApp& app);

    // Called whenever the status line must show the current status, and just before a
    // check, so that "checking" is on the screen while the check blocks.
    void SetStatusChangedHandler(std::function<void()> handler);

    // The community and address the last check was made for; the two edits show them.
    const std::string& RememberedCommunity() const { return m_community; }
    const std::string& RememberedAddress() const { return m_address; }

    // The page became active: a community changed elsewhere counts as a change, then the
    // address and check step.
    void Activate();
    // "Author", "Host" or "Charge Number" lost the focus.
    void AccountingTextLeft(Field field, std::string_view text);
    // "SNMP Community" or "IP Name/Address" lost the focus: a text other than the record's
    // is stored and checked at once. Returns whether it was.
    bool CommunityLeft(std::string_view text);
    bool AddressLeft(std::string_view text);
    // The page is left (another tab or OK): the remembered texts take the edits' contents.
    void PageLeft(std::string_view community, std::string_view address);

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
    std::string m_community;
    std::string m_address;
};

} // namespace orvante

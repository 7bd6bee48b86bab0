#include "snmp/widgets/logic/SettingsPageRules.h"

#include "snmp/PrinterAddress.h"

#include <QtGlobal>
#include <optional>
#include <utility>

namespace orvante {

std::string_view SettingsStatusText(BidiStatus status) {
    switch (status) {
    case BidiChecking:
        return QT_TRANSLATE_NOOP("orvante::CSettings",
                                 "Checking bi-directional printer communication availability.");
    case BidiEstablished:
        return QT_TRANSLATE_NOOP("orvante::CSettings",
                                 "Bi-directional printer communication is established.");
    case BidiUnavailable:
        break;
    }
    return QT_TRANSLATE_NOOP("orvante::CSettings",
                             "Bi-directional printer communication is not available.");
}

PrinterOptionLists ListPrinterOptions(const DriverDevMode& devMode) {
    PrinterOptionLists lists;
    for (const PrinterOption& option : kPrinterOptions) {
        (devMode.IsFlagSet(option.field) ? lists.installed : lists.available).push_back(&option);
    }
    return lists;
}

void SetPrinterOptionInstalled(DriverDevMode& devMode, Field optionByte, bool installed) {
    devMode.SetInt(optionByte, installed ? 1 : 0);
}

bool KeepsFocusOnAccept(SettingsControl control) {
    return control != SettingsControl::AvailableOptions && control != SettingsControl::Other;
}

SettingsPageRules::SettingsPageRules(CDriverUIApp& app)
    : m_app(app), m_devMode(app.WorkingRecord()),
      m_address(m_devMode.GetText(Field::dmPrinterAddress)) {}

void SettingsPageRules::SetStatusChangedHandler(std::function<void()> handler) {
    m_statusChanged = std::move(handler);
}

void SettingsPageRules::StatusChanged() {
    if (m_statusChanged) {
        m_statusChanged();
    }
}

void SettingsPageRules::Activate() {
    AddressAndCheck();
}

void SettingsPageRules::AddressAndCheck() {
    // One deadline for the look-up of the address and the check with the printer.
    const auto deadline = PrinterCommunication::Clock::now() + kPrinterQueryBound;
    // A looked-up address is shown and checked, but not stored: the driver keeps looking it
    // up. Without any address the check reports the printer unavailable.
    const std::optional<FoundPrinterAddress> found =
        FindPrinterAddressInBackground(m_app.Printer(), m_devMode.GetText(Field::dmPrinterAddress),
                                       m_devMode.GetText(Field::dmDeviceName), deadline);
    if (!found) {
        // The sheet is closing.
        return;
    }
    m_address = found->address;
    // A check made elsewhere, or before the record changed, counts only for what this page
    // would check now.
    m_app.Printer().ForgetCheckMadeWithOthers(m_devMode.GetText(Field::dmCommunity), m_address);
    if (Status() == BidiChecking) {
        StatusChanged();
        m_app.CheckPrinterCommunication(m_address, deadline);
    }
    StatusChanged();
}

void SettingsPageRules::AccountingTextLeft(Field field, std::string_view text) {
    // Passing through a field writes nothing: a stored text the field shows whole stays as
    // it is, bytes after its end included.
    if (text == m_devMode.GetText(field)) {
        return;
    }
    m_devMode.SetText(field, text);
}

bool SettingsPageRules::CommunityLeft(std::string_view text) {
    if (text == m_devMode.GetText(Field::dmCommunity)) {
        return false;
    }
    m_devMode.SetText(Field::dmCommunity, text);
    m_app.Printer().SetStatus(BidiChecking);
    AddressAndCheck();
    return true;
}

bool SettingsPageRules::AddressLeft(std::string_view text) {
    const std::string stored = m_devMode.GetText(Field::dmPrinterAddress);
    if (text == stored) {
        return false;
    }
    if (stored.empty() && text == m_address &&
        text.size() > SpecOf(Field::dmPrinterAddress).maxChars) {
        // The looked-up address, too long for the record: cut, it would name another
        // printer. It stays looked up, and was checked as it is.
        return false;
    }
    m_devMode.SetText(Field::dmPrinterAddress, text);
    m_app.Printer().SetStatus(BidiChecking);
    AddressAndCheck();
    return true;
}

bool SettingsPageRules::Setvane() {
    if (Status() != BidiEstablished) {
        return false;
    }
    for (const PrinterOption& option : kPrinterOptions) {
        SetPrinterOptionInstalled(m_devMode, option.field,
                                  m_app.Printer().Table()[option.queryRow].value != -1);
    }
    return true;
}

} // namespace orvante

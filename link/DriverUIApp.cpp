/*
 * Runs one settings exchange with the printer driver over the conversation server. ReceiveSettings
 * starts the server and waits for the opening packet. InitInstance then runs the sheet, and
 * ExitInstance posts either the edited settings or a cancel and stops the server. The settings
 * arrive as a working copy and a received copy of the device mode and font table. SendNow posts
 * without waiting while the sheet runs.
 */
#include "link/DriverUIApp.h"

#include "link/DdeServer.h"
#include "link/Packets.h"
#include "model/DriverDefaults.h"
#include "snmp/PrintQueueModule.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace orvante {
namespace {

// Tenths of a millimetre to hundredths of an inch.
constexpr double kTenthMmToHundredthInch = 0.39370078740157477;

// For example, 2100 tenths of a millimetre gives 826.77, stored as 826, and -5 becomes -1 rather
// than -2.
std::int64_t ToHundredthsOfInch(std::int64_t tenthsOfMm) {
    // The cast truncates toward zero, as the driver expects.
    return static_cast<std::int64_t>(static_cast<double>(tenthsOfMm) * kTenthMmToHundredthInch);
}

} // namespace

CDriverUIApp::CDriverUIApp() {
    // A printer that gives no SNMP answer may still have its supplies known to its queue.
    m_printer.SetQueueSuppliesLookup(
        [](const std::string& printerName, PrinterCommunication::Clock::time_point deadline) {
            return LookupPrintQueueSuppliesInModule(printerName, deadline);
        });
}
CDriverUIApp::~CDriverUIApp() = default;

FontSubstTable& CDriverUIApp::FontTable() {
    if (!m_pFontTable) {
        throw std::logic_error("no settings have arrived yet");
    }
    return *m_pFontTable;
}

const FontSubstTable& CDriverUIApp::ReceivedFontTable() const {
    if (!m_pRecvFontTable) {
        throw std::logic_error("no settings have arrived yet");
    }
    return *m_pRecvFontTable;
}

bool CDriverUIApp::InitInstance(const SheetRunner& runSheet, const SheetPreparation& prepare) {
    if (!ReceiveSettings(prepare)) {
        return false;
    }
    // Set first so that if runSheet throws, ExitInstance still finds a cancel.
    m_nSheetResult = kSheetCancel;
    m_nSheetResult = runSheet(*this);
    return false;
}

void CDriverUIApp::ExitInstance() {
    try {
        // Without settings even an OK result sends a cancel, as SendSettings would throw from
        // FontTable.
        if (m_nSheetResult == kSheetOk && HasSettings()) {
            PrepareForDriver(m_devMode);
            SendSettings();
        } else {
            SendCancel();
        }
    } catch (const DdeFailure&) {
        // The conversation failed (for example it never started): the driver
        // gets nothing more, but the run still ends in order.
        DdeServerStop();
    }
}

bool CDriverUIApp::ReceiveSettings(const SheetPreparation& prepare) {
    try {
        // A step that fails on a start from Closed is not thrown here. It surfaces as
        // MissingHandle from the receive below and is caught like any other failure.
        DdeServerStart();
        if (prepare) {
            prepare();
        }
        std::vector<std::uint8_t> buffer(kMaxPacketSize);
        const DdeStatus status = DdeServerReceive(
            buffer.data(), static_cast<std::uint32_t>(buffer.size()), kExchangeTimeoutMs);
        // A time-out gives false without throwing and leaves the server running.
        if (status != DdeStatus::Ok) {
            return false;
        }
        // Only the bytes that arrived count: a driver that left during the wait
        // ends it without any.
        const std::size_t received = std::min<std::size_t>(DdeServerReceivedBytes(), buffer.size());
        const std::optional<OpeningPacket> opening =
            ParseOpeningPacket(std::span(buffer).first(received));
        if (!opening) {
            return false;
        }
        AdoptSettings(opening->ownerWindow, opening->settings);
        return true;
    } catch (const DdeFailure&) {
        return false;
    }
}

void CDriverUIApp::SendSettings() {
    // The post waits for the driver's poke or disconnect. Its result, TimeOut included, is ignored
    // and the server is stopped either way. A thrown failure skips this stop and is handled by
    // ExitInstance's catch.
    const std::vector<std::uint8_t> packet = BuildSettingsPacket(m_devMode, FontTable());
    DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), kExchangeTimeoutMs);
    DdeServerStop();
}

void CDriverUIApp::SendCancel() {
    const std::vector<std::uint8_t> packet = BuildCancelPacket();
    DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), kExchangeTimeoutMs);
    DdeServerStop();
}

bool CDriverUIApp::SendNow(std::int32_t param, std::int16_t colorMode,
                           std::string_view destination) {
    try {
        const std::vector<std::uint8_t> packet = BuildSendNowPacket(param, colorMode, destination);
        // A time-out of 0 posts without waiting, so the server stays open. true means only that
        // nothing was thrown, not that any conversation got the packet.
        DdeServerPost(packet.data(), static_cast<std::uint32_t>(packet.size()), 0);
        return true;
    } catch (const DdeFailure&) {
        return false; // a page's button must not end the run
    }
}

void CDriverUIApp::AdoptSettings(std::uint32_t ownerWindow, const DriverSettings& settings) {
    m_hOwnerWindow = ownerWindow;
    m_devMode = settings.devMode;
    // The received copies keep what the driver sent while the working ones are edited.
    m_recvDevMode = settings.devMode;
    const int count = settings.fontTable.Count();
    m_pFontTable = std::make_unique<FontSubstTable>(count);
    m_pFontTable->CopyFrom(settings.fontTable);
    m_pRecvFontTable = std::make_unique<FontSubstTable>(count);
    m_pRecvFontTable->CopyFrom(settings.fontTable);
}

void CDriverUIApp::RestoreDriverDefaults() {
    ApplyDriverDefaults(m_devMode);
    m_headerDestination = HeaderDestination::Printer;
    // Skipped before settings arrive, where FontTable would throw.
    if (m_pFontTable) {
        ApplyDefaultSubstitutions(*m_pFontTable);
    }
}

void CDriverUIApp::PrepareForDriver(DriverDevMode& devMode) {
    // With a paper size of 0 the width and length are converted into the custom fields, so a width
    // of 2100 gives a custom width of 826. Otherwise both are zeroed.
    if (devMode.GetInt(Field::dmPaperSize) == 0) {
        devMode.SetInt(Field::dmCustomWidth,
                       ToHundredthsOfInch(devMode.GetInt(Field::dmPaperWidth)));
        devMode.SetInt(Field::dmCustomLength,
                       ToHundredthsOfInch(devMode.GetInt(Field::dmPaperLength)));
    } else {
        devMode.SetInt(Field::dmPaperLength, 0);
        devMode.SetInt(Field::dmPaperWidth, 0);
    }
    devMode.SetInt(Field::dmPaperSizeAtExit, devMode.GetInt(Field::dmPaperSize));
}

BidiStatus CDriverUIApp::CheckPrinterCommunication(
    const std::string& agent, std::optional<PrinterCommunication::Clock::time_point> deadline) {
    return m_printer.Check(m_devMode.GetText(Field::dmCommunity), agent, deadline,
                           m_devMode.GetText(Field::dmDeviceName));
}

} // namespace orvante

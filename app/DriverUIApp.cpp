/*
 * Holds the settings the driver hands over as two copies: a working device mode and font
 * substitution table, and a second pair set from the same input at adoption. AdoptSettings fills
 * all four. The font table accessors throw until it has run. RestoreDriverDefaults resets only the
 * working copies. PrepareForDriver rewrites a device mode's paper fields before it goes back.
 * CheckPrinterCommunication queries the printer with the working device mode's community text.
 */
#include "app/DriverUIApp.h"

#include "model/DriverDefaults.h"

#include <stdexcept>

namespace orvante {
namespace {

// Tenths of a millimetre to hundredths of an inch.
constexpr double kTenthMmToHundredthInch = 0.39370078740157477;

// Example: 2100 tenths of a millimetre (210 mm) times 0.3937... gives 826.77, which becomes 826
// hundredths of an inch.
std::int64_t ToHundredthsOfInch(std::int64_t tenthsOfMm) {
    // The cast truncates toward zero, as the driver expects.
    return static_cast<std::int64_t>(static_cast<double>(tenthsOfMm) * kTenthMmToHundredthInch);
}

} // namespace

CDriverUIApp::CDriverUIApp() = default;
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

void CDriverUIApp::AdoptSettings(std::uint32_t ownerWindow, const DriverSettings& settings) {
    m_hOwnerWindow = ownerWindow;
    m_devMode = settings.devMode;
    m_recvDevMode = settings.devMode;
    const int count = settings.fontTable.Count();
    // Each table is sized from the incoming count before the copy, so both hold exactly the
    // received entries.
    m_pFontTable = std::make_unique<FontSubstTable>(count);
    m_pFontTable->CopyFrom(settings.fontTable);
    m_pRecvFontTable = std::make_unique<FontSubstTable>(count);
    m_pRecvFontTable->CopyFrom(settings.fontTable);
}

void CDriverUIApp::RestoreDriverDefaults() {
    ApplyDriverDefaults(m_devMode);
    m_headerDestination = HeaderDestination::Printer;
    // Before any settings have arrived there is no table, so only the device mode and header
    // destination are reset.
    if (m_pFontTable) {
        ApplyDefaultSubstitutions(*m_pFontTable);
    }
}

void CDriverUIApp::PrepareForDriver(DriverDevMode& devMode) {
    // Paper size 0 is the custom case. Its width and length, in tenths of a millimetre, are
    // carried over in hundredths of an inch. A named size instead clears both dimensions.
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

BidiStatus CDriverUIApp::CheckPrinterCommunication(const std::string& agent) {
    return m_printer.Check(m_devMode.GetText(Field::dmCommunity), agent);
}

} // namespace orvante

#pragma once

#include "link/RunPreview.h"
#include "model/DriverDevMode.h"
#include "model/FontSubstTable.h"
#include "model/SettingsFile.h"
#include "snmp/PrinterCommunication.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace orvante {

// Where the Paper page sends the PostScript header: one choice for the whole
// run, kept beside the record rather than in it.
enum class HeaderDestination { Printer, File };

// The application object: everything one run shares. Pages read and write the
// working record and font table here directly; the received copies stay as the
// driver sent them, for Undo.
class CDriverUIApp {
public:
    static constexpr int kSheetOk = 1;
    static constexpr int kSheetCancel = 2;
    // How long the driver has to send the opening packet, and to react to the
    // settings or cancel packet.
    static constexpr std::uint32_t kExchangeTimeoutMs = 5000;

    // Runs the sheet modally and returns its result (kSheetOk or another value).
    using SheetRunner = std::function<int(CDriverUIApp&)>;

    CDriverUIApp();
    ~CDriverUIApp();
    CDriverUIApp(const CDriverUIApp&) = delete;
    CDriverUIApp& operator=(const CDriverUIApp&) = delete;

    DriverDevMode& WorkingRecord() { return m_devMode; }
    const DriverDevMode& ReceivedRecord() const { return m_recvDevMode; }
    // The font tables exist once settings have arrived; before that these throw
    // std::logic_error (no page exists then).
    FontSubstTable& FontTable();
    const FontSubstTable& ReceivedFontTable() const;
    bool HasSettings() const { return m_pFontTable != nullptr; }

    std::uint32_t OwnerWindow() const { return m_hOwnerWindow; }
    int SheetResult() const { return m_nSheetResult; }

    HeaderDestination GetHeaderDestination() const { return m_headerDestination; }
    void SetHeaderDestination(HeaderDestination destination) { m_headerDestination = destination; }

    // Work every shown sheet needs that depends on no settings: done while the
    // driver connects and sends them, rather than after.
    using SheetPreparation = std::function<void()>;

    // The start of a run: receives the driver's settings and, when they came,
    // runs the sheet and keeps its result. Always false: the run goes straight
    // on to ExitInstance.
    bool InitInstance(const SheetRunner& runSheet, const SheetPreparation& prepare = {});
    // The end of a run: on OK the edited settings go back, otherwise a cancel;
    // then the conversation is closed. Never throws.
    void ExitInstance();

    // Starts the conversation and waits for the opening packet. True when one
    // arrived; then both record copies and both font tables hold it. A time-out,
    // a failure of the conversation or a driver that left without a packet give
    // false and leave the copies alone. prepare, when given, runs once the
    // program's name is on the bus and before the wait: the driver's calls queue
    // meanwhile and are answered by the wait.
    bool ReceiveSettings(const SheetPreparation& prepare = {});
    // Post the settings (the working record and table) or the cancel packet,
    // wait for the driver's reaction and close the conversation. A failure of
    // the conversation is thrown as int, as the server throws it.
    void SendSettings();
    void SendCancel();
    // The Paper page's "Send Now": posted without waiting, the conversation
    // stays open. False when it could not be sent.
    bool SendNow(std::int32_t param, std::int16_t colorMode, std::string_view destination);

    // Takes the driver's settings as the run's working and received copies, each
    // font table made for exactly the entries that arrived.
    void AdoptSettings(std::uint32_t ownerWindow, const DriverSettings& settings);

    // The About page's button: the driver defaults into the working record, the
    // header destination back to the printer, the default substitutions into
    // the working font table. The received copies stay untouched.
    void RestoreDriverDefaults();

    // What OK does to the working record before it goes back: a custom size
    // (dmPaperSize 0) is converted from tenths of a millimetre to hundredths of
    // an inch, truncated toward zero; any other size clears the custom length
    // and width. Then dmPaperSizeAtExit takes dmPaperSize.
    static void PrepareForDriver(DriverDevMode& devMode);

    // The printer query state of the run: the answers of PrinterQueryTable and BidiStatus.
    PrinterCommunication& Printer() { return m_printer; }
    // The two-way communication check with the working record's community: queries the
    // printer at agent by the deadline and sets BidiStatus (PrinterCommunication::Check);
    // without an SNMP answer, the print queue named like the record's printer is asked for
    // its supplies within the same deadline.
    BidiStatus CheckPrinterCommunication(
        const std::string& agent,
        std::optional<PrinterCommunication::Clock::time_point> deadline = std::nullopt);

    // The run's one preview (link/RunPreview.h); null until the preview library
    // made it, which it does once.
    RunPreview* Preview() const { return m_preview.get(); }
    void SetPreview(std::unique_ptr<RunPreview> preview) { m_preview = std::move(preview); }

private:
    DriverDevMode m_devMode;
    DriverDevMode m_recvDevMode;
    std::unique_ptr<FontSubstTable> m_pFontTable;
    std::unique_ptr<FontSubstTable> m_pRecvFontTable;
    std::uint32_t m_hOwnerWindow = 0;
    int m_nSheetResult = kSheetCancel;
    HeaderDestination m_headerDestination = HeaderDestination::Printer;
    PrinterCommunication m_printer;
    std::unique_ptr<RunPreview> m_preview;
};

} // namespace orvante

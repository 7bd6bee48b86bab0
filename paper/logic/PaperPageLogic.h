#pragma once

#include "link/DriverUIApp.h"
#include "sheet/ChoiceTable.h"
#include "sheet/FileChecks.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace orvante {

// What the page shows after an activation: the lists' tables and the values
// to select, the check boxes and the external header. The widget applies it
// with CChoiceCombo's FillFromTable and SelectValue.
struct PaperActivation {
    const Choice* paperSizes = nullptr; // "Paper Size", refilled every time
    int paperSize = 0;
    // Set when "Source" and the special-page lists are to be refilled.
    const Choice* sources = nullptr;
    int defaultSource = 0;
    int outputBin = 0;
    int paperMedia = 0;
    int paperPolicy = 0;
    struct SpecialPage {
        bool on = false;
        int source = 0;
    };
    SpecialPage headerPage;
    SpecialPage firstPage;
    SpecialPage trailerPages;
    bool useExternalHeader = false;
    QString externalHeaderFile;
};

// How the header destination's controls are to look after an activation.
struct DestinationView {
    bool fileChecked = false;  // "Send Internal Header to &File" rather than "&Printer"
    bool clearField = false;   // the buttons were switched: the field starts empty
    bool fieldEnabled = false; // the send-to-file field and "&Browse"
};

// What "Send &Now" sends: the send now packet's fields.
struct SendNowRequest {
    std::int32_t param = 0;
    std::int16_t colorMode = 0;
    std::string destination;

    friend bool operator==(const SendNowRequest&, const SendNowRequest&) = default;
};

// The Paper page's rules and its state outside the record: the send-to-file
// name and the optional-bin state the source lists were filled for. The header
// destination lives on the application object for the whole run.
class PaperPageLogic {
public:
    static constexpr int kSendToFileFieldLimit = 260;
    static constexpr int kExternalHeaderFieldLimit = 65;
    // The bytes of a name the record's external header field holds.
    static constexpr qsizetype kExternalHeaderBytes =
        static_cast<qsizetype>(SpecOf(Field::dmExternalHeaderFile).maxChars);
    // The chooser filter, in the driver's "text|pattern|...||" form.
    static constexpr const char* kFileFilter =
        QT_TRANSLATE_NOOP("PaperPage", "PostScript Files (*.ps)|*.ps|All files (*.*)|*.*||");
    static constexpr const char* kDefaultExtension = "ps";

    explicit PaperPageLogic(CDriverUIApp& app);

    // The page's window is made: the destination goes back to the printer and
    // the source lists count as never filled.
    void FirstShow();
    // Runs the activation steps on the record and says what to show.
    PaperActivation Activate();
    // Step 7, given which destination button the page shows now.
    DestinationView Destination(bool fileButtonShown) const;

    // The destination buttons.
    void ChooseDestination(HeaderDestination destination);
    // Undo beyond the record's fields.
    void Undo();

    const QString& SendToFileName() const { return m_sendToFileName; }
    // The send-to-file field lost the focus with `typed` in it. Afterwards the
    // field shows SendToFileName().
    NameCheck CheckSendToFileName(const QString& typed, const FilePrompts& prompts);
    // The external header field lost the focus with `typed` in it. A name is
    // stored exactly as checked: one that does not fit the record is refused.
    // Afterwards the field shows ExternalHeaderFile().
    NameCheck CheckExternalHeader(const QString& typed, const FilePrompts& prompts);
    QString ExternalHeaderFile() const;

    FileChooserSetup SendToFileChooser() const;
    FileChooserSetup ExternalHeaderChooser() const;
    // The send-to-file chooser answered `chosen` (empty: cancelled). The
    // chooser asked about overwriting already; the name must still fit the
    // field and pass the same file check as a typed one.
    NameCheck TakeChosenSendToFile(const QString& chosen, const FilePrompts& prompts);
    // The external header chooser answered `chosen`: the typed name's check.
    NameCheck TakeChosenExternalHeader(const QString& chosen, const FilePrompts& prompts);

    // "Send &Now": the packet's fields, or nullopt when the destination is a
    // file that has no name yet (the page then shows kNullSendToFileText).
    std::optional<SendNowRequest> SendNow() const;

private:
    DriverDevMode& Record() const { return m_app.WorkingRecord(); }
    // The writing check of a name that differs from the send-to-file name.
    NameCheck TakeSendToFileName(const QString& name, bool askOverwrite,
                                 const FilePrompts& prompts);

    CDriverUIApp& m_app;
    QString m_sendToFileName;
    // The bin state the source lists show; nullopt until first filled.
    std::optional<bool> m_sourcesFilledForBin;
};

// The page's message texts and captions.
inline constexpr const char* kNullExternalHeaderText =
    QT_TRANSLATE_NOOP("PaperPage", "The external header file name is empty, please enter it...");
inline constexpr const char* kNullExternalHeaderCaption =
    QT_TRANSLATE_NOOP("PaperPage", "Null External Header File Name");
inline constexpr const char* kNullSendToFileText =
    QT_TRANSLATE_NOOP("PaperPage", "The send to file name is empty, please enter it...");
inline constexpr const char* kNullSendToFileCaption =
    QT_TRANSLATE_NOOP("PaperPage", "Null Send To File Name");
// Names that do not fit where they are kept; %1 is the name.
inline constexpr const char* kExternalHeaderTooLongText = QT_TRANSLATE_NOOP(
    "PaperPage",
    "%1 is too long for the external header file name: it holds 64 bytes at most, and a "
    "character outside plain ASCII takes two to four of them.");
inline constexpr const char* kSendToFileTooLongText = QT_TRANSLATE_NOOP(
    "PaperPage", "%1 is too long for the send to file name: it holds 260 characters at most.");

} // namespace orvante

#pragma once

#include "link/DriverUIApp.h"
#include "sheet/ChoiceTable.h"
#include "sheet/FileChecks.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

namespace orvante {

// "EOD Mode" and "EOD Position", in their order.
inline constexpr Choice kEodModes[] = {{0, QT_TRANSLATE_NOOP("Choice", "Standard")},
                                       {1, QT_TRANSLATE_NOOP("Choice", "DOC EOD")},
                                       {2, QT_TRANSLATE_NOOP("Choice", "PJL EOD")},
                                       {0, nullptr}};
inline constexpr Choice kEodPositions[] = {{0, QT_TRANSLATE_NOOP("Choice", "None")},
                                           {1, QT_TRANSLATE_NOOP("Choice", "Beginning")},
                                           {2, QT_TRANSLATE_NOOP("Choice", "End")},
                                           {3, QT_TRANSLATE_NOOP("Choice", "Both")},
                                           {0, nullptr}};

// Where a job goes: "To &Printer", "&Encapsulated PostScript" or "Device
// Dependent PS &File".
enum class OutputChoice { Printer, Eps, File };

// An overlay's pages, each with the value the record stores for it.
enum class OverlayPlacement { All = 1, First = 0, Odd = 2, Even = 3, Complex = 4 };

inline constexpr int kOverlayCount = 5;

// The overlay whose number is in dmOverlayNumber, as its controls show it.
struct OverlayView {
    int number = 1;
    QString volume;
    QString name;
    OverlayPlacement placement = OverlayPlacement::All;
    bool mapToPage = false; // "Pa&ge" rather than "&Sheet"
    int first = 1;
    int cycle = 1;
};

// What the page shows after an activation.
struct OutputView {
    int jobTimeout = 0;
    int eodMode = 0;
    int eodPosition = 0;
    OutputChoice choice = OutputChoice::Printer;
    QString fileName;
    bool overlaysAvailable = false; // a fixed disk: "Use &Overlays" enabled
    bool useOverlays = false;
    OverlayView overlay;
    bool useDsc = false;
    bool allowAppPostScript = false;
};

// The first overlay that fails the leave check, and which of its names.
struct OverlayProblem {
    enum class Part { Disk, File };
    int number = 1;
    Part part = Part::Disk;

    friend bool operator==(const OverlayProblem&, const OverlayProblem&) = default;
};

// The Output page's rules on the settings record.
class OutputPageLogic {
public:
    // The record's room for the output file name, in encoded bytes.
    static constexpr qsizetype kFileNameBytes =
        static_cast<qsizetype>(SpecOf(Field::dmOutputFileName).maxChars);
    static constexpr qsizetype kVolumeChars =
        static_cast<qsizetype>(SpecOf(Field::dmOverlayVolume).maxChars);
    static constexpr qsizetype kOverlayNameChars =
        static_cast<qsizetype>(SpecOf(Field::dmOverlayName).maxChars);

    explicit OutputPageLogic(CDriverUIApp& app);

    // The activation steps: without a fixed disk the overlays are switched
    // off, and an overlay number outside 1 to 5 becomes 1.
    OutputView Activate();
    // The overlay display step alone.
    OverlayView ShowOverlay();

    static OutputChoice ChoiceOf(const DriverDevMode& devMode);
    void ChooseOutput(OutputChoice choice);

    // The overlay number typed or stepped to. The Disk and File texts still
    // in their edits belong to the overlay shown so far and are stored there
    // first. A number outside 1 to 5 shows overlay 1.
    OverlayView SwitchOverlay(int number, const QString& diskText, const QString& fileText);
    // The Disk and File edits: their first 5 and 40 characters.
    void StoreVolume(const QString& text);
    void StoreName(const QString& text);
    void SetPlacement(OverlayPlacement placement);
    void SetMapToPage(bool toPage);
    void SetFirst(int first);
    void SetCycle(int cycle);
    // Whether the overlay controls are on, and "First" and "Cycle" with them.
    bool OverlaysOn() const;
    bool FirstAndCycleOn() const;

    // The file name edit lost the focus with `typed` in it: an emptied field
    // clears the name; another name must fit the record and pass the writing
    // check with its overwrite question. The edit then shows FileName().
    NameCheck CheckFileName(const QString& typed, const FilePrompts& prompts);
    FileChooserSetup Chooser() const;
    // The chooser answered `chosen` (empty: cancelled); it asked about
    // overwriting already.
    NameCheck TakeChosenFile(const QString& chosen, const FilePrompts& prompts);
    QString FileName() const;

    // The leave checks on the record.
    bool FileNameMissing() const;
    // Overlays are checked only while they are on: their controls are
    // disabled otherwise, and a bad overlay would keep the user on the page.
    std::optional<OverlayProblem> CheckOverlays() const;

private:
    DriverDevMode& Record() const { return m_app.WorkingRecord(); }
    int OverlayIndex() const;
    NameCheck StoreFileName(const QString& name, bool askOverwrite, const FilePrompts& prompts);

    CDriverUIApp& m_app;
};

// An overlay's volume: one beginning with S must be "SYS:", one beginning
// with D must be "DSK" and a digit and a colon (letters in either case);
// another first character is not checked.
bool ValidOverlayVolume(const QString& volume);
// An overlay's file name: letters and digits, with at most one ".".
bool ValidOverlayName(const QString& name);

// Whether a record flag byte is on: any value but 0.
bool FlagOn(const DriverDevMode& devMode, Field field, std::size_t index = 0);

// The fields Undo takes back from the received record, the accounting texts
// of the Settings page among them.
inline constexpr std::array<Field, 19> kOutputUndoFields = {
    Field::dmJobTimeout,
    Field::dmEodMode,
    Field::dmEodPosition,
    Field::dmAuthor,
    Field::dmHost,
    Field::dmChargeNumber,
    Field::dmOutputEps,
    Field::dmOutputDestination,
    Field::dmOutputFileName,
    Field::dmUseOverlays,
    Field::dmOverlayNumber,
    Field::dmOverlayVolume,
    Field::dmOverlayName,
    Field::dmOverlayPages,
    Field::dmOverlayMapToPage,
    Field::dmOverlayFirst,
    Field::dmOverlayCycle,
    Field::dmUseDsc,
    Field::dmAllowAppPostScript,
};

// The page's messages and captions; %1 is a file name.
inline constexpr const char* kNullOutputFileText =
    QT_TRANSLATE_NOOP("OutputPage", "The output file name is invalid, please enter it...");
inline constexpr const char* kNullOutputFileCaption =
    QT_TRANSLATE_NOOP("OutputPage", "Null Output File Name");
inline constexpr const char* kInvalidOverlayDiskText =
    QT_TRANSLATE_NOOP("OutputPage", "An overlay disk name is invalid, please reenter it...");
inline constexpr const char* kInvalidOverlayDiskCaption =
    QT_TRANSLATE_NOOP("OutputPage", "Invalid Overlay Disk Name");
inline constexpr const char* kInvalidOverlayFileText =
    QT_TRANSLATE_NOOP("OutputPage", "An overlay file name is invalid, please reenter it...");
inline constexpr const char* kInvalidOverlayFileCaption =
    QT_TRANSLATE_NOOP("OutputPage", "Invalid Overlay File Name");
inline constexpr const char* kOutputFileTooLongText = QT_TRANSLATE_NOOP(
    "OutputPage",
    "%1 is too long for the output file name: it holds 30 bytes at most, and a character "
    "outside plain ASCII takes two to four of them.");

// The choosers' filters in the driver's form, with their extensions.
inline constexpr const char* kPostScriptFilter =
    QT_TRANSLATE_NOOP("OutputPage", "PostScript Files (*.ps)|*.ps||");
inline constexpr const char* kEpsFilter =
    QT_TRANSLATE_NOOP("OutputPage", "Encapsulaed Postscript Files (*.eps)|*.eps||");

} // namespace orvante

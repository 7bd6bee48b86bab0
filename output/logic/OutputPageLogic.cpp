/*
 * Reads and edits the Output page's settings in the app's working record, which every method
 * reaches through Record(). Activate builds the page's view from the record and first repairs it:
 * overlays are switched off without a fixed disk, and an overlay number outside 1 to 5 becomes 1.
 * All overlay setters act on the overlay whose number is in dmOverlayNumber, through OverlayIndex,
 * so SwitchOverlay stores the pending texts before it changes that number. Typed and chosen output
 * file names both pass through StoreFileName, which writes the record only when the name fits and
 * passes the writing check. FileNameMissing and CheckOverlays are the checks for leaving the page.
 */
#include "output/logic/OutputPageLogic.h"

#include <QCoreApplication>
#include <QFile>

namespace orvante {
namespace {

// Narrows the record's integer to int; the index defaults to 0 for fields that hold a single
// value.
int Get(const DriverDevMode& devMode, Field field, std::size_t index = 0) {
    return static_cast<int>(devMode.GetInt(field, index));
}

// Overlay names are the printer disk's, one byte a character.
QString OverlayText(const DriverDevMode& devMode, Field field, std::size_t index) {
    return QString::fromLatin1(devMode.GetText(field, index));
}

// Stores an overlay text under the given overlay index, cut to the field's room in characters
// before it is converted to one byte per character.
void SetOverlayText(DriverDevMode& devMode, Field field, std::size_t index, const QString& text) {
    // The cut counts characters, so with a room of 5 the text "DSK1:x" is stored as "DSK1:".
    const std::string bytes = text.left(SpecOf(field).maxChars).toLatin1().toStdString();
    // Writes only when the bytes differ, so an unchanged edit leaves the record untouched.
    if (devMode.GetText(field, index) != bytes) {
        devMode.SetText(field, bytes, index);
    }
}

// Turns a stored page value back into a placement; 1 and any unknown value, such as 7 or -1, read
// as All. The enum's values equal the stored numbers, so SetPlacement can store the cast directly.
OverlayPlacement PlacementOf(int stored) {
    switch (stored) {
    case 0:
        return OverlayPlacement::First;
    case 2:
        return OverlayPlacement::Odd;
    case 3:
        return OverlayPlacement::Even;
    case 4:
        return OverlayPlacement::Complex;
    default:
        return OverlayPlacement::All;
    }
}

} // namespace

OutputPageLogic::OutputPageLogic(CDriverUIApp& app) : m_app(app) {}

// The disk flag is read before the overlay flag, because the overlay flag is cleared when there is
// no disk; useOverlays then reads back 0.
OutputView OutputPageLogic::Activate() {
    DriverDevMode& devMode = Record();
    OutputView view;
    view.jobTimeout = Get(devMode, Field::dmJobTimeout);
    view.eodMode = Get(devMode, Field::dmEodMode);
    view.eodPosition = Get(devMode, Field::dmEodPosition);
    view.choice = ChoiceOf(devMode);
    view.fileName = FileName();
    view.overlaysAvailable = FlagOn(devMode, Field::dmHasFixedDisk);
    // Writes only when the flag is on, so a record that already agrees is not touched.
    if (!view.overlaysAvailable && devMode.GetInt(Field::dmUseOverlays) != 0) {
        devMode.SetInt(Field::dmUseOverlays, 0);
    }
    view.useOverlays = FlagOn(devMode, Field::dmUseOverlays);
    // ShowOverlay may also write the record, resetting a bad overlay number to 1.
    view.overlay = ShowOverlay();
    view.useDsc = FlagOn(devMode, Field::dmUseDsc);
    view.allowAppPostScript = FlagOn(devMode, Field::dmAllowAppPostScript);
    return view;
}

OverlayView OutputPageLogic::ShowOverlay() {
    DriverDevMode& devMode = Record();
    const int number = Get(devMode, Field::dmOverlayNumber);
    // For example, a stored 0 or 6 becomes 1; OverlayIndex then yields index 0 and the view shows
    // overlay 1.
    if (number < 1 || number > kOverlayCount) {
        devMode.SetInt(Field::dmOverlayNumber, 1);
    }
    const auto index = static_cast<std::size_t>(OverlayIndex());
    OverlayView view;
    // The number shown is derived from the index, so it always agrees with the repaired record.
    view.number = static_cast<int>(index) + 1;
    view.volume = OverlayText(devMode, Field::dmOverlayVolume, index);
    view.name = OverlayText(devMode, Field::dmOverlayName, index);
    view.placement = PlacementOf(Get(devMode, Field::dmOverlayPages, index));
    view.mapToPage = FlagOn(devMode, Field::dmOverlayMapToPage, index);
    view.first = Get(devMode, Field::dmOverlayFirst, index);
    view.cycle = Get(devMode, Field::dmOverlayCycle, index);
    return view;
}

// The EPS flag is tested first, so a record with both flags on reads as Eps.
OutputChoice OutputPageLogic::ChoiceOf(const DriverDevMode& devMode) {
    if (FlagOn(devMode, Field::dmOutputEps)) {
        return OutputChoice::Eps;
    }
    if (FlagOn(devMode, Field::dmOutputDestination)) {
        return OutputChoice::File;
    }
    return OutputChoice::Printer;
}

// Both flags are written every time, so at most one is on afterwards; Printer clears both.
void OutputPageLogic::ChooseOutput(OutputChoice choice) {
    Record().SetInt(Field::dmOutputEps, choice == OutputChoice::Eps ? 1 : 0);
    Record().SetInt(Field::dmOutputDestination, choice == OutputChoice::File ? 1 : 0);
}

// Maps the stored number 1 to 5 onto index 0 to 4, and any other value onto 0 without writing; for
// example 3 gives 2 and 9 gives 0.
int OutputPageLogic::OverlayIndex() const {
    const int number = Get(Record(), Field::dmOverlayNumber);
    return number >= 1 && number <= kOverlayCount ? number - 1 : 0;
}

OverlayView OutputPageLogic::SwitchOverlay(int number, const QString& diskText,
                                           const QString& fileText) {
    // The texts are stored while the record still holds the old number, because OverlayIndex reads
    // it. Storing them after the number change would write the old edits into the newly chosen
    // overlay.
    StoreVolume(diskText);
    StoreName(fileText);
    Record().SetInt(Field::dmOverlayNumber, number >= 1 && number <= kOverlayCount ? number : 1);
    return ShowOverlay();
}

void OutputPageLogic::StoreVolume(const QString& text) {
    SetOverlayText(Record(), Field::dmOverlayVolume, static_cast<std::size_t>(OverlayIndex()),
                   text);
}

void OutputPageLogic::StoreName(const QString& text) {
    SetOverlayText(Record(), Field::dmOverlayName, static_cast<std::size_t>(OverlayIndex()), text);
}

void OutputPageLogic::SetPlacement(OverlayPlacement placement) {
    Record().SetInt(Field::dmOverlayPages, static_cast<int>(placement),
                    static_cast<std::size_t>(OverlayIndex()));
}

void OutputPageLogic::SetMapToPage(bool toPage) {
    Record().SetInt(Field::dmOverlayMapToPage, toPage ? 1 : 0,
                    static_cast<std::size_t>(OverlayIndex()));
}

void OutputPageLogic::SetFirst(int first) {
    Record().SetInt(Field::dmOverlayFirst, first, static_cast<std::size_t>(OverlayIndex()));
}

void OutputPageLogic::SetCycle(int cycle) {
    Record().SetInt(Field::dmOverlayCycle, cycle, static_cast<std::size_t>(OverlayIndex()));
}

bool OutputPageLogic::OverlaysOn() const {
    return FlagOn(Record(), Field::dmUseOverlays);
}

// True only while overlays are on and the current overlay's stored page value reads as Complex
// (4).
bool OutputPageLogic::FirstAndCycleOn() const {
    return OverlaysOn() &&
           PlacementOf(Get(Record(), Field::dmOverlayPages,
                           static_cast<std::size_t>(OverlayIndex()))) == OverlayPlacement::Complex;
}

QString OutputPageLogic::FileName() const {
    // Decodes the stored bytes with Qt's file-name decoding, so the result can be compared with
    // what the user typed.
    return QFile::decodeName(QByteArray::fromStdString(Record().GetText(Field::dmOutputFileName)));
}

// A typed name equal to the stored one writes nothing. An empty one clears the record. Any other
// name is checked with the overwrite question, because typing does not ask about overwriting.
NameCheck OutputPageLogic::CheckFileName(const QString& typed, const FilePrompts& prompts) {
    if (typed == FileName()) {
        return NameCheck::Unchanged;
    }
    if (typed.isEmpty()) {
        // Leaving the page asks for a name again while a file is chosen.
        Record().SetText(Field::dmOutputFileName, "");
        return NameCheck::Emptied;
    }
    return StoreFileName(typed, true, prompts);
}

FileChooserSetup OutputPageLogic::Chooser() const {
    // Only the File choice uses the "ps" extension and filter; every other choice uses "eps".
    const bool postScript = ChoiceOf(Record()) == OutputChoice::File;
    const QString extension = postScript ? QStringLiteral("ps") : QStringLiteral("eps");
    const QString stored = FileName();
    // The chooser starts at the stored name, or at a wildcard such as "*.ps" when none is stored.
    return {QCoreApplication::translate("FileChooser", "Save As"),
            stored.isEmpty() ? QStringLiteral("*.") + extension : stored,
            ChooserFilter(QCoreApplication::translate("OutputPage",
                                                      postScript ? kPostScriptFilter : kEpsFilter)),
            extension};
}

NameCheck OutputPageLogic::TakeChosenFile(const QString& chosen, const FilePrompts& prompts) {
    // An empty answer means the chooser was cancelled; the stored name then stays.
    if (chosen.isEmpty() || chosen == FileName()) {
        return NameCheck::Unchanged;
    }
    return StoreFileName(chosen, false, prompts);
}

NameCheck OutputPageLogic::StoreFileName(const QString& name, bool askOverwrite,
                                         const FilePrompts& prompts) {
    // The name the user confirmed is the name stored, or none is.
    if (!FitsEncoded(name, kFileNameBytes)) {
        // The message shows the rejected name in place of %1, and the record keeps its previous
        // name.
        prompts.showError(
            WithFileName(QCoreApplication::translate("OutputPage", kOutputFileTooLongText), name));
        return NameCheck::Refused;
    }
    // A refused writing check also leaves the record's previous name in place.
    if (!AcceptForWriting(name, askOverwrite, prompts)) {
        return NameCheck::Refused;
    }
    Record().SetText(Field::dmOutputFileName, EncodedPath(name).toStdString());
    return NameCheck::Accepted;
}

bool OutputPageLogic::FileNameMissing() const {
    // The printer choice never needs a name; the test is on the raw stored bytes.
    return ChoiceOf(Record()) != OutputChoice::Printer &&
           Record().GetText(Field::dmOutputFileName).empty();
}

std::optional<OverlayProblem> OutputPageLogic::CheckOverlays() const {
    const DriverDevMode& devMode = Record();
    // With overlays off nothing is checked, whatever the overlay texts hold.
    if (!OverlaysOn()) {
        return std::nullopt;
    }
    // Overlays are checked in order 1 to 5, and the first problem found is returned. For each
    // overlay the disk is checked before the file name.
    for (std::size_t i = 0; i < kOverlayCount; ++i) {
        const QString name = OverlayText(devMode, Field::dmOverlayName, i);
        // An overlay without a file name is skipped, even when its volume text is bad.
        if (name.isEmpty()) {
            continue;
        }
        const int number = static_cast<int>(i) + 1;
        if (!ValidOverlayVolume(OverlayText(devMode, Field::dmOverlayVolume, i))) {
            return OverlayProblem{number, OverlayProblem::Part::Disk};
        }
        if (!ValidOverlayName(name)) {
            return OverlayProblem{number, OverlayProblem::Part::File};
        }
    }
    return std::nullopt;
}

// Examples: "" and "C:" pass, "sys:" and "DSK3:" pass, while "SYS", "DSKA:" and "DSK12:" fail.
bool ValidOverlayVolume(const QString& volume) {
    if (volume.isEmpty()) {
        return true;
    }
    const QChar first = volume.front().toUpper();
    if (first == QLatin1Char('S')) {
        return volume.compare(QLatin1String("SYS:"), Qt::CaseInsensitive) == 0;
    }
    if (first == QLatin1Char('D')) {
        return volume.size() == 5 &&
               volume.left(3).compare(QLatin1String("DSK"), Qt::CaseInsensitive) == 0 &&
               volume[3] >= QLatin1Char('0') && volume[3] <= QLatin1Char('9') &&
               volume[4] == QLatin1Char(':');
    }
    return true;
}

// Examples: "LOGO.PCL" and an empty name pass, "A.B.C" fails on its two dots, and "LOGO_1" fails
// on the underscore. isLetterOrNumber also accepts letters outside ASCII.
bool ValidOverlayName(const QString& name) {
    int dots = 0;
    for (const QChar c : name) {
        if (c == QLatin1Char('.')) {
            ++dots;
        } else if (!c.isLetterOrNumber()) {
            return false;
        }
    }
    return dots <= 1;
}

// A negative value also counts as on.
bool FlagOn(const DriverDevMode& devMode, Field field, std::size_t index) {
    return devMode.GetInt(field, index) != 0;
}

} // namespace orvante

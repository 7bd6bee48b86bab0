/*
 * Runs the edit of one print queue's settings. It settles the queue from the option given, the
 * user's default, the only queue, or the person's pick in QueueChooser, reads the queue over a
 * fresh PrintService connection, and builds the opening record from the saved record, its unsent
 * list and the queue's options. It then loops over the sheet. On OK, KeepQueueSettings reads the
 * queue again, plans the user's option changes, may send the person back to the sheet over
 * unprintable settings, writes the changes, and keeps the record. When the service is unreachable,
 * the record is kept with every planned row listed as unsent. The QApplication is made only once a
 * window may be needed, and always before the sheet.
 */
#include "tools/driver/queue/QueueEdit.h"

#include "app/ScriptedUser.h"
#include "color/logic/ImagingPageLogic.h"
#include "job/logic/JobPageLogic.h"
#include "model/SavedFile.h"
#include "paper/logic/PaperChoices.h"
#include "platform/language/Translations.h"
#include "tools/driver/DriverEdit.h"
#include "tools/driver/DriverStandIn.h"
#include "tools/driver/queue/QueueChooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <span>
#include <system_error>

namespace orvante {

namespace {

// Title of every message box here, translated in the QueueChooser context.
QString QueueEditTitle() {
    return QCoreApplication::translate("QueueChooser", "ORVANTE Printer Settings");
}
// QT_TRANSLATE_NOOP only marks the text and leaves it English. RunQueueEdit prints it as is to
// standard error, and ShowUnreachedAtOk translates it in the "QueueEdit" context, which must match
// the context given here.
constexpr char kUnreachedAtOk[] = QT_TRANSLATE_NOOP(
    "QueueEdit",
    "The print service could not be reached, so your print options were not changed. The "
    "settings are kept and will be offered again the next time you edit this queue.");

// Where the sheet names each setting: the page's translation context and its English text,
// so the message of a queue names a setting with the page's own words in every language.
struct SheetName {
    // SheetLabel matches this against a row's first field and takes the first entry that matches,
    // so dmColorConfig and dmColor both give "Color Model".
    Field field;
    // Must equal the page's own translation context and text, or translate() hands back the
    // English text unchanged.
    const char* context;
    const char* text;
};

// Searched in order; a field missing here is named by the option's own label instead.
constexpr SheetName kSheetNames[] = {
    {Field::dmCopies, "GeneralPg", "Copies"},
    {Field::dmCollateFlag, "GeneralPg", "&Collate"},
    {Field::dmOrientation, "GeneralPg", "Orientation"},
    {Field::dmPaperSize, "GeneralPg", "Paper Size:"},
    {Field::dmDefaultSource, "GeneralPg", "Paper Source:"},
    {Field::dmOutputBin, "GeneralPg", "Output Bin:"},
    {Field::dmPrintQuality, "GeneralPg", "Resolution:"},
    {Field::dmPagesPerSheet, "GeneralPg", "Layout"},
    {Field::dmPrintPageBorders, "GeneralPg", "Print Page &Borders"},
    {Field::dmWatermarkOn, "GeneralPg", "Watermark"},
    {Field::dmWatermarkFirstPageOnly, "GeneralPg", "&First Page Only"},
    {Field::dmColorConfig, "ColorPg", "Color Model"},
    {Field::dmColor, "ColorPg", "Color Model"},
    {Field::dmMirrorImage, "ImagePg", "Mirror Image"},
    {Field::dmNegativeImage, "ImagePg", "Negative Image"},
    {Field::dmBitmapSmoothing, "ImagePg", "Use Bitmap Smoothing"},
    {Field::dmTonerSaving, "ImagePg", "Use Toner Saving Mode"},
    {Field::dmBitsPerPixel, "ImagePg", "Bits per Pixel"},
    {Field::dmScaling, "ImagePg", "Scaling"},
    {Field::dmRotation, "ImagePg", "Rotation"},
    {Field::dmDefaultMargins, "ImagePg", "Margins"},
    {Field::dmPageRangeFirst, "MultiImage", "Page Range"},
    {Field::dmPageOrder, "MultiImage", "Page Order"},
    {Field::dmScalePageToFit, "MultiImage", "Scale Page to Fit"},
    {Field::dmPaperMedia, "PaperPage", "Media Type"},
    {Field::dmPaperPolicy, "PaperPage", "Policy"},
    {Field::dmHeaderPage, "PaperPage", "Header Page"},
    {Field::dmJobTimeout, "OutputPage", "Job Timeout"},
    {Field::dmAuthor, "Settings", "Author"},
    {Field::dmChargeNumber, "Settings", "Charge Number"},
    {Field::dmWatermarkText, "WatermarkDlg", "Watermark Text"},
    {Field::dmWatermarkFontIndex, "WatermarkDlg", "Font"},
    {Field::dmWatermarkStyle, "WatermarkDlg", "Style"},
    {Field::dmWatermarkSize, "WatermarkDlg", "Size"},
    {Field::dmWatermarkAngle, "WatermarkDlg", "Angle"},
    {Field::dmWatermarkRelative, "WatermarkDlg", "Position"},
    {Field::dmWatermarkOffsetX, "WatermarkDlg", "x"},
    {Field::dmWatermarkOffsetY, "WatermarkDlg", "y"},
    {Field::dmWatermarkInColor, "WatermarkDlg", "Color"},
    {Field::dmWatermarkShade, "WatermarkDlg", "Gray darkness"},
    {Field::dmWatermarkOutline, "WatermarkDlg", "As outline only"},
    {Field::dmWatermarkBackground, "WatermarkDlg", "In background"},
};

// Which queue to open, or the queues to choose from.
struct QueueChoice {
    // Candidates are filled only when queue is nullopt, which FindQueue does only for two or more
    // names.
    std::optional<std::string> queue;
    std::vector<std::string> candidates;
};

// Tries the default queue first, then the list: no names throws, and one name is taken without
// asking. With no default and names {"a","b"}, it gives {nullopt, {"a","b"}} and RunQueueEdit
// opens the chooser.
QueueChoice FindQueue(PrintService& service) {
    if (std::optional<std::string> queue = service.DefaultQueue()) {
        return {std::move(queue), {}};
    }
    std::vector<std::string> names = service.QueueNames();
    if (names.empty()) {
        throw PrintServiceError("the print service at " + service.Server() +
                                " has no print queues");
    }
    if (names.size() == 1) {
        return {names.front(), {}};
    }
    return {std::nullopt, std::move(names)};
}

std::optional<DriverSettings> ReadSavedRecord(const std::filesystem::path& file) {
    // The error_code form of exists() returns false instead of throwing, so a path that cannot be
    // checked counts as no record.
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    try {
        return ReadSettingsFile(file);
    } catch (const std::exception& error) {
        // A damaged record costs the user their last choices, not the edit.
        std::fprintf(stderr, "orvante-driver: the saved settings are left aside: %s\n",
                     error.what());
        return std::nullopt;
    }
}

// A change with no value means the user's option was dropped, and the queue's default applies.
void PrintChanges(const std::string& queue, const std::vector<UserOptionChange>& changes) {
    std::printf("print options for %s:\n", queue.c_str());
    if (changes.empty()) {
        std::printf("  none changed\n");
    }
    for (const UserOptionChange& change : changes) {
        if (change.value) {
            std::printf("  %s=%s\n", change.name.c_str(), change.value->c_str());
        } else {
            std::printf("  %s: the queue's default\n", change.name.c_str());
        }
    }
    // Flushed so this report comes out before anything later written to standard error.
    std::fflush(stdout);
}

// A missing file gives an empty list, since the first getline fails. Lines naming no known option
// are skipped, and each kept id is rebuilt through OptionId from the option found.
std::vector<std::string> ReadUnsent(const std::filesystem::path& file) {
    std::vector<std::string> unsent;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (const QueueOption* option = FindQueueOption(line)) {
            unsent.emplace_back(OptionId(*option));
        }
    }
    return unsent;
}

// The list beside the record, saved whole or not at all; no list when nothing is unsent.
void WriteUnsent(const std::filesystem::path& file, const std::vector<std::string>& unsent) {
    std::error_code failed;
    // remove() on a file that is not there is no error, so an empty list with no file does
    // nothing.
    if (unsent.empty()) {
        std::filesystem::remove(file, failed);
        if (failed) {
            throw PrintServiceError("cannot remove " + file.string() + ": " + failed.message());
        }
        return;
    }
    // One id a line, each ending in a newline, the form ReadUnsent reads back.
    std::string text;
    for (const std::string& id : unsent) {
        text += id + "\n";
    }
    try {
        SaveFile(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const FileAccessError& error) {
        // A file error becomes PrintServiceError, so callers report it as they report other
        // failures.
        throw PrintServiceError(error.what());
    }
}

// The record for the next edit, and the options that are still to reach the queue.
void KeepRecord(const std::string& queue, const DriverSettings& settings,
                const std::vector<std::string>& unsent) {
    // Throws when no config folder can be named, before anything is made or written.
    const std::filesystem::path file = SavedQueueRecordPath(queue);
    // Before any folder is made through another user's link.
    RefuseOtherUsersLinks(file);
    std::error_code failed;
    // Succeeds when the folder already exists.
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) {
        throw PrintServiceError("cannot make the folder " + file.parent_path().string() + ": " +
                                failed.message());
    }
    // The record is written before the unsent list; an exception from either goes up to the
    // caller.
    WriteSettingsFile(file, settings);
    WriteUnsent(UnsentOptionsPath(queue), unsent);
    std::printf("saved to %s\n", file.string().c_str());
    std::fflush(stdout);
}

// Returns the label of the first entry with a label and the given value, or nullptr, which
// SettingText shows as the bare number.
template <std::size_t N> const char* LabelIn(const Choice (&table)[N], std::int64_t value) {
    for (const Choice& choice : table) {
        if (choice.label != nullptr && choice.value == value) {
            return choice.label;
        }
    }
    return nullptr;
}

// The tests' stand-in for the person plays one part of its script (parts separated by ';')
// each time the sheet opens; going back to the sheet moves on to the next part.
void NextScriptPart() {
    // A script "a;b;c" becomes "b;c". With no ';' the variable stays as it is, so the last part
    // plays again on each reopening.
    const QByteArray script = qgetenv(ScriptedUser::kVariable);
    if (const qsizetype end = script.indexOf(';'); end >= 0) {
        qputenv(ScriptedUser::kVariable, script.mid(end + 1));
    }
}

// Written: options and record saved. Back: the person chose to return to the sheet and nothing was
// written. Unreached: the record was kept with its rows unsent.
enum class Kept { Written, Back, Unreached };

// OK: the options of the rows the person changed (and those left unsent before), merged into
// the user's options as they stand now, then the record. A print service gone keeps the
// record with the rows unsent, for the next edit to offer again.
Kept KeepQueueSettings(const std::string& queue, const DriverSettings& opening,
                       const DriverSettings& edited, const std::vector<std::string>& unsent) {
    // Compared with the opening record, not the one last shown, so changes made before a Back
    // still count.
    std::vector<const QueueOption*> rows = ChangedOptions(opening.devMode, edited.devMode);
    for (const std::string& id : unsent) {
        const QueueOption* option = FindQueueOption(id);
        // An unsent id that was also changed now is not added twice; ids that no longer name an
        // option are dropped.
        if (option != nullptr && std::ranges::find(rows, option) == rows.end()) {
            rows.push_back(option);
        }
    }
    // Every row goes to the unsent list, since the service did nothing it was asked.
    const auto unreached = [&](const PrintServiceUnreachable& error) {
        std::vector<std::string> ids;
        for (const QueueOption* option : rows) {
            ids.emplace_back(OptionId(*option));
        }
        KeepRecord(queue, edited, ids);
        std::fflush(stdout);
        std::fprintf(stderr, "orvante-driver: %s\n", error.what());
        return Kept::Unreached;
    };
    try {
        // A fresh read, so the plan merges into the user's options as they stand at OK, not as
        // they stood at opening.
        const QueueState now = PrintService(kPrintServiceAnswerWait).ReadQueue(queue);
        const UserOptionPlan plan = PlanUserOptions(rows, edited.devMode, now);
        if (!plan.unprintable.empty()) {
            QStringList settings;
            for (const QueueOption* option : plan.unprintable) {
                // Each unprintable setting goes to standard error in English and to the message
                // box in the session's language.
                const SettingTexts texts = SettingText(*option, edited.devMode);
                settings << texts.shown;
                std::fprintf(stderr, "orvante-driver: \"%s\" cannot print %s\n", queue.c_str(),
                             texts.english.c_str());
            }
            // Back returns before anything is written, the record included.
            if (AskAboutUnprintable(queue, settings) == UnprintableAnswer::BackToSheet) {
                return Kept::Back;
            }
        }
        // The options file is rewritten only for a change: the user's own stays as it is.
        // A connection of its own, as the message may have stood open for long.
        if (!plan.changes.empty()) {
            PrintService(kPrintServiceAnswerWait).WriteUserOptions(queue, plan.changes);
        }
        // Printed even with no changes, as "none changed".
        PrintChanges(queue, plan.changes);
    } catch (const PrintServiceUnreachable& error) {
        return unreached(error);
    }
    // The empty list removes any .unsent file left from an earlier edit.
    KeepRecord(queue, edited, {});
    return Kept::Written;
}

// Flushes stdout before writing to stderr, so the two keep their order, and gives the status for
// the caller to return.
int Fail(const std::exception& error, const QueueEditOptions& options) {
    std::fflush(stdout);
    std::fprintf(stderr, "orvante-driver: %s\n", error.what());
    if (options.showErrors) {
        ShowQueueError(error.what());
    }
    return kEditError;
}

} // namespace

// Three cases. A page range shows both ends, e.g. first 2 and last 5 give "LABEL: 2 to 5". An
// option of the printer description shows the record's raw value. Any other option maps its first
// field's value through the sheet's tables or the option's keywords.
SettingTexts SettingText(const QueueOption& option, const DriverDevMode& record) {
    const QString name = SheetLabel(option);
    // The English text starts with option.label, while the shown text starts with SheetLabel, so
    // the two may name the setting differently.
    const auto named = [&](const std::string& english, const QString& shown) {
        return SettingTexts{std::string(option.label) + ": " + english,
                            QCoreApplication::translate("QueueEdit", "%1: %2").arg(name, shown)};
    };
    if (option.rule == OptionRule::PageRange) {
        const std::int64_t first = record.GetInt(Field::dmPageRangeFirst);
        const std::int64_t last = record.GetInt(Field::dmPageRangeLast);
        return named(std::to_string(first) + " to " + std::to_string(last),
                     QCoreApplication::translate("QueueEdit", "%1 to %2").arg(first).arg(last));
    }
    if (option.printer != nullptr) {
        // The record's own text or number: data, the same in every language.
        const Field field = option.printer->field;
        const std::string shown = SpecOf(field).type == FieldType::Text
                                      ? record.GetText(field)
                                      : std::to_string(record.GetInt(field));
        return named(shown, QString::fromStdString(shown));
    }
    const std::int64_t value = ReadOptionField(option, record);
    const char* label = nullptr;
    // Only a row's first field decides how its value is named.
    switch (option.fields.front().field) {
    case Field::dmPagesPerSheet:
        // N-up by the printer bypasses named(), so no setting name is prefixed: 2 rows and 3
        // columns give "N-up by the printer: 2 rows by 3 columns".
        if (record.GetInt(Field::dmNupByPrinter) == 1) {
            const std::int64_t rows = record.GetInt(Field::dmNumberOfRows);
            const std::int64_t columns = record.GetInt(Field::dmNumberOfCols);
            return {"N-up by the printer: " + std::to_string(rows) + " rows by " +
                        std::to_string(columns) + " columns",
                    QCoreApplication::translate("QueueEdit",
                                                "N-up by the printer: %1 rows by %2 columns")
                        .arg(rows)
                        .arg(columns)};
        }
        label = LabelIn(kPagesPerSheetTable, value);
        break;
    case Field::dmPaperSize:
        // Standard sizes are searched before envelope sizes, so a value found in both gets the
        // standard label.
        label = LabelIn(kStandardPaperSizes, value);
        if (label == nullptr) {
            label = LabelIn(kEnvelopePaperSizes, value);
        }
        break;
    case Field::dmDefaultSource:
        label = LabelIn(kSourcesWithOptionalTray, value);
        break;
    case Field::dmOutputBin:
        label = LabelIn(kOutputBins, value);
        break;
    case Field::dmPrintQuality:
        label = LabelIn(kResolutions, value);
        break;
    default: {
        // The option's keyword, as the print service takes it.
        const std::vector<std::string> texts = TextsForRecordValue(option, value);
        // The first keyword wins; with none, the number is shown.
        const std::string shown = texts.empty() ? std::to_string(value) : texts.front();
        return named(shown, QString::fromStdString(shown));
    }
    }
    // A value that no table labels shows as the same number in both texts.
    if (label == nullptr) {
        return named(std::to_string(value), QString::number(value));
    }
    // The sheet's lists translate their entries in this context (sheet/ChoiceCombo.cpp).
    return named(label, QCoreApplication::translate("Choice", label));
}

// "Paper Size:" gives "Paper Size" and "&Collate" gives "Collate", in the session's language.
QString SheetLabel(const QueueOption& option) {
    const Field field = option.fields.front().field;
    for (const SheetName& name : kSheetNames) {
        if (name.field != field) {
            continue;
        }
        // The page's label without its shortcut mark or its colon.
        QString label = QCoreApplication::translate(name.context, name.text);
        // Drops each '&' that is not followed by another '&'.
        label.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        label.replace(QStringLiteral("&&"), QStringLiteral("&"));
        // Trailing colons, spaces and no-break spaces are chopped in any mix, so "Paper Size: "
        // ends as "Paper Size".
        while (label.endsWith(QLatin1Char(':')) || label.endsWith(QLatin1Char(' ')) ||
               label.endsWith(QChar(0x00A0))) {
            label.chop(1);
        }
        return label;
    }
    // The fallback: the option's label read as UTF-8, untranslated.
    return QString::fromUtf8(option.label.data(), static_cast<qsizetype>(option.label.size()));
}

void ShowQueueError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QueueEditTitle(), QString::fromStdString(message),
                    QMessageBox::Ok);
    box.exec();
}

void ShowUnreachedAtOk() {
    QMessageBox box(QMessageBox::Critical, QueueEditTitle(),
                    QCoreApplication::translate("QueueEdit", kUnreachedAtOk), QMessageBox::Ok);
    box.exec();
}

UnprintableAnswer AskAboutUnprintable(const std::string& queue, const QStringList& settings) {
    QString text = QCoreApplication::translate("QueueEdit", "The print queue \"%1\" cannot print:")
                       .arg(QString::fromStdString(queue));
    // Each setting goes on its own indented line under the queue's name.
    for (const QString& setting : settings) {
        text += QStringLiteral("\n    ") + setting;
    }
    text += QStringLiteral("\n\n") +
            QCoreApplication::translate("QueueEdit", "Go back to the sheet to choose again, or "
                                                     "save the other settings without these.");
    QMessageBox box(QMessageBox::Warning, QueueEditTitle(), text);
    QPushButton* back = box.addButton(
        QCoreApplication::translate("QueueEdit", "&Back to the Sheet"), QMessageBox::RejectRole);
    // Object names that stay the same in every language.
    back->setObjectName(QStringLiteral("backButton"));
    QPushButton* rest = box.addButton(QCoreApplication::translate("QueueEdit", "&Save the Rest"),
                                      QMessageBox::AcceptRole);
    rest->setObjectName(QStringLiteral("saveRestButton"));
    // Back is both the default and the Escape button. Any end other than a click on Save the Rest,
    // closing included, counts as BackToSheet.
    box.setDefaultButton(back);
    box.setEscapeButton(back);
    ScriptedUser::AttachFromEnvironment(box);
    box.exec();
    return box.clickedButton() == rest ? UnprintableAnswer::SaveTheRest
                                       : UnprintableAnswer::BackToSheet;
}

std::filesystem::path SavedQueueRecordPath(const std::string& queue) {
    std::filesystem::path folder;
    // Only an absolute path counts, so an empty or relative XDG_CONFIG_HOME falls through to HOME.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        throw PrintServiceError("neither XDG_CONFIG_HOME nor HOME names a folder to keep the "
                                "settings in");
    }
    // The queue name is used as the file name as it is: with HOME=/home/u and no XDG_CONFIG_HOME,
    // queue "lab" gives /home/u/.config/orvante/queues/lab.settings.
    return folder / "orvante" / "queues" / (queue + ".settings");
}

std::filesystem::path UnsentOptionsPath(const std::string& queue) {
    std::filesystem::path file = SavedQueueRecordPath(queue);
    // lab.settings becomes lab.unsent in the same folder.
    file.replace_extension(".unsent");
    return file;
}

DriverSettings QueueOpening(const QueueState& queue, const std::optional<DriverSettings>& saved,
                            const std::vector<std::string>& unsent) {
    // Without a saved record the unsent list is ignored, so the queue's options apply to every
    // field.
    DriverSettings opening = saved ? *saved : MakeDriverDefaultSettings();
    ApplyQueueOptions(queue, opening.devMode, saved ? unsent : std::vector<std::string>());
    // Set last, so the device name is the queue's whatever the record or the options held.
    opening.devMode.SetText(Field::dmDeviceName, queue.name);
    return opening;
}

int RunQueueEdit(int& argc, char** argv, const QueueEditOptions& options) {
    std::unique_ptr<QCoreApplication> application;
    // Made early only when errors go to message boxes, which need a QApplication.
    if (options.showErrors) {
        application = std::make_unique<QApplication>(argc, argv);
        InstallTranslations(*application);
    }
    QueueState queue;
    try {
        // A queue named on the command line is only checked when ReadQueue asks the service for
        // it.
        QueueChoice choice{options.queue, {}};
        if (!choice.queue) {
            PrintService service(kPrintServiceAnswerWait);
            choice = FindQueue(service);
        }
        if (!choice.queue) {
            // The chooser needs a QApplication; made here when showErrors did not make one.
            if (!application) {
                application = std::make_unique<QApplication>(argc, argv);
                InstallTranslations(*application);
            }
            QStringList names;
            for (const std::string& name : choice.candidates) {
                names << QString::fromStdString(name);
            }
            // Cancel ends the run with kEditCancelled before the queue is read.
            const std::optional<QString> chosen = QueueChooser::Ask(names);
            if (!chosen) {
                std::printf("cancelled\n");
                std::fflush(stdout);
                return kEditCancelled;
            }
            choice.queue = chosen->toStdString();
        }
        // A connection of its own: the service may have closed one left idle while the
        // person chose.
        queue = PrintService(kPrintServiceAnswerWait).ReadQueue(*choice.queue);
    } catch (const std::exception& error) {
        // Covers service failures, a missing queue and an empty list of queues alike.
        return Fail(error, options);
    }
    if (!application) {
        // For the message of settings the queue cannot print, at OK.
        application = std::make_unique<QApplication>(argc, argv);
        InstallTranslations(*application);
    }

    DriverSettings opening;
    std::vector<std::string> unsent;
    try {
        // The unsent list is read only beside a saved record, as QueueOpening ignores it
        // otherwise.
        const std::optional<DriverSettings> saved =
            ReadSavedRecord(SavedQueueRecordPath(queue.name));
        if (saved) {
            unsent = ReadUnsent(UnsentOptionsPath(queue.name));
        }
        opening = QueueOpening(queue, saved, unsent);
    } catch (const std::exception& error) {
        return Fail(error, options);
    }
    // Shown changes after each Back, while opening stays the base for finding changed rows, and
    // unsent stays the list read at the start.
    DriverSettings shown = opening;
    for (;;) {
        EditOptions edit;
        edit.program = options.program;
        edit.opening = shown;
        if (options.showErrors) {
            edit.tellError = ShowQueueError;
        }
        std::optional<DriverSettings> answered;
        // The sheet hands its settings to keep. Any other status, or none handed over, ends the
        // run with that status.
        edit.keep = [&answered](const DriverSettings& settings) { answered = settings; };
        const int status = RunEdit(edit);
        if (status != kEditSettings || !answered) {
            return status;
        }
        try {
            switch (KeepQueueSettings(queue.name, opening, *answered, unsent)) {
            case Kept::Written:
                return kEditSettings;
            case Kept::Back:
                shown = *answered;
                // Moves the script on before the sheet opens again.
                NextScriptPart();
                continue;
            // KeepQueueSettings has already written the service's error and kept the record with
            // its unsent rows.
            case Kept::Unreached:
                // Standard error in English, the window in the session's language.
                std::fflush(stdout);
                std::fprintf(stderr, "orvante-driver: %s\n", kUnreachedAtOk);
                if (options.showErrors) {
                    ShowUnreachedAtOk();
                }
                return kEditError;
            }
        } catch (const std::exception& error) {
            // Errors from KeepRecord, or service errors other than an unreachable service, such as
            // a refused change.
            return Fail(error, options);
        }
    }
}

} // namespace orvante

#include "paper/logic/PaperPageLogic.h"

#include "paper/logic/PaperChoices.h"
#include "paper/logic/PaperRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace orvante {
namespace {

int Get(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

PaperActivation::SpecialPage Special(const DriverDevMode& devMode, Field on, Field source) {
    return {devMode.IsFlagSet(on), Get(devMode, source)};
}

QString DecodedText(const DriverDevMode& devMode, Field field) {
    return QFile::decodeName(QByteArray::fromStdString(devMode.GetText(field)));
}

// Whether a chooser could hand `path` back through a buffer of `buffer`
// characters, its NUL included.
bool FitsChooserBuffer(const QString& path, int buffer) {
    return EncodedPath(path).size() < buffer;
}

} // namespace

PaperPageLogic::PaperPageLogic(CDriverUIApp& app) : m_app(app) {}

void PaperPageLogic::FirstShow() {
    m_app.SetHeaderDestination(HeaderDestination::Printer);
    m_sourcesFilledForBin.reset();
}

PaperActivation PaperPageLogic::Activate() {
    DriverDevMode& devMode = Record();
    CheckPaperSize(devMode);
    PickSource(devMode);

    PaperActivation view;
    view.paperSizes = PaperSizeChoices(Get(devMode, Field::dmDefaultSource));
    view.paperSize = Get(devMode, Field::dmPaperSize);

    const bool bin = HasOptionalBin(devMode);
    // Not only when the lists are refilled: a record taken back by Undo or a
    // restore may name the optional tray again, which the lists cannot show.
    DropOptionalTraySources(devMode);
    if (m_sourcesFilledForBin != bin) {
        view.sources = SourceChoices(bin);
        m_sourcesFilledForBin = bin;
    }
    view.defaultSource = Get(devMode, Field::dmDefaultSource);
    view.outputBin = Get(devMode, Field::dmOutputBin);
    view.paperMedia = Get(devMode, Field::dmPaperMedia);
    view.paperPolicy = Get(devMode, Field::dmPaperPolicy);
    view.headerPage = Special(devMode, Field::dmHeaderPage, Field::dmHeaderPageSource);
    view.firstPage = Special(devMode, Field::dmFirstPage, Field::dmFirstPageSource);
    view.trailerPages = Special(devMode, Field::dmTrailerPages, Field::dmTrailerPagesSource);
    view.useExternalHeader = devMode.IsFlagSet(Field::dmUseExternalHeader);
    view.externalHeaderFile = ExternalHeaderFile();
    return view;
}

DestinationView PaperPageLogic::Destination(bool fileButtonShown) const {
    DestinationView view;
    view.fileChecked = m_app.GetHeaderDestination() == HeaderDestination::File;
    view.clearField = view.fileChecked != fileButtonShown;
    view.fieldEnabled = view.fileChecked;
    return view;
}

void PaperPageLogic::ChooseDestination(HeaderDestination destination) {
    m_app.SetHeaderDestination(destination);
}

void PaperPageLogic::Undo() {
    m_app.SetHeaderDestination(HeaderDestination::Printer);
}

NameCheck PaperPageLogic::CheckSendToFileName(const QString& typed, const FilePrompts& prompts) {
    if (typed.isEmpty()) {
        m_sendToFileName.clear();
        m_app.SetHeaderDestination(HeaderDestination::Printer);
        return NameCheck::Emptied;
    }
    if (typed == m_sendToFileName) {
        return NameCheck::Unchanged;
    }
    const std::optional<FileErrorCause> failure = ProbeForWriting(typed);
    bool accepted = false;
    if (!failure) {
        accepted = prompts.askOverwrite(OverwriteQuestion(typed));
    } else if (*failure == FileErrorCause::NotFound) {
        accepted = true;
    } else {
        prompts.showError(FileErrorMessage(*failure, typed));
    }
    if (!accepted) {
        return NameCheck::Refused;
    }
    m_sendToFileName = typed;
    return NameCheck::Accepted;
}

NameCheck PaperPageLogic::CheckExternalHeader(const QString& typed, const FilePrompts& prompts) {
    DriverDevMode& devMode = Record();
    if (typed.isEmpty()) {
        devMode.SetText(Field::dmExternalHeaderFile, "");
        devMode.SetInt(Field::dmUseExternalHeader, 0);
        return NameCheck::Emptied;
    }
    if (typed == ExternalHeaderFile()) {
        return NameCheck::Unchanged;
    }
    if (const std::optional<FileErrorCause> failure = ProbeForReading(typed)) {
        prompts.showError(FileErrorMessage(*failure, typed));
        return NameCheck::Refused;
    }
    StoreExternalHeader(typed);
    return NameCheck::Accepted;
}

QString PaperPageLogic::ExternalHeaderFile() const {
    return DecodedText(Record(), Field::dmExternalHeaderFile);
}

void PaperPageLogic::StoreExternalHeader(const QString& name) {
    const QByteArray stored = EncodedPrefix(name, kExternalHeaderFieldLimit - 1);
    Record().SetText(Field::dmExternalHeaderFile, stored.toStdString());
}

FileChooserSetup PaperPageLogic::SendToFileChooser() const {
    const QString output = DecodedText(Record(), Field::dmOutputFileName);
    return {QStringLiteral("Save As"), output.isEmpty() ? QStringLiteral("*.ps") : output,
            ConvertFilter(QString::fromLatin1(kFileFilter))};
}

FileChooserSetup PaperPageLogic::ExternalHeaderChooser() const {
    const QString header = ExternalHeaderFile();
    return {QStringLiteral("Open"), header.isEmpty() ? QStringLiteral("*.ps") : header,
            ConvertFilter(QString::fromLatin1(kFileFilter))};
}

bool PaperPageLogic::TakeChosenSendToFile(const QString& chosen) {
    if (chosen.isEmpty()) {
        return false;
    }
    const QString path = WithDefaultExtension(chosen, QString::fromLatin1(kDefaultExtension));
    const QFileInfo info(path);
    // The folder must exist, and a read-only file is no place to write to.
    if (!FitsChooserBuffer(path, kSendToFileChooserBuffer) || !info.dir().exists() ||
        info.isDir()) {
        return false;
    }
    if (info.exists() &&
        (::access(EncodedPath(path).constData(), W_OK) != 0 ||
         (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0)) {
        return false;
    }
    m_sendToFileName = path;
    return true;
}

bool PaperPageLogic::TakeChosenExternalHeader(const QString& chosen) {
    if (chosen.isEmpty()) {
        return false;
    }
    const QString path = WithDefaultExtension(chosen, QString::fromLatin1(kDefaultExtension));
    const QFileInfo info(path);
    if (!FitsChooserBuffer(path, kExternalHeaderChooserBuffer) || !info.isFile()) {
        return false; // the file must exist
    }
    StoreExternalHeader(path);
    return true;
}

std::optional<SendNowRequest> PaperPageLogic::SendNow() const {
    const DriverDevMode& devMode = Record();
    SendNowRequest request;
    request.param = 0;
    // The colour model byte, zero-extended.
    request.colorMode = static_cast<std::int16_t>(devMode.GetInt(Field::dmColorConfig, 0));
    if (m_app.GetHeaderDestination() == HeaderDestination::File) {
        if (m_sendToFileName.isEmpty()) {
            return std::nullopt;
        }
        request.destination = EncodedPath(m_sendToFileName).toStdString();
    } else {
        request.destination = devMode.GetText(Field::dmPrinterDestination);
    }
    return request;
}

QString PaperPageLogic::OverwriteQuestion(const QString& name) {
    return QStringLiteral("File \"") + name +
           QStringLiteral("\" already exists.\nDo you wish to overwrite it?");
}

QString PaperPageLogic::ConvertFilter(const QString& driverFilter) {
    // "text|pattern|text|pattern||": pairs up to the empty field.
    const QStringList parts = driverFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        const QString& text = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters.append(text.contains(shown) ? text : text + QLatin1Char(' ') + shown);
    }
    return filters.join(QStringLiteral(";;"));
}

QByteArray EncodedPrefix(const QString& name, qsizetype maxBytes) {
    QString prefix = name;
    QByteArray encoded = EncodedPath(prefix);
    while (encoded.size() > maxBytes) {
        // Drop one whole character, a surrogate pair included.
        prefix.chop(prefix.size() >= 2 && prefix.back().isLowSurrogate() ? 2 : 1);
        encoded = EncodedPath(prefix);
    }
    return encoded;
}

QString WithDefaultExtension(const QString& path, const QString& extension) {
    const QString fileName = QFileInfo(path).fileName();
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('.'))) {
        return path;
    }
    return path + QLatin1Char('.') + extension;
}

} // namespace orvante

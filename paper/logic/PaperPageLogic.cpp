/*
 * Carries the Paper page's rules between the settings record and the controls. Activate first lets
 * CheckPaperSize, PickSource and DropOptionalTraySources adjust the record, then reads it into a
 * PaperActivation. The source list is sent only when the optional-bin state differs from the last
 * fill, which FirstShow forgets. The send-to-file name is held only in this object. The external
 * header name is stored encoded in the record, and the header destination lives on the app. Name
 * checks return a NameCheck and report problems through FilePrompts.
 */
#include "paper/logic/PaperPageLogic.h"

#include "paper/logic/PaperChoices.h"
#include "paper/logic/PaperRules.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

namespace orvante {
namespace {

// The record holds 64-bit values; this narrows them to int.
int Get(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

PaperActivation::SpecialPage Special(const DriverDevMode& devMode, Field on, Field source) {
    return {devMode.IsFlagSet(on), Get(devMode, source)};
}

QString DecodedText(const DriverDevMode& devMode, Field field) {
    return QFile::decodeName(QByteArray::fromStdString(devMode.GetText(field)));
}

} // namespace

PaperPageLogic::PaperPageLogic(CDriverUIApp& app) : m_app(app) {}

void PaperPageLogic::FirstShow() {
    // Each first show starts at the printer destination. Resetting the remembered bin state forces
    // the next Activate to send the source list.
    m_app.SetHeaderDestination(HeaderDestination::Printer);
    m_sourcesFilledForBin.reset();
}

PaperActivation PaperPageLogic::Activate() {
    DriverDevMode& devMode = Record();
    CheckPaperSize(devMode);
    PickSource(devMode);

    PaperActivation view;
    // The source is read after PickSource: source 27 gets the standard sizes only, and any other
    // source gets the envelope sizes as well.
    view.paperSizes = PaperSizeChoices(Get(devMode, Field::dmDefaultSource));
    view.paperSize = Get(devMode, Field::dmPaperSize);

    const bool bin = HasOptionalBin(devMode);
    // Not only when the lists are refilled: a record taken back by Undo or a
    // restore may name the optional tray again, which the lists cannot show.
    DropOptionalTraySources(devMode);
    // An empty optional never equals a bool, so the first activation after FirstShow always fills.
    // Otherwise view.sources stays unset.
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
    // The field is cleared when the checked state and the shown button disagree, e.g. file chosen
    // (true) but the button showing false.
    view.clearField = view.fileChecked != fileButtonShown;
    view.fieldEnabled = view.fileChecked;
    return view;
}

void PaperPageLogic::ChooseDestination(HeaderDestination destination) {
    m_app.SetHeaderDestination(destination);
}

void PaperPageLogic::Undo() {
    // Only the destination is taken back, to the same printer default that FirstShow sets.
    m_app.SetHeaderDestination(HeaderDestination::Printer);
}

NameCheck PaperPageLogic::CheckSendToFileName(const QString& typed, const FilePrompts& prompts) {
    // Emptying the field drops the name and falls back to the printer.
    if (typed.isEmpty()) {
        m_sendToFileName.clear();
        m_app.SetHeaderDestination(HeaderDestination::Printer);
        return NameCheck::Emptied;
    }
    // Retyping the accepted name skips the probe and any prompt.
    if (typed == m_sendToFileName) {
        return NameCheck::Unchanged;
    }
    return TakeSendToFileName(typed, true, prompts);
}

NameCheck PaperPageLogic::TakeSendToFileName(const QString& name, bool askOverwrite,
                                             const FilePrompts& prompts) {
    // The name is kept only after acceptance; a refusal leaves the previous name in place.
    if (!AcceptForWriting(name, askOverwrite, prompts)) {
        return NameCheck::Refused;
    }
    m_sendToFileName = name;
    return NameCheck::Accepted;
}

NameCheck PaperPageLogic::CheckExternalHeader(const QString& typed, const FilePrompts& prompts) {
    DriverDevMode& devMode = Record();
    // An emptied field clears both the file name and the use flag in the record.
    if (typed.isEmpty()) {
        devMode.SetText(Field::dmExternalHeaderFile, "");
        devMode.SetInt(Field::dmUseExternalHeader, 0);
        return NameCheck::Emptied;
    }
    // Compared with the decoded stored name, so an unchanged name is not probed again.
    if (typed == ExternalHeaderFile()) {
        return NameCheck::Unchanged;
    }
    // The limit is on the encoded bytes the record field holds, and it is checked before touching
    // the file system.
    if (!FitsEncoded(typed, kExternalHeaderBytes)) {
        prompts.showError(WithFileName(
            QCoreApplication::translate("PaperPage", kExternalHeaderTooLongText), typed));
        return NameCheck::Refused;
    }
    // On refusal the record keeps its previous name.
    if (const std::optional<FileErrorCause> failure = ProbeForReading(typed)) {
        prompts.showError(FileErrorMessage(*failure, typed));
        return NameCheck::Refused;
    }
    devMode.SetText(Field::dmExternalHeaderFile, EncodedPath(typed).toStdString());
    return NameCheck::Accepted;
}

QString PaperPageLogic::ExternalHeaderFile() const {
    return DecodedText(Record(), Field::dmExternalHeaderFile);
}

FileChooserSetup PaperPageLogic::SendToFileChooser() const {
    const QString output = DecodedText(Record(), Field::dmOutputFileName);
    // With no stored output name the chooser starts at "*.ps".
    return {QCoreApplication::translate("FileChooser", "Save As"),
            output.isEmpty() ? QStringLiteral("*.ps") : output,
            ChooserFilter(QCoreApplication::translate("PaperPage", kFileFilter)),
            QString::fromLatin1(kDefaultExtension)};
}

FileChooserSetup PaperPageLogic::ExternalHeaderChooser() const {
    const QString header = ExternalHeaderFile();
    return {QCoreApplication::translate("FileChooser", "Open"),
            header.isEmpty() ? QStringLiteral("*.ps") : header,
            ChooserFilter(QCoreApplication::translate("PaperPage", kFileFilter)),
            QString::fromLatin1(kDefaultExtension)};
}

NameCheck PaperPageLogic::TakeChosenSendToFile(const QString& chosen, const FilePrompts& prompts) {
    // A cancelled chooser returns an empty name, which counts as unchanged.
    if (chosen.isEmpty() || chosen == m_sendToFileName) {
        return NameCheck::Unchanged;
    }
    // The field could neither show nor take back a longer name.
    if (chosen.size() > kSendToFileFieldLimit) {
        prompts.showError(
            WithFileName(QCoreApplication::translate("PaperPage", kSendToFileTooLongText), chosen));
        return NameCheck::Refused;
    }
    // A name from the chooser is probed without the overwrite question that a typed name gets.
    return TakeSendToFileName(chosen, false, prompts);
}

NameCheck PaperPageLogic::TakeChosenExternalHeader(const QString& chosen,
                                                   const FilePrompts& prompts) {
    // Unlike an emptied field, an empty choice clears nothing.
    if (chosen.isEmpty()) {
        return NameCheck::Unchanged;
    }
    return CheckExternalHeader(chosen, prompts);
}

std::optional<SendNowRequest> PaperPageLogic::SendNow() const {
    const DriverDevMode& devMode = Record();
    SendNowRequest request;
    request.param = 0;
    // The colour model byte, zero-extended.
    request.colorMode = static_cast<std::int16_t>(devMode.GetInt(Field::dmColorConfig, 0));
    if (m_app.GetHeaderDestination() == HeaderDestination::File) {
        // The file destination with no accepted name gives nothing to send.
        if (m_sendToFileName.isEmpty()) {
            return std::nullopt;
        }
        request.destination = EncodedPath(m_sendToFileName).toStdString();
    } else {
        request.destination = devMode.GetText(Field::dmPrinterDestination);
    }
    return request;
}

} // namespace orvante

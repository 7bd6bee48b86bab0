/*
 * Shows the Paper page's settings and writes the user's changes to the record. Paper size, source,
 * special-page and destination rules are called from the paper logic files and PaperPageLogic
 * (m_logic), which also owns the file-name checks and the file choosers. OnCreate builds the
 * controls and fills the fixed lists; ConnectControls wires them. Paper size, source, check boxes
 * and radios write when used, while the other lists and the two name edits write when left or on
 * Enter, through OnFieldLeft. OnRefresh shows m_logic's activation view, refilling the
 * record-dependent lists, and OnValidate asks for an external header name when one is needed.
 */
#include "paper/PaperPage.h"

#include "paper/logic/PaperChoices.h"
#include "paper/logic/PaperRules.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/UserDialogs.h"
#include "ui_PaperPage.h"

#include <QCoreApplication>

namespace orvante {

CPaperPage::CPaperPage(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::PaperPage>()), m_logic(app) {}

CPaperPage::~CPaperPage() = default;

void CPaperPage::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kPaperPage,
                    {
                        {"paperSizeCombo", help::kPaperSize},
                        {"sourceCombo", help::kPaperSource},
                        {"outputBinCombo", help::kOutputBin},
                        {"mediaTypeCombo", help::kMediaType},
                        {"policyCombo", help::kPaperPolicy},
                        {"headerPageCheck", help::kHeaderPage},
                        {"headerPageSourceCombo", help::kHeaderPageSource},
                        {"firstPageCheck", help::kFirstPage},
                        {"firstPageSourceCombo", help::kFirstPageSource},
                        {"trailerPagesCheck", help::kTrailerPages},
                        {"trailerPagesSourceCombo", help::kTrailerPagesSource},
                        {"printerRadio", help::kHeaderToPrinter},
                        {"fileRadio", help::kHeaderToFile},
                        {"sendToFileEdit", help::kSendToFileName},
                        {"browseButton", help::kSendToFileBrowse},
                        {"sendNowButton", help::kSendNow},
                        {"externalHeaderCheck", help::kUseExternalHeader},
                        {"externalHeaderEdit", help::kExternalHeaderName},
                        {"externalBrowseButton", help::kExternalHeaderBrowse},
                    });
    m_logic.FirstShow();
    // The printer radio is checked as a start; OnRefresh later passes the radio's state to
    // m_logic.Destination, which may switch it.
    m_ui->printerRadio->setChecked(true);
    m_ui->sendToFileEdit->setMaxLength(PaperPageLogic::kSendToFileFieldLimit);
    m_ui->externalHeaderEdit->setMaxLength(PaperPageLogic::kExternalHeaderFieldLimit);
    // These lists have fixed entries and are filled once. The size and source lists depend on the
    // record and are filled in OnRefresh.
    m_ui->outputBinCombo->FillFromTable(kOutputBins, 0);
    m_ui->mediaTypeCombo->FillFromTable(kMediaTypes, 0);
    m_ui->policyCombo->FillFromTable(kPaperPolicies, 0);
    ConnectControls();
}

void CPaperPage::ConnectControls() {
    Ui::PaperPage& ui = *m_ui;
    connect(ui.paperSizeCombo, &QComboBox::activated, this, &CPaperPage::OnPaperSizePicked);
    connect(ui.sourceCombo, &QComboBox::activated, this, &CPaperPage::OnSourcePicked);
    // Each special page ties a check box and its source list to the record's on flag and source
    // field.
    const struct {
        QCheckBox* check;
        CChoiceCombo* list;
        Field on;
        Field source;
    } specials[] = {
        {ui.headerPageCheck, ui.headerPageSourceCombo, Field::dmHeaderPage,
         Field::dmHeaderPageSource},
        {ui.firstPageCheck, ui.firstPageSourceCombo, Field::dmFirstPage, Field::dmFirstPageSource},
        {ui.trailerPagesCheck, ui.trailerPagesSourceCombo, Field::dmTrailerPages,
         Field::dmTrailerPagesSource},
    };
    for (const auto& special : specials) {
        // special is captured by copy, so each lambda keeps its own entry after the local array is
        // gone.
        connect(special.check, &QCheckBox::clicked, this, [this, special](bool checked) {
            DevMode().SetInt(special.on, checked ? 1 : 0);
            // A special page's source list is enabled only while its box is ticked.
            special.list->setEnabled(checked);
        });
        connect(special.list, &QComboBox::activated, this,
                [this, special] { WriteSelected(special.list, special.source); });
    }
    connect(ui.printerRadio, &QRadioButton::clicked, this, [this] {
        m_logic.ChooseDestination(HeaderDestination::Printer);
        ShowDestination(false);
    });
    connect(ui.fileRadio, &QRadioButton::clicked, this, [this] {
        m_logic.ChooseDestination(HeaderDestination::File);
        ShowDestination(true);
    });
    connect(ui.browseButton, &QPushButton::clicked, this, &CPaperPage::OnBrowseSendToFile);
    connect(ui.sendNowButton, &QPushButton::clicked, this, &CPaperPage::OnSendNow);
    connect(ui.externalHeaderCheck, &QCheckBox::clicked, this, [this](bool checked) {
        DevMode().SetInt(Field::dmUseExternalHeader, checked ? 1 : 0);
        ShowExternalHeader(checked);
    });
    connect(ui.externalBrowseButton, &QPushButton::clicked, this,
            &CPaperPage::OnBrowseExternalHeader);
    // The paper size and source lists are absent here because they write on activation, not on
    // leaving.
    CommitOnFocusOut({ui.outputBinCombo, ui.mediaTypeCombo, ui.policyCombo,
                      ui.headerPageSourceCombo, ui.firstPageSourceCombo, ui.trailerPagesSourceCombo,
                      ui.sendToFileEdit, ui.externalHeaderEdit});
}

// Lists write their current selection; the two name edits go through m_logic's name checks
// instead.
void CPaperPage::OnFieldLeft(QWidget* control) {
    Ui::PaperPage& ui = *m_ui;
    if (control == ui.outputBinCombo) {
        WriteSelected(ui.outputBinCombo, Field::dmOutputBin);
    } else if (control == ui.mediaTypeCombo) {
        WriteSelected(ui.mediaTypeCombo, Field::dmPaperMedia);
    } else if (control == ui.policyCombo) {
        WriteSelected(ui.policyCombo, Field::dmPaperPolicy);
    } else if (control == ui.headerPageSourceCombo) {
        WriteSelected(ui.headerPageSourceCombo, Field::dmHeaderPageSource);
    } else if (control == ui.firstPageSourceCombo) {
        WriteSelected(ui.firstPageSourceCombo, Field::dmFirstPageSource);
    } else if (control == ui.trailerPagesSourceCombo) {
        WriteSelected(ui.trailerPagesSourceCombo, Field::dmTrailerPagesSource);
    } else if (control == ui.sendToFileEdit) {
        OnSendToFileLeft();
    } else if (control == ui.externalHeaderEdit) {
        OnExternalHeaderLeft();
    }
}

void CPaperPage::OnRefresh() {
    const PaperActivation view = m_logic.Activate();
    Ui::PaperPage& ui = *m_ui;
    // The size list is always rebuilt for the record's source, since the record may hold another
    // source than the one last shown.
    ShowPaperSize(true);
    CChoiceCombo* const sourceLists[] = {ui.sourceCombo, ui.headerPageSourceCombo,
                                         ui.firstPageSourceCombo, ui.trailerPagesSourceCombo};
    const int sourceValues[] = {view.defaultSource, view.headerPage.source, view.firstPage.source,
                                view.trailerPages.source};
    for (std::size_t i = 0; i < std::size(sourceLists); ++i) {
        // When the view supplies a source table, all four lists are refilled from it, each
        // selecting its own record value; otherwise only the selections move.
        if (view.sources) {
            sourceLists[i]->clear();
            sourceLists[i]->FillFromTable(view.sources, sourceValues[i]);
        } else {
            // The special-page lists follow the record too, so a list never
            // shows one source while the record holds another.
            sourceLists[i]->SelectValue(sourceValues[i]);
        }
    }
    ui.outputBinCombo->SelectValue(view.outputBin);
    ui.mediaTypeCombo->SelectValue(view.paperMedia);
    ui.policyCombo->SelectValue(view.paperPolicy);

    const std::pair<QCheckBox*, const PaperActivation::SpecialPage*> specials[] = {
        {ui.headerPageCheck, &view.headerPage},
        {ui.firstPageCheck, &view.firstPage},
        {ui.trailerPagesCheck, &view.trailerPages},
    };
    // Special page i belongs to sourceLists[i + 1], because entry 0 is the default-source list.
    for (std::size_t i = 0; i < std::size(specials); ++i) {
        specials[i].first->setChecked(specials[i].second->on);
        sourceLists[i + 1]->setEnabled(specials[i].second->on);
    }

    // The current radio state goes to m_logic.Destination. The radios are switched only when its
    // answer differs, and the edit is cleared only when it says so.
    const DestinationView destination = m_logic.Destination(ui.fileRadio->isChecked());
    if (destination.fileChecked != ui.fileRadio->isChecked()) {
        (destination.fileChecked ? ui.fileRadio : ui.printerRadio)->setChecked(true);
    }
    if (destination.clearField) {
        ui.sendToFileEdit->clear();
    }
    ShowDestination(destination.fieldEnabled);

    ui.externalHeaderCheck->setChecked(view.useExternalHeader);
    ShowExternalHeader(view.useExternalHeader);
    ui.externalHeaderEdit->setText(view.externalHeaderFile);
}

void CPaperPage::ShowPaperSize(bool refill) {
    CChoiceCombo* combo = m_ui->paperSizeCombo;
    // The record's default source selects which size table is shown.
    const int source = static_cast<int>(DevMode().GetInt(Field::dmDefaultSource));
    const int size = static_cast<int>(DevMode().GetInt(Field::dmPaperSize));
    const Choice* sizes = PaperSizeChoices(source);
    if (refill) {
        combo->clear();
        combo->FillFromTable(sizes, size);
    } else if (LabelForValue(sizes, size)) {
        // A size the list lacks (a custom size 0) leaves the shown entry.
        combo->SelectValue(size);
    }
}

void CPaperPage::ShowDestination(bool toFile) {
    m_ui->sendToFileEdit->setEnabled(toFile);
    m_ui->browseButton->setEnabled(toFile);
}

void CPaperPage::ShowExternalHeader(bool on) {
    m_ui->externalHeaderEdit->setEnabled(on);
    m_ui->externalBrowseButton->setEnabled(on);
}

void CPaperPage::OnPaperSizePicked() {
    if (const std::optional<int> size = m_ui->paperSizeCombo->SelectedValue()) {
        ChangePaperSize(DevMode(), *size);
    }
}

void CPaperPage::OnSourcePicked() {
    if (const std::optional<int> source = m_ui->sourceCombo->SelectedValue()) {
        // Nothing is redrawn when the source did not change; the change says whether the size list
        // must be rebuilt or only reselected.
        const SourceChange change = ChangeSource(DevMode(), *source);
        if (change.changed) {
            ShowPaperSize(change.refillPaperSizes);
        }
    }
}

void CPaperPage::OnSendToFileLeft() {
    const NameCheck result = m_logic.CheckSendToFileName(m_ui->sendToFileEdit->text(), Prompts());
    // An emptied name shows the printer radio and disables the name controls.
    if (result == NameCheck::Emptied) {
        m_ui->printerRadio->setChecked(true);
        ShowDestination(false);
    }
    // The edit always ends up showing the stored name, so a refused name is replaced by the one
    // kept in the record.
    m_ui->sendToFileEdit->setText(m_logic.SendToFileName());
}

void CPaperPage::OnExternalHeaderLeft() {
    const NameCheck result =
        m_logic.CheckExternalHeader(m_ui->externalHeaderEdit->text(), Prompts());
    if (result == NameCheck::Emptied) {
        m_ui->externalHeaderCheck->setChecked(false);
        ShowExternalHeader(false);
    }
    m_ui->externalHeaderEdit->setText(m_logic.ExternalHeaderFile());
}

void CPaperPage::OnBrowseSendToFile() {
    const FileChooserSetup chooser = m_logic.SendToFileChooser();
    const QString chosen = UserDialogs::SaveFileName(this, chooser.caption, chooser.initialName,
                                                     chooser.filter, chooser.defaultSuffix);
    // Only an accepted name updates the edit; a cancelled or refused choice leaves it as it was.
    if (m_logic.TakeChosenSendToFile(chosen, Prompts()) == NameCheck::Accepted) {
        m_ui->sendToFileEdit->setText(m_logic.SendToFileName());
    }
}

void CPaperPage::OnBrowseExternalHeader() {
    const FileChooserSetup chooser = m_logic.ExternalHeaderChooser();
    // An open chooser, since the external header is read rather than written.
    const QString chosen = UserDialogs::OpenFileName(this, chooser.caption, chooser.initialName,
                                                     chooser.filter, chooser.defaultSuffix);
    if (m_logic.TakeChosenExternalHeader(chosen, Prompts()) == NameCheck::Accepted) {
        m_ui->externalHeaderEdit->setText(m_logic.ExternalHeaderFile());
    }
}

void CPaperPage::OnSendNow() {
    const std::optional<SendNowRequest> request = m_logic.SendNow();
    // With no request, the user is warned and sent to the send-to-file edit to enter a name.
    if (!request) {
        UserDialogs::Message(this, QMessageBox::Warning,
                             QCoreApplication::translate("PaperPage", kNullSendToFileCaption),
                             QCoreApplication::translate("PaperPage", kNullSendToFileText));
        m_ui->sendToFileEdit->setFocus(Qt::OtherFocusReason);
        return;
    }
    App().SendNow(request->param, request->colorMode, request->destination);
}

std::span<const Field> CPaperPage::UndoFields() const {
    return kPaperUndoFields;
}

void CPaperPage::OnUndo() {
    m_logic.Undo();
}

std::optional<PageProblem> CPaperPage::OnValidate() {
    // The only check for leaving this page is a missing external header name; the problem puts the
    // focus on that edit.
    if (!ExternalHeaderNameMissing(DevMode())) {
        return std::nullopt;
    }
    return PageProblem{
        m_ui->externalHeaderEdit, QCoreApplication::translate("PaperPage", kNullExternalHeaderText),
        QCoreApplication::translate("PaperPage", kNullExternalHeaderCaption), QMessageBox::Warning};
}

// Enter in one of these controls commits its value and keeps the focus there. Enter anywhere else
// moves the focus to the paper size list.
void CPaperPage::OnCommitField(QWidget* focus) {
    Ui::PaperPage& ui = *m_ui;
    const QWidget* const keepFocus[] = {
        ui.sourceCombo,
        ui.outputBinCombo,
        ui.mediaTypeCombo,
        ui.policyCombo,
        ui.headerPageSourceCombo,
        ui.firstPageSourceCombo,
        ui.trailerPagesSourceCombo,
        ui.sendToFileEdit,
        ui.externalHeaderEdit,
    };
    for (const QWidget* control : keepFocus) {
        // sourceCombo has no branch in OnFieldLeft, so for it only the focus is kept; its value
        // was written when it was picked.
        if (focus == control) {
            // The value typed or picked counts, and the focus stays.
            OnFieldLeft(focus);
            return;
        }
    }
    ui.paperSizeCombo->setFocus(Qt::OtherFocusReason);
}

} // namespace orvante

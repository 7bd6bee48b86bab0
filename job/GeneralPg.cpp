/*
 * Shows and edits the job settings: copies, collation, orientation, quick colour, watermark and
 * pages per sheet, plus read-outs of paper size, source, bin and resolution. OnCreate builds the
 * widgets, and OnRefresh pulls a JobView from m_logic and fills the controls from it. User actions
 * go back through m_logic, m_colors and m_watermark, which write the working record, and the
 * preview is refreshed where the printed picture changes. Typed or listed values commit when their
 * control loses the focus, when a field is committed, or during validation, so a value counts
 * however the user leaves it.
 */
#include "job/GeneralPg.h"

#include "color/profiles/ColorProfileStore.h"
#include "job/JobIcons.h"
#include "job/PreviewPane.h"
#include "job/WatermarkDlg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/TypingLimit.h"
#include "sheet/UpDown.h"
#include "ui_GeneralPg.h"

namespace orvante {

// m_watermark is built over m_store and over the same working record that m_logic uses.
CGeneralPg::CGeneralPg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::GeneralPg>()),
      m_logic(app.WorkingRecord()), m_watermark(m_store, app.WorkingRecord()) {}

CGeneralPg::~CGeneralPg() = default;

void CGeneralPg::OnCreate() {
    // The widgets exist only after setupUi, so every later step here depends on it.
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kJobPage,
                    {
                        {"copiesEdit", help::kJobCopies},
                        {"copiesUpDown", help::kJobCopies},
                        {"collateRadio", help::kJobCollate},
                        {"uncollateRadio", help::kJobUncollate},
                        {"portraitRadio", help::kJobPortrait},
                        {"landscapeRadio", help::kJobLandscape},
                        {"colorCombo", help::kJobQuickColor},
                        {"watermarkCombo", help::kJobWatermark},
                        {"firstPageCheck", help::kJobFirstPageOnly},
                        {"editButton", help::kJobEditWatermark},
                        {"layoutCombo", help::kJobLayout},
                        {"bordersCheck", help::kJobPrintPageBorders},
                        {"previewBox", help::kJobPreview},
                        {"paperSizeValue", help::kJobReadOuts},
                        {"paperSourceValue", help::kJobReadOuts},
                        {"outputBinValue", help::kJobReadOuts},
                        {"resolutionValue", help::kJobReadOuts},
                    });
    // The edit takes at most kCopiesChars characters, and the up-down steps within
    // kCopiesLow..kCopiesHigh.
    LimitTyping(m_ui->copiesEdit, kCopiesChars);
    m_ui->copiesUpDown->Attach(m_ui->copiesEdit, kCopiesLow, kCopiesHigh);
    // At creation the layout list selects the record's pages-per-sheet value.
    m_ui->layoutCombo->FillFromTable(kPagesPerSheetTable,
                                     static_cast<int>(DevMode().GetInt(Field::dmPagesPerSheet)));
    m_logic.Start();
    m_preview =
        CPreviewPane::Install(*m_ui->previewBox, CPreviewWnd::Of(App()), PreviewHost::JobPage);
    ConnectControls();
}

void CGeneralPg::ConnectControls() {
    Ui::GeneralPg& ui = *m_ui;
    // OnFieldLeft tells these three controls apart when one loses the focus.
    CommitOnFocusOut({ui.copiesEdit, ui.colorCombo, ui.watermarkCombo});
    connect(ui.watermarkCombo, &QComboBox::activated, this, &CGeneralPg::OnWatermarkPicked);
    connect(ui.editButton, &QPushButton::clicked, this, &CGeneralPg::OnEdit);
    connect(ui.colorCombo, &QComboBox::activated, this, &CGeneralPg::OnQuickColorPicked);
    // A step of the up-down commits the edit's text at once.
    connect(ui.copiesUpDown, &CUpDown::Stepped, this, &CGeneralPg::CommitCopies);
    // Collation writes the record and redraws only its icon; the preview is not refreshed for it.
    connect(ui.collateRadio, &QRadioButton::clicked, this, [this] {
        m_logic.SetCollate(true);
        ShowCollation(true);
    });
    connect(ui.uncollateRadio, &QRadioButton::clicked, this, [this] {
        m_logic.SetCollate(false);
        ShowCollation(false);
    });
    connect(ui.portraitRadio, &QRadioButton::clicked, this, [this] {
        m_logic.SetOrientation(true);
        m_preview->Refresh();
    });
    connect(ui.landscapeRadio, &QRadioButton::clicked, this, [this] {
        m_logic.SetOrientation(false);
        m_preview->Refresh();
    });
    connect(ui.layoutCombo, &QComboBox::activated, this, &CGeneralPg::OnLayoutPicked);
    // clicked, unlike toggled, is not emitted by the setChecked calls in OnRefresh, so a refresh
    // writes nothing back.
    connect(ui.bordersCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_logic.SetPrintPageBorders(checked); });
    connect(ui.firstPageCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_logic.SetFirstPageOnly(checked); });
}

void CGeneralPg::OnFieldLeft(QWidget* control) {
    if (control == m_ui->copiesEdit) {
        CommitCopies();
    } else {
        CommitList(control);
    }
}

void CGeneralPg::CommitList(QWidget* list) {
    if (list == m_ui->colorCombo) {
        OnQuickColorPicked();
    } else if (list == m_ui->watermarkCombo) {
        OnWatermarkPicked();
    }
    // The Layout list writes only when a layout is chosen (activated): Enter or leaving it
    // with nothing chosen keeps a count the list does not offer, and the stamp.
}

void CGeneralPg::ShowQuickColors() {
    CChoiceCombo* combo = m_ui->colorCombo;
    // Filling and selecting are the page's own doing, not the user's choice.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const QuickColorList::Entry& entry : m_colors.Entries()) {
        combo->addItem(entry.text, entry.value);
    }
    // Selected is an index into the entries just added.
    combo->setCurrentIndex(m_colors.Selected());
    // The icon follows dmColorSetup in the record rather than the list's index.
    m_ui->colorIcon->SetDrawing(
        QuickColorIcon(static_cast<int>(DevMode().GetInt(Field::dmColorSetup))));
}

void CGeneralPg::ShowWatermarks(int selected) {
    CChoiceCombo* combo = m_ui->watermarkCombo;
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& name : m_watermark.Names()) {
        // Watermark names are single-byte text and are read as Latin-1.
        combo->addItem(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    combo->setCurrentIndex(selected);
    ShowWatermarkState();
}

void CGeneralPg::ShowWatermarkState() {
    const bool on = m_watermark.On();
    m_ui->firstPageCheck->setEnabled(on);
    m_ui->editButton->setEnabled(on);
    // The box always shows the record.
    m_ui->firstPageCheck->setChecked(DevMode().GetInt(Field::dmWatermarkFirstPageOnly) != 0);
}

void CGeneralPg::OnWatermarkPicked() {
    // Choose returns the index to show, which may differ from the one picked. It is set with
    // signals blocked so it does not re-enter this slot.
    const int shown = m_watermark.Choose(m_ui->watermarkCombo->currentIndex());
    {
        const QSignalBlocker quiet(m_ui->watermarkCombo);
        m_ui->watermarkCombo->setCurrentIndex(shown);
    }
    ShowWatermarkState();
    m_preview->Refresh();
}

void CGeneralPg::OnEdit() {
    // The current pick is applied first so the dialog works on the watermark shown; Edit's
    // returned index then selects an entry in the refilled list.
    OnWatermarkPicked();
    ShowWatermarks(m_watermark.Edit([this] { EditWatermark(App(), this); }));
    m_preview->Refresh();
}

void CGeneralPg::OnQuickColorPicked() {
    CChoiceCombo* combo = m_ui->colorCombo;
    m_colors.Choose(combo->currentIndex(), DevMode());
    if (m_colors.Removed() >= 0) {
        // The temporary entry went: the choice moved up with the entries after it.
        const QSignalBlocker quiet(combo);
        combo->removeItem(m_colors.Removed());
        combo->setCurrentIndex(m_colors.Selected());
    }
    m_ui->colorIcon->SetDrawing(
        QuickColorIcon(static_cast<int>(DevMode().GetInt(Field::dmColorSetup))));
}

void CGeneralPg::CommitCopies() {
    m_logic.CopiesLeft(m_ui->copiesEdit->text());
}

void CGeneralPg::ShowCollation(bool collate) {
    m_ui->collateIcon->SetDrawing(CollationIcon(collate));
}

void CGeneralPg::OnLayoutPicked() {
    // Nothing is written when no layout value is selected; otherwise SetPagesPerSheet's result
    // decides whether page borders can be chosen.
    if (const std::optional<int> pages = m_ui->layoutCombo->SelectedValue()) {
        m_ui->bordersCheck->setEnabled(m_logic.SetPagesPerSheet(*pages));
        m_preview->Refresh();
    }
}

void CGeneralPg::OnRefresh() {
    Ui::GeneralPg& ui = *m_ui;
    // Activate gives the values to show, and each control below is set from them.
    const JobView view = m_logic.Activate();
    ui.copiesEdit->setText(QString::number(view.copies));
    ui.copiesUpDown->SetPosition(view.copies);
    (view.collate ? ui.collateRadio : ui.uncollateRadio)->setChecked(true);
    ShowCollation(view.collate);
    (view.portrait ? ui.portraitRadio : ui.landscapeRadio)->setChecked(true);
    // A store that cannot be read just offers no profiles here, since its problem is not shown.
    m_colors.Fill(DevMode(), ListColorProfiles().names);
    ShowQuickColors();
    ShowWatermarks(m_watermark.Activate());
    ui.layoutCombo->SelectValue(view.pagesPerSheet);
    ui.bordersCheck->setChecked(view.printPageBorders);
    ui.bordersCheck->setEnabled(view.bordersEnabled);
    m_preview->Refresh();
    // Read-outs are shown last, after the record has been activated.
    ShowReadOuts();
}

void CGeneralPg::ShowReadOuts() {
    const JobReadOuts readOuts = ReadOuts(DevMode());
    m_ui->paperSizeValue->setText(readOuts.paperSize);
    m_ui->paperSourceValue->setText(readOuts.paperSource);
    m_ui->outputBinValue->setText(readOuts.outputBin);
    m_ui->resolutionValue->setText(readOuts.resolution);
}

std::span<const Field> CGeneralPg::UndoFields() const {
    // Undo copies back these job fields as the driver sent them.
    return kJobUndoFields;
}

void CGeneralPg::OnUndo() {
    m_logic.Undo();
}

std::optional<PageProblem> CGeneralPg::OnValidate() {
    std::optional<PageProblem> problem =
        CheckIntegerField(m_ui->copiesEdit, kCopiesLow, kCopiesHigh);
    if (!problem && m_ui->copiesEdit->hasFocus()) {
        // Typed, and the page left without the box losing the focus first (Ctrl+Tab):
        // the count typed counts. A box the user is not in shows what it last wrote,
        // which another page (About's Restore Defaults) may have changed since.
        CommitCopies();
    }
    return problem;
}

void CGeneralPg::OnCommitField(QWidget* focus) {
    // The field keeps the focus and what it shows counts. (Enter anywhere else on
    // the page accepts the sheet, so no other control reaches here.)
    if (focus == m_ui->copiesEdit) {
        CommitCopies();
    } else {
        CommitList(focus);
    }
}

} // namespace orvante

/*
 * Shows the printer's N-up settings on a page and moves values between its controls and the record
 * through the MultiImageRules functions. OnCreate builds the controls and binds each numeric edit
 * to its slot in m_edits, which is kept in kNupNumbers order; it also attaches the step arrows and
 * wires the lists and check boxes. Check boxes and lists write the record as soon as they are
 * used, while a numeric edit writes only when it is left or Enter commits it, through StoreNumber.
 * OnRefresh shows the view that ActivateNup derives from the record, and OnValidate checks the
 * texts still in the edits. Changes to rows, columns or the N-up box refresh the preview.
 */
#include "paper/MultiImage.h"

#include "job/PreviewPane.h"
#include "paper/logic/PaperChoices.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/TypingLimit.h"
#include "sheet/UpDown.h"
#include "ui_MultiImage.h"

namespace orvante {

CMultiImage::CMultiImage(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::MultiImage>()) {}

CMultiImage::~CMultiImage() = default;

void CMultiImage::OnCreate() {
    Ui::MultiImage& ui = *m_ui;
    ui.setupUi(Content());
    SetHelpContexts(*this, help::kMultipleImagesPage,
                    {
                        {"nupCheck", help::kNupByPrinter},
                        {"rowsEdit", help::kNumberOfRows},
                        {"colsEdit", help::kNumberOfCols},
                        {"rowSpacingEdit", help::kRowSpacing},
                        {"colSpacingEdit", help::kColSpacing},
                        {"pageOrderCombo", help::kPageOrder},
                        {"logicalSizeCombo", help::kLogicalSize},
                        {"borderEdit", help::kBorderThickness},
                        {"scaleToFitCheck", help::kScalePageToFit},
                        {"firstEdit", help::kPageRangeFirst},
                        {"lastEdit", help::kPageRangeLast},
                    });
    ui.pageOrderCombo->FillFromTable(kPageOrders, 0);
    // The list starts at the value of the table's first paper size.
    ui.logicalSizeCombo->FillFromTable(kAllPaperSizes.data(), kAllPaperSizes.front().value);

    const struct {
        NupNumber number;
        QLineEdit* edit;
        CUpDown* arrows;
    } numbers[] = {
        {NupNumber::Rows, ui.rowsEdit, ui.rowsArrows},
        {NupNumber::Cols, ui.colsEdit, ui.colsArrows},
        {NupNumber::RowSpacing, ui.rowSpacingEdit, ui.rowSpacingArrows},
        {NupNumber::ColSpacing, ui.colSpacingEdit, ui.colSpacingArrows},
        {NupNumber::Border, ui.borderEdit, ui.borderArrows},
        {NupNumber::First, ui.firstEdit, ui.firstArrows},
        {NupNumber::Last, ui.lastEdit, ui.lastArrows},
    };
    for (const auto& [number, edit, arrows] : numbers) {
        const NupNumberField& row = NupNumberOf(number);
        // The slot is the row's offset in kNupNumbers, not its place in the local table, so
        // m_edits follows kNupNumbers order. OnRefresh and OnValidate index m_edits by that order.
        m_edits[static_cast<std::size_t>(&row - kNupNumbers.data())] = edit;
        // Any character may be typed (a text without a number stores 0); only
        // the length is limited, and never for a value shown from the record.
        LimitTyping(edit, row.maxChars, TypingUnit::Characters, TypingAccepts::Latin1);
        // The arrows step within the row's range, row.low to row.high.
        arrows->Attach(edit, row.low, row.high);
        // A stepped number counts once the field is left, as a typed one does.
        connect(arrows, &CUpDown::Stepped, edit, [edit] { edit->setFocus(Qt::OtherFocusReason); });
        CommitOnFocusOut({edit});
    }

    m_preview = CPreviewPane::Install(*ui.previewBox, CPreviewWnd::Of(App()),
                                      PreviewHost::MultipleImagesPage);

    connect(ui.nupCheck, &QCheckBox::clicked, this, [this](bool checked) {
        // The enabling of the three groups follows the record's rule after the write, not the
        // box's state directly.
        SetNupByPrinter(DevMode(), checked);
        ApplyEnabling(NupControlsEnabled(DevMode()));
        m_preview->Refresh();
    });
    connect(ui.scaleToFitCheck, &QCheckBox::clicked, this,
            [this](bool checked) { DevMode().SetInt(Field::dmScalePageToFit, checked ? 1 : 0); });
    // The lists write what the user picks; showing a value a list lacks (a
    // page order of 9, a source without a slot) never rewrites the record.
    connect(ui.pageOrderCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> order = m_ui->pageOrderCombo->SelectedValue()) {
            DevMode().SetInt(Field::dmPageOrder, *order);
        }
    });
    connect(ui.logicalSizeCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> size = m_ui->logicalSizeCombo->SelectedValue()) {
            StoreLogicalSize(DevMode(), *size);
        }
    });
}

// Looks up the edit in the slot that matches the number's row in kNupNumbers.
QLineEdit* CMultiImage::Edit(NupNumber number) const {
    for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
        if (kNupNumbers[i].number == number) {
            return m_edits[i];
        }
    }
    return nullptr; // every number has its row
}

namespace {

// The controls that ControlOf recognises. The check boxes are absent, so their focus maps to Other
// and commits nothing.
constexpr NupControl kCommitControls[] = {
    NupControl::Rows,       NupControl::Cols,      NupControl::RowSpacing,
    NupControl::ColSpacing, NupControl::First,     NupControl::Last,
    NupControl::Border,     NupControl::PageOrder, NupControl::LogicalSize,
};

} // namespace

QWidget* CMultiImage::Control(NupControl control) const {
    if (const std::optional<NupNumber> number = NupNumberAt(control)) {
        return Edit(*number);
    }
    if (control == NupControl::PageOrder) {
        return m_ui->pageOrderCombo;
    }
    if (control == NupControl::LogicalSize) {
        return m_ui->logicalSizeCombo;
    }
    return nullptr;
}

NupControl CMultiImage::ControlOf(const QWidget* widget) const {
    for (NupControl control : kCommitControls) {
        // The null test keeps a null widget from matching a control whose pointer is null.
        if (widget && widget == Control(control)) {
            return control;
        }
    }
    return NupControl::Other;
}

// Only numeric edits store on leaving; the lists have already written their pick when it was
// activated.
void CMultiImage::OnFieldLeft(QWidget* control) {
    if (const std::optional<NupNumber> number = NupNumberAt(ControlOf(control))) {
        StoreNumber(*number);
    }
}

void CMultiImage::StoreNumber(NupNumber number) {
    // The raw text is passed on, and StoreNupNumber decides what it stores. Only rows and columns
    // change the grid the preview draws.
    StoreNupNumber(DevMode(), number, Edit(number)->text().toStdString());
    if (number == NupNumber::Rows || number == NupNumber::Cols) {
        m_preview->Refresh();
    }
}

void CMultiImage::ApplyEnabling(bool enabled) {
    for (QWidget* group : {m_ui->numberUpGroup, m_ui->pageLayoutGroup, m_ui->pageRangeGroup}) {
        group->setEnabled(enabled);
    }
}

void CMultiImage::OnRefresh() {
    Ui::MultiImage& ui = *m_ui;
    // Setting texts from the record bypasses the typing limit, as the comment in OnCreate notes.
    const NupActivation view = ActivateNup(DevMode());
    ui.nupCheck->setChecked(view.nupChecked);
    for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
        m_edits[i]->setText(view.numbers[i]);
    }
    ui.pageOrderCombo->SelectValue(view.pageOrder);
    ui.logicalSizeCombo->SelectValue(view.logicalSize);
    ui.scaleToFitCheck->setChecked(view.scaleToFit);
    ApplyEnabling(view.controlsEnabled);
    m_preview->Refresh();
}

std::span<const Field> CMultiImage::UndoFields() const {
    return kNupUndoFields;
}

// Checks the texts in the edits, not the record, so a value that was typed but not yet left is
// checked too.
std::optional<PageProblem> CMultiImage::OnValidate() {
    std::array<QString, kNupNumbers.size()> texts;
    for (std::size_t i = 0; i < kNupNumbers.size(); ++i) {
        texts[i] = m_edits[i]->text();
    }
    const std::optional<NupProblem> problem = CheckNupNumbers(texts);
    if (!problem) {
        return std::nullopt;
    }
    QWidget* field = Edit(problem->number);
    if (!field->isEnabled()) {
        // The field cannot take the focus until the box is ticked again.
        field = m_ui->nupCheck;
    }
    return PageProblem{field, problem->message};
}

// Enter's handling depends on the focused control: a numeric field is stored before the focus
// moves to the control that AcceptStepFor names.
void CMultiImage::OnCommitField(QWidget* focus) {
    const NupControl control = ControlOf(focus);
    const NupAcceptStep step = AcceptStepFor(control);
    if (step.commit) {
        // A list has written its pick already; a numeric field writes now.
        if (const std::optional<NupNumber> number = NupNumberAt(control)) {
            StoreNumber(*number);
        }
    }
    if (step.moveTo) {
        Control(*step.moveTo)->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace orvante

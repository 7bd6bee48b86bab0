#include "job/GeneralPg.h"

#include "job/JobIcons.h"
#include "job/PreviewPane.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/RangeCheck.h"
#include "sheet/TypingLimit.h"
#include "ui_GeneralPg.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

namespace orvante {

CGeneralPg::CGeneralPg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::GeneralPg>()),
      m_logic(app.WorkingRecord()) {}

CGeneralPg::~CGeneralPg() = default;

void CGeneralPg::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kJobPage,
                    {
                        {"copiesEdit", help::kCopies},
                        {"copiesUpButton", help::kCopies},
                        {"copiesDownButton", help::kCopies},
                        {"collateRadio", help::kCollate},
                        {"uncollateRadio", help::kUncollate},
                        {"portraitRadio", help::kPortrait},
                        {"landscapeRadio", help::kLandscape},
                        {"colorCombo", help::kQuickColor},
                        {"watermarkCombo", help::kWatermark},
                        {"firstPageCheck", help::kFirstPageOnly},
                        {"editButton", help::kEditWatermark},
                        {"layoutCombo", help::kLayout},
                        {"bordersCheck", help::kPrintPageBorders},
                        {"previewBox", help::kJobPreview},
                        {"paperSizeValue", help::kJobReadOuts},
                        {"paperSourceValue", help::kJobReadOuts},
                        {"outputBinValue", help::kJobReadOuts},
                        {"resolutionValue", help::kJobReadOuts},
                    });
    LimitTyping(m_ui->copiesEdit, kCopiesChars);
    m_ui->layoutCombo->FillFromTable(kPagesPerSheetTable,
                                     static_cast<int>(DevMode().GetInt(Field::dmPagesPerSheet)));
    m_logic.Start();
    // The quick colour and watermark choices need the colour and watermark profile
    // stores, which this build does not have yet: shown, but not offered.
    m_ui->colorCombo->setEnabled(false);
    m_ui->watermarkCombo->setEnabled(false);
    m_ui->editButton->setEnabled(false);
    m_preview = CPreviewPane::Install(*m_ui->previewBox, App().Preview(), PreviewHost::JobPage);
    ConnectControls();
}

void CGeneralPg::ConnectControls() {
    Ui::GeneralPg& ui = *m_ui;
    ui.copiesEdit->installEventFilter(this);
    connect(ui.copiesUpButton, &QToolButton::clicked, this, [this] { StepCopies(1); });
    connect(ui.copiesDownButton, &QToolButton::clicked, this, [this] { StepCopies(-1); });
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
    connect(ui.bordersCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_logic.SetPrintPageBorders(checked); });
    connect(ui.firstPageCheck, &QCheckBox::clicked, this,
            [this](bool checked) { m_logic.SetFirstPageOnly(checked); });
}

bool CGeneralPg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->copiesEdit) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Another window taking over is no leaving.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                CommitCopies();
            }
        } else if (event->type() == QEvent::KeyPress) {
            // The up-down's keys, as on the arrows beside the box.
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                StepCopies(key == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return CDriverPage::eventFilter(watched, event);
}

void CGeneralPg::CommitCopies() {
    m_logic.CopiesLeft(m_ui->copiesEdit->text());
}

void CGeneralPg::StepCopies(int delta) {
    const int shown = LeadingInteger(m_ui->copiesEdit->text().toStdString());
    const int copies = std::clamp(shown + delta, kCopiesLow, kCopiesHigh);
    m_ui->copiesEdit->setText(QString::number(copies));
    CommitCopies();
}

void CGeneralPg::ShowCollation(bool collate) {
    m_ui->collateIcon->setPixmap(CollationIcon(collate));
}

void CGeneralPg::OnLayoutPicked() {
    if (const std::optional<int> pages = m_ui->layoutCombo->SelectedValue()) {
        m_ui->bordersCheck->setEnabled(m_logic.SetPagesPerSheet(*pages));
        m_preview->Refresh();
    }
}

void CGeneralPg::OnRefresh() {
    Ui::GeneralPg& ui = *m_ui;
    const JobView view = m_logic.Activate();
    ui.copiesEdit->setText(QString::number(view.copies));
    (view.collate ? ui.collateRadio : ui.uncollateRadio)->setChecked(true);
    ShowCollation(view.collate);
    (view.portrait ? ui.portraitRadio : ui.landscapeRadio)->setChecked(true);
    ui.colorIcon->setPixmap(QuickColorIcon(view.colorSetup));
    ui.firstPageCheck->setEnabled(view.watermarkOn);
    ui.firstPageCheck->setChecked(view.firstPageOnly);
    ui.layoutCombo->SelectValue(view.pagesPerSheet);
    ui.bordersCheck->setChecked(view.printPageBorders);
    ui.bordersCheck->setEnabled(view.bordersEnabled);
    m_preview->Refresh();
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
    return kJobUndoFields;
}

void CGeneralPg::OnUndo() {
    m_logic.Undo();
}

std::optional<PageProblem> CGeneralPg::OnValidate() {
    std::optional<PageProblem> problem =
        CheckIntegerField(m_ui->copiesEdit, kCopiesLow, kCopiesHigh);
    if (!problem) {
        // The count shown is the count sent, even when the box kept the focus.
        CommitCopies();
    }
    return problem;
}

void CGeneralPg::OnCommitField(QWidget* focus) {
    Ui::GeneralPg& ui = *m_ui;
    if (focus == ui.layoutCombo) {
        OnLayoutPicked();
        return;
    }
    if (focus == ui.copiesEdit) {
        CommitCopies();
        return;
    }
    ui.copiesEdit->setFocus(Qt::OtherFocusReason);
}

} // namespace orvante

/*
 * Connects the Output tab's controls to OutputPageLogic and the working record. Combos, check
 * boxes, radios and arrows write as soon as they are used. Typed fields write when they lose focus
 * or are committed, both through OnFieldLeft. OnRefresh takes an OutputView from the logic and
 * shows it, then works out which file and overlay controls are enabled by asking the logic rather
 * than reading the controls. OnValidate checks the file name, then the overlays, then the numeric
 * ranges, and reports the first problem together with the control to focus.
 */
#include "output/OutputPage.h"

#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/RangeCheck.h"
#include "sheet/TypingLimit.h"
#include "sheet/UserDialogs.h"
#include "ui_OutputPage.h"

#include <QCoreApplication>

namespace orvante {
namespace {

// Returns the value typed, as LeadingInteger reads it from the text; ranges are checked in
// OnValidate, not here.
int Number(const QLineEdit* edit) {
    return LeadingInteger(edit->text().toStdString());
}

// A list shows a value only when it holds it; otherwise the selection stays.
void ShowValue(CChoiceCombo* combo, const Choice* table, int value) {
    if (LabelForValue(table, value)) {
        combo->SelectValue(value);
    }
}

} // namespace

COutputPg::COutputPg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::OutputPage>()), m_logic(app) {}

COutputPg::~COutputPg() = default;

void COutputPg::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kOutputPage,
                    {
                        {"jobTimeoutEdit", help::kJobTimeout},
                        {"eodModeCombo", help::kEodMode},
                        {"eodPositionCombo", help::kEodPosition},
                        {"printerRadio", help::kOutputToPrinter},
                        {"epsRadio", help::kOutputEps},
                        {"fileRadio", help::kOutputPsFile},
                        {"fileNameEdit", help::kOutputFileName},
                        {"browseButton", help::kOutputBrowse},
                        {"useDscCheck", help::kUseDsc},
                        {"allowAppPostScriptCheck", help::kAllowAppPostScript},
                        {"useOverlaysCheck", help::kUseOverlays},
                        {"overlayNumberEdit", help::kOverlayNumber},
                        {"diskEdit", help::kOverlayDisk},
                        {"overlayFileEdit", help::kOverlayFile},
                        {"sheetRadio", help::kMapToSheet},
                        {"pageRadio", help::kMapToPage},
                        {"allPagesRadio", help::kAllPages},
                        {"firstPageRadio", help::kFirstPageOnly},
                        {"oddPagesRadio", help::kOddPages},
                        {"evenPagesRadio", help::kEvenPages},
                        {"complexRadio", help::kComplexPlacement},
                        {"firstEdit", help::kOverlayFirst},
                        {"cycleEdit", help::kOverlayCycle},
                    });
    // Typing limits are set before any value is shown or any signal connected.
    LimitTyping();
    Ui::OutputPage& ui = *m_ui;
    // The arrows' ranges are the same ranges OnValidate checks for these fields.
    ui.overlayNumberArrows->Attach(ui.overlayNumberEdit, 1, kOverlayCount);
    ui.firstArrows->Attach(ui.firstEdit, 1, 99);
    ui.cycleArrows->Attach(ui.cycleEdit, 1, 99);
    const DriverDevMode& devMode = DevMode();
    // The combos start on the record's current values; OnRefresh shows them again on each
    // activation.
    ui.eodModeCombo->FillFromTable(kEodModes, static_cast<int>(devMode.GetInt(Field::dmEodMode)));
    ui.eodPositionCombo->FillFromTable(kEodPositions,
                                       static_cast<int>(devMode.GetInt(Field::dmEodPosition)));
    ConnectControls();
}

void COutputPg::LimitTyping() {
    Ui::OutputPage& ui = *m_ui;
    using Unit = TypingUnit;
    using Accepts = TypingAccepts;
    // Each row gives an edit, its limit, whether the limit counts characters or encoded bytes,
    // which characters it takes, and a name that only the Latin-1 fields carry.
    const struct {
        QLineEdit* edit;
        int limit;
        Unit unit;
        Accepts accepts;
        QString what;
    } limits[] = {
        {ui.jobTimeoutEdit, 4, Unit::Characters, Accepts::Anything, {}},
        // What the record holds, so a name typed is the name stored.
        {ui.fileNameEdit,
         OutputPageLogic::kFileNameBytes,
         Unit::EncodedBytes,
         Accepts::Anything,
         {}},
        {ui.overlayNumberEdit, 1, Unit::Characters, Accepts::Anything, {}},
        {ui.diskEdit, OutputPageLogic::kVolumeChars, Unit::Characters, Accepts::Latin1,
         tr("An overlay's disk")},
        {ui.overlayFileEdit, OutputPageLogic::kOverlayNameChars, Unit::Characters, Accepts::Latin1,
         tr("An overlay's file name")},
        {ui.firstEdit, 2, Unit::Characters, Accepts::Anything, {}},
        {ui.cycleEdit, 2, Unit::Characters, Accepts::Anything, {}},
    };
    for (const auto& limit : limits) {
        // The call is qualified with the namespace because, inside the class, the unqualified name
        // finds this member function, which takes no arguments.
        orvante::LimitTyping(limit.edit, limit.limit, limit.unit, limit.accepts, limit.what);
    }
}

void COutputPg::ConnectControls() {
    Ui::OutputPage& ui = *m_ui;
    // A pick writes the record at once; leaving the combo writes the same value again through
    // OnFieldLeft.
    connect(ui.eodModeCombo, &QComboBox::activated, this,
            [this] { WriteSelected(m_ui->eodModeCombo, Field::dmEodMode); });
    connect(ui.eodPositionCombo, &QComboBox::activated, this,
            [this] { WriteSelected(m_ui->eodPositionCombo, Field::dmEodPosition); });
    for (const OutputChoice choice :
         {OutputChoice::Printer, OutputChoice::Eps, OutputChoice::File}) {
        // choice is captured by value, so each button's lambda keeps its own output choice.
        connect(ChoiceButton(choice), &QRadioButton::clicked, this, [this, choice] {
            m_logic.ChooseOutput(choice);
            ShowFileControls(choice);
        });
    }
    connect(ui.browseButton, &QPushButton::clicked, this, &COutputPg::OnBrowse);
    connect(ui.useDscCheck, &QCheckBox::clicked, this,
            [this](bool checked) { DevMode().SetInt(Field::dmUseDsc, checked ? 1 : 0); });
    connect(ui.allowAppPostScriptCheck, &QCheckBox::clicked, this, [this](bool checked) {
        DevMode().SetInt(Field::dmAllowAppPostScript, checked ? 1 : 0);
    });
    // Turning overlays on or off also changes which overlay controls are usable.
    connect(ui.useOverlaysCheck, &QCheckBox::clicked, this, [this](bool checked) {
        DevMode().SetInt(Field::dmUseOverlays, checked ? 1 : 0);
        ShowOverlayEnabling();
    });
    // Stepping switches to another overlay by the same path that typing a number and leaving the
    // field takes.
    connect(ui.overlayNumberArrows, &CUpDown::Stepped, this, &COutputPg::OnOverlayNumber);
    connect(ui.sheetRadio, &QRadioButton::clicked, this, [this] { m_logic.SetMapToPage(false); });
    connect(ui.pageRadio, &QRadioButton::clicked, this, [this] { m_logic.SetMapToPage(true); });
    for (const OverlayPlacement placement :
         {OverlayPlacement::All, OverlayPlacement::First, OverlayPlacement::Odd,
          OverlayPlacement::Even, OverlayPlacement::Complex}) {
        connect(PlacementButton(placement), &QRadioButton::clicked, this, [this, placement] {
            m_logic.SetPlacement(placement);
            ShowOverlayEnabling();
        });
    }
    connect(ui.firstArrows, &CUpDown::Stepped, this,
            [this](int first) { m_logic.SetFirst(first); });
    connect(ui.cycleArrows, &CUpDown::Stepped, this,
            [this](int cycle) { m_logic.SetCycle(cycle); });
    // These are the same controls OnCommitField keeps focus on, and each one has a branch in
    // OnFieldLeft.
    CommitOnFocusOut({ui.jobTimeoutEdit, ui.eodModeCombo, ui.eodPositionCombo, ui.fileNameEdit,
                      ui.overlayNumberEdit, ui.diskEdit, ui.overlayFileEdit, ui.firstEdit,
                      ui.cycleEdit});
}

void COutputPg::OnFieldLeft(QWidget* control) {
    Ui::OutputPage& ui = *m_ui;
    if (control == ui.jobTimeoutEdit) {
        // The time-out is written without a range check; an out-of-range value is caught by
        // OnValidate.
        DevMode().SetInt(Field::dmJobTimeout, Number(ui.jobTimeoutEdit));
    } else if (control == ui.eodModeCombo) {
        WriteSelected(ui.eodModeCombo, Field::dmEodMode);
    } else if (control == ui.eodPositionCombo) {
        WriteSelected(ui.eodPositionCombo, Field::dmEodPosition);
    } else if (control == ui.fileNameEdit) {
        OnFileNameLeft();
    } else if (control == ui.overlayNumberEdit) {
        // Typing a number switches overlays just as the arrows do.
        OnOverlayNumber(Number(ui.overlayNumberEdit));
    } else if (control == ui.diskEdit) {
        m_logic.StoreVolume(ui.diskEdit->text());
    } else if (control == ui.overlayFileEdit) {
        m_logic.StoreName(ui.overlayFileEdit->text());
    } else if (control == ui.firstEdit) {
        m_logic.SetFirst(Number(ui.firstEdit));
    } else if (control == ui.cycleEdit) {
        m_logic.SetCycle(Number(ui.cycleEdit));
    }
}

void COutputPg::OnRefresh() {
    // Every control below is set from this view; none reads the record directly.
    const OutputView view = m_logic.Activate();
    Ui::OutputPage& ui = *m_ui;
    ui.jobTimeoutEdit->setText(QString::number(view.jobTimeout));
    ShowValue(ui.eodModeCombo, kEodModes, view.eodMode);
    ShowValue(ui.eodPositionCombo, kEodPositions, view.eodPosition);
    ChoiceButton(view.choice)->setChecked(true);
    ui.fileNameEdit->setText(view.fileName);
    ShowFileControls(view.choice);
    ui.useOverlaysCheck->setChecked(view.useOverlays);
    // The check box keeps its stored state when overlays are not available; it is only disabled.
    ui.useOverlaysCheck->setEnabled(view.overlaysAvailable);
    ShowOverlay(view.overlay);
    // Runs after ShowOverlay so that enabling reflects the overlay just shown, as the logic
    // reports it.
    ShowOverlayEnabling();
    ui.useDscCheck->setChecked(view.useDsc);
    ui.allowAppPostScriptCheck->setChecked(view.allowAppPostScript);
}

void COutputPg::ShowFileControls(OutputChoice choice) {
    // EPS and file output both need a file name, so only printer output disables the name edit and
    // Browse.
    const bool toFile = choice != OutputChoice::Printer;
    m_ui->fileNameEdit->setEnabled(toFile);
    m_ui->browseButton->setEnabled(toFile);
}

void COutputPg::ShowOverlay(const OverlayView& overlay) {
    Ui::OutputPage& ui = *m_ui;
    ui.overlayNumberEdit->setText(QString::number(overlay.number));
    ui.diskEdit->setText(overlay.volume);
    ui.overlayFileEdit->setText(overlay.name);
    PlacementButton(overlay.placement)->setChecked(true);
    (overlay.mapToPage ? ui.pageRadio : ui.sheetRadio)->setChecked(true);
    ui.firstEdit->setText(QString::number(overlay.first));
    ui.cycleEdit->setText(QString::number(overlay.cycle));
}

void COutputPg::ShowOverlayEnabling() {
    Ui::OutputPage& ui = *m_ui;
    // With overlays off the whole group is disabled, including mapping and placement; first and
    // cycle have their own test in the logic.
    const bool on = m_logic.OverlaysOn();
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui.overlayNumberLabel, ui.overlayNumberEdit, ui.overlayNumberArrows, ui.diskLabel,
             ui.diskEdit, ui.overlayFileLabel, ui.overlayFileEdit, ui.mappingGroup,
             ui.placementGroup}) {
        control->setEnabled(on);
    }
    const bool firstAndCycle = m_logic.FirstAndCycleOn();
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui.firstLabel, ui.firstEdit, ui.firstArrows, ui.cycleLabel,
                                         ui.cycleEdit, ui.cycleArrows}) {
        control->setEnabled(firstAndCycle);
    }
}

void COutputPg::OnOverlayNumber(int number) {
    // The disk and file text still in the edits goes with the switch, and the edits are then
    // filled from the OverlayView the logic returns.
    ShowOverlay(
        m_logic.SwitchOverlay(number, m_ui->diskEdit->text(), m_ui->overlayFileEdit->text()));
    ShowOverlayEnabling();
}

void COutputPg::OnFileNameLeft() {
    m_logic.CheckFileName(m_ui->fileNameEdit->text(), Prompts());
    // The edit is set back to the name the logic keeps, which after the check and its prompts can
    // differ from what was typed.
    m_ui->fileNameEdit->setText(m_logic.FileName());
}

void COutputPg::OnBrowse() {
    const FileChooserSetup chooser = m_logic.Chooser();
    const QString chosen = UserDialogs::SaveFileName(this, chooser.caption, chooser.initialName,
                                                     chooser.filter, chooser.defaultSuffix);
    // Only an accepted name reaches the edit; otherwise the edit keeps its text.
    if (m_logic.TakeChosenFile(chosen, Prompts()) == NameCheck::Accepted) {
        m_ui->fileNameEdit->setText(m_logic.FileName());
    }
}

std::span<const Field> COutputPg::UndoFields() const {
    return kOutputUndoFields;
}

std::optional<PageProblem> COutputPg::OnValidate() {
    Ui::OutputPage& ui = *m_ui;
    // A missing output file name is reported before anything about overlays.
    if (m_logic.FileNameMissing()) {
        return PageProblem{ui.fileNameEdit,
                           QCoreApplication::translate("OutputPage", kNullOutputFileText),
                           QCoreApplication::translate("OutputPage", kNullOutputFileCaption),
                           QMessageBox::Warning};
    }
    // The shown overlay's disk and file text are stored first, so the check below includes edits
    // not yet committed.
    m_logic.StoreVolume(ui.diskEdit->text());
    m_logic.StoreName(ui.overlayFileEdit->text());
    if (const std::optional<OverlayProblem> problem = m_logic.CheckOverlays()) {
        // The failing overlay is shown first, so the message points at it.
        OnOverlayNumber(problem->number);
        // Any part other than Disk is reported against the overlay file edit.
        if (problem->part == OverlayProblem::Part::Disk) {
            return PageProblem{
                ui.diskEdit, QCoreApplication::translate("OutputPage", kInvalidOverlayDiskText),
                QCoreApplication::translate("OutputPage", kInvalidOverlayDiskCaption),
                QMessageBox::Warning};
        }
        return PageProblem{ui.overlayFileEdit,
                           QCoreApplication::translate("OutputPage", kInvalidOverlayFileText),
                           QCoreApplication::translate("OutputPage", kInvalidOverlayFileCaption),
                           QMessageBox::Warning};
    }
    // Disabled fields are not checked: the user could not correct them.
    const struct {
        QLineEdit* edit;
        int low;
        int high;
        bool inUse;
    } ranges[] = {
        {ui.jobTimeoutEdit, 0, 3000, true},
        {ui.overlayNumberEdit, 1, kOverlayCount, m_logic.OverlaysOn()},
        {ui.firstEdit, 1, 99, m_logic.FirstAndCycleOn()},
        {ui.cycleEdit, 1, 99, m_logic.FirstAndCycleOn()},
    };
    // For example, with OverlaysOn() and FirstAndCycleOn() both false, only the time-out is
    // checked against 0 to 3000.
    for (const auto& range : ranges) {
        if (range.inUse) {
            if (std::optional<PageProblem> problem =
                    CheckIntegerField(range.edit, range.low, range.high)) {
                // The first failing field in the table's order is returned, and the fields after
                // it are not checked.
                return problem;
            }
        }
    }
    return std::nullopt;
}

void COutputPg::OnCommitField(QWidget* focus) {
    Ui::OutputPage& ui = *m_ui;
    // These are the controls whose value is committed in place; the list matches the one given to
    // CommitOnFocusOut.
    const QWidget* const keepFocus[] = {
        ui.jobTimeoutEdit,  ui.eodModeCombo,      ui.eodPositionCombo,
        ui.fileNameEdit,    ui.overlayNumberEdit, ui.diskEdit,
        ui.overlayFileEdit, ui.firstEdit,         ui.cycleEdit,
    };
    for (const QWidget* control : keepFocus) {
        if (focus == control) {
            // The value typed or picked counts, and the focus stays.
            OnFieldLeft(focus);
            return;
        }
    }
    // From any other control, focus moves to the job time-out edit.
    ui.jobTimeoutEdit->setFocus(Qt::OtherFocusReason);
}

QRadioButton* COutputPg::ChoiceButton(OutputChoice choice) const {
    switch (choice) {
    case OutputChoice::Eps:
        return m_ui->epsRadio;
    case OutputChoice::File:
        return m_ui->fileRadio;
    case OutputChoice::Printer:
        // Printer, like any value outside the enum, falls through to the printer button.
        break;
    }
    return m_ui->printerRadio;
}

QRadioButton* COutputPg::PlacementButton(OverlayPlacement placement) const {
    switch (placement) {
    case OverlayPlacement::First:
        return m_ui->firstPageRadio;
    case OverlayPlacement::Odd:
        return m_ui->oddPagesRadio;
    case OverlayPlacement::Even:
        return m_ui->evenPagesRadio;
    case OverlayPlacement::Complex:
        return m_ui->complexRadio;
    case OverlayPlacement::All:
        // All, like any value outside the enum, falls through to the all-pages button.
        break;
    }
    return m_ui->allPagesRadio;
}

} // namespace orvante

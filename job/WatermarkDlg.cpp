/*
 * Runs the Edit Watermark dialog over the working record's watermark block. The constructor builds
 * the controls, opens the editor logic on the record and the profile store, and fills the controls
 * from the record; only then does it connect their signals. After that, a control's signal, or
 * focus leaving a field (m_leaving calls OnFieldLeft, which calls Leave), reaches a handler. The
 * handler writes the record, mostly through m_logic, copies back what the record now holds into
 * the companion controls, and refreshes the preview. m_filling stops change signals from writing
 * the record while controls are being filled, and m_checking stops a refusal's message box from
 * starting another check. EditWatermark runs the dialog modally and puts the block back on Cancel.
 */
#include "job/WatermarkDlg.h"

#include "job/PreviewPane.h"
#include "job/logic/WatermarkProfiles.h"
#include "link/DriverUIApp.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/AltKeyGuard.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/ScreenFit.h"
#include "sheet/TypingLimit.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "sheet/WheelGuard.h"
#include "ui_WatermarkDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>

namespace orvante {
namespace {

// The caption of the dialog's messages: the program's title.
QString ProgramTitle() {
    // The translation context is the sheet's, so the dialog's message captions use the same
    // translated title as the sheet.
    return QCoreApplication::translate("orvante::CDriverSheet", "ORVANTE Printer Driver");
}

// Typing limits of the number boxes.
constexpr int kGrayBoxChars = 3;
constexpr int kAngleBoxChars = 3;
constexpr int kOffsetBoxChars = 4;

// Reads a record field as int, the type the controls and widgets take.
int Int(const DriverDevMode& devMode, Field field) {
    return static_cast<int>(devMode.GetInt(field));
}

// Selects the entry whose item data equals value; when no entry has it, findData gives -1 and the
// combo is left with no current entry.
void SelectData(QComboBox* combo, int value) {
    combo->setCurrentIndex(combo->findData(value));
}

// How far a key in the name field moves through the name list; 0 for other keys.
int ListStep(int key) {
    // Page keys move five entries at a time; eventFilter clamps the resulting row to the list.
    constexpr int kPage = 5;
    switch (key) {
    case Qt::Key_Up:
        return -1;
    case Qt::Key_Down:
        return 1;
    case Qt::Key_PageUp:
        return -kPage;
    case Qt::Key_PageDown:
        return kPage;
    default:
        return 0;
    }
}

} // namespace

// The order of steps matters. The preview pane is installed before FillControls, which ends in
// RefreshPreview through m_preview. Signals are connected only after the first fill, so the fill's
// setText and setChecked calls write nothing back into the record.
CWatermarkDlg::CWatermarkDlg(CDriverUIApp& app, RegistryStore& store, QWidget* parent)
    : QDialog(parent), m_app(app), m_ui(std::make_unique<Ui::WatermarkDlg>()),
      m_logic(app.WorkingRecord(), store) {
    // Also when it runs without the sheet: an Alt+letter that is no mnemonic must not type
    // into the name field and so load another profile.
    InstallAltKeyGuard();
    m_ui->setupUi(this);
    setObjectName(QString::fromLatin1(kClassName));
    SetUpControls();
    FitToScreenOnShow(*this);
    m_preview = CPreviewPane::Install(*m_ui->previewGroup, CPreviewWnd::Of(app),
                                      PreviewHost::WatermarkDialog);
    m_logic.Open();
    ShowNames();
    // When Open leaves no stored profile selected, the field shows the block's own name; otherwise
    // ShowNames has already put the selected entry's name there.
    if (m_logic.Selected() < 0) {
        m_ui->nameEdit->setText(m_logic.Name());
    }
    FillControls();
    ConnectControls();
    m_ui->nameEdit->setFocus(Qt::OtherFocusReason);
    // The whole name is selected so that typing replaces it.
    m_ui->nameEdit->selectAll();
}

// Defaulted here, where Ui::WatermarkDlg is a complete type, because the unique_ptr member's
// deleter needs the full type and the header only forward-declares it.
CWatermarkDlg::~CWatermarkDlg() = default;

// The record is fetched from the application on each call rather than held, so every handler
// writes the run's current working record.
DriverDevMode& CWatermarkDlg::Record() {
    return m_app.WorkingRecord();
}

void CWatermarkDlg::SetUpControls() {
    Ui::WatermarkDlg& ui = *m_ui;
    // Help topics are bound by object name, so the keys must match the names given in the form.
    SetHelpContexts(*this, help::kEditWatermarkDialog,
                    {
                        {"nameEdit", help::kWatermarkName},
                        {"nameList", help::kWatermarkName},
                        {"newButton", help::kWatermarkNew},
                        {"deleteButton", help::kWatermarkDelete},
                        {"textEdit", help::kWatermarkText},
                        {"fontCombo", help::kWatermarkFont},
                        {"sizeEdit", help::kWatermarkSize},
                        {"styleCombo", help::kWatermarkStyle},
                        {"grayRadio", help::kWatermarkGray},
                        {"grayEdit", help::kWatermarkGray},
                        {"graySlider", help::kWatermarkGray},
                        {"colorRadio", help::kWatermarkColor},
                        {"colorCombo", help::kWatermarkColor},
                        {"centerRadio", help::kWatermarkPosition},
                        {"relativeRadio", help::kWatermarkPosition},
                        {"xEdit", help::kWatermarkPosition},
                        {"yEdit", help::kWatermarkPosition},
                        {"angleEdit", help::kWatermarkAngle},
                        {"angleSlider", help::kWatermarkAngle},
                        {"backgroundCheck", help::kWatermarkBackground},
                        {"outlineCheck", help::kWatermarkOutline},
                        {"defaultButton", help::kWatermarkDefault},
                    });
    // OK is drawn as the default button, but Enter reaching the dialog goes to keyPressEvent,
    // which moves the focus instead.
    ui.okButton->setDefault(true);
    // The name's length is checked on OK, with its own message.
    LimitTyping(ui.nameEdit, kNoTypingLimit, TypingUnit::Characters, TypingAccepts::Latin1,
                QCoreApplication::translate("WatermarkEditor", kWatermarkNameWhat));
    // The text box takes only Latin-1 characters, up to kWatermarkTextMaxChars of them.
    LimitTyping(ui.textEdit, kWatermarkTextMaxChars, TypingUnit::Characters, TypingAccepts::Latin1,
                tr("The watermark text"));
    LimitTyping(ui.grayEdit, kGrayBoxChars);
    LimitTyping(ui.angleEdit, kAngleBoxChars);
    LimitTyping(ui.xEdit, kOffsetBoxChars);
    LimitTyping(ui.yEdit, kOffsetBoxChars);
    // Each up-down is tied to its edit box, with the same range the logic uses; Leave and
    // ShowOffsets set their positions from the record after each change.
    ui.sizeUpDown->SetBuddy(ui.sizeEdit);
    ui.sizeUpDown->SetRange(kWatermarkSizeRange.low, kWatermarkSizeRange.high);
    ui.xUpDown->SetBuddy(ui.xEdit);
    ui.xUpDown->SetRange(kOffsetXRange.low, kOffsetXRange.high);
    ui.xUpDown->SetStep(kOffsetStep);
    ui.yUpDown->SetBuddy(ui.yEdit);
    ui.yUpDown->SetRange(kOffsetYRange.low, kOffsetYRange.high);
    ui.yUpDown->SetStep(kOffsetStep);
    ui.graySlider->setRange(kGrayRange.low, kGrayRange.high);
    ui.angleSlider->setRange(kAngleRange.low, kAngleRange.high);
    // The colour list starts on its first entry; FillControls selects the record's colour only
    // when the block is in colour.
    ui.colorCombo->FillFromTable(WatermarkColorTable, 0);
    // Font and style start on the record's values here; FillControls selects them again on each
    // refill.
    ui.fontCombo->FillFromTable(PostScriptFamilyTable, Int(Record(), Field::dmWatermarkFontIndex));
    ui.styleCombo->FillFromTable(WatermarkStyleTable, Int(Record(), Field::dmWatermarkStyle));
    // The name field and its list are one box, as an always-open combo box: the focus stays
    // in the field, whose arrow keys move through the list.
    ui.nameList->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no focus of its own, a click on a row still changes the current row, which reaches
    // OnNamePicked, while the keyboard stays in the name field.
    ui.nameList->setFocusPolicy(Qt::NoFocus);
    FitLongestName();
    GuardWheelOnChildren(*this);
}

void CWatermarkDlg::FitLongestName() {
    Ui::WatermarkDlg& ui = *m_ui;
    // Every entry's whole name is its tooltip, read however narrow the list is.
    QListWidget* list = ui.nameList;
    // Connected before ShowNames first fills the list, so every row that addItems inserts, from
    // first to last inclusive, gets its tooltip.
    connect(list->model(), &QAbstractItemModel::rowsInserted, list,
            [list](const QModelIndex&, int first, int last) {
                for (int row = first; row <= last; ++row) {
                    list->item(row)->setToolTip(list->item(row)->text());
                }
            });
    // The longest name the store takes, in the widest letters it may use, shows whole.
    const QFontMetrics metrics(ui.nameEdit->font());
    int widest = 0;
    // Scans the printable Latin-1 code points, the only ones the name field accepts, for the
    // widest advance in the field's font.
    for (char16_t code = 0x20; code <= 0xFF; ++code) {
        if (QChar(code).isPrint()) {
            widest = std::max(widest, metrics.horizontalAdvance(QChar(code)));
        }
    }
    // For example, a widest advance of 10 pixels with a 20-character limit gives 200 pixels of
    // text.
    const int text = widest * static_cast<int>(kWatermarkNameMaxChars);
    QStyle* style = ui.nameEdit->style();
    // A line edit's text sits 2 pixels in from each side, and the cursor takes one more.
    constexpr int kEditTextMargins = 2 * 2 + 1;
    const QMargins margins = ui.nameEdit->textMargins();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, ui.nameEdit);
    // The field's minimum width is the text, the fixed edit margins, any extra text margins, and
    // the frame on both sides.
    ui.nameEdit->setMinimumWidth(text + kEditTextMargins + margins.left() + margins.right() +
                                 2 * frame);
    // An entry's text has the focus frame's margin and a pixel on each side; the list
    // keeps room for its vertical scroll bar.
    const int itemMargins =
        2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // The list needs the same text width plus the item margins, its frame on both sides, and a
    // scroll bar's width.
    list->setMinimumWidth(text + itemMargins + 2 * list->frameWidth() +
                          style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list));
    // Only where the screen has the room: on a narrower one the field scrolls its text and the
    // list sideways, and the rest of the dialog stays in view.
    layout()->activate();
    if (sizeHint().width() > screen()->availableGeometry().width()) {
        ui.nameEdit->setMinimumWidth(0);
        list->setMinimumWidth(0);
    }
}

void CWatermarkDlg::ConnectControls() {
    Ui::WatermarkDlg& ui = *m_ui;
    // ShowNames blocks the list's signals, so only user moves and eventFilter's arrow keys reach
    // OnNamePicked.
    connect(ui.nameList, &QListWidget::currentRowChanged, this, &CWatermarkDlg::OnNamePicked);
    // textEdited fires only for the user's typing, not for setText. The blocker keeps clearing the
    // row from reaching OnNamePicked.
    connect(ui.nameEdit, &QLineEdit::textEdited, this, [this] {
        // A typed name replaces the chosen entry.
        m_logic.Select(-1);
        const QSignalBlocker blocker(m_ui->nameList);
        m_ui->nameList->setCurrentRow(-1);
        m_ui->nameList->clearSelection();
    });
    // A pick in a combo or a step of an up-down is applied at once, as if the field had been left;
    // Leave's result is not used here.
    connect(ui.fontCombo, &QComboBox::activated, this, [this] { Leave(m_ui->fontCombo); });
    connect(ui.styleCombo, &QComboBox::activated, this, [this] { Leave(m_ui->styleCombo); });
    connect(ui.colorCombo, &QComboBox::activated, this, &CWatermarkDlg::OnColorPicked);
    connect(ui.sizeUpDown, &CUpDown::Stepped, this, [this] { Leave(m_ui->sizeEdit); });
    connect(ui.xUpDown, &CUpDown::Stepped, this, [this] { Leave(m_ui->xEdit); });
    connect(ui.yUpDown, &CUpDown::Stepped, this, [this] { Leave(m_ui->yEdit); });
    connect(ui.grayRadio, &QRadioButton::clicked, this, [this] {
        m_logic.ChooseGray();
        ShowEnables();
        ShowGray();
        RefreshPreview();
    });
    connect(ui.colorRadio, &QRadioButton::clicked, this, &CWatermarkDlg::OnColorClicked);
    // Skipped while filling. The edit box shows the darkness as slid, and SlideGray turns it into
    // the record's shade.
    connect(ui.graySlider, &QSlider::valueChanged, this, [this](int darkness) {
        if (m_filling) {
            return;
        }
        m_logic.SlideGray(darkness);
        m_ui->grayEdit->setText(QString::number(darkness));
        RefreshPreview();
    });
    // The angle goes straight into the record, and the box shows the same value.
    connect(ui.angleSlider, &QSlider::valueChanged, this, [this](int angle) {
        if (m_filling) {
            return;
        }
        Record().SetInt(Field::dmWatermarkAngle, angle);
        m_ui->angleEdit->setText(QString::number(angle));
        RefreshPreview();
    });
    // The position radios write 0 or 1 into the relative flag and enable or disable the offset
    // controls.
    connect(ui.centerRadio, &QRadioButton::clicked, this, [this] {
        Record().SetInt(Field::dmWatermarkRelative, 0);
        ShowEnables();
    });
    connect(ui.relativeRadio, &QRadioButton::clicked, this, [this] {
        Record().SetInt(Field::dmWatermarkRelative, 1);
        ShowEnables();
    });
    // clicked carries the new check state, which is stored as 1 or 0.
    connect(ui.backgroundCheck, &QCheckBox::clicked, this, [this](bool checked) {
        Record().SetInt(Field::dmWatermarkBackground, checked ? 1 : 0);
    });
    connect(ui.outlineCheck, &QCheckBox::clicked, this,
            [this](bool checked) { Record().SetInt(Field::dmWatermarkOutline, checked ? 1 : 0); });
    connect(ui.newButton, &QPushButton::clicked, this, &CWatermarkDlg::OnNew);
    connect(ui.deleteButton, &QPushButton::clicked, this, &CWatermarkDlg::OnDelete);
    connect(ui.defaultButton, &QPushButton::clicked, this, &CWatermarkDlg::OnDefault);
    connect(ui.okButton, &QPushButton::clicked, this, &CWatermarkDlg::OnOk);
    // Cancel only rejects; EditWatermark restores the block afterwards.
    connect(ui.cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui.helpButton, &QPushButton::clicked, this,
            [this] { ShowHelp(help::kEditWatermarkDialog); });
    // F1 gives the focused control's topic, while the Help button always gives the dialog's.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { ShowHelp(HelpContextForFocus()); });

    // The name field's arrow keys move through the name list.
    ui.nameEdit->installEventFilter(this);
    // m_leaving calls OnFieldLeft when the focus leaves any of these controls.
    m_leaving.Watch({ui.nameEdit, ui.textEdit, ui.fontCombo, ui.sizeEdit, ui.styleCombo,
                     ui.grayEdit, ui.colorCombo, ui.xEdit, ui.yEdit, ui.angleEdit});
}

// Rebuilds the list only when the logic's names revision differs from the one last shown; the
// current row is set on every call. The blocker keeps clear and setCurrentRow from reaching
// OnNamePicked.
void CWatermarkDlg::ShowNames() {
    QListWidget* list = m_ui->nameList;
    const QSignalBlocker blocker(list);
    if (m_shownNamesRevision != m_logic.NamesRevision()) {
        m_shownNamesRevision = m_logic.NamesRevision();
        list->clear();
        QStringList names;
        names.reserve(static_cast<qsizetype>(m_logic.Names().size()));
        for (const std::string& name : m_logic.Names()) {
            // The store's names are byte strings read as Latin-1, the same set the name field
            // accepts.
            names.append(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
        }
        list->addItems(names);
    }
    list->setCurrentRow(m_logic.Selected());
    // Row -1 leaves no current item, and clearSelection also drops any highlight left behind.
    if (m_logic.Selected() < 0) {
        list->clearSelection();
    } else {
        m_ui->nameEdit->setText(list->item(m_logic.Selected())->text());
    }
}

void CWatermarkDlg::FillControls() {
    // m_filling stays set until every control holds the record's value; the sliders are also
    // blocked, because setValue would otherwise write back through their handlers.
    m_filling = true;
    const DriverDevMode& record = Record();
    Ui::WatermarkDlg& ui = *m_ui;
    const QString text = RecordText(record, Field::dmWatermarkText);
    // An empty text shows the block's name instead; for example, a block named "Draft" with no
    // text shows "Draft" in the text box.
    ui.textEdit->setText(text.isEmpty() ? RecordText(record, Field::dmWatermarkName) : text);
    SelectData(ui.fontCombo, Int(record, Field::dmWatermarkFontIndex));
    SelectData(ui.styleCombo, Int(record, Field::dmWatermarkStyle));
    const int size = Int(record, Field::dmWatermarkSize);
    ui.sizeEdit->setText(QString::number(size));
    ui.sizeUpDown->SetPosition(size);
    const bool inColor = Int(record, Field::dmWatermarkInColor) == 1;
    (inColor ? ui.colorRadio : ui.grayRadio)->setChecked(true);
    // In colour the list shows the block's colour; in grayscale it keeps its entry.
    if (inColor) {
        SelectData(ui.colorCombo, Int(record, Field::dmWatermarkShade));
    }
    ShowGray();
    const bool relative = Int(record, Field::dmWatermarkRelative) == 1;
    (relative ? ui.relativeRadio : ui.centerRadio)->setChecked(true);
    ShowOffsets();
    const int angle = Int(record, Field::dmWatermarkAngle);
    ui.angleEdit->setText(QString::number(angle));
    {
        const QSignalBlocker blocker(ui.angleSlider);
        ui.angleSlider->setValue(angle);
    }
    ui.backgroundCheck->setChecked(Int(record, Field::dmWatermarkBackground) == 1);
    ui.outlineCheck->setChecked(Int(record, Field::dmWatermarkOutline) == 1);
    ShowEnables();
    m_filling = false;
    // The preview is refreshed once, after filling ends.
    RefreshPreview();
}

void CWatermarkDlg::RefreshPreview() {
    m_preview->Refresh();
}

void CWatermarkDlg::ShowGray() {
    // The box and the slider show darkness, whichever mode the block is in.
    const int darkness = kGrayRange.high - Int(Record(), Field::dmWatermarkShade);
    m_ui->grayEdit->setText(QString::number(darkness));
    const QSignalBlocker blocker(m_ui->graySlider);
    m_ui->graySlider->setValue(darkness);
}

void CWatermarkDlg::ShowOffsets() {
    const int x = Int(Record(), Field::dmWatermarkOffsetX);
    const int y = Int(Record(), Field::dmWatermarkOffsetY);
    m_ui->xEdit->setText(QString::number(x));
    m_ui->yEdit->setText(QString::number(y));
    m_ui->xUpDown->SetPosition(x);
    m_ui->yUpDown->SetPosition(y);
}

void CWatermarkDlg::ShowEnables() {
    Ui::WatermarkDlg& ui = *m_ui;
    // The gray controls follow the gray radio, and the colour list the opposite; the offset boxes
    // follow the relative radio. The radios' states are read here, not the record's.
    const bool gray = ui.grayRadio->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(ui.grayEdit), static_cast<QWidget*>(ui.graySlider),
          static_cast<QWidget*>(ui.whiteLabel), static_cast<QWidget*>(ui.blackLabel)}) {
        control->setEnabled(gray);
    }
    ui.colorCombo->setEnabled(!gray);
    const bool relative = ui.relativeRadio->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(ui.xLabel), static_cast<QWidget*>(ui.xEdit),
                             static_cast<QWidget*>(ui.xUpDown), static_cast<QWidget*>(ui.yLabel),
                             static_cast<QWidget*>(ui.yEdit), static_cast<QWidget*>(ui.yUpDown)}) {
        control->setEnabled(relative);
    }
}

bool CWatermarkDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_ui->nameEdit && event->type() == QEvent::KeyPress) {
        // Only the list keys are taken; all other keys reach the field as usual.
        if (const int step = ListStep(static_cast<QKeyEvent*>(event)->key()); step != 0) {
            QListWidget* list = m_ui->nameList;
            // With no current row, a downward key starts at the first entry and an upward key at
            // the last. For example, with three entries and row 1, PageDown gives 6, which is
            // clamped to 2.
            const int row = list->currentRow() < 0 ? (step > 0 ? 0 : list->count() - 1)
                                                   : list->currentRow() + step;
            // This change of row is not blocked, so it reaches OnNamePicked and loads that
            // profile; returning true keeps the key from the field.
            list->setCurrentRow(std::clamp(row, 0, list->count() - 1));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// True lets the focus go. A focus change caused by a check's own message box, or a move to Cancel,
// passes unchecked.
bool CWatermarkDlg::OnFieldLeft(QWidget* control) {
    // A check's own message box is no leaving; going to Cancel throws the edits away, so
    // nothing is checked on the way.
    if (m_checking || QApplication::focusWidget() == m_ui->cancelButton) {
        return true;
    }
    return Leave(control);
}

bool CWatermarkDlg::Leave(QWidget* control) {
    Ui::WatermarkDlg& ui = *m_ui;
    DriverDevMode& record = Record();
    if (control == ui.nameEdit) {
        // The name is never refused here, and OnNameLeft refreshes the preview itself through
        // FillControls when the block changes.
        OnNameLeft();
        return true;
    }
    if (control == ui.textEdit) {
        m_logic.LeaveText(ui.textEdit->text());
    } else if (control == ui.fontCombo) {
        // An empty SelectedValue, meaning no entry is chosen, changes nothing.
        if (const std::optional<int> value = ui.fontCombo->SelectedValue()) {
            m_logic.ChooseFont(*value);
        }
    } else if (control == ui.styleCombo) {
        if (const std::optional<int> value = ui.styleCombo->SelectedValue()) {
            m_logic.ChooseStyle(*value);
        }
    } else if (control == ui.colorCombo) {
        OnColorPicked();
    } else if (control == ui.sizeEdit) {
        // On a refusal, Check has already shown the message and put the focus back; returning
        // false skips the refresh and tells FieldLeaving that the focus was taken back.
        if (!Check(m_logic.LeaveSize(ui.sizeEdit->text()), ui.sizeEdit)) {
            return false;
        }
        // The up-down is set from the record, not from the text, so it shows whatever value the
        // logic stored.
        ui.sizeUpDown->SetPosition(Int(record, Field::dmWatermarkSize));
    } else if (control == ui.grayEdit) {
        if (!Check(m_logic.LeaveGray(ui.grayEdit->text()), ui.grayEdit)) {
            return false;
        }
        const QSignalBlocker blocker(ui.graySlider);
        ui.graySlider->setValue(kGrayRange.high - Int(record, Field::dmWatermarkShade));
    } else if (control == ui.angleEdit) {
        if (!Check(m_logic.LeaveAngle(ui.angleEdit->text()), ui.angleEdit)) {
            return false;
        }
        const QSignalBlocker blocker(ui.angleSlider);
        ui.angleSlider->setValue(Int(record, Field::dmWatermarkAngle));
    } else if (control == ui.xEdit || control == ui.yEdit) {
        // Both boxes are handed over together, whichever of them was left.
        m_logic.LeaveOffsets(ui.xEdit->text(), ui.yEdit->text());
        ui.xUpDown->SetPosition(Int(record, Field::dmWatermarkOffsetX));
        ui.yUpDown->SetPosition(Int(record, Field::dmWatermarkOffsetY));
    }
    RefreshPreview();
    return true;
}

// An empty problem passes. m_checking covers both the message box and the refocus, so the focus
// changes they cause are not checked again by OnFieldLeft.
bool CWatermarkDlg::Check(const std::optional<QString>& problem, QLineEdit* field) {
    if (!problem) {
        return true;
    }
    m_checking = true;
    ShowMessage(*problem);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    m_checking = false;
    return false;
}

void CWatermarkDlg::ShowMessage(const QString& text) {
    UserDialogs::Message(this, QMessageBox::Warning, ProgramTitle(), text);
}

void CWatermarkDlg::OnNamePicked(int row) {
    // Skipped during a fill and for row -1, which comes from clearing the list.
    if (m_filling || row < 0) {
        return;
    }
    // Selects the picked row in the logic, then runs the same name handling as leaving the field.
    m_logic.Select(row);
    OnNameLeft();
}

void CWatermarkDlg::OnNameLeft() {
    // The block is read before the name is chosen, so the controls are refilled only when choosing
    // the name actually changed the block; edits made in other controls survive otherwise.
    const WatermarkProfile before = ReadWatermarkBlock(Record());
    if (m_logic.ChooseName(m_ui->nameEdit->text())) {
        // A name that cannot be saved is told on OK, not on leaving the field, so that the
        // user can set the other controls first; the block keeps its name meanwhile.
        return;
    }
    ShowNames();
    m_ui->nameEdit->setText(m_logic.Name());
    m_ui->nameEdit->selectAll();
    if (ReadWatermarkBlock(Record()) != before) {
        FillControls();
    }
}

// Picking a colour changes the shade, so the gray box and slider follow it.
void CWatermarkDlg::OnColorPicked() {
    m_logic.PickColor(m_ui->colorCombo->SelectedValue());
    ShowGray();
    RefreshPreview();
}

// Switching to colour takes the listed colour's value, so the enables, the gray display and the
// preview all follow.
void CWatermarkDlg::OnColorClicked() {
    m_logic.ChooseColor(m_ui->colorCombo->SelectedValue());
    ShowEnables();
    ShowGray();
    RefreshPreview();
}

void CWatermarkDlg::OnNew() {
    m_logic.New();
    ShowNames();
    m_ui->nameEdit->clear();
    FillControls();
    // The text box is cleared after the fill, so the new profile starts empty rather than showing
    // the name as its text.
    m_ui->textEdit->clear();
    m_ui->nameEdit->setFocus(Qt::OtherFocusReason);
}

void CWatermarkDlg::OnDelete() {
    // The profile is deleted under the name in the field, then the list, the field and the
    // controls are refilled from what the logic now holds.
    m_logic.Delete(m_ui->nameEdit->text());
    ShowNames();
    m_ui->nameEdit->setText(m_logic.Name());
    FillControls();
}

void CWatermarkDlg::OnDefault() {
    m_logic.Default();
    FillControls();
}

void CWatermarkDlg::OnOk() {
    Ui::WatermarkDlg& ui = *m_ui;
    const EditorSaveOutcome outcome =
        m_logic.Save(ui.nameEdit->text(), ui.xEdit->text(), ui.yEdit->text(), ui.sizeEdit->text());
    using Result = EditorSaveOutcome::Result;
    switch (outcome.result) {
    case Result::Saved:
        // The list is refreshed before the dialog closes.
        ShowNames();
        accept();
        return;
    case Result::NameRefused:
        // For a refusal, the dialog stays open with the focus and selection on the refused field.
        Check(outcome.message, ui.nameEdit);
        return;
    case Result::SizeRefused:
        Check(outcome.message, ui.sizeEdit);
        return;
    case Result::StoreFailed:
        // After a store failure the dialog stays open, and the list is refreshed because the
        // store's contents may have changed.
        ShowNames();
        ShowMessage(outcome.message);
        return;
    }
}

void CWatermarkDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Buttons take Enter themselves (OK saves and closes); elsewhere it moves on.
        MoveFocusOnEnter(focusWidget());
        return;
    }
    QDialog::keyPressEvent(event);
}

void CWatermarkDlg::MoveFocusOnEnter(QWidget* focus) {
    Ui::WatermarkDlg& ui = *m_ui;
    if (focus == ui.xEdit || focus == ui.yEdit) {
        // The offsets are handed to the logic before the focus moves.
        m_logic.LeaveOffsets(ui.xEdit->text(), ui.yEdit->text());
    }
    const std::pair<QWidget*, QWidget*> moves[] = {
        {ui.colorCombo, ui.colorRadio},  {ui.nameEdit, ui.grayRadio}, {ui.grayEdit, ui.graySlider},
        {ui.textEdit, ui.fontCombo},     {ui.fontCombo, ui.sizeEdit}, {ui.sizeEdit, ui.styleCombo},
        {ui.styleCombo, ui.centerRadio}, {ui.xEdit, ui.yEdit},        {ui.yEdit, ui.angleEdit},
        {ui.angleEdit, ui.angleSlider},
    };
    // Each pair gives the control Enter moves to from the listed one; any control that is not
    // listed goes back to the name field. For example, Enter in sizeEdit goes to styleCombo, and
    // Enter in angleSlider goes to nameEdit.
    QWidget* next = ui.nameEdit;
    for (const auto& [from, to] : moves) {
        if (focus == from) {
            next = to;
            break;
        }
    }
    next->setFocus(Qt::TabFocusReason);
}

int CWatermarkDlg::HelpContextForFocus() const {
    // A control in no group of its own stands for the dialog.
    return orvante::HelpContextForFocus(focusWidget(),
                                        {m_ui->helpButton, m_ui->okButton, m_ui->cancelButton},
                                        help::kEditWatermarkDialog, help::kEditWatermarkDialog);
}

void CWatermarkDlg::ShowHelp(int context) {
    UserDialogs::ShowHelpTopic(this, ProgramTitle(), context);
}

bool EditWatermark(CDriverUIApp& app, QWidget* parent) {
    // The block is copied before the dialog can change it, because the dialog edits the working
    // record in place.
    const WatermarkProfile kept = ReadWatermarkBlock(app.WorkingRecord());
    // Each run opens its own store. Profiles saved or deleted during the run stay there even on
    // Cancel.
    RegistryStore store;
    CWatermarkDlg dialog(app, store, parent);
    if (UserDialogs::Run(dialog) == QDialog::Accepted) {
        return true;
    }
    // Anything but OK writes the kept block back over the edited one.
    WriteWatermarkBlock(app.WorkingRecord(), kept);
    return false;
}

} // namespace orvante

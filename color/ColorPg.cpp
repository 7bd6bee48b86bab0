/*
 * A color settings page that passes user actions to m_logic and redraws its widgets from
 * m_logic.View() in ShowView. OnCreate fills the generated form, help, icons, preview, combos and
 * typing limits, then ConnectControls wires the signals. OnRefresh first refills the profile names
 * from the store, so the name field holds the profile DevMode names, then hands that field to
 * m_logic and shows the strengths from DevMode. Saving and deleting go through the profile store
 * and keep the name combo in step with it. Focus leaving a field reaches m_logic through
 * OnFieldLeft.
 */
#include "color/ColorPg.h"

#include "color/ColorPictures.h"
#include "color/ProfileNameCombo.h"
#include "color/profiles/ColorProfileStore.h"
#include "job/PreviewPane.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/TypingLimit.h"
#include "sheet/UserDialogs.h"
#include "ui_ColorPg.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QStandardItemModel>

namespace orvante {
namespace {

// The combo's item texts in list order, which the profile store functions compare names against.
QStringList Entries(const QComboBox& combo) {
    QStringList entries;
    for (int i = 0; i < combo.count(); ++i) {
        entries.append(combo.itemText(i));
    }
    return entries;
}

} // namespace

// The form is only allocated here; its widget pointers exist once OnCreate has called setupUi, so
// every member that touches m_ui needs OnCreate to have run.
CColorPg::CColorPg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::ColorPg>()), m_logic(app) {}

CColorPg::~CColorPg() = default;

void CColorPg::OnCreate() {
    Ui::ColorPg& ui = *m_ui;
    ui.setupUi(Content());
    // Each pair names a form widget by its object name and gives its help id.
    SetHelpContexts(*this, help::kColorPage,
                    {
                        {"fullColorRadio", help::kFullColor},
                        {"grayscaleRadio", help::kGrayscale},
                        {"allBlackRadio", help::kAllBlack},
                        {"automaticButton", help::kAutomaticPicture},
                        {"graphicsButton", help::kGraphicsPicture},
                        {"photographicButton", help::kPhotographicPicture},
                        {"textButton", help::kTextPicture},
                        {"customCheck", help::kCustomConfiguration},
                        {"imagesRadio", help::kImagesElement},
                        {"lineArtRadio", help::kLineArtElement},
                        {"textRadio", help::kTextElement},
                        {"nameCombo", help::kProfileName},
                        {"saveButton", help::kSaveProfile},
                        {"deleteButton", help::kDeleteProfile},
                        {"halftoneCombo", help::kHalftone},
                        {"crdCombo", help::kRenderingIntent},
                        {"monitorCombo", help::kMonitorSetup},
                        {"redEdit", help::kRedStrength},
                        {"greenEdit", help::kGreenStrength},
                        {"blueEdit", help::kBlueStrength},
                        {"separationsCheck", help::kColorSeparations},
                        {"previewGroup", help::kColorPreview},
                    });
    // Button i gets the icon of kPictureSetups[i], so Pictures() must list the buttons in that
    // table's order.
    const std::array<QPushButton*, 4> pictures = Pictures();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        pictures[i]->setIcon(ColorConfigurationPicture(ColorPageLogic::kPictureSetups[i]));
    }
    // Kept so OnRefresh can repaint the preview.
    m_preview =
        CPreviewPane::Install(*ui.previewGroup, CPreviewWnd::Of(App()), PreviewHost::ColorPage);
    m_logic.FirstShow();
    ui.halftoneCombo->FillFromTable(kHalftones, 1);
    ui.crdCombo->FillFromTable(kRenderingIntents, 2);
    ui.monitorCombo->FillFromTable(kMonitors, 0);
    // The typing part of "Name" is a control of its own to assistive tools.
    ui.nameCombo->lineEdit()->setObjectName(QStringLiteral("nameEdit"));
    // The edit inside the combo takes the combo's own accessible name, and the drop-down list gets
    // a name of its own.
    ui.nameCombo->lineEdit()->setAccessibleName(ui.nameCombo->accessibleName());
    ui.nameCombo->view()->setAccessibleName(tr("Name list"));
    // A typed name stays as typed: completing it to a stored one would save over that.
    ui.nameCombo->setCompleter(nullptr);
    // At most kColorProfileNameChars characters, Latin-1 only.
    LimitTyping(ui.nameCombo, kColorProfileNameChars, TypingUnit::Characters, TypingAccepts::Latin1,
                tr("A color profile name"));
    for (const auto& [edit, arrows] :
         {std::pair{ui.redEdit, ui.redArrows}, std::pair{ui.greenEdit, ui.greenArrows},
          std::pair{ui.blueEdit, ui.blueArrows}}) {
        // Each strength field takes digits only, and its arrows step it within kStrengthLow to
        // kStrengthHigh.
        LimitTyping(edit, ColorPageLogic::kStrengthTypedChars, TypingUnit::Characters,
                    TypingAccepts::Digits);
        arrows->Attach(edit, ColorPageLogic::kStrengthLow, ColorPageLogic::kStrengthHigh);
        // A step changes the text only; the field takes the focus, so leaving it writes.
        connect(arrows, &CUpDown::Stepped, edit, [edit] {
            if (!edit->hasFocus()) {
                edit->setFocus(Qt::OtherFocusReason);
            }
        });
    }
    // Signals are connected last, after every widget has been created and filled.
    ConnectControls();
}

// Most handlers pass the action to m_logic and then redraw with ShowView. The halftone and monitor
// combos do not redraw.
void CColorPg::ConnectControls() {
    Ui::ColorPg& ui = *m_ui;
    const std::array<QPushButton*, 4> pictures = Pictures();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        const int setup = ColorPageLogic::kPictureSetups[i];
        connect(pictures[i], &QPushButton::clicked, this, [this, setup] {
            m_logic.ClickPicture(setup);
            ShowView();
        });
    }
    // Wraps an action so that a click runs it and then redraws; the action receives the button's
    // checked state.
    const auto clicked = [this](QAbstractButton* button, auto action) {
        connect(button, &QAbstractButton::clicked, this, [this, action](bool checked) {
            action(checked);
            ShowView();
        });
    };
    clicked(ui.fullColorRadio, [this](bool) { m_logic.ClickFullColor(); });
    clicked(ui.grayscaleRadio, [this](bool) { m_logic.ClickGrayscale(); });
    clicked(ui.allBlackRadio, [this](bool) { m_logic.ClickAllBlack(); });
    clicked(ui.customCheck, [this](bool checked) { m_logic.ClickCustom(checked, NameField()); });
    // Indices 0, 1 and 2 match the order of the elements array in ShowView.
    clicked(ui.imagesRadio, [this](bool) { m_logic.ClickPageElement(0); });
    clicked(ui.lineArtRadio, [this](bool) { m_logic.ClickPageElement(1); });
    clicked(ui.textRadio, [this](bool) { m_logic.ClickPageElement(2); });
    clicked(ui.separationsCheck, [this](bool checked) { m_logic.ClickSeparations(checked); });

    // An entry with no value (SelectedValue empty) changes nothing.
    connect(ui.halftoneCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> value = m_ui->halftoneCombo->SelectedValue()) {
            m_logic.PickHalftone(*value);
        }
    });
    connect(ui.crdCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> value = m_ui->crdCombo->SelectedValue()) {
            m_logic.PickRenderingIntent(*value);
            ShowView();
        }
    });
    // The combo position is passed as it is, and nothing is redrawn.
    connect(ui.monitorCombo, &QComboBox::activated, this,
            [this](int position) { m_logic.PickMonitor(position); });
    // Closing the list loads whichever profile the field now names.
    connect(ui.nameCombo, &CProfileNameCombo::closedUp, this, [this] {
        m_logic.LoadNamedProfile(NameField());
        ShowView();
    });
    connect(ui.saveButton, &QPushButton::clicked, this, &CColorPg::OnSave);
    connect(ui.deleteButton, &QPushButton::clicked, this, &CColorPg::OnDelete);
    // The combo and its line edit are both listed; OnFieldLeft treats either one as the name
    // field.
    CommitOnFocusOut(
        {ui.nameCombo, ui.nameCombo->lineEdit(), ui.redEdit, ui.greenEdit, ui.blueEdit});
}

std::array<QPushButton*, 4> CColorPg::Pictures() const {
    // In the order of ColorPageLogic::kPictureSetups.
    return {m_ui->automaticButton, m_ui->graphicsButton, m_ui->photographicButton,
            m_ui->textButton};
}

QString CColorPg::NameField() const {
    return m_ui->nameCombo->currentText();
}

// Null is never the name field.
bool CColorPg::IsNameField(const QWidget* widget) const {
    return widget && (widget == m_ui->nameCombo || widget == m_ui->nameCombo->lineEdit());
}

// Controls other than the name field and the three strength edits are ignored.
void CColorPg::OnFieldLeft(QWidget* control) {
    Ui::ColorPg& ui = *m_ui;
    if (IsNameField(control)) {
        m_logic.LeaveName(NameField());
    } else if (control == ui.redEdit) {
        m_logic.LeaveStrength(Field::dmColorRed, ui.redEdit->text());
    } else if (control == ui.greenEdit) {
        m_logic.LeaveStrength(Field::dmColorGreen, ui.greenEdit->text());
    } else if (control == ui.blueEdit) {
        m_logic.LeaveStrength(Field::dmColorBlue, ui.blueEdit->text());
    }
}

void CColorPg::OnRefresh() {
    Ui::ColorPg& ui = *m_ui;
    // Must come before Activate: RefillNames sets the field to DevMode's profile name, either by
    // selecting its entry or by typing it in.
    RefillNames();
    m_logic.Activate(NameField());
    ui.redEdit->setText(QString::number(DevMode().GetInt(Field::dmColorRed)));
    ui.greenEdit->setText(QString::number(DevMode().GetInt(Field::dmColorGreen)));
    ui.blueEdit->setText(QString::number(DevMode().GetInt(Field::dmColorBlue)));
    ShowView();
    // The picture follows what other pages changed since the last visit.
    m_preview->update();
}

void CColorPg::RefillNames() {
    const ProfileListing listing = ListColorProfiles();
    // Reported once per page, through m_toldUnreadable. The names that were read are still listed.
    if (!listing.problem.isEmpty() && !m_toldUnreadable) {
        m_toldUnreadable = true;
        Warn(UnreadableProfilesMessage(listing.problem),
             QCoreApplication::translate("orvante::CDriverSheet", kProfileStoreCaption));
    }
    CChoiceCombo* combo = m_ui->nameCombo;
    combo->clear();
    // All rows in one insertion: a store may hold a thousand profiles.
    QList<QStandardItem*> rows;
    rows.reserve(listing.names.size());
    for (const QString& name : listing.names) {
        auto* row = new QStandardItem(name);
        // Each entry carries kCustomColorSetup as its item data.
        row->setData(kCustomColorSetup, Qt::UserRole);
        rows.append(row);
    }
    qobject_cast<QStandardItemModel*>(combo->model())->invisibleRootItem()->appendRows(rows);
    const QString name = ColorProfileName(DevMode());
    const qsizetype entry = FindProfileName(listing.names, name);
    // A name with no entry gives index -1, which clears the selection. The name is then shown as
    // edit text, so the field still reads DevMode's name.
    combo->setCurrentIndex(static_cast<int>(entry));
    if (entry < 0) {
        combo->setEditText(name);
    }
}

// view.model and view.pageElement index three-element arrays, so each must be 0 to 2. A custom
// setup enables the name, halftone, rendering and save/delete controls and disables All black.
void CColorPg::ShowView() {
    Ui::ColorPg& ui = *m_ui;
    const ColorView view = m_logic.View();
    QRadioButton* const models[] = {ui.fullColorRadio, ui.grayscaleRadio, ui.allBlackRadio};
    models[static_cast<int>(view.model)]->setChecked(true);
    ui.customCheck->setChecked(view.custom);
    ui.allBlackRadio->setEnabled(!view.custom);
    for (QWidget* control :
         {static_cast<QWidget*>(ui.nameLabel), static_cast<QWidget*>(ui.nameCombo),
          static_cast<QWidget*>(ui.halftoneLabel), static_cast<QWidget*>(ui.halftoneCombo),
          static_cast<QWidget*>(ui.crdLabel), static_cast<QWidget*>(ui.crdCombo),
          static_cast<QWidget*>(ui.saveButton), static_cast<QWidget*>(ui.deleteButton)}) {
        control->setEnabled(view.custom);
    }
    const std::array<QPushButton*, 4> pictures = Pictures();
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        // A picture is checked when its setup equals pressedPicture. If pressedPicture matches no
        // entry, none is checked.
        pictures[i]->setChecked(view.pressedPicture == ColorPageLogic::kPictureSetups[i]);
    }
    ui.nameLineLabel->setText(view.nameLine);
    QRadioButton* const elements[] = {ui.imagesRadio, ui.lineArtRadio, ui.textRadio};
    elements[view.pageElement]->setChecked(true);
    ui.halftoneCombo->SelectValue(view.halftone);
    ui.crdCombo->SelectValue(view.renderingIntent);
    // A monitor position outside the combo's range shows no selection.
    const bool knownMonitor =
        view.monitorPosition >= 0 && view.monitorPosition < ui.monitorCombo->count();
    ui.monitorCombo->setCurrentIndex(knownMonitor ? view.monitorPosition : -1);
    ui.monitorCombo->setEnabled(view.monitorEnabled);
    ui.monitorLabel->setEnabled(view.monitorEnabled);
    ui.separationsCheck->setChecked(view.separationsChecked);
    ui.separationsCheck->setEnabled(view.separationsEnabled);
}

void CColorPg::Warn(const QString& text, const QString& caption) {
    UserDialogs::Message(this, QMessageBox::Warning, caption, text);
}

void CColorPg::OnSave() {
    CChoiceCombo* combo = m_ui->nameCombo;
    // Snapshot of the entries before saving; both the lookup and the sorted insert work on this
    // list.
    const QStringList listed = Entries(*combo);
    // The question returns true only when the user answers Yes; warnings go through Warn.
    const ProfilePrompts prompts{
        [this](const ProfileMessage& question) {
            return UserDialogs::Message(this, QMessageBox::Question, question.caption,
                                        question.text,
                                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        },
        [this](const ProfileMessage& message) { Warn(message.text, message.caption); }};
    const ProfileSave saved = SaveColorProfile(DevMode(), NameField(), listed, prompts);
    qsizetype entry = FindProfileName(listed, saved.name);
    if (saved.result == ProfileSaveResult::Saved && entry < 0) {
        // Listed only now that the store holds it.
        entry = choice_rules::SortedPosition(listed, saved.name);
        combo->insertItem(static_cast<int>(entry), saved.name, kCustomColorSetup);
    }
    // Saved or Declined selects the name's entry when one exists. Declined for an unlisted name,
    // and every other result, leave the combo as it is.
    if ((saved.result == ProfileSaveResult::Saved || saved.result == ProfileSaveResult::Declined) &&
        entry >= 0) {
        combo->setCurrentIndex(static_cast<int>(entry));
    }
}

void CColorPg::OnDelete() {
    CChoiceCombo* combo = m_ui->nameCombo;
    const QStringList listed = Entries(*combo);
    // The entry naming the profile in the field, as the store compares names; a
    // typed name that no entry holds deletes nothing.
    const qsizetype selected = FindProfileName(listed, NameField());
    // A failed delete returns early, leaving DevMode, the entry and the field as they were.
    if (selected >= 0) {
        const ProfileDelete result = DeleteColorProfile(listed[selected]);
        if (!result.deleted) {
            // The profile is still stored: its entry and name stay.
            Warn(result.failure.text, result.failure.caption);
            return;
        }
        combo->removeItem(static_cast<int>(selected));
    }
    // Reached after a deletion, and also for a typed name with no entry: DevMode's profile name is
    // cleared either way, and so is the field.
    SetColorProfileName(DevMode(), QString());
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

std::span<const Field> CColorPg::UndoFields() const {
    return kColorUndoFields;
}

void CColorPg::OnUndo() {
    m_logic.Undo();
}

std::optional<PageProblem> CColorPg::OnValidate() {
    // Checked blue, green, then red; only the first field out of range is reported.
    for (QLineEdit* field : {m_ui->blueEdit, m_ui->greenEdit, m_ui->redEdit}) {
        if (std::optional<PageProblem> problem = CheckIntegerField(
                field, ColorPageLogic::kStrengthLow, ColorPageLogic::kStrengthHigh)) {
            return problem;
        }
    }
    return std::nullopt;
}

void CColorPg::OnFinish() {
    m_logic.StoreMonitor();
}

// For the name field, the name is committed and focus moves to the halftone combo, but only while
// Custom is checked, since ShowView disables that combo otherwise.
void CColorPg::OnCommitField(QWidget* focus) {
    Ui::ColorPg& ui = *m_ui;
    if (IsNameField(focus)) {
        OnFieldLeft(focus);
        if (ui.customCheck->isChecked()) {
            ui.halftoneCombo->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const QWidget* const keepFocus[] = {ui.halftoneCombo, ui.crdCombo, ui.redEdit, ui.greenEdit,
                                        ui.blueEdit};
    // These fields commit and keep focus. For the two combos OnFieldLeft does nothing, so they
    // only keep focus.
    for (const QWidget* control : keepFocus) {
        if (focus == control) {
            OnFieldLeft(focus);
            return;
        }
    }
    // Focus on any other control is moved to the Full color radio.
    ui.fullColorRadio->setFocus(Qt::OtherFocusReason);
}

} // namespace orvante

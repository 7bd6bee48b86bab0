/*
 * Connects the Fonts tab's controls to FontsPageLogic. OnCreate builds the widgets, fills the
 * device list from kDeviceFonts and the face list from the logic's faces, then wires the signals.
 * OnRefresh takes a FontsView and shows the flag, the format and the selected face's device font.
 * Selecting a face only shows its device font, while picking a device font writes the mapping for
 * the selected face at once. The m_showingDevice flag keeps the first from being taken for the
 * second. Undo copies two record fields and leaves the rest to the logic.
 */
#include "output/FontsPg.h"

#include "platform/fonts/FontconfigService.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "ui_FontsPg.h"

namespace orvante {

CFontsPg::CFontsPg(CDriverUIApp& app, QWidget* parent)
    : CFontsPg(app, MachineFontService(), parent) {}

// m_logic keeps a reference to *m_fonts; this holds because m_fonts is declared, and so built,
// before m_logic.
CFontsPg::CFontsPg(CDriverUIApp& app, std::unique_ptr<FontService> fonts, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::FontsPg>()), m_fonts(std::move(fonts)),
      m_logic(app, *m_fonts) {}

CFontsPg::~CFontsPg() = default;

void CFontsPg::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kFontsPage,
                    {
                        {"printerFontsRadio", help::kPrinterFonts},
                        {"substitutionRadio", help::kSubstitutionTable},
                        {"faceList", help::kSystemFont},
                        {"deviceList", help::kDeviceFont},
                        {"downloadCombo", help::kTrueTypeDownload},
                        {"defaultButton", help::kDefaultSubstitution},
                    });
    m_logic.Create();
    // The list is filled in kDeviceFonts order, so a row of the device list is the same number as
    // a device position.
    for (const char* name : kDeviceFonts) {
        m_ui->deviceList->addItem(QString::fromLatin1(name));
    }
    // The logic keeps the faces in the list's order; the names are installed
    // families, so they are UTF-8.
    for (const FaceItem& item : m_logic.Faces()) {
        m_ui->faceList->addItem(QString::fromStdString(item.face));
    }
    m_ui->downloadCombo->FillFromTable(kTrueTypeDownloadFormats, 0);
    ConnectControls();
}

void CFontsPg::ConnectControls() {
    Ui::FontsPg& ui = *m_ui;
    connect(ui.printerFontsRadio, &QRadioButton::clicked, this, [this] {
        m_logic.UseSubstitutionTable(false);
        ShowTableControls(false);
    });
    connect(ui.substitutionRadio, &QRadioButton::clicked, this, [this] {
        m_logic.UseSubstitutionTable(true);
        ShowTableControls(true);
    });
    // Selecting a face only shows its device font through ShowDevicePosition, so it writes
    // nothing.
    connect(ui.faceList, &QListWidget::currentRowChanged, this,
            [this](int row) { ShowDevicePosition(m_logic.DevicePositionFor(row)); });
    connect(ui.deviceList, &QListWidget::currentRowChanged, this, &CFontsPg::OnDevicePicked);
    connect(ui.downloadCombo, &QComboBox::activated, this, [this] {
        if (const std::optional<int> value = m_ui->downloadCombo->SelectedValue()) {
            m_logic.SetDownloadFormat(*value);
        }
    });
    // The logic's face values are rebuilt only in its Refresh, so the page is activated again
    // after the table changes.
    connect(ui.defaultButton, &QPushButton::clicked, this, [this] {
        m_logic.UseDefaultSubstitution();
        Activate();
    });
}

void CFontsPg::OnRefresh() {
    const FontsView view = m_logic.Refresh();
    Ui::FontsPg& ui = *m_ui;
    (view.useTable ? ui.substitutionRadio : ui.printerFontsRadio)->setChecked(true);
    ShowTableControls(view.useTable);
    // An empty face list leaves the row at -1, for which DevicePositionFor gives the soft-font
    // position 0.
    if (ui.faceList->currentRow() < 0 && ui.faceList->count() > 0) {
        ui.faceList->setCurrentRow(0);
    }
    ShowDevicePosition(m_logic.DevicePositionFor(ui.faceList->currentRow()));
    ui.downloadCombo->SelectValue(view.downloadFormat);
}

void CFontsPg::ShowTableControls(bool enabled) {
    Ui::FontsPg& ui = *m_ui;
    for (QWidget* control :
         {static_cast<QWidget*>(ui.systemFontLabel), static_cast<QWidget*>(ui.deviceFontLabel),
          static_cast<QWidget*>(ui.downloadLabel), static_cast<QWidget*>(ui.faceList),
          static_cast<QWidget*>(ui.deviceList), static_cast<QWidget*>(ui.downloadCombo),
          static_cast<QWidget*>(ui.defaultButton)}) {
        control->setEnabled(enabled);
    }
}

void CFontsPg::ShowDevicePosition(int position) {
    // setCurrentRow emits currentRowChanged at once, so OnDevicePicked runs inside this call and
    // sees the flag set.
    m_showingDevice = true;
    m_ui->deviceList->setCurrentRow(position);
    m_showingDevice = false;
}

void CFontsPg::OnDevicePicked(int position) {
    // Only the user's pick writes: showing a face's printer font does not.
    if (m_showingDevice || Refreshing()) {
        return;
    }
    // With no face selected the row is -1, and WriteMapping ignores it.
    m_logic.WriteMapping(m_ui->faceList->currentRow(), position);
}

std::span<const Field> CFontsPg::UndoFields() const {
    // Only the flag and the format are listed here; dmTTOption and the font table are restored in
    // OnUndo through the logic.
    return kFontsUndoFields;
}

void CFontsPg::OnUndo() {
    m_logic.Undo();
}

void CFontsPg::OnCommitField(QWidget* focus) {
    // Nothing waits to be committed: every pick is written at once.
    if (focus != m_ui->deviceList && focus != m_ui->downloadCombo) {
        // Focus on any other control is moved to the face list.
        m_ui->faceList->setFocus(Qt::OtherFocusReason);
    }
}

} // namespace orvante

#pragma once

#include "job/logic/WatermarkEditorLogic.h"
#include "sheet/FieldLeaving.h"

#include <QDialog>
#include <memory>

namespace Ui {
class WatermarkDlg;
}

class QLineEdit;

namespace orvante {

class CDriverUIApp;
class CChoiceCombo;
class CPreviewPane;
class RegistryStore;

// Help contexts of the Edit Watermark dialog's controls (its own block, 2100).
namespace help {
inline constexpr int kWatermarkName = 2101;
inline constexpr int kWatermarkNew = 2102;
inline constexpr int kWatermarkDelete = 2103;
inline constexpr int kWatermarkText = 2104;
inline constexpr int kWatermarkFont = 2105;
inline constexpr int kWatermarkSize = 2106;
inline constexpr int kWatermarkStyle = 2107;
inline constexpr int kWatermarkGray = 2108;
inline constexpr int kWatermarkColor = 2109;
inline constexpr int kWatermarkPosition = 2110;
inline constexpr int kWatermarkAngle = 2111;
inline constexpr int kWatermarkBackground = 2112;
inline constexpr int kWatermarkOutline = 2113;
inline constexpr int kWatermarkDefault = 2114;
} // namespace help

// The Edit Watermark dialog: edits the working record's watermark block in place, shows it
// in the run's preview and keeps the profiles in the store (saved on OK, deleted at once). Every
// rule is WatermarkEditorLogic's; this class moves values between it and the controls.
class CWatermarkDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CWatermarkDlg";

    CWatermarkDlg(CDriverUIApp& app, RegistryStore& store, QWidget* parent = nullptr);
    ~CWatermarkDlg() override;

    // The Help command: the topic of the focused control, else the dialog's (172).
    void ShowHelp(int context);
    int HelpContextForFocus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    DriverDevMode& Record();
    void SetUpControls();
    // Widens the name field and list so that a name of the longest kind shows whole where the
    // screen has the room; every entry's whole name is also its tooltip.
    void FitLongestName();
    void ConnectControls();
    // Fill the controls from the record's block, and the preview.
    void FillControls();
    // The picture follows a change of the record.
    void RefreshPreview();
    void ShowNames();
    void ShowEnables();
    void ShowGray();
    void ShowOffsets();
    // Runs a focus-loss handler; false when its check failed (message shown, focus back).
    bool Leave(QWidget* control);
    // A field left as FieldLeaving says; false when it took the focus back.
    bool OnFieldLeft(QWidget* control);
    bool Check(const std::optional<QString>& problem, QLineEdit* field);
    void ShowMessage(const QString& text);
    void OnNamePicked(int row);
    // Name choice; a refused name is left as typed, for OK to refuse.
    void OnNameLeft();
    void OnColorPicked();
    void OnColorClicked();
    void OnNew();
    void OnDelete();
    void OnDefault();
    void OnOk();
    void MoveFocusOnEnter(QWidget* focus);

    CDriverUIApp& m_app;
    std::unique_ptr<Ui::WatermarkDlg> m_ui;
    WatermarkEditorLogic m_logic;
    CPreviewPane* m_preview = nullptr;
    int m_shownNamesRevision = -1;
    // Set while code fills the controls, whose change signals must not write the record.
    bool m_filling = false;
    // A check's message box takes the focus; its focus-out must not check again.
    bool m_checking = false;
    FieldLeaving m_leaving{[this](QWidget* control) { return OnFieldLeft(control); }};
};

// Runs the Edit Watermark dialog modally on the working record's watermark block, with the
// machine's profile store. True for OK; on Cancel the block is put back, every byte, while
// profiles saved or deleted meanwhile stay in the store.
bool EditWatermark(CDriverUIApp& app, QWidget* parent);

} // namespace orvante

#pragma once

#include "color/logic/ColorPageLogic.h"
#include "sheet/DriverPage.h"

#include <array>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class ColorPg;
}

namespace orvante {

class CPreviewPane;

// Help contexts of the Color page's controls (the page's own block, 1300).
namespace help {
inline constexpr int kFullColor = 1301;
inline constexpr int kGrayscale = 1302;
inline constexpr int kAllBlack = 1303;
inline constexpr int kAutomaticPicture = 1304;
inline constexpr int kGraphicsPicture = 1305;
inline constexpr int kPhotographicPicture = 1306;
inline constexpr int kTextPicture = 1307;
inline constexpr int kCustomConfiguration = 1308;
inline constexpr int kImagesElement = 1309;
inline constexpr int kLineArtElement = 1310;
inline constexpr int kTextElement = 1311;
inline constexpr int kProfileName = 1312;
inline constexpr int kSaveProfile = 1313;
inline constexpr int kDeleteProfile = 1314;
inline constexpr int kHalftone = 1315;
inline constexpr int kRenderingIntent = 1316;
inline constexpr int kMonitorSetup = 1317;
inline constexpr int kRedStrength = 1318;
inline constexpr int kGreenStrength = 1319;
inline constexpr int kBlueStrength = 1320;
inline constexpr int kColorSeparations = 1321;
inline constexpr int kColorPreview = 1322;
} // namespace help

// The third tab: the colour model, the ready-made and custom colour
// configurations with their profiles, the monitor, the colour strengths and
// separations. Every rule is ColorPageLogic's or the profile store's; this
// class moves values between them and the controls.
class CColorPg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CColorPg";

    explicit CColorPg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CColorPg() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    void OnUndo() override;
    std::optional<PageProblem> OnValidate() override;
    void OnFinish() override;
    void OnCommitField(QWidget* focus) override;
    void OnFieldLeft(QWidget* control) override;

private:
    void ConnectControls();
    void ShowView();
    void RefillNames();
    std::array<QPushButton*, 4> Pictures() const;
    QString NameField() const;
    bool IsNameField(const QWidget* widget) const;
    void OnSave();
    void OnDelete();
    void Warn(const QString& text, const QString& caption);

    std::unique_ptr<Ui::ColorPg> m_ui;
    ColorPageLogic m_logic;
    CPreviewPane* m_preview = nullptr;
    // An unreadable store is told once, not at every visit.
    bool m_toldUnreadable = false;
};

} // namespace orvante

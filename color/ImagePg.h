#pragma once

#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class ImagePg;
}

namespace orvante {

class CChoiceCombo;
class CPreviewPane;

// Help contexts of the Imaging page's controls (the page's own block, 1400).
namespace help {
inline constexpr int kResolution = 1401;
inline constexpr int kBitsPerPixel = 1402;
inline constexpr int kRotation = 1403; // the four rotation buttons
inline constexpr int kMargins = 1404;  // "D&efault" and "N&one"
inline constexpr int kBitmapSmoothing = 1405;
inline constexpr int kTonerSaving = 1406;
inline constexpr int kNegativeImage = 1407;
inline constexpr int kMirrorImage = 1408;
inline constexpr int kScaling = 1409;
inline constexpr int kScalingSlider = 1410;
} // namespace help

// The fourth tab: how pages are rendered (resolution, bits per pixel,
// rotation, margins, scaling, smoothing, negative and mirror image), with the
// text sample in its "Preview" box. Every rule is ImagingPageLogic's; this
// class moves values between it and the controls.
class CImagePg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CImagePg";

    explicit CImagePg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CImagePg() override;

    CPreviewPane* PreviewPane() const { return m_preview; }

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    std::optional<PageProblem> OnValidate() override;
    void OnCommitField(QWidget* focus) override;
    void OnFieldLeft(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectControls();
    void ApplyScalingText();
    void OnSliderChanged(int position);
    // Moves the slider without its change counting as the user's.
    void ShowSliderPosition(int position);
    void PlaceScalingMarks();

    std::unique_ptr<Ui::ImagePg> m_ui;
    CPreviewPane* m_preview = nullptr;
    bool m_showingSlider = false;
};

} // namespace orvante

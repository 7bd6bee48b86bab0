#pragma once

#include "output/logic/OutputPageLogic.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class OutputPage;
}

class QRadioButton;

namespace orvante {

class CChoiceCombo;

// Help contexts of the Output page's controls (the page's own block, 1600).
namespace help {
inline constexpr int kJobTimeout = 1601;
inline constexpr int kEodMode = 1602;
inline constexpr int kEodPosition = 1603;
inline constexpr int kOutputToPrinter = 1604;
inline constexpr int kOutputEps = 1605;
inline constexpr int kOutputPsFile = 1606;
inline constexpr int kOutputFileName = 1607;
inline constexpr int kOutputBrowse = 1608;
inline constexpr int kUseDsc = 1609;
inline constexpr int kAllowAppPostScript = 1610;
inline constexpr int kUseOverlays = 1611;
inline constexpr int kOverlayNumber = 1612;
inline constexpr int kOverlayDisk = 1613;
inline constexpr int kOverlayFile = 1614;
inline constexpr int kMapToSheet = 1615;
inline constexpr int kMapToPage = 1616;
inline constexpr int kAllPages = 1617;
inline constexpr int kFirstPageOnly = 1618;
inline constexpr int kOddPages = 1619;
inline constexpr int kEvenPages = 1620;
inline constexpr int kComplexPlacement = 1621;
inline constexpr int kOverlayFirst = 1622;
inline constexpr int kOverlayCycle = 1623;
} // namespace help

// The sixth tab: job time-out, end-of-document handling, output to a file,
// the printer-disk overlays and two PostScript options. Every rule is
// OutputPageLogic's; this class moves values between it and the controls.
class COutputPg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "COutputPg";

    explicit COutputPg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~COutputPg() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    std::optional<PageProblem> OnValidate() override;
    void OnCommitField(QWidget* focus) override;
    void OnFieldLeft(QWidget* control) override;

private:
    void LimitTyping();
    void ConnectControls();
    void ShowFileControls(OutputChoice choice);
    void ShowOverlay(const OverlayView& overlay);
    void ShowOverlayEnabling();
    void OnOverlayNumber(int number);
    void OnFileNameLeft();
    void OnBrowse();
    QRadioButton* ChoiceButton(OutputChoice choice) const;
    QRadioButton* PlacementButton(OverlayPlacement placement) const;

    std::unique_ptr<Ui::OutputPage> m_ui;
    OutputPageLogic m_logic;
};

} // namespace orvante

#pragma once

#include "output/logic/FontsPageLogic.h"
#include "platform/fonts/FontService.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class FontsPg;
}

namespace orvante {

// Help contexts of the Fonts page's controls (the page's own block, 1800).
namespace help {
inline constexpr int kPrinterFonts = 1801;
inline constexpr int kSubstitutionTable = 1802;
inline constexpr int kSystemFont = 1803;
inline constexpr int kDeviceFont = 1804;
inline constexpr int kTrueTypeDownload = 1805;
inline constexpr int kDefaultSubstitution = 1806;
} // namespace help

// The eighth tab: how TrueType text reaches the printer, either through the
// printer's own fonts or through the substitution table, and the format of
// downloaded faces. Every rule is FontsPageLogic's; this class moves values
// between it and the controls.
class CFontsPg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CFontsPg";

    // The machine's fonts.
    explicit CFontsPg(CDriverUIApp& app, QWidget* parent = nullptr);
    CFontsPg(CDriverUIApp& app, std::unique_ptr<FontService> fonts, QWidget* parent = nullptr);
    ~CFontsPg() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    void OnUndo() override;
    void OnCommitField(QWidget* focus) override;

private:
    void ConnectControls();
    void ShowTableControls(bool enabled);
    // Selects a device font for the shown face without it counting as a pick.
    void ShowDevicePosition(int position);
    void OnDevicePicked(int position);

    std::unique_ptr<Ui::FontsPg> m_ui;
    std::unique_ptr<FontService> m_fonts;
    FontsPageLogic m_logic;
    bool m_showingDevice = false;
};

} // namespace orvante

#pragma once

#include "paper/logic/PaperPageLogic.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class PaperPage;
}

namespace orvante {

class CChoiceCombo;

// Help contexts of the Paper page's controls (the page's own block, 1200).
namespace help {
inline constexpr int kPaperSize = 1201;
inline constexpr int kPaperSource = 1202;
inline constexpr int kOutputBin = 1203;
inline constexpr int kMediaType = 1204;
inline constexpr int kPaperPolicy = 1205;
inline constexpr int kHeaderPage = 1206;
inline constexpr int kHeaderPageSource = 1207;
inline constexpr int kFirstPage = 1208;
inline constexpr int kFirstPageSource = 1209;
inline constexpr int kTrailerPages = 1210;
inline constexpr int kTrailerPagesSource = 1211;
inline constexpr int kHeaderToPrinter = 1212;
inline constexpr int kHeaderToFile = 1213;
inline constexpr int kSendToFileName = 1214;
inline constexpr int kSendToFileBrowse = 1215;
inline constexpr int kSendNow = 1216;
inline constexpr int kUseExternalHeader = 1217;
inline constexpr int kExternalHeaderName = 1218;
inline constexpr int kExternalHeaderBrowse = 1219;
} // namespace help

// The second tab: paper size, source, bin, media, page-size policy, the
// special pages and the PostScript header. Every rule is PaperPageLogic's;
// this class moves values between it and the controls.
class CPaperPage : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CPaperPage";

    explicit CPaperPage(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CPaperPage() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    void OnUndo() override;
    std::optional<PageProblem> OnValidate() override;
    void OnCommitField(QWidget* focus) override;
    void OnFieldLeft(QWidget* control) override;

private:
    void ConnectControls();
    void ShowPaperSize(bool refill);
    void ShowDestination(bool toFile);
    void ShowExternalHeader(bool on);
    void OnPaperSizePicked();
    void OnSourcePicked();
    void OnSendToFileLeft();
    void OnExternalHeaderLeft();
    void OnBrowseSendToFile();
    void OnBrowseExternalHeader();
    void OnSendNow();

    std::unique_ptr<Ui::PaperPage> m_ui;
    PaperPageLogic m_logic;
};

} // namespace orvante

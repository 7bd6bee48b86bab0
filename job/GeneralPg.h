#pragma once

#include "job/logic/JobPageLogic.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class GeneralPg;
}

namespace orvante {

class CPreviewPane;

// Help contexts of the Job page's controls (the page's own block, 1100).
namespace help {
inline constexpr int kCopies = 1101;
inline constexpr int kCollate = 1102;
inline constexpr int kUncollate = 1103;
inline constexpr int kPortrait = 1104;
inline constexpr int kLandscape = 1105;
inline constexpr int kQuickColor = 1106;
inline constexpr int kWatermark = 1107;
inline constexpr int kFirstPageOnly = 1108;
inline constexpr int kEditWatermark = 1109;
inline constexpr int kLayout = 1110;
inline constexpr int kPrintPageBorders = 1111;
inline constexpr int kJobPreview = 1112;
inline constexpr int kJobReadOuts = 1113;
} // namespace help

// The first tab: copies and collation, orientation, the quick colour choice,
// the watermark, pages per sheet, the preview and the read-outs of the paper,
// source, bin and resolution. The rules are JobPageLogic's; this class moves
// values between it and the controls.
class CGeneralPg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CGeneralPg";

    explicit CGeneralPg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CGeneralPg() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    void OnUndo() override;
    std::optional<PageProblem> OnValidate() override;
    void OnCommitField(QWidget* focus) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectControls();
    void CommitCopies();
    // The up-down: the box's number moved by delta, kept in 1..9999.
    void StepCopies(int delta);
    void ShowCollation(bool collate);
    void ShowReadOuts();
    void OnLayoutPicked();

    std::unique_ptr<Ui::GeneralPg> m_ui;
    JobPageLogic m_logic;
    CPreviewPane* m_preview = nullptr;
};

} // namespace orvante

#pragma once

#include "job/logic/JobPageLogic.h"
#include "job/logic/JobWatermark.h"
#include "job/logic/QuickColorList.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class GeneralPg;
}

namespace orvante {

class CPreviewPane;

// Help contexts of the Job page's controls (the page's own block, 1100).
namespace help {
inline constexpr int kJobCopies = 1101;
inline constexpr int kJobCollate = 1102;
inline constexpr int kJobUncollate = 1103;
inline constexpr int kJobPortrait = 1104;
inline constexpr int kJobLandscape = 1105;
inline constexpr int kJobQuickColor = 1106;
inline constexpr int kJobWatermark = 1107;
inline constexpr int kJobFirstPageOnly = 1108;
inline constexpr int kJobEditWatermark = 1109;
inline constexpr int kJobLayout = 1110;
inline constexpr int kJobPrintPageBorders = 1111;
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
    void OnFieldLeft(QWidget* control) override;

private:
    void ConnectControls();
    void CommitCopies();
    void ShowCollation(bool collate);
    void ShowReadOuts();
    void OnLayoutPicked();
    void ShowQuickColors();
    void OnQuickColorPicked();
    // Shows the watermark list with the entry at `selected`, and what depends on it.
    void ShowWatermarks(int selected);
    void ShowWatermarkState();
    void OnWatermarkPicked();
    void OnEdit();
    // What a list's leaving commits: its step, run as if picked.
    void CommitList(QWidget* list);

    std::unique_ptr<Ui::GeneralPg> m_ui;
    JobPageLogic m_logic;
    QuickColorList m_colors;
    RegistryStore m_store;
    JobWatermark m_watermark;
    CPreviewPane* m_preview = nullptr;
};

} // namespace orvante

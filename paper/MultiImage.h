#pragma once

#include "paper/logic/MultiImageRules.h"
#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class MultiImage;
}

class QLineEdit;

namespace orvante {

class CPreviewPane;

// Help contexts of the Multiple Images page's controls (the page's own block, 1500).
namespace help {
inline constexpr int kNupByPrinter = 1501;
inline constexpr int kNumberOfRows = 1502;
inline constexpr int kNumberOfCols = 1503;
inline constexpr int kRowSpacing = 1504;
inline constexpr int kColSpacing = 1505;
inline constexpr int kPageOrder = 1506;
inline constexpr int kLogicalSize = 1507;
inline constexpr int kBorderThickness = 1508;
inline constexpr int kScalePageToFit = 1509;
inline constexpr int kPageRangeFirst = 1510;
inline constexpr int kPageRangeLast = 1511;
} // namespace help

// The fifth tab: the printer's own N-up layout, a grid of page images on each
// sheet. Every rule is MultiImageRules'; this class moves values between them
// and the controls.
class CMultiImage : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CMultiImage";

    explicit CMultiImage(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CMultiImage() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    std::span<const Field> UndoFields() const override;
    std::optional<PageProblem> OnValidate() override;
    void OnCommitField(QWidget* focus) override;
    void OnFieldLeft(QWidget* control) override;

private:
    QLineEdit* Edit(NupNumber number) const;
    QWidget* Control(NupControl control) const;
    NupControl ControlOf(const QWidget* widget) const;
    // A numeric field's text goes into the record (on leaving it, an arrow
    // step or Enter).
    void StoreNumber(NupNumber number);
    void ApplyEnabling(bool enabled);

    std::unique_ptr<Ui::MultiImage> m_ui;
    // The numeric fields, in kNupNumbers order.
    std::array<QLineEdit*, kNupNumbers.size()> m_edits{};
    CPreviewPane* m_preview = nullptr;
};

} // namespace orvante

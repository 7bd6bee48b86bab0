#include "job/PreviewPane.h"

#include "sheet/Contrast.h"

#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

namespace orvante {
namespace {

// The Job page keeps the read-outs below its picture clear.
constexpr int kJobPageLift = 15;
// The largest half size of any sheet, and a little air round it.
constexpr int kLargestHalfSize = 56;
constexpr int kMargin = 2;

} // namespace

CPreviewPane::CPreviewPane(CPreviewWnd& preview, PreviewHost host, QWidget* parent)
    : QWidget(parent), m_preview(preview), m_host(host) {
    setAccessibleName(tr("Preview"));
    setAccessibleDescription(tr("A picture of the printed sheet"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Layout();
}

CPreviewPane* CPreviewPane::Install(QGroupBox& box, CPreviewWnd& preview, PreviewHost host) {
    auto* pane = new CPreviewPane(preview, host, &box);
    QLayout* layout = box.layout();
    if (layout == nullptr) {
        layout = new QVBoxLayout(&box);
    }
    layout->addWidget(pane);
    return pane;
}

void CPreviewPane::Refresh() {
    // With the rim the sheet may have outside its region.
    update(m_region.boundingRect().adjusted(-1, -1, 1, 1));
    Layout();
    update(m_region.boundingRect().adjusted(-1, -1, 1, 1));
}

QSize CPreviewPane::minimumSizeHint() const {
    const int side = 2 * (kLargestHalfSize + kMargin);
    const int lift = m_host == PreviewHost::JobPage ? 2 * kJobPageLift : 0;
    return {side, side + lift};
}

QSize CPreviewPane::sizeHint() const {
    return minimumSizeHint();
}

void CPreviewPane::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    if (m_host == PreviewHost::ImagingPage) {
        m_preview.PaintTextSample(painter, m_region, m_rect, m_centre);
    } else {
        m_preview.PaintPage(painter, m_region, m_rect, m_centre);
    }
    const QColor window = palette().color(QPalette::Window);
    const QColor frame(kPreviewFrameColor.red, kPreviewFrameColor.green, kPreviewFrameColor.blue);
    if (ContrastRatio(frame, window) < kReadableContrast) {
        // The sheet's dark frame fades into a dark window: a rim in the window's text colour
        // just outside it keeps the sheet's edge in view.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_region.boundingRect().adjusted(-1, -1, 0, 0));
    }
}

void CPreviewPane::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

void CPreviewPane::Layout() {
    m_centre = QPoint(width() / 2, height() / 2);
    if (m_host == PreviewHost::JobPage) {
        m_centre.ry() -= kJobPageLift;
    }
    if (m_host == PreviewHost::ImagingPage) {
        m_preview.LayOutTextSample(m_region, m_rect, m_centre);
    } else {
        m_preview.LayOutPage(m_region, m_rect, m_centre);
    }
}

} // namespace orvante

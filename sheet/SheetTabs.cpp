#include "sheet/SheetTabs.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <algorithm>

namespace orvante {

QSize CSheetTabs::sizeHint() const {
    QSize hint = QTabWidget::sizeHint();
    QStyleOptionTabWidgetFrame frame;
    initStyleOption(&frame);
    // The bar sits inside the pane's frame, set in from its left edge.
    const QRect bar = style()->subElementRect(QStyle::SE_TabWidgetTabBar, &frame, this);
    const int margin =
        2 * std::max(bar.left(), style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
    hint.setWidth(std::max(hint.width(), tabBar()->sizeHint().width() + margin));
    return hint;
}

bool CSheetTabs::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::LayoutRequest:
        // A hidden tab widget only marks its layout as due, and lays out when shown.
        if (isVisible()) {
            if (m_laidOutBar.isValid() && tabBar()->sizeHint() == m_laidOutBar) {
                updateGeometry();
                return true;
            }
            m_laidOutBar = tabBar()->sizeHint();
        }
        break;
    case QEvent::Resize:
        if (isVisible()) {
            // A shown tab widget lays itself out whole as it is resized (the sheet grows for a
            // page): with what the bar wants now.
            const bool handled = QTabWidget::event(event);
            m_laidOutBar = tabBar()->sizeHint();
            return handled;
        }
        m_laidOutBar = QSize();
        break;
    case QEvent::Show:
    case QEvent::StyleChange:
        // Laid out again with whatever the tab bar wants then: the next request lays out too.
        m_laidOutBar = QSize();
        break;
    default:
        break;
    }
    return QTabWidget::event(event);
}

} // namespace orvante

#include "sheet/SheetTabs.h"

#include <QEvent>
#include <QTabBar>

namespace orvante {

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
    case QEvent::Show:
    case QEvent::Resize:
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

#pragma once

#include <QSize>
#include <QTabWidget>

namespace orvante {

// The sheet's tab widget. The toolkit lays a tab widget out afresh, and repaints all of it,
// frame and tab bar included, whenever a child's size hints change: every page does so as it
// is made and first shown, several times over. While the tab bar wants the size it was laid
// out with, and the widget has not been shown, resized or restyled since, nothing inside
// moves: only the sheet is told that the tabs may now want other room.
class CSheetTabs : public QTabWidget {
    Q_OBJECT
public:
    using QTabWidget::QTabWidget;

    // Wide enough for every title at once; the toolkit's own wish for a tab bar that may
    // scroll stops at a few hundred pixels.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    // The tab bar's size hint at the last layout this widget asked for; invalid when another
    // layout came since.
    QSize m_laidOutBar;
};

} // namespace orvante

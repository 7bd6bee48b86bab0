#include "sheet/ContentScroll.h"

#include <QEvent>

namespace orvante {

CContentScroll::CContentScroll(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
}

QSize CContentScroll::sizeHint() const {
    const int frame = 2 * frameWidth();
    if (QWidget* content = widget()) {
        // The toolkit bounds a scroll area's wish to a few dozen lines; this one wants it all.
        return content->sizeHint().expandedTo(content->minimumSizeHint()) + QSize(frame, frame);
    }
    return QScrollArea::sizeHint();
}

bool CContentScroll::event(QEvent* event) {
    // The toolkit gives the content of a scroll area a background of its own.
    if (event->type() == QEvent::Polish && widget()) {
        widget()->setAutoFillBackground(false);
    }
    return QScrollArea::event(event);
}

bool CContentScroll::eventFilter(QObject* watched, QEvent* event) {
    // The toolkit has this watch the content already. When the content's layout asks for other
    // room (a page made, a text lengthened), so does this.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
    }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace orvante

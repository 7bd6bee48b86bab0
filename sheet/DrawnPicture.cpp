/*
 * Redraws the label's pixmap through the stored drawing when a drawing is set, when the palette
 * changes, and when a paint finds the pixel ratio differs from the one last drawn at.
 */
#include "sheet/DrawnPicture.h"

#include <QEvent>

namespace orvante {

void CDrawnPicture::SetDrawing(PictureDrawing drawing) {
    m_drawing = std::move(drawing);
    Draw();
}

void CDrawnPicture::Draw() {
    // Without a drawing the label keeps the pixmap it had.
    if (m_drawing) {
        m_ratio = devicePixelRatioF();
        setPixmap(m_drawing(palette(), m_ratio));
    }
}

void CDrawnPicture::paintEvent(QPaintEvent* event) {
    // The window moved to a screen of another scale.
    if (m_drawing && m_ratio != devicePixelRatioF()) {
        Draw();
    }
    QLabel::paintEvent(event);
}

void CDrawnPicture::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        Draw();
    }
}

} // namespace orvante

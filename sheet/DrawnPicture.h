#pragma once

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <functional>

namespace orvante {

// How a picture the program draws itself is made: in the window's colours, at a device pixel
// ratio (the pixmap carries that ratio).
using PictureDrawing = std::function<QPixmap(const QPalette& palette, qreal ratio)>;

// A label showing a drawn picture, drawn again when the palette or the screen's pixel ratio
// changes, so it is sharp at every scale and readable on every desktop's colours.
class CDrawnPicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void SetDrawing(PictureDrawing drawing);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Draw();

    PictureDrawing m_drawing;
    // The pixel ratio the shown pixmap was drawn at.
    qreal m_ratio = 0;
};

} // namespace orvante

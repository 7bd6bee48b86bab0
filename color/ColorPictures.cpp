/*
 * Draws the four configuration-button pictures with QPainter into square pixmaps and gathers them
 * into one icon. ColorConfigurationPicture asks DrawPicture for one pixmap per screen scale.
 * DrawPicture prepares a white, antialiased pixmap and picks one of four drawing routines by setup
 * number; any number that is not Automatic, Graphics or Photographic gets the text picture.
 */
#include "color/ColorPictures.h"

#include "color/profiles/ColorConfigurations.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace orvante {
namespace {

// The logical side of every picture. All drawing coordinates below are in these units, whatever
// the scale.
constexpr int kSide = 32;

// Three overlapping discs in the printer's primaries: colour chosen for you.
void DrawAutomatic(QPainter& painter) {
    // Multiply darkens where the discs overlap, so each overlap shows the mix of its two colours.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    const QColor colors[] = {QColor(0, 174, 239), QColor(236, 0, 140), QColor(255, 242, 0)};
    const QPoint centres[] = {{12, 12}, {20, 12}, {16, 19}};
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colors[i]);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(centres[i], 8, 8);
    }
}

// A bar chart: flat colours and lines.
void DrawGraphics(QPainter& painter) {
    const QColor colors[] = {QColor(220, 40, 40), QColor(40, 160, 60), QColor(40, 90, 210)};
    const int heights[] = {12, 20, 26};
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colors[i]);
        // The bars stand on y 29. The first, 12 high, spans x 5 to 11 and y 17 to 29, and each
        // next bar sits 8 further right.
        painter.drawRect(5 + i * 8, kSide - 3 - heights[i], 6, heights[i]);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(3, kSide - 3, kSide - 3, kSide - 3);
}

// A landscape under a sun: a photograph.
void DrawPhotographic(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 205, 255));
    painter.drawRect(2, 4, kSide - 4, kSide - 8);
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(QPoint(23, 11), 4, 4);
    QPainterPath hills;
    hills.moveTo(2, kSide - 4);
    hills.lineTo(11, 13);
    hills.lineTo(18, 21);
    hills.lineTo(23, 17);
    hills.lineTo(kSide - 2, kSide - 4);
    hills.closeSubpath();
    painter.setBrush(QColor(60, 140, 60));
    painter.drawPath(hills);
}

// Lines of text with one coloured word.
void DrawText(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    for (int line = 0; line < 5; ++line) {
        const int y = 5 + line * 5;
        painter.setBrush(line == 2 ? QColor(220, 40, 40) : QColor(40, 40, 40));
        painter.drawRect(4, y, line == 4 ? 14 : 24, 3);
    }
}

QPixmap DrawPicture(int setup, qreal ratio) {
    // The pixmap holds ratio times as many device pixels, while the device pixel ratio keeps
    // painting in 32 logical units: at 1.25 it is 40 by 40.
    QPixmap pixmap((QSizeF(kSide, kSide) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (setup) {
    case kAutomaticSetup:
        DrawAutomatic(painter);
        break;
    case kGraphicsSetup:
        DrawGraphics(painter);
        break;
    case kPhotographicSetup:
        DrawPhotographic(painter);
        break;
    default:
        DrawText(painter);
        break;
    }
    // Painting is ended before the pixmap is returned, so it leaves complete.
    painter.end();
    return pixmap;
}

} // namespace

QIcon ColorConfigurationPicture(int setup) {
    // Drawn for each common scale of the screen, so none is a stretched copy of another.
    QIcon icon;
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        icon.addPixmap(DrawPicture(setup, ratio));
    }
    return icon;
}

} // namespace orvante

#include "job/JobIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace orvante {
namespace {

constexpr int kIconSize = 32;

// The digits 1 to 3 of the collation pictures, five rows of three pixels.
constexpr int kDigitWidth = 3;
constexpr int kDigitHeight = 5;
using Digit = std::array<const char*, kDigitHeight>;
constexpr std::array<Digit, 3> kDigits = {{
    {".#.", "##.", ".#.", ".#.", "###"},
    {"##.", "..#", ".#.", "#..", "###"},
    {"##.", "..#", ".#.", "..#", "##."},
}};

QPixmap Blank(qreal ratio) {
    QPixmap pixmap((QSizeF(kIconSize, kIconSize) * ratio).toSize());
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A sheet with a folded corner and its page number, in whole pixels: lines in `ink` on `paper`.
void DrawSheet(QPainter& painter, QPoint topLeft, int number, const QColor& ink,
               const QColor& paper) {
    const QRect sheet(topLeft, QSize(11, 14));
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - 3, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + 3);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(QPen(ink, 1));
    painter.setBrush(paper);
    painter.drawPath(outline);
    // The page number in pixels of its own: at this size a font's digits are no clearer, and
    // loading a face at a size the sheet uses nowhere else costs more than the whole page.
    const Digit& digit = kDigits.at(static_cast<std::size_t>(number - 1));
    const QPoint origin = sheet.topLeft() + QPoint((sheet.width() - kDigitWidth) / 2,
                                                   (sheet.height() - kDigitHeight) / 2);
    for (int row = 0; row < kDigitHeight; ++row) {
        for (int column = 0; column < kDigitWidth; ++column) {
            if (digit[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#') {
                painter.fillRect(QRect(origin + QPoint(column, row), QSize(1, 1)), ink);
            }
        }
    }
}

// A quick colour picture, drawn at the screen's scale.
QPixmap QuickColorPicture(int setup, qreal ratio) {
    QPixmap pixmap = Blank(ratio);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(2, 2, kIconSize - 4, kIconSize - 4);
    painter.setPen(QPen(Qt::black, 1));
    switch (setup) {
    case 0: { // automatic: a wheel of the primaries
        const std::array<QColor, 6> hues = {Qt::red,  Qt::yellow, Qt::green,
                                            Qt::cyan, Qt::blue,   Qt::magenta};
        for (std::size_t i = 0; i < hues.size(); ++i) {
            painter.setBrush(hues[i]);
            painter.drawPie(frame, static_cast<int>(i) * 60 * 16, 60 * 16);
        }
        break;
    }
    case 1: // graphics: bars of a chart
        painter.setBrush(Qt::white);
        painter.drawRect(frame);
        painter.setBrush(QColor(0, 120, 215));
        painter.drawRect(QRectF(6, 16, 5, 12));
        painter.setBrush(QColor(230, 60, 40));
        painter.drawRect(QRectF(13, 8, 5, 20));
        painter.setBrush(QColor(40, 170, 60));
        painter.drawRect(QRectF(20, 12, 5, 16));
        break;
    case 2: { // grayscale: a ramp from white to black
        QLinearGradient ramp(frame.topLeft(), frame.topRight());
        ramp.setColorAt(0, Qt::white);
        ramp.setColorAt(1, Qt::black);
        painter.setBrush(ramp);
        painter.drawRect(frame);
        break;
    }
    case 3: { // photographic: sky over hills, with a sun
        QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
        sky.setColorAt(0, QColor(90, 160, 230));
        sky.setColorAt(1, QColor(200, 230, 250));
        painter.setBrush(sky);
        painter.drawRect(frame);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 200, 40));
        painter.drawEllipse(QPointF(22, 9), 4, 4);
        painter.setBrush(QColor(60, 150, 60));
        QPainterPath hills;
        hills.moveTo(2, 30);
        hills.quadTo(10, 14, 18, 24);
        hills.quadTo(24, 18, 30, 22);
        hills.lineTo(30, 30);
        hills.closeSubpath();
        painter.drawPath(hills);
        break;
    }
    case 4: // text and spot colour: lines of text with one red word
        painter.setBrush(Qt::white);
        painter.drawRect(frame);
        painter.setPen(QPen(Qt::black, 2));
        for (int y = 8; y <= 24; y += 5) {
            painter.drawLine(6, y, 26, y);
        }
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(12, 13, 20, 13);
        break;
    case 5: // colour, all black: colour shapes with black text over them
        painter.setBrush(QColor(250, 220, 60));
        painter.drawEllipse(frame.adjusted(0, 0, -10, -10));
        painter.setBrush(QColor(60, 120, 220));
        painter.drawRect(frame.adjusted(10, 10, 0, 0));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(6, 16, 26, 16);
        painter.drawLine(6, 21, 22, 21);
        break;
    default: // a stored colour profile: a filed card with colour swatches
        painter.setBrush(QColor(245, 235, 200));
        painter.drawRoundedRect(frame, 3, 3);
        painter.setBrush(Qt::cyan);
        painter.drawRect(QRectF(6, 8, 6, 6));
        painter.setBrush(Qt::magenta);
        painter.drawRect(QRectF(13, 8, 6, 6));
        painter.setBrush(Qt::yellow);
        painter.drawRect(QRectF(20, 8, 6, 6));
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(6, 20, 26, 20);
        painter.drawLine(6, 25, 20, 25);
        break;
    }
    return pixmap;
}

} // namespace

QImage CollationDesign(bool collated, const QPalette& palette) {
    QImage design(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    design.fill(Qt::transparent);
    QPainter painter(&design);
    // The sheets are fields of the window and their lines its text: readable on every theme.
    const QColor ink = palette.color(QPalette::Text);
    const QColor paper = palette.color(QPalette::Base);
    // Two stacks, first sheet on top: each a whole copy 1 2 3 when collated, a stack of
    // 1s and a stack of 2s when not.
    for (int stack = 0; stack < 2; ++stack) {
        for (int layer = 2; layer >= 0; --layer) {
            const int number = collated ? layer + 1 : (stack == 0 ? 1 : 2);
            DrawSheet(painter, QPoint(stack * 16 + layer * 2, 4 + layer * 3), number, ink, paper);
        }
    }
    return design;
}

PictureDrawing CollationIcon(bool collated) {
    return [collated](const QPalette& palette, qreal ratio) {
        const QImage design = CollationDesign(collated, palette);
        const QSize size = (QSizeF(design.size()) * ratio).toSize();
        // Each design pixel becomes whole device pixels: no blend of line and ground.
        QPixmap pixmap =
            QPixmap::fromImage(design.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(ratio);
        return pixmap;
    };
}

PictureDrawing QuickColorIcon(int setup) {
    return [setup](const QPalette&, qreal ratio) { return QuickColorPicture(setup, ratio); };
}

} // namespace orvante

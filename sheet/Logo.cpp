#include "sheet/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace orvante {
namespace {

void PaintMark(QPainter& painter, const QRectF& box) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    fill.setColorAt(1, QColor(0x0b, 0x22, 0x45));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.width() * 0.18, box.height() * 0.18);
    // A ring with a toner-orange arc: the O of the name.
    const QRectF ring = box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2,
                                     -box.height() * 0.2);
    QPen pen(Qt::white, box.width() * 0.1);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(ring, 100 * 16, 250 * 16);
    pen.setColor(QColor(0xf2, 0x8c, 0x28));
    painter.setPen(pen);
    painter.drawArc(ring, 20 * 16, 60 * 16);
}

// The mark as a picture, drawn once per size and pixel ratio for the whole run: every page
// shows it, and its antialiased arcs cost more to draw than the rest of a page's frame.
QPixmap MarkPicture(QSize size, qreal ratio) {
    if (size.isEmpty()) {
        return {};
    }
    const QString key = QStringLiteral("orvante-logo-mark-%1x%2@%3")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap((QSizeF(size) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMark(painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        QPixmapCache::insert(key, picture);
    }
    return picture;
}

} // namespace

CLogo::CLogo(Size size, QWidget* parent) : QWidget(parent), m_size(size) {
    setObjectName(size == Size::Small ? QStringLiteral("pageLogo")
                                      : QStringLiteral("aboutPicture"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(tr("ORVANTE logo"));
}

QSize CLogo::sizeHint() const {
    return m_size == Size::Small ? QSize(40, 40) : QSize(360, 80);
}

void CLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_size == Size::Small) {
        painter.drawPixmap(QPoint(1, 1), MarkPicture(size() - QSize(2, 2), devicePixelRatioF()));
        return;
    }
    const QSize mark(height() - 4, height() - 4);
    painter.drawPixmap(QPoint(2, 2), MarkPicture(mark, devicePixelRatioF()));
    const qreal side = mark.height();
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(side * 0.45));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    painter.setFont(font);
    painter.setPen(QColor(0x0b, 0x22, 0x45));
    const QRectF text(side + 16, 2, width() - side - 18, side * 0.62);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("ORVANTE"));
    font.setPixelSize(static_cast<int>(side * 0.17));
    font.setBold(false);
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    painter.setFont(font);
    painter.setPen(QColor(0x55, 0x5d, 0x66));
    painter.drawText(QRectF(side + 16, 2 + side * 0.66, width() - side - 18, side * 0.3),
                     Qt::AlignLeft | Qt::AlignTop, tr("PostScript Printer Driver"));
}

} // namespace orvante

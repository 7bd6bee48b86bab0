#include "sheet/Logo.h"

#include "sheet/Contrast.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <algorithm>

namespace orvante {
namespace {

// The mark's own colours; its white ring keeps its contrast on them whatever the desktop's.
const QColor kMarkLight(0x1f, 0x4e, 0x8c);
const QColor kMarkDark(0x0b, 0x22, 0x45);
// The name and its line below, where the window's colour leaves them readable.
const QColor kNameColour(0x0b, 0x22, 0x45);
const QColor kLineColour(0x55, 0x5d, 0x66);

// The letters of the name, sized from the mark's side: the name's line and the driver's.
QFont NameFont(const QFont& base, qreal side) {
    QFont font = base;
    font.setPixelSize(std::max(1, static_cast<int>(side * 0.45)));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 112);
    return font;
}

QFont LineFont(const QFont& base, qreal side) {
    QFont font = base;
    font.setPixelSize(std::max(1, static_cast<int>(side * 0.17)));
    return font;
}

const QString kName = QStringLiteral("ORVANTE");

QString LineText() {
    return CLogo::tr("PostScript Printer Driver");
}

// The gap between the mark and the words, as a share of the mark's side.
constexpr qreal kGap = 0.2;

void PaintMark(QPainter& painter, const QRectF& box, const QColor& rim) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kMarkLight);
    fill.setColorAt(1, kMarkDark);
    // A rim in a colour that stands out from the window: the dark mark alone would fade
    // into a dark desktop.
    painter.setPen(QPen(rim, std::max<qreal>(1, box.width() / 40)));
    painter.setBrush(fill);
    const QRectF inner = box.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(inner, inner.width() * 0.18, inner.height() * 0.18);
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
QPixmap MarkPicture(QSize size, qreal ratio, const QColor& rim) {
    if (size.isEmpty()) {
        return {};
    }
    const QString key = QStringLiteral("orvante-logo-mark-%1x%2@%3-%4")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio)
                            .arg(rim.name());
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap((QSizeF(size) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        PaintMark(painter, QRectF(QPointF(0, 0), QSizeF(size)), rim);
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
    // From the font: the mark as high as a few lines of text, the name beside it whole.
    const int line = fontMetrics().height();
    if (m_size == Size::Small) {
        const int side = line * 5 / 2;
        return {side, side};
    }
    const int side = line * 5;
    const int words = std::max(QFontMetrics(NameFont(font(), side)).horizontalAdvance(kName),
                               QFontMetrics(LineFont(font(), side)).horizontalAdvance(LineText()));
    return {side + static_cast<int>(side * kGap) + words + line, side + 4};
}

QColor CLogo::NameColour() const {
    return ReadableOn(kNameColour, palette().color(QPalette::Window),
                      palette().color(QPalette::WindowText));
}

QColor CLogo::LineColour() const {
    return ReadableOn(kLineColour, palette().color(QPalette::Window),
                      palette().color(QPalette::WindowText));
}

QColor CLogo::RimColour() const {
    return ReadableOn(kMarkDark, palette().color(QPalette::Window),
                      palette().color(QPalette::WindowText));
}

void CLogo::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor rim = RimColour();
    if (m_size == Size::Small) {
        painter.drawPixmap(QPoint(1, 1),
                           MarkPicture(size() - QSize(2, 2), devicePixelRatioF(), rim));
        return;
    }
    const QSize mark(height() - 4, height() - 4);
    painter.drawPixmap(QPoint(2, 2), MarkPicture(mark, devicePixelRatioF(), rim));
    const qreal side = mark.height();
    const qreal left = 2 + side + side * kGap;
    const qreal width = this->width() - left;
    painter.setFont(NameFont(font(), side));
    painter.setPen(NameColour());
    painter.drawText(QRectF(left, 2, width, side * 0.62), Qt::AlignLeft | Qt::AlignBottom, kName);
    painter.setFont(LineFont(font(), side));
    painter.setPen(LineColour());
    painter.drawText(QRectF(left, 2 + side * 0.66, width, side * 0.34),
                     Qt::AlignLeft | Qt::AlignTop, LineText());
}

} // namespace orvante

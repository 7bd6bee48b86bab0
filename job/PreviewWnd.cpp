/*
 * Lays out and paints the preview sheet from the working record's paper size, orientation and
 * pages per sheet. The layout calls turn those fields into half sizes, then use them and the
 * host's centre to fill the caller's page rectangle and region. The paint calls take a whole
 * picture from DescribePage or DescribeTextSample and write its half sizes and rectangle back.
 * They then draw, clipped to the region, a white sheet, its ruled lines, any text and the frame
 * last, so the frame stays on top. m_half is shared and is overwritten by every layout, Set*Size
 * and Paint call.
 */
#include "job/PreviewWnd.h"

#include "job/PreviewFaces.h"
#include "link/DriverUIApp.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <memory>

namespace orvante {
namespace {

QColor ToColor(PreviewColor color) {
    return QColor(color.red, color.green, color.blue);
}

// The sheet's frame: a band 2 pixels wide along the inside of the region.
void DrawFrame(QPainter& painter, const QRect& pixels) {
    constexpr int kBand = 2;
    const QColor color = ToColor(kPreviewFrameColor);
    painter.fillRect(QRect(pixels.left(), pixels.top(), pixels.width(), kBand), color);
    // For a sheet spanning rows 10 to 49, bottom() is 49, so the lower band fills rows 48 and 49.
    // The corners are filled twice in the same colour.
    painter.fillRect(QRect(pixels.left(), pixels.bottom() - kBand + 1, pixels.width(), kBand),
                     color);
    painter.fillRect(QRect(pixels.left(), pixels.top(), kBand, pixels.height()), color);
    painter.fillRect(QRect(pixels.right() - kBand + 1, pixels.top(), kBand, pixels.height()),
                     color);
}

void DrawLines(QPainter& painter, const QRect& pixels, const SheetLines& lines) {
    for (int y : lines.horizontalY) {
        painter.fillRect(QRect(pixels.left(), y, pixels.width(), 1), Qt::black);
    }
    // A vertical line runs from the lower edge up to, not onto, the upper one.
    for (int x : lines.verticalX) {
        // For a top of 10 and a height of 40, the line fills rows 11 to 49.
        painter.fillRect(QRect(x, pixels.top() + 1, 1, pixels.height() - 1), Qt::black);
    }
}

// Each letter turned half a circle inside its own cell, so the word keeps its
// place and reading order on the baseline.
void DrawTurnedLetters(QPainter& painter, const QFont& font, const QString& text, QPointF origin) {
    const QFontMetricsF metrics(font, painter.device());
    // This is the middle between the top of the ascent and the bottom of the descent. With the
    // baseline at 50, an ascent of 10 and a descent of 2, it is 46, halfway between 40 and 52.
    const qreal middleY = origin.y() + (metrics.descent() - metrics.ascent()) / 2;
    qreal x = origin.x();
    for (const QChar letter : text) {
        const qreal advance = metrics.horizontalAdvance(letter);
        const QPointF pivot(x + advance / 2, middleY);
        painter.save();
        // The painter is moved to the pivot, turned, and moved back, so the letter turns about its
        // own cell's centre instead of the painter's origin.
        painter.translate(pivot);
        painter.rotate(180);
        painter.translate(-pivot);
        painter.drawText(QPointF(x, origin.y()), QString(letter));
        painter.restore();
        x += advance;
    }
}

void DrawText(QPainter& painter, const PreviewText& drawn) {
    const QFont font = PreviewFont(drawn.screenFace, drawn.height, drawn.weight, drawn.italic);
    // The bytes are read as Latin-1 with an explicit length, so the text needs no terminating
    // zero.
    const QString text = QString::fromLatin1(drawn.text.data(), qsizetype(drawn.text.size()));
    const QColor color = ToColor(drawn.color);

    painter.save();
    painter.translate(drawn.reference);
    // The escapement turns counter-clockwise; the painter's positive angle is clockwise.
    painter.rotate(-drawn.escapement);
    painter.setFont(font);
    const qreal advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    // The text is centred on the reference point with its baseline through it, so the escapement
    // turns it about its middle.
    const QPointF origin(-advance / 2, 0);
    if (drawn.outline) {
        QPainterPath path;
        path.addText(origin, font, text);
        QPen pen(color, 1);
        // A cosmetic pen stays one device pixel wide whatever the rotation.
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(color);
        if (drawn.turned) {
            DrawTurnedLetters(painter, font, text, origin);
        } else {
            painter.drawText(origin, text);
        }
    }
    painter.restore();
}

} // namespace

CPreviewWnd& CPreviewWnd::Of(CDriverUIApp& app) {
    // The preview is made on first use from the application's working record. Later calls return
    // the same one.
    if (!app.Preview()) {
        app.SetPreview(std::make_unique<CPreviewWnd>(app.WorkingRecord()));
    }
    // Only this function gives the run its preview.
    return static_cast<CPreviewWnd&>(*app.Preview());
}

CPreviewWnd::CPreviewWnd(const DriverDevMode& devMode) : m_devMode(devMode) {}

int CPreviewWnd::Number(Field field) const {
    return static_cast<int>(m_devMode.GetInt(field));
}

void CPreviewWnd::SetPortraitSize() {
    m_half = PaperHalfSizes(Number(Field::dmPaperSize));
}

void CPreviewWnd::SetLandscapeSize() {
    m_half = LandscapeHalfSizes(Number(Field::dmPaperSize));
}

void CPreviewWnd::PageRect(PageRectangle& rect, QPoint centre) const {
    rect = orvante::PageRect(m_half, centre);
}

void CPreviewWnd::MakePageRegion(QRegion& region, const PageRectangle& rect) {
    region = QRegion(PageRegionRect(rect));
}

void CPreviewWnd::LayOutPage(QRegion& region, PageRectangle& rect, QPoint centre) {
    // The half sizes depend on pages per sheet and orientation as well as paper size. Without this
    // recompute, a change of any of them would leave the old rectangle.
    m_half = PageHalfSizes(Number(Field::dmPagesPerSheet), Number(Field::dmOrientation),
                           Number(Field::dmPaperSize));
    PageRect(rect, centre);
    MakePageRegion(region, rect);
}

void CPreviewWnd::LayOutTextSample(QRegion& region, PageRectangle& rect, QPoint centre) {
    m_half = SampleHalfSizes(Number(Field::dmOrientation), Number(Field::dmPaperSize));
    PageRect(rect, centre);
    MakePageRegion(region, rect);
}

void CPreviewWnd::PaintPage(QPainter& painter, QRegion& region, PageRectangle& rect,
                            QPoint centre) {
    Paint(painter, region, rect, DescribePage(m_devMode, centre));
}

void CPreviewWnd::PaintTextSample(QPainter& painter, QRegion& region, PageRectangle& rect,
                                  QPoint centre) {
    Paint(painter, region, rect, DescribeTextSample(m_devMode, centre));
}

void CPreviewWnd::Paint(QPainter& painter, QRegion& region, PageRectangle& rect,
                        const PreviewPicture& picture) {
    // Painting overwrites the half sizes and the caller's rectangle with the picture's. A host's
    // stored rectangle therefore matches what was last drawn.
    m_half = picture.half;
    rect = picture.rect;
    MakePageRegion(region, rect);
    const QRect pixels = PageRegionRect(rect);

    painter.save();
    painter.setClipRegion(region);
    painter.fillRect(pixels, Qt::white);
    DrawLines(painter, pixels, picture.lines);
    if (picture.text) {
        DrawText(painter, *picture.text);
    }
    painter.setClipRegion(region);
    DrawFrame(painter, pixels);
    painter.restore();
}

} // namespace orvante

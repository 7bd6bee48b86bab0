// The preview's PaintPage on a 200 x 200 image: 8 pages per sheet with a 45
// degree outline watermark, beside a reference measured in the same run that
// only strokes the same text path once; and the 32767 x 32767 printer grid.
// Goals: the picture's median under 0.5 ms and at most twice the reference; the
// huge grid under 2 ms.
#include "job/PreviewFaces.h"
#include "job/PreviewWnd.h"
#include "model/DriverDefaults.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <benchmark/benchmark.h>

namespace {

using namespace orvante;

constexpr QPoint kCentre{100, 100};

DriverDevMode OutlineEightUp() {
    DriverDevMode devMode;
    ApplyDriverDefaults(devMode);
    devMode.SetInt(Field::dmPagesPerSheet, 8);
    devMode.SetInt(Field::dmWatermarkOn, 1);
    devMode.SetText(Field::dmWatermarkText, "DRAFT");
    devMode.SetInt(Field::dmWatermarkSize, 144);
    devMode.SetInt(Field::dmWatermarkAngle, 45);
    devMode.SetInt(Field::dmWatermarkOutline, 1);
    return devMode;
}

void PaintPage(benchmark::State& state, const DriverDevMode& devMode) {
    QImage image(200, 200, QImage::Format_RGB32);
    CPreviewWnd preview(devMode);
    QRegion region;
    PageRectangle rect;
    for (auto _ : state) {
        QPainter painter(&image);
        preview.PaintPage(painter, region, rect, kCentre);
    }
    benchmark::DoNotOptimize(image.constBits());
}

void BM_PaintPageEightUpOutline(benchmark::State& state) {
    PaintPage(state, OutlineEightUp());
}
BENCHMARK(BM_PaintPageEightUpOutline);

// The same text, font and turn as the watermark above, stroked once as a path.
void BM_ReferenceTextPath(benchmark::State& state) {
    const DriverDevMode devMode = OutlineEightUp();
    const PreviewText text = *DescribePage(devMode, kCentre).text;
    QImage image(200, 200, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        const QFont font = PreviewFont(text.screenFace, text.height, text.weight, text.italic);
        painter.translate(text.reference);
        painter.rotate(-text.escapement);
        QPainterPath path;
        path.addText(QPointF(0, 0), font, QString::fromLatin1(text.text.c_str()));
        QPen pen(Qt::red, 1);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.drawPath(path);
    }
    benchmark::DoNotOptimize(image.constBits());
}
BENCHMARK(BM_ReferenceTextPath);

// The printer's grid of rows x columns on one page per sheet.
void PaintGrid(benchmark::State& state, int rows, int columns) {
    DriverDevMode devMode;
    ApplyDriverDefaults(devMode);
    devMode.SetInt(Field::dmNupByPrinter, 1);
    devMode.SetInt(Field::dmNumberOfRows, rows);
    devMode.SetInt(Field::dmNumberOfCols, columns);
    PaintPage(state, devMode);
}

void BM_PaintPageHugeGrid(benchmark::State& state) {
    PaintGrid(state, 32767, 32767);
}
BENCHMARK(BM_PaintPageHugeGrid);

// The densest grid that still draws a line on every pixel row and column.
void BM_PaintPageDenseGrid(benchmark::State& state) {
    PaintGrid(state, 88, 68);
}
BENCHMARK(BM_PaintPageDenseGrid);

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

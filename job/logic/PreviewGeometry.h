#pragma once

#include "model/DriverDevMode.h"

#include <QPoint>
#include <QRect>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The geometry of the preview picture, as pure functions of the record: what
// the preview draws and where, without drawing it. Coordinates are pixels of
// the host's preview widget, y growing downwards. Divisions truncate toward
// zero; the factors 0.4, 0.3 and 2/7 are applied in floating point to the
// whole expression, which is then truncated.
namespace orvante {

// Half the width and half the height of the drawn sheet, in pixels.
struct HalfSizes {
    int width = 0;
    int height = 0;
    friend bool operator==(const HalfSizes&, const HalfSizes&) = default;
};

// The portrait half sizes of a paper code (dmPaperSize); unknown codes get A4-like 33 x 45.
HalfSizes PaperHalfSizes(int paperSize);
// The same sheet on its side: the two half sizes swapped.
HalfSizes LandscapeHalfSizes(int paperSize);
// The sheet PaintPage draws: 2, 6 and 8 pages per sheet turn it against dmOrientation.
HalfSizes PageHalfSizes(int pagesPerSheet, int orientation, int paperSize);
// The sheet PaintTextSample draws: by dmOrientation alone.
HalfSizes SampleHalfSizes(int orientation, int paperSize);

// The page rectangle round a centre. top holds the larger y (the lower edge on
// screen) and bottom the smaller one; the line rules rely on that order.
struct PageRectangle {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const PageRectangle&, const PageRectangle&) = default;
};

PageRectangle PageRect(HalfSizes half, QPoint centre);
// The pixels of the page region: the rectangle without its right edge and its
// lower edge (x in [left, right), y in [bottom, top)).
QRect PageRegionRect(const PageRectangle& rect);

// The 1-pixel black lines inside the sheet: each y of a horizontal line and each
// x of a vertical one, only those that land on a pixel of the region and each
// pixel once, so the count is bounded by the sheet's size whatever the record says.
struct SheetLines {
    std::vector<int> horizontalY;
    std::vector<int> verticalX;
    friend bool operator==(const SheetLines&, const SheetLines&) = default;
};

// A grid of rows x columns cells; nothing when either is below 1.
SheetLines GridLines(const PageRectangle& rect, int rows, int columns);
// The cell lines of 2, 4, 6 or 8 pages per sheet; nothing for other values.
SheetLines LayoutLines(const PageRectangle& rect, int pagesPerSheet, int orientation);

// The watermark's font height in pixels (dmWatermarkSize / 8).
int WatermarkFontHeight(int size);
// The point the watermark's baseline is centred on, before any relative offset,
// for a text of textLength characters, height pixels high, at angle degrees.
QPoint WatermarkReferencePoint(QPoint centre, int textLength, int height, int angle);
// The reference point moved by the relative offsets (points; positive y is up).
QPoint OffsetReferencePoint(QPoint reference, int offsetX, int offsetY);
// The font height of the Imaging page's sample (0.3 x dmScaling, truncated).
int SampleFontHeight(int scaling);
// Where the sample "Text" (textLength characters) is centred, and its escapement, by dmRotation.
struct SamplePlacement {
    QPoint reference;
    int escapement = 0;
    friend bool operator==(const SamplePlacement&, const SamplePlacement&) = default;
};
SamplePlacement SampleReferencePoint(QPoint centre, int textLength, int height, int rotation);

// An 8-bit-per-channel colour, so this library needs no painting types.
struct PreviewColor {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const PreviewColor&, const PreviewColor&) = default;
};
// The sheet's 2-pixel frame, and a grayscale watermark's outline.
inline constexpr PreviewColor kPreviewFrameColor{4, 0, 0};
// The watermark's colour: a colour watermark by its colour index, a grayscale
// one in the shade of its brightness (100 white down to below 1 black).
PreviewColor WatermarkTextColor(int inColor, int shade);
// The outline's colour: the colour of a colour watermark, else the frame colour.
PreviewColor WatermarkOutlineColor(int inColor, int shade);

// The screen face of a watermark font index (dmWatermarkFontIndex); "Arial" for unknown ones.
std::string_view PreviewScreenFace(int fontIndex);
// The families to ask the font matcher for a screen face, best first: the face
// itself, installed metric clones, then a generic family. Never empty.
QStringList PreviewFaceFamilies(std::string_view screenFace);

// One text the preview draws.
struct PreviewText {
    std::string text;
    std::string_view screenFace;
    int height = 0;   // pixels, always above 0
    int weight = 400; // 400 normal, 500 medium, 900 black
    bool italic = false;
    int escapement = 0; // degrees counter-clockwise, as stored (400 stays 400)
    QPoint reference;   // the horizontal centre of the text, on its baseline
    PreviewColor color;
    bool outline = false;
    bool turned = false; // each letter turned 180 degrees on the unchanged baseline
};

// Everything one picture holds.
struct PreviewPicture {
    HalfSizes half;
    PageRectangle rect;
    SheetLines lines;
    std::optional<PreviewText> text; // none when off, or too small to be drawn
};

// What PaintPage draws round centre: the sheet, its cell or grid lines, the watermark.
PreviewPicture DescribePage(const DriverDevMode& devMode, QPoint centre);
// What PaintTextSample draws round centre: the sheet and the rotated sample "Text".
PreviewPicture DescribeTextSample(const DriverDevMode& devMode, QPoint centre);

} // namespace orvante

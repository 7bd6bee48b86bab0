/*
 * Turns the record's fields into a PreviewPicture without painting anything. The sheet's half
 * sizes come from the paper code, and a rectangle is built round the given centre. The picture
 * also holds the lines inside it and an optional text with face, colour and reference point.
 * DescribePage chains PageHalfSizes, PageRect and LayoutLines or GridLines, then the watermark
 * helpers; DescribeTextSample uses SampleHalfSizes and the sample placement. Every helper depends
 * only on its arguments and the constant tables here, so the same record and centre always give
 * the same picture.
 */
#include "job/logic/PreviewGeometry.h"

#include <algorithm>
#include <array>

namespace orvante {
namespace {

struct PaperRow {
    int paperSize;
    HalfSizes half;
};

// Portrait half sizes by paper code, searched front to back, so only the first row of a code
// counts. Codes absent here get kOtherPaperHalfSizes.
constexpr std::array kPaperHalfSizes{
    PaperRow{1, {34, 44}},  PaperRow{5, {34, 56}},  PaperRow{71, {34, 56}}, PaperRow{6, {22, 34}},
    PaperRow{7, {29, 42}},  PaperRow{9, {33, 46}},  PaperRow{11, {23, 33}}, PaperRow{13, {28, 40}},
    PaperRow{14, {34, 52}}, PaperRow{15, {32, 40}}, PaperRow{20, {16, 38}}, PaperRow{27, {17, 34}},
    PaperRow{70, {17, 23}}, PaperRow{76, {32, 52}}, PaperRow{82, {27, 39}}, PaperRow{83, {34, 49}},
};
constexpr HalfSizes kOtherPaperHalfSizes{33, 45};

constexpr int kLandscape = 2;

// These layouts draw the sheet turned against dmOrientation. One or four pages per sheet, and any
// other value, keep the sheet as oriented.
bool TurnsSheet(int pagesPerSheet) {
    return pagesPerSheet == 2 || pagesPerSheet == 6 || pagesPerSheet == 8;
}

// A whole expression with a floating-point factor, truncated toward zero.
int Truncated(double value) {
    // The cast drops the fraction toward zero, so 54.8 gives 54 and -4.8 gives -4.
    return static_cast<int>(value);
}

// The distinct positions first + k * step (k = 1 .. count) that lie in [low, high).
// A step of 0 puts every line on first; a larger count than the span only adds
// lines beyond the far edge, so the loop stops at the edge.
std::vector<int> LinePositions(int first, int step, int count, int low, int high) {
    std::vector<int> positions;
    // A count of 0 or less gives no lines at all.
    if (count < 1) {
        return positions;
    }
    // With a zero step every k lands on first, so it is added at most once instead of count times.
    if (step == 0) {
        if (first >= low && first < high) {
            positions.push_back(first);
        }
        return positions;
    }
    for (int k = 1; k <= count; ++k) {
        const int position = first + k * step;
        if (position < low || position >= high) {
            // A position past the far edge in the step's direction ends the loop, because every
            // later k lies further out. A position short of the near edge is skipped, since later
            // ones may still enter the range.
            if ((step > 0 && position >= high) || (step < 0 && position < low)) {
                break;
            }
            continue;
        }
        positions.push_back(position);
    }
    return positions;
}

struct FaceFamilies {
    std::string_view screenFace;
    std::array<const char*, 4> families; // the face itself comes first; nullptr ends
};

// The face, its metric-compatible stand-ins, then the generic family the
// matcher falls back to.
constexpr std::array kFaceFamilies{
    FaceFamilies{"AvantGarde Bk BT", {"URW Gothic", "sans-serif", nullptr, nullptr}},
    FaceFamilies{"Bookman Old Style", {"URW Bookman", "serif", nullptr, nullptr}},
    FaceFamilies{"Courier New", {"Liberation Mono", "Nimbus Mono PS", "monospace", nullptr}},
    FaceFamilies{"Arial", {"Liberation Sans", "Nimbus Sans", "sans-serif", nullptr}},
    FaceFamilies{"Arial Narrow",
                 {"Liberation Sans Narrow", "Nimbus Sans Narrow", "sans-serif", nullptr}},
    FaceFamilies{"Century Schoolbook", {"C059", "serif", nullptr, nullptr}},
    FaceFamilies{"Garamond", {"P052", "serif", nullptr, nullptr}},
    FaceFamilies{"Symbol", {"Standard Symbols PS", "serif", nullptr, nullptr}},
    FaceFamilies{"Times New Roman", {"Liberation Serif", "Nimbus Roman", "serif", nullptr}},
    FaceFamilies{"Nuptial BT", {"Z003", "serif", nullptr, nullptr}},
    FaceFamilies{"Wingdings", {"D050000L", "sans-serif", nullptr, nullptr}},
};

// The position in this array is the font index PreviewScreenFace looks up; indices 3 and 5 both
// read "Arial".
constexpr std::array<std::string_view, 12> kScreenFaces{
    "AvantGarde Bk BT",
    "Bookman Old Style",
    "Courier New",
    "Arial",
    "Arial Narrow",
    "Arial",
    "Century Schoolbook",
    "Garamond",
    "Symbol",
    "Times New Roman",
    "Nuptial BT",
    "Wingdings",
};
constexpr std::string_view kDefaultScreenFace = "Arial";

// The weights DescribePage picks by dmWatermarkStyle; the sample always uses kWeightNormal.
constexpr int kWeightNormal = 400;
constexpr int kWeightMedium = 500;
constexpr int kWeightBlack = 900;

// The sample the Imaging page shows.
constexpr std::string_view kSampleText = "Text";

} // namespace

HalfSizes PaperHalfSizes(int paperSize) {
    const auto row = std::find_if(kPaperHalfSizes.begin(), kPaperHalfSizes.end(),
                                  [&](const PaperRow& r) { return r.paperSize == paperSize; });
    return row == kPaperHalfSizes.end() ? kOtherPaperHalfSizes : row->half;
}

HalfSizes LandscapeHalfSizes(int paperSize) {
    const HalfSizes portrait = PaperHalfSizes(paperSize);
    // Code 1's portrait {34, 44} becomes {44, 34}.
    return {portrait.height, portrait.width};
}

HalfSizes PageHalfSizes(int pagesPerSheet, int orientation, int paperSize) {
    const bool landscape = orientation == kLandscape;
    // Portrait (orientation 1) with 2 pages per sheet draws the landscape halves. Landscape with 6
    // pages draws the portrait ones.
    const bool drawnLandscape = TurnsSheet(pagesPerSheet) ? !landscape : landscape;
    return drawnLandscape ? LandscapeHalfSizes(paperSize) : PaperHalfSizes(paperSize);
}

HalfSizes SampleHalfSizes(int orientation, int paperSize) {
    return orientation == kLandscape ? LandscapeHalfSizes(paperSize) : PaperHalfSizes(paperSize);
}

PageRectangle PageRect(HalfSizes half, QPoint centre) {
    // top is centre y plus the half height, the larger y. Half sizes {34, 44} round (50, 50) give
    // left 16, top 94, right 84, bottom 6.
    return {centre.x() - half.width, centre.y() + half.height, centre.x() + half.width,
            centre.y() - half.height};
}

QRect PageRegionRect(const PageRectangle& rect) {
    // For the rectangle above this is QRect(16, 6, 68, 88), whose right() is 83 and bottom() 93.
    // The rectangle's right edge and its top value therefore fall outside the region.
    return QRect(rect.left, rect.bottom, rect.right - rect.left, rect.top - rect.bottom);
}

SheetLines GridLines(const PageRectangle& rect, int rows, int columns) {
    if (rows < 1 || columns < 1) {
        return {};
    }
    const QRect pixels = PageRegionRect(rect);
    // The steps truncate. For the rectangle above, 2 x 2 gives rowStep 44, putting horizontal
    // lines at 50 and 6 (6 is inside [6, 94)). columnStep 34 gives a vertical line at 50, while 84
    // reaches the far edge and stops the loop.
    const int rowStep = (rect.top - rect.bottom) / rows;
    const int columnStep = (rect.right - rect.left) / columns;
    // Horizontal lines at top - k * rowStep, vertical ones at left + k * columnStep.
    return {LinePositions(rect.top, -rowStep, rows, pixels.top(), pixels.bottom() + 1),
            LinePositions(rect.left, columnStep, columns, pixels.left(), pixels.right() + 1)};
}

SheetLines LayoutLines(const PageRectangle& rect, int pagesPerSheet, int orientation) {
    // For 6 and 8 pages only orientation 1 gets the portrait grid; any other value draws the
    // landscape one. For 2 pages only orientation 2 splits the sheet horizontally.
    const bool portrait = orientation == 1;
    switch (pagesPerSheet) {
    case 2:
        if (orientation == kLandscape) {
            // The midpoint truncates: top 94 and bottom 6 give y 50.
            return {{(rect.top + rect.bottom) / 2}, {}};
        }
        return {{}, {(rect.left + rect.right) / 2}};
    case 4:
        return GridLines(rect, 2, 2);
    case 6:
        return portrait ? GridLines(rect, 2, 3) : GridLines(rect, 3, 2);
    case 8:
        return portrait ? GridLines(rect, 2, 4) : GridLines(rect, 4, 2);
    default:
        return {};
    }
}

int WatermarkFontHeight(int size) {
    // Integer division: sizes 0 to 7 give height 0, which DescribePage treats as no text.
    return size / 8;
}

QPoint WatermarkReferencePoint(QPoint centre, int textLength, int height, int angle) {
    const int cx = centre.x();
    const int cy = centre.y();
    const int h = height;
    // For 4 characters at height 12, w is 48 / 15 = 3.
    const int w = (textLength * h) / 15;
    // Angles of 0 or less and 360 or more share one placement. With 4 characters, height 12 and
    // centre (50, 50), this gives (50 + 3 - 3, 50 + 4.8 truncated) = (50, 54).
    if (angle <= 0 || angle >= 360) {
        return {cx + w - h / 4, Truncated(cy + 0.4 * h)};
    }
    if (angle < 90) {
        return {cx + h / 8 + w, Truncated(cy + 0.4 * h)};
    }
    if (angle == 90) {
        return {Truncated(cx + 0.4 * h), cy + w - h / 4};
    }
    if (angle < 180) {
        return {cx + w - h / 8, cy + h / 4 - w};
    }
    if (angle == 180) {
        // 180 degrees alone uses the 2/7 factor: height 12 with centre y 50 gives 50 - 3.43,
        // truncated to 46.
        return {cx + w - h / 4, Truncated(cy - (2.0 / 7.0) * h)};
    }
    if (angle < 270) {
        return {cx + h / 8 - w, Truncated(cy - 0.4 * h)};
    }
    if (angle == 270) {
        return {Truncated(cx - 0.4 * h), cy + h / 4 - w};
    }
    // Every angle between 270 and 360 exclusive ends here.
    return {cx + h / 8 - w, cy + h / 4 + w};
}

QPoint OffsetReferencePoint(QPoint reference, int offsetX, int offsetY) {
    // The offsets are divided by 15 in integer arithmetic. y is subtracted because a positive
    // offset goes up while screen y grows down: (30, 30) moves the point 2 right and 2 up, and
    // (14, 14) moves it not at all.
    return {reference.x() + offsetX / 15, reference.y() - offsetY / 15};
}

int SampleFontHeight(int scaling) {
    // Scaling 100 gives 30; scaling 3 gives 0.9, truncated to 0.
    return Truncated(0.3 * scaling);
}

SamplePlacement SampleReferencePoint(QPoint centre, int textLength, int height, int rotation) {
    const int cx = centre.x();
    const int cy = centre.y();
    const int h = height;
    // lh is characters times height. "Text" at height 30 gives 120, so rotation 0 puts the point
    // at (cx + 3 - 4, cy + 12).
    const int lh = textLength * h;
    switch (rotation) {
    case 0:
        return {{cx + h / 10 - lh / 25, cy + lh / 10}, 0};
    case 90:
        return {{cx + h / 10 + lh / 25, cy}, 90};
    case 180:
        return {{cx, cy - lh / 10}, 180};
    case 270:
        return {{cx - lh / 18, cy}, 270};
    default:
        // Any rotation other than exactly 0, 90, 180 or 270 draws at the centre with no
        // escapement.
        return {{cx, cy}, 0};
    }
}

PreviewColor WatermarkTextColor(int inColor, int shade) {
    if (inColor == 1) {
        // For a colour watermark the shade is a colour index: 1, 2 and 3 pick their own triples,
        // and any other value gives red.
        switch (shade) {
        case 1:
            return {0, 255, 0};
        case 2:
            return {255, 255, 0};
        case 3:
            return {0, 0, 255};
        default:
            return {255, 0, 0};
        }
    }
    // The five shades of the grayscale brushes, by brightness.
    if (shade >= 100) {
        return {255, 255, 255};
    }
    if (shade >= 60) {
        return {192, 192, 192};
    }
    if (shade >= 30) {
        return {128, 128, 128};
    }
    if (shade >= 1) {
        return {64, 64, 64};
    }
    return {0, 0, 0};
}

PreviewColor WatermarkOutlineColor(int inColor, int shade) {
    // A colour watermark's outline matches its text colour. A grayscale one is outlined in the
    // frame colour whatever its shade.
    return inColor == 1 ? WatermarkTextColor(inColor, shade) : kPreviewFrameColor;
}

std::string_view PreviewScreenFace(int fontIndex) {
    // Negative and too-large indices both fall back to the default face.
    if (fontIndex < 0 || fontIndex >= static_cast<int>(kScreenFaces.size())) {
        return kDefaultScreenFace;
    }
    return kScreenFaces[static_cast<std::size_t>(fontIndex)];
}

QStringList PreviewFaceFamilies(std::string_view screenFace) {
    // The face itself always comes first, so the list is never empty.
    QStringList families{QString::fromLatin1(screenFace.data(), qsizetype(screenFace.size()))};
    const auto row =
        std::find_if(kFaceFamilies.begin(), kFaceFamilies.end(),
                     [&](const FaceFamilies& f) { return f.screenFace == screenFace; });
    if (row == kFaceFamilies.end()) {
        // A face with no row gets only the generic sans-serif family after it.
        families << QStringLiteral("sans-serif");
        return families;
    }
    // nullptr slots pad the fixed-size array and are skipped.
    for (const char* family : row->families) {
        if (family != nullptr) {
            families << QString::fromLatin1(family);
        }
    }
    return families;
}

PreviewPicture DescribePage(const DriverDevMode& devMode, QPoint centre) {
    // Every field is read as an int, narrowing the record's 64-bit value.
    const auto field = [&](Field f) { return static_cast<int>(devMode.GetInt(f)); };
    const int pagesPerSheet = field(Field::dmPagesPerSheet);
    const int orientation = field(Field::dmOrientation);

    PreviewPicture picture;
    picture.half = PageHalfSizes(pagesPerSheet, orientation, field(Field::dmPaperSize));
    picture.rect = PageRect(picture.half, centre);
    // The Layout's cell lines take precedence over printer n-up. The rows x columns grid is drawn
    // only when pages per sheet is 1 or less and dmNupByPrinter is non-zero.
    if (pagesPerSheet > 1) {
        picture.lines = LayoutLines(picture.rect, pagesPerSheet, orientation);
    } else if (field(Field::dmNupByPrinter) != 0) {
        picture.lines =
            GridLines(picture.rect, field(Field::dmNumberOfRows), field(Field::dmNumberOfCols));
    }

    // With the watermark off, the picture holds only the sheet and its lines.
    if (field(Field::dmWatermarkOn) == 0) {
        return picture;
    }
    const std::string text = devMode.GetText(Field::dmWatermarkText);
    const int height = WatermarkFontHeight(field(Field::dmWatermarkSize));
    // Below 8 points there is no font height to draw with; no text is the honest picture.
    if (height <= 0 || text.empty()) {
        return picture;
    }
    const int angle = field(Field::dmWatermarkAngle);
    QPoint reference =
        WatermarkReferencePoint(centre, static_cast<int>(text.size()), height, angle);
    // The offsets apply only when dmWatermarkRelative is exactly 1.
    if (field(Field::dmWatermarkRelative) == 1) {
        reference = OffsetReferencePoint(reference, field(Field::dmWatermarkOffsetX),
                                         field(Field::dmWatermarkOffsetY));
    }
    const int inColor = field(Field::dmWatermarkInColor);
    const int shade = field(Field::dmWatermarkShade);
    const int style = field(Field::dmWatermarkStyle);
    const bool outline = field(Field::dmWatermarkOutline) == 1;

    PreviewText& drawn = picture.text.emplace();
    drawn.text = text;
    drawn.screenFace = PreviewScreenFace(field(Field::dmWatermarkFontIndex));
    drawn.height = height;
    // Style 0 is medium and 1 black; 2 is normal and italic, and any other value normal and
    // upright.
    drawn.weight = style == 0 ? kWeightMedium : style == 1 ? kWeightBlack : kWeightNormal;
    drawn.italic = style == 2;
    drawn.escapement = angle;
    drawn.reference = reference;
    drawn.outline = outline;
    drawn.color =
        outline ? WatermarkOutlineColor(inColor, shade) : WatermarkTextColor(inColor, shade);
    return picture;
}

PreviewPicture DescribeTextSample(const DriverDevMode& devMode, QPoint centre) {
    const auto field = [&](Field f) { return static_cast<int>(devMode.GetInt(f)); };
    PreviewPicture picture;
    picture.half = SampleHalfSizes(field(Field::dmOrientation), field(Field::dmPaperSize));
    picture.rect = PageRect(picture.half, centre);

    const int height = SampleFontHeight(field(Field::dmScaling));
    // A scaling under 4 leaves no font height: no text rather than a toolkit default.
    if (height <= 0) {
        return picture;
    }
    const SamplePlacement placement = SampleReferencePoint(
        centre, static_cast<int>(kSampleText.size()), height, field(Field::dmRotation));
    PreviewText& drawn = picture.text.emplace();
    drawn.text = std::string(kSampleText);
    drawn.screenFace = kDefaultScreenFace;
    drawn.height = height;
    drawn.weight = kWeightNormal;
    drawn.escapement = placement.escapement;
    drawn.reference = placement.reference;
    drawn.color = {0, 0, 0};
    // Any non-zero dmMirrorImage turns the letters.
    drawn.turned = field(Field::dmMirrorImage) != 0;
    return picture;
}

} // namespace orvante

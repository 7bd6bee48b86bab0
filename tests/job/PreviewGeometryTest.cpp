// The preview's geometry, case by case, without painting.
#include "job/logic/PreviewGeometry.h"

#include "model/DriverDefaults.h"
#include "tests/job/PreviewRecords.h"

#include <gtest/gtest.h>
#include <string>

namespace orvante {
namespace {

// Every picture in these tests is laid out round this point, so half sizes of (34, 44) span x
// 66..134 and y 36..124.
constexpr QPoint kCentre{100, 80};

// Each paper code maps to a portrait pair of half sizes, and DescribePage draws a sheet exactly
// twice each half size. Codes 5 and 71 share a row. Every code without its own row, negative and
// far out of range included, gets the fallback 33 x 45.
TEST(PreviewGeometry, PaperHalfSizesByCode) {
    struct Case {
        int paperSize;
        HalfSizes portrait;
    };
    const Case cases[] = {
        {1, {34, 44}},
        {5, {34, 56}},
        {71, {34, 56}},
        {6, {22, 34}},
        {7, {29, 42}},
        {9, {33, 46}},
        {11, {23, 33}},
        {13, {28, 40}},
        {14, {34, 52}},
        {15, {32, 40}},
        {20, {16, 38}},
        {27, {17, 34}},
        {70, {17, 23}},
        {76, {32, 52}},
        {82, {27, 39}},
        {83, {34, 49}},
        // Unknown codes, 0 and 84 among them, take the fallback row.
        {0, {33, 45}},
        {84, {33, 45}},
        {2, {33, 45}},
        {-1, {33, 45}},
        {32767, {33, 45}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paperSize);
        EXPECT_EQ(PaperHalfSizes(c.paperSize), c.portrait);
        // The landscape pair is the portrait pair swapped. Letter's {34, 44} becomes {44, 34}, so
        // a landscape sheet is 88 wide and 68 high.
        const HalfSizes landscape{c.portrait.height, c.portrait.width};
        EXPECT_EQ(LandscapeHalfSizes(c.paperSize), landscape);
        // Both orientations of one page per sheet, as drawn round the centre.
        for (int orientation : {1, 2}) {
            const PreviewPicture picture =
                DescribePage(PreviewRecord({{Field::dmPaperSize, c.paperSize},
                                            {Field::dmOrientation, orientation}}),
                             kCentre);
            // Orientation 2 selects the swapped pair and 1 keeps the portrait one.
            const HalfSizes half = orientation == 2 ? landscape : c.portrait;
            // The region drops one column and one row but still counts the full size. For Letter
            // portrait, x 66..133 and y 36..123 make 68 by 88 pixels.
            EXPECT_EQ(PageRegionRect(picture.rect).size(), QSize(2 * half.width, 2 * half.height));
            // One page per sheet carries no dividing lines on any paper.
            EXPECT_EQ(picture.lines, SheetLines{});
        }
    }
}

TEST(PreviewGeometry, LetterRectangleAndRegion) {
    // Half sizes (34, 44) round (100, 80) give left 100 - 34 = 66, right 134, top 80 + 44 = 124
    // and bottom 80 - 44 = 36.
    const PageRectangle rect = PageRect(PaperHalfSizes(1), kCentre);
    // top holds the larger y.
    EXPECT_EQ(rect, (PageRectangle{66, 124, 134, 36}));
    // The region leaves out the right edge and the lower edge.
    EXPECT_EQ(PageRegionRect(rect), QRect(QPoint(66, 36), QPoint(133, 123)));
}

// Pages per sheet can turn the sheet away from the asked orientation: 2-, 6- and 8-up portrait
// draw a landscape sheet. The lines then fall in equal integer steps from one edge. For 6-up
// landscape the sheet is 88 high and 88 / 3 = 29, so rows fall at 124 - 29 = 95, then 66 and 37.
// For 8-up portrait, 88 / 4 = 22 puts columns at 56 + 22 = 78, then 100 and 122.
TEST(PreviewGeometry, PagesPerSheetTurnAndLines) {
    struct Case {
        int pagesPerSheet;
        int orientation;
        QSize sheet;
        std::vector<int> horizontalY;
        std::vector<int> verticalX;
    };
    // Letter round (100, 80): portrait 68 x 88 (x 66..134, y 36..124), turned 88 x 68
    // (x 56..144, y 46..114). A line on the far edge lies outside the region.
    const Case cases[] = {
        {1, 1, {68, 88}, {}, {}},
        {1, 2, {88, 68}, {}, {}},
        {2, 1, {88, 68}, {}, {100}},
        {2, 2, {68, 88}, {80}, {}},
        {4, 1, {68, 88}, {80, 36}, {100}},
        {4, 2, {88, 68}, {80, 46}, {100}},
        {6, 1, {88, 68}, {80, 46}, {85, 114, 143}},
        {6, 2, {68, 88}, {95, 66, 37}, {100}},
        {8, 1, {88, 68}, {80, 46}, {78, 100, 122}},
        {8, 2, {68, 88}, {102, 80, 58, 36}, {100}},
        // Other counts are drawn as one page, without lines.
        {3, 1, {68, 88}, {}, {}},
        {0, 2, {88, 68}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pagesPerSheet << "-up, orientation " << c.orientation);
        const PreviewPicture picture =
            DescribePage(PreviewRecord({{Field::dmPagesPerSheet, c.pagesPerSheet},
                                        {Field::dmOrientation, c.orientation}}),
                         kCentre);
        EXPECT_EQ(PageRegionRect(picture.rect).size(), c.sheet);
        // Both orientations share one centre. The region x 66..133 gives (66 + 133) / 2 = 99 and y
        // 36..123 gives 79, each one short of kCentre because the far column and row are left out.
        EXPECT_EQ(PageRegionRect(picture.rect).center(), QPoint(99, 79));
        EXPECT_EQ(picture.lines.horizontalY, c.horizontalY);
        EXPECT_EQ(picture.lines.verticalX, c.verticalX);
    }
}

// With printer N-up on and one page per sheet, the record's rows and columns split the sheet.
// Three rows give 88 / 3 = 29, so y 95, 66 and 37; two columns give 68 / 2 = 34, so x 100. A zero
// or negative count on either side clears both lists, not only its own.
TEST(PreviewGeometry, PrinterGrid) {
    struct Case {
        int nup;
        int pagesPerSheet;
        int rows;
        int columns;
        std::vector<int> horizontalY;
        std::vector<int> verticalX;
    };
    const Case cases[] = {
        {1, 1, 3, 2, {95, 66, 37}, {100}},
        {1, 1, 0, 2, {}, {}},
        {1, 1, 3, 0, {}, {}},
        {1, 1, -3, 2, {}, {}},
        // Without printer N-up, or with pages per sheet, the rows and columns play no part.
        {0, 1, 3, 2, {}, {}},
        {1, 2, 3, 2, {}, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " x " << c.columns << " nup " << c.nup);
        const PreviewPicture picture =
            DescribePage(PreviewRecord({{Field::dmNupByPrinter, c.nup},
                                        {Field::dmPagesPerSheet, c.pagesPerSheet},
                                        {Field::dmNumberOfRows, c.rows},
                                        {Field::dmNumberOfCols, c.columns}}),
                         kCentre);
        EXPECT_EQ(picture.lines.horizontalY, c.horizontalY);
        EXPECT_EQ(picture.lines.verticalX, c.verticalX);
    }
}

TEST(PreviewGeometry, HugeGridsDrawEachPixelOnce) {
    const PageRectangle rect = PageRect(PaperHalfSizes(1), kCentre); // 68 x 88
    // Steps of 0: every row line lies on the lower edge, outside the region, and
    // every column line on the left edge, drawn once (under the frame).
    const SheetLines edgeOnly{{}, {66}};
    EXPECT_EQ(GridLines(rect, 32767, 32767), edgeOnly);
    // A count just past the size (89 > 88, 69 > 68) already brings the step to 0 by integer
    // division, so it gives the same single column as 32767.
    EXPECT_EQ(GridLines(rect, 89, 69), edgeOnly);
    // Steps of 1: one line on each pixel row and column, however many are asked for.
    const SheetLines dense = GridLines(rect, 88, 68);
    EXPECT_EQ(dense.horizontalY.size(), 88u);
    EXPECT_EQ(dense.verticalX.size(), 67u);
    EXPECT_EQ(dense.horizontalY.front(), 123);
    EXPECT_EQ(dense.horizontalY.back(), 36);
    // 45 rows still give 88 / 45 = 1, so 45 lines one pixel apart, from 123 down to 79.
    EXPECT_EQ(GridLines(rect, 45, 35).horizontalY.size(), 45u);
}

TEST(PreviewGeometry, WatermarkReferencePointByAngle) {
    // "DRAFT" at 72 points: h = 9, w = 3; 0.4 h = 3.6 and (2/7) h = 2.57 are applied in
    // floating point to the whole coordinate and truncated.
    struct Case {
        int angle;
        QPoint point;
    };
    // The angles fall into bands. Each of 1..89, 91..179, 181..269 and 271..359 shares one point,
    // and 90, 180 and 270 each have their own. 0, 360 and angles outside that range such as -1 and
    // 400 share the point of 0. With w = 3, that point is x = 100 + 3 - 2 = 101 and y = 80 + 3.6,
    // truncated to 83.
    const Case cases[] = {
        {-1, {101, 83}},  {0, {101, 83}},  {1, {104, 83}},   {45, {104, 83}},
        {89, {104, 83}},  {90, {103, 81}}, {91, {102, 79}},  {179, {102, 79}},
        {180, {101, 77}}, {181, {98, 76}}, {269, {98, 76}},  {270, {96, 79}},
        {271, {98, 85}},  {359, {98, 85}}, {360, {101, 83}}, {400, {101, 83}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        // The direct call takes the text length (5 for "DRAFT") and height 9, the 72-point size
        // divided by 8. DescribePage on a real record must land on the same point.
        EXPECT_EQ(WatermarkReferencePoint(kCentre, 5, 9, c.angle), c.point);
        const PreviewPicture picture = DescribePage(WatermarkRecord("DRAFT", 72, c.angle), kCentre);
        ASSERT_TRUE(picture.text);
        EXPECT_EQ(picture.text->reference, c.point);
        // The escapement is the stored angle, 400 included.
        EXPECT_EQ(picture.text->escapement, c.angle);
    }
    // 350 points at 180: h = 43, w = 14; an integer 2/7 would leave y at 80.
    EXPECT_EQ(WatermarkReferencePoint(kCentre, 5, 43, 180), QPoint(104, 67));
    // Truncation is toward zero, also below zero: -3.6 gives -3.
    EXPECT_EQ(WatermarkReferencePoint(QPoint(0, 0), 5, 9, 200), QPoint(-2, -3));
    // The same 3.6 lands differently by sign. From kCentre, 270 gives x 100 - 3.6 = 96.4, so 96;
    // from the origin it gives -3.6, so -3.
    EXPECT_EQ(WatermarkReferencePoint(QPoint(0, 0), 5, 9, 270), QPoint(-3, -1));
}

// Only dmWatermarkRelative 1 applies the offsets; 0 and 2 keep the centred point. For (30, 30), 30
// / 15 = 2, giving x 104 + 2 = 106 and y 83 - 2 = 81. -20 / 15 truncates to -1, moving y down to
// 84 or x back to 103, and 14 / 15 is 0.
TEST(PreviewGeometry, RelativeOffsets) {
    struct Case {
        int relative;
        int offsetX;
        int offsetY;
        QPoint point;
    };
    // At 45 degrees the centred point is (104, 83); offsets count in fifteenths,
    // truncated toward zero, and positive y moves up.
    const Case cases[] = {
        {1, 30, 30, {106, 81}}, {1, 30, -20, {106, 84}}, {1, -20, 14, {103, 83}},
        {0, 30, 30, {104, 83}}, {2, 30, 30, {104, 83}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.relative << " " << c.offsetX << " " << c.offsetY);
        const PreviewPicture picture =
            DescribePage(WatermarkRecord("DRAFT", 72, 45,
                                         {{Field::dmWatermarkRelative, c.relative},
                                          {Field::dmWatermarkOffsetX, c.offsetX},
                                          {Field::dmWatermarkOffsetY, c.offsetY}}),
                         kCentre);
        ASSERT_TRUE(picture.text);
        EXPECT_EQ(picture.text->reference, c.point);
    }
}

// The font height is the point size divided by 8 in whole pixels: 72 gives 9, 350 gives 43 and 8
// gives 1. Sizes of 7 and below, zero and negative ones give height 0 and no text at all. Style 0
// draws weight 500, 1 weight 900, 2 an italic of weight 400, and 3 or an unknown style a plain
// 400.
TEST(PreviewGeometry, WatermarkFontAndStyle) {
    struct Case {
        int size;
        int style;
        int height; // 0: no text drawn
        int weight;
        bool italic;
    };
    const Case cases[] = {
        {72, 0, 9, 500, false}, {72, 1, 9, 900, false},  {72, 2, 9, 400, true},
        {72, 3, 9, 400, false}, {72, -1, 9, 400, false}, {350, 0, 43, 500, false},
        {8, 0, 1, 500, false},  {7, 0, 0, 0, false},     {4, 0, 0, 0, false},
        {0, 0, 0, 0, false},    {-72, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " style " << c.style);
        const PreviewPicture picture = DescribePage(
            WatermarkRecord("DRAFT", c.size, 45, {{Field::dmWatermarkStyle, c.style}}), kCentre);
        if (c.height == 0) {
            EXPECT_FALSE(picture.text);
            continue;
        }
        ASSERT_TRUE(picture.text);
        EXPECT_EQ(picture.text->height, c.height);
        EXPECT_EQ(picture.text->weight, c.weight);
        EXPECT_EQ(picture.text->italic, c.italic);
        // The watermark is not turned at any size or style here.
        EXPECT_FALSE(picture.text->turned);
    }
    // Off, or nothing to write: no text.
    DriverDevMode off = WatermarkRecord("DRAFT", 72, 45);
    // Setting dmWatermarkOn to 0 removes the text even though the rest of the record still
    // describes one.
    off.SetInt(Field::dmWatermarkOn, 0);
    EXPECT_FALSE(DescribePage(off, kCentre).text);
    EXPECT_FALSE(DescribePage(WatermarkRecord("", 72, 45), kCentre).text);
}

// Text filling all 64 bytes of its field with no terminating NUL is still read as 64 characters,
// and each one counts toward the width.
TEST(PreviewGeometry, TextFillingItsWholeFieldCountsEveryCharacter) {
    DriverDevMode devMode = WatermarkRecord("", 72, 0);
    const auto bytes = devMode.FieldBytes(Field::dmWatermarkText);
    std::fill(bytes.begin(), bytes.end(), std::uint8_t('W'));
    const PreviewPicture picture = DescribePage(devMode, kCentre);
    ASSERT_TRUE(picture.text);
    EXPECT_EQ(picture.text->text, std::string(64, 'W'));
    // w = 64 * 9 / 15 = 38.
    EXPECT_EQ(picture.text->reference, QPoint(100 + 38 - 2, 83));
}

// In colour, shades 0 to 3 pick red, green, yellow and blue, any other shade falls back to red,
// and the outline takes the same colour. Otherwise the shade picks a gray by band: 100 and above
// white, 60..99 gives 192, 30..59 gives 128, 1..29 gives 64, and 0 or below black. An inColor of 2
// is handled like grayscale.
TEST(PreviewGeometry, WatermarkColours) {
    struct Case {
        int inColor;
        int shade;
        PreviewColor text;
        PreviewColor outline;
    };
    constexpr PreviewColor kRed{255, 0, 0};
    constexpr PreviewColor kFrame = kPreviewFrameColor;
    const Case cases[] = {
        {1, 0, kRed, kRed},
        {1, 1, {0, 255, 0}, {0, 255, 0}},
        {1, 2, {255, 255, 0}, {255, 255, 0}},
        {1, 3, {0, 0, 255}, {0, 0, 255}},
        {1, 50, kRed, kRed},
        // Grayscale: the chosen shade; an outline keeps the frame's colour.
        {0, 100, {255, 255, 255}, kFrame},
        {0, 150, {255, 255, 255}, kFrame},
        {0, 99, {192, 192, 192}, kFrame},
        {0, 60, {192, 192, 192}, kFrame},
        {0, 59, {128, 128, 128}, kFrame},
        {0, 30, {128, 128, 128}, kFrame},
        {0, 29, {64, 64, 64}, kFrame},
        {0, 1, {64, 64, 64}, kFrame},
        {0, 0, {0, 0, 0}, kFrame},
        {0, -5, {0, 0, 0}, kFrame},
        {2, 3, {64, 64, 64}, kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in colour " << c.inColor << " shade " << c.shade);
        EXPECT_EQ(WatermarkTextColor(c.inColor, c.shade), c.text);
        EXPECT_EQ(WatermarkOutlineColor(c.inColor, c.shade), c.outline);
        for (int outline : {0, 1}) {
            const PreviewPicture picture =
                DescribePage(WatermarkRecord("DRAFT", 72, 45,
                                             {{Field::dmWatermarkInColor, c.inColor},
                                              {Field::dmWatermarkShade, c.shade},
                                              {Field::dmWatermarkOutline, outline}}),
                             kCentre);
            ASSERT_TRUE(picture.text);
            EXPECT_EQ(picture.text->outline, outline == 1);
            // The drawn colour follows the outline flag: the outline colour when it is 1, the text
            // colour when it is 0.
            EXPECT_EQ(picture.text->color, outline == 1 ? c.outline : c.text);
        }
    }
}

TEST(PreviewGeometry, ScreenFacesAndTheirFamilies) {
    const std::string_view faces[] = {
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
    for (int index = 0; index < 12; ++index) {
        EXPECT_EQ(PreviewScreenFace(index), faces[index]) << index;
    }
    for (int index : {-1, 12, 32767}) {
        EXPECT_EQ(PreviewScreenFace(index), "Arial") << index;
    }
    const QStringList generic{QStringLiteral("serif"), QStringLiteral("sans-serif"),
                              QStringLiteral("monospace")};
    for (std::string_view face : faces) {
        const QStringList families = PreviewFaceFamilies(face);
        SCOPED_TRACE(families.join(QLatin1Char(',')).toStdString());
        ASSERT_GE(families.size(), 3);
        EXPECT_EQ(families.first().toStdString(), face);
        EXPECT_TRUE(generic.contains(families.last()));
    }
    EXPECT_EQ(PreviewFaceFamilies("Arial").value(1), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(PreviewFaceFamilies("Times New Roman").value(1), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(PreviewFaceFamilies("Courier New").value(1), QStringLiteral("Liberation Mono"));
    // The font index picks the family the watermark is drawn in.
    const PreviewPicture picture =
        DescribePage(WatermarkRecord("DRAFT", 72, 45, {{Field::dmWatermarkFontIndex, 9}}), kCentre);
    ASSERT_TRUE(picture.text);
    // Index 9 in the record gives Times New Roman, the tenth entry of the table above.
    EXPECT_EQ(picture.text->screenFace, "Times New Roman");
}

// The sample is "Text" in Arial, 30 pixels high at scaling 100 and scaled in proportion: 10 gives
// 3, 400 gives 120, and 4 gives 1.2, so 1. Scaling 3 gives 0.9 and no text. Only rotations 0, 90,
// 180 and 270 turn it. Others, such as 45 and -90, draw it unturned with its reference on the
// centre itself. At rotation 0 the reference's y is 80 + 4h/10: 92 for 30 pixels, 128 for 120.
TEST(PreviewGeometry, TextSample) {
    struct Case {
        int scaling;
        int rotation;
        int height; // 0: no text drawn
        QPoint point;
        int escapement;
    };
    // "Text" at scaling 100 is 30 pixels high: h/10 = 3, 4h/25 = 4, 4h/10 = 12, 4h/18 = 6.
    const Case cases[] = {
        {100, 0, 30, {99, 92}, 0},
        {100, 90, 30, {107, 80}, 90},
        {100, 180, 30, {100, 68}, 180},
        {100, 270, 30, {94, 80}, 270},
        {100, 45, 30, {100, 80}, 0},
        {100, -90, 30, {100, 80}, 0},
        {10, 0, 3, {100, 81}, 0},
        {400, 0, 120, {93, 128}, 0},
        // 0.3 x 4 is 1.2: one pixel; below that, nothing.
        {4, 0, 1, {100, 80}, 0},
        {3, 0, 0, {}, 0},
        {0, 0, 0, {}, 0},
        {-100, 0, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scaling " << c.scaling << " rotation " << c.rotation);
        const PreviewPicture picture = DescribeTextSample(
            PreviewRecord({{Field::dmScaling, c.scaling}, {Field::dmRotation, c.rotation}}),
            kCentre);
        if (c.height == 0) {
            EXPECT_FALSE(picture.text);
            continue;
        }
        ASSERT_TRUE(picture.text);
        EXPECT_EQ(picture.text->text, "Text");
        EXPECT_EQ(picture.text->screenFace, "Arial");
        EXPECT_EQ(picture.text->height, c.height);
        EXPECT_EQ(picture.text->reference, c.point);
        EXPECT_EQ(picture.text->escapement, c.escapement);
        EXPECT_FALSE(picture.text->outline);
    }
}

// The sample's sheet follows dmOrientation alone. 2-up, 8-up and a printer grid with 3 rows leave
// its size unchanged and add no lines.
TEST(PreviewGeometry, TextSampleSheetAndMirror) {
    // Only the orientation turns the sample's sheet; pages per sheet play no part.
    for (int pagesPerSheet : {1, 2, 8}) {
        for (int orientation : {1, 2}) {
            const PreviewPicture picture =
                DescribeTextSample(PreviewRecord({{Field::dmPagesPerSheet, pagesPerSheet},
                                                  {Field::dmOrientation, orientation},
                                                  {Field::dmNupByPrinter, 1},
                                                  {Field::dmNumberOfRows, 3}}),
                                   kCentre);
            EXPECT_EQ(PageRegionRect(picture.rect).size(),
                      orientation == 2 ? QSize(88, 68) : QSize(68, 88));
            EXPECT_EQ(picture.lines, SheetLines{});
        }
    }
    // Any non-zero dmMirrorImage, 255 included, turns the letters, while 0 leaves them as written.
    for (int mirror : {0, 1, 255}) {
        const PreviewPicture picture =
            DescribeTextSample(PreviewRecord({{Field::dmMirrorImage, mirror}}), kCentre);
        ASSERT_TRUE(picture.text);
        EXPECT_EQ(picture.text->turned, mirror != 0) << mirror;
    }
}

} // namespace
} // namespace orvante

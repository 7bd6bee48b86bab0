// The preview as drawn: real QImages checked at the pixels that matter, and the
// widget a host puts into its "Preview" box.
#include "job/PreviewFaces.h"
#include "job/PreviewPane.h"
#include "job/PreviewWnd.h"
#include "link/DriverUIApp.h"
#include "model/DriverDefaults.h"
#include "tests/job/PreviewRecords.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QGroupBox>
#include <QPainter>
#include <QScreen>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

namespace orvante {
namespace {

// This is the same centre as the geometry tests, so a default record's sheet lands exactly on
// kLetterSheet.
constexpr QPoint kCentre{100, 80};
// The preview never paints this green, so any pixel still this colour was left untouched.
const QColor kBackground(10, 200, 30);
// These are the frame colours the tests expect. They are just off black, so a pure black dividing
// line and the frame drawn over it can be told apart.
const QColor kFrame(4, 0, 0);

enum class Drawing { Page, TextSample };

// Paints one record through CPreviewWnd onto a fresh 200 x 200 image, either the page picture or
// the text sample, round kCentre. The region and rectangle passed in are not looked at afterwards.
QImage Render(const DriverDevMode& devMode, Drawing drawing = Drawing::Page) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(kBackground);
    CPreviewWnd preview(devMode);
    QPainter painter(&image);
    QRegion region;
    PageRectangle rect;
    if (drawing == Drawing::Page) {
        preview.PaintPage(painter, region, rect, kCentre);
    } else {
        preview.PaintTextSample(painter, region, rect, kCentre);
    }
    return image;
}

QColor Pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// The pixels of the sheet inside its frame that are not paper white.
QList<QPoint> Ink(const QImage& image, const QRect& sheet) {
    QList<QPoint> ink;
    // The frame is two pixels thick, as the full-image test checks, so stepping in by 2 on each
    // side keeps only the paper.
    const QRect inner = sheet.adjusted(2, 2, -2, -2);
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x) {
            // Any pixel not exactly white counts, so smoothed edge pixels are ink too.
            if (image.pixelColor(x, y) != Qt::white) {
                ink.append({x, y});
            }
        }
    }
    return ink;
}

int Count(const QList<QPoint>& points, const std::function<bool(QPoint)>& where) {
    return int(std::count_if(points.begin(), points.end(), where));
}

QRect Bounds(const QList<QPoint>& points) {
    // A default QRect is null, and uniting it with the first 1 x 1 square yields that square. An
    // empty list returns the null rect.
    QRect bounds;
    for (QPoint p : points) {
        bounds |= QRect(p, QSize(1, 1));
    }
    return bounds;
}

// This is the region PageRegionRect gives for Letter portrait: x 66..133, y 36..123.
const QRect kLetterSheet(66, 36, 68, 88); // Letter portrait round (100, 80)

} // namespace

// Each private slot runs as one QtTest case, in the order declared.
class PreviewPaintTest : public QObject {
    Q_OBJECT
private slots:
    // Walks all 40,000 pixels. Outside kLetterSheet must stay background, its outer two-pixel ring
    // must be frame, and the rest must be paper white. So a default record draws no lines and no
    // text, and paints nothing beyond its region.
    void sheetFillsItsRegionAndNothingElse() {
        const QImage image = Render(PreviewRecord());
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint p(x, y);
                QColor expected = kBackground;
                if (kLetterSheet.contains(p)) {
                    expected = kLetterSheet.adjusted(2, 2, -2, -2).contains(p) ? QColor(Qt::white)
                                                                               : kFrame;
                }
                // Fails at the first wrong pixel, naming its position and both colours, instead of
                // reporting thousands.
                if (Pixel(image, x, y) != expected) {
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(Pixel(image, x, y).name(), expected.name())));
                }
            }
        }
    }

    void linesAreOnePixelBlackUnderTheFrame() {
        // 2-up portrait: a landscape sheet (x 56..143, y 46..113), one line at x = 100.
        const QImage twoUp = Render(PreviewRecord({{Field::dmPagesPerSheet, 2}}));
        // The line is exactly one pixel wide: its neighbours at x 99 and 101 stay white.
        QCOMPARE(Pixel(twoUp, 100, 80), QColor(Qt::black));
        QCOMPARE(Pixel(twoUp, 99, 80), QColor(Qt::white));
        QCOMPARE(Pixel(twoUp, 101, 80), QColor(Qt::white));
        // On the sheet's outer rows, y 46 and 113, the frame covers the line. One step past, at
        // 114 or at x 144, nothing is painted.
        QCOMPARE(Pixel(twoUp, 100, 46), kFrame);
        QCOMPARE(Pixel(twoUp, 100, 113), kFrame);
        QCOMPARE(Pixel(twoUp, 100, 114), kBackground);
        QCOMPARE(Pixel(twoUp, 144, 80), kBackground);
        // The printer's 3 x 2 grid on one page per sheet: rows at 95, 66, 37 (in the frame).
        const QImage grid = Render(PreviewRecord(
            {{Field::dmNupByPrinter, 1}, {Field::dmNumberOfRows, 3}, {Field::dmNumberOfCols, 2}}));
        // The third row, at 37, falls inside the two-pixel frame, so only 95 and 66 are checked,
        // each with white just below.
        for (int y : {95, 66}) {
            QCOMPARE(Pixel(grid, 80, y), QColor(Qt::black));
            QCOMPARE(Pixel(grid, 80, y + 1), QColor(Qt::white));
        }
        // The single column at x 100 crosses the sheet, and at the left edge, x 66, the frame
        // covers the row line.
        QCOMPARE(Pixel(grid, 100, 50), QColor(Qt::black));
        QCOMPARE(Pixel(grid, 66, 95), kFrame);
    }

    void escapementTurnsCounterClockwise() {
        // "AB", 20 pixels high: its ink lies above the baseline, so turned by the
        // angle it lies on the side the turn carries "up" to.
        struct Case {
            int angle;
            std::function<bool(QPoint, QPoint)> onInkSide;
        };
        const Case cases[] = {
            {0, [](QPoint p, QPoint r) { return p.y() < r.y(); }},
            {90, [](QPoint p, QPoint r) { return p.x() < r.x(); }},
            {180, [](QPoint p, QPoint r) { return p.y() > r.y(); }},
            {270, [](QPoint p, QPoint r) { return p.x() > r.x(); }},
        };
        for (const Case& c : cases) {
            // 160 points / 8 gives the 20-pixel height. The reference comes from DescribePage on
            // the same record, so the painting is judged against the computed geometry.
            const DriverDevMode devMode = WatermarkRecord("AB", 160, c.angle);
            const QPoint reference = DescribePage(devMode, kCentre).text->reference;
            const QList<QPoint> ink = Ink(Render(devMode), kLetterSheet);
            // More than 50 ink pixels shows the text was drawn at all before its side is judged.
            QVERIFY2(ink.size() > 50, qPrintable(QString::number(c.angle)));
            const int onSide = Count(ink, [&](QPoint p) { return c.onInkSide(p, reference); });
            // Nine in ten, not all, leaves room for smoothed pixels straddling the reference line.
            QVERIFY2(onSide > ink.size() * 9 / 10,
                     qPrintable(QStringLiteral("%1 degrees: %2 of %3 on the side")
                                    .arg(c.angle)
                                    .arg(onSide)
                                    .arg(ink.size())));
        }
    }

    // In colour, shade 3 is blue and style 1 is bold. At 200 points the letters are 25 pixels
    // high, wide enough for solid colour inside the strokes.
    void colourWatermarkInItsColour() {
        const QImage image = Render(WatermarkRecord("HH", 200, 0,
                                                    {{Field::dmWatermarkInColor, 1},
                                                     {Field::dmWatermarkShade, 3},
                                                     {Field::dmWatermarkStyle, 1}}));
        const QList<QPoint> ink = Ink(image, kLetterSheet);
        // At least 20 pixels of pure blue show the fill reached its full colour.
        QVERIFY(Count(ink, [&](QPoint p) { return image.pixelColor(p) == QColor(0, 0, 255); }) >
                20);
        // Blue over white only: the smoothing mixes no other hue in.
        QCOMPARE(Count(ink,
                       [&](QPoint p) {
                           const QColor c = image.pixelColor(p);
                           // Blending blue over white raises red and green together while blue
                           // stays at 255. Any other pixel means a foreign colour was mixed in.
                           return c.blue() != 255 || c.red() != c.green();
                       }),
                 0);
    }

    // Shade 50 in grayscale falls in the 30..59 band, mid gray 128, and style 1 thickens the
    // strokes.
    void grayscaleWatermarkInItsShade() {
        const QImage image = Render(WatermarkRecord(
            "HH", 200, 0, {{Field::dmWatermarkShade, 50}, {Field::dmWatermarkStyle, 1}}));
        const QList<QPoint> ink = Ink(image, kLetterSheet);
        QVERIFY(Count(ink, [&](QPoint p) { return image.pixelColor(p) == QColor(128, 128, 128); }) >
                20);
        QCOMPARE(Count(ink,
                       [&](QPoint p) {
                           const QColor c = image.pixelColor(p);
                           // Every ink pixel must stay neutral gray, with equal red, green and
                           // blue.
                           return c.red() != c.green() || c.green() != c.blue();
                       }),
                 0);
    }

    // The same blue bold "H" at 350 points (43 pixels high), drawn once filled and once as an
    // outline.
    void outlineLetterIsWhiteInside() {
        const auto record = [](int outline) {
            return WatermarkRecord("H", 350, 0,
                                   {{Field::dmWatermarkStyle, 1},
                                    {Field::dmWatermarkInColor, 1},
                                    {Field::dmWatermarkShade, 3},
                                    {Field::dmWatermarkOutline, outline}});
        };
        const QImage solid = Render(record(0));
        const QImage outline = Render(record(1));
        // A pixel counts as inked only if it is pure blue in the filled drawing.
        const auto inked = [&](QPoint p) { return solid.pixelColor(p) == QColor(0, 0, 255); };
        // Deep inside a stroke: the whole 5 x 5 square round the pixel is fully inked.
        int inside = 0;
        for (QPoint p : Ink(solid, kLetterSheet)) {
            bool deep = true;
            for (int dy = -2; dy <= 2 && deep; ++dy) {
                for (int dx = -2; dx <= 2 && deep; ++dx) {
                    // Any neighbour outside the sheet disqualifies the pixel, so only stroke
                    // interiors on the paper count.
                    deep = kLetterSheet.contains(p + QPoint(dx, dy)) && inked(p + QPoint(dx, dy));
                }
            }
            if (deep) {
                ++inside;
                // Where the filled letter is solid, the outline drawing must leave plain paper.
                QCOMPARE(outline.pixelColor(p), QColor(Qt::white));
            }
        }
        // More than 20 deep pixels keeps the check from passing on an empty set.
        QVERIFY(inside > 20);
        const QList<QPoint> edge = Ink(outline, kLetterSheet);
        // More than 40 pixels of edge shows the outline itself was drawn.
        QVERIFY(edge.size() > 40);
        // The outline is a 1-pixel line: far less ink than the filled letter.
        QVERIFY(edge.size() < Ink(solid, kLetterSheet).size());
    }

    // Each odd record must paint without failing. Where it adds nothing, the image must match the
    // plain default sheet pixel for pixel.
    void hostileRecordsDrawTheSheetAlone() {
        const QImage plain = Render(PreviewRecord());
        // Font heights of 0 and below: no text at all.
        QCOMPARE(Render(WatermarkRecord("DRAFT", 4, 45)), plain);
        QCOMPARE(Render(WatermarkRecord("DRAFT", -72, 45)), plain);
        // 32767 rows and columns: every line would lie on the far edge.
        QCOMPARE(Render(PreviewRecord({{Field::dmNupByPrinter, 1},
                                       {Field::dmNumberOfRows, 32767},
                                       {Field::dmNumberOfCols, 32767}})),
                 plain);
        // A text that fills its whole field without a NUL, far off the sheet or on it.
        DriverDevMode full = WatermarkRecord("", 72, 0);
        const auto bytes = full.FieldBytes(Field::dmWatermarkText);
        std::fill(bytes.begin(), bytes.end(), std::uint8_t('W'));
        // The 64 unterminated W's still put ink on the sheet at angle 0.
        QVERIFY(!Ink(Render(full), kLetterSheet).isEmpty());
        // Offsets, angle and size are set to the limits of a 16-bit integer, with a font index
        // below the table.
        full.SetInt(Field::dmWatermarkRelative, 1);
        full.SetInt(Field::dmWatermarkOffsetX, 32767);
        full.SetInt(Field::dmWatermarkOffsetY, -32768);
        full.SetInt(Field::dmWatermarkAngle, -32768);
        full.SetInt(Field::dmWatermarkSize, 32767);
        full.SetInt(Field::dmWatermarkFontIndex, -1);
        // Only that painting completes is checked; the image is not compared.
        Render(full);
        // Scaling 3 and -400 both give a text height of 0, so neither sample carries text and the
        // two images must match.
        QCOMPARE(Render(PreviewRecord({{Field::dmScaling, 3}}), Drawing::TextSample),
                 Render(PreviewRecord({{Field::dmScaling, -400}}), Drawing::TextSample));
    }

    // The default sample is the unturned "Text". Mirroring keeps the word's horizontal extent but
    // flips it top to bottom.
    void mirrorTurnsTheLettersInPlace() {
        const QImage plain = Render(PreviewRecord(), Drawing::TextSample);
        const QImage turned =
            Render(PreviewRecord({{Field::dmMirrorImage, 1}}), Drawing::TextSample);
        const QList<QPoint> plainInk = Ink(plain, kLetterSheet);
        const QList<QPoint> turnedInk = Ink(turned, kLetterSheet);
        QVERIFY(plainInk.size() > 100);
        // The turned image must differ, so a mirror that does nothing cannot pass.
        QVERIFY(plain != turned);
        // The word keeps its place on the line...
        const QRect a = Bounds(plainInk);
        const QRect b = Bounds(turnedInk);
        // Three pixels of slack on each end allow for smoothing.
        QVERIFY2(qAbs(a.left() - b.left()) <= 3 && qAbs(a.right() - b.right()) <= 3,
                 qPrintable(QStringLiteral("%1..%2 against %3..%4")
                                .arg(a.left())
                                .arg(a.right())
                                .arg(b.left())
                                .arg(b.right())));
        // ...while the bar of the "T" moves from the top of the line to its foot.
        const auto barRow = [](const QList<QPoint>& ink, const QRect& bounds) {
            QMap<int, int> perRow;
            for (QPoint p : ink) {
                if (p.x() < bounds.left() + bounds.width() / 5) {
                    ++perRow[p.y()];
                }
            }
            // perRow.value returns 0 for a missing row, so starting at the top is harmless. Ties
            // keep the earlier, higher row because the comparison is strict.
            int best = bounds.top();
            for (auto it = perRow.begin(); it != perRow.end(); ++it) {
                if (it.value() > perRow.value(best)) {
                    best = it.key();
                }
            }
            return best;
        };
        // The plain bar must lie in the top third and the turned one in the bottom third.
        QVERIFY(barRow(plainInk, a) < a.top() + a.height() / 3);
        QVERIFY(barRow(turnedInk, b) > b.top() + 2 * b.height() / 3);
    }

    void textSampleFollowsTheRotation() {
        // At 90 degrees the word runs upward from its reference point.
        const DriverDevMode devMode = PreviewRecord({{Field::dmRotation, 90}});
        // The reference comes from DescribeTextSample on the same record.
        const QPoint reference = DescribeTextSample(devMode, kCentre).text->reference;
        const QList<QPoint> ink = Ink(Render(devMode, Drawing::TextSample), kLetterSheet);
        QVERIFY(!ink.isEmpty());
        // No ink lies more than one pixel right of the reference, and the ink's bounds are taller
        // than wide.
        QCOMPARE(Count(ink, [&](QPoint p) { return p.x() > reference.x() + 1; }), 0);
        QVERIFY(Bounds(ink).height() > Bounds(ink).width());
    }

    // Indexes -1 and 12 cover the Arial fallback on both sides. For each face, the chosen
    // installed family must exist in the font database and be what Qt actually resolves the
    // preview font to. It must also be the face or one of its listed alternatives, not the
    // trailing generic name.
    void everyFaceHasAnInstalledFamilyAndNoEmptyBoxes() {
        for (int index = -1; index <= 12; ++index) {
            const std::string_view face = PreviewScreenFace(index);
            const QString family = InstalledPreviewFamily(face);
            const QString trace = QString::number(index) + QLatin1Char(' ') + family;
            QVERIFY2(QFontDatabase::hasFamily(family), qPrintable(trace));
            // The toolkit draws with that family (it may add its foundry to the name).
            QVERIFY2(QFontInfo(PreviewFont(face, 20, 500, false)).family().startsWith(family),
                     qPrintable(trace));
            // The face itself or one of its stand-ins, never just the generic family.
            const QStringList candidates = PreviewFaceFamilies(face);
            // mid(0, size - 1) drops the last entry, the generic family.
            QVERIFY2(candidates.mid(0, candidates.size() - 1).contains(family), qPrintable(trace));

            // Every glyph found somewhere: glyph 0 would be the empty box.
            QTextLayout layout(QStringLiteral("DRAFT Confidential 0123"),
                               PreviewFont(face, 20, 500, false));
            // QTextLayout yields glyph runs only after a line is created between beginLayout and
            // endLayout.
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            int glyphs = 0;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                for (quint32 glyph : run.glyphIndexes()) {
                    // Glyph index 0 is the font's missing-glyph box, so every character must map
                    // to a real glyph.
                    QVERIFY2(glyph != 0, qPrintable(trace));
                    ++glyphs;
                }
            }
            // The sample string has 23 characters. At least 20 glyphs shows the line was actually
            // shaped.
            QVERIFY2(glyphs >= 20, qPrintable(trace));
        }
        // The three common faces and Bookman must resolve to these installed families.
        QCOMPARE(InstalledPreviewFamily("Arial"), QStringLiteral("Liberation Sans"));
        QCOMPARE(InstalledPreviewFamily("Times New Roman"), QStringLiteral("Liberation Serif"));
        QCOMPARE(InstalledPreviewFamily("Courier New"), QStringLiteral("Liberation Mono"));
        QCOMPARE(InstalledPreviewFamily("Bookman Old Style"), QStringLiteral("URW Bookman"));
    }

    // Installs the pane as the Job page does and checks its centre, region and the pixels at the
    // sheet's centre and corners against the geometry functions.
    void paneInItsBoxPaintsTheSheetRoundItsCentre() {
        CDriverUIApp app;
        ApplyDriverDefaults(app.WorkingRecord());
        // Of returns the same preview object for one app on every call.
        QCOMPARE(&CPreviewWnd::Of(app), &CPreviewWnd::Of(app));
        QGroupBox box(QStringLiteral("Preview"));
        CPreviewPane* pane = CPreviewPane::Install(box, CPreviewWnd::Of(app), PreviewHost::JobPage);
        // Install makes the pane a child of the box and gives it an accessible name that includes
        // the box's title.
        QCOMPARE(pane->parentWidget(), &box);
        QVERIFY(pane->accessibleName().contains(box.title()));
        box.resize(240, 240);
        box.show();
        // Grabbing before the window is exposed could read a pane whose size is not yet final.
        QVERIFY(QTest::qWaitForWindowExposed(&box));

        // The Job page lifts the picture 15 pixels above the pane's centre.
        const QPoint centre(pane->width() / 2, pane->height() / 2 - 15);
        QCOMPARE(pane->PreviewCentre(), centre);
        const QImage picture = pane->grab().toImage();
        // The sheet expected is the Letter one, paper code 1, round the lifted centre.
        const QRect sheet = PageRegionRect(PageRect(PaperHalfSizes(1), centre));
        QCOMPARE(pane->Region(), QRegion(sheet));
        QCOMPARE(picture.pixelColor(sheet.center()), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(sheet.topLeft()), kFrame);
        QCOMPARE(picture.pixelColor(sheet.bottomRight()), kFrame);
        // The pixel diagonally past the bottom-right corner lies outside the region and must not
        // carry the frame colour.
        QVERIFY(picture.pixelColor(sheet.bottomRight() + QPoint(1, 1)) != kFrame);
    }

    void refreshLeavesNoStalePixels() {
        // Each host's refresh marks only the old and the new sheet; what the screen
        // then shows must be the picture a full repaint draws.
        const PreviewHost hosts[] = {PreviewHost::JobPage, PreviewHost::WatermarkDialog,
                                     PreviewHost::MultipleImagesPage, PreviewHost::ColorPage,
                                     PreviewHost::ImagingPage};
        // Each host gets its own app, record and window, so no pane carries state over from the
        // one before.
        for (PreviewHost host : hosts) {
            CDriverUIApp app;
            DriverDevMode& devMode = app.WorkingRecord();
            ApplyDriverDefaults(devMode);
            devMode.SetInt(Field::dmPaperSize, 5); // a tall sheet, 68 x 112
            devMode.SetInt(Field::dmWatermarkOn, 1);
            devMode.SetText(Field::dmWatermarkText, "DRAFT");
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            auto* box = new QGroupBox(QStringLiteral("Preview"));
            layout->addWidget(box);
            CPreviewPane* pane = CPreviewPane::Install(*box, CPreviewWnd::Of(app), host);
            window.resize(260, 260);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();

            // Turn the sheet on its side; the old picture reached beyond the new one.
            devMode.SetInt(Field::dmOrientation, 2);
            devMode.SetInt(Field::dmWatermarkAngle, 0);
            pane->Refresh();
            // The wait and event processing let the queued partial repaint reach the screen before
            // it is read.
            QTest::qWait(50);
            QCoreApplication::processEvents();

            // Reads the screen, not the widget, because grab() would repaint the pane afresh and
            // hide pixels a partial update left behind. Converting to RGB32 makes the two captures
            // comparable whatever the screen's format.
            const auto onScreen = [&] {
                const QPoint origin = pane->mapTo(&window, QPoint(0, 0));
                return window.screen()
                    ->grabWindow(window.winId(), origin.x(), origin.y(), pane->width(),
                                 pane->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            };
            const QImage refreshed = onScreen();
            // update() marks the whole pane, so the next capture is the full repaint to compare
            // against.
            pane->update();
            QTest::qWait(50);
            QCoreApplication::processEvents();
            const QImage repainted = onScreen();
            // The capture must cover exactly the pane, or the equality below would compare
            // something else.
            QCOMPARE(refreshed.size(), pane->size());
            QVERIFY2(refreshed == repainted, qPrintable(QString::number(int(host))));
            // The stale picture is really gone: the old sheet reached 12 pixels further up.
            const QRect sheet = pane->Region().boundingRect();
            // Six pixels above the new sheet lies where only the old sheet reached. It must match
            // the pane's corner at (2, 2), far from any sheet.
            QCOMPARE(refreshed.pixelColor(sheet.center().x(), sheet.top() - 6),
                     refreshed.pixelColor(2, 2));
            // The Imaging page shows the text-sample sheet and the other hosts the page sheet. For
            // paper 5 turned, each must be the region round the pane's centre.
            QCOMPARE(pane->Region(), QRegion(PageRegionRect(PageRect(
                                         host == PreviewHost::ImagingPage ? SampleHalfSizes(2, 5)
                                                                          : PageHalfSizes(1, 2, 5),
                                         pane->PreviewCentre()))));
        }
    }
};

} // namespace orvante

// QTEST_MAIN creates the application object that widgets need and runs the slots. The .moc include
// supplies the meta-object code for a Q_OBJECT class defined in this .cpp file.
QTEST_MAIN(orvante::PreviewPaintTest)
#include "PreviewPaintTest.moc"

// What the program paints itself, painted under a dark desktop palette and measured: the About
// page's name and line, the Job page's collation picture, the pages' logo and the preview's
// sheet keep a contrast of at least 4.5:1 against what is behind them; and the collation
// picture at 2 times is its 1-times drawing enlarged pixel for pixel, with no blend at its
// edges.
#include "app/Pages.h"
#include "job/JobIcons.h"
#include "job/PreviewPane.h"
#include "sheet/Contrast.h"
#include "sheet/DrawnPicture.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/Logo.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QImage>
#include <QMap>
#include <QTabWidget>
#include <QtTest>
#include <algorithm>

namespace orvante {
namespace {

// A dark palette as the common dark themes set it.
QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    return dark;
}

// The colours of an area, most frequent first.
QList<QRgb> ColoursByFrequency(const QImage& image, const QRect& area) {
    QMap<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            ++counts[image.pixel(x, y) | 0xff000000u];
        }
    }
    QList<QRgb> colours = counts.keys();
    std::stable_sort(colours.begin(), colours.end(),
                     [&](QRgb a, QRgb b) { return counts[a] > counts[b]; });
    return colours;
}

// The strongest contrast any pixel of an area has against `background`: the core of text or
// a line, which antialiasing leaves whole.
double StrongestContrast(const QImage& image, const QRect& area, QColor background) {
    double strongest = 1;
    for (QRgb colour : ColoursByFrequency(image, area)) {
        strongest = std::max(strongest, ContrastRatio(QColor(colour), background));
    }
    return strongest;
}

// A widget as the screen shows it, its parents' background included.
QImage Shown(QWidget* widget) {
    QWidget* window = widget->window();
    return window->grab(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())).toImage();
}

} // namespace

class DarkPaletteTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    DarkPaletteTest() : PageTestFixture(kJobTab, MakeDriverPageCatalog()) {}

private:
    void BeforeTest() override { OpenSheet(MakeDriverDefaultSettings()); }

    QPalette m_before;

private slots:
    void initTestCase() {
        m_before = QApplication::palette();
        QApplication::setPalette(DarkPalette());
    }
    void cleanupTestCase() { QApplication::setPalette(m_before); }

    // The name "ORVANTE" and the line "PostScript Printer Driver" beside the mark.
    void theAboutPagesWordsReadOnADarkWindow() {
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        auto* logo = m_sheet->Page(kAboutTab)->findChild<CLogo*>(QStringLiteral("aboutPicture"));
        QVERIFY(logo && logo->isVisible());
        const QImage image = Shown(logo);
        const qreal side = logo->height() - 4;
        const int left = static_cast<int>(2 + side * 1.2) + 1;
        const QRect name(left, 2, image.width() - left, static_cast<int>(side * 0.62));
        const QRect line(left, static_cast<int>(2 + side * 0.66), image.width() - left,
                         static_cast<int>(side * 0.34));
        const QColor window(ColoursByFrequency(image, name.united(line)).front());
        QVERIFY2(ContrastRatio(window, DarkPalette().color(QPalette::Window)) < 1.5,
                 "the words are not on the window");
        const double nameContrast = StrongestContrast(image, name, window);
        const double lineContrast = StrongestContrast(image, line, window);
        qInfo("name %.2f:1, line %.2f:1", nameContrast, lineContrast);
        QVERIFY2(nameContrast >= kReadableContrast, qPrintable(QString::number(nameContrast)));
        QVERIFY2(lineContrast >= kReadableContrast, qPrintable(QString::number(lineContrast)));
        // The mark's rim stands out from the window too, on every page's small logo as here.
        QVERIFY(ContrastRatio(logo->RimColour(), window) >= kReadableContrast);
    }

    // The collation picture's lines against the sheets they are drawn on and against the
    // window; the preview's sheet against the window.
    void theJobPagesPicturesReadOnADarkWindow() {
        auto* picture =
            m_sheet->Page(kJobTab)->findChild<CDrawnPicture*>(QStringLiteral("collateIcon"));
        QVERIFY(picture && picture->isVisible());
        const QImage image = Shown(picture);
        const QList<QRgb> colours = ColoursByFrequency(image, image.rect());
        QVERIFY(colours.size() >= 3);
        const QColor window(colours[0]);
        const QColor paper(colours[1]);
        const QColor ink(colours[2]);
        qInfo("lines on the sheets %.2f:1, on the window %.2f:1", ContrastRatio(ink, paper),
              ContrastRatio(ink, window));
        QVERIFY(ContrastRatio(ink, paper) >= kReadableContrast);
        QVERIFY(ContrastRatio(ink, window) >= kReadableContrast);

        auto* preview = m_sheet->Page(kJobTab)->findChild<CPreviewPane*>();
        QVERIFY(preview);
        const QImage pane = Shown(preview);
        const QRect sheet = preview->Region().boundingRect();
        const QColor behind(pane.pixel(sheet.left() - 3, sheet.center().y()));
        const QColor edge(pane.pixel(sheet.left() - 1, sheet.center().y()));
        qInfo("preview's edge %.2f:1", ContrastRatio(edge, behind));
        QVERIFY(ContrastRatio(edge, behind) >= kReadableContrast);
    }

    // At 2 times each pixel of the 1-times drawing is a square of 2 by 2, in exactly its
    // colour: an edge between line and ground is one device pixel, never a blend; at 1.5 times
    // no colour appears that the 1-times drawing does not have.
    void theCollationPictureIsSharpAtEveryScale() {
        const QPalette palette = QApplication::palette();
        for (const bool collated : {true, false}) {
            const PictureDrawing drawing = CollationIcon(collated);
            const QImage one = drawing(palette, 1).toImage().convertToFormat(QImage::Format_ARGB32);
            const QPixmap twice = drawing(palette, 2);
            QCOMPARE(twice.devicePixelRatio(), 2.0);
            QCOMPARE(twice.size(), one.size() * 2);
            QImage two = twice.toImage().convertToFormat(QImage::Format_ARGB32);
            two.setDevicePixelRatio(1);
            QCOMPARE(two,
                     one.scaled(one.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation));
            const QList<QRgb> own = ColoursByFrequency(one, one.rect());
            const QImage half =
                drawing(palette, 1.5).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(half.devicePixelRatio(), 1.5);
            QCOMPARE(half.size(), one.size() * 3 / 2);
            for (QRgb colour : ColoursByFrequency(half, half.rect())) {
                QVERIFY2(own.contains(colour), qPrintable(QColor(colour).name()));
            }
            QVERIFY(own.size() >= 3);
        }
    }
};

} // namespace orvante

QTEST_MAIN(orvante::DarkPaletteTest)
#include "DarkPaletteTest.moc"

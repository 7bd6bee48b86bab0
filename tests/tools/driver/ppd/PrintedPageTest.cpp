// Jobs printed through a print service of the test's own, on a queue described by the
// ORVANTE printer description, with the options the queue bridge writes; each output
// rendered by Ghostscript and looked at, or its PostScript read where paper shows nothing.
#include "job/logic/PreviewGeometry.h"
#include "model/DriverDefaults.h"
#include "tests/tools/driver/ppd/PrintingService.h"
#include "tools/driver/ppd/PrinterOptionTable.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace orvante {
namespace {

namespace fs = std::filesystem;

// The test document: Letter pages, each with the marks below in black, in points from the
// lower left corner, and as many small squares in the top row as its page number.
constexpr double kPageWidth = 612;
constexpr double kPageHeight = 792;
struct Square {
    double x, y, size;
};
constexpr Square kMarkA{200, 250, 20};
constexpr Square kMarkB{400, 600, 20};
constexpr Square kCentre{276, 366, 60}; // the page centre (306, 396) in its middle
constexpr int kPages = 3;
Square PageNumberSquare(int k) {
    return {100.0 + 20 * k, 740, 10};
}

std::string PageContents(int page) {
    std::ostringstream text;
    text << "0 g\n";
    auto square = [&text](Square s) {
        text << s.x << ' ' << s.y << ' ' << s.size << ' ' << s.size << " re f\n";
    };
    square(kMarkA);
    square(kMarkB);
    square(kCentre);
    for (int k = 0; k < page; ++k) {
        square(PageNumberSquare(k));
    }
    return text.str();
}

// A PDF written by hand: a catalogue, the page tree, and each page with its contents.
void WriteTestDocument(const fs::path& path) {
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    auto object = [&](const std::string& body) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    std::string kids;
    for (int page = 0; page < kPages; ++page) {
        kids += std::to_string(3 + 2 * page) + " 0 R ";
    }
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
    for (int page = 1; page <= kPages; ++page) {
        const std::string contents = PageContents(page);
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
               std::to_string(4 + 2 * (page - 1)) + " 0 R >>");
        object("<< /Length " + std::to_string(contents.size()) + " >>\nstream\n" + contents +
               "endstream");
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    std::ofstream(path, std::ios::binary) << pdf;
}

// The same pages in PostScript, with the structuring comments the print service reads.
void WritePostScriptDocument(const fs::path& path) {
    std::ostringstream ps;
    ps << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n%%Pages: " << kPages << "\n%%EndComments\n";
    auto square = [&ps](Square s) {
        ps << s.x << ' ' << s.y << ' ' << s.size << ' ' << s.size << " rectfill\n";
    };
    for (int page = 1; page <= kPages; ++page) {
        ps << "%%Page: " << page << ' ' << page << "\n0 setgray\n";
        square(kMarkA);
        square(kMarkB);
        square(kCentre);
        for (int k = 0; k < page; ++k) {
            square(PageNumberSquare(k));
        }
        ps << "showpage\n";
    }
    ps << "%%EOF\n";
    std::ofstream(path, std::ios::binary) << ps.str();
}

// Rendering at 36 dpi: a point is half a pixel.
constexpr int kDpi = 36;
constexpr double kPixelsPerPoint = kDpi / 72.0;

struct Blob {
    int pixels = 0;
    double x = 0; // centre, pixels from the left
    double y = 0; // centre, pixels from the top
};

bool IsBlack(QRgb pixel) {
    return qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}
bool IsWhite(QRgb pixel) {
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200;
}
bool IsRed(QRgb pixel) {
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The 4-connected groups of pixels that pass the test.
template <typename Test> std::vector<Blob> Blobs(const QImage& image, Test test) {
    std::vector<Blob> blobs;
    std::vector<char> seen(static_cast<std::size_t>(image.width() * image.height()), 0);
    auto index = [&image](int x, int y) { return static_cast<std::size_t>(y * image.width() + x); };
    for (int y0 = 0; y0 < image.height(); ++y0) {
        for (int x0 = 0; x0 < image.width(); ++x0) {
            if (seen[index(x0, y0)] || !test(image.pixel(x0, y0))) {
                continue;
            }
            Blob blob;
            std::vector<std::pair<int, int>> stack = {{x0, y0}};
            seen[index(x0, y0)] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                ++blob.pixels;
                blob.x += x;
                blob.y += y;
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < image.width() && ny < image.height() &&
                        !seen[index(nx, ny)] && test(image.pixel(nx, ny))) {
                        seen[index(nx, ny)] = 1;
                        stack.emplace_back(nx, ny);
                    }
                }
            }
            blob.x /= blob.pixels;
            blob.y /= blob.pixels;
            blobs.push_back(blob);
        }
    }
    return blobs;
}

// Where a square of the document lands on an unchanged page, in pixels.
Blob Expected(Square s) {
    return {0, (s.x + s.size / 2) * kPixelsPerPoint,
            (kPageHeight - s.y - s.size / 2) * kPixelsPerPoint};
}

// The blob nearest a point, with its distance.
const Blob* Nearest(const std::vector<Blob>& blobs, double x, double y, double& distance) {
    const Blob* best = nullptr;
    distance = 1e9;
    for (const Blob& blob : blobs) {
        const double d = std::hypot(blob.x - x, blob.y - y);
        if (d < distance) {
            distance = d;
            best = &blob;
        }
    }
    return best;
}

// The page number a sheet shows: its small squares in the top row.
int PageNumber(const QImage& image) {
    const double area = std::pow(10 * kPixelsPerPoint, 2);
    const auto blobs = Blobs(image, IsBlack);
    return static_cast<int>(std::ranges::count_if(blobs, [&](const Blob& blob) {
        return blob.pixels < 2 * area && blob.y < (kPageHeight - 700) * kPixelsPerPoint;
    }));
}

// Pixels of a colour and their centre and main direction (degrees counter-clockwise).
struct Spread {
    int pixels = 0;
    double x = 0;
    double y = 0;
    double angle = 0;
};

template <typename Test> Spread SpreadOf(const QImage& image, Test test) {
    Spread s;
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                ++s.pixels;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                syy += double(y) * y;
                sxy += double(x) * y;
            }
        }
    }
    if (s.pixels == 0) {
        return s;
    }
    s.x = sx / s.pixels;
    s.y = sy / s.pixels;
    const double vxx = sxx / s.pixels - s.x * s.x;
    const double vyy = syy / s.pixels - s.y * s.y;
    const double vxy = sxy / s.pixels - s.x * s.y;
    // y grows downwards on the image: turn the main axis back to counter-clockwise degrees.
    s.angle = -0.5 * std::atan2(2 * vxy, vxx - vyy) * 180 / std::numbers::pi;
    return s;
}

// The middle of the box round the pixels that pass the test, the box turned by angle degrees
// counter-clockwise: where a text at that angle is centred, whatever its letters' weight.
template <typename Test>
std::pair<double, double> TurnedBoxCentre(const QImage& image, Test test, double angle) {
    const double a = angle * std::numbers::pi / 180;
    double uMin = 1e9, uMax = -1e9, vMin = 1e9, vMax = -1e9;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) {
                // y grows downwards: the text's direction on the image is (cos a, -sin a).
                const double u = x * std::cos(a) - y * std::sin(a);
                const double v = x * std::sin(a) + y * std::cos(a);
                uMin = std::min(uMin, u);
                uMax = std::max(uMax, u);
                vMin = std::min(vMin, v);
                vMax = std::max(vMax, v);
            }
        }
    }
    const double u = (uMin + uMax) / 2;
    const double v = (vMin + vMax) / 2;
    return {u * std::cos(a) + v * std::sin(a), -u * std::sin(a) + v * std::cos(a)};
}

class PrintedPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_service = new PrintingService;
        std::string error;
        ASSERT_TRUE(s_service->Start(error)) << error;
        ASSERT_TRUE(s_service->AddQueue("Laser", {"-P", ORVANTE_PPD}, error)) << error;
        s_document = s_service->Folder() / "out/document.pdf";
        WriteTestDocument(s_document);
        s_postScriptDocument = s_service->Folder() / "out/document.ps";
        WritePostScriptDocument(s_postScriptDocument);
    }
    static void TearDownTestSuite() {
        delete s_service;
        s_service = nullptr;
    }

    // Prints the test document with lp's options; the PostScript and the rendered sheets.
    void Print(const std::vector<std::string>& options) { PrintFile(s_document, options); }

    void PrintFile(const fs::path& document, const std::vector<std::string>& options) {
        ASSERT_NE(s_service, nullptr);
        std::string error;
        m_postScript.clear();
        m_sheets.clear();
        ASSERT_TRUE(s_service->Print("Laser", document, options, m_postScript, error)) << error;
        const fs::path folder = s_service->Folder() / "out";
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() == ".png") {
                fs::remove(entry.path());
            }
        }
        std::string words;
        ASSERT_EQ(RunProgram({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=png16m",
                              // The printer's own paper where a job names none, as its
                              // description's default says.
                              "-sPAPERSIZE=letter", "-r" + std::to_string(kDpi),
                              "-sOutputFile=" + (folder / "sheet-%03d.png").string(),
                              s_service->Output("Laser").string()},
                             words),
                  0)
            << words;
        for (int n = 1;; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "sheet-%03d.png", n);
            QImage sheet;
            if (!sheet.load(QString::fromStdString((folder / name).string()))) {
                break;
            }
            m_sheets.push_back(sheet.convertToFormat(QImage::Format_RGB32));
        }
    }

    // The text of the option's feature block the print service put into the job.
    std::string Feature(const std::string& option) const {
        const std::string start = "%%BeginFeature: *" + option + " ";
        const std::size_t at = m_postScript.find(start);
        if (at == std::string::npos) {
            return {};
        }
        const std::size_t end = m_postScript.find("%%EndFeature", at);
        return m_postScript.substr(at + start.size(), end - at - start.size());
    }

    static PrintingService* s_service;
    static fs::path s_document;
    static fs::path s_postScriptDocument;
    std::string m_postScript;
    std::vector<QImage> m_sheets;
};
PrintingService* PrintedPage::s_service = nullptr;
fs::path PrintedPage::s_document;
fs::path PrintedPage::s_postScriptDocument;

TEST_F(PrintedPage, WithoutOptionsTheMarksAreWhereTheDocumentPutsThem) {
    Print({});
    ASSERT_EQ(m_sheets.size(), 3u);
    EXPECT_EQ(m_sheets[0].width(), std::lround(kPageWidth * kPixelsPerPoint));
    EXPECT_EQ(m_sheets[0].height(), std::lround(kPageHeight * kPixelsPerPoint));
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(PageNumber(m_sheets[page]), page + 1);
        const auto blobs = Blobs(m_sheets[page], IsBlack);
        for (const Square mark : {kMarkA, kMarkB, kCentre}) {
            const Blob expected = Expected(mark);
            double distance = 0;
            ASSERT_NE(Nearest(blobs, expected.x, expected.y, distance), nullptr);
            EXPECT_LT(distance, 1.5) << "page " << page + 1 << " mark at " << mark.x;
        }
    }
    // Nothing the user did not choose: no watermark, no negative.
    EXPECT_EQ(SpreadOf(m_sheets[0], IsRed).pixels, 0);
    EXPECT_NE(Feature("OrvWatermark").find("userdict/OrvWatermark false put"), std::string::npos);
}

TEST_F(PrintedPage, PaperSizeIsTheChosenOne) {
    Print({"-o", "PageSize=A4"});
    ASSERT_FALSE(m_sheets.empty());
    EXPECT_EQ(m_sheets[0].width(), std::lround(595 * kPixelsPerPoint));
    EXPECT_EQ(m_sheets[0].height(), std::lround(842 * kPixelsPerPoint));
}

TEST_F(PrintedPage, CopiesAreCollatedOrNotAsChosen) {
    struct Case {
        std::string handling;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"separate-documents-collated-copies", {1, 2, 3, 1, 2, 3}},
        {"separate-documents-uncollated-copies", {1, 1, 2, 2, 3, 3}},
    };
    for (const Case& c : cases) {
        Print({"-n", "2", "-o", "multiple-document-handling=" + c.handling});
        std::vector<int> pages;
        for (const QImage& sheet : m_sheets) {
            pages.push_back(PageNumber(sheet));
        }
        EXPECT_EQ(pages, c.pages) << c.handling;
    }
}

// The watermark's record as the Edit Watermark dialog leaves it, and the options the queue
// bridge writes for it.
DriverDevMode WatermarkRecord() {
    DriverDevMode record;
    ApplyDriverDefaults(record);
    record.SetInt(Field::dmWatermarkOn, 1);
    record.SetText(Field::dmWatermarkText, "DRAFT");
    record.SetInt(Field::dmWatermarkFontIndex, 3);
    record.SetInt(Field::dmWatermarkStyle, 1);
    record.SetInt(Field::dmWatermarkSize, 144);
    record.SetInt(Field::dmWatermarkAngle, 45);
    record.SetInt(Field::dmWatermarkInColor, 1);
    record.SetInt(Field::dmWatermarkShade, 0); // red
    return record;
}

std::vector<std::string> WatermarkOptions(const DriverDevMode& record) {
    std::vector<std::string> options;
    for (const PrinterOption& row : PrinterOptionTable()) {
        const bool watermark = row.option.starts_with("OrvW");
        const std::optional<std::string> text = PrinterOptionText(row, record);
        if (watermark && text) {
            // lp splits its options at spaces outside quotes; the print service's own
            // option calls take the text as it is.
            const std::string value =
                text->find(' ') == std::string::npos ? *text : "'" + *text + "'";
            options.insert(options.end(), {"-o", std::string(row.option) + "=" + value});
        }
    }
    return options;
}

// Where the preview draws the text's middle, as a point of the printed sheet in pixels: its
// reference point lies on the baseline, the capitals' middle some 0.35 of the height above.
Spread PreviewWatermark(const DriverDevMode& record, const QImage& sheet) {
    const PreviewPicture picture = DescribePage(record, QPoint(200, 200));
    EXPECT_TRUE(picture.text.has_value());
    Spread s;
    if (!picture.text) {
        return s;
    }
    const double a = picture.text->escapement * std::numbers::pi / 180;
    const double lift = 0.35 * picture.text->height;
    const double px = picture.text->reference.x() - lift * std::sin(a);
    const double py = picture.text->reference.y() - lift * std::cos(a);
    const PageRectangle& r = picture.rect;
    s.x = (px - r.left) / (r.right - r.left) * sheet.width();
    s.y = (py - r.bottom) / (r.top - r.bottom) * sheet.height();
    s.angle = picture.text->escapement;
    return s;
}

TEST_F(PrintedPage, WatermarkIsWhereAndAsThePreviewDrawsIt) {
    struct Case {
        int angle;
        int relative;
        int offsetX, offsetY;
    };
    const Case cases[] = {{45, 0, 0, 0}, {0, 0, 0, 0}, {90, 0, 0, 0}, {30, 1, 90, -150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "angle " << c.angle << " offsets " << c.offsetX << "," << c.offsetY);
        DriverDevMode record = WatermarkRecord();
        record.SetInt(Field::dmWatermarkAngle, c.angle);
        record.SetInt(Field::dmWatermarkRelative, c.relative);
        record.SetInt(Field::dmWatermarkOffsetX, c.offsetX);
        record.SetInt(Field::dmWatermarkOffsetY, c.offsetY);
        Print(WatermarkOptions(record));
        ASSERT_EQ(m_sheets.size(), 3u);
        for (const QImage& sheet : m_sheets) {
            const Spread printed = SpreadOf(sheet, IsRed);
            ASSERT_GT(printed.pixels, 200);
            // The offsets are points on paper; the preview shows them at its own scale (a
            // fifteenth of a point per pixel), so the printed place is the centre moved by them.
            Spread expected = PreviewWatermark(record, sheet);
            if (c.relative) {
                const DriverDevMode centred = [&record] {
                    DriverDevMode r = record;
                    r.SetInt(Field::dmWatermarkRelative, 0);
                    return r;
                }();
                expected = PreviewWatermark(centred, sheet);
                expected.x += c.offsetX * kPixelsPerPoint;
                expected.y -= c.offsetY * kPixelsPerPoint;
            }
            const auto [x, y] = TurnedBoxCentre(sheet, IsRed, expected.angle);
            EXPECT_NEAR(x, expected.x, 0.06 * sheet.width());
            EXPECT_NEAR(y, expected.y, 0.06 * sheet.width());
            double turn = std::fmod(printed.angle - expected.angle + 360 + 90, 180) - 90;
            EXPECT_NEAR(turn, 0, 4);
        }
    }
}

TEST_F(PrintedPage, WatermarkOnTheFirstPageOnlyWhenChosen) {
    DriverDevMode record = WatermarkRecord();
    record.SetInt(Field::dmWatermarkFirstPageOnly, 1);
    Print(WatermarkOptions(record));
    ASSERT_EQ(m_sheets.size(), 3u);
    EXPECT_GT(SpreadOf(m_sheets[0], IsRed).pixels, 200);
    EXPECT_EQ(SpreadOf(m_sheets[1], IsRed).pixels, 0);
    EXPECT_EQ(SpreadOf(m_sheets[2], IsRed).pixels, 0);
}

TEST_F(PrintedPage, WatermarkOutlinedOrFilledBehindOrOver) {
    // The centre mark lies under the watermark's middle: over the page the watermark's red
    // crosses it, behind the page the mark hides the watermark.
    const Blob centre = Expected(kCentre);
    const double half = kCentre.size / 2 * kPixelsPerPoint - 1;
    auto redOnTheMark = [&](const QImage& sheet) {
        int red = 0;
        for (int y = int(centre.y - half); y <= int(centre.y + half); ++y) {
            for (int x = int(centre.x - half); x <= int(centre.x + half); ++x) {
                red += IsRed(sheet.pixel(x, y)) ? 1 : 0;
            }
        }
        return red;
    };
    DriverDevMode record = WatermarkRecord();
    Print(WatermarkOptions(record));
    ASSERT_FALSE(m_sheets.empty());
    const int filled = SpreadOf(m_sheets[0], IsRed).pixels;
    EXPECT_GT(redOnTheMark(m_sheets[0]), 20);

    record.SetInt(Field::dmWatermarkBackground, 1);
    Print(WatermarkOptions(record));
    ASSERT_FALSE(m_sheets.empty());
    EXPECT_EQ(redOnTheMark(m_sheets[0]), 0);
    EXPECT_GT(SpreadOf(m_sheets[0], IsRed).pixels, filled / 2);

    record.SetInt(Field::dmWatermarkBackground, 0);
    record.SetInt(Field::dmWatermarkOutline, 1);
    Print(WatermarkOptions(record));
    ASSERT_FALSE(m_sheets.empty());
    const int outlined = SpreadOf(m_sheets[0], IsRed).pixels;
    EXPECT_GT(outlined, 100);
    EXPECT_LT(outlined, filled * 2 / 3);
}

TEST_F(PrintedPage, PostScriptInputGetsTheWatermarkToo) {
    DriverDevMode record = WatermarkRecord();
    record.SetText(Field::dmWatermarkText, "TOP SECRET");
    record.SetInt(Field::dmWatermarkSize, 72);
    record.SetInt(Field::dmWatermarkFirstPageOnly, 1);
    PrintFile(s_postScriptDocument, WatermarkOptions(record));
    ASSERT_EQ(m_sheets.size(), 3u);
    EXPECT_NE(m_postScript.find("(TOP SECRET)"), std::string::npos);
    EXPECT_GT(SpreadOf(m_sheets[0], IsRed).pixels, 200);
    EXPECT_EQ(SpreadOf(m_sheets[1], IsRed).pixels, 0);
    for (int page = 0; page < 3; ++page) {
        EXPECT_EQ(PageNumber(m_sheets[page]), page + 1);
    }
}

TEST_F(PrintedPage, GrayWatermarkInItsShade) {
    DriverDevMode record = WatermarkRecord();
    record.SetInt(Field::dmWatermarkInColor, 0);
    record.SetInt(Field::dmWatermarkShade, 50);
    Print(WatermarkOptions(record));
    ASSERT_FALSE(m_sheets.empty());
    const Spread gray = SpreadOf(m_sheets[0], [](QRgb p) {
        return std::abs(qRed(p) - 128) < 20 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
    });
    EXPECT_GT(gray.pixels, 200);
    EXPECT_EQ(SpreadOf(m_sheets[0], IsRed).pixels, 0);
}

TEST_F(PrintedPage, NegativeImageInvertsThePage) {
    for (const fs::path& document : {s_document, s_postScriptDocument}) {
        SCOPED_TRACE(document.filename().string());
        PrintFile(document, {"-o", "OrvNegative=True", "-o", "OrvMargins=None"});
        ASSERT_EQ(m_sheets.size(), 3u);
        const QImage& sheet = m_sheets[0];
        int black = 0;
        for (int y = 0; y < sheet.height(); ++y) {
            for (int x = 0; x < sheet.width(); ++x) {
                black += IsBlack(sheet.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(black, sheet.width() * sheet.height() * 9 / 10);
        const auto white = Blobs(sheet, IsWhite);
        for (const Square mark : {kMarkA, kMarkB, kCentre}) {
            const Blob expected = Expected(mark);
            double distance = 0;
            ASSERT_NE(Nearest(white, expected.x, expected.y, distance), nullptr);
            EXPECT_LT(distance, 1.5) << "mark at " << mark.x;
        }
    }
}

// The marks' places after the contents are turned and scaled round the page centre.
TEST_F(PrintedPage, ScalingAndRotationMoveTheMarksRoundTheCentre) {
    struct Case {
        int scaling;
        int rotation;
        bool postScript; // the PostScript document, else the PDF one
    };
    const Case cases[] = {{50, 0, false},    {75, 0, false}, {100, 90, false}, {100, 180, false},
                          {100, 270, false}, {50, 0, true},  {100, 90, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scaling << " % " << c.rotation << " degrees"
                                        << (c.postScript ? ", PostScript" : ", PDF"));
        DriverDevMode record;
        ApplyDriverDefaults(record);
        record.SetInt(Field::dmScaling, c.scaling);
        record.SetInt(Field::dmRotation, c.rotation);
        std::vector<std::string> options;
        for (const char* name : {"OrvScaling", "OrvRotation"}) {
            const PrinterOption& row = *FindPrinterOption(name);
            options.insert(options.end(),
                           {"-o", std::string(name) + "=" + *PrinterOptionText(row, record)});
        }
        PrintFile(c.postScript ? s_postScriptDocument : s_document, options);
        ASSERT_EQ(m_sheets.size(), 3u);
        const auto blobs = Blobs(m_sheets[0], IsBlack);
        const double cx = kPageWidth / 2 * kPixelsPerPoint;
        const double cy = kPageHeight / 2 * kPixelsPerPoint;
        const double a = c.rotation * std::numbers::pi / 180;
        const double k = c.scaling / 100.0;
        std::vector<Blob> found;
        for (const Square mark : {kMarkA, kMarkB}) {
            const Blob at = Expected(mark);
            // Counter-clockwise on paper is clockwise on the image, whose y grows downwards.
            const double dx = (at.x - cx) * k;
            const double dy = (at.y - cy) * k;
            const double x = cx + dx * std::cos(a) + dy * std::sin(a);
            const double y = cy - dx * std::sin(a) + dy * std::cos(a);
            double distance = 0;
            const Blob* blob = Nearest(blobs, x, y, distance);
            ASSERT_NE(blob, nullptr);
            EXPECT_LT(distance, 2.0) << "mark at " << mark.x;
            found.push_back(*blob);
        }
        const Blob a0 = Expected(kMarkA);
        const Blob b0 = Expected(kMarkB);
        EXPECT_NEAR(std::hypot(found[1].x - found[0].x, found[1].y - found[0].y),
                    k * std::hypot(b0.x - a0.x, b0.y - a0.y), 2.0);
    }
}

TEST_F(PrintedPage, DefaultMarginsKeepTheSheetsEdgeClear) {
    // A negative page shows where the printer prints: all of it, or all but its margins.
    Print({"-o", "OrvNegative=True", "-o", "OrvMargins=Default"});
    ASSERT_FALSE(m_sheets.empty());
    const QImage& sheet = m_sheets[0];
    const int margin = static_cast<int>(12 * kPixelsPerPoint);
    EXPECT_TRUE(IsWhite(sheet.pixel(margin / 2, sheet.height() / 2)));
    EXPECT_TRUE(IsBlack(sheet.pixel(margin + 2, sheet.height() / 2)));
}

TEST_F(PrintedPage, DeviceOptionsReachThePostScript) {
    struct Case {
        std::string option;
        std::string chosen; // as feature name and value
        std::string code;
    };
    const Case cases[] = {
        {"OrvSmoothing=False", "OrvSmoothing False", "<</PostRenderingEnhance false>>"},
        {"OrvTonerSaving=True", "OrvTonerSaving True", "<</OrvTonerSaving true>>"},
        {"OrvBitsPerPixel=1", "OrvBitsPerPixel 1", "<</OrvBitsPerPixel 1>>"},
        {"OrvJobTimeout=Custom.120", "CustomOrvJobTimeout True", "120\nstatusdict/setjobtimeout"},
        {"OrvJobTimeout=300", "OrvJobTimeout 300", "300 statusdict/setjobtimeout"},
        {"OrvPagePolicy=NearestAdjust", "OrvPagePolicy NearestAdjust",
         "<</Policies<</PageSize 3>>>>"},
        {"MediaType=Transparency", "MediaType Transparency", "<</MediaType(Transparency)>>"},
    };
    for (const Case& c : cases) {
        Print({"-o", c.option});
        const std::size_t space = c.chosen.find(' ');
        const std::string feature = Feature(c.chosen.substr(0, space));
        EXPECT_TRUE(feature.starts_with(c.chosen.substr(space + 1))) << c.option << ":\n"
                                                                     << feature;
        EXPECT_NE(feature.find(c.code), std::string::npos) << c.option << ":\n" << feature;
    }
}

} // namespace
} // namespace orvante

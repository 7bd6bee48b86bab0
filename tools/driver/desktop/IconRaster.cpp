// Draws the program's icon, an SVG picture, as a square PNG of one size, for the icon
// theme's folders: orvante-icon-raster SVG SIZE PNG. Run by the build, never installed.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: orvante-icon-raster SVG SIZE PNG\n", stderr);
        return 2;
    }
    // Pictures only: no display is needed or looked for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    const int size = std::atoi(argv[2]);
    if (!picture.isValid() || size <= 0) {
        std::fprintf(stderr, "orvante-icon-raster: cannot draw %s at %s pixels\n", argv[1],
                     argv[2]);
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter);
    }
    if (!image.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
        std::fprintf(stderr, "orvante-icon-raster: cannot write %s\n", argv[3]);
        return 2;
    }
    return 0;
}

// orvante-preview as a person runs it: a picture for fields given by name, and
// clear refusals.
#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Outcome of one run: the exit code, or -1 when the process did not end normally, and everything
// it wrote to standard error as text.
struct Result {
    int exitCode = -1;
    QString errors;
};

// Starts the orvante-preview program from the test binary's own folder with the given arguments
// and waits up to 60 seconds for it to end; standard output is never read.
Result RunPreview(const QStringList& arguments) {
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/orvante-preview"),
                  arguments);
    process.waitForFinished(60000);
    // A crashed run reports CrashExit, whose exit code means nothing, so the result is -1 and
    // fails every comparison with 0, 1 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

class PreviewToolTest : public QObject {
    Q_OBJECT
private slots:
    // Runs the tool twice into a temporary folder: once on the defaults alone and once with a
    // coloured watermark set by field name; both must exit with 0 and give pictures of the same
    // size.
    void savesThePictureOfTheGivenFields() {
        QTemporaryDir dir;
        const QString plainFile = dir.filePath(QStringLiteral("plain.png"));
        const QString markedFile = dir.filePath(QStringLiteral("marked.png"));
        QCOMPARE(RunPreview({plainFile}).exitCode, 0);
        // Each argument after the output file is a name=value pair for one record field.
        QCOMPARE(RunPreview({markedFile, QStringLiteral("dmWatermarkOn=1"),
                             QStringLiteral("dmWatermarkText=DRAFT"),
                             QStringLiteral("dmWatermarkInColor=1"),
                             QStringLiteral("dmWatermarkShade=3")})
                     .exitCode,
                 0);
        const QImage plain(plainFile);
        const QImage marked(markedFile);
        QVERIFY(!plain.isNull());
        QCOMPARE(marked.size(), plain.size());
        // The watermark's blue is in the one picture only.
        const auto blue = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // A pixel counts as blue when its blue is above 200 and its red below 100:
                    // (30, 60, 230) counts, while white (255, 255, 255) does not because its red
                    // is 255.
                    count += c.blue() > 200 && c.red() < 100 ? 1 : 0;
                }
            }
            return count;
        };
        QCOMPARE(blue(plain), 0);
        QVERIFY(blue(marked) > 0);
    }

    // Exit code 2 goes with arguments the tool cannot use (none at all, an unknown field name, a
    // value that is not a number); exit code 1 goes with failures while running (a settings file
    // that does not exist, an output folder that does not exist).
    void refusesWhatItCannotUse() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("p.png"));
        struct Case {
            QStringList arguments;
            int exitCode;
            const char* says;
        };
        // Each case gives the arguments, the expected exit code and a piece of text that standard
        // error must contain.
        const Case cases[] = {
            {{}, 2, "usage"},
            {{file, QStringLiteral("dmNoSuchField=1")}, 2, "dmNoSuchField"},
            {{file, QStringLiteral("dmPagesPerSheet=two")}, 2, "dmPagesPerSheet"},
            {{file, QStringLiteral("--settings"), dir.filePath(QStringLiteral("missing"))},
             1,
             "orvante-preview"},
            {{dir.filePath(QStringLiteral("no/such/folder/p.png"))}, 1, "cannot write"},
        };
        for (const Case& c : cases) {
            const Result result = RunPreview(c.arguments);
            QCOMPARE(result.exitCode, c.exitCode);
            // On failure the message shows the whole standard error, so a changed wording is easy
            // to see.
            QVERIFY2(result.errors.contains(QLatin1String(c.says)), qPrintable(result.errors));
        }
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which RunPreview needs for applicationDirPath.
QTEST_GUILESS_MAIN(PreviewToolTest)
#include "PreviewToolTest.moc"

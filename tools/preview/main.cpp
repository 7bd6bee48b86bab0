// orvante-preview: saves a picture of the preview as the sheet shows it, the
// Job page's sheet beside the Imaging page's text sample, for a settings file
// or the driver defaults with some fields changed. Needs no display.

#include "job/PreviewPane.h"
#include "link/DriverUIApp.h"
#include "model/DriverDefaults.h"
#include "model/SavedFile.h"
#include "model/SettingsFile.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <charconv>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

using namespace orvante;

namespace {

// Usage text: the output picture's path must come first; the arguments after it are applied in the
// order given.
constexpr const char* kUsage = "usage: orvante-preview OUT.png [--settings FILE] [FIELD=VALUE]...\n"
                               "  e.g. orvante-preview p.png dmPagesPerSheet=4 dmWatermarkOn=1 "
                               "dmWatermarkText=DRAFT\n";
// Status 1 when a settings file, the picture or its file fails; status 2 for arguments that cannot
// be used.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// FIELD=VALUE: a number for a number field, the text itself for a text field.
bool SetField(DriverDevMode& devMode, std::string_view assignment) {
    // The text is split at the first '=', so a text value may hold '=' itself:
    // "dmWatermarkText=A=B" sets the text "A=B".
    const std::size_t equals = assignment.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    const std::optional<Field> field = FieldNamed(assignment.substr(0, equals));
    const std::string_view value = assignment.substr(equals + 1);
    if (!field) {
        return false;
    }
    // A text field takes everything after the '=' as it stands, an empty text included.
    if (SpecOf(*field).type == FieldType::Text) {
        devMode.SetText(*field, value);
        return true;
    }
    std::int64_t number = 0;
    // The whole value must be a decimal integer that fits in 64 bits: "12x", "", "+3" and
    // out-of-range numbers are all refused, while "-3" is read.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
        return false;
    }
    devMode.SetInt(*field, number);
    return true;
}

// The box is returned without a parent; adding it to the window's layout gives the window
// ownership of it. The pane inside is held at 150 by 150 pixels.
QGroupBox* PreviewBox(CDriverUIApp& app, PreviewHost host) {
    auto* box = new QGroupBox(QStringLiteral("Preview"));
    CPreviewPane::Install(*box, CPreviewWnd::Of(app), host)->setFixedSize(150, 150);
    return box;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform is chosen only when the caller named none, and it must be set before
    // QApplication is made.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // QApplication takes argc by reference and removes the Qt options it recognises, so the checks
    // below see only the tool's own arguments.
    QApplication qtApp(argc, argv);
    if (argc < 2 || std::string_view(argv[1]).starts_with('-')) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    CDriverUIApp app;
    DriverDevMode& devMode = app.WorkingRecord();
    // The defaults come first and "--settings" replaces the whole record, so order matters: in
    // "p.png dmPagesPerSheet=4 --settings f" the assignment is lost.
    ApplyDriverDefaults(devMode);
    for (int i = 2; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A "--settings" with nothing after it is treated as an assignment and refused, since it
        // holds no '='.
        if (argument == "--settings" && i + 1 < argc) {
            try {
                devMode = ReadSettingsFile(argv[++i]).devMode;
            } catch (const SettingsFileError& error) {
                std::cerr << "orvante-preview: " << error.what() << '\n';
                return kExitFailed;
            }
        } else if (!SetField(devMode, argument)) {
            std::cerr << "orvante-preview: not a field assignment: " << argument << '\n' << kUsage;
            return kExitUsage;
        }
    }

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(PreviewBox(app, PreviewHost::JobPage));
    layout->addWidget(PreviewBox(app, PreviewHost::ImagingPage));
    // Sizes the window to its layout, so the picture holds both boxes at their own sizes.
    window.adjustSize();
    // Encoded first, then saved as every file the programs write is.
    const QString format = QFileInfo(QString::fromLocal8Bit(argv[1])).suffix().toLower();
    QBuffer picture;
    picture.open(QIODevice::WriteOnly);
    if (!window.grab().save(&picture, format.toLatin1().constData())) {
        std::cerr << "orvante-preview: cannot write " << argv[1]
                  << ": no picture format for its extension\n";
        return kExitFailed;
    }
    try {
        // The encoded bytes are handed to SaveFile as unsigned bytes over the buffer's storage;
        // the buffer lives until the call returns.
        SaveFile(argv[1], std::span(reinterpret_cast<const std::uint8_t*>(picture.data().data()),
                                    static_cast<std::size_t>(picture.data().size())));
    } catch (const FileAccessError& error) {
        std::cerr << "orvante-preview: " << error.what() << '\n';
        return kExitFailed;
    }
    return 0;
}

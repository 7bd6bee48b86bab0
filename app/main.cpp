// dorived: the settings companion of the ORVANTE printer driver. The driver
// starts it without arguments and talks to it on the session bus.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "link/DriverUIApp.h"
#include "platform/display/MissingDisplay.h"
#include "platform/fonts/FontConfigurationLoad.h"
#include "platform/language/Translations.h"
#include "platform/version/StandardOptions.h"

#include <QApplication>
#include <cstdio>

namespace {

constexpr const char* kUsage =
    "usage: dorived\n"
    "       dorived --help | --version\n"
    "The printer driver starts dorived without arguments and hands it its settings over\n"
    "the session bus; to try the settings sheet, run orvante-driver edit.\n";

constexpr int kExitUsage = 2;

} // namespace

int main(int argc, char** argv) {
    // Answered before anything touches the window system, so they work without a display.
    if (const std::optional<int> answered =
            orvante::AnswerStandardOption(argc, argv, "dorived", kUsage)) {
        return *answered;
    }
    if (argc != 1) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    // Said in words, before the toolkit would abort: the driver's side tells the person why.
    if (const std::optional<std::string> missing = orvante::MissingDisplay()) {
        std::fprintf(stderr, "dorived: %s\n", missing->c_str());
        return orvante::kExitNoDisplay;
    }
    // The font configuration loads while the window system and the bus are set up.
    orvante::FontConfigurationLoad fonts;
    QApplication qtApp(argc, argv);
    orvante::InstallTranslations(qtApp);
    orvante::CDriverUIApp app;
    orvante::RunDriverProgram(app, orvante::MakeDriverPageCatalog(), fonts);
    return 0;
}

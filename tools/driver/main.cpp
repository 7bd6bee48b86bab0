// orvante-driver: a stand-in for the printer driver, for people, demos and tests.
#include "model/RecordDump.h"
#include "model/SettingsFile.h"
#include "platform/version/StandardOptions.h"
#include "tools/driver/DriverEdit.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr int kExitError = 2;

constexpr const char* kUsage =
    "usage: orvante-driver defaults FILE   write the driver-default settings\n"
    "       orvante-driver dump FILE       print a settings file\n"
    "       orvante-driver edit [SETTINGS_FILE] [--save FILE] [--program PATH]\n"
    "           start dorived on the settings (driver defaults when none),\n"
    "           print what it sends back and save the returned settings;\n"
    "           exit status 0 for settings, 1 for cancel, 2 for an error\n"
    "       orvante-driver --help | --version\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return kExitError;
}

int Edit(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    orvante::EditOptions options;
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--save" || argument == "--program") {
            if (i + 1 == argc) {
                return Usage();
            }
            const char* value = argv[++i];
            if (argument == "--save") {
                options.saveFile = value;
            } else {
                options.program = QString::fromLocal8Bit(value);
            }
        } else if (argument.starts_with("--") || options.settingsFile) {
            return Usage();
        } else {
            options.settingsFile = argument;
        }
    }
    return orvante::RunEdit(options);
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = orvante::AnswerStandardOption(argc, argv, "orvante-driver", kUsage)) {
        return *answered;
    }
    if (argc >= 2 && std::strcmp(argv[1], "edit") == 0) {
        return Edit(argc, argv);
    }
    if (argc != 3) {
        return Usage();
    }
    const std::string command = argv[1];
    const std::string file = argv[2];
    try {
        if (command == "defaults") {
            orvante::WriteSettingsFile(file, orvante::MakeDriverDefaultSettings());
            return 0;
        }
        if (command == "dump") {
            const orvante::DriverSettings settings = orvante::ReadSettingsFile(file);
            std::fputs(orvante::DumpRecord(settings.devMode).c_str(), stdout);
            std::fputs(orvante::DumpFontTable(settings.fontTable).c_str(), stdout);
            return 0;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvante-driver: %s\n", error.what());
        return kExitError;
    }
    return Usage();
}

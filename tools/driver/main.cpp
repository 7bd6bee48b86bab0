// orvante-driver: a stand-in for the printer driver, for people, demos and tests.
#include "model/RecordDump.h"
#include "model/SettingsFile.h"
#include "platform/modules/ModuleEntry.h"
#include "platform/version/StandardOptions.h"
#include "tools/driver/DriverEdit.h"
#include "tools/driver/DriverStandIn.h"
#include "tools/driver/queue/QueueEditModule.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <string_view>

namespace {

// Usage errors and command failures share status 2, the same value as kEditError.
constexpr int kExitError = 2;

constexpr const char* kUsage =
    "usage: orvante-driver defaults FILE   write the driver-default settings\n"
    "       orvante-driver dump FILE       print a settings file\n"
    "       orvante-driver edit [SETTINGS_FILE] [--save FILE] [--program PATH]\n"
    "           start dorived on the settings (driver defaults when none),\n"
    "           print what it sends back and save the returned settings;\n"
    "           exit status 0 for settings, 1 for cancel, 2 for an error\n"
    "       orvante-driver edit --queue [NAME] [--program PATH] [--show-errors]\n"
    "           edit the settings of the print queue NAME (the default queue when\n"
    "           none is named); OK keeps them as your options for the queue;\n"
    "           --show-errors shows errors in a message box too\n"
    "       orvante-driver --help | --version\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return kExitError;
}

int QueueEdit(int argc, char** argv) {
    orvante::QueueEditOptions options;
    // Parsing starts at index 2, after "edit". Both --queue and its optional name are consumed
    // here too.
    for (int i = 2; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--queue") {
            // The next argument is taken as the queue name only if it does not start with "--".
            // For example, "--queue --show-errors" leaves the queue unset, so the default queue is
            // used.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
                options.queue = argv[++i];
            }
        } else if (argument == "--show-errors") {
            options.showErrors = true;
        } else if (argument == "--program" && i + 1 < argc) {
            options.program = QString::fromLocal8Bit(argv[++i]);
        } else {
            return Usage();
        }
    }
    // The queue editor's entry point is looked up at run time. When it cannot be found, the result
    // is nullptr and the status is 2.
    const auto run = reinterpret_cast<orvante::QueueEditEntry>(
        orvante::LoadModuleEntry(orvante::kQueueEditModuleName, orvante::kQueueEditEntryName,
                                 "orvante-driver: print queues cannot be edited"));
    return run != nullptr ? run(argc, argv, options) : 2;
}

int Edit(int argc, char** argv) {
    // A --queue anywhere after "edit" switches to queue editing. That check comes before the
    // QCoreApplication below is created, so none exists on that path.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--queue") == 0) {
            return QueueEdit(argc, argv);
        }
    }
    // RunEdit needs a QCoreApplication, and this one lives until RunEdit returns.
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
    // Standard options are handled first. When one is answered, its status ends the program.
    if (const auto answered = orvante::AnswerStandardOption(argc, argv, "orvante-driver", kUsage)) {
        return *answered;
    }
    // "edit" is checked before the argument count, because it takes a varying number of arguments.
    if (argc >= 2 && std::strcmp(argv[1], "edit") == 0) {
        return Edit(argc, argv);
    }
    // Both "defaults" and "dump" take exactly one file.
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
    // Reached only for an unknown command given with one argument.
    return Usage();
}

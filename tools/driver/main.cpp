// orvante-driver: a stand-in for the printer driver, for people, demos and tests.
#include "model/RecordDump.h"
#include "model/SettingsFile.h"
#include "tools/driver/DriverStandIn.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr int kExitError = 2;

int Usage() {
    std::fprintf(stderr, "usage: orvante-driver defaults FILE   write the driver-default settings\n"
                         "       orvante-driver dump FILE       print a settings file\n");
    return kExitError;
}

} // namespace

int main(int argc, char** argv) {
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

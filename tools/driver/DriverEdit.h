#pragma once

#include "model/SettingsFile.h"

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace orvante {

struct EditOptions {
    std::optional<std::filesystem::path> settingsFile; // driver defaults when absent
    std::optional<std::filesystem::path> saveFile;
    std::optional<QString> program;        // dorived beside this program, else on PATH
    std::optional<DriverSettings> opening; // in place of the settings file
    // Keeps the settings the program answered with, once it has ended; throws to report
    // that they could not be kept.
    std::function<void(const DriverSettings&)> keep;
    // Told of an error besides standard error, when set.
    std::function<void(const std::string&)> tellError;
};

// Exit statuses of `orvante-driver edit`.
constexpr int kEditSettings = 0;
constexpr int kEditCancelled = 1;
constexpr int kEditError = 2;

// Plays the driver for one editing run: starts the settings program, opens the
// conversation, pokes the opening packet and prints every packet that comes
// back, until the settings or the cancel. Needs a QCoreApplication.
int RunEdit(const EditOptions& options);

} // namespace orvante

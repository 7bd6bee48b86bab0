#pragma once

#include "model/SettingsFile.h"
#include "tools/driver/queue/PrintService.h"

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

namespace orvante {

struct QueueEditOptions {
    std::optional<std::string> queue; // the user's default queue when absent
    std::optional<QString> program;   // dorived beside this program, else on PATH
    // Errors also in a message box: a run from the desktop's menu has no terminal.
    bool showErrors = false;
};

// The message box of an error, titled as the menu entry.
void ShowQueueError(const std::string& message);

// Where this user's record for a queue is kept between edits:
// $XDG_CONFIG_HOME/orvante/queues/NAME.settings ($HOME/.config when the variable is unset).
// Throws PrintServiceError when neither variable names a folder.
std::filesystem::path SavedQueueRecordPath(const std::string& queue);

// The record a queue's edit opens with: the driver defaults, then the record saved for the
// queue, then the queue's options as the print service gives them to this user; its device
// name is the queue's.
DriverSettings QueueOpening(const QueueState& queue, const std::optional<DriverSettings>& saved);

// `orvante-driver edit --queue [NAME]`: finds the queue (asking which in a chooser when the
// user has no default and there are several), opens the sheet on its settings and, on OK,
// keeps the record for the next edit and the options as the user's own for the queue.
// Makes the application object itself. Exit status 0 for settings, 1 for cancel, 2 for an
// error, with nothing written.
int RunQueueEdit(int& argc, char** argv, const QueueEditOptions& options);

} // namespace orvante

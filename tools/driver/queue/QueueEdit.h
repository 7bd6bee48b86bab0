#pragma once

#include "model/SettingsFile.h"
#include "tools/driver/queue/PrintService.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvante {

struct QueueEditOptions {
    std::optional<std::string> queue; // the user's default queue when absent
    std::optional<QString> program;   // dorived beside this program, else on PATH
    // Errors also in a message box: a run from the desktop's menu has no terminal.
    bool showErrors = false;
};

// The message box of an error, titled as the menu entry.
void ShowQueueError(const std::string& message);

// The message box when the print service is gone at OK, in the session's language.
void ShowUnreachedAtOk();

// The setting of a row as the sheet's pages name it, in the session's language.
QString SheetLabel(const QueueOption& option);

// A row's setting and the entry chosen in a record, in English for standard error and, shown,
// in the session's language with the sheet's own words.
struct SettingTexts {
    std::string english;
    QString shown;
};
SettingTexts SettingText(const QueueOption& option, const DriverDevMode& record);

// Where this user's record for a queue is kept between edits:
// $XDG_CONFIG_HOME/orvante/queues/NAME.settings ($HOME/.config when the variable is unset).
// Throws PrintServiceError when neither variable names a folder.
std::filesystem::path SavedQueueRecordPath(const std::string& queue);

// The options of a saved record that OK could not give the queue, one OptionId a line, kept
// beside the record ($XDG_CONFIG_HOME/orvante/queues/NAME.unsent) until they are written.
std::filesystem::path UnsentOptionsPath(const std::string& queue);

// The record a queue's edit opens with: the driver defaults, then the record saved for the
// queue, then the queue's options as the print service gives them to this user, but for the
// options still unsent, whose saved values stand; its device name is the queue's.
DriverSettings QueueOpening(const QueueState& queue, const std::optional<DriverSettings>& saved,
                            const std::vector<std::string>& unsent = {});

// What the person answers when OK holds settings the queue cannot print.
enum class UnprintableAnswer { BackToSheet, SaveTheRest };

// Names each setting and the queue in a message box; "Back to the Sheet" is the default, so
// Enter or Escape lose nothing.
UnprintableAnswer AskAboutUnprintable(const std::string& queue, const QStringList& settings);

// `orvante-driver edit --queue [NAME]`: finds the queue (asking which in a chooser when the
// user has no default and there are several), opens the sheet on its settings and, on OK,
// writes the options the person changed in this run as the user's own for the queue and keeps
// the record for the next edit. Makes the application object itself. Exit status 0 for
// settings, 1 for cancel, 2 for an error: with nothing written, but for a print service gone
// at OK, where the record is kept and its changed options are offered again.
int RunQueueEdit(int& argc, char** argv, const QueueEditOptions& options);

} // namespace orvante

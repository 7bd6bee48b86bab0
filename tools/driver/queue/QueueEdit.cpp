#include "tools/driver/queue/QueueEdit.h"

#include "platform/language/Translations.h"
#include "tools/driver/DriverEdit.h"
#include "tools/driver/DriverStandIn.h"
#include "tools/driver/queue/QueueChooser.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <system_error>

namespace orvante {

namespace {

// Which queue to open, or the queues to choose from.
struct QueueChoice {
    std::optional<std::string> queue;
    std::vector<std::string> candidates;
};

QueueChoice FindQueue(PrintService& service) {
    if (std::optional<std::string> queue = service.DefaultQueue()) {
        return {std::move(queue), {}};
    }
    std::vector<std::string> names = service.QueueNames();
    if (names.empty()) {
        throw PrintServiceError("the print service at " + service.Server() +
                                " has no print queues");
    }
    if (names.size() == 1) {
        return {names.front(), {}};
    }
    return {std::nullopt, std::move(names)};
}

std::optional<DriverSettings> ReadSavedRecord(const std::filesystem::path& file) {
    std::error_code missing;
    if (!std::filesystem::exists(file, missing)) {
        return std::nullopt;
    }
    try {
        return ReadSettingsFile(file);
    } catch (const std::exception& error) {
        // A damaged record costs the user their last choices, not the edit.
        std::fprintf(stderr, "orvante-driver: the saved settings are left aside: %s\n",
                     error.what());
        return std::nullopt;
    }
}

void PrintChanges(const std::string& queue, const std::vector<UserOptionChange>& changes) {
    std::printf("print options for %s:\n", queue.c_str());
    for (const UserOptionChange& change : changes) {
        if (change.value) {
            std::printf("  %s=%s\n", change.name.c_str(), change.value->c_str());
        } else {
            std::printf("  %s: the queue's default\n", change.name.c_str());
        }
    }
    std::fflush(stdout);
}

// The record goes to a file beside its place first, so that a refused option file leaves
// neither half of the save behind.
void KeepQueueSettings(const QueueState& queue, const DriverSettings& settings) {
    const std::filesystem::path file = SavedQueueRecordPath(queue.name);
    std::error_code failed;
    std::filesystem::create_directories(file.parent_path(), failed);
    if (failed) {
        throw PrintServiceError("cannot make the folder " + file.parent_path().string() + ": " +
                                failed.message());
    }
    std::filesystem::path pending = file;
    pending += ".new";
    WriteSettingsFile(pending, settings);
    const std::vector<UserOptionChange> changes =
        UserOptionChanges(settings.devMode, queue.queueDefaults, queue.supported);
    try {
        PrintService service(kPrintServiceAnswerWait);
        service.WriteUserOptions(queue.name, changes);
    } catch (...) {
        std::filesystem::remove(pending, failed);
        throw;
    }
    std::filesystem::rename(pending, file, failed);
    if (failed) {
        std::filesystem::remove(pending, failed);
        throw PrintServiceError("the print options were kept, but not the settings: cannot "
                                "write " +
                                file.string() + ": " + failed.message());
    }
    PrintChanges(queue.name, changes);
    std::printf("saved to %s\n", file.string().c_str());
    std::fflush(stdout);
}

int Fail(const std::exception& error, const QueueEditOptions& options) {
    std::fflush(stdout);
    std::fprintf(stderr, "orvante-driver: %s\n", error.what());
    if (options.showErrors) {
        ShowQueueError(error.what());
    }
    return kEditError;
}

} // namespace

void ShowQueueError(const std::string& message) {
    QMessageBox box(QMessageBox::Critical,
                    QCoreApplication::translate("QueueChooser", "ORVANTE Printer Settings"),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.exec();
}

std::filesystem::path SavedQueueRecordPath(const std::string& queue) {
    std::filesystem::path folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config == '/') {
        folder = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        folder = std::filesystem::path(home) / ".config";
    } else {
        throw PrintServiceError("neither XDG_CONFIG_HOME nor HOME names a folder to keep the "
                                "settings in");
    }
    return folder / "orvante" / "queues" / (queue + ".settings");
}

DriverSettings QueueOpening(const QueueState& queue, const std::optional<DriverSettings>& saved) {
    DriverSettings opening = saved ? *saved : MakeDriverDefaultSettings();
    ApplyQueueOptions(queue.options, queue.supported, opening.devMode);
    opening.devMode.SetText(Field::dmDeviceName, queue.name);
    return opening;
}

int RunQueueEdit(int& argc, char** argv, const QueueEditOptions& options) {
    std::unique_ptr<QCoreApplication> application;
    if (options.showErrors) {
        application = std::make_unique<QApplication>(argc, argv);
        InstallTranslations(*application);
    }
    QueueState queue;
    try {
        QueueChoice choice{options.queue, {}};
        if (!choice.queue) {
            PrintService service(kPrintServiceAnswerWait);
            choice = FindQueue(service);
        }
        if (!choice.queue) {
            if (!application) {
                application = std::make_unique<QApplication>(argc, argv);
                InstallTranslations(*application);
            }
            QStringList names;
            for (const std::string& name : choice.candidates) {
                names << QString::fromStdString(name);
            }
            const std::optional<QString> chosen = QueueChooser::Ask(names);
            if (!chosen) {
                std::printf("cancelled\n");
                std::fflush(stdout);
                return kEditCancelled;
            }
            choice.queue = chosen->toStdString();
        }
        // A connection of its own: the service may have closed one left idle while the
        // person chose.
        queue = PrintService(kPrintServiceAnswerWait).ReadQueue(*choice.queue);
    } catch (const std::exception& error) {
        return Fail(error, options);
    }
    if (!application) {
        // The sheet is another program: this one needs no display of its own.
        application = std::make_unique<QCoreApplication>(argc, argv);
    }

    EditOptions edit;
    edit.program = options.program;
    try {
        edit.opening = QueueOpening(queue, ReadSavedRecord(SavedQueueRecordPath(queue.name)));
    } catch (const std::exception& error) {
        return Fail(error, options);
    }
    if (options.showErrors) {
        edit.tellError = ShowQueueError;
    }
    edit.keep = [&queue](const DriverSettings& settings) { KeepQueueSettings(queue, settings); };
    return RunEdit(edit);
}

} // namespace orvante

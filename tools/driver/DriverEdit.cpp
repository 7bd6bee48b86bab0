/*
 * Plays the driver for one editing run. It finds the settings program, starts it as a child
 * process, waits on the session bus for it to own the server name, then opens the conversation,
 * pokes the opening packet and reads packets until a settings or cancel packet arrives. Program
 * wraps the child process, and its destructor stops a child that is still running when Edit
 * returns or throws. Show prints each packet and saves settings when a save file is given. RunEdit
 * turns any exception into a line on standard error, an optional callback and status kEditError.
 */
#include "tools/driver/DriverEdit.h"

#include "link/DdeServer.h"
#include "link/Packets.h"
#include "model/RecordDump.h"
#include "model/SettingsFile.h"
#include "platform/display/MissingDisplay.h"
#include "tools/driver/DriverClient.h"
#include "tools/driver/DriverStandIn.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace orvante {
namespace {

constexpr const char* kProgramName = "dorived";
constexpr int kStartMs = 5000;
// It is reported in whole seconds: 10000 / 1000 gives "within 10 s".
constexpr int kServerNameMs = 10000;
constexpr int kExitMs = 10000;
constexpr int kStopMs = 2000;

class EditError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The search order is the --program option, then a file beside this executable, then PATH. An
// explicit program path is used without any check.
QString FindProgram(const EditOptions& options) {
    if (options.program) {
        return *options.program;
    }
    const QString beside = QCoreApplication::applicationDirPath() + '/' + kProgramName;
    if (QFileInfo(beside).isExecutable()) {
        return beside;
    }
    const QString onPath = QStandardPaths::findExecutable(kProgramName);
    if (onPath.isEmpty()) {
        throw EditError(std::string(kProgramName) + " was found neither beside " +
                        QCoreApplication::applicationFilePath().toStdString() +
                        " nor on PATH; name it with --program");
    }
    return onPath;
}

// The settings program for one run; stopped, by its own pid, if it outlives
// the run.
class Program {
public:
    explicit Program(const QString& path) : m_path(path.toStdString()) {
        m_process.setProgram(path);
        // The program's output appears on this process's standard output and standard error.
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start();
        if (!m_process.waitForStarted(kStartMs)) {
            throw EditError("cannot start " + m_path + ": " +
                            m_process.errorString().toStdString());
        }
    }
    // Because stopping happens in the destructor, an exception anywhere in Edit after the start
    // still stops the child.
    ~Program() { Stop(); }

    const std::string& Path() const { return m_path; }
    qint64 Pid() const { return m_process.processId(); }
    bool Running() const { return m_process.state() != QProcess::NotRunning; }

    // Why the program ended before taking the bus name, in words.
    std::string HowItEnded() {
        // Waiting first makes exitStatus and exitCode describe the ended process.
        m_process.waitForFinished(kStopMs);
        if (m_process.exitStatus() == QProcess::CrashExit) {
            // The signal, not a guess at its cause: the toolkit aborts on a display it cannot
            // reach, and says so itself.
            const int signal = m_process.exitCode();
            return m_path + " ended on signal " + std::to_string(signal) + " (" +
                   ::strsignal(signal) + ") before taking the bus name " + kDdeBusName;
        }
        // The program inherits this one's environment: both see the same display, or none.
        if (const std::optional<std::string> missing = MissingDisplay();
            missing && m_process.exitCode() == kExitNoDisplay) {
            return m_path + " cannot show the settings: " + *missing;
        }
        return m_path + " exited with status " + std::to_string(m_process.exitCode()) +
               " before taking the bus name " + kDdeBusName;
    }

    // Gives the program time to end by itself, then stops it.
    void AwaitExit() {
        if (Running() && !m_process.waitForFinished(kExitMs)) {
            std::fprintf(stderr, "orvante-driver: %s did not exit; stopping it\n", m_path.c_str());
            Stop();
        }
    }

private:
    // The program is asked to terminate and is killed only if it has not ended within kStopMs, so
    // stopping takes at most about 2 × kStopMs.
    void Stop() {
        if (!Running()) {
            return;
        }
        m_process.terminate();
        if (!m_process.waitForFinished(kStopMs)) {
            m_process.kill();
            m_process.waitForFinished(kStopMs);
        }
    }

    std::string m_path;
    QProcess m_process;
};

// When the list is empty, the text in none is printed as its only line.
void PrintLines(const char* title, const std::vector<std::string>& lines, const char* none) {
    std::printf("%s:\n", title);
    if (lines.empty()) {
        std::printf("  %s\n", none);
    }
    for (const std::string& line : lines) {
        std::printf("  %s\n", line.c_str());
    }
}

enum class Answer { None, Settings, Cancel };

// Prints one packet the program sent; the settings are saved when asked.
Answer Show(std::span<const std::uint8_t> packet, const DriverSettings& opening,
            const EditOptions& options, std::optional<DriverSettings>& answered) {
    // A packet whose header cannot be read gets type -1. That matches no known type, so it ends at
    // the unknown-packet throw.
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    const std::int32_t type = header ? header->type : -1;
    if (type == static_cast<std::int32_t>(PacketType::SendNow)) {
        const SendNowPacket sendNow = ParseSendNowPacket(packet);
        std::printf("send now: param %d, colour mode %d, destination \"%s\"\n", sendNow.param,
                    sendNow.colorMode, sendNow.destination.c_str());
        std::fflush(stdout);
        return Answer::None;
    }
    if (type == static_cast<std::int32_t>(PacketType::Settings)) {
        const DriverSettings settings = ParseSettingsPacket(packet);
        PrintLines("settings", DiffRecords(opening.devMode, settings.devMode), "no field changed");
        PrintLines("font mappings", DiffFontTables(opening.fontTable, settings.fontTable),
                   "unchanged");
        if (options.saveFile) {
            WriteSettingsFile(*options.saveFile, settings);
            std::printf("saved to %s\n", options.saveFile->string().c_str());
        }
        std::fflush(stdout);
        answered = settings;
        return Answer::Settings;
    }
    // A cancel type counts only at exactly kCancelPacketSize bytes; any other size is reported as
    // unknown.
    if (type == static_cast<std::int32_t>(PacketType::Cancel) &&
        packet.size() == kCancelPacketSize) {
        std::printf("cancelled\n");
        std::fflush(stdout);
        return Answer::Cancel;
    }
    throw PacketFormatError("an unknown packet arrived: type " + std::to_string(type) + ", " +
                            std::to_string(packet.size()) + " bytes");
}

int Edit(const EditOptions& options) {
    // Settings handed in directly come first, then the settings file, then the driver defaults.
    const DriverSettings opening = options.opening        ? *options.opening
                                   : options.settingsFile ? ReadSettingsFile(*options.settingsFile)
                                                          : MakeDriverDefaultSettings();
    const QString path = FindProgram(options);
    // Started before this side's bus connection, which is made while the program loads.
    Program program(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        throw EditError("cannot reach the session bus: " + bus.lastError().message().toStdString());
    }

    DriverClient client(bus);
    // The wait ends early as soon as the child is no longer running, so a program that fails at
    // startup is reported without waiting the full ten seconds.
    if (!client.WaitForServer(program.Pid(), kServerNameMs, [&] { return program.Running(); })) {
        if (!program.Running()) {
            throw EditError(program.HowItEnded());
        }
        std::string message = program.Path() + " did not take the bus name " + kDdeBusName +
                              " within " + std::to_string(kServerNameMs / 1000) + " s";
        // When the name is owned by a process other than the child, the message names that pid.
        const QDBusReply<uint> holder =
            bus.interface()->servicePid(QString::fromLatin1(kDdeBusName));
        if (holder.isValid()) {
            message += "; another process (pid " + std::to_string(holder.value()) + ") holds it";
        }
        throw EditError(message);
    }
    client.Connect(QString::fromLatin1(kDdeService), QString::fromLatin1(kDdeTopic));
    client.AdviseStart(QString::fromLatin1(kDdeItem));
    const std::vector<std::uint8_t> packet = BuildOpeningPacket(0, opening);
    // Any acknowledgement other than kDdeAck stops the run before any packet is read.
    if (const std::uint32_t ack = client.Poke(packet); ack != kDdeAck) {
        throw EditError("the opening packet was not acknowledged (" + std::to_string(ack) + ")");
    }

    Answer answer = Answer::None;
    std::optional<DriverSettings> answered;
    while (answer == Answer::None) {
        // There is no timeout here. Only a packet or the server leaving the bus ends the wait.
        const std::optional<QByteArray> next = client.NextPacket();
        if (!next) {
            throw EditError(program.Path() + " left the conversation without answering");
        }
        answer = Show(std::span(reinterpret_cast<const std::uint8_t*>(next->constData()),
                                static_cast<std::size_t>(next->size())),
                      opening, options, answered);
    }
    // The program waits for this reaction before it ends; one that has
    // already gone needs none.
    try {
        client.Disconnect();
    } catch (const DriverClientError&) {
    }
    // The program gets time to end by itself after the disconnect, and is stopped only if it
    // overruns kExitMs.
    program.AwaitExit();
    // keep is called only after a settings answer and after the program has ended. If it throws,
    // RunEdit reports the error and the status becomes kEditError.
    if (answered && options.keep) {
        options.keep(*answered);
    }
    return answer == Answer::Settings ? kEditSettings : kEditCancelled;
}

} // namespace

int RunEdit(const EditOptions& options) {
    try {
        return Edit(options);
    } catch (const std::exception& error) {
        // Standard output is flushed first, so the packet lines already printed come before the
        // error text when both streams go to one terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "orvante-driver: %s\n", error.what());
        if (options.tellError) {
            options.tellError(error.what());
        }
        return kEditError;
    }
}

} // namespace orvante

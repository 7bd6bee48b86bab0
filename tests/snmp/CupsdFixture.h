#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace orvante {

// The print service's daemon (cupsd) as a real print service for tests: in the foreground,
// with its configuration, spool, logs and socket in a temporary folder, reachable through that
// socket and, when asked, on 127.0.0.1 at a free port. Its backend folder knows every device URI
// scheme but prints nothing, so queues for any printer can be added without the printers. The
// destructor stops it by its pid and removes the folder.
class CupsdFixture {
public:
    CupsdFixture() = default;
    ~CupsdFixture();
    CupsdFixture(const CupsdFixture&) = delete;
    CupsdFixture& operator=(const CupsdFixture&) = delete;

    // Before start: jobs are printed for real, through the system's filters (cups-filters,
    // Ghostscript, pstops), to files in printOutput() named by file: device URIs. The
    // backends stay the ones that print nothing.
    void enablePrinting() { m_printing = true; }
    // A folder that the service's filters and file: devices can write to.
    std::filesystem::path printOutput() const { return m_folder / "out"; }
    // A queue the service finds in its printers.conf when it starts, with the attributes a
    // backend would have set and the service kept ("Attribute marker-levels 80,60,40,20,70").
    // A value's "#" (a colour) is written escaped, as the service writes it.
    struct PresetQueue {
        std::string name;
        std::string deviceUri;
        std::vector<std::pair<std::string, std::string>> attributes;
    };
    // Only before start().
    void presetQueue(PresetQueue queue) { m_presetQueues.push_back(std::move(queue)); }
    // Before start: the model folder of the service's data folder (the printer descriptions
    // `lpinfo -m` lists) is this one; the rest of the data stays the machine's.
    void useModelFolder(std::filesystem::path folder) { m_modelFolder = std::move(folder); }

    // Starts cupsd and waits until it answers. On failure returns false with the reason and
    // cupsd's log in error.
    bool start(std::string& error, bool alsoOnLoopbackTcp = false);
    void stop();

    // Adds an enabled queue with the device URI through lpadmin, with lpadmin's further
    // options (-D DESCRIPTION, ...); false with lpadmin's words in error when it refuses.
    bool addQueue(const std::string& name, const std::string& deviceUri, std::string& error,
                  const std::vector<std::string>& options = {});

    // The operation policy whose queues answer Get-Printer-Attributes only to a user who
    // gives a password (Basic authentication): lpadmin -o printer-op-policy=kPasswordPolicy.
    static constexpr const char* kPasswordPolicy = "password";

    // The same with the queue described by a printer description file (lpadmin -P).
    bool addQueue(const std::string& name, const std::string& deviceUri, const std::string& ppd,
                  std::string& error);

    // The folder to name in CUPS_SERVERROOT, so that clients leave the machine's files alone.
    std::string serverRoot() const { return m_folder.string(); }
    // The socket to name in CUPS_SERVER.
    std::string socketPath() const { return (m_folder / "cups.sock").string(); }
    // "127.0.0.1:PORT" when started on loopback TCP, for CUPS_SERVER.
    std::string tcpServer() const { return "127.0.0.1:" + std::to_string(m_tcpPort); }
    pid_t pid() const { return m_pid; }

    // Runs one of the print service's commands against this service (-h is added after the
    // program); its exit status, and its output in text.
    int run(const std::string& program, std::vector<std::string> arguments,
            std::string& text) const;
    // What cupsd wrote on its output and in its error log.
    std::string log() const;

private:
    bool answers() const;

    std::filesystem::path m_folder;
    std::vector<PresetQueue> m_presetQueues;
    std::filesystem::path m_modelFolder;
    pid_t m_pid = -1;
    int m_tcpPort = 0;
    bool m_printing = false;
};

// Runs a program, found on PATH unless named by its path, and waits for it; its exit status
// (-1 when it could not run), its output in text.
int RunProgram(std::vector<std::string> arguments, std::string& text);

} // namespace orvante

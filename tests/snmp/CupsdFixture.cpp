/*
 * Runs a private print service (cupsd) out of a temporary folder for the tests, with its own
 * configuration, stub backends and preset queues, and tears it down again. start builds the folder
 * tree, writes cups-files.conf, cupsd.conf and printers.conf, launches the service as a child and
 * polls its Unix socket until it accepts a connection. printers.conf is written only in start, so
 * queues preset after it are not in it; later queues go through addQueue, which, like run, points
 * the command-line tool at the service with "-h" and the socket path. stop ends the child, and the
 * destructor also removes the folder.
 */
#include "tests/snmp/CupsdFixture.h"

#include "tests/snmp/ChildService.h"

#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <netinet/in.h>
#include <sstream>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Each scheme gets a stub backend under bin/backend, written in start.
constexpr std::array kSchemes = {"socket", "ipp", "ipps", "lpd", "http", "https", "usb", "dnssd"};

} // namespace

// Sends both standard output and standard error of the program into a file made by mkstemp, waits
// for it, reads the file into text and deletes it. Returns the exit status, or -1 if the file
// cannot be made, the fork fails or the child did not exit normally.
int RunProgram(std::vector<std::string> arguments, std::string& text) {
    std::string pattern = (std::filesystem::temp_directory_path() / "run-XXXXXX").string();
    const int output = ::mkstemp(pattern.data());
    if (output < 0) {
        return -1;
    }
    // argv points into the strings of the by-value arguments, which stay unchanged until exec, so
    // data() gives writable, terminated strings.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // In the child, _exit(127) runs only if execvp returns, so a program that cannot be started
    // reads as status 127 and the child never goes on into the test's own code.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(output, 1);
        ::dup2(output, 2);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = -1;
    if (pid > 0) {
        ::waitpid(pid, &status, 0);
    }
    ::close(output);
    // The file is read by name after the wait, so it holds everything the child wrote before it
    // exited.
    std::ifstream in(pattern);
    std::stringstream words;
    words << in.rdbuf();
    text = words.str();
    std::filesystem::remove(pattern);
    // For example, a clean exit gives 0, and a child killed by a signal gives -1.
    return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The child is stopped before its folder is removed; removal errors are ignored.
CupsdFixture::~CupsdFixture() {
    stop();
    if (!m_folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
}

namespace {

// A TCP port on 127.0.0.1 that the kernel just handed out as free.
int freeLoopbackTcpPort() {
    // The address is zero-initialised, so the port to bind is 0 and the kernel picks one;
    // getsockname reads it back. Returns 0 if any step fails.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
        port = ntohs(address.sin_port);
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return port;
}

} // namespace

// A second call while the child runs returns true at once and rewrites nothing, so its
// alsoOnLoopbackTcp is not applied.
bool CupsdFixture::start(std::string& error, bool alsoOnLoopbackTcp) {
    if (m_pid > 0) {
        return true;
    }
    const std::string program = "/usr/sbin/cupsd";
    if (::access(program.c_str(), X_OK) != 0) {
        error = "cupsd not found (Debian package cups-daemon)";
        return false;
    }
    // mkdtemp replaces the XXXXXX in place, so pattern becomes the folder's real path.
    std::string pattern = (std::filesystem::temp_directory_path() / "cupsd-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_folder = pattern;
    const std::filesystem::path& f = m_folder;
    std::error_code failed;
    for (const char* sub : {"spool", "cache", "state", "tmp", "bin/backend"}) {
        std::filesystem::create_directories(f / sub, failed);
    }
    // A backend that refuses to print: the queues exist for their device URIs only.
    for (const char* scheme : kSchemes) {
        const std::filesystem::path backend = f / "bin/backend" / scheme;
        std::ofstream(backend) << "#!/bin/sh\nexit 1\n";
        std::filesystem::permissions(backend, std::filesystem::perms::owner_all, failed);
    }
    // Only when printing is on does the folder get links to the machine's filters and helpers, and
    // the looser permissions they need.
    if (m_printing) {
        // Filters run as the service's own user: it must reach the folder, make temporary
        // files and write the output.
        using std::filesystem::perms;
        // The service starts each filter through its helper in daemon/.
        for (const char* folder : {"filter", "daemon"}) {
            std::filesystem::create_directory_symlink(
                std::filesystem::path("/usr/lib/cups") / folder, f / "bin" / folder, failed);
        }
        std::filesystem::create_directories(printOutput(), failed);
        std::filesystem::permissions(f,
                                     perms::owner_all | perms::group_read | perms::group_exec |
                                         perms::others_read | perms::others_exec,
                                     failed);
        // tmp and the output folder are writable by everyone, with the sticky bit set.
        for (const std::filesystem::path& open : {f / "tmp", printOutput()}) {
            std::filesystem::permissions(open, perms::all | perms::sticky_bit, failed);
        }
    }
    // With a model folder, data/ links to every entry of the machine's data folder except model,
    // and data/model links to the given folder; DataDir below points the service there.
    if (!m_modelFolder.empty()) {
        // The machine's data but for the model folder.
        const std::filesystem::path machineData = "/usr/share/cups";
        std::filesystem::create_directories(f / "data", failed);
        for (const auto& entry : std::filesystem::directory_iterator(machineData, failed)) {
            if (entry.path().filename() != "model") {
                std::filesystem::create_symlink(entry.path(), f / "data" / entry.path().filename(),
                                                failed);
            }
        }
        std::filesystem::create_directory_symlink(std::filesystem::absolute(m_modelFolder),
                                                  f / "data/model", failed);
    }
    {
        // Every path the service writes to lies under the temporary folder.
        std::ofstream files(f / "cups-files.conf");
        files << "ServerRoot " << f.string() << "\nServerBin " << (f / "bin").string()
              << "\nRequestRoot " << (f / "spool").string() << "\nCacheDir "
              << (f / "cache").string() << "\nStateDir " << (f / "state").string() << "\nTempDir "
              << (f / "tmp").string() << "\nErrorLog " << (f / "error_log").string()
              << "\nAccessLog " << (f / "access_log").string() << "\nPageLog "
              << (f / "page_log").string() << "\nPrintcap " << (f / "printcap").string() << "\n";
        if (m_printing) {
            files << "FileDevice Yes\n";
        }
        if (!m_modelFolder.empty()) {
            files << "DataDir " << (f / "data").string() << "\n";
        }
        std::ofstream daemon(f / "cupsd.conf");
        daemon << "Listen " << socketPath() << "\nBrowsing No\nLogLevel warn\n";
        if (alsoOnLoopbackTcp) {
            m_tcpPort = freeLoopbackTcpPort();
            daemon << "Listen 127.0.0.1:" << m_tcpPort << "\n";
        }
        // The default policy sets an order but no deny lines; the policy named by kPasswordPolicy
        // asks for Basic authentication for Get-Printer-Attributes only.
        daemon << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
               << "</Policy>\n"
               << "<Policy " << kPasswordPolicy << ">\n"
               << "  <Limit Get-Printer-Attributes>\n    AuthType Basic\n"
               << "    Require valid-user\n    Order deny,allow\n  </Limit>\n"
               << "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
        std::ofstream printers(f / "printers.conf");
        for (const PresetQueue& queue : m_presetQueues) {
            printers << "<Printer " << queue.name << ">\nInfo " << queue.name << "\nDeviceURI "
                     << queue.deviceUri << "\nState Idle\nType 4\nAccepting Yes\nShared No\n";
            for (const auto& [name, value] : queue.attributes) {
                std::string escaped;
                for (const char c : value) {
                    // Each '#' gets a backslash before it: "#00FFFF,none" is written as
                    // "\#00FFFF,none".
                    if (c == '#') {
                        escaped += '\\';
                    }
                    escaped += c;
                }
                printers << "Attribute " << name << " " << escaped << "\n";
            }
            printers << "</Printer>\n";
        }
        // The three streams are checked only once all three files are written; a failed open or
        // write shows in any of them.
        if (!files || !daemon || !printers) {
            error = "cannot write the configuration in " + f.string();
            return false;
        }
    }

    std::vector<std::string> arguments = {
        program, "-f", "-c", (f / "cupsd.conf").string(), "-s", (f / "cups-files.conf").string()};
    // "-f" keeps cupsd in the foreground, so the pid returned is the service itself and
    // ChildHasExited can watch it.
    const pid_t pid = StartChildService(arguments, (f / "cupsd.out").string(), error);
    if (pid < 0) {
        return false;
    }
    m_pid = pid;
    // Polls every 20 ms for up to 15 s; an early exit or a timeout both return false with the
    // service's log in error.
    const auto deadline = Clock::now() + 15s;
    while (Clock::now() < deadline) {
        if (ChildHasExited(m_pid)) {
            m_pid = -1;
            error = "cupsd exited at start:\n" + log();
            return false;
        }
        if (answers()) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    error = "cupsd did not listen within 15 s:\n" + log();
    stop();
    return false;
}

// True as soon as a connection to the socket succeeds; no request is sent. strncpy copies at most
// sizeof sun_path - 1 bytes, so the path stays terminated.
bool CupsdFixture::answers() const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = socketPath();
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Adds and enables (-E) a queue through lpadmin, with any extra options after the fixed arguments;
// on failure error carries the tool's output.
bool CupsdFixture::addQueue(const std::string& name, const std::string& deviceUri,
                            std::string& error, const std::vector<std::string>& options) {
    std::string words;
    std::vector<std::string> arguments = {"/usr/sbin/lpadmin", "-h", socketPath(), "-p", name, "-v",
                                          deviceUri,           "-E"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const int status = RunProgram(arguments, words);
    if (status != 0) {
        error = "lpadmin " + name + " " + deviceUri + ": " + words;
        return false;
    }
    return true;
}

// The same with a PPD given by -P.
bool CupsdFixture::addQueue(const std::string& name, const std::string& deviceUri,
                            const std::string& ppd, std::string& error) {
    std::string words;
    const int status = RunProgram(
        {"/usr/sbin/lpadmin", "-h", socketPath(), "-p", name, "-v", deviceUri, "-P", ppd, "-E"},
        words);
    if (status != 0) {
        error = "lpadmin " + name + " " + deviceUri + " -P " + ppd + ": " + words;
        return false;
    }
    return true;
}

// The program name, "-h" and the socket path are put before the caller's arguments.
int CupsdFixture::run(const std::string& program, std::vector<std::string> arguments,
                      std::string& text) const {
    arguments.insert(arguments.begin(), {program, "-h", socketPath()});
    return RunProgram(std::move(arguments), text);
}

void CupsdFixture::stop() {
    StopChildService(m_pid);
    m_pid = -1;
}

// cupsd.out comes first, then error_log.
std::string CupsdFixture::log() const {
    std::stringstream text;
    for (const char* name : {"cupsd.out", "error_log"}) {
        std::ifstream in(m_folder / name);
        text << in.rdbuf();
    }
    return text.str();
}

} // namespace orvante

#include "tests/tools/driver/ppd/PrintingService.h"

#include "tests/snmp/ChildService.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvante {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Where the machine's print service keeps its filters and helper programs, and its data.
const fs::path kServerBin = "/usr/lib/cups";
const fs::path kDataDir = "/usr/share/cups";

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Answers(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

} // namespace

int RunProgram(std::vector<std::string> arguments, std::string& text) {
    std::string pattern = (fs::temp_directory_path() / "print-run-XXXXXX").string();
    const int output = ::mkstemp(pattern.data());
    if (output < 0) {
        return -1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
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
    text = ReadAll(pattern);
    fs::remove(pattern);
    return pid > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

PrintingService::~PrintingService() {
    StopChildService(m_pid);
    if (!m_folder.empty()) {
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
}

bool PrintingService::Start(std::string& error, const fs::path& modelFolder) {
    std::string pattern = (fs::temp_directory_path() / "printing-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
        return false;
    }
    m_folder = pattern;
    const fs::path& f = m_folder;
    std::error_code failed;
    // The filters run as the service's own user, which reads the queue's description here
    // and writes the queue's output.
    fs::permissions(f, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "tmp", "bin/backend", "out"}) {
        fs::create_directories(f / sub, failed);
    }
    fs::permissions(f / "out", fs::perms::all, failed);
    fs::permissions(f / "tmp", fs::perms::all | fs::perms::sticky_bit, failed);
    // The machine's filters and helpers; no backend, since file: devices need none.
    fs::create_directory_symlink(kServerBin / "filter", f / "bin/filter", failed);
    fs::create_directory_symlink(kServerBin / "daemon", f / "bin/daemon", failed);
    fs::path dataDir = kDataDir;
    if (!modelFolder.empty()) {
        dataDir = f / "data";
        fs::create_directories(dataDir, failed);
        for (const fs::directory_entry& entry : fs::directory_iterator(kDataDir, failed)) {
            if (entry.path().filename() != "model") {
                fs::create_symlink(entry.path(), dataDir / entry.path().filename(), failed);
            }
        }
        fs::create_directory_symlink(fs::absolute(modelFolder), dataDir / "model", failed);
    }
    {
        std::ofstream files(f / "cups-files.conf");
        files << "ServerRoot " << f.string() << "\nServerBin " << (f / "bin").string()
              << "\nDataDir " << dataDir.string() << "\nRequestRoot " << (f / "spool").string()
              << "\nCacheDir " << (f / "cache").string() << "\nStateDir " << (f / "state").string()
              << "\nTempDir " << (f / "tmp").string() << "\nErrorLog " << (f / "error_log").string()
              << "\nAccessLog " << (f / "access_log").string() << "\nPageLog "
              << (f / "page_log").string() << "\nPrintcap " << (f / "printcap").string()
              << "\nFileDevice Yes\n";
        std::ofstream daemon(f / "cupsd.conf");
        daemon << "Listen " << SocketPath() << "\nBrowsing No\nLogLevel warn\n"
               << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
               << "</Policy>\n";
        if (!files || !daemon) {
            error = "cannot write the configuration in " + f.string();
            return false;
        }
    }
    const pid_t pid = StartChildService({"/usr/sbin/cupsd", "-f", "-c", (f / "cupsd.conf").string(),
                                         "-s", (f / "cups-files.conf").string()},
                                        (f / "cupsd.out").string(), error);
    if (pid < 0) {
        return false;
    }
    m_pid = pid;
    const auto deadline = Clock::now() + 15s;
    while (Clock::now() < deadline) {
        if (ChildHasExited(m_pid)) {
            m_pid = -1;
            error = "cupsd exited at start:\n" + Log();
            return false;
        }
        if (Answers(SocketPath())) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    error = "cupsd did not listen within 15 s:\n" + Log();
    return false;
}

int PrintingService::Run(const std::string& program, std::vector<std::string> arguments,
                         std::string& text) const {
    arguments.insert(arguments.begin(), {program, "-h", SocketPath()});
    return RunProgram(std::move(arguments), text);
}

fs::path PrintingService::Output(const std::string& queue) const {
    return m_folder / "out" / (queue + ".ps");
}

bool PrintingService::AddQueue(const std::string& name, const std::vector<std::string>& how,
                               std::string& error) {
    std::vector<std::string> arguments = {"-p", name, "-v", "file://" + Output(name).string(),
                                          "-E"};
    arguments.insert(arguments.end(), how.begin(), how.end());
    std::string words;
    if (Run("/usr/sbin/lpadmin", arguments, words) != 0) {
        error = "lpadmin " + name + ": " + words;
        return false;
    }
    return true;
}

bool PrintingService::Print(const std::string& queue, const fs::path& file,
                            const std::vector<std::string>& options, std::string& postScript,
                            std::string& error) {
    std::error_code ignored;
    fs::remove(Output(queue), ignored);
    std::vector<std::string> arguments = {"-d", queue};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(file.string());
    std::string words;
    if (Run("/usr/bin/lp", arguments, words) != 0) {
        error = "lp: " + words;
        return false;
    }
    const auto deadline = Clock::now() + 60s;
    while (Clock::now() < deadline) {
        std::string pending;
        if (Run("/usr/bin/lpstat", {"-o", queue}, pending) == 0 && pending.empty() &&
            fs::exists(Output(queue))) {
            postScript = ReadAll(Output(queue));
            return true;
        }
        // A filter that fails leaves the job waiting for a retry a minute later.
        std::string state;
        if (Run("/usr/bin/lpstat", {"-p", queue}, state) == 0 &&
            state.find("Filter failed") != std::string::npos) {
            error = "a filter failed:\n" + Log();
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    error = "the job did not end within 60 s:\n" + Log();
    return false;
}

std::string PrintingService::Log() const {
    return ReadAll(m_folder / "cupsd.out") + ReadAll(m_folder / "error_log");
}

} // namespace orvante

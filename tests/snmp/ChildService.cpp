/*
 * Runs a program as a forked child for tests and later stops it. In the child, StartChildService
 * ties the child's life to the parent, redirects the standard streams and execs. ChildHasExited
 * polls with a non-blocking waitpid. StopChildService uses it to wait for SIGTERM to take effect
 * before falling back to SIGKILL and a blocking reap.
 */
#include "tests/snmp/ChildService.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvante {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

pid_t StartChildService(std::vector<std::string> arguments, const std::string& logFile,
                        std::string& error) {
    // The pointers refer into `arguments`, taken by value, so they stay valid until execv; argv[0]
    // is used as a path, with no PATH search.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    // Read before fork so that the child can compare it with its parent after prctl.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        error = std::string("fork failed: ") + std::strerror(errno);
        return -1;
    }
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died between fork and prctl, the death signal would never come, so the
        // child quits instead.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        const int input = ::open("/dev/null", O_RDONLY);
        const int output = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (input < 0 || output < 0 || ::dup2(input, 0) < 0 || ::dup2(output, 1) < 0 ||
            ::dup2(output, 2) < 0) {
            ::_exit(127);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

bool ChildHasExited(pid_t pid) {
    int status = 0;
    // A result of 0 (still running) or -1 (error) both count as not exited; a true result also
    // reaps the child.
    return ::waitpid(pid, &status, WNOHANG) == pid;
}

void StopChildService(pid_t pid) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGTERM);
    const auto deadline = Clock::now() + 5s;
    while (!ChildHasExited(pid)) {
        if (Clock::now() >= deadline) {
            ::kill(pid, SIGKILL);
            // The blocking wait after SIGKILL reaps the child, so no zombie is left.
            int status = 0;
            ::waitpid(pid, &status, 0);
            return;
        }
        std::this_thread::sleep_for(10ms);
    }
}

} // namespace orvante

/*
 * Runs a program on a pseudo-terminal in a session of its own and collects everything it writes
 * there. A forked session leader takes the terminal as its controlling terminal. It then either
 * becomes the program itself, or forks the program into a separate process group and waits for it
 * with WUNTRACED. A stopped job is killed, and the leader exits with kJobStopped to report the
 * stop. Meanwhile the parent reads the master side until the leader ends or the wait runs out,
 * then drains what is left and decodes the exit status.
 */
#include "tests/snmp/TerminalRun.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// The test's own environment is copied ahead of the extra settings, so an extra "NAME=value"
// appears after the inherited one.
extern char** environ;

namespace orvante {

namespace {

using Clock = std::chrono::steady_clock;

// The exit status of the session leader that reports a background job the terminal stopped.
constexpr int kJobStopped = 98;

} // namespace

TerminalRun RunUnderTerminal(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, bool background,
                             std::chrono::milliseconds wait) {
    TerminalRun run;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        run.output = "no pseudo-terminal";
        return run;
    }
    // ptsname returns a static buffer, so the name is copied before anything else runs.
    const std::string terminal = ::ptsname(master);
    // Everything the child needs is made before fork: after it only system calls run.
    std::vector<std::string> settings;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        settings.emplace_back(*entry);
    }
    settings.insert(settings.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& setting : settings) {
        envp.push_back(setting.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t leader = ::fork();
    if (leader == 0) {
        ::setsid();
        // The session leader's first terminal becomes its controlling terminal.
        const int slave = ::open(terminal.c_str(), O_RDWR);
        if (slave < 0 || ::dup2(slave, 0) < 0 || ::dup2(slave, 1) < 0 || ::dup2(slave, 2) < 0) {
            ::_exit(127);
        }
        if (!background) {
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        // The job gets a process group of its own. Because the terminal's foreground group is the
        // leader's, a read or a mode change by the job draws SIGTTIN or SIGTTOU.
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::setpgid(job, job);
        // The leader and the job both call setpgid, so the group exists before the leader waits,
        // whichever of the two runs first.
        int status = 0;
        ::waitpid(job, &status, WUNTRACED);
        if (WIFSTOPPED(status)) {
            ::kill(job, SIGKILL);
            ::waitpid(job, &status, 0);
            ::_exit(kJobStopped);
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
    }
    if (leader < 0) {
        ::close(master);
        run.output = "fork failed";
        return run;
    }
    // The deadline starts after the fork, so the time spent on setup does not count against the
    // wait.
    const auto deadline = Clock::now() + wait;
    int status = 0;
    for (;;) {
        pollfd ready{master, POLLIN, 0};
        // A 50 ms poll bounds how late the loop notices the leader's exit or the deadline when the
        // program writes nothing.
        if (::poll(&ready, 1, 50) > 0) {
            char buffer[1024];
            const ssize_t count = ::read(master, buffer, sizeof buffer);
            if (count > 0) {
                run.output.append(buffer, static_cast<std::size_t>(count));
            }
        }
        if (::waitpid(leader, &status, WNOHANG) == leader) {
            run.ended = true;
            break;
        }
        // setsid made the leader's pid its process group id, so a negative pid kills that whole
        // group.
        if (Clock::now() >= deadline) {
            ::kill(-leader, SIGKILL);
            ::waitpid(leader, &status, 0);
            break;
        }
    }
    // What is still buffered on the terminal.
    pollfd ready{master, POLLIN, 0};
    // A zero timeout only takes what is already buffered. A failing read also ends the loop,
    // because once the slave side is closed poll keeps reporting the terminal as ready.
    while (::poll(&ready, 1, 0) > 0) {
        char buffer[1024];
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        run.output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(master);
    // exitCode stays -1 when the run was killed at the deadline or ended by a signal.
    if (run.ended && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
        run.stopped = run.exitCode == kJobStopped;
    }
    return run;
}

} // namespace orvante

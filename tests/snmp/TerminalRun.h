#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace orvante {

// How a program ended under a terminal of the test's own.
struct TerminalRun {
    // Ended by itself before the wait ran out.
    bool ended = false;
    // Stopped by the terminal (SIGTTIN or SIGTTOU) for touching it from the background.
    bool stopped = false;
    int exitCode = -1;
    // Everything it wrote to the terminal.
    std::string output;
};

// Runs arguments (the program first) with the environment's further settings ("NAME=value")
// in a new session whose controlling terminal is a pseudo-terminal: as the foreground job, or
// as a background job that the terminal stops when it reads from it or changes its modes,
// as a shell's `program &` would be. A program still running after wait is killed.
TerminalRun RunUnderTerminal(const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment, bool background,
                             std::chrono::milliseconds wait = std::chrono::seconds(30));

} // namespace orvante

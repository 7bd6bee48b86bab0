#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace orvante {

// A service a test runs in the foreground as its own child: `arguments` (the program
// first) with standard input from /dev/null and both outputs appended to `logFile`. The
// child dies with the test program, even one that dies without its destructors. The pid,
// or -1 with `error` set.
pid_t StartChildService(std::vector<std::string> arguments, const std::string& logFile,
                        std::string& error);

// Whether the child has ended (and is reaped).
bool ChildHasExited(pid_t pid);

// Stops the child: SIGTERM, and SIGKILL if it is still there after 5 s.
void StopChildService(pid_t pid);

} // namespace orvante

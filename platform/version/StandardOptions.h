#pragma once

#include "platform/version/ProjectVersion.h"

#include <cstdio>
#include <cstring>
#include <optional>

namespace orvante {

// "--help" and "--version" as a command's only argument: the usage or the version on
// standard output and exit status 0. nullopt when the command line is something else.
inline std::optional<int> AnswerStandardOption(int argc, char** argv, const char* program,
                                               const char* usage) {
    if (argc != 2) {
        return std::nullopt;
    }
    if (std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
    } else if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", program, kProjectVersion);
    } else {
        return std::nullopt;
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace orvante

#pragma once

#include "tests/platform/registry/TempDir.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvante::test {

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    long peakKb = 0; // the largest memory the process held
};

// Runs the program args[0] (a full path) as a real process on the store file store: the
// parent's environment with ORVANTE_REGISTRY set (and ORVANTE_SYSTEM_REGISTRY, when
// machineStore is given), input on standard input. Its standard streams pass through files
// in folder.
inline ProgramResult RunProgram(std::vector<std::string> args, const std::filesystem::path& store,
                                const std::filesystem::path& folder, const std::string& input = {},
                                const std::filesystem::path& machineStore = {}) {
    const auto inFile = folder / "stdin", outFile = folder / "stdout", errFile = folder / "stderr";
    WriteFile(inFile, input);
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "ORVANTE_REGISTRY=", 17) != 0 &&
            (machineStore.empty() || std::strncmp(*e, "ORVANTE_SYSTEM_REGISTRY=", 24) != 0)) {
            envStrings.emplace_back(*e);
        }
    }
    envStrings.push_back("ORVANTE_REGISTRY=" + store.string());
    if (!machineStore.empty()) {
        envStrings.push_back("ORVANTE_SYSTEM_REGISTRY=" + machineStore.string());
    }
    std::vector<char*> envp;
    for (std::string& e : envStrings) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ProgramResult result;
    if (error != 0) {
        ADD_FAILURE() << "cannot start " << args[0] << ": " << std::strerror(error);
        return result;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    result.peakKb = usage.ru_maxrss;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

// One line on standard error, naming the trouble, and nothing on standard output.
inline void ExpectOneLineFailure(const ProgramResult& result, const std::string& words) {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

} // namespace orvante::test

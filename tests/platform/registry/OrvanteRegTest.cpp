// orvante-reg as an administrator runs it: a real process on a temporary store.

#include "tests/platform/registry/TempDir.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

using orvante::test::readFile;
using orvante::test::TempDir;
using orvante::test::writeFile;

namespace {

struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class OrvanteRegTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_store = m_dir / "store/registry.sqlite3";

    Result run(const std::vector<std::string>& args, const std::string& input = {}) {
        const auto inFile = m_dir / "stdin", outFile = m_dir / "stdout", errFile = m_dir / "stderr";
        writeFile(inFile, input);
        std::vector<std::string> argStrings = {ORVANTE_REG_PROGRAM};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : argStrings)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The parent's environment, with this test's store.
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) {
            if (std::strncmp(*e, "ORVANTE_REGISTRY=", 17) != 0)
                envStrings.emplace_back(*e);
        }
        envStrings.push_back("ORVANTE_REGISTRY=" + m_store.string());
        std::vector<char*> envp;
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, inFile.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = -1;
        const int error =
            posix_spawn(&pid, ORVANTE_REG_PROGRAM, &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        Result result;
        if (error != 0) {
            ADD_FAILURE() << "cannot start orvante-reg: " << std::strerror(error);
            return result;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(outFile);
        result.err = readFile(errFile);
        return result;
    }

    std::string exportAll() {
        const Result result = run({"export"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

// One line on standard error, naming the trouble, and nothing on standard output.
void expectOneLineFailure(const Result& result, const std::string& words) {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.empty()) << result.out;
    EXPECT_NE(result.err.find(words), std::string::npos) << result.err;
    ASSERT_FALSE(result.err.empty());
    EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << result.err;
}

TEST_F(OrvanteRegTest, PathNamesTheStoreInUse) {
    const Result result = run({"path"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, m_store.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_store.parent_path()));
}

TEST_F(OrvanteRegTest, SetQueryAndDeleteValues) {
    const std::string key = "HKEY_LOCAL_MACHINE\\System\\Printers\\Office";
    EXPECT_EQ(run({"set", key, "Port", "sz", "NET1:"}).exitCode, 0);
    EXPECT_EQ(run({"set", "hklm\\system\\printers\\office", "n", "dword", "0x1A"}).exitCode, 0);
    EXPECT_EQ(run({"set", key, "d", "dword", "4294967295"}).exitCode, 0);
    EXPECT_EQ(run({"set", key, "b", "binary", "0c,1,ff"}).exitCode, 0);
    EXPECT_EQ(run({"set", key, "", "sz", "unnamed"}).exitCode, 0);
    EXPECT_EQ(run({"set", key, "Sub\\Name", "binary", ""}).exitCode, 0);
    EXPECT_EQ(run({"set", key + "\\Child", "x", "sz", ""}).exitCode, 0);

    Result result = run({"query", key, "PORT"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"Port\"=\"NET1:\"\n");
    result = run({"query", key});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "@=\"unnamed\"\n"
                          "\"b\"=hex:0c,01,ff\n"
                          "\"d\"=dword:ffffffff\n"
                          "\"n\"=dword:0000001a\n"
                          "\"Port\"=\"NET1:\"\n"
                          "\"Sub\\\\Name\"=hex:\n"
                          "[HKEY_LOCAL_MACHINE\\System\\Printers\\Office\\Child]\n");

    EXPECT_EQ(run({"delete", key, "port"}).exitCode, 0);
    expectOneLineFailure(run({"query", key, "Port"}), "no such value");
    expectOneLineFailure(run({"delete", key, "Port"}), "no such value");
    expectOneLineFailure(run({"delete", key + "\\Missing", "x"}), "no such key");
    expectOneLineFailure(run({"query", key + "\\Missing"}), "no such key");
    EXPECT_EQ(run({"delete", "HKLM\\System"}).exitCode, 0);
    expectOneLineFailure(run({"query", key}), "no such key");
    EXPECT_EQ(exportAll(), "REGEDIT4\n\n");
}

TEST_F(OrvanteRegTest, BadArgumentsAreRefused) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"path", "extra"},
                                               {"set", "HKLM\\A", "x", "sz"},
                                               {"query"},
                                               {"import"}}) {
        const Result result = run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
    expectOneLineFailure(run({"set", "HKLM\\A", "x", "dword", "-1"}), "bad dword data");
    expectOneLineFailure(run({"set", "HKLM\\A", "x", "dword", "4294967296"}), "bad dword data");
    expectOneLineFailure(run({"set", "HKLM\\A", "x", "binary", "0c,"}), "bad binary data");
    expectOneLineFailure(run({"set", "HKLM\\A", "x", "binary", "100"}), "bad binary data");
    expectOneLineFailure(run({"set", "HKLM\\A", "x", "qword", "1"}), "sz, binary or dword");
    expectOneLineFailure(run({"set", "HKEY_CURRENT_USER\\A", "x", "sz", "1"}),
                         "must begin with HKEY_LOCAL_MACHINE");
    expectOneLineFailure(run({"set", "HKLM\\A\\\\B", "x", "sz", "1"}), "invalid key");
    expectOneLineFailure(run({"set", "HKLM\\A", std::string(261, 'n'), "sz", "1"}),
                         "invalid value name");
    expectOneLineFailure(run({"delete", "HKLM"}), "cannot be deleted");
    EXPECT_FALSE(std::filesystem::exists(m_store));
}

TEST_F(OrvanteRegTest, ImportOfAnExportGivesTheSameStore) {
    const std::string text = "REGEDIT4\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\A]\n"
                             "\"Port\"=\"NET1:\"\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\A\\B]\n"
                             "\"x\"=hex:01,02\n"
                             "\"y\"=dword:00000010\n"
                             "\n";
    writeFile(m_dir / "in.reg", text);
    Result result = run({"import", (m_dir / "in.reg").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.empty() && result.err.empty());
    EXPECT_EQ(exportAll(), text);

    // One key's export, read from standard input into another store.
    const std::string branch = run({"export", "hklm\\a\\b"}).out;
    EXPECT_EQ(branch.find("[HKEY_LOCAL_MACHINE\\A]"), std::string::npos);
    m_store = m_dir / "other.sqlite3";
    result = run({"import", "-"}, branch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(run({"export", "HKLM\\A\\B"}).out, branch);
    expectOneLineFailure(run({"export", "HKLM\\Missing"}), "no such key");
    expectOneLineFailure(run({"import", (m_dir / "missing.reg").string()}), "cannot read");
}

TEST_F(OrvanteRegTest, AMalformedFileImportsNothing) {
    ASSERT_EQ(run({"set", "HKLM\\Keep", "x", "sz", "kept"}).exitCode, 0);
    const std::string before = exportAll();
    writeFile(m_dir / "bad.reg", "REGEDIT4\n"
                                 "[-HKEY_LOCAL_MACHINE\\Keep]\n"
                                 "[HKEY_LOCAL_MACHINE\\New]\n"
                                 "\"a\"=hex:01,\\\n"
                                 "  02,03\n"
                                 "\"b\"=dword:xyz\n");
    const Result result = run({"import", (m_dir / "bad.reg").string()});
    expectOneLineFailure(result, "bad.reg:6:");
    EXPECT_NE(result.err.find("nothing imported"), std::string::npos);
    EXPECT_EQ(exportAll(), before);
}

TEST_F(OrvanteRegTest, AForeignStoreIsNamedAndLeftAlone) {
    std::filesystem::create_directories(m_store.parent_path());
    const std::string content = "somebody's notes, not a registry\n";
    writeFile(m_store, content);
    writeFile(m_dir / "in.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"y\"\n");
    const std::vector<std::vector<std::string>> commands = {
        {"export"},
        {"query", "HKLM\\A"},
        {"set", "HKLM\\A", "x", "sz", "y"},
        {"delete", "HKLM\\A"},
        {"delete", "HKLM\\A", "x"},
        {"import", (m_dir / "in.reg").string()},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        expectOneLineFailure(run(command), m_store.string() + " is not a SQLite database");
    }
    EXPECT_EQ(readFile(m_store), content);
}

} // namespace

// A damaged store saved by the commands the README gives, run as written by a shell: every
// key and value that SQLite can still read lands in the new store.

#include "tests/platform/registry/RunProgram.h"
#include "tests/platform/registry/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sqlite3.h>
#include <string>
#include <vector>

using orvante::test::ReadFile;
using orvante::test::TempDir;
using orvante::test::WriteFile;
using Result = orvante::test::ProgramResult;

namespace {

constexpr int kKeys = 3000;

// The indented lines of the README's block that starts with first, joined as the shell
// reads them.
std::string ReadmeCommands(const std::string& first) {
    const std::string readme = ReadFile(ORVANTE_README);
    std::size_t at = readme.find("    " + first);
    EXPECT_NE(at, std::string::npos) << "the README shows no block starting " << first;
    std::string commands;
    while (at < readme.size() && readme.compare(at, 4, "    ") == 0) {
        const std::size_t end = readme.find('\n', at);
        commands += readme.substr(at + 4, end - at - 4) + '\n';
        at = end + 1;
    }
    return commands;
}

std::string KeyName(int i) {
    return "Key " + std::to_string(10000 + i);
}

class StoreRecoveryTest : public ::testing::TestWithParam<bool> {
protected:
    TempDir m_dir;
    std::filesystem::path m_user = m_dir / "user/registry.sqlite3";
    std::filesystem::path m_machine = m_dir / "machine/registry.sqlite3";
    bool m_system = GetParam();
    std::filesystem::path m_store = m_system ? m_machine : m_user;

    Result Reg(std::vector<std::string> args, const std::string& input = {}) {
        if (m_system) {
            args.insert(args.begin(), "--system");
        }
        args.insert(args.begin(), ORVANTE_REG_PROGRAM);
        return orvante::test::RunProgram(args, m_user, m_dir.Path(), input, m_machine);
    }

    // The documented commands, with --system after each orvante-reg for the machine store,
    // run by a shell in the folder of the test with the program on its PATH.
    Result Shell(std::string commands) {
        if (m_system) {
            for (std::size_t at = 0; (at = commands.find("orvante-reg", at)) != std::string::npos;
                 at += 20) {
                commands.insert(at + 11, " --system");
            }
        }
        const std::string script =
            "cd '" + m_dir.Path().string() + "' && PATH='" +
            std::filesystem::path(ORVANTE_REG_PROGRAM).parent_path().string() + "':$PATH\n" +
            commands;
        return orvante::test::RunProgram({"/bin/sh", "-c", script}, m_user, m_dir.Path() / "shell",
                                         {}, m_machine);
    }

    // Every key of the test's tree that SQLite reads by its id, with its value when that
    // can be read too: what a recovery must keep.
    std::set<std::string> Readable(const std::filesystem::path& file) {
        std::set<std::string> found;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* key = nullptr;
        sqlite3_stmt* value = nullptr;
        sqlite3_prepare_v2(db, "SELECT CAST(name AS TEXT) FROM reg_key WHERE id = ?1", -1, &key,
                           nullptr);
        sqlite3_prepare_v2(db, "SELECT CAST(data AS TEXT) FROM reg_value WHERE key_id = ?1", -1,
                           &value, nullptr);
        for (int id = 1; id < kKeys + 10; ++id) {
            sqlite3_bind_int(key, 1, id);
            if (sqlite3_step(key) == SQLITE_ROW) {
                const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(key, 0));
                if (name.starts_with("Key ")) {
                    found.insert("[" + name + "]");
                    sqlite3_bind_int(value, 1, id);
                    if (sqlite3_step(value) == SQLITE_ROW) {
                        found.insert(name + "=" +
                                     reinterpret_cast<const char*>(sqlite3_column_text(value, 0)));
                    }
                    sqlite3_reset(value);
                }
            }
            sqlite3_reset(key);
        }
        sqlite3_finalize(key);
        sqlite3_finalize(value);
        sqlite3_close(db);
        return found;
    }

    // The same read from an export of the store, as REGEDIT4 text.
    std::set<std::string> Exported(const std::string& text) {
        std::set<std::string> found;
        std::string key;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end == std::string::npos ? text.size() : end + 1;
            const std::string prefix = "[HKEY_LOCAL_MACHINE\\Test\\";
            if (line.starts_with(prefix)) {
                key = line.substr(prefix.size(), line.size() - prefix.size() - 1);
                found.insert("[" + key + "]");
            } else if (line.starts_with("\"v\"=\"")) {
                found.insert(key + "=" + line.substr(5, line.size() - 6));
            }
        }
        return found;
    }
};

TEST_P(StoreRecoveryTest, TheReadmeRecipeKeepsEveryKeyThatCanBeRead) {
    std::string text = "REGEDIT4\n\n";
    for (int i = 0; i < kKeys; ++i) {
        text += "[HKEY_LOCAL_MACHINE\\Test\\" + KeyName(i) + "]\n\"v\"=\"value " +
                std::to_string(i) + "\"\n\n";
    }
    const Result made = Reg({"import", "-"}, text);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // Noise over a page of the key table and over a page of the values.
    std::string content = ReadFile(m_store);
    std::mt19937 noise(42);
    for (const std::string& onPage : {KeyName(kKeys / 2), "value " + std::to_string(kKeys / 3)}) {
        const std::size_t at = content.find(onPage);
        ASSERT_NE(at, std::string::npos) << onPage;
        for (std::size_t i = at / 4096 * 4096; i < (at / 4096 + 1) * 4096; ++i) {
            content[i] = static_cast<char>(noise());
        }
    }
    WriteFile(m_store, content);
    const std::set<std::string> readable = Readable(m_store);
    ASSERT_LT(readable.size(), 2u * kKeys) << "the damage hit no key or value";

    std::filesystem::create_directories(m_dir / "shell");
    Result run = Shell(ReadmeCommands("orvante-reg export --unicode > saved.reg &&"));
    if (run.exitCode != 0) {
        // The export said what it could not read and moved nothing: the README's next step.
        EXPECT_NE(run.err.find(m_store.string() + " is damaged"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("not read: up to "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("values of "), std::string::npos) << run.err;
        EXPECT_TRUE(ReadFile(m_store) == content) << "the damaged store was written";
        run = Shell(ReadmeCommands("mv \"$(orvante-reg path)\" damaged-registry.sqlite3 &&"));
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(ReadFile(m_dir / "damaged-registry.sqlite3") == content);

    const Result exported = Reg({"export"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::set<std::string> kept = Exported(exported.out);
    std::size_t missing = 0;
    for (const std::string& item : readable) {
        if (!kept.contains(item)) {
            ++missing;
            ADD_FAILURE() << "lost: " << item;
            if (missing > 5) {
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(UserAndMachineStore, StoreRecoveryTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Machine" : "User"; });

} // namespace

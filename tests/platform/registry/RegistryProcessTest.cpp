// Several programs on one store at once. The test program starts copies of itself as
// the writers ("--writer ...") and as a program that keeps the store open while it saves
// ("--keeper ..."), so each is a real process with its own connections.

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/RunProgram.h"
#include "tests/platform/registry/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <memory>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace orvante;
using orvante::test::TempDir;

namespace {

constexpr const char* kProfiles =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Watermark Profiles";

// A profile's bytes follow from its name, so a reader can tell a whole value from a torn one.
std::vector<std::uint8_t> ProfileBytes(const std::string& name) {
    std::uint32_t seed = 2166136261u;
    for (const char c : name) {
        seed = (seed ^ static_cast<std::uint8_t>(c)) * 16777619u;
    }
    std::vector<std::uint8_t> data(156);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(seed >> (i % 4 * 8)) ^ static_cast<std::uint8_t>(i);
    }
    return data;
}

std::string ProfileName(const std::string& prefix, int index) {
    return prefix + " " + std::to_string(index);
}

// Writes count profiles, each opening and closing the key as the program's store
// operations do; with a batch above 1, that many go in one transaction. With a start
// file, waits for it to appear first, so that several writers start together.
int RunWriter(const std::string& file, const std::string& prefix, int count, int batch,
              const std::string& startFile = {}) {
    while (!startFile.empty() && !std::filesystem::exists(startFile)) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    RegistryStore store(file);
    for (int first = 0; first < count; first += batch) {
        const auto writeBatch = [&] {
            for (int i = first; i < first + batch && i < count; ++i) {
                RegistryKey key;
                RegStatus step = store.CreateKey(kProfiles, key);
                const std::string name = ProfileName(prefix, i);
                if (step == RegStatus::Success) {
                    step = key.SetValue(name, RegType::Binary, ProfileBytes(name));
                }
                if (step != RegStatus::Success) {
                    return step;
                }
            }
            return RegStatus::Success;
        };
        const RegStatus status = batch == 1 ? writeBatch() : store.Transaction(writeBatch);
        if (status != RegStatus::Success) {
            std::cerr << "writer " << prefix << ": status " << static_cast<int>(status) << ' '
                      << store.Problem() << '\n';
            return 1;
        }
    }
    return 0;
}

// Every profile name under the key, or the status that stopped the walk.
RegStatus ListProfiles(RegistryStore& store, std::vector<std::string>& names) {
    names.clear();
    RegistryKey key;
    RegStatus status = store.OpenKey(kProfiles, key);
    std::string name;
    for (std::uint32_t i = 0; status == RegStatus::Success; ++i) {
        status = key.EnumValue(i, name);
        if (status == RegStatus::Success) {
            names.push_back(name);
        }
    }
    return status == RegStatus::NoMoreItems || status == RegStatus::FileNotFound
               ? RegStatus::Success
               : status;
}

// Behaves as the sheet does with the store: one store stays open for the whole run (the
// Job page's), while each list and save opens a store of its own and closes it again (the
// Color page's). Reads "save NAME" lines and answers each with "saved" once the save is
// done, or "failed ..." with the problem.
int RunKeeper(const std::string& file) {
    RegistryStore kept(file);
    std::vector<std::string> names;
    if (ListProfiles(kept, names) != RegStatus::Success) {
        std::cout << "failed to list: " << kept.Problem() << std::endl;
        return 1;
    }
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.starts_with("save ")) {
            return 2;
        }
        const std::string name = line.substr(5);
        RegStatus status;
        std::string problem;
        {
            RegistryStore listing(file);
            status = ListProfiles(listing, names);
            problem = listing.Problem();
        }
        if (status == RegStatus::Success) {
            RegistryStore saving(file);
            RegistryKey key;
            status = saving.CreateKey(kProfiles, key);
            if (status == RegStatus::Success) {
                status = key.SetValue(name, RegType::Binary, ProfileBytes(name));
            }
            problem = saving.Problem();
        }
        if (status == RegStatus::Success) {
            status = ListProfiles(kept, names);
        }
        if (status == RegStatus::Success) {
            std::cout << "saved" << std::endl;
        } else {
            std::cout << "failed " << static_cast<int>(status) << ' ' << problem << std::endl;
        }
    }
    return 0;
}

// A started writer; one still running when the test ends is killed.
class Writer {
public:
    Writer(const std::string& file, const std::string& prefix, int count, int batch,
           const std::string& startFile = {})
        : m_pid(start(file, prefix, count, batch, startFile)) {}
    ~Writer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool started() const { return m_pid > 0; }
    void Kill() const { ::kill(m_pid, SIGKILL); }
    // The wait status.
    int Wait() {
        int status = -1;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid) {
            m_pid = -1;
        }
        return status;
    }

private:
    static pid_t start(const std::string& file, const std::string& prefix, int count, int batch,
                       const std::string& startFile);
    pid_t m_pid;
};

pid_t Writer::start(const std::string& file, const std::string& prefix, int count, int batch,
                    const std::string& startFile) {
    std::vector<std::string> args = {"/proc/self/exe",      "--writer",           file, prefix,
                                     std::to_string(count), std::to_string(batch)};
    if (!startFile.empty()) {
        args.push_back(startFile);
    }
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv.data(), environ);
    EXPECT_EQ(error, 0) << std::strerror(error);
    return error == 0 ? pid : -1;
}

// Every stored profile, checked to be whole.
std::map<std::string, bool> StoredProfiles(RegistryStore& store) {
    std::map<std::string, bool> profiles;
    RegistryKey key;
    EXPECT_EQ(store.OpenKey(kProfiles, key), RegStatus::Success);
    std::string name;
    RegStatus status;
    for (std::uint32_t i = 0; (status = key.EnumValue(i, name)) == RegStatus::Success; ++i) {
        RegValue value;
        EXPECT_EQ(key.ReadValue(name, value), RegStatus::Success);
        profiles[name] = value.type == RegType::Binary && value.data == ProfileBytes(name);
    }
    EXPECT_EQ(status, RegStatus::NoMoreItems);
    return profiles;
}

TEST(RegistryProcesses, TwoWritersAtOnceLoseNothing) {
    TempDir dir;
    // Neither the folder nor the file exists: the writers also race to create the store.
    const std::string file = (dir / "new/registry.sqlite3").string();
    Writer first(file, "first", 1000, 1);
    Writer second(file, "second", 1000, 1);
    ASSERT_TRUE(first.started());
    ASSERT_TRUE(second.started());
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(second.Wait(), 0);

    RegistryStore store(file);
    const auto profiles = StoredProfiles(store);
    EXPECT_EQ(profiles.size(), 2000u);
    for (const char* prefix : {"first", "second"}) {
        for (int i = 0; i < 1000; ++i) {
            const auto found = profiles.find(ProfileName(prefix, i));
            ASSERT_NE(found, profiles.end()) << ProfileName(prefix, i);
            EXPECT_TRUE(found->second) << ProfileName(prefix, i);
        }
    }
}

// kPrograms that find no store at the same moment all make it, or wait for the one making
// it; none takes a store being made for another program's file or gives up.
TEST(RegistryProcesses, SixProgramsMakingANewStoreAtOnceAllSucceed) {
    // The race is narrow: enough rounds that the fault shows almost every run.
    constexpr int kRounds = 30;
    constexpr int kPrograms = 6;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const std::string file = (dir / "registry.sqlite3").string();
        const std::string startFile = (dir / "start").string();
        if (round % 2 == 1) {
            test::WriteFile(file, ""); // an empty file is a store not made yet
        }
        std::vector<std::unique_ptr<Writer>> writers;
        for (int i = 0; i < kPrograms; ++i) {
            writers.push_back(
                std::make_unique<Writer>(file, "program " + std::to_string(i), 3, 1, startFile));
            ASSERT_TRUE(writers.back()->started());
        }
        test::WriteFile(startFile, "");
        for (auto& writer : writers) {
            EXPECT_EQ(writer->Wait(), 0);
        }

        RegistryStore store(file);
        const auto profiles = StoredProfiles(store);
        EXPECT_EQ(profiles.size(), static_cast<std::size_t>(3 * kPrograms));
        for (const auto& [name, whole] : profiles) {
            EXPECT_TRUE(whole) << name;
        }
    }
}

TEST(RegistryProcesses, AWriterKilledMidWayLeavesTheStoreWhole) {
    TempDir dir;
    const std::string file = (dir / "registry.sqlite3").string();
    constexpr int kBatch = 50;
    Writer writer(file, "killed", 1000000, kBatch);
    ASSERT_TRUE(writer.started());
    // Let it commit some batches, then kill it wherever it is.
    RegistryStore store(file);
    for (int tries = 0; tries < 500; ++tries) {
        RegistryKey key;
        std::string name;
        if (store.OpenKey(kProfiles, key) == RegStatus::Success &&
            key.EnumValue(2 * kBatch, name) == RegStatus::Success) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(37));
    writer.Kill();
    const int status = writer.Wait();
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

    RegistryStore after(file);
    const auto profiles = StoredProfiles(after);
    ASSERT_GE(profiles.size(), static_cast<std::size_t>(2 * kBatch));
    // Transactions are whole: only complete batches, each value whole.
    EXPECT_EQ(profiles.size() % kBatch, 0u);
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const auto found = profiles.find(ProfileName("killed", static_cast<int>(i)));
        ASSERT_NE(found, profiles.end()) << i;
        EXPECT_TRUE(found->second) << i;
    }
    // And the store takes writes again.
    RegistryKey key;
    ASSERT_EQ(after.CreateKey(kProfiles, key), RegStatus::Success);
    EXPECT_EQ(key.SetValue("after", RegType::Binary, ProfileBytes("after")), RegStatus::Success);
}

// The keeper program, driven line by line through its standard input and output.
class Keeper {
public:
    explicit Keeper(const std::string& file) {
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe: " << std::strerror(errno);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        std::string program = "/proc/self/exe", option = "--keeper", path = file;
        char* argv[] = {program.data(), option.data(), path.data(), nullptr};
        const int error = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
        if (error != 0) {
            m_pid = -1;
            ADD_FAILURE() << "cannot start the keeper: " << std::strerror(error);
        }
    }
    ~Keeper() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        ::close(m_in);
        ::close(m_out);
    }
    Keeper(const Keeper&) = delete;
    Keeper& operator=(const Keeper&) = delete;

    // The next line the keeper writes, without its end; empty when it ends or stays silent.
    std::string Answer() {
        std::string line;
        char c = 0;
        pollfd ready{m_out, POLLIN, 0};
        while (::poll(&ready, 1, 30000) == 1 && ::read(m_out, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    }
    std::string Save(const std::string& name) {
        const std::string line = "save " + name + '\n';
        if (::write(m_in, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
            return "cannot write to the keeper";
        }
        return Answer();
    }
    // Ends the keeper as a run ends (its stores closed), giving its exit code.
    int Finish() {
        ::close(m_in);
        m_in = -1;
        int status = -1;
        if (m_pid > 0 && waitpid(m_pid, &status, 0) == m_pid) {
            m_pid = -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1, m_out = -1;
};

// A program that keeps the store open while it saves, and the administrator's command
// exporting and setting values in between: every save that was reported done is kept, and
// the file stays usable by every program afterwards.
TEST(RegistryProcesses, SavesOfAProgramKeepingTheStoreOpenSurviveOtherPrograms) {
    TempDir dir;
    const std::filesystem::path file = dir / "registry.sqlite3";
    const std::string profilesKey = std::string("HKEY_LOCAL_MACHINE\\") + kProfiles;
    const auto command = [&](std::vector<std::string> args) {
        args.insert(args.begin(), ORVANTE_REG_PROGRAM);
        const test::ProgramResult result = test::RunProgram(args, file, dir.Path());
        EXPECT_EQ(result.exitCode, 0) << args[1] << ": " << result.err;
        return result;
    };
    const auto set = [&](const std::string& name) {
        command({"set", profilesKey, name, "binary", "0c,01,ff"});
    };
    set("Keep");

    Keeper keeper(file.string());
    ASSERT_EQ(keeper.Answer(), "ready");
    // The orders in which the lost saves were met, and a few more.
    EXPECT_EQ(keeper.Save("First"), "saved");
    command({"export"});
    EXPECT_EQ(keeper.Save("Second"), "saved");
    set("Other");
    EXPECT_EQ(keeper.Save("Third"), "saved");
    EXPECT_EQ(keeper.Save("Fourth"), "saved");
    set("Other 2");
    EXPECT_EQ(keeper.Save("Fifth"), "saved");
    command({"export"});
    command({"query", profilesKey});
    EXPECT_EQ(keeper.Save("Sixth"), "saved");
    set("Other 3");
    command({"export"});
    EXPECT_EQ(keeper.Finish(), 0);

    // No log is left that only a writer could finish, and every program reads the store.
    EXPECT_TRUE(!std::filesystem::exists(file.string() + "-wal") ||
                std::filesystem::exists(file.string() + "-shm"));
    const std::string exported = command({"export"}).out;
    RegistryStore store(file);
    const auto profiles = StoredProfiles(store);
    for (const char* name : {"First", "Second", "Third", "Fourth", "Fifth", "Sixth"}) {
        const auto found = profiles.find(name);
        ASSERT_NE(found, profiles.end()) << name << " is lost";
        EXPECT_TRUE(found->second) << name;
        EXPECT_NE(exported.find('"' + std::string(name) + '"'), std::string::npos) << name;
    }
    for (const char* name : {"Keep", "Other", "Other 2", "Other 3"}) {
        EXPECT_NE(exported.find(std::string("\"") + name + "\"=hex:0c,01,ff"), std::string::npos)
            << name;
    }
    // And the command still writes it.
    set("Last");
}

} // namespace

int main(int argc, char** argv) {
    if ((argc == 6 || argc == 7) && std::string(argv[1]) == "--writer") {
        return RunWriter(argv[2], argv[3], std::stoi(argv[4]), std::stoi(argv[5]),
                         argc == 7 ? argv[6] : "");
    }
    if (argc == 3 && std::string(argv[1]) == "--keeper") {
        return RunKeeper(argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

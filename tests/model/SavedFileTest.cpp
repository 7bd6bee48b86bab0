// Saving and reading files where others may have planted links and files, on a full disk,
// without rights, and from sources that never end. Run as root, the tests plant things as
// the user "nobody" and mount a tiny file system in a mount namespace of their own; without
// root, those cases are skipped.

#include "model/SavedFile.h"

#include "model/SettingsFile.h"
#include "tests/sheet/FileAccessAs.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace orvante;

namespace {

constexpr uid_t kNobody = orvante::testing::FileAccessAsNobody::kNobody;
bool privateMounts = false;

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Content(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Put(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

struct stat LookAt(const std::filesystem::path& path) {
    struct stat seen {};
    EXPECT_EQ(::lstat(path.c_str(), &seen), 0) << path;
    return seen;
}

// Restores the umask a test changed.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_previous); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t m_previous;
};

class SavedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/orvante-saved-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        m_dir = name;
        // A shared folder without the sticky bit: the kernel stops no one here.
        ASSERT_EQ(::chmod(m_dir.c_str(), 0777), 0);
    }
    void TearDown() override {
        if (m_mounted) {
            ::umount2(m_dir.c_str(), MNT_DETACH);
        }
        std::filesystem::remove_all(m_dir);
    }

    void SkipUnlessRoot() {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root, to plant files as another user";
        }
    }

    // A symbolic link at path to target, belonging to the user uid.
    void PlantLink(const std::filesystem::path& target, const std::filesystem::path& path,
                   uid_t uid) {
        std::filesystem::create_symlink(target, path);
        ASSERT_EQ(::lchown(path.c_str(), uid, uid), 0);
    }

    std::filesystem::path m_dir;
    bool m_mounted = false;
};

TEST_F(SavedFileTest, SavesWholeWithTheModeTheUmaskLeavesAndNothingBeside) {
    const std::pair<mode_t, mode_t> cases[] = {{022, 0644}, {077, 0600}, {027, 0640}, {0, 0666}};
    for (const auto& [mask, mode] : cases) {
        SCOPED_TRACE(mask);
        const UmaskScope scope(mask);
        const auto path = m_dir / "a.settings";
        SaveFile(path, Bytes("first"));
        SaveFile(path, Bytes("second, longer"));
        EXPECT_EQ(Content(path), "second, longer");
        EXPECT_EQ(LookAt(path).st_mode & 07777, mode);
        EXPECT_EQ(Names(m_dir), std::set<std::string>{"a.settings"});
        std::filesystem::remove(path);
    }
}

TEST_F(SavedFileTest, AStagedFileNotCommittedLeavesTheTargetAsItWas) {
    const auto path = m_dir / "a.settings";
    Put(path, "before");
    {
        StagedFile staged(path);
        staged.Write(Bytes("never seen"));
        EXPECT_EQ(Content(path), "before");
        EXPECT_EQ(Names(m_dir).size(), 2u);
    }
    EXPECT_EQ(Content(path), "before");
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"a.settings"});
}

// What another user plants at the names a save used to write through, or at the target itself:
// what the plant points to is never written, and the plant itself stays as it was.
TEST_F(SavedFileTest, PlantedLinksAndFilesBesideTheTargetAreLeftAlone) {
    SkipUnlessRoot();
    const auto victim = m_dir / "victim";
    Put(victim, "precious");
    const auto path = m_dir / "x.settings";
    for (const char* name : {"x.settings.partial", "x.settings.new", ".x.settings.tmp"}) {
        PlantLink(victim, m_dir / name, kNobody);
    }
    Put(m_dir / "x.settings.partial2", "theirs");
    ASSERT_EQ(::chown((m_dir / "x.settings.partial2").c_str(), kNobody, kNobody), 0);

    const UmaskScope scope(022);
    SaveFile(path, Bytes("mine"));
    EXPECT_EQ(Content(path), "mine");
    const struct stat saved = LookAt(path);
    EXPECT_TRUE(S_ISREG(saved.st_mode));
    EXPECT_EQ(saved.st_uid, ::geteuid());
    EXPECT_EQ(saved.st_mode & 07777, 0644u);
    EXPECT_EQ(Content(victim), "precious");
    for (const char* name : {"x.settings.partial", "x.settings.new", ".x.settings.tmp"}) {
        EXPECT_TRUE(S_ISLNK(LookAt(m_dir / name).st_mode)) << name;
    }
    EXPECT_EQ(Content(m_dir / "x.settings.partial2"), "theirs");
    EXPECT_EQ(Names(m_dir).size(), 6u);
}

TEST_F(SavedFileTest, ALinkAtTheTargetIsReplacedNeverFollowed) {
    const auto victim = m_dir / "victim";
    Put(victim, "precious");
    const auto path = m_dir / "x.settings";
    std::filesystem::create_symlink(victim, path);
    SaveFile(path, Bytes("mine"));
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(Content(path), "mine");
    EXPECT_EQ(Content(victim), "precious");
}

// Root, run with a user's paths (sudo -E), refuses what that user's links would make it do.
TEST_F(SavedFileTest, RootRefusesAPathThroughAnotherUsersLink) {
    SkipUnlessRoot();
    const auto victim = m_dir / "victim";
    Put(victim, "precious");
    std::filesystem::create_directory(m_dir / "elsewhere");
    PlantLink(victim, m_dir / "x.settings", kNobody);
    PlantLink(m_dir / "elsewhere", m_dir / "folder", kNobody);
    const std::filesystem::path refused[] = {m_dir / "x.settings", m_dir / "folder" / "y.settings"};
    for (const auto& path : refused) {
        SCOPED_TRACE(path);
        try {
            SaveFile(path, Bytes("mine"));
            ADD_FAILURE() << "saved";
        } catch (const FileAccessError& error) {
            EXPECT_NE(std::string(error.what()).find("a link of another user"), std::string::npos)
                << error.what();
        }
        EXPECT_THROW(ReadBoundedFile(path, 100), FileAccessError);
    }
    EXPECT_EQ(Content(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(m_dir / "x.settings"));
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "elsewhere"));

    // Root's own link is root's to follow.
    std::filesystem::create_symlink(m_dir / "elsewhere", m_dir / "own");
    SaveFile(m_dir / "own" / "z.settings", Bytes("mine"));
    EXPECT_EQ(Content(m_dir / "elsewhere" / "z.settings"), "mine");
}

TEST_F(SavedFileTest, ATargetThatIsNoRegularFileIsRefusedUntouched) {
    std::filesystem::create_directory(m_dir / "folder");
    ASSERT_EQ(::mkfifo((m_dir / "pipe").c_str(), 0600), 0);
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {m_dir / "folder", "a folder"},
        {m_dir / "pipe", "a pipe"},
        // Refused before anything is made beside it, so /dev keeps its nodes even for root.
        {"/dev/null", "a device"},
        {m_dir / "folder" / "", "names a folder"},
    };
    for (const auto& [path, kind] : cases) {
        SCOPED_TRACE(path);
        try {
            SaveFile(path, Bytes("mine"));
            ADD_FAILURE() << "saved";
        } catch (const FileAccessError& error) {
            EXPECT_NE(std::string(error.what()).find(kind), std::string::npos) << error.what();
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(m_dir / "folder"));
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"folder", "pipe"}));
    EXPECT_TRUE(S_ISCHR(LookAt("/dev/null").st_mode));
}

TEST_F(SavedFileTest, AFolderWithoutRightsNamesThePermission) {
    SkipUnlessRoot();
    const auto folder = m_dir / "roots";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const orvante::testing::FileAccessAsNobody nobody;
    ASSERT_TRUE(nobody.Active());
    try {
        SaveFile(folder / "a.settings", Bytes("mine"));
        ADD_FAILURE() << "saved";
    } catch (const FileAccessError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("a.settings"), std::string::npos) << message;
        EXPECT_NE(message.find("Permission denied"), std::string::npos) << message;
    }
}

TEST_F(SavedFileTest, AFullDiskNamesTheDiskAndKeepsWhatWasThere) {
    if (!privateMounts) {
        GTEST_SKIP() << "needs root, to mount a small file system of the test's own";
    }
    ASSERT_EQ(::mount("tmpfs", m_dir.c_str(), "tmpfs", 0, "size=64k"), 0);
    m_mounted = true;
    const auto path = m_dir / "a.settings";
    Put(path, "before");
    const std::vector<std::uint8_t> large(256 * 1024, 'x');
    try {
        SaveFile(path, large);
        ADD_FAILURE() << "saved";
    } catch (const FileAccessError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("a.settings"), std::string::npos) << message;
        EXPECT_NE(message.find("No space left on device"), std::string::npos) << message;
    }
    EXPECT_EQ(Content(path), "before");
    EXPECT_EQ(Names(m_dir), std::set<std::string>{"a.settings"});

    // The settings file says the same, once the disk is filled to its last byte.
    {
        const int filler = ::open((m_dir / "filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(filler, 0);
        const std::vector<char> block(4096, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
    }
    try {
        WriteSettingsFile(path, DriverSettings{DriverDevMode(), FontSubstTable()});
        ADD_FAILURE() << "saved";
    } catch (const SettingsFileError& error) {
        EXPECT_NE(std::string(error.what()).find("No space left on device"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(Content(path), "before");
    EXPECT_EQ(Names(m_dir), (std::set<std::string>{"a.settings", "filler"}));
}

TEST_F(SavedFileTest, ReadsStopAtTheBound) {
    const auto exact = m_dir / "exact";
    const auto over = m_dir / "over";
    Put(exact, std::string(100, 'e'));
    Put(over, std::string(101, 'o'));
    EXPECT_EQ(ReadBoundedFile(exact, 100).size(), 100u);
    EXPECT_THROW(ReadBoundedFile(over, 100), FileAccessError);
    // A kernel file tells no size before it is read.
    EXPECT_THROW(ReadBoundedFile("/proc/self/maps", 8), FileAccessError);

    std::filesystem::create_symlink("/dev/zero", m_dir / "zero.settings");
    const std::filesystem::path devices[] = {"/dev/zero", "/dev/urandom", m_dir / "zero.settings"};
    for (const auto& path : devices) {
        SCOPED_TRACE(path);
        try {
            ReadSettingsFile(path);
            ADD_FAILURE() << "read";
        } catch (const SettingsFileError& error) {
            EXPECT_NE(std::string(error.what()).find("a device"), std::string::npos)
                << error.what();
        }
    }
}

// A writer that never stops, as an endless standard input: the read ends one byte past the
// bound, whatever the writer would still send.
TEST_F(SavedFileTest, AnEndlessPipeIsRefusedAtTheBound) {
    int ends[2] = {-1, -1};
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    std::thread writer([in = ends[1]] {
        const std::vector<char> zeros(64 * 1024, 0);
        while (::write(in, zeros.data(), zeros.size()) > 0) {
        }
        ::close(in);
    });
    try {
        ReadSettingsFile("/proc/self/fd/" + std::to_string(ends[0]));
        ADD_FAILURE() << "read";
    } catch (const SettingsFileError& error) {
        EXPECT_NE(std::string(error.what()).find(std::to_string(kMaxSettingsFileSize)),
                  std::string::npos)
            << error.what();
    }
    // The last reader gone, the writer's next write fails and it ends.
    ::close(ends[0]);
    writer.join();
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The endless writer learns of the reader's end from EPIPE, not from a signal.
    std::signal(SIGPIPE, SIG_IGN);
    // Mounts made in a mount namespace of this process vanish with it, whatever happens.
    privateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return RUN_ALL_TESTS();
}

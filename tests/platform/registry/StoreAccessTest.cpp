// The store where this user may not write it: another user's file, a read-only mount, a
// full disk. Run as root, the test drops to the user "nobody" for a reader without
// rights, and mounts in a mount namespace of its own, so nothing outlives it; without
// root these tests are skipped.

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/RunProgram.h"
#include "tests/platform/registry/TempDir.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

using namespace orvante;
using orvante::test::ExpectOneLineFailure;
using orvante::test::ProgramResult;
using orvante::test::TempDir;
using orvante::test::WriteFile;

namespace {

// Set once in main before any test runs. It is true only when running as root and both the unshare
// and the private remount of "/" succeeded; the mount tests skip when it is false.
bool privateMounts = false;

// The key path without its hive, as RegistryStore::CreateKey takes it. kProfilesKey adds the hive
// prefix for the command line.
constexpr const char* kProfilesPath =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";
const std::string kProfilesKey = std::string("HKEY_LOCAL_MACHINE\\") + kProfilesPath;

// Import text with two keys. The 13-byte Office value is what the queries compare against, and the
// Printers Port value is the marker MakeStore looks for in the export.
const std::string kStoreText = "REGEDIT4\n"
                               "\n"
                               "[" +
                               kProfilesKey +
                               "]\n"
                               "\"Office\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d\n"
                               "\n"
                               "[HKEY_LOCAL_MACHINE\\System\\Printers\\Office]\n"
                               "\"Port\"=\"NET1:\"\n"
                               "\n";

// Lets another account into a folder made for this test only.
void OpenFolder(const std::filesystem::path& folder, mode_t mode) {
    // A fatal assertion here returns only from this helper. The calling test goes on running after
    // a failed chmod.
    ASSERT_EQ(::chmod(folder.c_str(), mode), 0) << folder;
}

// The files in folder that belong to the account uid.
std::vector<std::string> FilesOwnedBy(const std::filesystem::path& folder, uid_t uid) {
    std::vector<std::string> owned;
    // Only the folder's own entries are listed, with no recursion. lstat judges a symlink by its
    // own owner rather than its target, and an entry lstat cannot read is left out.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && info.st_uid == uid) {
            owned.push_back(entry.path().filename().string());
        }
    }
    return owned;
}

class StoreAccessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp stops the test body. TearDown still runs, with an empty m_mounts.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root, to read as another user and to mount";
        }
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // Mounts come off in reverse order, and MNT_DETACH lets a busy one go anyway. This runs
        // before m_dir's destructor, so its removal meets empty mount points rather than the
        // mounted trees.
        for (auto mount = m_mounts.rbegin(); mount != m_mounts.rend(); ++mount) {
            ::umount2(mount->c_str(), MNT_DETACH);
        }
    }

    ProgramResult Run(const std::filesystem::path& store, const std::vector<std::string>& args,
                      const std::vector<std::string>& prefix = {}, const std::string& input = {}) {
        // The prefix, such as kAsNobody, comes first so that it starts the program under another
        // account. Then come the program and its arguments.
        std::vector<std::string> argv = prefix;
        argv.push_back(ORVANTE_REG_PROGRAM);
        argv.insert(argv.end(), args.begin(), args.end());
        return orvante::test::RunProgram(argv, store, m_dir.Path(), input);
    }

    std::string ExportOf(const std::filesystem::path& store,
                         const std::vector<std::string>& prefix = {}) {
        // EXPECT rather than ASSERT, so a failed export still returns its output. The caller's
        // comparison then shows what differs.
        const ProgramResult result = Run(store, {"export"}, prefix);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }

    // Makes the store and keeps its export in m_exported.
    void MakeStore(const std::filesystem::path& store) {
        // "-" makes the import read kStoreText from standard input. The Port check proves that the
        // import landed before m_exported is used as the expected export.
        const ProgramResult result = Run(store, {"import", "-"}, {}, kStoreText);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        m_exported = ExportOf(store);
        ASSERT_NE(m_exported.find("\"Port\"=\"NET1:\""), std::string::npos);
    }

    // Mounts source (a folder, or "tmpfs") at a new folder named name.
    std::filesystem::path mount(const std::string& source, const std::string& name,
                                unsigned long flags, const char* options = nullptr) {
        // Failure returns an empty path with errno left for the caller's message. Only a "tmpfs"
        // source gets a filesystem type; a folder source relies on MS_BIND, which needs none.
        const std::filesystem::path target = m_dir / name;
        std::filesystem::create_directories(target);
        const bool tmpfs = source == "tmpfs";
        if (::mount(source.c_str(), target.c_str(), tmpfs ? "tmpfs" : nullptr, flags, options) !=
            0) {
            return {};
        }
        // The target is recorded before the read-only remount. A failed remount then still leaves
        // the bind mount listed for TearDown to detach.
        m_mounts.push_back(target);
        // A bind mount takes "read-only" only when mounted again.
        if ((flags & MS_BIND) && (flags & MS_RDONLY) &&
            ::mount(nullptr, target.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0) {
            return {};
        }
        return target;
    }

    TempDir m_dir;
    // The store's folder. Its mode is opened up in one test so that another account could create
    // files in it.
    std::filesystem::path m_folder = m_dir / "machine";
    std::filesystem::path m_store = m_folder / "registry.sqlite3";
    std::vector<std::filesystem::path> m_mounts;
    std::string m_exported;
};

// setpriv switches real and effective user and group to nobody and nogroup and drops all
// supplementary groups, giving a reader with no rights to root's files. Each test that uses it
// first checks that setpriv is executable.
const std::vector<std::string> kAsNobody = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup",
                                            "--clear-groups"};

TEST_F(StoreAccessTest, AnotherUsersStoreIsReadButNeverWrittenNorLittered) {
    const passwd* account = ::getpwnam("nobody");
    if (!account || ::access(kAsNobody[0].c_str(), X_OK) != 0) {
        GTEST_SKIP() << "needs the user nobody and setpriv";
    }
    MakeStore(m_store);
    // mkdtemp makes the test folder 0700. Without 0755, nobody could not get through it to the
    // store at all.
    OpenFolder(m_dir.Path(), 0755);
    // The reader could make files in the folder: it must not.
    OpenFolder(m_folder, 0777);
    // 0644 lets nobody read the root-owned store but not write it.
    ASSERT_EQ(::chmod(m_store.c_str(), 0644), 0);

    EXPECT_EQ(ExportOf(m_store, kAsNobody), m_exported);
    ProgramResult result = Run(m_store, {"query", kProfilesKey, "office"}, kAsNobody);
    EXPECT_EQ(result.out, "\"Office\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d\n") << result.err;
    const std::string refused = "can be read but not written (Permission denied); nothing changed";
    ExpectOneLineFailure(Run(m_store, {"set", kProfilesKey, "Mine", "binary", "01"}, kAsNobody),
                         refused);
    ExpectOneLineFailure(Run(m_store, {"delete", kProfilesKey}, kAsNobody), refused);
    ExpectOneLineFailure(Run(m_store, {"import", "-"}, kAsNobody, kStoreText), refused);

    // While the owner writes, the reader reads the owner's log files and sees the change.
    {
        // The owner writes in-process as root. The block closes owner and key before the ownership
        // checks, and the non-empty -wal file shows the change still sits in the log, so the
        // reader can only find it there.
        RegistryStore owner(m_store);
        RegistryKey key;
        ASSERT_EQ(owner.CreateKey(kProfilesPath, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue("Fresh", RegType::Binary, std::vector<std::uint8_t>(13, 7)),
                  RegStatus::Success);
        ASSERT_GT(std::filesystem::file_size(m_store.string() + "-wal"), 0u);
        result = Run(m_store, {"query", kProfilesKey, "Fresh"}, kAsNobody);
        EXPECT_EQ(result.out, "\"Fresh\"=hex:07,07,07,07,07,07,07,07,07,07,07,07,07\n")
            << result.err;
    }
    // Both folders are checked, because the reader could have created files in m_folder and must
    // have left none there or beside it.
    EXPECT_EQ(FilesOwnedBy(m_folder, account->pw_uid), std::vector<std::string>{});
    EXPECT_EQ(FilesOwnedBy(m_dir.Path(), account->pw_uid), std::vector<std::string>{});
}

// The machine store as users meet it: the administrator's values read under each user's
// own, the machine store never written by them, and one they may not read read as empty.
TEST_F(StoreAccessTest, UsersReadTheMachineStoreUnderTheirOwn) {
    const passwd* account = ::getpwnam("nobody");
    if (!account || ::access(kAsNobody[0].c_str(), X_OK) != 0) {
        GTEST_SKIP() << "needs the user nobody and setpriv";
    }
    MakeStore(m_store); // the administrator's
    OpenFolder(m_dir.Path(), 0755);
    const std::filesystem::path userFolder = m_dir / "nobody";
    std::filesystem::create_directories(userFolder);
    // nobody owns its own folder, so the user store can be created and written there.
    ASSERT_EQ(::chown(userFolder.c_str(), account->pw_uid, account->pw_gid), 0);
    const std::filesystem::path userStore = userFolder / "registry.sqlite3";
    const auto asUser = [&](std::vector<std::string> args) {
        args.insert(args.begin(), ORVANTE_REG_PROGRAM);
        args.insert(args.begin(), kAsNobody.begin(), kAsNobody.end());
        // userStore takes the place of the user store and m_store that of the machine store, so
        // each command sees both.
        return orvante::test::RunProgram(args, userStore, m_dir.Path(), {}, m_store);
    };
    const std::string office = "\"Office\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d\n";

    EXPECT_EQ(asUser({"query", kProfilesKey, "office"}).out, office);
    EXPECT_EQ(asUser({"set", kProfilesKey, "Mine", "binary", "01"}).exitCode, 0);
    ProgramResult result = asUser({"query", kProfilesKey});
    // The user's own value comes first, ahead of the machine value read under it.
    EXPECT_EQ(result.out, "\"Mine\"=hex:01\n" + office) << result.err;
    ExpectOneLineFailure(asUser({"delete", kProfilesKey, "Office"}), "only the administrator");
    // With --system the set aims straight at the machine store file. It fails on file permission,
    // unlike the delete above, which is refused by name.
    ExpectOneLineFailure(asUser({"--system", "set", kProfilesKey, "Mine", "binary", "01"}),
                         "can be read but not written (Permission denied); nothing changed");
    EXPECT_EQ(ExportOf(m_store), m_exported);

    // A machine store this user may not read holds nothing for them, at once.
    ASSERT_EQ(::chmod(m_store.c_str(), 0600), 0);
    result = asUser({"query", kProfilesKey});
    EXPECT_EQ(result.out, "\"Mine\"=hex:01\n") << result.err;
    result = asUser({"--system", "query", kProfilesKey});
    ExpectOneLineFailure(result, m_store.string() + ": unable to open database file");
    // userFolder is left out because it rightly holds nobody's own store.
    EXPECT_EQ(FilesOwnedBy(m_folder, account->pw_uid), std::vector<std::string>{});
}

TEST_F(StoreAccessTest, AStoreOnAReadOnlyMountIsRead) {
    if (!privateMounts) {
        GTEST_SKIP() << "no mount namespace of our own";
    }
    MakeStore(m_store);
    // m_folder itself is bound read-only, so the view reaches the same file while writes through
    // it fail with EROFS.
    const std::filesystem::path readOnly = mount(m_folder, "read-only", MS_BIND | MS_RDONLY);
    ASSERT_FALSE(readOnly.empty()) << std::strerror(errno);
    const std::filesystem::path store = readOnly / "registry.sqlite3";

    EXPECT_EQ(ExportOf(store), m_exported);
    ExpectOneLineFailure(Run(store, {"set", kProfilesKey, "Mine", "binary", "01"}),
                         "can be read but not written (Read-only file system); nothing changed");
    // With the owner's log files in use, seen through the mount.
    RegistryStore owner(m_store);
    RegistryKey key;
    ASSERT_EQ(owner.CreateKey(kProfilesPath, key), RegStatus::Success);
    ASSERT_EQ(key.DeleteValue("Office"), RegStatus::Success);
    const ProgramResult result = Run(store, {"query", kProfilesKey});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
}

TEST_F(StoreAccessTest, AFullDiskStillReadsAndChangesNothing) {
    if (!privateMounts) {
        GTEST_SKIP() << "no mount namespace of our own";
    }
    // 512 KiB of tmpfs holds the whole store, so the disk can then be filled for it alone.
    const std::filesystem::path disk = mount("tmpfs", "small disk", 0, "size=512k,mode=0755");
    ASSERT_FALSE(disk.empty()) << std::strerror(errno);
    const std::filesystem::path store = disk / "registry.sqlite3";
    MakeStore(store);

    // Fill the disk, then free 16 KB.
    const std::filesystem::path filler = disk / "filler";
    {
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        // A short write returns a positive count and the loop goes on. The loop ends only when
        // write returns 0 or -1, which on a full disk should be ENOSPC.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        EXPECT_EQ(errno, ENOSPC);
        ::close(fd);
        struct statvfs space {};
        ASSERT_EQ(::statvfs(disk.c_str(), &space), 0);
        const auto freeBytes = space.f_bavail * space.f_bsize;
        ASSERT_LT(freeBytes, 16384u);
        // This shrinks the filler so that about 16384 bytes come free. For example, with 4096
        // bytes free the filler loses 12288 bytes.
        std::filesystem::resize_file(filler,
                                     std::filesystem::file_size(filler) - (16384 - freeBytes));
    }

    // Reads still succeed on the full disk. Each kind of write, from changing a value to adding a
    // key, deleting or importing, fails with the same message, and the unchanged export shows none
    // of them left a partial change.
    EXPECT_EQ(ExportOf(store), m_exported);
    ProgramResult result = Run(store, {"query", "HKLM\\System\\Printers\\Office", "Port"});
    EXPECT_EQ(result.out, "\"Port\"=\"NET1:\"\n") << result.err;
    const std::string full = store.string() + ": disk is full; nothing changed";
    ExpectOneLineFailure(Run(store, {"set", kProfilesKey, "Office", "binary", "ff"}), full);
    ExpectOneLineFailure(Run(store, {"set", "HKLM\\New\\Key", "x", "binary", "01"}), full);
    ExpectOneLineFailure(Run(store, {"delete", kProfilesKey}), full);
    ExpectOneLineFailure(Run(store, {"import", "-"}, {}, "REGEDIT4\n[HKLM\\New]\n\"x\"=\"y\"\n"),
                         full);
    EXPECT_EQ(ExportOf(store), m_exported);

    // With room again, the store takes writes as before.
    std::filesystem::remove(filler);
    // The very set that failed above now succeeds once the filler is gone.
    result = Run(store, {"set", "HKLM\\New\\Key", "x", "binary", "01"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // substr(10) drops the leading "REGEDIT4\n\n" of the earlier export. The expected text is
    // therefore the two new keys, placed ahead of all the earlier sections.
    EXPECT_EQ(ExportOf(store), "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\New]\n\n"
                               "[HKEY_LOCAL_MACHINE\\New\\Key]\n\"x\"=hex:01\n\n" +
                                   m_exported.substr(10));
}

} // namespace

// The || short-circuit means a non-root run never calls unshare. Remounting "/" recursively
// private keeps mounts made in the new namespace from spreading to the parent namespace.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Mounts made in a mount namespace of this process vanish with it, whatever happens.
    privateMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return RUN_ALL_TESTS();
}

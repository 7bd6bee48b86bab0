/*
 * Exercises StoreConnection's open rules on files in a fresh TempDir per test: a missing or empty
 * file, files another program made, a read-only view, and a damaged page found by the whole-file
 * check. MakeStore builds a real store through Open(true), and SideFiles tells whether any SQLite
 * side file was left next to it. A refused open must leave the file's bytes and its folder exactly
 * as they were.
 */
#include "platform/registry/StoreConnection.h"

#include "tests/platform/registry/SqliteFile.h"
#include "tests/platform/registry/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace orvante;
using orvante::test::ReadFile;
using orvante::test::TempDir;
using orvante::test::WriteFile;

namespace {

// How a store file is opened, without the statements above it: which files it leaves
// behind, what it refuses, and when it reads through a view that cannot write.
class StoreConnectionTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "registry.sqlite3";

    // Open(true) lays down the schema. The one inserted key hangs under parent 1, so a fresh store
    // plus this row counts 2 keys, which is what the view test expects.
    void MakeStore() {
        StoreConnection connection(m_file);
        ASSERT_EQ(connection.Open(true), RegStatus::Success) << connection.Problem();
        ASSERT_EQ(connection.Exec("INSERT INTO reg_key (parent, name, fold) VALUES (1, 'A', 'a')"),
                  SQLITE_OK);
    }

    // These are the write-ahead log, shared-memory and rollback-journal names SQLite puts beside a
    // database. Finding any of them means something opened the file in a way that leaves state
    // behind.
    bool SideFiles() const {
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            if (std::filesystem::exists(m_file.string() + suffix)) {
                return true;
            }
        }
        return false;
    }
};

// A read of a missing path fails without making its parent folder. Only Open(true) makes the
// folder and the file, and it stamps the application id checked below.
TEST_F(StoreConnectionTest, AMissingFileIsMadeOnlyForAWrite) {
    StoreConnection connection(m_dir / "folder/registry.sqlite3");
    EXPECT_EQ(connection.Open(false), RegStatus::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "folder"));
    ASSERT_EQ(connection.Open(true), RegStatus::Success) << connection.Problem();
    EXPECT_FALSE(connection.IsView());
    EXPECT_EQ(connection.CheckWholeFile(), RegStatus::Success);
    std::int64_t id = 0;
    ASSERT_EQ(PragmaResult(connection.Db(), "PRAGMA application_id", &id), SQLITE_OK);
    EXPECT_EQ(id, 0x4F524547);
}

// A zero-byte file counts as missing for a read and is left at zero bytes. Open(true) then writes
// a whole store into that same file.
TEST_F(StoreConnectionTest, AnEmptyFileReadsAsMissingAndBecomesTheStore) {
    WriteFile(m_file, "");
    StoreConnection connection(m_file);
    EXPECT_EQ(connection.Open(false), RegStatus::FileNotFound);
    EXPECT_EQ(std::filesystem::file_size(m_file), 0u);
    EXPECT_EQ(connection.Open(true), RegStatus::Success) << connection.Problem();
    EXPECT_GT(std::filesystem::file_size(m_file), 0u);
}

TEST_F(StoreConnectionTest, FilesThatAreNotOursAreRefusedUntouched) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* problem;
    };
    // The third case uses 1330791751, which is 0x4F524547 in decimal, the id a new store gets. So
    // only its user_version of 2 sets it apart from a store of this version.
    const Case cases[] = {
        {"text", [&] { WriteFile(m_file, "somebody's notes\n"); }, "is not a SQLite database"},
        {"another program's database",
         [&] { test::MakeDatabase(m_file, "CREATE TABLE notes (text TEXT)"); },
         "another program's database"},
        {"a newer store",
         [&] {
             test::MakeDatabase(m_file,
                                "PRAGMA application_id = 1330791751; PRAGMA user_version = 2;");
         },
         "newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(m_file);
        c.make();
        const std::string before = ReadFile(m_file);
        // Each foreign file is tried both ways. Even a create must refuse it rather than overwrite
        // it, and the check after the loop shows neither attempt changed a byte or left a side
        // file.
        for (const bool create : {false, true}) {
            StoreConnection connection(m_file);
            EXPECT_EQ(connection.Open(create), RegStatus::StoreUnavailable);
            EXPECT_NE(connection.Problem().find(c.problem), std::string::npos)
                << connection.Problem();
        }
        EXPECT_TRUE(ReadFile(m_file) == before);
        EXPECT_FALSE(SideFiles());
    }
}

TEST_F(StoreConnectionTest, ReadingOnlyGoesThroughAViewThatLeavesNoFile) {
    MakeStore();
    ASSERT_FALSE(SideFiles());
    const std::string before = ReadFile(m_file);
    // Access::ReadOnly makes Open(false) go through a view. Asking the same connection for a write
    // afterwards is refused with its own message rather than reopening.
    StoreConnection connection(m_file, StoreConnection::Access::ReadOnly);
    ASSERT_EQ(connection.Open(false), RegStatus::Success) << connection.Problem();
    EXPECT_TRUE(connection.IsView());
    std::int64_t keys = 0;
    ASSERT_EQ(PragmaResult(connection.Db(), "SELECT count(*) FROM reg_key", &keys), SQLITE_OK);
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(connection.Open(true), RegStatus::StoreUnavailable);
    EXPECT_NE(connection.Problem().find("opened for reading only"), std::string::npos);
    EXPECT_FALSE(SideFiles());
    EXPECT_TRUE(ReadFile(m_file) == before);
}

TEST_F(StoreConnectionTest, TheWholeFileIsCheckedBeforeTheFirstWrite) {
    MakeStore();
    // Far more keys than one page holds, so that a damaged page leaves the rest readable.
    {
        StoreConnection connection(m_file);
        ASSERT_EQ(connection.Open(true), RegStatus::Success);
        // The recursive CTE counts i from 2 to 3000, adding 2999 keys named "key 2" to "key 3000",
        // with fold equal to name.
        ASSERT_EQ(connection.Exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n "
                                  "WHERE i < 3000) INSERT INTO reg_key (parent, name, fold) "
                                  "SELECT 1, 'key ' || i, 'key ' || i FROM n"),
                  SQLITE_OK);
    }
    std::string content = ReadFile(m_file);
    ASSERT_GT(content.size(), 8 * 4096u);
    // This overwrites the 4096 bytes at offset 20480 with 0x5A. The size check above keeps the
    // block inside the file with data after it.
    content.replace(5 * 4096, 4096, std::string(4096, '\x5A'));
    WriteFile(m_file, content);

    StoreConnection connection(m_file);
    // Opening a damaged file for writing still succeeds. The damage shows only in CheckWholeFile,
    // and that check must not write to the file either.
    ASSERT_EQ(connection.Open(true), RegStatus::Success) << connection.Problem();
    EXPECT_EQ(connection.CheckWholeFile(), RegStatus::StoreUnavailable);
    EXPECT_NE(connection.Problem().find(m_file.string() + " is damaged"), std::string::npos)
        << connection.Problem();
    EXPECT_TRUE(ReadFile(m_file) == content);
}

} // namespace

#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "tests/platform/registry/TempDir.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

using namespace orvante;
using orvante::test::readFile;
using orvante::test::TempDir;
using orvante::test::writeFile;

namespace {

constexpr const char* Profiles =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";

std::vector<std::uint8_t> bytes(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return data;
}

std::vector<std::string> valueNames(RegistryKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; key.enumValue(i, name) == RegStatus::Success; ++i) {
        names.push_back(name);
    }
    return names;
}

class RegistryStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "data/orvante/registry.sqlite3";
    RegistryStore m_store{m_file};

    RegistryKey create(const std::string& path) {
        RegistryKey key;
        EXPECT_EQ(m_store.createKey(path, key), RegStatus::Success);
        return key;
    }
};

TEST_F(RegistryStoreTest, ReadingAMissingStoreFindsNothingAndCreatesNothing) {
    RegistryKey key;
    EXPECT_EQ(m_store.openKey(Profiles, key), RegStatus::FileNotFound);
    EXPECT_FALSE(key.isOpen());
    ASSERT_EQ(m_store.openKey("", key), RegStatus::Success);
    std::string name;
    EXPECT_EQ(key.enumValue(0, name), RegStatus::NoMoreItems);
    EXPECT_EQ(key.enumKey(0, name), RegStatus::NoMoreItems);
    std::uint8_t buffer[4];
    EXPECT_EQ(key.queryValue("x", buffer), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.deleteKeyTree("System"), RegStatus::FileNotFound);
    std::string text;
    EXPECT_EQ(RegFile::write(m_store, "", text), RegStatus::Success);
    EXPECT_EQ(text, "REGEDIT4\n\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data"));
}

TEST_F(RegistryStoreTest, CreateKeyTellsWhetherItCreatedTheKey) {
    RegistryKey key;
    bool created = false;
    ASSERT_EQ(m_store.createKey(Profiles, key, &created), RegStatus::Success);
    EXPECT_TRUE(created);
    EXPECT_TRUE(key.isWritable());
    EXPECT_TRUE(std::filesystem::exists(m_file));

    ASSERT_EQ(m_store.createKey(Profiles, key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    // The parents were created along the way and are not new any more.
    ASSERT_EQ(m_store.createKey("System\\CurrentControlSet", key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    ASSERT_EQ(m_store.createKey(std::string(Profiles) + "\\Sub", key, &created),
              RegStatus::Success);
    EXPECT_TRUE(created);
    ASSERT_EQ(m_store.createKey("", key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
}

TEST_F(RegistryStoreTest, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    RegistryKey first = create("System\\Printers\\Office");
    bool created = true;
    RegistryKey second;
    ASSERT_EQ(m_store.createKey("SYSTEM\\printers\\OFFICE", second, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    const std::uint8_t port[] = {'L', 'P', 'T', '1', 0};
    ASSERT_EQ(second.setValue("Port", RegType::Sz, port), RegStatus::Success);
    RegValue value;
    EXPECT_EQ(first.readValue("port", value), RegStatus::Success);

    RegistryKey root;
    ASSERT_EQ(m_store.openKey("", root), RegStatus::Success);
    std::string name;
    ASSERT_EQ(root.enumKey(0, name), RegStatus::Success);
    EXPECT_EQ(name, "System");
    EXPECT_EQ(root.enumKey(1, name), RegStatus::NoMoreItems);
}

TEST_F(RegistryStoreTest, SavingUnderAnotherCaseReplacesTheValueAndKeepsItsName) {
    RegistryKey key = create(Profiles);
    ASSERT_EQ(key.setValue("Photo", RegType::Binary, bytes(13, 1)), RegStatus::Success);
    ASSERT_EQ(key.setValue("photo", RegType::Binary, bytes(13, 2)), RegStatus::Success);
    EXPECT_EQ(valueNames(key), std::vector<std::string>{"Photo"});
    RegValue value;
    ASSERT_EQ(key.readValue("PHOTO", value), RegStatus::Success);
    EXPECT_EQ(value.data, bytes(13, 2));
    // Only ASCII letters fold: É and é are different names.
    ASSERT_EQ(key.setValue("\xC3\x89t\xC3\xA9", RegType::Binary, bytes(1, 1)), RegStatus::Success);
    ASSERT_EQ(key.setValue("\xC3\xA9t\xC3\xA9", RegType::Binary, bytes(1, 2)), RegStatus::Success);
    EXPECT_EQ(valueNames(key).size(), 3u);
}

TEST_F(RegistryStoreTest, ValueNamesMayHoldAnyCharacterButNulUpTo260) {
    RegistryKey key = create(Profiles);
    const std::string nonAscii = [] {
        std::string name;
        for (int i = 0; i < 260; ++i) {
            name += "\xC3\xA9";
        }
        return name;
    }();
    const std::vector<std::string> accepted = {"a\\b",      "\\leading",           "/x/y",
                                               "tab\there", "line\nbreak",         "\"quoted\"",
                                               "",          std::string(260, 'n'), nonAscii};
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        SCOPED_TRACE(accepted[i]);
        ASSERT_EQ(key.setValue(accepted[i], RegType::Binary, bytes(3, i)), RegStatus::Success);
        RegValue value;
        ASSERT_EQ(key.readValue(accepted[i], value), RegStatus::Success);
        EXPECT_EQ(value.data, bytes(3, i));
    }
    EXPECT_EQ(valueNames(key).size(), accepted.size());
    EXPECT_EQ(key.setValue(std::string(261, 'n'), RegType::Binary, bytes(1, 0)),
              RegStatus::InvalidParameter);
    EXPECT_EQ(key.setValue(nonAscii + "x", RegType::Binary, bytes(1, 0)),
              RegStatus::InvalidParameter);
    EXPECT_EQ(key.setValue(std::string("nul\0inside", 10), RegType::Binary, bytes(1, 0)),
              RegStatus::InvalidParameter);
    // A backslash in a value name is part of the name, not a path.
    RegistryKey sub;
    EXPECT_EQ(m_store.openKey(std::string(Profiles) + "\\a", sub), RegStatus::FileNotFound);
}

TEST_F(RegistryStoreTest, QueryFillsTheCallersBufferOrReportsMoreData) {
    struct Case {
        std::size_t valueSize;
        std::size_t bufferSize;
        RegStatus status;
    };
    const Case cases[] = {
        {156, 156, RegStatus::Success},  {13, 156, RegStatus::Success},
        {157, 156, RegStatus::MoreData}, {200, 156, RegStatus::MoreData},
        {0, 0, RegStatus::Success},      {1, 0, RegStatus::MoreData},
        {13, 13, RegStatus::Success},    {14, 13, RegStatus::MoreData},
    };
    RegistryKey key = create(Profiles);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.valueSize) + " bytes into " + std::to_string(c.bufferSize));
        const auto data = bytes(c.valueSize, 5);
        ASSERT_EQ(key.setValue("v", RegType::Binary, data), RegStatus::Success);
        std::vector<std::uint8_t> buffer(c.bufferSize, 0xEE);
        RegType type = RegType::Sz;
        std::size_t size = 12345;
        EXPECT_EQ(key.queryValue("v", buffer, &type, &size), c.status);
        EXPECT_EQ(type, RegType::Binary);
        EXPECT_EQ(size, c.valueSize);
        std::vector<std::uint8_t> expected(c.bufferSize, 0xEE);
        if (c.status == RegStatus::Success) {
            std::copy(data.begin(), data.end(), expected.begin()); // the rest stays as it was
        }
        EXPECT_EQ(buffer, expected);
    }
    std::uint8_t buffer[4];
    EXPECT_EQ(key.queryValue("missing", buffer), RegStatus::FileNotFound);
}

TEST_F(RegistryStoreTest, TypesAndBytesComeBackAsStored) {
    RegistryKey key = create("Types");
    const RegValue values[] = {
        {RegType::Sz, {'a', 'b', 0}},
        {RegType::Dword, {0x0a, 0, 0, 0}},
        {RegType::Binary, {}},
        {RegType::Binary, {0, 0, 0xff}},
        {static_cast<RegType>(7), {'x', 0, 0}},
        {static_cast<RegType>(0xFFFFFFFF), {1}},
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_EQ(key.setValue(std::to_string(i), values[i].type, values[i].data),
                  RegStatus::Success);
    }
    RegistryStore other(m_file);
    RegistryKey reader;
    ASSERT_EQ(other.openKey("types", reader), RegStatus::Success);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        RegValue value;
        ASSERT_EQ(reader.readValue(std::to_string(i), value), RegStatus::Success);
        EXPECT_EQ(value, values[i]) << i;
    }
}

TEST_F(RegistryStoreTest, DeletingAValueThatDoesNotExistIsAnError) {
    RegistryKey key = create(Profiles);
    ASSERT_EQ(key.setValue("Photo", RegType::Binary, bytes(13, 1)), RegStatus::Success);
    EXPECT_EQ(key.deleteValue("PHOTO"), RegStatus::Success);
    EXPECT_EQ(key.deleteValue("Photo"), RegStatus::FileNotFound);
    EXPECT_TRUE(valueNames(key).empty());
}

TEST_F(RegistryStoreTest, EnumerationIsStableAndEndsWithNoMoreItems) {
    RegistryKey key = create(Profiles);
    for (const char* name : {"zed", "Alpha", "beta", "_under", "Gamma", "alphabet"}) {
        ASSERT_EQ(key.setValue(name, RegType::Binary, bytes(13, 0)), RegStatus::Success);
    }
    // Compared as folded to lower case, so '_' sorts before the letters.
    const std::vector<std::string> expected = {"_under", "Alpha", "alphabet",
                                               "beta",   "Gamma", "zed"};
    EXPECT_EQ(valueNames(key), expected);
    RegistryKey again;
    ASSERT_EQ(m_store.openKey(Profiles, again), RegStatus::Success);
    EXPECT_EQ(valueNames(again), expected);
    std::string name;
    EXPECT_EQ(again.enumValue(4, name), RegStatus::Success); // no need to start at 0
    EXPECT_EQ(name, "Gamma");
    EXPECT_EQ(again.enumValue(6, name), RegStatus::NoMoreItems);
    EXPECT_EQ(again.enumValue(1000, name), RegStatus::NoMoreItems);

    // A walk that deletes every name it meets sees the list it started with.
    for (std::uint32_t i = 0; key.enumValue(i, name) == RegStatus::Success; ++i) {
        ASSERT_EQ(key.deleteValue(name), RegStatus::Success);
    }
    EXPECT_EQ(key.enumValue(0, name), RegStatus::NoMoreItems);
}

TEST_F(RegistryStoreTest, KeyOpenedForQueryOnlyRefusesWrites) {
    create(Profiles);
    RegistryKey key;
    ASSERT_EQ(m_store.openKey(Profiles, key), RegStatus::Success);
    EXPECT_FALSE(key.isWritable());
    EXPECT_EQ(key.setValue("x", RegType::Binary, bytes(1, 0)), RegStatus::AccessDenied);
    EXPECT_EQ(key.deleteValue("x"), RegStatus::AccessDenied);
    key.close();
    std::uint8_t buffer[1];
    EXPECT_EQ(key.queryValue("x", buffer), RegStatus::InvalidHandle);
}

TEST_F(RegistryStoreTest, MalformedKeyPathsAreRefused) {
    const std::string paths[] = {"\\System", "System\\", "System\\\\Printers", "bad\x01name",
                                 std::string(256, 'k')};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        RegistryKey key;
        EXPECT_EQ(m_store.createKey(path, key), RegStatus::InvalidParameter);
        EXPECT_EQ(m_store.openKey(path, key), RegStatus::InvalidParameter);
    }
    RegistryKey key;
    EXPECT_EQ(m_store.createKey(std::string(255, 'k'), key), RegStatus::Success);
}

// Keys go 512 levels deep below HKEY_LOCAL_MACHINE, no deeper.
TEST_F(RegistryStoreTest, KeysGoAtMost512LevelsDeep) {
    const auto chain = [](std::size_t depth) {
        std::string path = "k";
        for (std::size_t i = 1; i < depth; ++i) {
            path += "\\k";
        }
        return path;
    };
    RegistryKey key = create(chain(512));
    ASSERT_EQ(key.setValue("deepest", RegType::Dword, bytes(4, 1)), RegStatus::Success);
    EXPECT_EQ(m_store.openKey(chain(512), key), RegStatus::Success);
    EXPECT_EQ(m_store.createKey(chain(513), key), RegStatus::InvalidParameter);
    EXPECT_EQ(m_store.openKey(chain(513), key), RegStatus::InvalidParameter);

    std::vector<std::string_view> names;
    EXPECT_EQ(RegistryPath::check(chain(513), names), RegistryPath::Fault::TooDeep);
    EXPECT_EQ(RegistryPath::check(chain(512), names), RegistryPath::Fault::None);
    EXPECT_EQ(names.size(), 512u);
}

// A store written before keys had a depth limit may hold deeper keys: walking it (as the
// export does) takes no stack per level.
TEST_F(RegistryStoreTest, AStoreDeeperThanTheLimitIsStillWalked) {
    create("Start");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                               "WITH RECURSIVE chain (n) AS (SELECT 1 UNION ALL"
                               " SELECT n + 1 FROM chain WHERE n < 10000)"
                               " INSERT INTO reg_key (id, parent, name, fold)"
                               " SELECT 100 + n, CASE n WHEN 1 THEN 1 ELSE 99 + n END, 'd', 'd'"
                               " FROM chain",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    RegistryStore store(m_file);
    std::size_t keys = 0;
    std::size_t deepest = 0;
    ASSERT_EQ(store.visitTree("",
                              [&](const std::string& path, RegistryKey&) {
                                  ++keys;
                                  deepest = std::max(deepest, path.size());
                                  return RegStatus::Success;
                              }),
              RegStatus::Success)
        << store.problem();
    EXPECT_EQ(keys, 10002u); // the root, Start and the chain
    EXPECT_EQ(deepest, 2 * 10000u - 1);
}

// The walk behind the export goes through every level without recursion.
TEST_F(RegistryStoreTest, VisitingATreeGoesParentsFirstAndSubkeysByName) {
    create("A\\b\\Deep");
    create("A\\C");
    create("A\\a2");
    create("Other");
    std::vector<std::string> seen;
    ASSERT_EQ(m_store.visitTree("a",
                                [&](const std::string& path, RegistryKey& key) {
                                    EXPECT_FALSE(key.isWritable());
                                    seen.push_back(path);
                                    return RegStatus::Success;
                                }),
              RegStatus::Success);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A\\a2", "A\\b", "A\\b\\Deep", "A\\C"}));
    EXPECT_EQ(m_store.visitTree(
                  "Missing", [](const std::string&, RegistryKey&) { return RegStatus::Success; }),
              RegStatus::FileNotFound);
    int visits = 0;
    EXPECT_EQ(m_store.visitTree("",
                                [&](const std::string&, RegistryKey&) {
                                    return ++visits == 2 ? RegStatus::NoMoreItems
                                                         : RegStatus::Success;
                                }),
              RegStatus::NoMoreItems);
}

TEST_F(RegistryStoreTest, DeletingAKeyTreeRemovesEverythingBelowIt) {
    RegistryKey printer = create("Print\\Printers\\Office");
    ASSERT_EQ(printer.setValue("Port", RegType::Sz, bytes(5, 0)), RegStatus::Success);
    RegistryKey deep = create("Print\\Printers\\Office\\A\\B\\C");
    ASSERT_EQ(deep.setValue("x", RegType::Dword, bytes(4, 0)), RegStatus::Success);
    RegistryKey keep = create("Print\\Printers\\Officer");
    ASSERT_EQ(keep.setValue("Port", RegType::Sz, bytes(5, 0)), RegStatus::Success);

    ASSERT_EQ(m_store.deleteKeyTree("PRINT\\printers\\office"), RegStatus::Success);
    RegistryKey key;
    EXPECT_EQ(m_store.openKey("Print\\Printers\\Office", key), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.openKey("Print\\Printers\\Office\\A\\B\\C", key), RegStatus::FileNotFound);
    ASSERT_EQ(m_store.openKey("Print\\Printers\\Officer", key), RegStatus::Success);
    EXPECT_EQ(valueNames(key), std::vector<std::string>{"Port"});
    EXPECT_EQ(m_store.deleteKeyTree("Print\\Printers\\Office"), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.deleteKeyTree(""), RegStatus::InvalidParameter);

    // A handle to a deleted key reads nothing and cannot write.
    std::uint8_t buffer[8];
    EXPECT_EQ(printer.queryValue("Port", buffer), RegStatus::FileNotFound);
    EXPECT_EQ(printer.setValue("Port", RegType::Sz, bytes(5, 0)), RegStatus::KeyDeleted);
    // Recreated, the key starts empty.
    bool created = false;
    ASSERT_EQ(m_store.createKey("Print\\Printers\\Office", key, &created), RegStatus::Success);
    EXPECT_TRUE(created);
    EXPECT_TRUE(valueNames(key).empty());
}

TEST_F(RegistryStoreTest, ATransactionKeepsAllOrNothing) {
    RegistryKey key = create(Profiles);
    const RegStatus status = m_store.transaction([&] {
        EXPECT_EQ(key.setValue("a", RegType::Binary, bytes(13, 0)), RegStatus::Success);
        RegistryKey other;
        EXPECT_EQ(m_store.createKey("Other", other), RegStatus::Success);
        return RegStatus::InvalidParameter;
    });
    EXPECT_EQ(status, RegStatus::InvalidParameter);
    EXPECT_TRUE(valueNames(key).empty());
    RegistryKey other;
    EXPECT_EQ(m_store.openKey("Other", other), RegStatus::FileNotFound);

    ASSERT_EQ(m_store.transaction([&] { return key.setValue("b", RegType::Binary, bytes(1, 0)); }),
              RegStatus::Success);
    EXPECT_EQ(valueNames(key), std::vector<std::string>{"b"});
}

TEST_F(RegistryStoreTest, WritesOfOneStoreAreSeenByAnotherOnTheSameFile) {
    RegistryKey key = create(Profiles);
    RegistryStore other(m_file);
    RegistryKey otherKey;
    ASSERT_EQ(other.createKey(Profiles, otherKey), RegStatus::Success);
    ASSERT_EQ(key.setValue("one", RegType::Binary, bytes(13, 1)), RegStatus::Success);
    ASSERT_EQ(otherKey.setValue("two", RegType::Binary, bytes(13, 2)), RegStatus::Success);
    EXPECT_EQ(valueNames(key), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(valueNames(otherKey), (std::vector<std::string>{"one", "two"}));
}

TEST_F(RegistryStoreTest, AnEmptyFileBecomesTheStoreOnTheFirstWrite) {
    std::filesystem::create_directories(m_file.parent_path());
    writeFile(m_file, "");
    RegistryKey key;
    EXPECT_EQ(m_store.openKey(Profiles, key), RegStatus::FileNotFound);
    EXPECT_EQ(std::filesystem::file_size(m_file), 0u);
    key = create(Profiles);
    ASSERT_EQ(key.setValue("x", RegType::Binary, bytes(2, 0)), RegStatus::Success);
    EXPECT_GT(std::filesystem::file_size(m_file), 0u);
}

// A program killed while making the store leaves part of it and a journal: the next
// program rolls it back and makes the store afresh.
TEST_F(RegistryStoreTest, AStoreWhoseMakingWasCutShortIsMadeAfresh) {
    std::filesystem::create_directories(m_file.parent_path());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(m_file.c_str(), &db);
        // A small cache spills the new pages into the file before the end.
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN EXCLUSIVE; CREATE TABLE t (x);"
                     "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                     " WHERE i < 2000) INSERT INTO t SELECT randomblob(500) FROM n",
                     nullptr, nullptr, nullptr);
        _exit(0); // dies without ending the transaction
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(std::filesystem::exists(m_file.string() + "-journal"));
    ASSERT_GT(std::filesystem::file_size(m_file), 0u);

    RegistryKey key;
    EXPECT_EQ(m_store.openKey(Profiles, key), RegStatus::FileNotFound) << m_store.problem();
    key = create(Profiles);
    EXPECT_EQ(key.setValue("x", RegType::Binary, bytes(2, 0)), RegStatus::Success);
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + "-journal"));
}

TEST(RegistryStorePath, ComesFromTheEnvironment) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"ORVANTE_REGISTRY", "XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }

    setenv("ORVANTE_REGISTRY", "/some/where/reg.db", 1);
    EXPECT_EQ(RegistryStore::defaultPath(), "/some/where/reg.db");
    setenv("ORVANTE_REGISTRY", "", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(RegistryStore::defaultPath(), "/data/orvante/registry.sqlite3");
    unsetenv("ORVANTE_REGISTRY");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(RegistryStore::defaultPath(), "/home/ann/.local/share/orvante/registry.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RegistryStore::defaultPath(), "/home/ann/.local/share/orvante/registry.sqlite3");
    EXPECT_EQ(RegistryStore().path(), "/home/ann/.local/share/orvante/registry.sqlite3");

    for (const Saved& s : saved) {
        if (s.value) {
            setenv(s.name, s.value->c_str(), 1);
        } else {
            unsetenv(s.name);
        }
    }
}

// Files that are not this store: every operation fails, the file keeps every byte.
class ForeignFileTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "registry.sqlite3";

    void makeDatabase(const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    void makeStore(std::size_t values) {
        RegistryStore store(m_file);
        RegistryKey key;
        ASSERT_EQ(store.createKey(Profiles, key), RegStatus::Success);
        ASSERT_EQ(store.transaction([&] {
            for (std::size_t i = 0; i < values; ++i) {
                const RegStatus status =
                    key.setValue("profile " + std::to_string(i), RegType::Binary, bytes(156, i));
                if (status != RegStatus::Success) {
                    return status;
                }
            }
            return RegStatus::Success;
        }),
                  RegStatus::Success);
    }

    void overwrite(std::size_t offset, const std::string& bytes) {
        std::string content = readFile(m_file);
        ASSERT_LE(offset + bytes.size(), content.size());
        content.replace(offset, bytes.size(), bytes);
        writeFile(m_file, content);
    }

    void expectRefusedAndUntouched(const std::string& problemWords) {
        const std::string before = readFile(m_file);
        RegistryStore store(m_file);
        RegistryKey key;
        bool created = false;
        std::string name;
        std::string text;
        EXPECT_EQ(store.openKey(Profiles, key), RegStatus::StoreUnavailable);
        EXPECT_EQ(store.createKey(Profiles, key, &created), RegStatus::StoreUnavailable);
        EXPECT_FALSE(created);
        EXPECT_EQ(store.createKey("", key), RegStatus::StoreUnavailable);
        EXPECT_EQ(store.deleteKeyTree("System"), RegStatus::StoreUnavailable);
        EXPECT_EQ(RegFile::write(store, "", text), RegStatus::StoreUnavailable);
        EXPECT_EQ(store.transaction([] { return RegStatus::Success; }),
                  RegStatus::StoreUnavailable);
        EXPECT_EQ(store.openKey("", key), RegStatus::StoreUnavailable);
        EXPECT_NE(store.problem().find(problemWords), std::string::npos) << store.problem();
        EXPECT_NE(store.problem().find(m_file.string()), std::string::npos) << store.problem();
        EXPECT_EQ(store.problem().find('\n'), std::string::npos);
        EXPECT_TRUE(readFile(m_file) == before) << "the file was changed";
    }

    // A damaged store of ours: never written, with a message that says how to recover;
    // reads give what can still be read or say that the store is damaged.
    void expectWritesRefusedAndUntouched() {
        const std::string before = readFile(m_file);
        RegistryStore store(m_file);
        const auto expectDamagedProblem = [&] {
            EXPECT_NE(store.problem().find(m_file.string() + " is damaged"), std::string::npos)
                << store.problem();
            EXPECT_EQ(store.problem().find('\n'), std::string::npos);
        };
        RegistryKey key;
        const RegStatus opened = store.openKey(Profiles, key);
        if (opened == RegStatus::StoreUnavailable) {
            expectDamagedProblem();
        }
        EXPECT_EQ(store.createKey("New key", key), RegStatus::StoreUnavailable);
        expectDamagedProblem();
        EXPECT_NE(store.problem().find("orvante-reg export"), std::string::npos) << store.problem();
        EXPECT_EQ(store.transaction([] { return RegStatus::Success; }),
                  RegStatus::StoreUnavailable);
        if (opened == RegStatus::Success) {
            EXPECT_EQ(store.createKey(Profiles, key), RegStatus::Success); // found, not made
            EXPECT_EQ(key.setValue("new", RegType::Binary, bytes(13, 0)),
                      RegStatus::StoreUnavailable);
            EXPECT_EQ(key.deleteValue("profile 1"), RegStatus::StoreUnavailable);
        }
        EXPECT_EQ(store.deleteKeyTree("System"), RegStatus::StoreUnavailable);
        EXPECT_TRUE(readFile(m_file) == before) << "the file was changed";
    }

    // The root page of a table or index, from the store's schema.
    std::int64_t rootPage(const char* name) {
        sqlite3* db = nullptr;
        sqlite3_stmt* statement = nullptr;
        std::int64_t page = 0;
        EXPECT_EQ(sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?1", -1,
                                     &statement, nullptr),
                  SQLITE_OK);
        sqlite3_bind_text(statement, 1, name, -1, SQLITE_STATIC);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            page = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return page;
    }
};

TEST_F(ForeignFileTest, TextFile) {
    writeFile(m_file, "[settings]\nthis is not a database, but it is somebody's file\n");
    expectRefusedAndUntouched("is not a SQLite database");
}

TEST_F(ForeignFileTest, AnotherProgramsDatabase) {
    makeDatabase("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');");
    expectRefusedAndUntouched("another program's database");
}

TEST_F(ForeignFileTest, AnotherProgramsDatabaseInWalMode) {
    makeDatabase("PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT);"
                 "INSERT INTO notes VALUES ('keep me');");
    expectRefusedAndUntouched("another program's database");
}

// Bytes that SQLite would take for an empty database are still somebody's file.
TEST_F(ForeignFileTest, OneByteFile) {
    writeFile(m_file, "x");
    expectRefusedAndUntouched("is not a SQLite database");
}

TEST_F(ForeignFileTest, DatabaseWithOnlyAUserVersion) {
    makeDatabase("PRAGMA user_version = 7;");
    expectRefusedAndUntouched("another program's database");
}

TEST_F(ForeignFileTest, DatabaseMarkedByAnotherProgram) {
    makeDatabase("PRAGMA application_id = 1234;");
    expectRefusedAndUntouched("another program's database");
}

TEST_F(ForeignFileTest, StoreOfANewerVersion) {
    makeStore(1);
    makeDatabase("PRAGMA user_version = 2;");
    expectRefusedAndUntouched("newer version");
}

TEST_F(ForeignFileTest, StoreWithADamagedPage) {
    makeStore(200);
    ASSERT_GT(std::filesystem::file_size(m_file), 6 * 4096u);
    overwrite(3 * 4096, std::string(4096, '\x5A'));
    expectWritesRefusedAndUntouched();
}

TEST_F(ForeignFileTest, StoreCutShort) {
    makeStore(200);
    std::filesystem::resize_file(m_file, std::filesystem::file_size(m_file) / 2);
    expectWritesRefusedAndUntouched();
}

// Damage that only the whole-file check finds: the key index names a key differently
// from the key table. Lookups through the index miss the key; the export, which reads the
// key table itself, still gives everything.
TEST_F(ForeignFileTest, StoreWithADamagedIndex) {
    makeStore(3);
    std::string exported;
    {
        RegistryStore store(m_file);
        ASSERT_EQ(RegFile::write(store, "", exported), RegStatus::Success);
    }
    const std::int64_t page = rootPage("sqlite_autoindex_reg_key_1");
    ASSERT_GT(page, 1);
    std::string content = readFile(m_file);
    const std::size_t start = static_cast<std::size_t>(page - 1) * 4096;
    const std::size_t at = content.find("color profiles", start);
    ASSERT_LT(at, start + 4096) << "the index entry is on its root page";
    content[at] = 'k';
    writeFile(m_file, content);

    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        char* verdict = nullptr;
        const auto first = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        };
        std::string quick;
        sqlite3_exec(db, "PRAGMA quick_check", first, &quick, &verdict);
        sqlite3_free(verdict);
        sqlite3_close(db);
        ASSERT_EQ(quick, "ok") << "the damage must pass the quick check";
    }

    expectWritesRefusedAndUntouched();
    RegistryStore store(m_file);
    std::string text;
    ASSERT_EQ(RegFile::write(store, "", text), RegStatus::Success) << store.problem();
    EXPECT_EQ(text, exported);
}

TEST_F(ForeignFileTest, StoreWithADamagedHeader) {
    makeStore(1);
    overwrite(0, "Not SQLite here!");
    expectRefusedAndUntouched("is not a SQLite database");
}

TEST(RegistryStoreUnavailable, WhenItsFolderCannotBeCreated) {
    TempDir dir;
    writeFile(dir / "file", "a file where a folder should be");
    RegistryStore store(dir / "file/orvante/registry.sqlite3");
    RegistryKey key;
    EXPECT_EQ(store.openKey(Profiles, key), RegStatus::FileNotFound);
    EXPECT_EQ(store.createKey(Profiles, key), RegStatus::StoreUnavailable);
    EXPECT_NE(store.problem().find("cannot create the folder"), std::string::npos)
        << store.problem();
}

TEST(RegistryStoreUnavailable, WhenItIsAFolder) {
    TempDir dir;
    RegistryStore store(dir.path());
    RegistryKey key;
    EXPECT_EQ(store.openKey(Profiles, key), RegStatus::StoreUnavailable);
    EXPECT_EQ(store.createKey(Profiles, key), RegStatus::StoreUnavailable);
    EXPECT_NE(store.problem().find("not a regular file"), std::string::npos) << store.problem();
}

// The user's store over the machine store: an administrator writes the machine file alone,
// a user works on both.
using Read = std::variant<RegStatus, std::vector<std::uint8_t>>;

class LayeredStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_machineFile = m_dir / "machine/registry.sqlite3";
    std::filesystem::path m_userFile = m_dir / "user/registry.sqlite3";
    RegistryStore m_user{m_userFile, m_machineFile};

    // The administrator's command: a program of its own that is gone again afterwards, so
    // the machine file alone holds its values.
    void setAsAdministrator(const std::string& path, const std::string& name, std::uint8_t seed) {
        RegistryStore admin(m_machineFile);
        set(admin, path, name, seed);
    }
    Read readAsAdministrator(const std::string& path, const std::string& name) {
        RegistryStore admin(m_machineFile);
        return read(admin, path, name);
    }
    // The machine's files, which no user's operation may change.
    std::string machineFiles() const {
        EXPECT_FALSE(std::filesystem::exists(m_machineFile.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(m_machineFile.string() + "-shm"));
        return readFile(m_machineFile);
    }

    static void set(RegistryStore& store, const std::string& path, const std::string& name,
                    std::uint8_t seed) {
        RegistryKey key;
        ASSERT_EQ(store.createKey(path, key), RegStatus::Success);
        ASSERT_EQ(key.setValue(name, RegType::Binary, bytes(3, seed)), RegStatus::Success);
    }
    // The value as the store reads it, or the status that stopped the read.
    static Read read(RegistryStore& store, const std::string& path, const std::string& name) {
        RegistryKey key;
        RegValue value;
        RegStatus status = store.openKey(path, key);
        if (status == RegStatus::Success) {
            status = key.readValue(name, value);
        }
        if (status != RegStatus::Success) {
            return status;
        }
        // queryValue gives the same, into a buffer.
        std::array<std::uint8_t, 16> buffer{};
        std::size_t size = 0;
        EXPECT_EQ(key.queryValue(name, buffer, nullptr, &size), RegStatus::Success);
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + size), value.data);
        return value.data;
    }
    static std::string exported(RegistryStore& store) {
        std::string text;
        EXPECT_EQ(RegFile::write(store, "", text), RegStatus::Success);
        return text;
    }
};

TEST_F(LayeredStoreTest, AUserReadsTheAdministratorsValuesAndWritesOnlyTheirOwn) {
    setAsAdministrator("Print\\Printers\\Office", "Port", 1);
    setAsAdministrator("Print\\Printers\\Office", "Shared", 2);
    setAsAdministrator("Print\\Monitors\\Ports\\NET1:", "IPAddress", 3);
    const std::string machineBefore = machineFiles();

    // Before the user saved anything: the machine's values, the user's file not made.
    EXPECT_EQ(read(m_user, "print\\printers\\OFFICE", "port"), Read(bytes(3, 1)));
    EXPECT_FALSE(std::filesystem::exists(m_userFile));

    // The user's value of the same name wins; the names of both are listed, each once.
    set(m_user, "PRINT\\Printers\\Office", "PORT", 9);
    set(m_user, "Print\\Printers\\Office", "Own", 8);
    set(m_user, "Print\\Printers\\Home", "Port", 7);
    EXPECT_EQ(read(m_user, "Print\\Printers\\Office", "Port"), Read(bytes(3, 9)));
    EXPECT_EQ(read(m_user, "Print\\Printers\\Office", "Shared"), Read(bytes(3, 2)));
    EXPECT_EQ(read(m_user, "Print\\Monitors\\Ports\\NET1:", "IPAddress"), Read(bytes(3, 3)));
    RegistryKey office;
    ASSERT_EQ(m_user.openKey("Print\\Printers\\Office", office), RegStatus::Success);
    EXPECT_EQ(valueNames(office), (std::vector<std::string>{"Own", "PORT", "Shared"}));
    RegistryKey printers;
    ASSERT_EQ(m_user.openKey("Print\\Printers", printers), RegStatus::Success);
    std::vector<std::string> keys;
    std::string name;
    for (std::uint32_t i = 0; printers.enumKey(i, name) == RegStatus::Success; ++i) {
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Home", "Office"}));
    std::string spelled;
    ASSERT_EQ(m_user.spelledPath("print\\monitors\\ports\\net1:", spelled), RegStatus::Success);
    EXPECT_EQ(spelled, "PRINT\\Monitors\\Ports\\NET1:");

    // An export shows the merged tree.
    EXPECT_EQ(exported(m_user), "REGEDIT4\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT]\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Monitors]\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Monitors\\Ports]\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Monitors\\Ports\\NET1:]\n"
                                "\"IPAddress\"=hex:03,0a,11\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Printers]\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Printers\\Home]\n"
                                "\"Port\"=hex:07,0e,15\n\n"
                                "[HKEY_LOCAL_MACHINE\\PRINT\\Printers\\Office]\n"
                                "\"Own\"=hex:08,0f,16\n"
                                "\"PORT\"=hex:09,10,17\n"
                                "\"Shared\"=hex:02,09,10\n\n");

    // The machine store is as the administrator left it, byte for byte and for every reader.
    EXPECT_TRUE(machineFiles() == machineBefore) << "the machine store was changed";
    EXPECT_EQ(readAsAdministrator("Print\\Printers\\Office", "Port"), Read(bytes(3, 1)));
    EXPECT_EQ(readAsAdministrator("Print\\Printers\\Office", "Own"), Read(RegStatus::FileNotFound));
    EXPECT_EQ(readAsAdministrator("Print\\Printers\\Home", "Port"), Read(RegStatus::FileNotFound));
    // A later change of the administrator's shows where the user has no value of their own.
    setAsAdministrator("Print\\Printers\\Office", "Shared", 4);
    EXPECT_EQ(read(m_user, "Print\\Printers\\Office", "Shared"), Read(bytes(3, 4)));
}

TEST_F(LayeredStoreTest, DeletingWhatOnlyTheMachineHoldsIsRefusedAndChangesNothing) {
    setAsAdministrator("Print\\Printers\\Office", "Port", 1);
    setAsAdministrator("Print\\Printers\\Office", "Shared", 2);
    setAsAdministrator("Print\\Printers\\Lab", "Port", 3);
    // A user who never saved anything: refused, and no store of theirs is made to say so.
    EXPECT_EQ(m_user.deleteValue("print\\printers\\office", "SHARED"), RegStatus::AccessDenied);
    EXPECT_NE(m_user.problem().find("the value \"SHARED\" of "
                                    "HKEY_LOCAL_MACHINE\\print\\printers\\office belongs to the "
                                    "machine store " +
                                    m_machineFile.string()),
              std::string::npos)
        << m_user.problem();
    EXPECT_EQ(m_user.deleteValue("Print\\Printers\\Office", "Missing"), RegStatus::FileNotFound);
    EXPECT_EQ(m_user.deleteValue("Print\\Printers\\Missing", "Port"), RegStatus::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(m_userFile));
    set(m_user, "Print\\Printers\\Office", "Port", 9);
    const std::string machineBefore = machineFiles();
    const auto userStore = [&] {
        RegistryStore alone(m_userFile);
        return exported(alone);
    };
    const std::string userBefore = userStore();

    RegistryKey office;
    ASSERT_EQ(m_user.createKey("Print\\Printers\\Office", office), RegStatus::Success);
    EXPECT_EQ(office.deleteValue("shared"), RegStatus::AccessDenied);
    EXPECT_NE(
        m_user.problem().find("\"shared\" belongs to the machine store " + m_machineFile.string()),
        std::string::npos)
        << m_user.problem();
    EXPECT_NE(m_user.problem().find("only the administrator"), std::string::npos);
    EXPECT_EQ(m_user.deleteKeyTree("print\\printers\\office\\missing"), RegStatus::FileNotFound);
    EXPECT_EQ(m_user.deleteKeyTree("print\\printers\\LAB"), RegStatus::AccessDenied);
    EXPECT_NE(m_user.problem().find("HKEY_LOCAL_MACHINE\\print\\printers\\LAB belongs to the "
                                    "machine store"),
              std::string::npos)
        << m_user.problem();
    EXPECT_EQ(office.deleteValue("Missing"), RegStatus::FileNotFound);
    EXPECT_EQ(userStore(), userBefore) << "the user's store was changed";
    EXPECT_EQ(read(m_user, "Print\\Printers\\Office", "Shared"), Read(bytes(3, 2)));

    EXPECT_EQ(m_user.deleteValue("Print\\Printers\\Office", "Shared"), RegStatus::AccessDenied);
    EXPECT_EQ(m_user.deleteValue("Print\\Printers\\Lab", ""), RegStatus::FileNotFound);

    // Deleting the user's own value of a name shows the machine's again.
    EXPECT_EQ(office.deleteValue("Port"), RegStatus::Success);
    EXPECT_EQ(read(m_user, "Print\\Printers\\Office", "Port"), Read(bytes(3, 1)));
    EXPECT_EQ(readAsAdministrator("Print\\Printers\\Office", "Port"), Read(bytes(3, 1)));
    EXPECT_EQ(readAsAdministrator("Print\\Printers\\Lab", "Port"), Read(bytes(3, 3)));
    EXPECT_TRUE(machineFiles() == machineBefore) << "the machine store was changed";
}

TEST_F(LayeredStoreTest, AMissingOrUnreadableMachineStoreReadsAsEmpty) {
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>>
        machines = {
            {"missing", [](const std::filesystem::path&) {}},
            {"a text file",
             [](const std::filesystem::path& file) { writeFile(file, "not a store"); }},
            {"a folder",
             [](const std::filesystem::path& file) { std::filesystem::create_directories(file); }},
            {"another program's database",
             [](const std::filesystem::path& file) {
                 sqlite3* db = nullptr;
                 ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
                 EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE t (x)", nullptr, nullptr, nullptr),
                           SQLITE_OK);
                 sqlite3_close(db);
             }},
        };
    for (const auto& [what, make] : machines) {
        SCOPED_TRACE(what);
        TempDir dir;
        const auto machineFile = dir / "registry.sqlite3";
        make(machineFile);
        RegistryStore user(dir / "user.sqlite3", machineFile);
        set(user, "Print\\Printers\\Office", "Port", 5);
        EXPECT_EQ(read(user, "Print\\Printers\\Office", "Port"), Read(bytes(3, 5)));
        RegistryKey office;
        ASSERT_EQ(user.createKey("Print\\Printers\\Office", office), RegStatus::Success);
        EXPECT_EQ(valueNames(office), (std::vector<std::string>{"Port"}));
        EXPECT_EQ(office.deleteValue("Other"), RegStatus::FileNotFound);
        EXPECT_EQ(exported(user), "REGEDIT4\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print]\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print\\Printers]\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print\\Printers\\Office]\n"
                                  "\"Port\"=hex:05,0c,13\n\n");
        EXPECT_EQ(office.deleteValue("Port"), RegStatus::Success);
        EXPECT_EQ(user.deleteKeyTree("Print"), RegStatus::Success);
        EXPECT_EQ(user.openKey("Print", office), RegStatus::FileNotFound);
        EXPECT_EQ(std::filesystem::exists(machineFile), what != "missing");
    }
}

TEST(RegistryStorePath, TheMachineStoreComesFromTheEnvironment) {
    const char* old = std::getenv("ORVANTE_SYSTEM_REGISTRY");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("ORVANTE_SYSTEM_REGISTRY", "/some/where/machine.db", 1);
    EXPECT_EQ(RegistryStore::systemPath(), "/some/where/machine.db");
    setenv("ORVANTE_SYSTEM_REGISTRY", "", 1);
    EXPECT_EQ(RegistryStore::systemPath(), "/var/lib/orvante/registry.sqlite3");
    unsetenv("ORVANTE_SYSTEM_REGISTRY");
    EXPECT_EQ(RegistryStore::systemPath(), "/var/lib/orvante/registry.sqlite3");
    if (saved) {
        setenv("ORVANTE_SYSTEM_REGISTRY", saved->c_str(), 1);
    }
}

} // namespace

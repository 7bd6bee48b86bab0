/*
 * Exercises RegistryStore, a SQLite file that holds a tree of keys with typed values, and
 * RegistryKey handles that read and write one key of it. RegistryStoreTest gives each test a fresh
 * temporary folder and a store whose file sits in a subfolder that does not exist yet, so a test
 * can check that only writes create it. ForeignFileTest prepares files that are not healthy stores
 * and checks that they are refused and keep every byte. LayeredStoreTest puts a user file over a
 * machine file: reads merge both, and writes touch only the user file. Several tests open the file
 * directly with sqlite3 to plant rows or damage, so they depend on the store's reg_key table and
 * its parent, name and fold columns.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "tests/platform/registry/SqliteFile.h"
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
using orvante::test::ReadFile;
using orvante::test::TempDir;
using orvante::test::WriteFile;

namespace {

// The machine store path expected when the system variable is empty or unset: the build-time
// machine store folder joined with the store's file name.
const std::filesystem::path kDefaultMachineStore =
    std::filesystem::path(ORVANTE_MACHINE_STORE_DIR) / "registry.sqlite3";

// A deep, mixed-case key path used as the usual test key. Its components are separated by
// backslashes, and none of them exists until a test creates it.
constexpr const char* kProfiles =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";

// Builds a repeatable pattern: byte i is seed + 7 * i, wrapped to 8 bits. Bytes(3, 7) is 07,0e,15,
// which is the hex the layered export expects for seed 7. Different seeds give different contents,
// so a replaced value can be told apart from the old one.
std::vector<std::uint8_t> Bytes(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) {
        data[i] = static_cast<std::uint8_t>(seed + i * 7);
    }
    return data;
}

// Lists names by index from 0 and stops at the first status other than Success, whether that is
// NoMoreItems or an error. The result keeps enumeration order, so tests can compare it with the
// expected sort order.
std::vector<std::string> ValueNames(RegistryKey& key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; key.EnumValue(i, name) == RegStatus::Success; ++i) {
        names.push_back(name);
    }
    return names;
}

// The members are initialized in declaration order: m_file is built from m_dir, and m_store from
// m_file. Reordering them would build a path from a folder that does not exist yet.
class RegistryStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_file = m_dir / "data/orvante/registry.sqlite3";
    RegistryStore m_store{m_file};

    // Uses EXPECT rather than ASSERT because a function that returns a value cannot use ASSERT. On
    // failure it returns an unopened key, and the test goes on and reports later mismatches.
    RegistryKey Create(const std::string& path) {
        RegistryKey key;
        EXPECT_EQ(m_store.CreateKey(path, key), RegStatus::Success);
        return key;
    }
};

// On a file that does not exist, every lookup fails except the root "", which opens as an empty
// key. The export gives only the header. Nothing may create the store or its folders.
TEST_F(RegistryStoreTest, ReadingAMissingStoreFindsNothingAndCreatesNothing) {
    RegistryKey key;
    EXPECT_EQ(m_store.OpenKey(kProfiles, key), RegStatus::FileNotFound);
    EXPECT_FALSE(key.IsOpen());
    ASSERT_EQ(m_store.OpenKey("", key), RegStatus::Success);
    std::string name;
    EXPECT_EQ(key.EnumValue(0, name), RegStatus::NoMoreItems);
    EXPECT_EQ(key.EnumKey(0, name), RegStatus::NoMoreItems);
    std::uint8_t buffer[4];
    EXPECT_EQ(key.QueryValue("x", buffer), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.DeleteKeyTree("System"), RegStatus::FileNotFound);
    std::string text;
    // An empty path exports the whole tree into the text.
    EXPECT_EQ(RegFile::Write(m_store, "", text), RegStatus::Success);
    EXPECT_EQ(text, "REGEDIT4\n\n");
    // The first folder of m_file below the temporary folder is "data", so its absence shows that
    // no folder at all was made.
    EXPECT_FALSE(std::filesystem::exists(m_dir / "data"));
}

// The optional flag tells a new key from an existing one. The first creation also creates the file
// and its missing folders.
TEST_F(RegistryStoreTest, CreateKeyTellsWhetherItCreatedTheKey) {
    RegistryKey key;
    bool created = false;
    // One call creates every missing component of the path.
    ASSERT_EQ(m_store.CreateKey(kProfiles, key, &created), RegStatus::Success);
    EXPECT_TRUE(created);
    EXPECT_TRUE(key.IsWritable());
    EXPECT_TRUE(std::filesystem::exists(m_file));

    ASSERT_EQ(m_store.CreateKey(kProfiles, key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    // The parents were created along the way and are not new any more.
    ASSERT_EQ(m_store.CreateKey("System\\CurrentControlSet", key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    ASSERT_EQ(m_store.CreateKey(std::string(kProfiles) + "\\Sub", key, &created),
              RegStatus::Success);
    EXPECT_TRUE(created);
    // The root always exists, so asking to create it never reports a new key.
    ASSERT_EQ(m_store.CreateKey("", key, &created), RegStatus::Success);
    EXPECT_FALSE(created);
}

// Keys are matched by name without regard to case. A value written through the second handle is
// read through the first with yet another case, so both handles reach the same key. The root lists
// the key once, spelled as it was first created.
TEST_F(RegistryStoreTest, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
    RegistryKey first = Create("System\\Printers\\Office");
    bool created = true;
    RegistryKey second;
    // Every component differs in case from the first spelling, yet the call finds the existing key
    // instead of making a new one.
    ASSERT_EQ(m_store.CreateKey("SYSTEM\\printers\\OFFICE", second, &created), RegStatus::Success);
    EXPECT_FALSE(created);
    const std::uint8_t port[] = {'L', 'P', 'T', '1', 0};
    ASSERT_EQ(second.SetValue("Port", RegType::Sz, port), RegStatus::Success);
    RegValue value;
    EXPECT_EQ(first.ReadValue("port", value), RegStatus::Success);

    RegistryKey root;
    ASSERT_EQ(m_store.OpenKey("", root), RegStatus::Success);
    std::string name;
    ASSERT_EQ(root.EnumKey(0, name), RegStatus::Success);
    EXPECT_EQ(name, "System");
    EXPECT_EQ(root.EnumKey(1, name), RegStatus::NoMoreItems);
}

// A write whose name differs only in case replaces the data, while the listing keeps the spelling
// the value was first saved under.
TEST_F(RegistryStoreTest, SavingUnderAnotherCaseReplacesTheValueAndKeepsItsName) {
    RegistryKey key = Create(kProfiles);
    ASSERT_EQ(key.SetValue("Photo", RegType::Binary, Bytes(13, 1)), RegStatus::Success);
    ASSERT_EQ(key.SetValue("photo", RegType::Binary, Bytes(13, 2)), RegStatus::Success);
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"Photo"});
    RegValue value;
    ASSERT_EQ(key.ReadValue("PHOTO", value), RegStatus::Success);
    // Seed 2 proves that the second write's bytes replaced the first.
    EXPECT_EQ(value.data, Bytes(13, 2));
    // Only ASCII letters fold: É and é are different names.
    ASSERT_EQ(key.SetValue("\xC3\x89t\xC3\xA9", RegType::Binary, Bytes(1, 1)), RegStatus::Success);
    ASSERT_EQ(key.SetValue("\xC3\xA9t\xC3\xA9", RegType::Binary, Bytes(1, 2)), RegStatus::Success);
    // "Photo" plus the two accented names: three values, because only ASCII letters are folded.
    EXPECT_EQ(ValueNames(key).size(), 3u);
}

// The limit counts characters, not bytes. nonAscii is 260 two-byte characters (520 bytes) and is
// accepted, while nonAscii + "x" is 261 characters and is refused, just like 261 plain letters.
// The empty name and control characters are accepted as well.
TEST_F(RegistryStoreTest, ValueNamesMayHoldAnyCharacterButNulUpTo260) {
    RegistryKey key = Create(kProfiles);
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
        // Each name gets its own seed, so a read that returned another name's data would fail the
        // comparison.
        ASSERT_EQ(key.SetValue(accepted[i], RegType::Binary, Bytes(3, i)), RegStatus::Success);
        RegValue value;
        ASSERT_EQ(key.ReadValue(accepted[i], value), RegStatus::Success);
        EXPECT_EQ(value.data, Bytes(3, i));
    }
    EXPECT_EQ(ValueNames(key).size(), accepted.size());
    EXPECT_EQ(key.SetValue(std::string(261, 'n'), RegType::Binary, Bytes(1, 0)),
              RegStatus::InvalidParameter);
    EXPECT_EQ(key.SetValue(nonAscii + "x", RegType::Binary, Bytes(1, 0)),
              RegStatus::InvalidParameter);
    // The length argument keeps the embedded NUL. Without it the string would end at "nul", which
    // would be a valid name.
    EXPECT_EQ(key.SetValue(std::string("nul\0inside", 10), RegType::Binary, Bytes(1, 0)),
              RegStatus::InvalidParameter);
    // A backslash in a value name is part of the name, not a path.
    RegistryKey sub;
    // Saving "a\\b" created no subkey "a" under the key.
    EXPECT_EQ(m_store.OpenKey(std::string(kProfiles) + "\\a", sub), RegStatus::FileNotFound);
}

// A value that fits is copied and gives Success. A larger one gives MoreData and leaves the buffer
// alone. Either way the stored type and full size are reported. For example, 157 bytes into 156
// reports size 157 and the buffer stays all 0xEE. A zero-size buffer still succeeds for an empty
// value.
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
    RegistryKey key = Create(kProfiles);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.valueSize) + " bytes into " + std::to_string(c.bufferSize));
        const auto data = Bytes(c.valueSize, 5);
        ASSERT_EQ(key.SetValue("v", RegType::Binary, data), RegStatus::Success);
        // The 0xEE fill shows any byte written past the value or on MoreData.
        std::vector<std::uint8_t> buffer(c.bufferSize, 0xEE);
        // type and size start out wrong, so the checks prove that the query itself set them.
        RegType type = RegType::Sz;
        std::size_t size = 12345;
        EXPECT_EQ(key.QueryValue("v", buffer, &type, &size), c.status);
        EXPECT_EQ(type, RegType::Binary);
        EXPECT_EQ(size, c.valueSize);
        std::vector<std::uint8_t> expected(c.bufferSize, 0xEE);
        if (c.status == RegStatus::Success) {
            // Only the first valueSize bytes are expected to change.
            std::copy(data.begin(), data.end(), expected.begin()); // the rest stays as it was
        }
        EXPECT_EQ(buffer, expected);
    }
    std::uint8_t buffer[4];
    EXPECT_EQ(key.QueryValue("missing", buffer), RegStatus::FileNotFound);
}

// The values are written under names "0" to "5" and read back through a second store on the same
// file, using the key name in another case. This shows the data comes from the file, not from the
// first store's memory. An empty binary and the unnamed type numbers 7 and 0xFFFFFFFF must come
// back unchanged.
TEST_F(RegistryStoreTest, TypesAndBytesComeBackAsStored) {
    RegistryKey key = Create("Types");
    const RegValue values[] = {
        {RegType::Sz, {'a', 'b', 0}},
        {RegType::Dword, {0x0a, 0, 0, 0}},
        {RegType::Binary, {}},
        {RegType::Binary, {0, 0, 0xff}},
        {static_cast<RegType>(7), {'x', 0, 0}},
        {static_cast<RegType>(0xFFFFFFFF), {1}},
    };
    for (std::size_t i = 0; i < std::size(values); ++i) {
        ASSERT_EQ(key.SetValue(std::to_string(i), values[i].type, values[i].data),
                  RegStatus::Success);
    }
    RegistryStore other(m_file);
    RegistryKey reader;
    ASSERT_EQ(other.OpenKey("types", reader), RegStatus::Success);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        RegValue value;
        ASSERT_EQ(reader.ReadValue(std::to_string(i), value), RegStatus::Success);
        EXPECT_EQ(value, values[i]) << i;
    }
}

// Deleting matches the name without regard to case. Once the value is gone, any spelling of it
// gives FileNotFound.
TEST_F(RegistryStoreTest, DeletingAValueThatDoesNotExistIsAnError) {
    RegistryKey key = Create(kProfiles);
    ASSERT_EQ(key.SetValue("Photo", RegType::Binary, Bytes(13, 1)), RegStatus::Success);
    EXPECT_EQ(key.DeleteValue("PHOTO"), RegStatus::Success);
    EXPECT_EQ(key.DeleteValue("Photo"), RegStatus::FileNotFound);
    EXPECT_TRUE(ValueNames(key).empty());
}

// The values are listed sorted by their lower-case fold. A listing from a fresh handle matches,
// and any index can be asked for directly. Indexes at or past the count give NoMoreItems, not an
// error.
TEST_F(RegistryStoreTest, EnumerationIsStableAndEndsWithNoMoreItems) {
    RegistryKey key = Create(kProfiles);
    for (const char* name : {"zed", "Alpha", "beta", "_under", "Gamma", "alphabet"}) {
        ASSERT_EQ(key.SetValue(name, RegType::Binary, Bytes(13, 0)), RegStatus::Success);
    }
    // Compared as folded to lower case, so '_' sorts before the letters.
    const std::vector<std::string> expected = {"_under", "Alpha", "alphabet",
                                               "beta",   "Gamma", "zed"};
    // "Alpha" comes before "alphabet" because a shorter prefix sorts first.
    EXPECT_EQ(ValueNames(key), expected);
    RegistryKey again;
    ASSERT_EQ(m_store.OpenKey(kProfiles, again), RegStatus::Success);
    EXPECT_EQ(ValueNames(again), expected);
    std::string name;
    EXPECT_EQ(again.EnumValue(4, name), RegStatus::Success); // no need to start at 0
    EXPECT_EQ(name, "Gamma");
    EXPECT_EQ(again.EnumValue(6, name), RegStatus::NoMoreItems);
    EXPECT_EQ(again.EnumValue(1000, name), RegStatus::NoMoreItems);

    // A walk that deletes every name it meets sees the list it started with.
    for (std::uint32_t i = 0; key.EnumValue(i, name) == RegStatus::Success; ++i) {
        ASSERT_EQ(key.DeleteValue(name), RegStatus::Success);
    }
    EXPECT_EQ(key.EnumValue(0, name), RegStatus::NoMoreItems);
}

// OpenKey gives a handle that can only read: writes and deletes return AccessDenied. After Close,
// every call returns InvalidHandle.
TEST_F(RegistryStoreTest, KeyOpenedForQueryOnlyRefusesWrites) {
    Create(kProfiles);
    RegistryKey key;
    ASSERT_EQ(m_store.OpenKey(kProfiles, key), RegStatus::Success);
    EXPECT_FALSE(key.IsWritable());
    EXPECT_EQ(key.SetValue("x", RegType::Binary, Bytes(1, 0)), RegStatus::AccessDenied);
    EXPECT_EQ(key.DeleteValue("x"), RegStatus::AccessDenied);
    key.Close();
    std::uint8_t buffer[1];
    EXPECT_EQ(key.QueryValue("x", buffer), RegStatus::InvalidHandle);
}

// A path is refused when it has an empty component (a leading, trailing or doubled backslash), a
// control character, or a component longer than 255 characters. Creating and opening check paths
// the same way.
TEST_F(RegistryStoreTest, MalformedKeyPathsAreRefused) {
    const std::string paths[] = {"\\System", "System\\", "System\\\\Printers", "bad\x01name",
                                 std::string(256, 'k')};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        RegistryKey key;
        EXPECT_EQ(m_store.CreateKey(path, key), RegStatus::InvalidParameter);
        EXPECT_EQ(m_store.OpenKey(path, key), RegStatus::InvalidParameter);
    }
    RegistryKey key;
    // 255 characters is the longest component that is accepted.
    EXPECT_EQ(m_store.CreateKey(std::string(255, 'k'), key), RegStatus::Success);
}

// Keys go 512 levels deep below HKEY_LOCAL_MACHINE, no deeper.
TEST_F(RegistryStoreTest, KeysGoAtMost512LevelsDeep) {
    // chain(n) gives n components "k" joined by backslashes, so the path is 2n - 1 characters
    // long.
    const auto chain = [](std::size_t depth) {
        std::string path = "k";
        for (std::size_t i = 1; i < depth; ++i) {
            path += "\\k";
        }
        return path;
    };
    RegistryKey key = Create(chain(512));
    ASSERT_EQ(key.SetValue("deepest", RegType::Dword, Bytes(4, 1)), RegStatus::Success);
    EXPECT_EQ(m_store.OpenKey(chain(512), key), RegStatus::Success);
    // One level past the limit is refused whether creating or opening.
    EXPECT_EQ(m_store.CreateKey(chain(513), key), RegStatus::InvalidParameter);
    EXPECT_EQ(m_store.OpenKey(chain(513), key), RegStatus::InvalidParameter);

    std::vector<std::string_view> names;
    // RegistryPath::Check applies the same limit on its own. When it succeeds, it fills names with
    // one entry per component.
    EXPECT_EQ(RegistryPath::Check(chain(513), names), RegistryPath::Fault::TooDeep);
    EXPECT_EQ(RegistryPath::Check(chain(512), names), RegistryPath::Fault::None);
    EXPECT_EQ(names.size(), 512u);
}

// A store written before keys had a depth limit may hold deeper keys: walking it (as the
// export does) takes no stack per level.
TEST_F(RegistryStoreTest, AStoreDeeperThanTheLimitIsStillWalked) {
    // Creating "Start" makes the file and its tables, so the SQL below can add rows directly.
    Create("Start");
    {
        sqlite3* db = nullptr;
        // The SQL writes 10000 keys named "d" with ids 101 to 10100. The first has parent 1, and
        // key n has parent 99 + n, which is the id of key n - 1; for example id 102 has parent
        // 101. This builds one chain 10000 levels deep.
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
    // keys counts the visits, and deepest keeps the length of the longest path reported.
    std::size_t keys = 0;
    std::size_t deepest = 0;
    ASSERT_EQ(store.VisitTree("",
                              [&](const std::string& path, RegistryKey&) {
                                  ++keys;
                                  deepest = std::max(deepest, path.size());
                                  return RegStatus::Success;
                              }),
              RegStatus::Success)
        << store.Problem();
    EXPECT_EQ(keys, 10002u); // the root, Start and the chain
    // 10000 one-letter names joined by backslashes make 19999 characters. That is only true if the
    // chain starts at the root, not under "Start".
    EXPECT_EQ(deepest, 2 * 10000u - 1);
}

// The walk behind the export goes through every level without recursion.
TEST_F(RegistryStoreTest, VisitingATreeGoesParentsFirstAndSubkeysByName) {
    // Each key is visited before its subkeys, and subkeys go in folded-name order, so "a2" < "b" <
    // "C". Paths use the stored spelling "A" although "a" was asked for. The handle passed to the
    // callback can only read.
    Create("A\\b\\Deep");
    Create("A\\C");
    Create("A\\a2");
    Create("Other");
    std::vector<std::string> seen;
    ASSERT_EQ(m_store.VisitTree("a",
                                [&](const std::string& path, RegistryKey& key) {
                                    EXPECT_FALSE(key.IsWritable());
                                    seen.push_back(path);
                                    return RegStatus::Success;
                                }),
              RegStatus::Success);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "A\\a2", "A\\b", "A\\b\\Deep", "A\\C"}));
    // A start key that does not exist gives FileNotFound before any callback.
    EXPECT_EQ(m_store.VisitTree(
                  "Missing", [](const std::string&, RegistryKey&) { return RegStatus::Success; }),
              RegStatus::FileNotFound);
    // A callback status other than Success stops the walk, and VisitTree returns that status. Here
    // the second visit returns NoMoreItems.
    int visits = 0;
    EXPECT_EQ(m_store.VisitTree("",
                                [&](const std::string&, RegistryKey&) {
                                    return ++visits == 2 ? RegStatus::NoMoreItems
                                                         : RegStatus::Success;
                                }),
              RegStatus::NoMoreItems);
}

// The subtree goes with all its values. "Officer" shares the text prefix but is kept, so matching
// is by whole component. Deleting the root is refused, and deleting twice gives FileNotFound.
TEST_F(RegistryStoreTest, DeletingAKeyTreeRemovesEverythingBelowIt) {
    RegistryKey printer = Create("Print\\Printers\\Office");
    ASSERT_EQ(printer.SetValue("Port", RegType::Sz, Bytes(5, 0)), RegStatus::Success);
    RegistryKey deep = Create("Print\\Printers\\Office\\A\\B\\C");
    ASSERT_EQ(deep.SetValue("x", RegType::Dword, Bytes(4, 0)), RegStatus::Success);
    RegistryKey keep = Create("Print\\Printers\\Officer");
    ASSERT_EQ(keep.SetValue("Port", RegType::Sz, Bytes(5, 0)), RegStatus::Success);

    // The path differs in case from every stored spelling and still matches.
    ASSERT_EQ(m_store.DeleteKeyTree("PRINT\\printers\\office"), RegStatus::Success);
    RegistryKey key;
    EXPECT_EQ(m_store.OpenKey("Print\\Printers\\Office", key), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.OpenKey("Print\\Printers\\Office\\A\\B\\C", key), RegStatus::FileNotFound);
    ASSERT_EQ(m_store.OpenKey("Print\\Printers\\Officer", key), RegStatus::Success);
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"Port"});
    EXPECT_EQ(m_store.DeleteKeyTree("Print\\Printers\\Office"), RegStatus::FileNotFound);
    EXPECT_EQ(m_store.DeleteKeyTree(""), RegStatus::InvalidParameter);

    // A handle to a deleted key reads nothing and cannot write.
    std::uint8_t buffer[8];
    // An old handle to a deleted key reads FileNotFound but writes KeyDeleted, so a writer can
    // tell a deleted key from a missing value.
    EXPECT_EQ(printer.QueryValue("Port", buffer), RegStatus::FileNotFound);
    EXPECT_EQ(printer.SetValue("Port", RegType::Sz, Bytes(5, 0)), RegStatus::KeyDeleted);
    // Recreated, the key starts empty.
    bool created = false;
    ASSERT_EQ(m_store.CreateKey("Print\\Printers\\Office", key, &created), RegStatus::Success);
    EXPECT_TRUE(created);
    EXPECT_TRUE(ValueNames(key).empty());
}

// When the callback returns a status other than Success, every change inside it is undone,
// including a key it created. The callback's status is returned. A callback that returns Success
// commits its change.
TEST_F(RegistryStoreTest, ATransactionKeepsAllOrNothing) {
    RegistryKey key = Create(kProfiles);
    // The EXPECTs inside check that each step succeeded, so the rollback is the only reason the
    // changes disappear.
    const RegStatus status = m_store.Transaction([&] {
        EXPECT_EQ(key.SetValue("a", RegType::Binary, Bytes(13, 0)), RegStatus::Success);
        RegistryKey other;
        EXPECT_EQ(m_store.CreateKey("Other", other), RegStatus::Success);
        return RegStatus::InvalidParameter;
    });
    EXPECT_EQ(status, RegStatus::InvalidParameter);
    EXPECT_TRUE(ValueNames(key).empty());
    RegistryKey other;
    EXPECT_EQ(m_store.OpenKey("Other", other), RegStatus::FileNotFound);

    ASSERT_EQ(m_store.Transaction([&] { return key.SetValue("b", RegType::Binary, Bytes(1, 0)); }),
              RegStatus::Success);
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"b"});
}

// Two stores on one file each see the other's writes at once. Both list the merged names sorted.
TEST_F(RegistryStoreTest, WritesOfOneStoreAreSeenByAnotherOnTheSameFile) {
    RegistryKey key = Create(kProfiles);
    RegistryStore other(m_file);
    RegistryKey otherKey;
    ASSERT_EQ(other.CreateKey(kProfiles, otherKey), RegStatus::Success);
    ASSERT_EQ(key.SetValue("one", RegType::Binary, Bytes(13, 1)), RegStatus::Success);
    ASSERT_EQ(otherKey.SetValue("two", RegType::Binary, Bytes(13, 2)), RegStatus::Success);
    EXPECT_EQ(ValueNames(key), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(ValueNames(otherKey), (std::vector<std::string>{"one", "two"}));
}

// A zero-byte file counts as no store. A read leaves it empty, and the first write turns it into
// the store. This differs from OneByteFile, which is refused.
TEST_F(RegistryStoreTest, AnEmptyFileBecomesTheStoreOnTheFirstWrite) {
    std::filesystem::create_directories(m_file.parent_path());
    WriteFile(m_file, "");
    RegistryKey key;
    EXPECT_EQ(m_store.OpenKey(kProfiles, key), RegStatus::FileNotFound);
    EXPECT_EQ(std::filesystem::file_size(m_file), 0u);
    key = Create(kProfiles);
    ASSERT_EQ(key.SetValue("x", RegType::Binary, Bytes(2, 0)), RegStatus::Success);
    EXPECT_GT(std::filesystem::file_size(m_file), 0u);
}

// A program killed while making the store leaves part of it and a journal: the next
// program rolls it back and makes the store afresh.
TEST_F(RegistryStoreTest, AStoreWhoseMakingWasCutShortIsMadeAfresh) {
    std::filesystem::create_directories(m_file.parent_path());
    // The child opens the file with sqlite3 and starts an exclusive transaction that is never
    // committed, leaving a journal behind. _exit skips exit handlers and destructors in the child,
    // so nothing closes the database first.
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
    // Waiting for the child makes sure its journal and partial pages are in place before the store
    // looks at the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Both conditions of the scenario: a leftover journal and a file with partial content.
    ASSERT_TRUE(std::filesystem::exists(m_file.string() + "-journal"));
    ASSERT_GT(std::filesystem::file_size(m_file), 0u);

    RegistryKey key;
    // The store undoes the unfinished transaction, finds no key and reports no error.
    EXPECT_EQ(m_store.OpenKey(kProfiles, key), RegStatus::FileNotFound) << m_store.Problem();
    key = Create(kProfiles);
    EXPECT_EQ(key.SetValue("x", RegType::Binary, Bytes(2, 0)), RegStatus::Success);
    // Once the store has written to the file, the leftover journal is gone.
    EXPECT_FALSE(std::filesystem::exists(m_file.string() + "-journal"));
}

// A crash, or a copy that left it out, loses the log's index file while the log still holds
// committed changes: a program allowed to write the store finishes the log and finds every
// key; one that may only read says what is wrong, and nothing is written.
TEST_F(RegistryStoreTest, AStoreWhoseLogLostItsIndexFileKeepsEveryCommittedKey) {
    // The first store creates the file; the rows below are then added through a separate sqlite3
    // connection.
    Create(kProfiles);
    const std::filesystem::path copy = m_dir / "copy/registry.sqlite3";
    std::filesystem::create_directories(copy.parent_path());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(m_file.c_str(), &db), SQLITE_OK);
        // With automatic checkpoints turned off, the 300 new keys stay only in the log. Closing
        // the last connection normally moves them into the main file and removes the log, so the
        // copies are taken before sqlite3_close.
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA wal_autocheckpoint = 0;"
                         "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                         " WHERE i < 300) INSERT INTO reg_key (parent, name, fold)"
                         " SELECT 1, CAST('Key ' || i AS BLOB), CAST('key ' || i AS BLOB) FROM n",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // Copied while the log holds the changes, without the index file.
        std::filesystem::copy_file(m_file, copy);
        std::filesystem::copy_file(m_file.string() + "-wal", copy.string() + "-wal");
        sqlite3_close(db);
    }
    ASSERT_GT(std::filesystem::file_size(copy.string() + "-wal"), 0u);
    // The main file's bytes before any store opens it, to show that reading alone changes nothing.
    const std::string mainBefore = ReadFile(copy);

    {
        // Read only, as a user reads the machine store: the present message, nothing made.
        RegistryStore machineOnly(m_dir / "empty.sqlite3", copy);
        RegistryKey key;
        EXPECT_EQ(machineOnly.OpenKey("Key 7", key), RegStatus::FileNotFound);
        EXPECT_FALSE(std::filesystem::exists(copy.string() + "-shm"));
        EXPECT_TRUE(ReadFile(copy) == mainBefore);
    }
    RegistryStore store(copy);
    RegistryKey key;
    // "key 150" is in another case, so the lookup goes through the fold column of the recovered
    // rows.
    for (const char* name : {"Key 1", "key 150", "Key 300"}) {
        EXPECT_EQ(store.OpenKey(name, key), RegStatus::Success) << name << ": " << store.Problem();
    }
    EXPECT_EQ(store.OpenKey(kProfiles, key), RegStatus::Success);
    ASSERT_EQ(store.CreateKey("After", key), RegStatus::Success) << store.Problem();
}

// The registry variable wins when it is set and not empty. Otherwise XDG_DATA_HOME is used if it
// is absolute, with the program's subfolder and file name added. Otherwise HOME/.local/share is
// used. A relative XDG_DATA_HOME is ignored. The default-constructed store uses the same path.
TEST(RegistryStorePath, ComesFromTheEnvironment) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    // The three variables are saved first. Only EXPECTs follow, so the restore loop at the end
    // always runs.
    for (const char* name : {"ORVANTE_REGISTRY", "XDG_DATA_HOME", "HOME"}) {
        const char* value = std::getenv(name);
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }

    setenv("ORVANTE_REGISTRY", "/some/where/reg.db", 1);
    EXPECT_EQ(RegistryStore::DefaultPath(), "/some/where/reg.db");
    // An empty value counts as unset.
    setenv("ORVANTE_REGISTRY", "", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(RegistryStore::DefaultPath(), "/data/orvante/registry.sqlite3");
    unsetenv("ORVANTE_REGISTRY");
    setenv("HOME", "/home/ann", 1);
    setenv("XDG_DATA_HOME", "relative/data", 1);
    EXPECT_EQ(RegistryStore::DefaultPath(), "/home/ann/.local/share/orvante/registry.sqlite3");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(RegistryStore::DefaultPath(), "/home/ann/.local/share/orvante/registry.sqlite3");
    // Path() of a store built without arguments matches DefaultPath().
    EXPECT_EQ(RegistryStore().Path(), "/home/ann/.local/share/orvante/registry.sqlite3");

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

    // Makes a real store: kProfiles plus values "profile i" of 156 bytes each, all in one
    // transaction. The lambda stops at the first failing write and returns its status.
    void MakeStore(std::size_t values) {
        RegistryStore store(m_file);
        RegistryKey key;
        ASSERT_EQ(store.CreateKey(kProfiles, key), RegStatus::Success);
        ASSERT_EQ(store.Transaction([&] {
            for (std::size_t i = 0; i < values; ++i) {
                const RegStatus status =
                    key.SetValue("profile " + std::to_string(i), RegType::Binary, Bytes(156, i));
                if (status != RegStatus::Success) {
                    return status;
                }
            }
            return RegStatus::Success;
        }),
                  RegStatus::Success);
    }

    // Reads the whole file, replaces bytes at offset and writes it all back. The ASSERT keeps the
    // change inside the file, and it is allowed here because the function returns void.
    void Overwrite(std::size_t offset, const std::string& bytes) {
        std::string content = ReadFile(m_file);
        ASSERT_LE(offset + bytes.size(), content.size());
        content.replace(offset, bytes.size(), bytes);
        WriteFile(m_file, content);
    }

    // Every entry point must return StoreUnavailable: opens, creates (including the root), delete,
    // export and an empty transaction. The problem text must hold the given words and the file
    // path on one line, and the file must keep every byte.
    void ExpectRefusedAndUntouched(const std::string& problemWords) {
        const std::string before = ReadFile(m_file);
        RegistryStore store(m_file);
        RegistryKey key;
        bool created = false;
        std::string name;
        std::string text;
        EXPECT_EQ(store.OpenKey(kProfiles, key), RegStatus::StoreUnavailable);
        // created must stay false, because a refused call makes nothing.
        EXPECT_EQ(store.CreateKey(kProfiles, key, &created), RegStatus::StoreUnavailable);
        EXPECT_FALSE(created);
        EXPECT_EQ(store.CreateKey("", key), RegStatus::StoreUnavailable);
        EXPECT_EQ(store.DeleteKeyTree("System"), RegStatus::StoreUnavailable);
        EXPECT_EQ(RegFile::Write(store, "", text), RegStatus::StoreUnavailable);
        EXPECT_EQ(store.Transaction([] { return RegStatus::Success; }),
                  RegStatus::StoreUnavailable);
        EXPECT_EQ(store.OpenKey("", key), RegStatus::StoreUnavailable);
        EXPECT_NE(store.Problem().find(problemWords), std::string::npos) << store.Problem();
        EXPECT_NE(store.Problem().find(m_file.string()), std::string::npos) << store.Problem();
        EXPECT_EQ(store.Problem().find('\n'), std::string::npos);
        EXPECT_TRUE(ReadFile(m_file) == before) << "the file was changed";
    }

    // A damaged store of ours: never written, with a message that says how to recover;
    // reads give what can still be read or say that the store is damaged.
    void ExpectWritesRefusedAndUntouched() {
        const std::string before = ReadFile(m_file);
        RegistryStore store(m_file);
        const auto expectDamagedProblem = [&] {
            EXPECT_NE(store.Problem().find(m_file.string() + " is damaged"), std::string::npos)
                << store.Problem();
            EXPECT_EQ(store.Problem().find('\n'), std::string::npos);
        };
        RegistryKey key;
        const RegStatus opened = store.OpenKey(kProfiles, key);
        if (opened == RegStatus::StoreUnavailable) {
            expectDamagedProblem();
        }
        EXPECT_EQ(store.CreateKey("New key", key), RegStatus::StoreUnavailable);
        expectDamagedProblem();
        EXPECT_NE(store.Problem().find("orvante-reg export"), std::string::npos) << store.Problem();
        EXPECT_EQ(store.Transaction([] { return RegStatus::Success; }),
                  RegStatus::StoreUnavailable);
        if (opened == RegStatus::Success) {
            // CreateKey on a key that can still be read finds it and succeeds, because nothing
            // needs writing. The writes through that handle are refused.
            EXPECT_EQ(store.CreateKey(kProfiles, key), RegStatus::Success); // found, not made
            EXPECT_EQ(key.SetValue("new", RegType::Binary, Bytes(13, 0)),
                      RegStatus::StoreUnavailable);
            EXPECT_EQ(key.DeleteValue("profile 1"), RegStatus::StoreUnavailable);
        }
        EXPECT_EQ(store.DeleteKeyTree("System"), RegStatus::StoreUnavailable);
        EXPECT_TRUE(ReadFile(m_file) == before) << "the file was changed";
    }

    // The root page of a table or index, from the store's schema.
    std::int64_t RootPage(const char* name) {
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

// Plain text is not a SQLite file at all.
TEST_F(ForeignFileTest, TextFile) {
    WriteFile(m_file, "[settings]\nthis is not a database, but it is somebody's file\n");
    ExpectRefusedAndUntouched("is not a SQLite database");
}

// A valid SQLite database with a table that is not the store's.
TEST_F(ForeignFileTest, AnotherProgramsDatabase) {
    test::MakeDatabase(m_file,
                       "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('keep me');");
    ExpectRefusedAndUntouched("another program's database");
}

// The same, but with a log, so the check must not replay or create log files.
TEST_F(ForeignFileTest, AnotherProgramsDatabaseInWalMode) {
    test::MakeDatabase(m_file, "PRAGMA journal_mode = WAL; CREATE TABLE notes (text TEXT);"
                               "INSERT INTO notes VALUES ('keep me');");
    ExpectRefusedAndUntouched("another program's database");
}

// Bytes that SQLite would take for an empty database are still somebody's file.
TEST_F(ForeignFileTest, OneByteFile) {
    // Unlike the empty file, a single byte is left alone and refused.
    WriteFile(m_file, "x");
    ExpectRefusedAndUntouched("is not a SQLite database");
}

// A database that only has its user_version set, with no tables, is still not ours.
TEST_F(ForeignFileTest, DatabaseWithOnlyAUserVersion) {
    test::MakeDatabase(m_file, "PRAGMA user_version = 7;");
    ExpectRefusedAndUntouched("another program's database");
}

// A database marked with a foreign application id.
TEST_F(ForeignFileTest, DatabaseMarkedByAnotherProgram) {
    test::MakeDatabase(m_file, "PRAGMA application_id = 1234;");
    ExpectRefusedAndUntouched("another program's database");
}

TEST_F(ForeignFileTest, StoreOfANewerVersion) {
    MakeStore(1);
    test::MakeDatabase(m_file, "PRAGMA user_version = 2;");
    ExpectRefusedAndUntouched("newer version");
}

TEST_F(ForeignFileTest, StoreWithADamagedPage) {
    MakeStore(200);
    // 200 values of 156 bytes fill more than six 4096-byte pages, so the overwrite below lands
    // inside the file.
    ASSERT_GT(std::filesystem::file_size(m_file), 6 * 4096u);
    // Overwrites the fourth page with one repeated filler byte.
    Overwrite(3 * 4096, std::string(4096, '\x5A'));
    ExpectWritesRefusedAndUntouched();
}

TEST_F(ForeignFileTest, StoreCutShort) {
    MakeStore(200);
    // Truncating to half the size drops the pages at the end.
    std::filesystem::resize_file(m_file, std::filesystem::file_size(m_file) / 2);
    ExpectWritesRefusedAndUntouched();
}

// Damage that only the whole-file check finds: the key index names a key differently
// from the key table. Lookups through the index miss the key; the export, which reads the
// key table itself, still gives everything.
TEST_F(ForeignFileTest, StoreWithADamagedIndex) {
    // The export taken before the damage is the baseline the damaged store must still give.
    MakeStore(3);
    std::string exported;
    {
        RegistryStore store(m_file);
        ASSERT_EQ(RegFile::Write(store, "", exported), RegStatus::Success);
    }
    // The root page of the unique index on reg_key. The byte offset (page - 1) * 4096 assumes
    // 4096-byte pages.
    const std::int64_t page = RootPage("sqlite_autoindex_reg_key_1");
    ASSERT_GT(page, 1);
    std::string content = ReadFile(m_file);
    const std::size_t start = static_cast<std::size_t>(page - 1) * 4096;
    // The key's folded name is stored in the index entry. Changing its first letter makes the
    // index disagree with the key table.
    const std::size_t at = content.find("color profiles", start);
    ASSERT_LT(at, start + 4096) << "the index entry is on its root page";
    content[at] = 'k';
    WriteFile(m_file, content);

    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(m_file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        char* verdict = nullptr;
        // Keeps the first column of the result row. A lambda with no captures converts to the
        // plain function pointer that sqlite3_exec needs.
        const auto first = [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        };
        std::string quick;
        // quick_check does not compare index entries with table rows, so it still says "ok". Only
        // a full check finds this damage.
        sqlite3_exec(db, "PRAGMA quick_check", first, &quick, &verdict);
        sqlite3_free(verdict);
        sqlite3_close(db);
        ASSERT_EQ(quick, "ok") << "the damage must pass the quick check";
    }

    ExpectWritesRefusedAndUntouched();
    RegistryStore store(m_file);
    std::string text;
    // The export reads the key table directly, so it is unaffected and matches the baseline.
    ASSERT_EQ(RegFile::Write(store, "", text), RegStatus::Success) << store.Problem();
    EXPECT_EQ(text, exported);
}

TEST_F(ForeignFileTest, StoreWithADamagedHeader) {
    MakeStore(1);
    // The 16 bytes replace the SQLite file header string, so SQLite no longer sees a database.
    Overwrite(0, "Not SQLite here!");
    ExpectRefusedAndUntouched("is not a SQLite database");
}

// A file stands where a folder is needed. Reading gives FileNotFound without trying to create
// anything; writing gives StoreUnavailable with the reason.
TEST(RegistryStoreUnavailable, WhenItsFolderCannotBeCreated) {
    TempDir dir;
    WriteFile(dir / "file", "a file where a folder should be");
    RegistryStore store(dir / "file/orvante/registry.sqlite3");
    RegistryKey key;
    EXPECT_EQ(store.OpenKey(kProfiles, key), RegStatus::FileNotFound);
    EXPECT_EQ(store.CreateKey(kProfiles, key), RegStatus::StoreUnavailable);
    EXPECT_NE(store.Problem().find("cannot create the folder"), std::string::npos)
        << store.Problem();
}

// A store path that is a folder is refused for both reading and writing.
TEST(RegistryStoreUnavailable, WhenItIsAFolder) {
    TempDir dir;
    RegistryStore store(dir.Path());
    RegistryKey key;
    EXPECT_EQ(store.OpenKey(kProfiles, key), RegStatus::StoreUnavailable);
    EXPECT_EQ(store.CreateKey(kProfiles, key), RegStatus::StoreUnavailable);
    EXPECT_NE(store.Problem().find("not a regular file"), std::string::npos) << store.Problem();
}

// The user's store over the machine store: an administrator writes the machine file alone,
// a user works on both.
using Read = std::variant<RegStatus, std::vector<std::uint8_t>>;

// m_user is built with the user file first and the machine file second. Neither file exists until
// a test writes it.
class LayeredStoreTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_machineFile = m_dir / "machine/registry.sqlite3";
    std::filesystem::path m_userFile = m_dir / "user/registry.sqlite3";
    RegistryStore m_user{m_userFile, m_machineFile};

    // The administrator's command: a program of its own that is gone again afterwards, so
    // the machine file alone holds its values.
    void SetAsAdministrator(const std::string& path, const std::string& name, std::uint8_t seed) {
        RegistryStore admin(m_machineFile);
        set(admin, path, name, seed);
    }
    Read ReadAsAdministrator(const std::string& path, const std::string& name) {
        RegistryStore admin(m_machineFile);
        return ReadValueOf(admin, path, name);
    }
    // The machine's files, which no user's operation may change.
    std::string MachineFiles() const {
        EXPECT_FALSE(std::filesystem::exists(m_machineFile.string() + "-wal"));
        EXPECT_FALSE(std::filesystem::exists(m_machineFile.string() + "-shm"));
        return ReadFile(m_machineFile);
    }

    // A failing ASSERT leaves only this helper, so the calling test goes on.
    static void set(RegistryStore& store, const std::string& path, const std::string& name,
                    std::uint8_t seed) {
        RegistryKey key;
        ASSERT_EQ(store.CreateKey(path, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue(name, RegType::Binary, Bytes(3, seed)), RegStatus::Success);
    }
    // The value as the store reads it, or the status that stopped the read.
    static Read ReadValueOf(RegistryStore& store, const std::string& path,
                            const std::string& name) {
        RegistryKey key;
        RegValue value;
        RegStatus status = store.OpenKey(path, key);
        if (status == RegStatus::Success) {
            status = key.ReadValue(name, value);
        }
        if (status != RegStatus::Success) {
            return status;
        }
        // queryValue gives the same, into a buffer.
        std::array<std::uint8_t, 16> buffer{};
        std::size_t size = 0;
        EXPECT_EQ(key.QueryValue(name, buffer, nullptr, &size), RegStatus::Success);
        EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + size), value.data);
        return value.data;
    }
    static std::string Exported(RegistryStore& store) {
        std::string text;
        EXPECT_EQ(RegFile::Write(store, "", text), RegStatus::Success);
        return text;
    }
};

// Values written under a different case override the machine's, while other machine values show
// through. The names of both layers are listed once each, sorted by fold, with the user's spelling
// where the user holds the name. The machine file keeps every byte, and later machine changes show
// where the user has no value.
TEST_F(LayeredStoreTest, AUserReadsTheAdministratorsValuesAndWritesOnlyTheirOwn) {
    SetAsAdministrator("Print\\Printers\\Office", "Port", 1);
    SetAsAdministrator("Print\\Printers\\Office", "Shared", 2);
    SetAsAdministrator("Print\\Monitors\\Ports\\NET1:", "IPAddress", 3);
    const std::string machineBefore = MachineFiles();

    // Before the user saved anything: the machine's values, the user's file not made.
    EXPECT_EQ(ReadValueOf(m_user, "print\\printers\\OFFICE", "port"), Read(Bytes(3, 1)));
    // Reading through the layers must not create the user's file.
    EXPECT_FALSE(std::filesystem::exists(m_userFile));

    // The user's value of the same name wins; the names of both are listed, each once.
    set(m_user, "PRINT\\Printers\\Office", "PORT", 9);
    set(m_user, "Print\\Printers\\Office", "Own", 8);
    set(m_user, "Print\\Printers\\Home", "Port", 7);
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Printers\\Office", "Port"), Read(Bytes(3, 9)));
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Printers\\Office", "Shared"), Read(Bytes(3, 2)));
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Monitors\\Ports\\NET1:", "IPAddress"), Read(Bytes(3, 3)));
    RegistryKey office;
    ASSERT_EQ(m_user.OpenKey("Print\\Printers\\Office", office), RegStatus::Success);
    // "PORT" keeps the user's spelling, while "Shared" comes from the machine.
    EXPECT_EQ(ValueNames(office), (std::vector<std::string>{"Own", "PORT", "Shared"}));
    RegistryKey printers;
    ASSERT_EQ(m_user.OpenKey("Print\\Printers", printers), RegStatus::Success);
    std::vector<std::string> keys;
    std::string name;
    for (std::uint32_t i = 0; printers.EnumKey(i, name) == RegStatus::Success; ++i) {
        keys.push_back(name);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"Home", "Office"}));
    std::string spelled;
    // "PRINT" comes from the user's spelling of that key, and the deeper components come from the
    // machine's. Where a key exists in both layers, the user's spelling wins.
    ASSERT_EQ(m_user.SpelledPath("print\\monitors\\ports\\net1:", spelled), RegStatus::Success);
    EXPECT_EQ(spelled, "PRINT\\Monitors\\Ports\\NET1:");

    // An export shows the merged tree.
    EXPECT_EQ(Exported(m_user), "REGEDIT4\n\n"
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
    EXPECT_TRUE(MachineFiles() == machineBefore) << "the machine store was changed";
    EXPECT_EQ(ReadAsAdministrator("Print\\Printers\\Office", "Port"), Read(Bytes(3, 1)));
    // The administrator sees only the machine layer, never the user's values.
    EXPECT_EQ(ReadAsAdministrator("Print\\Printers\\Office", "Own"), Read(RegStatus::FileNotFound));
    EXPECT_EQ(ReadAsAdministrator("Print\\Printers\\Home", "Port"), Read(RegStatus::FileNotFound));
    // A later change of the administrator's shows where the user has no value of their own.
    SetAsAdministrator("Print\\Printers\\Office", "Shared", 4);
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Printers\\Office", "Shared"), Read(Bytes(3, 4)));
}

// Deleting a value or key that only the machine holds returns AccessDenied. The message repeats
// the name and path as given, prefixed with HKEY_LOCAL_MACHINE, and names the machine file.
// Missing names give FileNotFound. Neither store changes. Deleting the user's own value shows the
// machine's again.
TEST_F(LayeredStoreTest, DeletingWhatOnlyTheMachineHoldsIsRefusedAndChangesNothing) {
    SetAsAdministrator("Print\\Printers\\Office", "Port", 1);
    SetAsAdministrator("Print\\Printers\\Office", "Shared", 2);
    SetAsAdministrator("Print\\Printers\\Lab", "Port", 3);
    // A user who never saved anything: refused, and no store of theirs is made to say so.
    EXPECT_EQ(m_user.DeleteValue("print\\printers\\office", "SHARED"), RegStatus::AccessDenied);
    EXPECT_NE(m_user.Problem().find("the value \"SHARED\" of "
                                    "HKEY_LOCAL_MACHINE\\print\\printers\\office belongs to the "
                                    "machine store " +
                                    m_machineFile.string()),
              std::string::npos)
        << m_user.Problem();
    EXPECT_EQ(m_user.DeleteValue("Print\\Printers\\Office", "Missing"), RegStatus::FileNotFound);
    EXPECT_EQ(m_user.DeleteValue("Print\\Printers\\Missing", "Port"), RegStatus::FileNotFound);
    // None of the refused or failed deletes created a user file.
    EXPECT_FALSE(std::filesystem::exists(m_userFile));
    set(m_user, "Print\\Printers\\Office", "Port", 9);
    const std::string machineBefore = MachineFiles();
    // A store on the user file alone exports only the user layer, so the check is not hidden by
    // the machine's values.
    const auto userStore = [&] {
        RegistryStore alone(m_userFile);
        return Exported(alone);
    };
    const std::string userBefore = userStore();

    RegistryKey office;
    // CreateKey finds the key in the user layer and gives a handle that can write.
    ASSERT_EQ(m_user.CreateKey("Print\\Printers\\Office", office), RegStatus::Success);
    EXPECT_EQ(office.DeleteValue("shared"), RegStatus::AccessDenied);
    EXPECT_NE(
        m_user.Problem().find("\"shared\" belongs to the machine store " + m_machineFile.string()),
        std::string::npos)
        << m_user.Problem();
    EXPECT_NE(m_user.Problem().find("only the administrator"), std::string::npos);
    EXPECT_EQ(m_user.DeleteKeyTree("print\\printers\\office\\missing"), RegStatus::FileNotFound);
    // Lab exists only in the machine layer, so deleting its tree is refused, not reported as
    // missing.
    EXPECT_EQ(m_user.DeleteKeyTree("print\\printers\\LAB"), RegStatus::AccessDenied);
    EXPECT_NE(m_user.Problem().find("HKEY_LOCAL_MACHINE\\print\\printers\\LAB belongs to the "
                                    "machine store"),
              std::string::npos)
        << m_user.Problem();
    EXPECT_EQ(office.DeleteValue("Missing"), RegStatus::FileNotFound);
    EXPECT_EQ(userStore(), userBefore) << "the user's store was changed";
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Printers\\Office", "Shared"), Read(Bytes(3, 2)));

    EXPECT_EQ(m_user.DeleteValue("Print\\Printers\\Office", "Shared"), RegStatus::AccessDenied);
    // The empty value name is a lookup like any other, and Lab has no unnamed value.
    EXPECT_EQ(m_user.DeleteValue("Print\\Printers\\Lab", ""), RegStatus::FileNotFound);

    // Deleting the user's own value of a name shows the machine's again.
    EXPECT_EQ(office.DeleteValue("Port"), RegStatus::Success);
    EXPECT_EQ(ReadValueOf(m_user, "Print\\Printers\\Office", "Port"), Read(Bytes(3, 1)));
    EXPECT_EQ(ReadAsAdministrator("Print\\Printers\\Office", "Port"), Read(Bytes(3, 1)));
    EXPECT_EQ(ReadAsAdministrator("Print\\Printers\\Lab", "Port"), Read(Bytes(3, 3)));
    EXPECT_TRUE(MachineFiles() == machineBefore) << "the machine store was changed";
}

// A machine file that is missing, plain text, a folder or another program's database is treated as
// an empty layer. The user store then behaves as if alone, and the machine file is neither removed
// nor replaced.
TEST_F(LayeredStoreTest, AMissingOrUnreadableMachineStoreReadsAsEmpty) {
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>>
        machines = {
            {"missing", [](const std::filesystem::path&) {}},
            {"a text file",
             [](const std::filesystem::path& file) { WriteFile(file, "not a store"); }},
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
        // Each case gets its own folder, so the user file starts absent every time.
        RegistryStore user(dir / "user.sqlite3", machineFile);
        set(user, "Print\\Printers\\Office", "Port", 5);
        EXPECT_EQ(ReadValueOf(user, "Print\\Printers\\Office", "Port"), Read(Bytes(3, 5)));
        RegistryKey office;
        ASSERT_EQ(user.CreateKey("Print\\Printers\\Office", office), RegStatus::Success);
        EXPECT_EQ(ValueNames(office), (std::vector<std::string>{"Port"}));
        EXPECT_EQ(office.DeleteValue("Other"), RegStatus::FileNotFound);
        EXPECT_EQ(Exported(user), "REGEDIT4\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print]\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print\\Printers]\n\n"
                                  "[HKEY_LOCAL_MACHINE\\Print\\Printers\\Office]\n"
                                  "\"Port\"=hex:05,0c,13\n\n");
        EXPECT_EQ(office.DeleteValue("Port"), RegStatus::Success);
        // Print exists only in the user layer, so deleting its tree succeeds.
        EXPECT_EQ(user.DeleteKeyTree("Print"), RegStatus::Success);
        EXPECT_EQ(user.OpenKey("Print", office), RegStatus::FileNotFound);
        // Whatever stood at the machine path is still there afterwards.
        EXPECT_EQ(std::filesystem::exists(machineFile), what != "missing");
    }
}

// The system variable wins when it is set and not empty; otherwise the build-time default is used.
TEST(RegistryStorePath, TheMachineStoreComesFromTheEnvironment) {
    const char* old = std::getenv("ORVANTE_SYSTEM_REGISTRY");
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("ORVANTE_SYSTEM_REGISTRY", "/some/where/machine.db", 1);
    EXPECT_EQ(RegistryStore::SystemPath(), "/some/where/machine.db");
    setenv("ORVANTE_SYSTEM_REGISTRY", "", 1);
    EXPECT_EQ(RegistryStore::SystemPath(), kDefaultMachineStore);
    unsetenv("ORVANTE_SYSTEM_REGISTRY");
    EXPECT_EQ(RegistryStore::SystemPath(), kDefaultMachineStore);
    // When it was unset before, it is already unset here, so only a saved value needs restoring.
    if (saved) {
        setenv("ORVANTE_SYSTEM_REGISTRY", saved->c_str(), 1);
    }
}

} // namespace

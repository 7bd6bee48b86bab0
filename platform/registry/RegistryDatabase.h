#pragma once

#include "platform/registry/RegistryTypes.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace orvante {

// The SQLite connection behind a RegistryStore and the keys opened from it. Internal to
// the store: callers use RegistryStore and RegistryKey.
//
// The file is opened on first use. Only a missing or empty file becomes a new store, and
// only for a write. An existing file is first looked at through a view that writes
// nothing and creates no file, so that another program's database or a file that is no
// database at all is left exactly as it was. The same view serves reads when this user
// may not write the store (another user's file, a read-only mount) or when a writable
// connection cannot start (a full disk). Before the first write through a connection the
// whole file is checked, so that a damaged store is not made worse. A database opened
// for reading only never opens a writable connection: it reads through the view.
class RegistryDatabase {
public:
    static constexpr std::int64_t RootKey = 1;

    struct KeyRow {
        std::int64_t id = 0;
        std::int64_t parent = 0;
        std::string name;
        std::string fold;
    };

    enum class Access { ReadWrite, ReadOnly };

    explicit RegistryDatabase(std::filesystem::path file, Access access = Access::ReadWrite);
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    const std::string& problem() const { return m_problem; }
    // Refuses to delete what (a key's full name, a value's quoted name) that only the
    // machine store machine holds: AccessDenied, with problem() saying so.
    RegStatus denyMachineOwned(const std::string& what, const RegistryDatabase& machine);

    // Success when the store is open; FileNotFound when the file does not exist and
    // create is false; StoreUnavailable (with problem() saying why) otherwise.
    RegStatus open(bool create);

    // Runs work inside one IMMEDIATE transaction, or directly when one is already open.
    RegStatus write(const std::function<RegStatus()>& work);
    // Runs work against one snapshot of the store; a missing store is not created.
    RegStatus read(const std::function<RegStatus()>& work);

    // The key that names lead to from the key from; spelled, when given, receives the
    // names as the keys were created, joined by '\'. Opens the store as needed; in a
    // missing store only the root is found.
    RegStatus findPath(std::int64_t from, const std::vector<std::string_view>& names,
                       std::int64_t& id, std::string* spelled = nullptr);
    // The same, creating the keys that are missing in one transaction; created, when
    // given, tells whether the last key had to be made.
    RegStatus createPath(std::int64_t from, const std::vector<std::string_view>& names,
                         std::int64_t& id, bool* created = nullptr);

    // The operations below expect open() to have succeeded.
    // spelling, when given, receives the name as the key was created.
    RegStatus findKey(std::int64_t parent, std::string_view name, std::int64_t& id,
                      std::string* spelling = nullptr);
    RegStatus insertKey(std::int64_t parent, std::string_view name, std::int64_t& id);
    RegStatus deleteTree(std::int64_t id);
    RegStatus keyNames(std::int64_t key, std::vector<std::string>& names);
    // Every key, read by one pass over the key table rather than through its index.
    RegStatus allKeys(std::vector<KeyRow>& keys);

    RegStatus queryValue(std::int64_t key, std::string_view name, std::span<std::uint8_t> buffer,
                         RegType* type, std::size_t* size);
    RegStatus readValue(std::int64_t key, std::string_view name, RegValue& value);
    RegStatus setValue(std::int64_t key, std::string_view name, RegType type,
                       std::span<const std::uint8_t> data);
    RegStatus deleteValue(std::int64_t key, std::string_view name);
    RegStatus valueNames(std::int64_t key, std::vector<std::string>& names);

private:
    enum Statement {
        FindKey,
        InsertKey,
        KeyNames,
        AllKeys,
        DeleteTreeValues,
        DeleteTreeKeys,
        QueryValue,
        SetValue,
        DeleteValue,
        ValueNames,
        StatementCount,
    };

    // What the store's files looked like at one moment.
    struct FileState {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t modified = 0, changed = 0; // nanoseconds
        bool operator==(const FileState&) const = default;
    };
    struct StoreFiles {
        FileState store, wal, shm, journal;
        bool operator==(const StoreFiles&) const = default;
    };
    StoreFiles look() const;

    RegStatus openExisting(bool create);
    RegStatus openView();
    RegStatus openWalView();
    RegStatus openCopy(const StoreFiles& before, bool& changed);
    bool viewIsCurrent() const;
    RegStatus connectForWriting();
    RegStatus openWritable();
    RegStatus createStore();
    RegStatus useWal();
    RegStatus checkOwnership();
    RegStatus checkWholeFile();
    std::string writeDenied() const;
    void closeConnection();
    sqlite3_stmt* statement(Statement which);
    // Runs a prepared statement: bind sets its parameters, row sees each result row.
    // FileNotFound when row is given and there was no row.
    RegStatus run(Statement which, const std::function<void(sqlite3_stmt*)>& bind,
                  const std::function<void(sqlite3_stmt*)>& row = {});
    RegStatus names(Statement which, std::int64_t key, std::vector<std::string>& names);
    RegStatus unavailable(std::string problem);
    RegStatus failed(int rc);
    int exec(const char* sql);

    std::filesystem::path m_path;
    Access m_access;
    sqlite3* m_db = nullptr;
    bool m_broken = false;
    // The connection reads through a view and cannot write.
    bool m_view = false;
    bool m_walView = false;
    // The whole file passed the check before this connection's first write.
    bool m_wholeFileChecked = false;
    StoreFiles m_viewFiles;
    std::string m_problem;
    std::array<sqlite3_stmt*, StatementCount> m_statements{};
};

} // namespace orvante

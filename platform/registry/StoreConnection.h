#pragma once

#include "platform/registry/RegistryTypes.h"
#include "platform/registry/SqliteHandles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace orvante {

// How a store file is opened: the riskiest part of the store, kept apart so that it can be
// read and tested on its own. Internal to the store: callers use RegistryStore.
//
// The file is opened on first use. Only a missing or empty file becomes a new store, and
// only for a write. An existing file is first looked at through a view that writes
// nothing and creates no file, so that another program's database or a file that is no
// database at all is left exactly as it was. The same view serves reads when this user
// may not write the store (another user's file, a read-only mount) or when a writable
// connection cannot start (a full disk). Before the first write through a connection the
// whole file is checked (CheckWholeFile), so that a damaged store is not made worse. A
// connection opened for reading only never becomes writable: it reads through the view.
class StoreConnection {
public:
    enum class Access { ReadWrite, ReadOnly };

    // The schema's root key, made with the store.
    static constexpr std::int64_t kRootKey = 1;

    explicit StoreConnection(std::filesystem::path file, Access access = Access::ReadWrite);
    ~StoreConnection();
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    const std::string& Problem() const { return m_problem; }

    // Success when the store is open; FileNotFound when the file does not exist (or is
    // empty) and create is false; StoreUnavailable (with Problem() saying why) otherwise.
    // With create, the connection can write.
    RegStatus Open(bool create);
    // The open connection, null before Open succeeded.
    sqlite3* Db() const { return m_db.get(); }
    // Whether the connection reads through a view that cannot write.
    bool IsView() const { return m_view; }

    // Checks the whole file once per connection, before its first write: StoreUnavailable
    // with the damage and the way to recover in Problem() when the file is damaged.
    RegStatus CheckWholeFile();

    // A statement prepared once per connection; which is the caller's index of sql.
    sqlite3_stmt* Prepared(std::size_t which, const char* sql);

    // Records problem and returns StoreUnavailable.
    RegStatus Unavailable(std::string problem);
    // Records why another status than StoreUnavailable failed (AccessDenied).
    void SetProblem(std::string problem) { m_problem = std::move(problem); }
    // The status and problem for a failed SQLite call; a damaged file, a full disk or an
    // I/O error make the next Open look at the file afresh.
    RegStatus Failed(int rc);
    int Exec(const char* sql);

    // The damage message: what is wrong, that nothing is written, and the commands that
    // save what can be read into a new store.
    static std::string DamagedProblem(const std::string& path, std::string detail);

private:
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
    StoreFiles Look() const;

    RegStatus OpenExisting(bool create);
    RegStatus OpenView();
    RegStatus OpenWalView();
    RegStatus OpenCopy(const StoreFiles& before, bool& changed);
    bool ViewIsCurrent() const;
    // Whether the file's header names this store, read without taking a lock.
    bool HeaderIsOurs() const;
    RegStatus ConnectForWriting();
    RegStatus OpenWritable();
    RegStatus CreateStore();
    RegStatus UseWal();
    RegStatus CheckOwnership();
    std::string WriteDenied() const;
    // Why the administrator must not follow the path, or empty: a link on it that another
    // user owns could point anywhere.
    std::string ForeignLink() const;
    void Close();

    std::filesystem::path m_path;
    Access m_access;
    SqliteConnection m_db;
    std::vector<SqliteStatement> m_statements;
    bool m_broken = false;
    // The connection reads through a view and cannot write.
    bool m_view = false;
    bool m_walView = false;
    // The whole file passed the check before this connection's first write.
    bool m_wholeFileChecked = false;
    StoreFiles m_viewFiles;
    std::string m_problem;
};

} // namespace orvante

#include "platform/registry/RegistryDatabase.h"

#include "platform/registry/RegistryPath.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace orvante {

namespace {

// Marks the file as ours ("OREG"), so another program's database is never taken over.
constexpr std::int64_t ApplicationId = 0x4F524547;
constexpr std::int64_t SchemaVersion = 1;
// Another program writing holds the lock for milliseconds; waiting beats failing.
constexpr int BusyTimeoutMs = 5000;
// How often a reader without a lock of its own looks again at a store being written.
constexpr auto RetryPause = std::chrono::milliseconds(2);

// The whole store, made in one transaction so that no other program ever sees a file
// that holds part of it.
constexpr const char* SchemaSql = R"sql(
CREATE TABLE reg_key (
    id INTEGER PRIMARY KEY,
    parent INTEGER REFERENCES reg_key (id),
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    UNIQUE (parent, fold)
);
INSERT INTO reg_key (id, parent, name, fold) VALUES (1, NULL, X'', X'');
CREATE TABLE reg_value (
    key_id INTEGER NOT NULL REFERENCES reg_key (id),
    name BLOB NOT NULL,
    fold BLOB NOT NULL,
    type INTEGER NOT NULL,
    data BLOB NOT NULL,
    PRIMARY KEY (key_id, fold)
) WITHOUT ROWID;
PRAGMA application_id = 1330791751;
PRAGMA user_version = 1;
)sql";
static_assert(ApplicationId == 1330791751);

constexpr const char* StatementSql[] = {
    // FindKey
    "SELECT id, name FROM reg_key WHERE parent = ?1 AND fold = ?2",
    // InsertKey
    "INSERT INTO reg_key (parent, name, fold) VALUES (?1, ?2, ?3)",
    // KeyNames
    "SELECT name FROM reg_key WHERE parent = ?1 ORDER BY fold",
    // AllKeys
    "SELECT id, parent, name, fold FROM reg_key NOT INDEXED",
    // DeleteTreeValues
    "WITH RECURSIVE tree (id) AS (SELECT ?1 UNION ALL"
    " SELECT reg_key.id FROM reg_key JOIN tree ON reg_key.parent = tree.id)"
    " DELETE FROM reg_value WHERE key_id IN tree",
    // DeleteTreeKeys
    "WITH RECURSIVE tree (id) AS (SELECT ?1 UNION ALL"
    " SELECT reg_key.id FROM reg_key JOIN tree ON reg_key.parent = tree.id)"
    " DELETE FROM reg_key WHERE id IN tree",
    // QueryValue
    "SELECT type, data FROM reg_value WHERE key_id = ?1 AND fold = ?2",
    // SetValue: a name that differs only in case replaces the value and keeps its name.
    "INSERT INTO reg_value (key_id, name, fold, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT (key_id, fold) DO UPDATE SET type = excluded.type, data = excluded.data",
    // DeleteValue
    "DELETE FROM reg_value WHERE key_id = ?1 AND fold = ?2",
    // ValueNames
    "SELECT name FROM reg_value WHERE key_id = ?1 ORDER BY fold",
};

// Resets a statement when the operation that used it ends, whichever way.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

int bindBytes(sqlite3_stmt* statement, int index, const void* data, std::size_t size) {
    // A null pointer would bind NULL; an empty name or value must stay an empty blob.
    if (size == 0) {
        return sqlite3_bind_zeroblob(statement, index, 0);
    }
    return sqlite3_bind_blob64(statement, index, data, size, SQLITE_STATIC);
}

int bindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return bindBytes(statement, index, text.data(), text.size());
}

std::string columnString(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// The first column of the first row of sql, as an integer or as text.
int pragmaResult(sqlite3* db, const char* sql, std::int64_t* value, std::string* text = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            if (value) {
                *value = sqlite3_column_int64(statement, 0);
            }
            if (text) {
                const auto* result = sqlite3_column_text(statement, 0);
                *text = result ? reinterpret_cast<const char*>(result) : "";
            }
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

enum class Ownership { Ours, Newer, Foreign, NoDatabase };

// Reads who the database belongs to. Only reads, so it is safe on any file; the caller
// holds a transaction so that the answers belong together.
int ownership(sqlite3* db, Ownership& owner) {
    std::int64_t pages = 0, applicationId = 0, version = 0;
    int rc = pragmaResult(db, "PRAGMA page_count", &pages);
    if (rc == SQLITE_OK) {
        rc = pragmaResult(db, "PRAGMA application_id", &applicationId);
    }
    if (rc == SQLITE_OK) {
        rc = pragmaResult(db, "PRAGMA user_version", &version);
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (pages == 0) {
        owner = Ownership::NoDatabase; // a file with bytes that SQLite takes for no database
    } else if (applicationId == ApplicationId) {
        owner = version > SchemaVersion ? Ownership::Newer : Ownership::Ours;
    } else {
        owner = Ownership::Foreign;
    }
    return SQLITE_OK;
}

// A damaged store is never written; what it still holds can be saved.
std::string damagedProblem(const std::string& path, std::string detail) {
    std::replace(detail.begin(), detail.end(), '\n', ' '); // one line
    return path + " is damaged (" + detail +
           "); it is not written to. To recover, save what can be read with "
           "\"orvante-reg export > saved.reg\", move the file aside and "
           "\"orvante-reg import saved.reg\" into a new store";
}

std::string ownershipProblem(const std::string& path, Ownership owner) {
    switch (owner) {
    case Ownership::Ours:
        break;
    case Ownership::Newer:
        return path + " was written by a newer version of the registry store";
    case Ownership::Foreign:
        return path + " is another program's database; it is left untouched";
    case Ownership::NoDatabase:
        return path + " is not a SQLite database; it is left untouched";
    }
    return {};
}

// Opens the journal and write-ahead log of a database that exist, but never creates them:
// a reader that may not write the store must leave no file of its own beside it.
int openWithoutCreating(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                        int* outFlags) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if (!(flags & SQLITE_OPEN_MAIN_DB)) {
        flags &= ~SQLITE_OPEN_CREATE;
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

const char* noCreateVfs() {
    static sqlite3_vfs vfs;
    static std::once_flag registered;
    std::call_once(registered, [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        vfs = *base;
        vfs.pNext = nullptr;
        vfs.zName = "orvante-no-create";
        vfs.pAppData = base;
        vfs.xOpen = openWithoutCreating;
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

std::string fileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#' || static_cast<unsigned char>(c) < 0x20) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + '?' + parameters;
}

// The whole main file of db, read at once through the descriptor SQLite opened for it,
// into memory from sqlite3_malloc64 (null for an empty file).
int readWholeFile(sqlite3* db, unsigned char*& bytes, sqlite3_int64& size) {
    bytes = nullptr;
    size = 0;
    sqlite3_file* file = nullptr;
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    if (rc == SQLITE_OK && (!file || !file->pMethods)) {
        rc = SQLITE_CANTOPEN;
    }
    if (rc == SQLITE_OK) {
        rc = file->pMethods->xFileSize(file, &size);
    }
    if (rc != SQLITE_OK || size <= 0) {
        return rc;
    }
    bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    if (!bytes) {
        return SQLITE_NOMEM;
    }
    // xRead takes an int: a large file is read in parts.
    constexpr sqlite3_int64 Part = 1 << 30;
    for (sqlite3_int64 done = 0; rc == SQLITE_OK && done < size; done += Part) {
        rc = file->pMethods->xRead(file, bytes + done,
                                   static_cast<int>(std::min(Part, size - done)), done);
    }
    if (rc != SQLITE_OK) {
        sqlite3_free(bytes);
        bytes = nullptr;
    }
    return rc;
}

} // namespace

RegistryDatabase::RegistryDatabase(std::filesystem::path file, Access access)
    : m_path(std::move(file)), m_access(access) {}

RegistryDatabase::~RegistryDatabase() {
    closeConnection();
}

RegStatus RegistryDatabase::open(bool create) {
    if (m_db && !m_broken) {
        if (!m_view) {
            return RegStatus::Success;
        }
        if (!create && (!sqlite3_get_autocommit(m_db) || viewIsCurrent())) {
            return RegStatus::Success;
        }
        if (create && !sqlite3_get_autocommit(m_db)) {
            return unavailable(m_path.string() + " cannot be written while it is being read");
        }
    }
    closeConnection();

    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) {
            return unavailable(m_path.string() + ": " + std::strerror(error));
        }
        if (!create) {
            return RegStatus::FileNotFound;
        }
        const std::filesystem::path folder = m_path.parent_path();
        std::error_code ec;
        if (!folder.empty()) {
            std::filesystem::create_directories(folder, ec);
        }
        if (ec) {
            return unavailable("cannot create the folder " + folder.string() + ": " + ec.message());
        }
        return createStore();
    }
    if (!S_ISREG(info.st_mode)) {
        return unavailable(m_path.string() + " is not a regular file");
    }
    if (info.st_size == 0) {
        // An empty file holds nothing to read; it becomes the store on the first write.
        return create ? createStore() : RegStatus::FileNotFound;
    }
    return openExisting(create);
}

RegStatus RegistryDatabase::openExisting(bool create) {
    const std::string denied = writeDenied();
    // A journal beside the file belongs to a transaction in progress (a store being made)
    // or to one whose program died. SQLite's own locks wait for the first and roll the
    // second back, which only a program that may write can do.
    if (denied.empty() && look().journal.exists) {
        const RegStatus status = openWritable();
        struct stat info {};
        if (status == RegStatus::Success || ::stat(m_path.c_str(), &info) != 0 ||
            info.st_size != 0) {
            return status;
        }
        // A store whose making was cut short is rolled back to an empty file.
        return create ? createStore() : RegStatus::FileNotFound;
    }
    RegStatus status = openView();
    if (status == RegStatus::FileNotFound) { // emptied or removed meanwhile
        return create ? createStore() : status;
    }
    if (status != RegStatus::Success) {
        return status;
    }
    status = checkOwnership();
    if (status != RegStatus::Success) {
        closeConnection();
        return status;
    }
    if (!denied.empty()) {
        if (!create) {
            return RegStatus::Success; // reads go on through the view
        }
        closeConnection();
        return unavailable(m_path.string() + " can be read but not written (" + denied +
                           "); nothing changed");
    }
    closeConnection();
    status = openWritable();
    if (status == RegStatus::Success || create) {
        return status;
    }
    // Reading needs nothing written: when a writable connection cannot start (a full
    // disk), the view still serves reads.
    const std::string problem = m_problem;
    closeConnection();
    if (openView() == RegStatus::Success) {
        return RegStatus::Success;
    }
    closeConnection();
    return unavailable(problem);
}

RegistryDatabase::StoreFiles RegistryDatabase::look() const {
    const auto state = [](const std::string& path) {
        FileState file;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            return file;
        }
        file.exists = true;
        file.device = info.st_dev;
        file.inode = info.st_ino;
        file.size = static_cast<std::uint64_t>(info.st_size);
        file.modified = info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
        file.changed = info.st_ctim.tv_sec * 1000000000LL + info.st_ctim.tv_nsec;
        return file;
    };
    const std::string path = m_path.string();
    return {state(path), state(path + "-wal"), state(path + "-shm"), state(path + "-journal")};
}

RegStatus RegistryDatabase::openView() {
    // Writers change the store file itself only while a journal exists (creating the
    // store) or while the write-ahead log holds changes. Without either, a copy of the
    // file taken between two equal looks is whole; with changes in the log, a read-only
    // connection reads them through the files the writers keep.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    while (true) {
        const StoreFiles before = look();
        if (!before.store.exists || before.store.size == 0) {
            return RegStatus::FileNotFound;
        }
        const bool logHoldsChanges = before.wal.exists && before.wal.size > 0;
        bool changed = true;
        if (logHoldsChanges && before.shm.exists) {
            const RegStatus status = openWalView();
            if (status == RegStatus::Success) {
                m_viewFiles = before;
                return status;
            }
            closeConnection();
            changed = look() != before;
            if (!changed) {
                return status;
            }
        } else if (logHoldsChanges) {
            // The last writer to close removes the shared-memory file just before the log:
            // only a log that stays without it needs a program allowed to write the store.
            if (std::chrono::steady_clock::now() > deadline) {
                return unavailable(m_path.string() + "-wal holds changes that only a program " +
                                   "allowed to write the store can finish");
            }
        } else if (!before.journal.exists) {
            const RegStatus status = openCopy(before, changed);
            if (!changed) {
                return status;
            }
            closeConnection();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return unavailable(m_path.string() + " stayed locked by another program for " +
                               std::to_string(BusyTimeoutMs / 1000) + " s");
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

RegStatus RegistryDatabase::openWalView() {
    // readonly_shm: the shared-memory file is read, never created or written.
    const std::string uri = fileUri(m_path.string(), "mode=ro&readonly_shm=1");
    int rc = sqlite3_open_v2(uri.c_str(), &m_db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             noCreateVfs());
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
        m_view = true;
        m_walView = true;
        // One read shows whether the log can be read; its files may have gone meanwhile.
        std::int64_t pages = 0;
        rc = pragmaResult(m_db, "PRAGMA page_count", &pages);
    }
    return rc == SQLITE_OK ? RegStatus::Success : failed(rc);
}

RegStatus RegistryDatabase::openCopy(const StoreFiles& before, bool& changed) {
    // The file is read through SQLite, never through a descriptor of our own: closing one
    // would drop the POSIX locks that every connection of this process holds on the file,
    // and other programs would then take the store for unused and remove its log under us.
    // SQLite keeps such a descriptor open until those connections close. "immutable" takes
    // no lock and creates no file; the looks before and after tell whether a writer changed
    // the file meanwhile.
    sqlite3* file = nullptr;
    const std::string uri = fileUri(m_path.string(), "mode=ro&immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &file,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             noCreateVfs());
    unsigned char* bytes = nullptr;
    sqlite3_int64 size = 0;
    if (rc == SQLITE_OK) {
        rc = readWholeFile(file, bytes, size);
    }
    const std::string error = file ? sqlite3_errmsg(file) : sqlite3_errstr(rc);
    sqlite3_close_v2(file);
    changed = look() != before;
    constexpr std::string_view Magic("SQLite format 3\0", 16);
    RegStatus status = RegStatus::Success;
    if (changed) {
        status = RegStatus::StoreUnavailable;
    } else if (rc != SQLITE_OK) { // a file this user may not read, say
        status = unavailable(m_path.string() + ": " + error);
    } else if (size < 100 || std::string_view(reinterpret_cast<const char*>(bytes), 16) != Magic) {
        status = unavailable(m_path.string() + " is not a SQLite database; it is left untouched");
    }
    if (status != RegStatus::Success) {
        sqlite3_free(bytes);
        return status;
    }
    // The copy is read as it stands, so the header must not ask for a write-ahead log.
    if (bytes[18] == 2 && bytes[19] == 2) {
        bytes[18] = bytes[19] = 1;
    }

    rc = sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(m_db, 1);
        m_view = true;
        // SQLite frees the copy with the connection, or at once when this fails.
        rc = sqlite3_deserialize(m_db, "main", bytes, size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    } else {
        sqlite3_free(bytes);
    }
    if (rc == SQLITE_OK) {
        m_viewFiles = before;
    }
    return rc == SQLITE_OK ? RegStatus::Success : failed(rc);
}

bool RegistryDatabase::viewIsCurrent() const {
    const StoreFiles now = look();
    if (!m_walView) {
        return now == m_viewFiles;
    }
    // The log's connection follows every commit; it only has to be the same log.
    return now.store.inode == m_viewFiles.store.inode && now.wal.exists &&
           now.wal.inode == m_viewFiles.wal.inode && now.shm.exists &&
           now.shm.inode == m_viewFiles.shm.inode;
}

std::string RegistryDatabase::writeDenied() const {
    if (m_access == Access::ReadOnly) {
        return "opened for reading only";
    }
    // Writers also create and remove the log files beside the store.
    const std::filesystem::path folder =
        m_path.parent_path().empty() ? std::filesystem::path(".") : m_path.parent_path();
    if (::faccessat(AT_FDCWD, m_path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
        return std::strerror(errno);
    }
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return std::strerror(errno);
    }
    return {};
}

RegStatus RegistryDatabase::checkOwnership() {
    int rc = exec("BEGIN");
    Ownership owner = Ownership::Foreign;
    if (rc == SQLITE_OK) {
        rc = ownership(m_db, owner);
    }
    const std::string error = sqlite3_errmsg(m_db);
    if (!sqlite3_get_autocommit(m_db)) {
        exec(rc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
    }
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB) {
            return unavailable(m_path.string() + " is not a SQLite database; it is left untouched");
        }
        if (primary == SQLITE_CORRUPT) {
            return unavailable(damagedProblem(m_path.string(), error));
        }
        return failed(rc);
    }
    if (owner != Ownership::Ours) {
        return unavailable(ownershipProblem(m_path.string(), owner));
    }
    return RegStatus::Success;
}

RegStatus RegistryDatabase::connectForWriting() {
    int rc =
        sqlite3_open_v2(m_path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        std::string problem =
            m_path.string() + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        closeConnection();
        return unavailable(std::move(problem));
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    rc = exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
    if (rc == SQLITE_OK) {
        return RegStatus::Success;
    }
    const RegStatus status = failed(rc);
    closeConnection();
    return status;
}

RegStatus RegistryDatabase::openWritable() {
    RegStatus status = connectForWriting();
    if (status != RegStatus::Success) {
        return status;
    }
    // Looked at again through this connection: the file may have been replaced since.
    status = checkOwnership();
    if (status == RegStatus::Success) {
        status = useWal();
    }
    if (status != RegStatus::Success) {
        closeConnection();
    }
    return status;
}

RegStatus RegistryDatabase::useWal() {
    // WAL: readers never wait for a writer. NORMAL synchronisation keeps every committed
    // transaction when a program is killed; only a power failure may lose the last ones.
    // The mode stays in the file, so it is set only when the file is not in it yet.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(BusyTimeoutMs);
    while (true) {
        std::string mode;
        int rc = pragmaResult(m_db, "PRAGMA journal_mode", nullptr, &mode);
        if (rc == SQLITE_OK && mode != "wal") {
            rc = exec("PRAGMA journal_mode = WAL");
        }
        // Two programs switching at once: SQLite refuses one at once, without waiting, lest
        // they deadlock; it looks again, as its lock waits would.
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
            return rc == SQLITE_OK ? RegStatus::Success : failed(rc);
        }
        std::this_thread::sleep_for(RetryPause);
    }
}

RegStatus RegistryDatabase::createStore() {
    const std::string denied = writeDenied();
    if (!denied.empty()) {
        return unavailable(m_path.string() + " cannot be created (" + denied +
                           "); nothing changed");
    }
    RegStatus status = connectForWriting();
    if (status != RegStatus::Success) {
        return status;
    }
    // Whether the file is still empty is decided under the lock that making the store
    // takes: a program that made it meanwhile is waited for and its store used, and a file
    // that is no longer empty is never taken for a new store.
    int rc = exec("BEGIN EXCLUSIVE");
    if (rc == SQLITE_OK) {
        struct stat info {};
        if (::stat(m_path.c_str(), &info) != 0) {
            status = unavailable(m_path.string() + ": " + std::strerror(errno));
        } else if (info.st_size == 0) {
            rc = exec(SchemaSql);
        } else {
            Ownership owner = Ownership::Foreign;
            rc = ownership(m_db, owner);
            if (rc == SQLITE_OK && owner != Ownership::Ours) {
                status = unavailable(ownershipProblem(m_path.string(), owner));
            }
        }
    }
    if (rc == SQLITE_OK && status == RegStatus::Success) {
        rc = exec("COMMIT");
    }
    if (rc != SQLITE_OK) {
        status = failed(rc);
    }
    if (status == RegStatus::Success) {
        status = useWal();
    }
    if (status != RegStatus::Success) {
        if (!sqlite3_get_autocommit(m_db)) {
            exec("ROLLBACK");
        }
        closeConnection();
    }
    return status;
}

RegStatus RegistryDatabase::checkWholeFile() {
    if (m_wholeFileChecked) {
        return RegStatus::Success;
    }
    std::string verdict;
    const int rc = pragmaResult(m_db, "PRAGMA integrity_check(1)", nullptr, &verdict);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB) {
        return failed(rc);
    }
    if (rc != SQLITE_OK) {
        verdict = sqlite3_errmsg(m_db);
    }
    if (verdict == "ok") {
        m_wholeFileChecked = true;
        return RegStatus::Success;
    }
    return unavailable(damagedProblem(m_path.string(), verdict));
}

void RegistryDatabase::closeConnection() {
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_broken = false;
    m_view = false;
    m_walView = false;
    m_wholeFileChecked = false;
}

sqlite3_stmt* RegistryDatabase::statement(Statement which) {
    sqlite3_stmt*& statement = m_statements[which];
    if (!statement) {
        sqlite3_prepare_v3(m_db, StatementSql[which], -1, SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr);
    }
    return statement;
}

RegStatus RegistryDatabase::unavailable(std::string problem) {
    m_problem = std::move(problem);
    return RegStatus::StoreUnavailable;
}

RegStatus RegistryDatabase::denyMachineOwned(const std::string& what,
                                             const RegistryDatabase& machine) {
    m_problem = what + " belongs to the machine store " + machine.path().string() +
                "; only the administrator can delete it, with \"orvante-reg --system delete\"";
    return RegStatus::AccessDenied;
}

RegStatus RegistryDatabase::failed(int rc) {
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) {
        return RegStatus::KeyDeleted;
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        // Examine the file afresh before it is used again.
        m_broken = true;
        return unavailable(
            damagedProblem(m_path.string(), m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
    }
    if (primary == SQLITE_BUSY) {
        return unavailable(m_path.string() + " stayed locked by another program for " +
                           std::to_string(BusyTimeoutMs / 1000) + " s");
    }
    const int error = m_db ? sqlite3_system_errno(m_db) : 0;
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT))) {
        m_broken = true; // a connection that met a full disk starts afresh
        return unavailable(m_path.string() + ": disk is full; nothing changed");
    }
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        m_broken = true;
    }
    return unavailable(m_path.string() + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
}

int RegistryDatabase::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

RegStatus RegistryDatabase::write(const std::function<RegStatus()>& work) {
    RegStatus status = open(true);
    if (status != RegStatus::Success) {
        return status;
    }
    if (!sqlite3_get_autocommit(m_db)) {
        return work();
    }
    int rc = exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    status = checkWholeFile();
    if (status == RegStatus::Success) {
        status = work();
    }
    if (status == RegStatus::Success) {
        rc = exec("COMMIT");
        if (rc == SQLITE_OK) {
            return RegStatus::Success;
        }
        status = failed(rc);
    }
    if (m_db && !sqlite3_get_autocommit(m_db)) {
        exec("ROLLBACK");
    }
    return status;
}

RegStatus RegistryDatabase::read(const std::function<RegStatus()>& work) {
    RegStatus status = open(false);
    if (status == RegStatus::FileNotFound) {
        return work();
    }
    if (status != RegStatus::Success) {
        return status;
    }
    if (!sqlite3_get_autocommit(m_db)) {
        return work();
    }
    const int rc = exec("BEGIN");
    if (rc != SQLITE_OK) {
        return failed(rc);
    }
    status = work();
    if (!sqlite3_get_autocommit(m_db) && exec("COMMIT") != SQLITE_OK) {
        exec("ROLLBACK");
    }
    return status;
}

RegStatus RegistryDatabase::run(Statement which, const std::function<void(sqlite3_stmt*)>& bind,
                                const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = statement(which);
    if (!s) {
        return failed(sqlite3_errcode(m_db));
    }
    StatementUse use(s);
    bind(s);
    bool found = false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        found = true;
        if (row) {
            row(s);
        }
    }
    if (rc != SQLITE_DONE) {
        return failed(rc);
    }
    return found || !row ? RegStatus::Success : RegStatus::FileNotFound;
}

RegStatus RegistryDatabase::findPath(std::int64_t from, const std::vector<std::string_view>& names,
                                     std::int64_t& id, std::string* spelled) {
    const RegStatus status = open(false);
    if (status == RegStatus::FileNotFound && names.empty() && from == RootKey) {
        id = RootKey; // exists even before the file does
        return RegStatus::Success;
    }
    if (status != RegStatus::Success) {
        return status;
    }
    id = from;
    std::string spelling;
    for (const std::string_view name : names) {
        const RegStatus found = findKey(id, name, id, spelled ? &spelling : nullptr);
        if (found != RegStatus::Success) {
            return found;
        }
        if (spelled) {
            *spelled += (spelled->empty() ? "" : "\\") + spelling;
        }
    }
    return RegStatus::Success;
}

RegStatus RegistryDatabase::createPath(std::int64_t from,
                                       const std::vector<std::string_view>& names, std::int64_t& id,
                                       bool* created) {
    if (created) {
        *created = false;
    }
    // Most calls find the key: that needs no write lock.
    RegStatus status = findPath(from, names, id);
    if (status != RegStatus::FileNotFound) {
        return status;
    }
    bool made = false;
    status = write([&] {
        id = from;
        for (const std::string_view name : names) {
            RegStatus step = findKey(id, name, id);
            made = step == RegStatus::FileNotFound;
            if (made) {
                step = insertKey(id, name, id);
            }
            if (step != RegStatus::Success) {
                return step;
            }
        }
        return RegStatus::Success;
    });
    if (created) {
        *created = status == RegStatus::Success && made;
    }
    return status;
}

RegStatus RegistryDatabase::findKey(std::int64_t parent, std::string_view name, std::int64_t& id,
                                    std::string* spelling) {
    const std::string fold = RegistryPath::fold(name);
    return run(
        FindKey,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, parent);
            bindText(s, 2, fold);
        },
        [&](sqlite3_stmt* s) {
            id = sqlite3_column_int64(s, 0);
            if (spelling) {
                *spelling = columnString(s, 1);
            }
        });
}

RegStatus RegistryDatabase::insertKey(std::int64_t parent, std::string_view name,
                                      std::int64_t& id) {
    const std::string fold = RegistryPath::fold(name);
    const RegStatus status = run(InsertKey, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, parent);
        bindText(s, 2, name);
        bindText(s, 3, fold);
    });
    if (status == RegStatus::Success) {
        id = sqlite3_last_insert_rowid(m_db);
    }
    return status;
}

RegStatus RegistryDatabase::deleteTree(std::int64_t id) {
    for (const Statement which : {DeleteTreeValues, DeleteTreeKeys}) {
        const RegStatus status = run(which, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
        if (status != RegStatus::Success) {
            return status;
        }
    }
    return RegStatus::Success;
}

RegStatus RegistryDatabase::keyNames(std::int64_t key, std::vector<std::string>& names) {
    return this->names(KeyNames, key, names);
}

RegStatus RegistryDatabase::allKeys(std::vector<KeyRow>& keys) {
    keys.clear();
    const RegStatus status = run(
        AllKeys, [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* s) {
            keys.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            columnString(s, 2), columnString(s, 3)});
        });
    if (status != RegStatus::Success) {
        keys.clear();
    }
    return status;
}

RegStatus RegistryDatabase::valueNames(std::int64_t key, std::vector<std::string>& names) {
    return this->names(ValueNames, key, names);
}

RegStatus RegistryDatabase::names(Statement which, std::int64_t key,
                                  std::vector<std::string>& names) {
    names.clear();
    const RegStatus status = run(
        which, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, key); },
        [&](sqlite3_stmt* s) { names.push_back(columnString(s, 0)); });
    if (status == RegStatus::FileNotFound) {
        return RegStatus::Success; // no names
    }
    if (status != RegStatus::Success) {
        names.clear();
    }
    return status;
}

RegStatus RegistryDatabase::queryValue(std::int64_t key, std::string_view name,
                                       std::span<std::uint8_t> buffer, RegType* type,
                                       std::size_t* size) {
    const std::string fold = RegistryPath::fold(name);
    RegStatus result = RegStatus::Success;
    const RegStatus status = run(
        QueryValue,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, key);
            bindText(s, 2, fold);
        },
        [&](sqlite3_stmt* s) {
            const void* data = sqlite3_column_blob(s, 1);
            const auto length = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
            if (type) {
                *type = static_cast<RegType>(sqlite3_column_int64(s, 0));
            }
            if (size) {
                *size = length;
            }
            if (length > buffer.size()) {
                result = RegStatus::MoreData;
            } else if (length > 0) {
                std::memcpy(buffer.data(), data, length);
            }
        });
    return status == RegStatus::Success ? result : status;
}

RegStatus RegistryDatabase::readValue(std::int64_t key, std::string_view name, RegValue& value) {
    const std::string fold = RegistryPath::fold(name);
    return run(
        QueryValue,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, key);
            bindText(s, 2, fold);
        },
        [&](sqlite3_stmt* s) {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 1));
            const auto length = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
            value.type = static_cast<RegType>(sqlite3_column_int64(s, 0));
            value.data.assign(data, data + (data ? length : 0));
        });
}

RegStatus RegistryDatabase::setValue(std::int64_t key, std::string_view name, RegType type,
                                     std::span<const std::uint8_t> data) {
    const std::string fold = RegistryPath::fold(name);
    return run(SetValue, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, key);
        bindText(s, 2, name);
        bindText(s, 3, fold);
        sqlite3_bind_int64(s, 4, static_cast<std::uint32_t>(type));
        bindBytes(s, 5, data.data(), data.size());
    });
}

RegStatus RegistryDatabase::deleteValue(std::int64_t key, std::string_view name) {
    const std::string fold = RegistryPath::fold(name);
    const RegStatus status = run(DeleteValue, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, key);
        bindText(s, 2, fold);
    });
    if (status != RegStatus::Success) {
        return status;
    }
    return sqlite3_changes(m_db) > 0 ? RegStatus::Success : RegStatus::FileNotFound;
}

} // namespace orvante

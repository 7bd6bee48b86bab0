#include "platform/registry/StoreConnection.h"

#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

namespace orvante {

namespace {

// Marks the file as ours ("OREG"), so another program's database is never taken over.
constexpr std::int64_t kApplicationId = 0x4F524547;
constexpr std::int64_t kSchemaVersion = 1;
// Another program writing holds the lock for milliseconds; waiting beats failing.
constexpr int kBusyTimeoutMs = 5000;
// How often a reader without a lock of its own looks again at a store being written.
constexpr auto kRetryPause = std::chrono::milliseconds(2);

// The whole store, made in one transaction so that no other program ever sees a file
// that holds part of it.
constexpr const char* kSchemaSql = R"sql(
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
static_assert(kApplicationId == 1330791751);

enum class Ownership { Ours, Newer, Foreign, NoDatabase };

// Reads who the database belongs to. Only reads, so it is safe on any file; the caller
// holds a transaction so that the answers belong together.
int ReadOwnership(sqlite3* db, Ownership& owner) {
    std::int64_t pages = 0, applicationId = 0, version = 0;
    int rc = PragmaResult(db, "PRAGMA page_count", &pages);
    if (rc == SQLITE_OK) {
        rc = PragmaResult(db, "PRAGMA application_id", &applicationId);
    }
    if (rc == SQLITE_OK) {
        rc = PragmaResult(db, "PRAGMA user_version", &version);
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    if (pages == 0) {
        owner = Ownership::NoDatabase; // a file with bytes that SQLite takes for no database
    } else if (applicationId == kApplicationId) {
        owner = version > kSchemaVersion ? Ownership::Newer : Ownership::Ours;
    } else {
        owner = Ownership::Foreign;
    }
    return SQLITE_OK;
}

std::string OwnershipProblem(const std::string& path, Ownership owner) {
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

} // namespace

StoreConnection::StoreConnection(std::filesystem::path file, Access access)
    : m_path(std::move(file)), m_access(access) {}

StoreConnection::~StoreConnection() {
    Close();
}

// A damaged store is never written; what it still holds can be saved.
std::string StoreConnection::DamagedProblem(const std::string& path, std::string detail) {
    std::replace(detail.begin(), detail.end(), '\n', ' '); // one line
    // The commands must reach this very store, whichever layer it is.
    const std::string command =
        path == RegistryStore::SystemPath().string() ? "orvante-reg --system" : "orvante-reg";
    return path + " is damaged (" + detail +
           "); it is not written to. To save what can be read into a new store: " + command +
           " export --unicode > saved.reg && mv \"$(" + command +
           " path)\" damaged-registry.sqlite3 && " + command +
           " import saved.reg (when the export says what it could not read, it moves nothing: "
           "run the last two commands to go on without it)";
}

RegStatus StoreConnection::Open(bool create) {
    if (Db() && !m_broken) {
        if (!m_view) {
            return RegStatus::Success;
        }
        if (!create && (!sqlite3_get_autocommit(Db()) || ViewIsCurrent())) {
            return RegStatus::Success;
        }
        if (create && !sqlite3_get_autocommit(Db())) {
            return Unavailable(m_path.string() + " cannot be written while it is being read");
        }
    }
    Close();

    if (std::string link = ForeignLink(); !link.empty()) {
        return Unavailable(std::move(link));
    }
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR) {
            return Unavailable(m_path.string() + ": " + std::strerror(error));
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
            return Unavailable("cannot create the folder " + folder.string() + ": " + ec.message());
        }
        return CreateStore();
    }
    if (!S_ISREG(info.st_mode)) {
        return Unavailable(m_path.string() + " is not a regular file");
    }
    if (info.st_size == 0) {
        // An empty file holds nothing to read; it becomes the store on the first write.
        return create ? CreateStore() : RegStatus::FileNotFound;
    }
    return OpenExisting(create);
}

RegStatus StoreConnection::OpenExisting(bool create) {
    const std::string denied = WriteDenied();
    // A journal beside the file belongs to a transaction in progress (a store being made)
    // or to one whose program died. SQLite's own locks wait for the first and roll the
    // second back, which only a program that may write can do. A write-ahead log that
    // holds changes without its index file (a crash, a copy without it) is the same: a
    // writable connection rebuilds the index and every committed change is there. Only
    // our own store is opened that way, as it writes the log into the file on closing.
    const StoreFiles files = Look();
    const bool logWithoutIndex = files.wal.exists && files.wal.size > 0 && !files.shm.exists;
    if (denied.empty() && (files.journal.exists || (logWithoutIndex && HeaderIsOurs()))) {
        const RegStatus status = OpenWritable();
        struct stat info {};
        if (status == RegStatus::Success || ::stat(m_path.c_str(), &info) != 0 ||
            info.st_size != 0) {
            return status;
        }
        // A store whose making was cut short is rolled back to an empty file.
        return create ? CreateStore() : RegStatus::FileNotFound;
    }
    RegStatus status = OpenView();
    if (status == RegStatus::FileNotFound) { // emptied or removed meanwhile
        return create ? CreateStore() : status;
    }
    if (status != RegStatus::Success) {
        return status;
    }
    status = CheckOwnership();
    if (status != RegStatus::Success) {
        Close();
        return status;
    }
    if (!denied.empty()) {
        if (!create) {
            return RegStatus::Success; // reads go on through the view
        }
        Close();
        return Unavailable(m_path.string() + " can be read but not written (" + denied +
                           "); nothing changed");
    }
    Close();
    status = OpenWritable();
    if (status == RegStatus::Success || create) {
        return status;
    }
    // Reading needs nothing written: when a writable connection cannot start (a full
    // disk), the view still serves reads.
    const std::string problem = m_problem;
    Close();
    if (OpenView() == RegStatus::Success) {
        return RegStatus::Success;
    }
    Close();
    return Unavailable(problem);
}

StoreConnection::StoreFiles StoreConnection::Look() const {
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

RegStatus StoreConnection::OpenView() {
    // Writers change the store file itself only while a journal exists (creating the
    // store) or while the write-ahead log holds changes. Without either, a copy of the
    // file taken between two equal looks is whole; with changes in the log, a read-only
    // connection reads them through the files the writers keep.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (true) {
        const StoreFiles before = Look();
        if (!before.store.exists || before.store.size == 0) {
            return RegStatus::FileNotFound;
        }
        const bool logHoldsChanges = before.wal.exists && before.wal.size > 0;
        bool changed = true;
        if (logHoldsChanges && before.shm.exists) {
            const RegStatus status = OpenWalView();
            if (status == RegStatus::Success) {
                m_viewFiles = before;
                return status;
            }
            Close();
            changed = Look() != before;
            if (!changed) {
                return status;
            }
        } else if (logHoldsChanges) {
            // The last writer to close removes the shared-memory file just before the log:
            // only a log that stays without it needs a program allowed to write the store.
            if (std::chrono::steady_clock::now() > deadline) {
                return Unavailable(m_path.string() + "-wal holds changes that only a program " +
                                   "allowed to write the store can finish");
            }
        } else if (!before.journal.exists) {
            const RegStatus status = OpenCopy(before, changed);
            if (!changed) {
                return status;
            }
            Close();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return Unavailable(m_path.string() + " stayed locked by another program for " +
                               std::to_string(kBusyTimeoutMs / 1000) + " s");
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

RegStatus StoreConnection::OpenWalView() {
    // readonly_shm: the shared-memory file is read, never created or written.
    const std::string uri = FileUri(m_path.string(), "mode=ro&readonly_shm=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             NoCreateVfs());
    m_db.reset(db);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(Db(), 1);
        sqlite3_busy_timeout(Db(), kBusyTimeoutMs);
        m_view = true;
        m_walView = true;
        // One read shows whether the log can be read; its files may have gone meanwhile.
        std::int64_t pages = 0;
        rc = PragmaResult(Db(), "PRAGMA page_count", &pages);
    }
    return rc == SQLITE_OK ? RegStatus::Success : Failed(rc);
}

RegStatus StoreConnection::OpenCopy(const StoreFiles& before, bool& changed) {
    // The file is read through SQLite, never through a descriptor of our own: closing one
    // would drop the POSIX locks that every connection of this process holds on the file,
    // and other programs would then take the store for unused and remove its log under us.
    // SQLite keeps such a descriptor open until those connections close. "immutable" takes
    // no lock and creates no file; the looks before and after tell whether a writer changed
    // the file meanwhile.
    sqlite3* opened = nullptr;
    const std::string uri = FileUri(m_path.string(), "mode=ro&immutable=1");
    int rc = sqlite3_open_v2(uri.c_str(), &opened,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             NoCreateVfs());
    SqliteConnection file(opened);
    SqliteMemory bytes;
    std::int64_t size = 0;
    if (rc == SQLITE_OK) {
        rc = ReadWholeFile(file.get(), bytes, size);
    }
    const std::string error = file ? sqlite3_errmsg(file.get()) : sqlite3_errstr(rc);
    file.reset();
    changed = Look() != before;
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    if (changed) {
        return RegStatus::StoreUnavailable;
    }
    if (rc != SQLITE_OK) { // a file this user may not read, say
        return Unavailable(m_path.string() + ": " + error);
    }
    if (size < 100 || std::string_view(reinterpret_cast<const char*>(bytes.get()), 16) != kMagic) {
        return Unavailable(m_path.string() + " is not a SQLite database; it is left untouched");
    }
    // The copy is read as it stands, so the header must not ask for a write-ahead log.
    if (bytes.get()[18] == 2 && bytes.get()[19] == 2) {
        bytes.get()[18] = bytes.get()[19] = 1;
    }

    sqlite3* db = nullptr;
    rc = sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(db);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(Db(), 1);
        m_view = true;
        // SQLite frees the copy with the connection, or at once when this fails.
        rc = sqlite3_deserialize(Db(), "main", bytes.release(), size, size,
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    }
    if (rc == SQLITE_OK) {
        m_viewFiles = before;
    }
    return rc == SQLITE_OK ? RegStatus::Success : Failed(rc);
}

std::string StoreConnection::ForeignLink() const {
    // sudo -E passes a user's ORVANTE_REGISTRY on: through a link of theirs the
    // administrator would make or change a file the user chose.
    if (::geteuid() != 0) {
        return {};
    }
    std::filesystem::path walked;
    for (const std::filesystem::path& part : m_path) {
        walked /= part;
        struct stat info {};
        if (::lstat(walked.c_str(), &info) == 0 && S_ISLNK(info.st_mode) && info.st_uid != 0) {
            return m_path.string() + " leads through " + walked.string() +
                   ", a link owned by another user (uid " + std::to_string(info.st_uid) +
                   "), which the administrator does not follow; nothing changed";
        }
    }
    return {};
}

bool StoreConnection::HeaderIsOurs() const {
    sqlite3* opened = nullptr;
    const std::string uri = FileUri(m_path.string(), "mode=ro&immutable=1");
    const int rc = sqlite3_open_v2(uri.c_str(), &opened,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                   NoCreateVfs());
    const SqliteConnection file(opened);
    std::string header;
    if (rc != SQLITE_OK || ReadFilePrefix(file.get(), header, 100) != SQLITE_OK ||
        header.size() < 100 || !header.starts_with(std::string_view("SQLite format 3\0", 16))) {
        return false;
    }
    // The application id: four bytes, most significant first, at offset 68.
    std::int64_t id = 0;
    for (int i = 68; i < 72; ++i) {
        id = id << 8 | static_cast<unsigned char>(header[static_cast<std::size_t>(i)]);
    }
    return id == kApplicationId;
}

bool StoreConnection::ViewIsCurrent() const {
    const StoreFiles now = Look();
    if (!m_walView) {
        return now == m_viewFiles;
    }
    // The log's connection follows every commit; it only has to be the same log.
    return now.store.inode == m_viewFiles.store.inode && now.wal.exists &&
           now.wal.inode == m_viewFiles.wal.inode && now.shm.exists &&
           now.shm.inode == m_viewFiles.shm.inode;
}

std::string StoreConnection::WriteDenied() const {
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

RegStatus StoreConnection::CheckOwnership() {
    int rc = Exec("BEGIN");
    Ownership owner = Ownership::Foreign;
    if (rc == SQLITE_OK) {
        rc = ReadOwnership(Db(), owner);
    }
    const std::string error = sqlite3_errmsg(Db());
    if (!sqlite3_get_autocommit(Db())) {
        Exec(rc == SQLITE_OK ? "COMMIT" : "ROLLBACK");
    }
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB) {
            return Unavailable(m_path.string() + " is not a SQLite database; it is left untouched");
        }
        if (primary == SQLITE_CORRUPT) {
            return Unavailable(DamagedProblem(m_path.string(), error));
        }
        return Failed(rc);
    }
    if (owner != Ownership::Ours) {
        return Unavailable(OwnershipProblem(m_path.string(), owner));
    }
    return RegStatus::Success;
}

RegStatus StoreConnection::ConnectForWriting() {
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(m_path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_db.reset(db);
    if (rc != SQLITE_OK) {
        std::string problem =
            m_path.string() + ": " + (Db() ? sqlite3_errmsg(Db()) : sqlite3_errstr(rc));
        Close();
        return Unavailable(std::move(problem));
    }
    sqlite3_extended_result_codes(Db(), 1);
    sqlite3_busy_timeout(Db(), kBusyTimeoutMs);
    rc = Exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL");
    if (rc == SQLITE_OK) {
        return RegStatus::Success;
    }
    const RegStatus status = Failed(rc);
    Close();
    return status;
}

RegStatus StoreConnection::OpenWritable() {
    RegStatus status = ConnectForWriting();
    if (status != RegStatus::Success) {
        return status;
    }
    // Looked at again through this connection: the file may have been replaced since.
    status = CheckOwnership();
    if (status == RegStatus::Success) {
        status = UseWal();
    }
    if (status != RegStatus::Success) {
        Close();
    }
    return status;
}

RegStatus StoreConnection::UseWal() {
    // WAL: readers never wait for a writer. NORMAL synchronisation keeps every committed
    // transaction when a program is killed; only a power failure may lose the last ones.
    // The mode stays in the file, so it is set only when the file is not in it yet.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    while (true) {
        std::string mode;
        int rc = PragmaResult(Db(), "PRAGMA journal_mode", nullptr, &mode);
        if (rc == SQLITE_OK && mode != "wal") {
            rc = Exec("PRAGMA journal_mode = WAL");
        }
        // Two programs switching at once: SQLite refuses one at once, without waiting, lest
        // they deadlock; it looks again, as its lock waits would.
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() > deadline) {
            return rc == SQLITE_OK ? RegStatus::Success : Failed(rc);
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

RegStatus StoreConnection::CreateStore() {
    const std::string denied = WriteDenied();
    if (!denied.empty()) {
        return Unavailable(m_path.string() + " cannot be created (" + denied +
                           "); nothing changed");
    }
    RegStatus status = ConnectForWriting();
    if (status != RegStatus::Success) {
        return status;
    }
    // Whether the file is still empty is decided under the lock that making the store
    // takes: a program that made it meanwhile is waited for and its store used, and a file
    // that is no longer empty is never taken for a new store.
    int rc = Exec("BEGIN EXCLUSIVE");
    if (rc == SQLITE_OK) {
        struct stat info {};
        if (::stat(m_path.c_str(), &info) != 0) {
            status = Unavailable(m_path.string() + ": " + std::strerror(errno));
        } else if (info.st_size == 0) {
            rc = Exec(kSchemaSql);
        } else {
            Ownership owner = Ownership::Foreign;
            rc = ReadOwnership(Db(), owner);
            if (rc == SQLITE_OK && owner != Ownership::Ours) {
                status = Unavailable(OwnershipProblem(m_path.string(), owner));
            }
        }
    }
    if (rc == SQLITE_OK && status == RegStatus::Success) {
        rc = Exec("COMMIT");
    }
    if (rc != SQLITE_OK) {
        status = Failed(rc);
    }
    if (status == RegStatus::Success) {
        status = UseWal();
    }
    if (status != RegStatus::Success) {
        if (!sqlite3_get_autocommit(Db())) {
            Exec("ROLLBACK");
        }
        Close();
    }
    return status;
}

RegStatus StoreConnection::CheckWholeFile() {
    if (m_wholeFileChecked) {
        return RegStatus::Success;
    }
    std::string verdict;
    const int rc = PragmaResult(Db(), "PRAGMA integrity_check(1)", nullptr, &verdict);
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_NOTADB) {
        return Failed(rc);
    }
    if (rc != SQLITE_OK) {
        verdict = sqlite3_errmsg(Db());
    }
    if (verdict == "ok") {
        m_wholeFileChecked = true;
        return RegStatus::Success;
    }
    return Unavailable(DamagedProblem(m_path.string(), verdict));
}

void StoreConnection::Close() {
    // Statements first: a connection with statements left would linger as a zombie.
    m_statements.clear();
    m_db.reset();
    m_broken = false;
    m_view = false;
    m_walView = false;
    m_wholeFileChecked = false;
}

sqlite3_stmt* StoreConnection::Prepared(std::size_t which, const char* sql) {
    if (which >= m_statements.size()) {
        m_statements.resize(which + 1);
    }
    SqliteStatement& statement = m_statements[which];
    if (!statement) {
        sqlite3_stmt* prepared = nullptr;
        sqlite3_prepare_v3(Db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr);
        statement.reset(prepared);
    }
    return statement.get();
}

RegStatus StoreConnection::Unavailable(std::string problem) {
    m_problem = std::move(problem);
    return RegStatus::StoreUnavailable;
}

RegStatus StoreConnection::Failed(int rc) {
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY) {
        return RegStatus::KeyDeleted;
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        // Examine the file afresh before it is used again.
        m_broken = true;
        return Unavailable(
            DamagedProblem(m_path.string(), Db() ? sqlite3_errmsg(Db()) : sqlite3_errstr(rc)));
    }
    if (primary == SQLITE_BUSY) {
        return Unavailable(m_path.string() + " stayed locked by another program for " +
                           std::to_string(kBusyTimeoutMs / 1000) + " s");
    }
    const int error = Db() ? sqlite3_system_errno(Db()) : 0;
    if (primary == SQLITE_FULL ||
        (primary == SQLITE_IOERR && (error == ENOSPC || error == EDQUOT))) {
        m_broken = true; // a connection that met a full disk starts afresh
        return Unavailable(m_path.string() + ": disk is full; nothing changed");
    }
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        m_broken = true;
    }
    return Unavailable(m_path.string() + ": " + (Db() ? sqlite3_errmsg(Db()) : sqlite3_errstr(rc)));
}

int StoreConnection::Exec(const char* sql) {
    return sqlite3_exec(Db(), sql, nullptr, nullptr, nullptr);
}

} // namespace orvante

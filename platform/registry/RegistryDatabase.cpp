#include "platform/registry/RegistryDatabase.h"

#include "platform/registry/RegistryPath.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <system_error>

namespace orvante {

namespace {

// Marks the file as ours ("OREG"), so another program's database is never taken over.
constexpr std::int64_t ApplicationId = 0x4F524547;
constexpr std::int64_t SchemaVersion = 1;
// Another program writing holds the lock for milliseconds; waiting beats failing.
constexpr int BusyTimeoutMs = 5000;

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
    if (size == 0)
        return sqlite3_bind_zeroblob(statement, index, 0);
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

int pragmaInteger(sqlite3* db, const char* sql, std::int64_t& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            value = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

enum class Ownership { Ours, Empty, Foreign, Newer };

// Reads who the database belongs to. Only reads, so it is safe on any file.
int ownership(sqlite3* db, Ownership& owner) {
    std::int64_t applicationId = 0, version = 0, objects = 0;
    int rc = pragmaInteger(db, "PRAGMA application_id", applicationId);
    if (rc == SQLITE_OK)
        rc = pragmaInteger(db, "PRAGMA user_version", version);
    if (rc == SQLITE_OK)
        rc = pragmaInteger(db, "SELECT count(*) FROM sqlite_schema", objects);
    if (rc != SQLITE_OK)
        return rc;
    if (applicationId == ApplicationId)
        owner = version > SchemaVersion ? Ownership::Newer : Ownership::Ours;
    else if (applicationId == 0 && objects == 0)
        owner = Ownership::Empty;
    else
        owner = Ownership::Foreign;
    return SQLITE_OK;
}

} // namespace

RegistryDatabase::RegistryDatabase(std::filesystem::path file) : m_path(std::move(file)) {}

RegistryDatabase::~RegistryDatabase() {
    closeConnection();
}

RegStatus RegistryDatabase::open(bool create) {
    if (m_db && !m_broken)
        return RegStatus::Success;
    closeConnection();

    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) {
        const int error = errno;
        if (error != ENOENT && error != ENOTDIR)
            return unavailable(m_path.string() + ": " + std::strerror(error));
        if (!create)
            return RegStatus::FileNotFound;
        const std::filesystem::path folder = m_path.parent_path();
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        if (ec)
            return unavailable("cannot create the folder " + folder.string() + ": " + ec.message());
        return openWritable(true);
    }
    if (!S_ISREG(info.st_mode))
        return unavailable(m_path.string() + " is not a regular file");
    if (info.st_size == 0) {
        // An empty file holds nothing to read; it becomes the store on the first write.
        if (!create)
            return RegStatus::FileNotFound;
        return openWritable(true);
    }
    bool ours = false;
    const RegStatus status = examine(ours);
    if (status != RegStatus::Success)
        return status;
    if (!ours && !create)
        return RegStatus::FileNotFound; // an empty database, as good as no file
    return openWritable(!ours);
}

RegStatus RegistryDatabase::examine(bool& ours) {
    // Read-only, so that nothing (no journal roll-back, no checkpoint on close) can
    // change a file that turns out not to be ours.
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(m_path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    std::string problem;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, BusyTimeoutMs);
        Ownership owner = Ownership::Foreign;
        rc = ownership(db, owner);
        ours = owner == Ownership::Ours;
        if (rc == SQLITE_OK && ours) {
            sqlite3_stmt* check = nullptr;
            rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
            if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
                const auto* result = sqlite3_column_text(check, 0);
                std::string verdict = result ? reinterpret_cast<const char*>(result) : "";
                std::replace(verdict.begin(), verdict.end(), '\n', ' '); // one line
                rc = SQLITE_OK;
                if (verdict != "ok")
                    problem =
                        m_path.string() + " is damaged (" + verdict + "); it is left untouched";
            }
            sqlite3_finalize(check);
        }
        if (rc == SQLITE_OK && owner == Ownership::Foreign)
            problem = m_path.string() + " is another program's database; it is left untouched";
        if (rc == SQLITE_OK && owner == Ownership::Newer)
            problem = m_path.string() + " was written by a newer version of the registry store";
    }
    if (rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_NOTADB)
            problem = m_path.string() + " is not a SQLite database; it is left untouched";
        else if (primary == SQLITE_CORRUPT)
            problem = m_path.string() + " is damaged (" + (db ? sqlite3_errmsg(db) : "") +
                      "); it is left untouched";
        else
            problem = m_path.string() + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
    sqlite3_close_v2(db);
    if (!problem.empty())
        return unavailable(std::move(problem));
    return RegStatus::Success;
}

RegStatus RegistryDatabase::openWritable(bool initialiseSchema) {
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
    // WAL: readers never wait for a writer. NORMAL synchronisation keeps every committed
    // transaction when a program is killed; only a power failure may lose the last ones.
    rc = exec("PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL");
    if (rc != SQLITE_OK) {
        const RegStatus status = failed(rc);
        closeConnection();
        return status;
    }
    if (!initialiseSchema)
        return RegStatus::Success;
    const RegStatus status = initialise();
    if (status != RegStatus::Success)
        closeConnection();
    return status;
}

RegStatus RegistryDatabase::initialise() {
    // Checked again inside the transaction: another program may have created the store
    // since the file was examined.
    int rc = exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return failed(rc);
    Ownership owner = Ownership::Foreign;
    rc = ownership(m_db, owner);
    if (rc == SQLITE_OK && owner == Ownership::Empty)
        rc = exec(SchemaSql);
    if (rc == SQLITE_OK && (owner == Ownership::Ours || owner == Ownership::Empty)) {
        rc = exec("COMMIT");
        if (rc == SQLITE_OK)
            return RegStatus::Success;
    }
    const RegStatus status =
        rc != SQLITE_OK ? failed(rc)
        : owner == Ownership::Newer
            ? unavailable(m_path.string() + " was written by a newer version of the registry store")
            : unavailable(m_path.string() + " is another program's database; it is left untouched");
    exec("ROLLBACK");
    return status;
}

void RegistryDatabase::closeConnection() {
    for (sqlite3_stmt*& statement : m_statements) {
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_broken = false;
}

sqlite3_stmt* RegistryDatabase::statement(Statement which) {
    sqlite3_stmt*& statement = m_statements[which];
    if (!statement)
        sqlite3_prepare_v3(m_db, StatementSql[which], -1, SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr);
    return statement;
}

RegStatus RegistryDatabase::unavailable(std::string problem) {
    m_problem = std::move(problem);
    return RegStatus::StoreUnavailable;
}

RegStatus RegistryDatabase::failed(int rc) {
    if (rc == SQLITE_CONSTRAINT_FOREIGNKEY)
        return RegStatus::KeyDeleted;
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        // Examine the file afresh before it is used again.
        m_broken = true;
        return unavailable(m_path.string() + " is damaged (" + sqlite3_errmsg(m_db) + ")");
    }
    if (primary == SQLITE_BUSY)
        return unavailable(m_path.string() + " stayed locked by another program for " +
                           std::to_string(BusyTimeoutMs / 1000) + " s");
    return unavailable(m_path.string() + ": " + (m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc)));
}

int RegistryDatabase::exec(const char* sql) {
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
}

RegStatus RegistryDatabase::write(const std::function<RegStatus()>& work) {
    RegStatus status = open(true);
    if (status != RegStatus::Success)
        return status;
    if (!sqlite3_get_autocommit(m_db))
        return work();
    int rc = exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return failed(rc);
    status = work();
    if (status == RegStatus::Success) {
        rc = exec("COMMIT");
        if (rc == SQLITE_OK)
            return RegStatus::Success;
        status = failed(rc);
    }
    if (!sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
    return status;
}

RegStatus RegistryDatabase::read(const std::function<RegStatus()>& work) {
    RegStatus status = open(false);
    if (status == RegStatus::FileNotFound)
        return work();
    if (status != RegStatus::Success)
        return status;
    if (!sqlite3_get_autocommit(m_db))
        return work();
    const int rc = exec("BEGIN");
    if (rc != SQLITE_OK)
        return failed(rc);
    status = work();
    if (!sqlite3_get_autocommit(m_db) && exec("COMMIT") != SQLITE_OK)
        exec("ROLLBACK");
    return status;
}

RegStatus RegistryDatabase::run(Statement which, const std::function<void(sqlite3_stmt*)>& bind,
                                const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = statement(which);
    if (!s)
        return failed(sqlite3_errcode(m_db));
    StatementUse use(s);
    bind(s);
    bool found = false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        found = true;
        if (row)
            row(s);
    }
    if (rc != SQLITE_DONE)
        return failed(rc);
    return found || !row ? RegStatus::Success : RegStatus::FileNotFound;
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
            if (spelling)
                *spelling = columnString(s, 1);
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
    if (status == RegStatus::Success)
        id = sqlite3_last_insert_rowid(m_db);
    return status;
}

RegStatus RegistryDatabase::deleteTree(std::int64_t id) {
    for (const Statement which : {DeleteTreeValues, DeleteTreeKeys}) {
        const RegStatus status = run(which, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
        if (status != RegStatus::Success)
            return status;
    }
    return RegStatus::Success;
}

RegStatus RegistryDatabase::keyNames(std::int64_t key, std::vector<std::string>& names) {
    return this->names(KeyNames, key, names);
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
    if (status == RegStatus::FileNotFound)
        return RegStatus::Success; // no names
    if (status != RegStatus::Success)
        names.clear();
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
            if (type)
                *type = static_cast<RegType>(sqlite3_column_int64(s, 0));
            if (size)
                *size = length;
            if (length > buffer.size())
                result = RegStatus::MoreData;
            else if (length > 0)
                std::memcpy(buffer.data(), data, length);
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
    if (status != RegStatus::Success)
        return status;
    return sqlite3_changes(m_db) > 0 ? RegStatus::Success : RegStatus::FileNotFound;
}

} // namespace orvante

/*
 * Keeps the registry in an SQLite file: keys are rows of reg_key linked by parent id, and values
 * are rows of reg_value tied to their key's id. Every lookup compares the folded name, while the
 * name column keeps the spelling it was written with. Write and Read wrap a piece of work in a
 * transaction, or join one that is already open. Run carries out one cached statement from
 * kStatementSql. ReadableKeys and ReadableValues read past damaged pages, keeping what can be read
 * and noting what is lost.
 */
#include "platform/registry/RegistryDatabase.h"

#include "platform/registry/RegistryPath.h"
#include "platform/registry/SqliteHandles.h"

#include <cstring>
#include <sqlite3.h>
#include <utility>

namespace orvante {

namespace {

// Indexed by Statement value in Run and the readers, so the entries must stay in the enumerators'
// order, as the labels show.
constexpr const char* kStatementSql[] = {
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
    // KeysFrom: in the order of the key table itself, so that a damaged page can be passed
    "SELECT id, parent, name, fold FROM reg_key WHERE id >= ?1 ORDER BY id",
    // KeyFrom
    "SELECT id FROM reg_key WHERE id >= ?1 ORDER BY id LIMIT 1",
    // ValuesOfKey
    "SELECT name, type, data FROM reg_value WHERE key_id = ?1 ORDER BY fold",
};
// Checks only the count: a new statement needs its enumerator and its entry here.
static_assert(std::size(kStatementSql) == 13);

// Failures that come from the file's pages rather than from the program or the system.
bool IsDamage(int rc) {
    // Extended result codes keep the primary code in the low byte, so for example
    // SQLITE_CORRUPT_INDEX also counts as damage.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

} // namespace

RegistryDatabase::RegistryDatabase(std::filesystem::path file, Access access)
    : m_connection(std::move(file), access) {}

// Leaves the message with the connection for the caller to show, and gives AccessDenied.
RegStatus RegistryDatabase::DenyMachineOwned(const std::string& what,
                                             const RegistryDatabase& machine) {
    m_connection.SetProblem(
        what + " belongs to the machine store " + machine.Path().string() +
        "; only the administrator can delete it, with \"orvante-reg --system delete\"");
    return RegStatus::AccessDenied;
}

// Opens the file for writing. When a transaction is already open, the work joins it, and
// committing or rolling back is left to whoever began it, so nested writes become one change.
// BEGIN IMMEDIATE takes the write lock before anything is read, so the work cannot fail partway
// when it tries to upgrade a read lock. The work runs only after CheckWholeFile succeeds.
RegStatus RegistryDatabase::Write(const std::function<RegStatus()>& work) {
    RegStatus status = Open(true);
    if (status != RegStatus::Success) {
        return status;
    }
    if (!sqlite3_get_autocommit(m_connection.Db())) {
        return work();
    }
    int rc = m_connection.Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        return m_connection.Failed(rc);
    }
    status = m_connection.CheckWholeFile();
    if (status == RegStatus::Success) {
        status = work();
    }
    if (status == RegStatus::Success) {
        rc = m_connection.Exec("COMMIT");
        if (rc == SQLITE_OK) {
            return RegStatus::Success;
        }
        status = m_connection.Failed(rc);
    }
    // A failed statement or COMMIT may already have ended the transaction, and a ROLLBACK with
    // none open would fail. The work's status or the commit failure is still returned.
    if (m_connection.Db() && !sqlite3_get_autocommit(m_connection.Db())) {
        m_connection.Exec("ROLLBACK");
    }
    return status;
}

// When the file does not exist yet, the work still runs, with no transaction, and must handle that
// itself.
RegStatus RegistryDatabase::Read(const std::function<RegStatus()>& work) {
    RegStatus status = Open(false);
    if (status == RegStatus::FileNotFound) {
        return work();
    }
    if (status != RegStatus::Success) {
        return status;
    }
    if (!sqlite3_get_autocommit(m_connection.Db())) {
        return work();
    }
    const int rc = m_connection.Exec("BEGIN");
    if (rc != SQLITE_OK) {
        return m_connection.Failed(rc);
    }
    status = work();
    // Ending the read transaction releases its snapshot. A COMMIT that fails is rolled back, and
    // the work's status is returned unchanged.
    if (!sqlite3_get_autocommit(m_connection.Db()) && m_connection.Exec("COMMIT") != SQLITE_OK) {
        m_connection.Exec("ROLLBACK");
    }
    return status;
}

// Statements run without a row callback (insert, update, delete) succeed on SQLITE_DONE.
// Statements run with one give FileNotFound when no row came, which is how a missing key or value
// is reported.
RegStatus RegistryDatabase::Run(Statement which, const std::function<void(sqlite3_stmt*)>& bind,
                                const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* s = m_connection.Prepared(which, kStatementSql[which]);
    if (!s) {
        return m_connection.Failed(sqlite3_errcode(m_connection.Db()));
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
        return m_connection.Failed(rc);
    }
    return found || !row ? RegStatus::Success : RegStatus::FileNotFound;
}

// Walks names from `from` one level at a time, each level matched without regard to case.
RegStatus RegistryDatabase::FindPath(std::int64_t from, const std::vector<std::string_view>& names,
                                     std::int64_t& id, std::string* spelled) {
    const RegStatus status = Open(false);
    // The root key needs no row, so an empty path from the root is found even with no file.
    if (status == RegStatus::FileNotFound && names.empty() && from == kRootKey) {
        id = kRootKey; // exists even before the file does
        return RegStatus::Success;
    }
    if (status != RegStatus::Success) {
        return status;
    }
    id = from;
    std::string spelling;
    for (const std::string_view name : names) {
        // id is both the parent and the result here. This works because FindKey takes parent by
        // value before overwriting id.
        const RegStatus found = FindKey(id, name, id, spelled ? &spelling : nullptr);
        if (found != RegStatus::Success) {
            return found;
        }
        // spelled is appended to, not cleared: each stored spelling is added, joined by
        // backslashes. For example, names {"SOFTWARE","x"} stored as "Software" and "X" add
        // "Software\X". On failure it holds the levels found so far.
        if (spelled) {
            *spelled += (spelled->empty() ? "" : "\\") + spelling;
        }
    }
    return RegStatus::Success;
}

// A plain lookup first. Only FileNotFound leads into a write transaction.
RegStatus RegistryDatabase::CreatePath(std::int64_t from,
                                       const std::vector<std::string_view>& names, std::int64_t& id,
                                       bool* created) {
    if (created) {
        *created = false;
    }
    // Most calls find the key: that needs no write lock.
    RegStatus status = FindPath(from, names, id);
    if (status != RegStatus::FileNotFound) {
        return status;
    }
    bool made = false;
    // The whole walk is repeated under the lock, since another writer may have created some of the
    // keys after FindPath looked.
    status = Write([&] {
        id = from;
        for (const std::string_view name : names) {
            RegStatus step = FindKey(id, name, id);
            // made reflects only the last name, so created tells whether the key at the full path
            // was inserted, not whether any level above it was.
            made = step == RegStatus::FileNotFound;
            if (made) {
                step = InsertKey(id, name, id);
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

RegStatus RegistryDatabase::FindKey(std::int64_t parent, std::string_view name, std::int64_t& id,
                                    std::string* spelling) {
    const std::string fold = RegistryPath::Fold(name);
    return Run(
        kFindKey,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, parent);
            BindText(s, 2, fold);
        },
        [&](sqlite3_stmt* s) {
            id = sqlite3_column_int64(s, 0);
            if (spelling) {
                *spelling = ColumnString(s, 1);
            }
        });
}

// Stores the name as given, beside its fold. The new key's id is the rowid SQLite just assigned.
RegStatus RegistryDatabase::InsertKey(std::int64_t parent, std::string_view name,
                                      std::int64_t& id) {
    const std::string fold = RegistryPath::Fold(name);
    const RegStatus status = Run(kInsertKey, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, parent);
        BindText(s, 2, name);
        BindText(s, 3, fold);
    });
    if (status == RegStatus::Success) {
        id = sqlite3_last_insert_rowid(m_connection.Db());
    }
    return status;
}

// Values go first: both statements find the subtree by following parent links from id, and once
// the keys are deleted those links are gone.
RegStatus RegistryDatabase::DeleteTree(std::int64_t id) {
    for (const Statement which : {kDeleteTreeValues, kDeleteTreeKeys}) {
        const RegStatus status = Run(which, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, id); });
        if (status != RegStatus::Success) {
            return status;
        }
    }
    return RegStatus::Success;
}

RegStatus RegistryDatabase::KeyNames(std::int64_t key, std::vector<std::string>& names) {
    return this->Names(kKeyNames, key, names);
}

// NOT INDEXED makes SQLite scan the table itself. An empty key table comes back as FileNotFound
// with no keys, since Run reports zero rows that way.
RegStatus RegistryDatabase::AllKeys(std::vector<KeyRow>& keys) {
    keys.clear();
    const RegStatus status = Run(
        kAllKeys, [](sqlite3_stmt*) {},
        [&](sqlite3_stmt* s) {
            keys.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                            ColumnString(s, 2), ColumnString(s, 3)});
        });
    if (status != RegStatus::Success) {
        keys.clear();
    }
    return status;
}

RegStatus RegistryDatabase::ValueNames(std::int64_t key, std::vector<std::string>& names) {
    return this->Names(kValueNames, key, names);
}

// No rows is an empty list and Success. Any other failure clears the partial list.
RegStatus RegistryDatabase::Names(Statement which, std::int64_t key,
                                  std::vector<std::string>& names) {
    names.clear();
    const RegStatus status = Run(
        which, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, key); },
        [&](sqlite3_stmt* s) { names.push_back(ColumnString(s, 0)); });
    if (status == RegStatus::FileNotFound) {
        return RegStatus::Success; // no names
    }
    if (status != RegStatus::Success) {
        names.clear();
    }
    return status;
}

// Sets type and size even when the buffer is too small, so a caller can size its buffer and ask
// again. For example, a 10-byte value with a 4-byte buffer gives MoreData, *size 10, and nothing
// copied. A missing value gives FileNotFound with the outputs untouched.
RegStatus RegistryDatabase::QueryValue(std::int64_t key, std::string_view name,
                                       std::span<std::uint8_t> buffer, RegType* type,
                                       std::size_t* size) {
    const std::string fold = RegistryPath::Fold(name);
    RegStatus result = RegStatus::Success;
    const RegStatus status = Run(
        kQueryValue,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, key);
            BindText(s, 2, fold);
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

// SQLite returns a null blob for zero-length data, which becomes empty data here.
RegStatus RegistryDatabase::ReadValue(std::int64_t key, std::string_view name, RegValue& value) {
    const std::string fold = RegistryPath::Fold(name);
    return Run(
        kQueryValue,
        [&](sqlite3_stmt* s) {
            sqlite3_bind_int64(s, 1, key);
            BindText(s, 2, fold);
        },
        [&](sqlite3_stmt* s) {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 1));
            const auto length = static_cast<std::size_t>(sqlite3_column_bytes(s, 1));
            value.type = static_cast<RegType>(sqlite3_column_int64(s, 0));
            value.data.assign(data, data + (data ? length : 0));
        });
}

// The type passes through uint32, so a type such as 0xFFFFFFFF is stored as 4294967295, not as -1.
RegStatus RegistryDatabase::SetValue(std::int64_t key, std::string_view name, RegType type,
                                     std::span<const std::uint8_t> data) {
    const std::string fold = RegistryPath::Fold(name);
    return Run(kSetValue, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, key);
        BindText(s, 2, name);
        BindText(s, 3, fold);
        sqlite3_bind_int64(s, 4, static_cast<std::uint32_t>(type));
        BindBytes(s, 5, data.data(), data.size());
    });
}

// A statement that matched no row still succeeds, so the change count is what tells a missing
// value apart.
RegStatus RegistryDatabase::DeleteValue(std::int64_t key, std::string_view name) {
    const std::string fold = RegistryPath::Fold(name);
    const RegStatus status = Run(kDeleteValue, [&](sqlite3_stmt* s) {
        sqlite3_bind_int64(s, 1, key);
        BindText(s, 2, fold);
    });
    if (status != RegStatus::Success) {
        return status;
    }
    return sqlite3_changes(m_connection.Db()) > 0 ? RegStatus::Success : RegStatus::FileNotFound;
}

// Reads keys in id order. When a step hits damage, it searches for the first id from which reading
// works again, records the skipped range in damage, and carries on from there. Keys read before
// the damage are kept.
RegStatus RegistryDatabase::ReadableKeys(std::vector<KeyRow>& keys, StoreDamage& damage) {
    keys.clear();
    std::int64_t from = 0;
    while (true) {
        sqlite3_stmt* s = m_connection.Prepared(kKeysFrom, kStatementSql[kKeysFrom]);
        if (!s) {
            return m_connection.Failed(sqlite3_errcode(m_connection.Db()));
        }
        int rc = SQLITE_OK;
        {
            StatementUse use(s);
            sqlite3_bind_int64(s, 1, from);
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                keys.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1),
                                ColumnString(s, 2), ColumnString(s, 3)});
                // Restarting at the id after the last key read means no key is read twice and the
                // failed range starts right after it.
                from = keys.back().id + 1;
            }
        }
        if (rc == SQLITE_DONE) {
            return RegStatus::Success;
        }
        if (!IsDamage(rc)) {
            return m_connection.Failed(rc);
        }
        // The first id past the damage: found by doubling the step, then halving it back.
        std::int64_t failed = from;
        std::int64_t step = 1;
        while (step < (std::int64_t{1} << 61) && !KeyReadableFrom(failed + step)) {
            step *= 2;
        }
        // The cap also keeps failed + step from overflowing. With no readable point found, the
        // range is recorded with end 0 and reading stops with Success.
        if (step >= (std::int64_t{1} << 61)) {
            damage.lostKeyIds.push_back({from, 0});
            return RegStatus::Success;
        }
        std::int64_t readable = failed + step;
        failed += step / 2;
        while (readable - failed > 1) {
            const std::int64_t middle = failed + (readable - failed) / 2;
            (KeyReadableFrom(middle) ? readable : failed) = middle;
        }
        damage.lostKeyIds.push_back({from, readable - 1});
        from = readable;
    }
}

// SQLITE_DONE also counts as readable: nothing at or beyond id reads cleanly, which ends the
// search at the end of the table. A statement that cannot be prepared reads as damage.
bool RegistryDatabase::KeyReadableFrom(std::int64_t id) {
    sqlite3_stmt* s = m_connection.Prepared(kKeyFrom, kStatementSql[kKeyFrom]);
    if (!s) {
        return false;
    }
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, id);
    const int rc = sqlite3_step(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Damage partway through keeps the values read before it, sets cut and gives Success. Other
// failures return the error and leave the partial values in the vector.
RegStatus RegistryDatabase::ReadableValues(std::int64_t key,
                                           std::vector<std::pair<std::string, RegValue>>& values,
                                           bool& cut) {
    values.clear();
    cut = false;
    sqlite3_stmt* s = m_connection.Prepared(kValuesOfKey, kStatementSql[kValuesOfKey]);
    if (!s) {
        return m_connection.Failed(sqlite3_errcode(m_connection.Db()));
    }
    StatementUse use(s);
    sqlite3_bind_int64(s, 1, key);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 2));
        const auto length = static_cast<std::size_t>(sqlite3_column_bytes(s, 2));
        RegValue value;
        value.type = static_cast<RegType>(sqlite3_column_int64(s, 1));
        value.data.assign(data, data + (data ? length : 0));
        values.emplace_back(ColumnString(s, 0), std::move(value));
    }
    if (rc == SQLITE_DONE) {
        return RegStatus::Success;
    }
    if (IsDamage(rc)) {
        cut = true;
        return RegStatus::Success;
    }
    return m_connection.Failed(rc);
}

} // namespace orvante

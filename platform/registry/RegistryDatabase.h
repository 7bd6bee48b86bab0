#pragma once

#include "platform/registry/RegistryTypes.h"
#include "platform/registry/StoreConnection.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The keys and values of one store file: the statements that read and write them, inside
// the transactions of Read and Write. Internal to the store: callers use RegistryStore and
// RegistryKey. How the file is opened is StoreConnection's.
class RegistryDatabase {
public:
    static constexpr std::int64_t kRootKey = StoreConnection::kRootKey;
    using Access = StoreConnection::Access;

    struct KeyRow {
        std::int64_t id = 0;
        std::int64_t parent = 0;
        std::string name;
        std::string fold;
    };

    explicit RegistryDatabase(std::filesystem::path file, Access access = Access::ReadWrite);
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    const std::filesystem::path& Path() const { return m_connection.Path(); }
    const std::string& Problem() const { return m_connection.Problem(); }
    // Refuses to delete what (a key's full name, a value's quoted name) that only the
    // machine store machine holds: AccessDenied, with Problem() saying so.
    RegStatus DenyMachineOwned(const std::string& what, const RegistryDatabase& machine);

    // Success when the store is open; FileNotFound when the file does not exist and
    // create is false; StoreUnavailable (with Problem() saying why) otherwise.
    RegStatus Open(bool create) { return m_connection.Open(create); }

    // Runs work inside one IMMEDIATE transaction, or directly when one is already open.
    RegStatus Write(const std::function<RegStatus()>& work);
    // Runs work against one snapshot of the store; a missing store is not created.
    RegStatus Read(const std::function<RegStatus()>& work);

    // The key that names lead to from the key from; spelled, when given, receives the
    // names as the keys were created, joined by '\'. Opens the store as needed; in a
    // missing store only the root is found.
    RegStatus FindPath(std::int64_t from, const std::vector<std::string_view>& names,
                       std::int64_t& id, std::string* spelled = nullptr);
    // The same, creating the keys that are missing in one transaction; created, when
    // given, tells whether the last key had to be made.
    RegStatus CreatePath(std::int64_t from, const std::vector<std::string_view>& names,
                         std::int64_t& id, bool* created = nullptr);

    // The operations below expect Open() to have succeeded.
    // spelling, when given, receives the name as the key was created.
    RegStatus FindKey(std::int64_t parent, std::string_view name, std::int64_t& id,
                      std::string* spelling = nullptr);
    RegStatus InsertKey(std::int64_t parent, std::string_view name, std::int64_t& id);
    RegStatus DeleteTree(std::int64_t id);
    RegStatus KeyNames(std::int64_t key, std::vector<std::string>& names);
    // Every key, read by one pass over the key table rather than through its index.
    RegStatus AllKeys(std::vector<KeyRow>& keys);
    // Every key that can still be read, in the order of their ids: the parts of the key
    // table on damaged pages are skipped and added to damage.
    RegStatus ReadableKeys(std::vector<KeyRow>& keys, StoreDamage& damage);
    // The values of key in the order of their names, as far as they can be read; cut tells
    // whether a damaged page ended the reading.
    RegStatus ReadableValues(std::int64_t key,
                             std::vector<std::pair<std::string, RegValue>>& values, bool& cut);

    RegStatus QueryValue(std::int64_t key, std::string_view name, std::span<std::uint8_t> buffer,
                         RegType* type, std::size_t* size);
    RegStatus ReadValue(std::int64_t key, std::string_view name, RegValue& value);
    RegStatus SetValue(std::int64_t key, std::string_view name, RegType type,
                       std::span<const std::uint8_t> data);
    RegStatus DeleteValue(std::int64_t key, std::string_view name);
    RegStatus ValueNames(std::int64_t key, std::vector<std::string>& names);

private:
    enum Statement {
        kFindKey,
        kInsertKey,
        kKeyNames,
        kAllKeys,
        kDeleteTreeValues,
        kDeleteTreeKeys,
        kQueryValue,
        kSetValue,
        kDeleteValue,
        kValueNames,
        kKeysFrom,
        kKeyFrom,
        kValuesOfKey,
        kStatementCount,
    };

    // Runs a prepared statement: bind sets its parameters, row sees each result row.
    // FileNotFound when row is given and there was no row.
    RegStatus Run(Statement which, const std::function<void(sqlite3_stmt*)>& bind,
                  const std::function<void(sqlite3_stmt*)>& row = {});
    RegStatus Names(Statement which, std::int64_t key, std::vector<std::string>& names);
    // Whether a key at or after id can be reached past the damaged pages; false on other
    // failures too.
    bool KeyReadableFrom(std::int64_t id);

    StoreConnection m_connection;
};

} // namespace orvante

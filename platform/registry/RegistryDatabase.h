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
// The file is opened on first use. A missing file is created only for a write. Before
// anything is written, the file is examined through a read-only connection, so that
// another program's database, a file that is no database at all, or a damaged one is
// left exactly as it was.
class RegistryDatabase {
public:
    static constexpr std::int64_t RootKey = 1;

    explicit RegistryDatabase(std::filesystem::path file);
    ~RegistryDatabase();
    RegistryDatabase(const RegistryDatabase&) = delete;
    RegistryDatabase& operator=(const RegistryDatabase&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    const std::string& problem() const { return m_problem; }

    // Success when the store is open; FileNotFound when the file does not exist and
    // create is false; StoreUnavailable (with problem() saying why) otherwise.
    RegStatus open(bool create);

    // Runs work inside one IMMEDIATE transaction, or directly when one is already open.
    RegStatus write(const std::function<RegStatus()>& work);
    // Runs work against one snapshot of the store; a missing store is not created.
    RegStatus read(const std::function<RegStatus()>& work);

    // The operations below expect open() to have succeeded.
    // spelling, when given, receives the name as the key was created.
    RegStatus findKey(std::int64_t parent, std::string_view name, std::int64_t& id,
                      std::string* spelling = nullptr);
    RegStatus insertKey(std::int64_t parent, std::string_view name, std::int64_t& id);
    RegStatus deleteTree(std::int64_t id);
    RegStatus keyNames(std::int64_t key, std::vector<std::string>& names);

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
        DeleteTreeValues,
        DeleteTreeKeys,
        QueryValue,
        SetValue,
        DeleteValue,
        ValueNames,
        StatementCount,
    };

    RegStatus examine(bool& ours);
    RegStatus openWritable(bool initialiseSchema);
    RegStatus initialise();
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
    sqlite3* m_db = nullptr;
    bool m_broken = false;
    std::string m_problem;
    std::array<sqlite3_stmt*, StatementCount> m_statements{};
};

} // namespace orvante

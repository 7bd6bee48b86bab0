#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvante {

// Owning handles of SQLite's objects, so that no path out of a function leaks one, and
// the few helpers every part of the store needs around them.

struct SqliteConnectionCloser {
    void operator()(sqlite3* db) const;
};
// A connection; closing it waits for nothing (statements left open make it a zombie that
// SQLite frees with the last of them).
using SqliteConnection = std::unique_ptr<sqlite3, SqliteConnectionCloser>;

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

struct SqliteMemoryFree {
    void operator()(unsigned char* bytes) const;
};
// Memory from sqlite3_malloc64, as sqlite3_deserialize takes it over.
using SqliteMemory = std::unique_ptr<unsigned char, SqliteMemoryFree>;

// Resets a cached statement when the operation that used it ends, whichever way, so that
// it holds no read transaction open and keeps no bound pointer.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_statement;
};

// Binds bytes as a blob; empty bytes bind an empty blob, never NULL.
int BindBytes(sqlite3_stmt* statement, int index, const void* data, std::size_t size);
int BindText(sqlite3_stmt* statement, int index, std::string_view text);
// A blob or text column as bytes; NULL gives the empty string.
std::string ColumnString(sqlite3_stmt* statement, int column);

// The first column of the first row of sql, as an integer or as text.
int PragmaResult(sqlite3* db, const char* sql, std::int64_t* value, std::string* text = nullptr);

// A SQLite URI for a file path with the given query parameters.
std::string FileUri(const std::string& path, const char* parameters);

// The name of a file layer that opens the journal and write-ahead log of a database when
// they exist but never creates them: a reader that may not write the store must leave no
// file of its own beside it. The main file is opened as the flags say.
const char* NoCreateVfs();

// The first count bytes of the main file of db (fewer when the file is shorter), read
// through the descriptor SQLite opened for it.
int ReadFilePrefix(sqlite3* db, std::string& bytes, std::size_t count);

// The whole main file of db, read at once through the descriptor SQLite opened for it.
// Null memory and size 0 for an empty file.
int ReadWholeFile(sqlite3* db, SqliteMemory& bytes, std::int64_t& size);

} // namespace orvante

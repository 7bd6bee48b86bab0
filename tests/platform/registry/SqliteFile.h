#pragma once

#include <filesystem>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace orvante::test {

// Makes the SQLite file file (or opens it) and runs sql on it: a database of someone else's,
// or a store's file as another program left it.
inline void MakeDatabase(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace orvante::test

#include "platform/registry/SqliteHandles.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <sqlite3.h>

namespace orvante {

void SqliteConnectionCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

void SqliteMemoryFree::operator()(unsigned char* bytes) const {
    sqlite3_free(bytes);
}

StatementUse::~StatementUse() {
    // Reset ends the statement's read; clearing the bindings then drops the caller pointers that
    // BindBytes bound without a copy.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

int BindBytes(sqlite3_stmt* statement, int index, const void* data, std::size_t size) {
    // A null pointer would bind NULL; an empty name or value must stay an empty blob.
    if (size == 0) {
        return sqlite3_bind_zeroblob(statement, index, 0);
    }
    // SQLITE_STATIC makes SQLite use data in place, so it must stay alive until the statement is
    // reset.
    return sqlite3_bind_blob64(statement, index, data, size, SQLITE_STATIC);
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return BindBytes(statement, index, text.data(), text.size());
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    // The blob is taken before its size, so a text column comes back as its bytes unchanged.
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

int PragmaResult(sqlite3* db, const char* sql, std::int64_t* value, std::string* text) {
    sqlite3_stmt* prepared = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &prepared, nullptr);
    // The statement is owned even when preparing fails, so every return finalizes it.
    const SqliteStatement statement(prepared);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(prepared);
        if (rc == SQLITE_ROW) {
            if (value) {
                *value = sqlite3_column_int64(prepared, 0);
            }
            if (text) {
                const auto* result = sqlite3_column_text(prepared, 0);
                *text = result ? reinterpret_cast<const char*>(result) : "";
            }
            // Only a row turns into SQLITE_OK; a query with no row returns SQLITE_DONE and leaves
            // value and text unchanged.
            rc = SQLITE_OK;
        }
    }
    return rc;
}

std::string FileUri(const std::string& path, const char* parameters) {
    std::string uri = "file:";
    for (const char c : path) {
        // These bytes would otherwise begin an escape, a query or a fragment, or are control
        // bytes: "/a?b" with "mode=ro" gives "file:/a%3Fb?mode=ro". Bytes from 0x80 up pass as
        // they are.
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

namespace {

int OpenWithoutCreating(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                        int* outFlags) {
    // pAppData holds the default file layer that was copied when this one was registered.
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    if (!(flags & SQLITE_OPEN_MAIN_DB)) {
        flags &= ~SQLITE_OPEN_CREATE;
    }
    return base->xOpen(base, name, file, flags, outFlags);
}

} // namespace

const char* NoCreateVfs() {
    static sqlite3_vfs vfs;
    static std::once_flag registered;
    // The static copy must outlive every connection using it, and registering it once keeps a
    // single entry with the default layer unchanged (0).
    std::call_once(registered, [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        vfs = *base;
        vfs.pNext = nullptr;
        vfs.zName = "orvante-no-create";
        vfs.pAppData = base;
        vfs.xOpen = OpenWithoutCreating;
        sqlite3_vfs_register(&vfs, 0);
    });
    return vfs.zName;
}

namespace {

int MainFile(sqlite3* db, sqlite3_file*& file) {
    file = nullptr;
    int rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file);
    // A file without methods has not been opened, so it counts as one that cannot be.
    if (rc == SQLITE_OK && (!file || !file->pMethods)) {
        rc = SQLITE_CANTOPEN;
    }
    return rc;
}

} // namespace

int ReadFilePrefix(sqlite3* db, std::string& bytes, std::size_t count) {
    bytes.clear();
    sqlite3_file* file = nullptr;
    int rc = MainFile(db, file);
    sqlite3_int64 fileSize = 0;
    if (rc == SQLITE_OK) {
        rc = file->pMethods->xFileSize(file, &fileSize);
    }
    if (rc != SQLITE_OK) {
        return rc;
    }
    // A negative size reads as 0 and count caps the rest: count 100 on a 40-byte file reads 40
    // bytes from offset 0.
    bytes.resize(std::min<std::size_t>(
        count, static_cast<std::size_t>(std::max<sqlite3_int64>(fileSize, 0))));
    if (bytes.empty()) {
        return SQLITE_OK;
    }
    return file->pMethods->xRead(file, bytes.data(), static_cast<int>(bytes.size()), 0);
}

int ReadWholeFile(sqlite3* db, SqliteMemory& bytes, std::int64_t& size) {
    bytes.reset();
    size = 0;
    sqlite3_file* file = nullptr;
    int rc = MainFile(db, file);
    sqlite3_int64 fileSize = 0;
    if (rc == SQLITE_OK) {
        rc = file->pMethods->xFileSize(file, &fileSize);
    }
    if (rc != SQLITE_OK || fileSize <= 0) {
        return rc;
    }
    SqliteMemory memory(
        static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(fileSize))));
    if (!memory) {
        return SQLITE_NOMEM;
    }
    // xRead takes an int: a large file is read in parts.
    constexpr sqlite3_int64 kPart = 1 << 30;
    for (sqlite3_int64 done = 0; rc == SQLITE_OK && done < fileSize; done += kPart) {
        rc = file->pMethods->xRead(file, memory.get() + done,
                                   static_cast<int>(std::min(kPart, fileSize - done)), done);
    }
    if (rc == SQLITE_OK) {
        // Only a whole read hands the memory over; on a failed part it is freed and bytes stays
        // null.
        bytes = std::move(memory);
        size = fileSize;
    }
    return rc;
}

} // namespace orvante

#pragma once

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace orvante {

class RegistryDatabase;

// The machine's registry: a tree of keys below HKEY_LOCAL_MACHINE holding typed values,
// kept in one SQLite file that several programs may read and write at once.
//
// Key paths are relative to HKEY_LOCAL_MACHINE, names joined by '\' ("System\Foo"); the
// empty path is HKEY_LOCAL_MACHINE itself. A missing or empty file is made the store by
// the first write; reads of a missing store find nothing. A file that is not this store's
// (another database, no database at all) is never written: every operation then fails
// with StoreUnavailable and problem() says why in one line. A damaged store is never
// written either, while reads give what can still be read. A store this user may not
// write (another user's, on a read-only mount) or that cannot grow (a full disk) is still
// read; its writes fail with StoreUnavailable.
//
// Not thread-safe: use a store and its keys from one thread.
class RegistryStore {
public:
    // The file named by ORVANTE_REGISTRY, else $XDG_DATA_HOME/orvante/registry.sqlite3
    // (XDG_DATA_HOME defaulting to ~/.local/share).
    static std::filesystem::path defaultPath();

    RegistryStore();
    explicit RegistryStore(std::filesystem::path file);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    const std::filesystem::path& path() const;
    // Why the last operation that failed with StoreUnavailable failed.
    const std::string& problem() const;

    // Opens a key with full access, creating it and any missing parent; created (when
    // given) tells whether the key itself had to be created.
    RegStatus createKey(std::string_view path, RegistryKey& key, bool* created = nullptr);
    // Opens an existing key for queries only; FileNotFound when it is missing.
    RegStatus openKey(std::string_view path, RegistryKey& key);
    // Deletes a key with every key and value below it; FileNotFound when it is missing.
    // HKEY_LOCAL_MACHINE itself cannot be deleted (InvalidParameter).
    RegStatus deleteKeyTree(std::string_view path);
    // The path of an existing key as its keys were spelled when created.
    RegStatus spelledPath(std::string_view path, std::string& spelled);

    // Visits the key at path and every key below it, each before its subkeys and subkeys
    // in the order of their names, all in one consistent view of the store. visit gets the
    // key's path as its keys were spelled and the key opened for queries; a status other
    // than Success ends the walk and is returned. Depth costs no stack, and the tree is
    // found by reading all keys at once, not through the store's index, so a store whose
    // index is damaged still shows every key. FileNotFound when the key does not exist.
    using TreeVisitor = std::function<RegStatus(const std::string& path, RegistryKey& key)>;
    RegStatus visitTree(std::string_view path, const TreeVisitor& visit);

    // Runs work as one transaction: all its writes are kept, or none when it does not
    // return Success. Other programs wait until it ends.
    RegStatus transaction(const std::function<RegStatus()>& work);
    // Runs work against one consistent view of the store, creating nothing.
    RegStatus snapshot(const std::function<RegStatus()>& work);

private:
    RegStatus findKey(std::string_view path, std::int64_t& id, std::string* spelled = nullptr);

    std::shared_ptr<RegistryDatabase> m_db;
};

} // namespace orvante

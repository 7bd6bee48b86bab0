#pragma once

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryTypes.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

class RegistryDatabase;

// The machine's registry: a tree of keys below HKEY_LOCAL_MACHINE holding typed values,
// kept in SQLite files that several programs may read and write at once.
//
// It has two layers: the machine store, one file that every user reads and only the
// administrator writes, and the user's store, the file of the user's own saves. A store
// made with both reads the user's value over the machine's value of the same name, lists
// the names of both (each once) and writes only the user's file. Deleting a key or value
// that only the machine store holds changes nothing and fails with AccessDenied, Problem()
// saying that the administrator owns it. A machine store that is missing or cannot be
// read reads as empty. A store made with one file reads and writes that file alone.
//
// Key paths are relative to HKEY_LOCAL_MACHINE, names joined by '\' ("System\Foo"); the
// empty path is HKEY_LOCAL_MACHINE itself. A missing or empty file is made the store by
// the first write; reads of a missing store find nothing. A file that is not this store's
// (another database, no database at all) is never written: every operation then fails
// with StoreUnavailable and Problem() says why in one line. A damaged store is never
// written either, while reads give what can still be read. A store this user may not
// write (another user's, on a read-only mount) or that cannot grow (a full disk) is still
// read; its writes fail with StoreUnavailable.
//
// Not thread-safe: use a store and its keys from one thread.
class RegistryStore {
public:
    // The user's store: the file named by ORVANTE_REGISTRY, else
    // $XDG_DATA_HOME/orvante/registry.sqlite3 (XDG_DATA_HOME defaulting to ~/.local/share).
    static std::filesystem::path DefaultPath();
    // The machine store: the file named by ORVANTE_SYSTEM_REGISTRY, else registry.sqlite3
    // in the folder the build names (lib/orvante in the local state folder, /var/lib/orvante
    // for an installation below /usr).
    static std::filesystem::path SystemPath();

    // The user's store over the machine store, as every program of a run sees them.
    RegistryStore();
    // One file alone, read and written (the machine store for its administrator).
    explicit RegistryStore(std::filesystem::path file);
    // The store file over the machine store machineFile, which is only read.
    RegistryStore(std::filesystem::path file, std::filesystem::path machineFile);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // The file written: the user's store.
    const std::filesystem::path& Path() const;
    // Why the last operation that failed with StoreUnavailable failed, or with AccessDenied
    // for a name the machine store holds.
    const std::string& Problem() const;

    // Opens a key with full access, creating it and any missing parent in the user's
    // store; created (when given) tells whether the key itself had to be created (a key
    // the machine store holds was there already).
    RegStatus CreateKey(std::string_view path, RegistryKey& key, bool* created = nullptr);
    // Opens an existing key for queries only; FileNotFound when it is missing.
    RegStatus OpenKey(std::string_view path, RegistryKey& key);
    // Deletes a key with every key and value below it in the user's store, where the
    // machine store's part then shows; FileNotFound when it is missing, AccessDenied when
    // only the machine store holds it.
    // HKEY_LOCAL_MACHINE itself cannot be deleted (InvalidParameter).
    RegStatus DeleteKeyTree(std::string_view path);
    // Deletes the value name of the key at path from the user's store, creating nothing:
    // FileNotFound when the key or value is missing, AccessDenied when only the machine
    // store holds it.
    RegStatus DeleteValue(std::string_view path, std::string_view name);
    // The path of an existing key as its keys were spelled when created.
    RegStatus SpelledPath(std::string_view path, std::string& spelled);

    // Visits the key at path and every key below it, each before its subkeys and subkeys
    // in the order of their names, all in one consistent view of the store. visit gets the
    // key's path as its keys were spelled and the key opened for queries; a status other
    // than Success ends the walk and is returned. Depth costs no stack, and the tree is
    // found by reading all keys at once, not through the store's index, so a store whose
    // index is damaged still shows every key. FileNotFound when the key does not exist.
    using TreeVisitor = std::function<RegStatus(const std::string& path, RegistryKey& key)>;
    RegStatus VisitTree(std::string_view path, const TreeVisitor& visit);

    // The same for a store that may be damaged, of the file written alone: every key that
    // can still be read, with the values that can, passing over damaged pages; damage says
    // what could not be read. visit gets the key's path as spelled and its values in the
    // order of their names.
    using Values = std::vector<std::pair<std::string, RegValue>>;
    using ReadableVisitor = std::function<RegStatus(const std::string& path, const Values& values)>;
    RegStatus VisitReadable(std::string_view path, const ReadableVisitor& visit,
                            StoreDamage& damage);

    // Runs work as one transaction of the user's store: all its writes are kept, or none
    // when it does not return Success. Other programs wait until it ends.
    RegStatus Transaction(const std::function<RegStatus()>& work);
    // Runs work against one consistent view of the store, creating nothing.
    RegStatus Snapshot(const std::function<RegStatus()>& work);

private:
    // The key at names in each layer: 0 where a layer does not hold it. FileNotFound when
    // neither does. spelled, when given, receives the path as the keys were spelled.
    RegStatus FindKeys(const std::vector<std::string_view>& names, std::int64_t& id,
                       std::int64_t& machineId, std::string* spelled = nullptr);
    // Runs work against one snapshot of the machine store, or without one when it cannot
    // be read.
    RegStatus WithMachineSnapshot(const std::function<RegStatus()>& work);

    std::shared_ptr<RegistryDatabase> m_db;
    // Null for a store of one file.
    std::shared_ptr<RegistryDatabase> m_machine;
};

} // namespace orvante

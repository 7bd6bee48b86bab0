#pragma once

#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

class RegistryDatabase;

// An open key of a RegistryStore, obtained from RegistryStore::createKey or openKey.
// Value names compare without regard to the case of ASCII letters; the empty name is the
// key's unnamed value. Closing is optional: the destructor closes.
//
// In a store of two layers the key reads the user's value over the machine's and lists
// the names of both, each once; it writes the user's store only.
class RegistryKey {
public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(RegistryKey&&) noexcept;
    RegistryKey& operator=(RegistryKey&&) noexcept;
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    bool IsWritable() const { return m_writable; }

    // Reads a value into buffer. Sets type and size (the value's length) when given.
    // MoreData when the value is longer than buffer; buffer is then left as it was.
    RegStatus QueryValue(std::string_view name, std::span<std::uint8_t> buffer,
                         RegType* type = nullptr, std::size_t* size = nullptr);
    // Reads a whole value, whatever its length.
    RegStatus ReadValue(std::string_view name, RegValue& value);
    // Creates or replaces a value; a name differing only in case replaces that value and
    // keeps its name. InvalidParameter for a name with NUL or over 260 characters.
    RegStatus SetValue(std::string_view name, RegType type, std::span<const std::uint8_t> data);
    // FileNotFound when the value does not exist; AccessDenied when only the machine store
    // holds it.
    RegStatus DeleteValue(std::string_view name);

    // Opens a key below this one with full access, creating it and any missing key
    // between; path is relative to this key ("a\b"). InvalidParameter for a malformed
    // path or one that would go over RegistryPath::kMaxKeyDepth levels, AccessDenied
    // through a key opened for queries only.
    RegStatus CreateSubKey(std::string_view path, RegistryKey& key, bool* created = nullptr);

    // The value name at index 0, 1, ... in a stable order (by name, the case of ASCII
    // letters ignored), then NoMoreItems. Index 0 reads
    // the names afresh; later indexes use that reading, so a walk sees one consistent list.
    RegStatus EnumValue(std::uint32_t index, std::string& name);
    // The same for the names of the key's direct subkeys.
    RegStatus EnumKey(std::uint32_t index, std::string& name);

    void Close();

private:
    friend class RegistryStore;
    // id or machineId is 0 where that layer does not hold the key; machine is null for a
    // store of one file.
    RegistryKey(std::shared_ptr<RegistryDatabase> db, std::int64_t id,
                std::shared_ptr<RegistryDatabase> machine, std::int64_t machineId,
                std::size_t depth, bool writable);

    RegStatus Enumerate(bool keys, std::uint32_t index, std::string& name);
    // Runs a query on the machine's key; a machine store that cannot be read holds nothing.
    RegStatus QueryMachine(const std::function<RegStatus()>& query);

    std::shared_ptr<RegistryDatabase> m_db;
    std::int64_t m_id = 0;
    std::shared_ptr<RegistryDatabase> m_machine;
    std::int64_t m_machineId = 0;
    std::size_t m_depth = 0; // levels below HKEY_LOCAL_MACHINE
    bool m_writable = false;
    bool m_valueNamesRead = false;
    bool m_keyNamesRead = false;
    std::vector<std::string> m_valueNames;
    std::vector<std::string> m_keyNames;
};

} // namespace orvante

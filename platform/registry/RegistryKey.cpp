/*
 * Gives an open key two layers: reads try the user's store first and fall back to the machine's
 * key, writes and deletes go only to the user's store, and listings merge the names of both. Each
 * key holds a shared handle to each layer's database and the key's id there, 0 where that layer
 * does not hold it. The machine handle is dropped when its id is 0, so QueryMachine then reports
 * FileNotFound. Enumeration caches one merged name list per kind, read afresh at index 0. Deleting
 * a value that only the machine layer holds is refused with AccessDenied through DenyMachineOwned.
 */
#include "platform/registry/RegistryKey.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryPath.h"

#include <algorithm>

namespace orvante {

namespace {

// The names of both layers, each once, in the order of their folded names; a name both
// hold is spelled as the user's store spells it.
std::vector<std::string> MergeNames(std::vector<std::string> user,
                                    const std::vector<std::string>& machine) {
    // Pairs are built with the user names first, so the stable sort below keeps them ahead of
    // machine names with the same fold; user names are moved out since user was taken by value.
    std::vector<std::pair<std::string, std::string>> folded; // (fold, name)
    folded.reserve(user.size() + machine.size());
    for (std::string& name : user) {
        folded.emplace_back(RegistryPath::Fold(name), std::move(name));
    }
    for (const std::string& name : machine) {
        folded.emplace_back(RegistryPath::Fold(name), name);
    }
    // Stable: of two equal folds the user's comes first and is kept.
    std::stable_sort(folded.begin(), folded.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(folded.size());
    for (std::size_t i = 0; i < folded.size(); ++i) {
        // Keeps the first of each run of equal folds. Example: user {"Foo"} and machine {"foo",
        // "Bar"} sort to (bar,Bar), (foo,Foo), (foo,foo) and yield {"Bar", "Foo"}.
        if (i == 0 || folded[i].first != folded[i - 1].first) {
            names.push_back(std::move(folded[i].second));
        }
    }
    return names;
}

} // namespace

RegistryKey::RegistryKey() = default;

// The machine handle is kept only when machineId is nonzero, so a key the machine layer lacks
// never queries it.
RegistryKey::RegistryKey(std::shared_ptr<RegistryDatabase> db, std::int64_t id,
                         std::shared_ptr<RegistryDatabase> machine, std::int64_t machineId,
                         std::size_t depth, bool writable)
    : m_db(std::move(db)), m_id(id), m_machine(machineId ? std::move(machine) : nullptr),
      m_machineId(machineId), m_depth(depth), m_writable(writable) {}

RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

// Move-assigning a default key releases both database handles and the cached name lists; IsOpen()
// is then false.
void RegistryKey::Close() {
    *this = RegistryKey();
}

RegStatus RegistryKey::QueryMachine(const std::function<RegStatus()>& query) {
    // Open(false) does not create the machine file, so a missing or unopenable file counts as
    // holding nothing.
    if (!m_machine || m_machine->Open(false) != RegStatus::Success) {
        return RegStatus::FileNotFound;
    }
    const RegStatus status = query();
    // Any other machine-layer failure is reported as FileNotFound, so an unreadable machine store
    // reads as an absent value rather than an error.
    return status == RegStatus::Success || status == RegStatus::MoreData ? status
                                                                         : RegStatus::FileNotFound;
}

RegStatus RegistryKey::QueryValue(std::string_view name, std::span<std::uint8_t> buffer,
                                  RegType* type, std::size_t* size) {
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    // With m_id 0 the key exists only in the machine layer, so the user store is skipped.
    if (m_id) {
        RegStatus status = m_db->Open(false);
        if (status == RegStatus::Success) {
            status = m_db->QueryValue(m_id, name, buffer, type, size);
        }
        // Only absence in the user layer falls through to the machine; any other status, MoreData
        // included, is final, so the user's value shadows the machine's.
        if (status != RegStatus::FileNotFound || !m_machine) {
            return status;
        }
    }
    return QueryMachine(
        [&] { return m_machine->QueryValue(m_machineId, name, buffer, type, size); });
}

RegStatus RegistryKey::ReadValue(std::string_view name, RegValue& value) {
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    if (m_id) {
        RegStatus status = m_db->Open(false);
        if (status == RegStatus::Success) {
            status = m_db->ReadValue(m_id, name, value);
        }
        if (status != RegStatus::FileNotFound || !m_machine) {
            return status;
        }
    }
    return QueryMachine([&] { return m_machine->ReadValue(m_machineId, name, value); });
}

RegStatus RegistryKey::SetValue(std::string_view name, RegType type,
                                std::span<const std::uint8_t> data) {
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    if (!m_writable) {
        return RegStatus::AccessDenied;
    }
    if (!RegistryPath::IsValidValueName(name)) {
        return RegStatus::InvalidParameter;
    }
    // The value always goes to the user's key m_id inside one write transaction; the machine layer
    // is never written.
    return m_db->Write([&] { return m_db->SetValue(m_id, name, type, data); });
}

RegStatus RegistryKey::DeleteValue(std::string_view name) {
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    if (!m_writable) {
        return RegStatus::AccessDenied;
    }
    const RegStatus status = m_db->Write([&] { return m_db->DeleteValue(m_id, name); });
    if (status != RegStatus::FileNotFound) {
        return status;
    }
    RegValue value;
    // If the machine layer still holds the value, the delete is refused, since reads would keep
    // finding the machine's copy.
    if (QueryMachine([&] { return m_machine->ReadValue(m_machineId, name, value); }) ==
        RegStatus::Success) {
        return m_db->DenyMachineOwned(name.empty() ? std::string("the unnamed value")
                                                   : "the value \"" + std::string(name) + '"',
                                      *m_machine);
    }
    return status;
}

RegStatus RegistryKey::CreateSubKey(std::string_view path, RegistryKey& key, bool* created) {
    // Cleared first, so every early return leaves created false.
    if (created) {
        *created = false;
    }
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    if (!m_writable) {
        return RegStatus::AccessDenied;
    }
    std::vector<std::string_view> names;
    // The root cannot be created, and depth counts from HKEY_LOCAL_MACHINE: with m_depth 510, a
    // three-name path gives 513 and is refused.
    if (!RegistryPath::Split(path, names) || names.empty() ||
        m_depth + names.size() > RegistryPath::kMaxKeyDepth) {
        return RegStatus::InvalidParameter;
    }
    std::int64_t id = 0;
    bool made = false;
    const RegStatus status = m_db->CreatePath(m_id, names, id, &made);
    if (status != RegStatus::Success) {
        key.Close();
        return status;
    }
    std::int64_t machineId = 0;
    // Finds the matching machine key below this key's machine id, if there is one, so the new
    // handle also reads machine values.
    if (QueryMachine([&] { return m_machine->FindPath(m_machineId, names, machineId); }) !=
        RegStatus::Success) {
        machineId = 0;
    }
    // A key the machine layer already holds counts as existing, even when its user copy was just
    // made.
    if (created) {
        *created = made && !machineId;
    }
    key = RegistryKey(m_db, id, m_machine, machineId, m_depth + names.size(), true);
    return status;
}

RegStatus RegistryKey::EnumValue(std::uint32_t index, std::string& name) {
    return Enumerate(false, index, name);
}

RegStatus RegistryKey::EnumKey(std::uint32_t index, std::string& name) {
    return Enumerate(true, index, name);
}

RegStatus RegistryKey::Enumerate(bool keys, std::uint32_t index, std::string& name) {
    if (!m_db) {
        return RegStatus::InvalidHandle;
    }
    // Values and subkeys keep separate caches, chosen by reference so the code below serves both.
    bool& read = keys ? m_keyNamesRead : m_valueNamesRead;
    std::vector<std::string>& names = keys ? m_keyNames : m_valueNames;
    // read is cleared first, so a reading that fails partway makes the next call read again.
    if (index == 0 || !read) {
        read = false;
        names.clear();
        if (m_id) {
            RegStatus status = m_db->Open(false);
            if (status == RegStatus::Success) {
                status = keys ? m_db->KeyNames(m_id, names) : m_db->ValueNames(m_id, names);
            }
            // A missing user store or key yields an empty user list; only other failures abort.
            if (status != RegStatus::Success && status != RegStatus::FileNotFound) {
                return status;
            }
        }
        std::vector<std::string> machineNames;
        const RegStatus machine = QueryMachine([&] {
            return keys ? m_machine->KeyNames(m_machineId, machineNames)
                        : m_machine->ValueNames(m_machineId, machineNames);
        });
        // Without machine names no merge happens, so the user list keeps the order the database
        // returned.
        if (machine == RegStatus::Success && !machineNames.empty()) {
            names = MergeNames(std::move(names), machineNames);
        }
        read = true;
    }
    if (index >= names.size()) {
        return RegStatus::NoMoreItems;
    }
    name = names[index];
    return RegStatus::Success;
}

} // namespace orvante

/*
 * Opens the registry as a user store over an optional read-only machine store, and resolves key
 * lookups, creation, deletion and tree walks across the two. A key found in either layer is opened
 * with its id in each, 0 where absent. Creation and deletion act on the user store only, and
 * deleting what only the machine store holds is refused. Tree walks load all keys of a layer at
 * once, index children by folded name and merge the two layers' children level by level. VisitTree
 * holds a snapshot of both files for the whole walk.
 */
#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryPath.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvante {

// Order: ORVANTE_REGISTRY when non-empty, then an absolute XDG_DATA_HOME, then HOME, then the
// account's home, then "/". With HOME=/home/u and no XDG_DATA_HOME the result is
// /home/u/.local/share/orvante/registry.sqlite3.
std::filesystem::path RegistryStore::DefaultPath() {
    if (const char* file = std::getenv("ORVANTE_REGISTRY"); file && *file) {
        return file;
    }
    std::filesystem::path data;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        data = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = getpwuid(getuid());
            home = user ? user->pw_dir : "/";
        }
        data = std::filesystem::path(home) / ".local" / "share";
    }
    return data / "orvante" / "registry.sqlite3";
}

std::filesystem::path RegistryStore::SystemPath() {
    if (const char* file = std::getenv("ORVANTE_SYSTEM_REGISTRY"); file && *file) {
        return file;
    }
    return std::filesystem::path(ORVANTE_MACHINE_STORE_DIR) / "registry.sqlite3";
}

// The default store has two layers; the one-path constructor leaves m_machine null, giving a store
// of one file.
RegistryStore::RegistryStore() : RegistryStore(DefaultPath(), SystemPath()) {}

RegistryStore::RegistryStore(std::filesystem::path file)
    : m_db(std::make_shared<RegistryDatabase>(std::move(file))) {}

// The machine file is opened read-only, so nothing here can write it.
RegistryStore::RegistryStore(std::filesystem::path file, std::filesystem::path machineFile)
    : m_db(std::make_shared<RegistryDatabase>(std::move(file))),
      m_machine(std::make_shared<RegistryDatabase>(std::move(machineFile),
                                                   RegistryDatabase::Access::ReadOnly)) {}

RegistryStore::~RegistryStore() = default;

const std::filesystem::path& RegistryStore::Path() const {
    return m_db->Path();
}

const std::string& RegistryStore::Problem() const {
    return m_db->Problem();
}

RegStatus RegistryStore::FindKeys(const std::vector<std::string_view>& names, std::int64_t& id,
                                  std::int64_t& machineId, std::string* spelled) {
    // Both ids start at 0, so each failing branch below leaves its layer marked absent.
    id = machineId = 0;
    std::string userSpelled, machineSpelled;
    RegStatus status =
        m_db->FindPath(RegistryDatabase::kRootKey, names, id, spelled ? &userSpelled : nullptr);
    // A missing user store or key is not yet an error, since the machine layer may hold the key.
    if (status != RegStatus::Success && status != RegStatus::FileNotFound) {
        return status;
    }
    if (status != RegStatus::Success) {
        id = 0;
    }
    // A machine store that cannot be read holds no key.
    if (!m_machine ||
        m_machine->FindPath(RegistryDatabase::kRootKey, names, machineId,
                            spelled ? &machineSpelled : nullptr) != RegStatus::Success) {
        machineId = 0;
    }
    if (!id && !machineId) {
        return RegStatus::FileNotFound;
    }
    if (spelled) {
        // The user's spelling as far as the user's store holds the path, then the machine's.
        if (!id) {
            // Counts userSpelled's names (1 plus its backslashes, 0 when empty), skips that many
            // leading names of the machine spelling and appends the rest. Example: "Software\Acme"
            // against "SOFTWARE\ACME\Tools\X" counts 2, cut lands after the second backslash,
            // giving "Software\Acme\Tools\X".
            std::size_t userNames = userSpelled.empty() ? 0 : 1;
            userNames +=
                static_cast<std::size_t>(std::count(userSpelled.begin(), userSpelled.end(), '\\'));
            std::size_t cut = 0;
            for (std::size_t i = 0; i < userNames; ++i) {
                cut = machineSpelled.find('\\', cut) + 1;
            }
            if (!userSpelled.empty()) {
                userSpelled += '\\';
            }
            userSpelled.append(machineSpelled, cut);
        }
        *spelled = std::move(userSpelled);
    }
    return RegStatus::Success;
}

RegStatus RegistryStore::SpelledPath(std::string_view path, std::string& spelled) {
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    std::string result; // path may view spelled
    std::int64_t id = 0, machineId = 0;
    const RegStatus status = FindKeys(names, id, machineId, &result);
    // spelled is written only on success, after FindKeys no longer needs the views into path.
    if (status == RegStatus::Success) {
        spelled = std::move(result);
    }
    return status;
}

RegStatus RegistryStore::OpenKey(std::string_view path, RegistryKey& key) {
    // The key is closed first, so it is left closed after every failure.
    key.Close();
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    std::int64_t id = 0, machineId = 0;
    const RegStatus status = FindKeys(names, id, machineId);
    if (status == RegStatus::Success) {
        // Keys opened here are never writable; their depth is the number of names in path.
        key = RegistryKey(m_db, id, m_machine, machineId, names.size(), false);
    }
    return status;
}

RegStatus RegistryStore::CreateKey(std::string_view path, RegistryKey& key, bool* created) {
    key.Close();
    if (created) {
        *created = false;
    }
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    std::int64_t id = 0;
    bool made = false;
    // The key is always created in the user store, even when the machine store already holds it,
    // so the returned key has a user id to write to.
    const RegStatus status = m_db->CreatePath(RegistryDatabase::kRootKey, names, id, &made);
    if (status != RegStatus::Success) {
        return status;
    }
    std::int64_t machineId = 0;
    if (!m_machine ||
        m_machine->FindPath(RegistryDatabase::kRootKey, names, machineId) != RegStatus::Success) {
        machineId = 0;
    }
    // created stays false for a key the machine store already holds.
    if (created) {
        *created = made && !machineId;
    }
    key = RegistryKey(m_db, id, m_machine, machineId, names.size(), true);
    return status;
}

RegStatus RegistryStore::DeleteKeyTree(std::string_view path) {
    std::vector<std::string_view> names;
    // The empty path is the root, which cannot be deleted.
    if (!RegistryPath::Split(path, names) || names.empty()) {
        return RegStatus::InvalidParameter;
    }
    // A missing store holds no key to delete; do not create it to say so.
    RegStatus status = m_db->Open(false);
    if (status == RegStatus::Success) {
        // Lookup and delete run in one write transaction, so the key cannot change between them.
        status = m_db->Write([&] {
            std::int64_t id = 0;
            const RegStatus found = m_db->FindPath(RegistryDatabase::kRootKey, names, id);
            return found == RegStatus::Success ? m_db->DeleteTree(id) : found;
        });
    }
    std::int64_t machineId = 0;
    // FileNotFound covers both a missing user store and a key the user store lacks; if the machine
    // store holds the key, the delete is refused instead. When both layers hold it, only the
    // user's tree is deleted and Success is returned.
    if (status == RegStatus::FileNotFound && m_machine &&
        m_machine->FindPath(RegistryDatabase::kRootKey, names, machineId) == RegStatus::Success) {
        return m_db->DenyMachineOwned(RegistryPath::FullName(path), *m_machine);
    }
    return status;
}

RegStatus RegistryStore::DeleteValue(std::string_view path, std::string_view name) {
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    // A missing store holds no value to delete; do not create it to say so.
    RegStatus status = m_db->Open(false);
    if (status == RegStatus::Success) {
        status = m_db->Write([&] {
            std::int64_t id = 0;
            const RegStatus found = m_db->FindPath(RegistryDatabase::kRootKey, names, id);
            return found == RegStatus::Success ? m_db->DeleteValue(id, name) : found;
        });
    }
    // Success and other failures are final, and so is FileNotFound in a store of one file.
    if (status != RegStatus::FileNotFound || !m_machine) {
        return status;
    }
    std::int64_t id = 0, machineId = 0;
    RegValue value;
    // A key built with user id 0 reads only the machine layer, so this asks whether the machine
    // store alone holds the value.
    if (FindKeys(names, id, machineId) != RegStatus::Success || !machineId ||
        RegistryKey(m_db, 0, m_machine, machineId, names.size(), false).ReadValue(name, value) !=
            RegStatus::Success) {
        return status;
    }
    const std::string key = RegistryPath::FullName(path);
    return m_db->DenyMachineOwned(name.empty()
                                      ? "the unnamed value of " + key
                                      : "the value \"" + std::string(name) + "\" of " + key,
                                  *m_machine);
}

// ran tells whether Read called work; if it did not, work still runs without a machine snapshot,
// and if it did, its status is returned as is, failures included.
RegStatus RegistryStore::WithMachineSnapshot(const std::function<RegStatus()>& work) {
    if (!m_machine) {
        return work();
    }
    bool ran = false;
    const RegStatus status = m_machine->Read([&] {
        ran = true;
        return work();
    });
    return ran ? status : work();
}

namespace {

// The keys of one layer, each key's subkeys in the order of their folded names.
struct LayerTree {
    std::vector<RegistryDatabase::KeyRow> keys;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> children;

    // Groups each key's row index under its parent's id, leaving out the root row, then sorts each
    // group by folded name, the order MergedChildren needs. Called once per tree, since a second
    // call would append every child again.
    void Index() {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].id != RegistryDatabase::kRootKey) {
                children[keys[i].parent].push_back(i);
            }
        }
        for (auto& [parent, list] : children) {
            std::sort(list.begin(), list.end(),
                      [&](std::size_t a, std::size_t b) { return keys[a].fold < keys[b].fold; });
        }
    }
    // Id 0 means the layer lacks the key, so it has no children there; the static empty list keeps
    // the returned reference valid.
    const std::vector<std::size_t>& Of(std::int64_t id) const {
        static const std::vector<std::size_t> none;
        const auto found = children.find(id);
        return id && found != children.end() ? found->second : none;
    }
};

// A key of the merged tree: its id in each layer, 0 where the layer does not hold it.
struct MergedKey {
    std::int64_t id = 0, machineId = 0;
    std::string name;
    std::string fold;
};

// The subkeys of a merged key, in the order of their folded names, each once.
std::vector<MergedKey> MergedChildren(const LayerTree& user, const LayerTree& machine,
                                      std::int64_t id, std::int64_t machineId) {
    const auto& mine = user.Of(id);
    const auto& theirs = machine.Of(machineId);
    std::vector<MergedKey> merged;
    merged.reserve(mine.size() + theirs.size());
    auto a = mine.begin();
    auto b = theirs.begin();
    // Merges the two sorted lists: the smaller fold goes first, and an equal fold makes one entry
    // with both ids and the user's spelling. Example: user a, c and machine b, C give a (user), b
    // (machine), c (both, spelled "c").
    while (a != mine.end() || b != theirs.end()) {
        const RegistryDatabase::KeyRow* u = a != mine.end() ? &user.keys[*a] : nullptr;
        const RegistryDatabase::KeyRow* m = b != theirs.end() ? &machine.keys[*b] : nullptr;
        if (u && (!m || u->fold <= m->fold)) {
            const bool both = m && u->fold == m->fold;
            merged.push_back({u->id, both ? m->id : 0, u->name, u->fold});
            ++a;
            if (both) {
                ++b;
            }
        } else {
            // Reached only when the user list is done or the machine fold is smaller, so m is not
            // null here.
            merged.push_back({0, m->id, m->name, m->fold});
            ++b;
        }
    }
    return merged;
}

// The key that names lead to from start, looked up in both layers, with its path as the
// stored names spell it; none when a key on the way is missing.
std::optional<std::pair<MergedKey, std::string>>
FindMergedKey(const LayerTree& user, const LayerTree& machine, MergedKey start,
              const std::vector<std::string_view>& names) {
    std::string spelled;
    for (const std::string_view name : names) {
        const std::string fold = RegistryPath::Fold(name);
        // Children are merged afresh at each level and searched linearly by fold.
        const auto children = MergedChildren(user, machine, start.id, start.machineId);
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&](const MergedKey& k) { return k.fold == fold; });
        if (found == children.end()) {
            return std::nullopt;
        }
        start = *found;
        // The path is rebuilt from the stored names, so a lookup of "software" returns the
        // spelling the key was created with.
        spelled += (spelled.empty() ? "" : "\\") + found->name;
    }
    return std::pair{std::move(start), std::move(spelled)};
}

} // namespace

RegStatus RegistryStore::VisitTree(std::string_view path, const TreeVisitor& visit) {
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    // User snapshot outside, machine snapshot inside: the whole walk, visit calls included, runs
    // within both.
    return m_db->Read([&] {
        return WithMachineSnapshot([&]() -> RegStatus {
            LayerTree user, machine;
            RegStatus status = m_db->Open(false);
            if (status == RegStatus::Success) {
                status = m_db->AllKeys(user.keys);
            } else if (status == RegStatus::FileNotFound) {
                status = RegStatus::Success; // a missing store is an empty HKEY_LOCAL_MACHINE
            }
            if (status != RegStatus::Success) {
                return status;
            }
            // A machine store that cannot be read holds no key.
            if (m_machine && (m_machine->Open(false) != RegStatus::Success ||
                              m_machine->AllKeys(machine.keys) != RegStatus::Success)) {
                machine.keys.clear();
            }
            user.Index();
            machine.Index();

            // Both layers start at the root id; Of needs no root row, so an empty layer simply has
            // no children.
            const auto found = FindMergedKey(
                user, machine, {RegistryDatabase::kRootKey, RegistryDatabase::kRootKey, {}, {}},
                names);
            if (!found) {
                return RegStatus::FileNotFound;
            }
            const auto& [start, spelled] = *found;

            struct Pending {
                std::int64_t id, machineId;
                std::string path;
                std::size_t depth;
            };
            // An explicit stack instead of recursion keeps the call depth fixed however deep the
            // tree.
            std::vector<Pending> pending = {{start.id, start.machineId, spelled, names.size()}};
            while (!pending.empty()) {
                auto [id, machineId, keyPath, depth] = std::move(pending.back());
                pending.pop_back();
                // Each visited key is read-only and reads through to the machine layer where it
                // has a machine id.
                RegistryKey key(m_db, id, m_machine, machineId, depth, false);
                status = visit(keyPath, key);
                // Any status other than Success from visit stops the walk and is returned.
                if (status != RegStatus::Success) {
                    return status;
                }
                const auto children = MergedChildren(user, machine, id, machineId);
                // Children are pushed in reverse, so they pop in ascending folded order: a parent
                // comes before its subtree, and with children a and b all of a's subtree comes
                // before b.
                for (auto child = children.rbegin(); child != children.rend(); ++child) {
                    pending.push_back({child->id, child->machineId,
                                       keyPath.empty() ? child->name : keyPath + '\\' + child->name,
                                       depth + 1});
                }
            }
            return RegStatus::Success;
        });
    });
}

RegStatus RegistryStore::VisitReadable(std::string_view path, const ReadableVisitor& visit,
                                       StoreDamage& damage) {
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return RegStatus::InvalidParameter;
    }
    // damage starts empty so it holds only what this walk finds.
    damage = {};
    // Only the user store is walked; the machine layer plays no part.
    return m_db->Read([&]() -> RegStatus {
        LayerTree tree, none;
        RegStatus status = m_db->Open(false);
        if (status == RegStatus::Success) {
            status = m_db->ReadableKeys(tree.keys, damage);
        } else if (status == RegStatus::FileNotFound) {
            status = RegStatus::Success;
        }
        if (status != RegStatus::Success) {
            return status;
        }
        // HKEY_LOCAL_MACHINE is there even when its row was lost.
        if (std::none_of(tree.keys.begin(), tree.keys.end(),
                         [](const auto& key) { return key.id == RegistryDatabase::kRootKey; })) {
            // The added root row also keeps the orphan count right, since the root is always
            // visited and counted in reached.
            tree.keys.push_back({RegistryDatabase::kRootKey, 0, {}, {}});
        }
        tree.Index();

        const auto found =
            FindMergedKey(tree, none, {RegistryDatabase::kRootKey, 0, {}, {}}, names);
        if (!found) {
            return RegStatus::FileNotFound;
        }
        const auto& [start, spelled] = *found;

        std::size_t reached = 0;
        std::vector<std::pair<std::int64_t, std::string>> pending = {{start.id, spelled}};
        while (!pending.empty()) {
            auto [id, keyPath] = std::move(pending.back());
            pending.pop_back();
            ++reached;
            Values values;
            bool cut = false;
            // A failed read aborts the walk; a damaged page only ends this key's values early and
            // sets cut.
            status = m_db->ReadableValues(id, values, cut);
            if (status != RegStatus::Success) {
                return status;
            }
            if (cut) {
                damage.cutKeys.push_back(RegistryPath::FullName(keyPath));
            }
            status = visit(keyPath, values);
            if (status != RegStatus::Success) {
                return status;
            }
            const auto children = MergedChildren(tree, none, id, 0);
            for (auto child = children.rbegin(); child != children.rend(); ++child) {
                pending.push_back(
                    {child->id, keyPath.empty() ? child->name : keyPath + '\\' + child->name});
            }
        }
        // Keys whose parent was lost cannot be placed in the tree.
        if (names.empty()) {
            // Only a walk from the root can reach every placeable key. Example: 10 rows, root
            // included, with 8 keys visited leaves 2 orphaned.
            damage.orphanedKeys = tree.keys.size() - reached;
        }
        return RegStatus::Success;
    });
}

RegStatus RegistryStore::Transaction(const std::function<RegStatus()>& work) {
    // Writes go to the user store only.
    return m_db->Write(work);
}

RegStatus RegistryStore::Snapshot(const std::function<RegStatus()>& work) {
    // Same nesting as VisitTree: user snapshot outside, machine snapshot inside.
    return m_db->Read([&] { return WithMachineSnapshot(work); });
}

} // namespace orvante

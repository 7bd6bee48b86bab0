#include "platform/registry/RegistryStore.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryPath.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvante {

std::filesystem::path RegistryStore::defaultPath() {
    if (const char* file = std::getenv("ORVANTE_REGISTRY"); file && *file)
        return file;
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

RegistryStore::RegistryStore() : RegistryStore(defaultPath()) {}

RegistryStore::RegistryStore(std::filesystem::path file)
    : m_db(std::make_shared<RegistryDatabase>(std::move(file))) {}

RegistryStore::~RegistryStore() = default;

const std::filesystem::path& RegistryStore::path() const {
    return m_db->path();
}

const std::string& RegistryStore::problem() const {
    return m_db->problem();
}

RegStatus RegistryStore::findKey(std::string_view path, std::int64_t& id, std::string* spelled) {
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names))
        return RegStatus::InvalidParameter;
    return m_db->findPath(RegistryDatabase::RootKey, names, id, spelled);
}

RegStatus RegistryStore::spelledPath(std::string_view path, std::string& spelled) {
    std::string result; // path may view spelled
    std::int64_t id = 0;
    const RegStatus status = findKey(path, id, &result);
    if (status == RegStatus::Success)
        spelled = std::move(result);
    return status;
}

RegStatus RegistryStore::openKey(std::string_view path, RegistryKey& key) {
    key.close();
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names))
        return RegStatus::InvalidParameter;
    std::int64_t id = 0;
    const RegStatus status = m_db->findPath(RegistryDatabase::RootKey, names, id);
    if (status == RegStatus::Success)
        key = RegistryKey(m_db, id, names.size(), false);
    return status;
}

RegStatus RegistryStore::createKey(std::string_view path, RegistryKey& key, bool* created) {
    key.close();
    if (created)
        *created = false;
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names))
        return RegStatus::InvalidParameter;
    std::int64_t id = 0;
    const RegStatus status = m_db->createPath(RegistryDatabase::RootKey, names, id, created);
    if (status == RegStatus::Success)
        key = RegistryKey(m_db, id, names.size(), true);
    return status;
}

RegStatus RegistryStore::deleteKeyTree(std::string_view path) {
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names) || names.empty())
        return RegStatus::InvalidParameter;
    // A missing store holds no key to delete; do not create it to say so.
    const RegStatus opened = m_db->open(false);
    if (opened != RegStatus::Success)
        return opened;
    return m_db->write([&] {
        std::int64_t id = 0;
        const RegStatus found = findKey(path, id);
        return found == RegStatus::Success ? m_db->deleteTree(id) : found;
    });
}

RegStatus RegistryStore::visitTree(std::string_view path, const TreeVisitor& visit) {
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names))
        return RegStatus::InvalidParameter;
    return m_db->read([&]() -> RegStatus {
        std::vector<RegistryDatabase::KeyRow> keys;
        RegStatus status = m_db->open(false);
        if (status == RegStatus::Success)
            status = m_db->allKeys(keys);
        else if (status == RegStatus::FileNotFound && names.empty())
            status = RegStatus::Success; // a missing store is an empty HKEY_LOCAL_MACHINE
        if (status != RegStatus::Success)
            return status;

        // Each key's subkeys as indexes into keys, in the order of their folded names.
        std::unordered_map<std::int64_t, std::vector<std::size_t>> children;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i].id != RegistryDatabase::RootKey)
                children[keys[i].parent].push_back(i);
        }
        for (auto& [parent, list] : children) {
            std::sort(list.begin(), list.end(),
                      [&](std::size_t a, std::size_t b) { return keys[a].fold < keys[b].fold; });
        }

        std::int64_t start = RegistryDatabase::RootKey;
        std::string spelled;
        for (const std::string_view name : names) {
            const std::string fold = RegistryPath::fold(name);
            const auto& list = children[start];
            const auto found = std::find_if(list.begin(), list.end(),
                                            [&](std::size_t i) { return keys[i].fold == fold; });
            if (found == list.end())
                return RegStatus::FileNotFound;
            start = keys[*found].id;
            spelled += (spelled.empty() ? "" : "\\") + keys[*found].name;
        }

        struct Pending {
            std::int64_t id;
            std::string path;
            std::size_t depth;
        };
        std::vector<Pending> pending = {{start, spelled, names.size()}};
        while (!pending.empty()) {
            auto [id, keyPath, depth] = std::move(pending.back());
            pending.pop_back();
            RegistryKey key(m_db, id, depth, false);
            status = visit(keyPath, key);
            if (status != RegStatus::Success)
                return status;
            const auto list = children.find(id);
            if (list == children.end())
                continue;
            for (auto child = list->second.rbegin(); child != list->second.rend(); ++child) {
                const std::string& name = keys[*child].name;
                pending.push_back(
                    {keys[*child].id, keyPath.empty() ? name : keyPath + '\\' + name, depth + 1});
            }
        }
        return RegStatus::Success;
    });
}

RegStatus RegistryStore::transaction(const std::function<RegStatus()>& work) {
    return m_db->write(work);
}

RegStatus RegistryStore::snapshot(const std::function<RegStatus()>& work) {
    return m_db->read(work);
}

} // namespace orvante

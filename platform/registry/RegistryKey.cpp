#include "platform/registry/RegistryKey.h"

#include "platform/registry/RegistryDatabase.h"
#include "platform/registry/RegistryPath.h"

namespace orvante {

RegistryKey::RegistryKey() = default;

RegistryKey::RegistryKey(std::shared_ptr<RegistryDatabase> db, std::int64_t id, std::size_t depth,
                         bool writable)
    : m_db(std::move(db)), m_id(id), m_depth(depth), m_writable(writable) {}

RegistryKey::~RegistryKey() = default;
RegistryKey::RegistryKey(RegistryKey&&) noexcept = default;
RegistryKey& RegistryKey::operator=(RegistryKey&&) noexcept = default;

void RegistryKey::close() {
    *this = RegistryKey();
}

RegStatus RegistryKey::queryValue(std::string_view name, std::span<std::uint8_t> buffer,
                                  RegType* type, std::size_t* size) {
    if (!m_db)
        return RegStatus::InvalidHandle;
    const RegStatus status = m_db->open(false);
    if (status != RegStatus::Success)
        return status;
    return m_db->queryValue(m_id, name, buffer, type, size);
}

RegStatus RegistryKey::readValue(std::string_view name, RegValue& value) {
    if (!m_db)
        return RegStatus::InvalidHandle;
    const RegStatus status = m_db->open(false);
    if (status != RegStatus::Success)
        return status;
    return m_db->readValue(m_id, name, value);
}

RegStatus RegistryKey::setValue(std::string_view name, RegType type,
                                std::span<const std::uint8_t> data) {
    if (!m_db)
        return RegStatus::InvalidHandle;
    if (!m_writable)
        return RegStatus::AccessDenied;
    if (!RegistryPath::isValidValueName(name))
        return RegStatus::InvalidParameter;
    return m_db->write([&] { return m_db->setValue(m_id, name, type, data); });
}

RegStatus RegistryKey::deleteValue(std::string_view name) {
    if (!m_db)
        return RegStatus::InvalidHandle;
    if (!m_writable)
        return RegStatus::AccessDenied;
    return m_db->write([&] { return m_db->deleteValue(m_id, name); });
}

RegStatus RegistryKey::createSubKey(std::string_view path, RegistryKey& key, bool* created) {
    if (created)
        *created = false;
    if (!m_db)
        return RegStatus::InvalidHandle;
    if (!m_writable)
        return RegStatus::AccessDenied;
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names) || names.empty() ||
        m_depth + names.size() > RegistryPath::MaxKeyDepth)
        return RegStatus::InvalidParameter;
    std::int64_t id = 0;
    const RegStatus status = m_db->createPath(m_id, names, id, created);
    if (status == RegStatus::Success)
        key = RegistryKey(m_db, id, m_depth + names.size(), true);
    else
        key.close();
    return status;
}

RegStatus RegistryKey::enumValue(std::uint32_t index, std::string& name) {
    return enumerate(false, index, name);
}

RegStatus RegistryKey::enumKey(std::uint32_t index, std::string& name) {
    return enumerate(true, index, name);
}

RegStatus RegistryKey::enumerate(bool keys, std::uint32_t index, std::string& name) {
    if (!m_db)
        return RegStatus::InvalidHandle;
    bool& read = keys ? m_keyNamesRead : m_valueNamesRead;
    std::vector<std::string>& names = keys ? m_keyNames : m_valueNames;
    if (index == 0 || !read) {
        read = false;
        names.clear();
        RegStatus status = m_db->open(false);
        if (status == RegStatus::Success)
            status = keys ? m_db->keyNames(m_id, names) : m_db->valueNames(m_id, names);
        if (status != RegStatus::Success && status != RegStatus::FileNotFound)
            return status;
        read = true;
    }
    if (index >= names.size())
        return RegStatus::NoMoreItems;
    name = names[index];
    return RegStatus::Success;
}

} // namespace orvante

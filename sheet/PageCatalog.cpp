/*
 * Maps class names to page factories. Adding a name a second time replaces its factory, and Find
 * returns a pointer into the catalog's own map.
 */
#include "sheet/PageCatalog.h"

#include "sheet/DriverPage.h"

namespace orvante {

void PageCatalog::Add(const std::string& className, Factory factory) {
    m_factories[className] = std::move(factory);
}

const PageCatalog::Factory* PageCatalog::Find(const std::string& className) const {
    const auto found = m_factories.find(className);
    return found == m_factories.end() ? nullptr : &found->second;
}

} // namespace orvante

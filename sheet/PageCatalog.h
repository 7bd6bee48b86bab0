#pragma once

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace orvante {

class CDriverUIApp;
class CDriverPage;

// The page classes a build has, by class name: the sheet asks for each of its
// tabs by name and shows an empty tab when the class is not there.
class PageCatalog {
public:
    using Factory = std::function<std::unique_ptr<CDriverPage>(CDriverUIApp&)>;

    void Add(const std::string& className, Factory factory);
    template <class Page> void Add() {
        Add(Page::kClassName, [](CDriverUIApp& app) { return std::make_unique<Page>(app); });
    }
    // Null when the catalog has no such class.
    const Factory* Find(const std::string& className) const;

private:
    std::map<std::string, Factory> m_factories;
};

} // namespace orvante

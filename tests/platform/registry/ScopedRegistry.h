#pragma once

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/TempDir.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace orvante::test {

// Points ORVANTE_REGISTRY at a fresh store of its own for its lifetime, as the program
// finds its store, and puts the variable back afterwards.
class ScopedRegistry {
public:
    ScopedRegistry() {
        if (const char* old = std::getenv("ORVANTE_REGISTRY")) {
            m_oldStore = old;
        }
        ::setenv("ORVANTE_REGISTRY", (m_folder / "registry.sqlite3").c_str(), 1);
    }
    ~ScopedRegistry() {
        if (m_oldStore) {
            ::setenv("ORVANTE_REGISTRY", m_oldStore->c_str(), 1);
        } else {
            ::unsetenv("ORVANTE_REGISTRY");
        }
    }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    TempDir m_folder;
    std::optional<std::string> m_oldStore;
};

// Writes a NUL-terminated REG_SZ value into the store in use, creating the key; false when
// the store refuses.
inline bool SetRegistryText(const std::string& keyPath, const std::string& name,
                            const std::string& text) {
    RegistryStore store;
    RegistryKey key;
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return store.createKey(keyPath, key) == RegStatus::Success &&
           key.setValue(name, RegType::Sz, data) == RegStatus::Success;
}

} // namespace orvante::test

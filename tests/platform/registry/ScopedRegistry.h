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

// Points ORVANTE_REGISTRY and ORVANTE_SYSTEM_REGISTRY at fresh stores of their own for its
// lifetime, as the program finds the user's and the machine's store, and puts the variables
// back afterwards.
class ScopedRegistry {
public:
    ScopedRegistry() {
        for (Variable& variable : m_variables) {
            if (const char* old = std::getenv(variable.name)) {
                variable.old = old;
            }
            ::setenv(variable.name, (m_folder / variable.file).c_str(), 1);
        }
    }
    ~ScopedRegistry() {
        for (const Variable& variable : m_variables) {
            if (variable.old) {
                ::setenv(variable.name, variable.old->c_str(), 1);
            } else {
                ::unsetenv(variable.name);
            }
        }
    }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;

private:
    struct Variable {
        const char* name;
        const char* file;
        std::optional<std::string> old;
    };
    TempDir m_folder;
    Variable m_variables[2] = {{"ORVANTE_REGISTRY", "registry.sqlite3", {}},
                               {"ORVANTE_SYSTEM_REGISTRY", "machine.sqlite3", {}}};
};

enum class Layer { User, Machine };

// Writes a NUL-terminated REG_SZ value into the store in use (the user's, or the machine
// store as its administrator writes it), creating the key; false when the store refuses.
inline bool SetRegistryText(const std::string& keyPath, const std::string& name,
                            const std::string& text, Layer layer = Layer::User) {
    RegistryStore userStore;
    RegistryStore machineStore(RegistryStore::SystemPath());
    RegistryStore& store = layer == Layer::User ? userStore : machineStore;
    RegistryKey key;
    std::vector<std::uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    return store.CreateKey(keyPath, key) == RegStatus::Success &&
           key.SetValue(name, RegType::Sz, data) == RegStatus::Success;
}

} // namespace orvante::test

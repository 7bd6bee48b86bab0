#pragma once

#include "snmp/SnmpBinding.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvante {

// The variable bindings of one message, in order.
class SnmpBindingList {
public:
    SnmpBindingList() = default;
    // count bindings, each with an empty name and a NULL value.
    explicit SnmpBindingList(std::uint32_t count) : m_bindings(count) {}

    std::uint32_t count() const { return static_cast<std::uint32_t>(m_bindings.size()); }
    std::span<SnmpBinding> bindings() { return m_bindings; }
    std::span<const SnmpBinding> bindings() const { return m_bindings; }
    SnmpBinding& operator[](std::uint32_t index) { return m_bindings[index]; }
    const SnmpBinding& operator[](std::uint32_t index) const { return m_bindings[index]; }

    // Releases every binding and frees them all; the count becomes 0.
    void release();

private:
    std::vector<SnmpBinding> m_bindings;
};

} // namespace orvante

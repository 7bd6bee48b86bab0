#pragma once

#include "snmp/SnmpOid.h"
#include "snmp/SnmpValue.h"

namespace orvante {

// A variable binding: a name and its value.
class SnmpBinding {
public:
    SnmpBinding() = default;
    SnmpBinding(SnmpOid name, SnmpValue value)
        : m_name(std::move(name)), m_value(std::move(value)) {}

    SnmpOid& name() { return m_name; }
    const SnmpOid& name() const { return m_name; }
    SnmpValue& value() { return m_value; }
    const SnmpValue& value() const { return m_value; }

    // Releases the name and the value (which becomes NULL).
    void release() {
        m_name.release();
        m_value.release();
    }

    friend bool operator==(const SnmpBinding&, const SnmpBinding&) = default;

private:
    SnmpOid m_name;
    SnmpValue m_value;
};

} // namespace orvante

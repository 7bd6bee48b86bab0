#pragma once

#include "snmp/SnmpOid.h"
#include "snmp/SnmpTag.h"

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace orvante {

// A typed value of a variable binding: a number (INTEGER, Counter, Gauge, TimeTicks), owned
// octets (OCTET STRING, SEQUENCE, IpAddress, Opaque), an OID, or NULL.
class SnmpValue {
public:
    // A new value is NULL.
    SnmpValue() = default;

    static bool isNumberType(std::uint8_t type);
    static bool isOctetsType(std::uint8_t type);

    std::uint8_t type() const { return m_type; }
    // The number for the number types, 0 for the others. Counter, Gauge and TimeTicks are
    // unsigned 32-bit: cast to std::uint32_t to read them above 2147483647.
    std::int32_t number() const;
    // The content octets for the octet types, none for the others.
    std::span<const std::uint8_t> octets() const;
    // The identifier for OBJECT IDENTIFIER, an empty one for the others.
    const SnmpOid& oid() const;

    // Each setter throws std::invalid_argument when type does not belong to it.
    void setNumber(std::uint8_t type, std::int32_t number);
    void setOctets(std::uint8_t type, std::span<const std::uint8_t> octets);
    void setOid(SnmpOid oid);

    // Frees what the value holds; it becomes NULL.
    void release();

    friend bool operator==(const SnmpValue&, const SnmpValue&) = default;

private:
    std::uint8_t m_type = SnmpTag::Null;
    std::variant<std::monostate, std::int32_t, std::vector<std::uint8_t>, SnmpOid> m_data;
};

} // namespace orvante

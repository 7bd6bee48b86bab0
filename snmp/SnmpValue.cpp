/*
 * Holds one binding value as a tag plus a variant whose alternative matches the tag. Each setter
 * checks the tag against its group before changing anything. Each reader returns an empty default
 * when the variant holds another alternative, so reads never throw.
 */
#include "snmp/SnmpValue.h"

#include <stdexcept>

namespace orvante {

bool SnmpValue::isNumberType(std::uint8_t type) {
    return type == SnmpTag::Integer || type == SnmpTag::Counter || type == SnmpTag::Gauge ||
           type == SnmpTag::TimeTicks;
}

bool SnmpValue::isOctetsType(std::uint8_t type) {
    return type == SnmpTag::OctetString || type == SnmpTag::Sequence ||
           type == SnmpTag::IpAddress || type == SnmpTag::Opaque;
}

std::int32_t SnmpValue::number() const {
    // get_if yields null for any other alternative, so a NULL, octet or OID value reads as 0.
    const auto* number = std::get_if<std::int32_t>(&m_data);
    return number != nullptr ? *number : 0;
}

std::span<const std::uint8_t> SnmpValue::octets() const {
    const auto* octets = std::get_if<std::vector<std::uint8_t>>(&m_data);
    return octets != nullptr ? std::span<const std::uint8_t>(*octets)
                             : std::span<const std::uint8_t>();
}

const SnmpOid& SnmpValue::oid() const {
    // The function-local static gives a reference that stays valid for every caller when the value
    // holds no OID.
    static const SnmpOid none;
    const auto* oid = std::get_if<SnmpOid>(&m_data);
    return oid != nullptr ? *oid : none;
}

void SnmpValue::setNumber(std::uint8_t type, std::int32_t number) {
    // The check comes before both assignments, so a rejected type leaves the value as it was.
    if (!isNumberType(type)) {
        throw std::invalid_argument("SnmpValue::setNumber: not a number type");
    }
    m_data = number;
    m_type = type;
}

void SnmpValue::setOctets(std::uint8_t type, std::span<const std::uint8_t> octets) {
    if (!isOctetsType(type)) {
        throw std::invalid_argument("SnmpValue::setOctets: not an octet type");
    }
    // The octets are copied, so the caller's span need not outlive the value.
    m_data = std::vector<std::uint8_t>(octets.begin(), octets.end());
    m_type = type;
}

void SnmpValue::setOid(SnmpOid oid) {
    m_data = std::move(oid);
    m_type = SnmpTag::ObjectIdentifier;
}

void SnmpValue::release() {
    m_data = std::monostate();
    m_type = SnmpTag::Null;
}

} // namespace orvante

#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace orvante {

// An object identifier: its sub-identifiers in order.
class SnmpOid {
public:
    // The most sub-identifiers the codec parses or decodes: the limit SNMP itself sets.
    static constexpr std::uint32_t MaxCount = 128;

    SnmpOid() = default;
    SnmpOid(std::initializer_list<std::uint32_t> ids) : m_ids(ids) {}
    explicit SnmpOid(std::vector<std::uint32_t> ids) : m_ids(std::move(ids)) {}

    std::uint32_t count() const { return static_cast<std::uint32_t>(m_ids.size()); }
    std::span<const std::uint32_t> ids() const { return m_ids; }
    std::span<std::uint32_t> ids() { return m_ids; }

    // Frees the sub-identifiers; the count becomes 0.
    void release();

    friend bool operator==(const SnmpOid&, const SnmpOid&) = default;

private:
    std::vector<std::uint32_t> m_ids;
};

// Parses a dotted text such as ".1.3.6.1.4.1.480.1.1.1010.0" into oid. An empty component
// (".1.3..6", ".1.3.") is the sub-identifier 0; a text without the leading dot reads the same
// as with it. Returns false, leaving oid empty, for any character other than digits and dots,
// fewer than two sub-identifiers, a first of 3 or more, a second of 40 or more, more than
// MaxCount sub-identifiers, a component above 4294967295, or memory running out.
bool SnmpMgrStrToOid(const char* text, SnmpOid& oid);

// The dotted text of oid with a leading dot (".1.3.6.1.2.1.1.3.0"), as SnmpMgrStrToOid reads it.
std::string SnmpOidText(const SnmpOid& oid);

} // namespace orvante

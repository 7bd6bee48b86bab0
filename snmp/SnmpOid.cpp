/*
 * Converts between dotted OID text and SnmpOid, and frees an OID's storage. The parser collects
 * components into a fixed array and checks the first two against the encoding limits. It builds
 * the SnmpOid only at the end.
 */
#include "snmp/SnmpOid.h"

#include <array>
#include <limits>
#include <new>

namespace orvante {

void SnmpOid::release() {
    m_ids.clear();
    m_ids.shrink_to_fit();
}

bool SnmpMgrStrToOid(const char* text, SnmpOid& oid) {
    // Cleared first, so every failing return leaves oid empty.
    oid.release();
    if (text == nullptr) {
        return false;
    }

    std::array<std::uint32_t, SnmpOid::MaxCount> ids{};
    std::uint32_t count = 0;
    std::uint64_t component = 0;
    bool open = false;
    for (const char* p = text;; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            // A leading digit opens the first component just as a leading dot would.
            open = true;
            component = component * 10 + static_cast<std::uint64_t>(c - '0');
            // The 64-bit sum is checked after each digit, so overflow is caught before the cast.
            if (component > std::numeric_limits<std::uint32_t>::max()) {
                return false;
            }
        } else if (c == '.' || c == '\0') {
            if (open) {
                if (count == ids.size()) {
                    return false;
                }
                ids[count++] = static_cast<std::uint32_t>(component);
                component = 0;
            }
            if (c == '\0') {
                break;
            }
            // A dot opens the next component, so a second dot in a row stores 0: .1.3..6 gives
            // 1.3.0.6.
            open = true;
        } else {
            return false;
        }
    }
    if (count < 2 || ids[0] >= 3 || ids[1] >= 40) {
        return false;
    }

    try {
        oid = SnmpOid(std::vector<std::uint32_t>(ids.begin(), ids.begin() + count));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::string SnmpOidText(const SnmpOid& oid) {
    std::string text;
    for (const std::uint32_t id : oid.ids()) {
        text += '.';
        text += std::to_string(id);
    }
    return text;
}

} // namespace orvante

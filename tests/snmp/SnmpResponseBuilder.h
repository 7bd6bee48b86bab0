#pragma once

#include "snmp/BerElement.h"
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"

#include <cstdint>
#include <vector>

namespace orvante {

// A GetResponse as an agent sends it, kept in parts so that a test can bend any one of them.
// The defaults answer request 257 of community "vomble" with the INTEGER 42.
struct SnmpResponseBuilder {
    std::uint8_t messageTag = SnmpTag::Sequence;
    BerElement version = BerEncodeInteger(0);
    BerElement community = BerEncodeOctetString("vomble");
    std::uint8_t pduTag = SnmpTag::GetResponsePdu;
    BerElement requestId = BerEncodeInteger(257);
    BerElement errorStatus = BerEncodeInteger(0);
    BerElement errorIndex = BerEncodeInteger(0);
    std::uint8_t listTag = SnmpTag::Sequence;
    std::uint8_t bindingTag = SnmpTag::Sequence;
    BerElement name = BerEncodeOid(SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1001, 1, 101});
    BerElement value = BerEncodeInteger(42);
    // Further bindings after the first, already encoded.
    std::vector<BerElement> moreBindings;

    std::vector<std::uint8_t> bytes() const;
};

} // namespace orvante

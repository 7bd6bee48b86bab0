/*
 * Nests the parts inside out: name and value into the first binding, that binding and moreBindings
 * into the list, the PDU fields and the list into the PDU, then version, community and PDU into
 * the message.
 */
#include "tests/snmp/SnmpResponseBuilder.h"

namespace orvante {

std::vector<std::uint8_t> SnmpResponseBuilder::bytes() const {
    BerElement binding(bindingTag, {});
    binding.append(name);
    binding.append(value);
    BerElement list(listTag, {});
    list.append(binding);
    for (const BerElement& more : moreBindings) {
        list.append(more);
    }
    BerElement pdu(pduTag, {});
    pdu.append(requestId);
    pdu.append(errorStatus);
    pdu.append(errorIndex);
    pdu.append(list);
    BerElement message(messageTag, {});
    message.append(version);
    message.append(community);
    message.append(pdu);
    return {message.bytes().begin(), message.bytes().end()};
}

} // namespace orvante

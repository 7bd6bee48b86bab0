#pragma once

#include "snmp/BerElement.h"
#include "snmp/SnmpBindingList.h"
#include "snmp/SnmpOid.h"
#include "snmp/SnmpValue.h"

#include <cstdint>
#include <optional>
#include <span>

namespace orvante {

// Encoders of the SNMP version 1 GetRequest and GetNextRequest and their parts. Each returns an
// empty element when its input cannot be encoded or memory runs out.

// Minimal two's complement, most significant octet first.
BerElement BerEncodeInteger(std::int32_t number);
// The text without its terminating NUL; a null text gives an empty element.
BerElement BerEncodeOctetString(const char* text);
// 05 00 when the value is NULL, otherwise an empty element.
BerElement BerEncodeNull(const SnmpValue& value);
// Empty for fewer than two sub-identifiers, a first of 3 or more, a second of 40 or more, or
// a content of more than 128 octets.
BerElement BerEncodeOid(const SnmpOid& oid);

// The containers. A part that cannot be encoded (a name BerEncodeOid refuses, a value that is
// not NULL, a null community) makes the whole container empty, so that nothing half-built
// is ever sent.
BerElement SnmpEncodeBinding(const SnmpBinding& binding);
BerElement SnmpEncodeBindingList(const SnmpBindingList& bindings);
// pduTag is SnmpTag::GetRequestPdu for a GetRequest, SnmpTag::GetNextRequestPdu for a
// GetNextRequest (the same layout); error status and index are 0.
BerElement SnmpEncodePdu(std::uint8_t pduTag, std::int32_t requestId,
                         const SnmpBindingList& bindings);
// Version 0 (SNMPv1), the community text, then the PDU.
BerElement SnmpEncodeMessage(const char* community, const BerElement& pdu);

// INTEGER contents of one to four octets; fails for none or more than four.
std::optional<std::int32_t> BerDecodeInteger(std::span<const std::uint8_t> content);
// OBJECT IDENTIFIER contents. Fails for no content, a last sub-identifier left unfinished, a
// sub-identifier above 32 bits or more than SnmpOid::MaxCount sub-identifiers.
std::optional<SnmpOid> BerDecodeOid(std::span<const std::uint8_t> content);

// The outcome of decoding a response. The failures carry their failure codes.
enum class SnmpDecodeResult : int {
    Accepted = 0,
    // Another request id: no failure, the caller reads the next datagram.
    NotThisRequest = -1,
    CommunityMismatch = 5,
    FormatError = 11,
};

// Decodes a GetResponse to the request requestId. Accepted stores the error status and index
// (when asked for) and the value into the first binding of bindings (which gets one binding
// when it has none); any other outcome leaves them all untouched. Every element must lie
// within its container and within received. The received community passes when it is the
// expected text or a leading part of it (so an empty one passes too); a null community is the
// empty text. The binding's name is not checked; it is stored in answeredName only when that
// is given (the answer to a GetNextRequest names the object that follows the one asked for),
// and then a name that does not decode is a FormatError. Further bindings are ignored.
// Memory running out throws std::bad_alloc, with everything left untouched as well.
SnmpDecodeResult SnmpDecodeResponse(std::span<const std::uint8_t> received, const char* community,
                                    std::int32_t requestId, SnmpBindingList& bindings,
                                    std::int32_t* errorStatus = nullptr,
                                    std::int32_t* errorIndex = nullptr,
                                    SnmpOid* answeredName = nullptr);

} // namespace orvante

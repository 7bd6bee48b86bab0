// Feeds any datagram to the response decoder, and any content to the INTEGER and OID content
// decoders, checking what each promises about its result.
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"

#include <cstddef>
#include <cstdint>
#include <span>

using namespace orvante;

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool knownValueType(std::uint8_t type) {
    return SnmpValue::isNumberType(type) || SnmpValue::isOctetsType(type) ||
           type == SnmpTag::ObjectIdentifier || type == SnmpTag::Null;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    SnmpBindingList bindings(1);
    std::int32_t status = -7;
    std::int32_t index = -7;
    const SnmpDecodeResult result =
        SnmpDecodeResponse(bytes, "public", 257, bindings, &status, &index);
    check(bindings.count() == 1);

    // The same datagram as the answer to a GetNextRequest: the name is kept only with the
    // answer, and a name that does not decode refuses an answer the GetRequest would take.
    SnmpBindingList nextBindings(1);
    SnmpOid answeredName{1, 3, 99};
    const SnmpDecodeResult nextResult =
        SnmpDecodeResponse(bytes, "public", 257, nextBindings, nullptr, nullptr, &answeredName);
    if (nextResult == SnmpDecodeResult::Accepted) {
        check(result == SnmpDecodeResult::Accepted && answeredName.count() >= 2 &&
              nextBindings[0].value() == bindings[0].value());
    } else {
        check(answeredName == SnmpOid{1, 3, 99} && nextBindings[0].value().type() == SnmpTag::Null);
        check(nextResult == result || nextResult == SnmpDecodeResult::FormatError);
    }

    if (result == SnmpDecodeResult::Accepted) {
        check(knownValueType(bindings[0].value().type()));
    } else {
        check(result == SnmpDecodeResult::NotThisRequest ||
              result == SnmpDecodeResult::CommunityMismatch ||
              result == SnmpDecodeResult::FormatError);
        check(bindings[0].value().type() == SnmpTag::Null && status == -7 && index == -7);
    }

    // A decoded INTEGER encodes again to a content that decodes to the same number.
    if (const auto number = BerDecodeInteger(bytes)) {
        const BerElement element = BerEncodeInteger(*number);
        const auto header = BerReadHeader(element.bytes());
        check(header && BerDecodeInteger(header->content) == number);
    }

    // A decoded OID that can be encoded survives the round trip.
    if (const auto oid = BerDecodeOid(bytes)) {
        check(oid->count() >= 2 && oid->count() <= SnmpOid::MaxCount);
        const BerElement element = BerEncodeOid(*oid);
        if (!element.empty()) {
            const auto header = BerReadHeader(element.bytes());
            check(header && header->tag == SnmpTag::ObjectIdentifier &&
                  BerDecodeOid(header->content) == oid);
        }
    }
    return 0;
}

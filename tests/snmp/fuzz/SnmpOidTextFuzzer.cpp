// Feeds any text to SnmpMgrStrToOid and checks that an accepted OID keeps the rules, prints
// back to a text that parses to the same OID, and survives encoding and decoding.
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpOid.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace orvante;

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The parser takes a NUL-terminated text: the input up to its first NUL.
    const std::string text(reinterpret_cast<const char*>(data), size);

    SnmpOid oid{9, 9};
    if (!SnmpMgrStrToOid(text.c_str(), oid)) {
        check(oid.count() == 0);
        return 0;
    }
    check(oid.count() >= 2 && oid.count() <= SnmpOid::MaxCount);
    check(oid.ids()[0] < 3 && oid.ids()[1] < 40);

    std::string dotted;
    for (const std::uint32_t id : oid.ids()) {
        dotted += "." + std::to_string(id);
    }
    SnmpOid again;
    check(SnmpMgrStrToOid(dotted.c_str(), again) && again == oid);

    const BerElement element = BerEncodeOid(oid);
    if (!element.empty()) {
        const auto header = BerReadHeader(element.bytes());
        check(header && header->length <= 128 && BerDecodeOid(header->content) == oid);
    }
    return 0;
}

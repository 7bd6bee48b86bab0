/*
 * Turns SNMPv1 get requests into BER bytes and reads the matching response back. Leaf encoders
 * build INTEGER, OCTET STRING, NULL and OBJECT IDENTIFIER elements. The container helper nests
 * them from binding to binding list to PDU to message, so a refused leaf empties every level above
 * it. Decoding runs the other way: ElementReader steps through one container's content an element
 * at a time, and SnmpDecodeResponse checks message, community, PDU tag, request id, status and
 * index in that order. decodeValue then turns the first binding's value element into an SnmpValue,
 * and outputs are written only after every check has passed.
 */
#include "snmp/SnmpCodec.h"

#include "snmp/SnmpTag.h"

#include <array>
#include <cstring>

namespace orvante {

namespace {

// Upper bound on the OBJECT IDENTIFIER content octets that BerEncodeOid builds in its fixed
// buffer.
constexpr std::size_t kMaxOidContent = 128;

// Builds a container all or nothing: one empty child makes the whole container empty.
template <typename... Children>
BerElement container(std::uint8_t tag, const Children&... children) {
    // The fold tests every child before the parent exists, so nothing is appended when any child
    // is empty.
    if ((children.empty() || ...)) {
        return {};
    }
    BerElement parent(tag, {});
    (parent.append(children), ...);
    return parent;
}

// Counter, Gauge and TimeTicks are unsigned 32-bit, so one above 2147483647 arrives as five
// octets with a leading 0x00; their 32-bit pattern is kept. Shorter contents read as INTEGER.
std::optional<std::int32_t> decodeUnsigned(std::span<const std::uint8_t> content) {
    // Example: 00 FF FF FF FF gives the pattern 0xFFFFFFFF, stored as -1.
    if (content.size() == 5 && content[0] == 0x00) {
        std::uint32_t value = 0;
        for (std::size_t i = 1; i < 5; ++i) {
            value = (value << 8) | content[i];
        }
        return static_cast<std::int32_t>(value);
    }
    // Other lengths follow the signed INTEGER rule, so four octets with the top bit set read as
    // negative.
    return BerDecodeInteger(content);
}

bool decodeValue(const BerHeader& element, SnmpValue& value) {
    const std::uint8_t tag = element.tag;
    if (tag == SnmpTag::Integer) {
        const auto number = BerDecodeInteger(element.content);
        if (!number) {
            return false;
        }
        value.setNumber(tag, *number);
    } else if (SnmpValue::isNumberType(tag)) {
        // Every number type other than INTEGER takes the unsigned path, which also accepts the
        // short forms.
        const auto number = decodeUnsigned(element.content);
        if (!number) {
            return false;
        }
        value.setNumber(tag, *number);
    } else if (SnmpValue::isOctetsType(tag)) {
        value.setOctets(tag, element.content);
    } else if (tag == SnmpTag::ObjectIdentifier) {
        auto oid = BerDecodeOid(element.content);
        if (!oid) {
            return false;
        }
        value.setOid(std::move(*oid));
    } else if (tag == SnmpTag::Null) {
        // NULL has no content, so the value is only released.
        value.release();
    } else {
        // Any other tag, such as a nested SEQUENCE, fails the value and with it the whole
        // response.
        return false;
    }
    return true;
}

// Walks the elements of one container's content in order.
class ElementReader {
public:
    explicit ElementReader(std::span<const std::uint8_t> content) : m_rest(content) {}

    std::optional<BerHeader> next() {
        auto element = BerReadHeader(m_rest);
        if (element) {
            // Advancing by the element's size makes the next call start at the following sibling;
            // a failed read leaves the position where it was.
            m_rest = m_rest.subspan(element->size);
        }
        return element;
    }

    std::optional<BerHeader> next(std::uint8_t tag) {
        auto element = next();
        // A mismatched tag still consumes the element; every caller here gives up on a mismatch,
        // so the lost position never matters.
        if (element && element->tag != tag) {
            return std::nullopt;
        }
        return element;
    }

private:
    std::span<const std::uint8_t> m_rest;
};

} // namespace

BerElement BerEncodeInteger(std::int32_t number) {
    // Working on the unsigned pattern lets the shifts below see the two's complement bits of
    // negative numbers.
    const auto value = static_cast<std::uint32_t>(number);
    std::array<std::uint8_t, 4> octets{};
    for (std::size_t i = 0; i < 4; ++i) {
        octets[i] = static_cast<std::uint8_t>(value >> (8 * (3 - i)));
    }
    // Drops a leading octet while it only repeats the sign of the next, keeping at least one: 127
    // keeps 7F, 128 keeps 00 80, -1 keeps FF, -129 keeps FF 7F.
    std::size_t first = 0;
    while (first < 3 && ((octets[first] == 0x00 && octets[first + 1] < 0x80) ||
                         (octets[first] == 0xFF && octets[first + 1] >= 0x80))) {
        ++first;
    }
    return BerElement(SnmpTag::Integer, std::span<const std::uint8_t>(octets).subspan(first));
}

BerElement BerEncodeOctetString(const char* text) {
    if (text == nullptr) {
        return {};
    }
    return BerElement(SnmpTag::OctetString,
                      std::span(reinterpret_cast<const std::uint8_t*>(text), std::strlen(text)));
}

BerElement BerEncodeNull(const SnmpValue& value) {
    if (value.type() != SnmpTag::Null) {
        return {};
    }
    return BerElement(SnmpTag::Null, {});
}

BerElement BerEncodeOid(const SnmpOid& oid) {
    const std::span<const std::uint32_t> ids = oid.ids();
    if (ids.size() < 2 || ids[0] >= 3 || ids[1] >= 40) {
        return {};
    }
    std::array<std::uint8_t, kMaxOidContent> content{};
    std::size_t length = 0;
    // The first two sub-identifiers share one octet, 40*ids[0]+ids[1], at most 119 under the
    // checks above; 1.3 gives 43.
    content[length++] = static_cast<std::uint8_t>(40 * ids[0] + ids[1]);
    for (std::size_t i = 2; i < ids.size(); ++i) {
        std::size_t groups = 1;
        // Counts 7-bit groups, five being enough for any 32-bit value: 300 needs two, since 300>>7
        // is 2 and 300>>14 is 0.
        while (groups < 5 && (ids[i] >> (7 * groups)) != 0) {
            ++groups;
        }
        // Refuses instead of truncating once the content would pass 128 octets.
        if (length + groups > content.size()) {
            return {};
        }
        for (std::size_t g = groups; g > 0; --g) {
            const auto group = static_cast<std::uint8_t>((ids[i] >> (7 * (g - 1))) & 0x7F);
            // High-order groups come first, each but the last with bit 0x80 set, so 300 becomes
            // 0x82 0x2C.
            content[length++] = g > 1 ? (group | 0x80) : group;
        }
    }
    return BerElement(SnmpTag::ObjectIdentifier,
                      std::span<const std::uint8_t>(content).first(length));
}

BerElement SnmpEncodeBinding(const SnmpBinding& binding) {
    return container(SnmpTag::Sequence, BerEncodeOid(binding.name()),
                     BerEncodeNull(binding.value()));
}

BerElement SnmpEncodeBindingList(const SnmpBindingList& bindings) {
    BerElement list(SnmpTag::Sequence, {});
    // Each binding is encoded in order and one refused binding empties the whole list, while zero
    // bindings give a SEQUENCE with no children.
    for (const SnmpBinding& binding : bindings.bindings()) {
        const BerElement element = SnmpEncodeBinding(binding);
        if (element.empty()) {
            return {};
        }
        list.append(element);
    }
    return list;
}

BerElement SnmpEncodePdu(std::uint8_t pduTag, std::int32_t requestId,
                         const SnmpBindingList& bindings) {
    // Zero error status and index sit between the request id and the bindings; any refused part
    // empties the PDU.
    return container(pduTag, BerEncodeInteger(requestId), BerEncodeInteger(0), BerEncodeInteger(0),
                     SnmpEncodeBindingList(bindings));
}

BerElement SnmpEncodeMessage(const char* community, const BerElement& pdu) {
    // A null community empties the OCTET STRING and so the whole message.
    return container(SnmpTag::Sequence, BerEncodeInteger(0), BerEncodeOctetString(community), pdu);
}

std::optional<std::int32_t> BerDecodeInteger(std::span<const std::uint8_t> content) {
    if (content.empty() || content.size() > 4) {
        return std::nullopt;
    }
    // Start from the sign of the first octet, then shift the octets in below it.
    std::uint32_t value = (content[0] & 0x80) != 0 ? 0xFFFFFFFF : 0;
    // With FF 7F the start is 0xFFFFFFFF and the shifts give 0xFFFFFF7F, which is -129; four
    // octets push the sign fill out entirely.
    for (const std::uint8_t octet : content) {
        value = (value << 8) | octet;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<SnmpOid> BerDecodeOid(std::span<const std::uint8_t> content) {
    if (content.empty()) {
        return std::nullopt;
    }
    std::array<std::uint32_t, SnmpOid::MaxCount> ids{};
    std::size_t count = 0;
    // The first octet carries two sub-identifiers: 43 decodes as 1 and 3.
    ids[count++] = content[0] / 40;
    ids[count++] = content[0] % 40;
    std::uint32_t accumulator = 0;
    bool open = false;
    for (const std::uint8_t octet : content.subspan(1)) {
        // Above 0x01FFFFFF another 7-bit shift would lose bits past 32, so the sub-identifier is
        // refused.
        if (accumulator > (0xFFFFFFFFu >> 7)) {
            return std::nullopt;
        }
        accumulator = (accumulator << 7) | (octet & 0x7F);
        open = true;
        // A clear high bit ends a sub-identifier; the fixed array refuses one past MaxCount.
        if ((octet & 0x80) == 0) {
            if (count == ids.size()) {
                return std::nullopt;
            }
            ids[count++] = accumulator;
            accumulator = 0;
            open = false;
        }
    }
    // A last octet with its high bit set leaves a sub-identifier unfinished.
    if (open) {
        return std::nullopt;
    }
    return SnmpOid(std::vector<std::uint32_t>(ids.begin(), ids.begin() + count));
}

SnmpDecodeResult SnmpDecodeResponse(std::span<const std::uint8_t> received, const char* community,
                                    std::int32_t requestId, SnmpBindingList& bindings,
                                    std::int32_t* errorStatus, std::int32_t* errorIndex,
                                    SnmpOid* answeredName) {
    constexpr auto formatError = SnmpDecodeResult::FormatError;

    ElementReader datagram(received);
    const auto message = datagram.next(SnmpTag::Sequence);
    if (!message) {
        return formatError;
    }
    ElementReader messageReader(message->content);
    if (!messageReader.next(SnmpTag::Integer)) {
        return formatError;
    }
    const auto receivedCommunity = messageReader.next(SnmpTag::OctetString);
    if (!receivedCommunity) {
        return formatError;
    }
    const char* expected = community != nullptr ? community : "";
    // The received text may be no longer than the expected one and must match it octet for octet.
    // With public expected, pub and an empty community pass, while publicx and pubX fail; the zero
    // length skips memcmp.
    if (receivedCommunity->length > std::strlen(expected) ||
        (receivedCommunity->length > 0 && std::memcmp(receivedCommunity->content.data(), expected,
                                                      receivedCommunity->length) != 0)) {
        return SnmpDecodeResult::CommunityMismatch;
    }

    const auto pdu = messageReader.next(SnmpTag::GetResponsePdu);
    if (!pdu) {
        return formatError;
    }
    ElementReader pduReader(pdu->content);
    const auto id = pduReader.next(SnmpTag::Integer);
    // A missing id element and one that does not decode are both format errors, found before the
    // id is compared.
    const auto idValue = id ? BerDecodeInteger(id->content) : std::nullopt;
    if (!idValue) {
        return formatError;
    }
    if (*idValue != requestId) {
        return SnmpDecodeResult::NotThisRequest;
    }
    const auto status = pduReader.next(SnmpTag::Integer);
    const auto statusValue = status ? BerDecodeInteger(status->content) : std::nullopt;
    const auto index = pduReader.next(SnmpTag::Integer);
    const auto indexValue = index ? BerDecodeInteger(index->content) : std::nullopt;
    if (!statusValue || !indexValue) {
        return formatError;
    }

    const auto list = pduReader.next(SnmpTag::Sequence);
    if (!list) {
        return formatError;
    }
    const auto binding = ElementReader(list->content).next(SnmpTag::Sequence);
    if (!binding) {
        return formatError;
    }
    ElementReader bindingReader(binding->content);
    const auto name = bindingReader.next(SnmpTag::ObjectIdentifier);
    // The value element is read only after a name, so a present element also proves that name is
    // set for the decode below.
    const auto element = name ? bindingReader.next() : std::optional<BerHeader>();
    SnmpValue value;
    if (!element || !decodeValue(*element, value)) {
        return formatError;
    }
    std::optional<SnmpOid> nameValue;
    if (answeredName != nullptr) {
        // The name is decoded after the value, so both are known good before anything is stored.
        nameValue = BerDecodeOid(name->content);
        if (!nameValue) {
            return formatError;
        }
    }

    // Reassigning gives an empty list its one default binding; a non-empty list keeps its other
    // bindings and its names.
    if (bindings.count() == 0) {
        bindings = SnmpBindingList(1);
    }
    bindings[0].value() = std::move(value);
    if (answeredName != nullptr) {
        *answeredName = std::move(*nameValue);
    }
    if (errorStatus != nullptr) {
        *errorStatus = *statusValue;
    }
    if (errorIndex != nullptr) {
        *errorIndex = *indexValue;
    }
    return SnmpDecodeResult::Accepted;
}

} // namespace orvante

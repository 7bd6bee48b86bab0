/*
 * Builds BER elements into one owned byte vector and reads back the header of a received one. The
 * constructor and append both go through encode, which sizes the vector with lengthOctets and lets
 * writeHeader fill the tag and length before copying the content in. append rebuilds the whole
 * encoding, because a longer content may need more length octets. Content past kMaxContent, or
 * memory running out, leaves the element empty, which callers test with empty().
 */
#include "snmp/BerElement.h"

#include <algorithm>
#include <limits>
#include <new>

namespace orvante {

namespace {

// The longest content whose whole encoding still has a 32-bit total length.
constexpr std::size_t kMaxContent = std::numeric_limits<std::uint32_t>::max() - 6;

// Counts the length octets, not the tag. A length up to 127 takes one short-form octet; a longer
// one takes 0x82, 0x83 or 0x84 followed by two, three or four length octets.
std::size_t lengthOctets(std::size_t length) {
    if (length <= 127) {
        return 1;
    }
    if (length <= 0xFFFF) {
        return 3;
    }
    if (length <= 0xFFFFFF) {
        return 4;
    }
    return 5;
}

// Writes tag and length octets at out; returns the first content position. Lengths of 128 to
// 255 take the 0x82 form as well: the 0x81 form is never written.
std::uint8_t* writeHeader(std::uint8_t* out, std::uint8_t tag, std::size_t length) {
    *out++ = tag;
    const std::size_t octets = lengthOctets(length);
    if (octets == 1) {
        *out++ = static_cast<std::uint8_t>(length);
        return out;
    }
    *out++ = static_cast<std::uint8_t>(0x80 | (octets - 1));
    // Writes the length big-endian: 300 with three octets gives 0x82, then 0x01 and 0x2C.
    for (std::size_t i = octets - 1; i > 0; --i) {
        *out++ = static_cast<std::uint8_t>(length >> (8 * (i - 1)));
    }
    return out;
}

std::vector<std::uint8_t> encode(std::uint8_t tag, std::span<const std::uint8_t> first,
                                 std::span<const std::uint8_t> second) {
    const std::size_t length = first.size() + second.size();
    std::vector<std::uint8_t> bytes(1 + lengthOctets(length) + length);
    std::uint8_t* out = writeHeader(bytes.data(), tag, length);
    out = std::copy(first.begin(), first.end(), out);
    std::copy(second.begin(), second.end(), out);
    return bytes;
}

} // namespace

BerElement::BerElement(std::uint8_t tag, std::span<const std::uint8_t> content) {
    // Oversized content leaves m_bytes empty, the same mark as a failed build.
    if (content.size() > kMaxContent) {
        return;
    }
    try {
        m_bytes = encode(tag, content, {});
    } catch (const std::bad_alloc&) {
        m_bytes.clear();
    }
}

void BerElement::append(const BerElement& child) {
    if (child.empty() || empty()) {
        return;
    }
    // Our own header is always well formed: short form, or 0x80 | k and k octets.
    const std::size_t headerSize = m_bytes[1] < 0x80 ? 2 : 2 + (m_bytes[1] & 0x7F);
    // The content span points into m_bytes. encode fills a new vector before the assignment, so
    // the span stays valid while it is copied.
    const std::span<const std::uint8_t> content =
        std::span<const std::uint8_t>(m_bytes).subspan(headerSize);
    if (content.size() + child.m_bytes.size() > kMaxContent) {
        release();
        return;
    }
    try {
        m_bytes = encode(m_bytes[0], content, child.m_bytes);
    } catch (const std::bad_alloc&) {
        release();
    }
}

void BerElement::release() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
}

std::optional<BerHeader> BerReadHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 2) {
        return std::nullopt;
    }
    BerHeader header;
    header.tag = bytes[0];
    std::size_t headerSize = 2;
    std::uint32_t length = bytes[1];
    if (length >= 0x80) {
        const std::size_t octets = length & 0x7F;
        // Four octets at most fit the 32-bit length without overflow. The size check keeps every
        // length octet inside bytes.
        if (octets == 0 || octets > 4 || bytes.size() < 2 + octets) {
            return std::nullopt;
        }
        length = 0;
        for (std::size_t i = 0; i < octets; ++i) {
            length = (length << 8) | bytes[2 + i];
        }
        headerSize += octets;
    }
    // headerSize never exceeds bytes.size() here, so the subtraction cannot wrap. A header
    // claiming 10 content octets with only 8 left fails.
    if (length > bytes.size() - headerSize) {
        return std::nullopt;
    }
    header.length = length;
    if (length > 0) {
        header.content = bytes.subspan(headerSize, length);
    }
    header.size = headerSize + length;
    return header;
}

} // namespace orvante

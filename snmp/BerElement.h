#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orvante {

// One BER-encoded element owning its whole encoding: tag octet, length octets, content. An
// empty element (no bytes at all) stands for one that could not be built.
class BerElement {
public:
    BerElement() = default;
    // The element of tag holding content; empty when memory runs out.
    BerElement(std::uint8_t tag, std::span<const std::uint8_t> content);

    // The content becomes the old content followed by the child's whole encoding; the tag
    // stays. An empty child adds nothing, an empty parent stays empty, and memory running out
    // leaves the parent empty.
    void append(const BerElement& child);

    bool empty() const { return m_bytes.empty(); }
    std::span<const std::uint8_t> bytes() const { return m_bytes; }
    std::uint32_t size() const { return static_cast<std::uint32_t>(m_bytes.size()); }

    // Frees the encoding; the element becomes empty.
    void release();

private:
    std::vector<std::uint8_t> m_bytes;
};

// What the header of one received element says.
struct BerHeader {
    std::uint8_t tag = 0;
    std::uint32_t length = 0;
    // The content octets; a null span when length is 0.
    std::span<const std::uint8_t> content;
    // Header and content together.
    std::size_t size = 0;
};

// Reads the element at the start of bytes. Fails when its header or its content would run
// past bytes, and for length octets of the indefinite form or of more than four octets.
std::optional<BerHeader> BerReadHeader(std::span<const std::uint8_t> bytes);

} // namespace orvante

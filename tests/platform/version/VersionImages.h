/*
 * Encode turns a Node tree into version-resource bytes: for each node a length, value-length and,
 * in the wide form, type header, then the NUL-terminated key, 4-byte padding, the value and each
 * padded child, with the length patched in last. VersionInfo builds the root with its fixed block,
 * one string table and a translation. PeImage and NeImage place those bytes where each format's
 * resource table points. The wide flag picks two-byte characters and the six-byte header.
 */
#pragma once
// Small PE and NE images with a version resource, built byte by byte for tests.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvante::test_images {

using Bytes = std::vector<std::uint8_t>;

// Writes little-endian. v is 32 bits wide but only its low 16 bits are stored.
inline void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    Put16(b, at, v & 0xFFFF);
    Put16(b, at + 2, v >> 16);
}
inline void Pad4(Bytes& b) {
    // This rounds the size up to a multiple of 4 with zero bytes. A size of 6 becomes 8, and 8
    // stays 8.
    b.resize((b.size() + 3) & ~std::size_t{3}, 0);
}
inline Bytes Text(const std::u16string& text, bool wide) {
    Bytes out;
    for (char16_t c : text) {
        // The 16-bit form keeps only the low byte of each character.
        out.push_back(static_cast<std::uint8_t>(c));
        if (wide) {
            out.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    }
    out.push_back(0);
    if (wide) {
        out.push_back(0);
    }
    return out;
}

// One node of the version tree in the 32-bit (wide) or 16-bit form.
struct Node {
    std::u16string key;
    Bytes value;
    std::uint16_t valueLength = 0;
    bool isText = false;
    std::vector<Node> children;
};

inline Bytes Encode(const Node& node, bool wide) {
    Bytes b(wide ? 6 : 4, 0);
    Put16(b, 2, node.valueLength);
    if (wide) {
        Put16(b, 4, node.isText ? 1 : 0);
    }
    const Bytes key = Text(node.key, wide);
    b.insert(b.end(), key.begin(), key.end());
    Pad4(b);
    b.insert(b.end(), node.value.begin(), node.value.end());
    for (const Node& child : node.children) {
        Pad4(b);
        const Bytes encoded = Encode(child, wide);
        b.insert(b.end(), encoded.begin(), encoded.end());
    }
    // The length covers the header, key, value and all children, but not padding added after this
    // node.
    Put16(b, 0, static_cast<std::uint32_t>(b.size()));
    return b;
}

inline Node StringValue(const std::u16string& key, const std::u16string& value, bool wide) {
    Node n{key, Text(value, wide), 0, true, {}};
    // The wide form counts characters including the terminator, while the narrow form counts
    // bytes. For u"1.0" that is 4 in both forms, though the wide value holds 8 bytes.
    n.valueLength = static_cast<std::uint16_t>(wide ? value.size() + 1 : n.value.size());
    return n;
}

inline Bytes VersionInfo(bool wide, const std::u16string& language,
                         std::vector<std::pair<std::u16string, std::u16string>> strings) {
    Node table{language, {}, 0, true, {}};
    for (const auto& [key, value] : strings) {
        table.children.push_back(StringValue(key, value, wide));
    }
    Node stringInfo{u"StringFileInfo", {}, 0, true, {table}};
    Node varInfo{
        u"VarFileInfo", {}, 0, true, {Node{u"Translation", {9, 4, 0xE4, 4}, 4, false, {}}}};
    Bytes fixed(52, 0);
    // The fixed block's signature goes in its first four bytes, and the remaining 48 bytes stay
    // zero.
    Put32(fixed, 0, 0xFEEF04BD);
    Node root{u"VS_VERSION_INFO", fixed, 52, false, {stringInfo, varInfo}};
    return Encode(root, wide);
}

inline Bytes DosStub(std::uint32_t headerOffset, std::size_t size) {
    Bytes b(size, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Put32(b, 0x3C, headerOffset);
    return b;
}

// A PE image with one ".rsrc" section holding type 16 / name 1 / language 0x409.
inline Bytes PeImage(const Bytes& version, bool plus) {
    const std::size_t optionalSize = plus ? 240 : 224;
    // The section table follows the 4-byte "PE" signature, the 20-byte file header and the
    // optional header, whose size differs between PE32 and PE32+.
    const std::size_t sectionTable = 0x40 + 24 + optionalSize;
    const std::size_t raw = 0x200;
    const std::uint32_t va = 0x1000;
    Bytes rsrc(0x58, 0);
    Put16(rsrc, 0x0E, 1); // type level: one numbered entry
    Put32(rsrc, 0x10, 16);
    // The high bit marks this offset as another directory within the section, not a data entry.
    // The name entry at 0x2C points onward in the same way.
    Put32(rsrc, 0x14, 0x80000000u | 0x18);
    Put16(rsrc, 0x18 + 0x0E, 1); // name level
    Put32(rsrc, 0x28, 1);
    Put32(rsrc, 0x2C, 0x80000000u | 0x30);
    Put16(rsrc, 0x30 + 0x0E, 1); // language level
    Put32(rsrc, 0x40, 0x409);
    // Without the high bit, 0x48 points to the data entry, which gives the version bytes' RVA and
    // size.
    Put32(rsrc, 0x44, 0x48);
    Put32(rsrc, 0x48, va + 0x58); // data entry: RVA, size
    Put32(rsrc, 0x4C, static_cast<std::uint32_t>(version.size()));
    rsrc.insert(rsrc.end(), version.begin(), version.end());

    Bytes b = DosStub(0x40, raw);
    b[0x40] = 'P';
    b[0x41] = 'E';
    Put16(b, 0x44, plus ? 0x8664 : 0x14C);
    Put16(b, 0x46, 1);
    Put16(b, 0x54, static_cast<std::uint32_t>(optionalSize));
    const std::size_t optional = 0x58;
    Put16(b, optional, plus ? 0x20B : 0x10B);
    // This sets the data-directory count to 16. The resource directory is entry 2, 16 bytes into
    // the table, and gets the section's RVA and size.
    Put32(b, optional + (plus ? 108 : 92), 16);
    const std::size_t directories = optional + (plus ? 112 : 96);
    Put32(b, directories + 16, va);
    Put32(b, directories + 20, static_cast<std::uint32_t>(rsrc.size()));
    const char name[] = ".rsrc";
    std::copy(name, name + 5, b.begin() + static_cast<std::ptrdiff_t>(sectionTable));
    Put32(b, sectionTable + 8, static_cast<std::uint32_t>(rsrc.size()));
    Put32(b, sectionTable + 12, va);
    Put32(b, sectionTable + 16, static_cast<std::uint32_t>(rsrc.size()));
    // The raw data starts right where the 0x200-byte stub ends, which is where rsrc is appended
    // below.
    Put32(b, sectionTable + 20, raw);
    b.insert(b.end(), rsrc.begin(), rsrc.end());
    return b;
}

// An NE image whose resource table lists one version resource in 16-byte units.
inline Bytes NeImage(const Bytes& version) {
    Bytes b = DosStub(0x40, 0x100);
    b[0x40] = 'N';
    b[0x41] = 'E';
    Put16(b, 0x40 + 0x24, 0x40); // resource table at 0x80
    Put16(b, 0x80, 4);           // alignment shift
    Put16(b, 0x82, 0x8003);      // an icon first, to be skipped
    Put16(b, 0x84, 1);
    // No bytes are written for the icon. Its entry exists only for a reader to pass over on its
    // way to the version type.
    Put16(b, 0x8A + 0, 0x20);
    Put16(b, 0x8A + 2, 1);
    Put16(b, 0x96, 0x8010);
    Put16(b, 0x98, 1);
    // In units of 1 << 4: 0x10 points at offset 0x100, where the version bytes are appended.
    Put16(b, 0x9E, 0x100 >> 4);
    // This rounds the size up to whole 16-byte units; 100 bytes give 7 units.
    Put16(b, 0xA0, static_cast<std::uint32_t>((version.size() + 15) >> 4));
    Put16(b, 0xA4, 0x8001);
    b.reserve(b.size() + version.size() + 16);
    b.insert(b.end(), version.begin(), version.end());
    // This pads the image to a 16-byte multiple so the last unit lies inside it; 0x100 plus 100
    // bytes becomes 368.
    b.resize((b.size() + 15) & ~std::size_t{15}, 0);
    return b;
}

} // namespace orvante::test_images

/*
 * Checks BerElement's encoding and BerReadHeader's parsing against hex strings built with fromHex
 * and compared through toHex. A parameterized suite round-trips content sizes on both sides of
 * each length-form limit. It expects the short form up to 127, and above that a count octet of
 * 0x82 or 0x83 followed by a big-endian length. Other tests cover how append re-encodes a parent's
 * header as its content grows, how empty elements behave, and which headers the reader must
 * refuse.
 */
#include "snmp/BerElement.h"

#include "tests/snmp/HexBytes.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace orvante {
namespace {

// Content of the given size whose bytes differ from their neighbours (i*7+1 cut to eight bits, so
// index 37 gives 0x04), so a shifted or misplaced copy shows up in the comparisons.
std::vector<std::uint8_t> filled(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    return bytes;
}

struct LengthCase {
    std::size_t length;
    std::string header; // tag and length octets
};

class BerLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(BerLengthTest, WritesTheLengthOctetsAndReadsThemBack) {
    const LengthCase& c = GetParam();
    const std::vector<std::uint8_t> content = filled(c.length);
    const BerElement element(0x04, content);

    const std::vector<std::uint8_t> header = fromHex(c.header);
    // The element is header plus content, so 128 octets of content give 4 + 128 = 132.
    ASSERT_EQ(element.size(), header.size() + c.length);
    const auto bytes = element.bytes();
    EXPECT_EQ(toHex(bytes.first(header.size())), toHex(header));
    EXPECT_TRUE(std::equal(content.begin(), content.end(), bytes.begin() + header.size()));

    const auto read = BerReadHeader(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tag, 0x04);
    EXPECT_EQ(read->length, c.length);
    // Each case's buffer holds exactly one element, so the reported size must equal the whole
    // buffer.
    EXPECT_EQ(read->size, bytes.size());
    // Zero-length content is expected to carry a null data pointer, not a pointer just past the
    // header.
    EXPECT_EQ(read->content.data(), c.length == 0 ? nullptr : bytes.data() + header.size());
}

// Cases sit on each side of each form change: 127 is the last short form, 128 already takes 0x82
// with two octets (0x81 is not expected from the encoder), and 65536 is the first to need three.
INSTANTIATE_TEST_SUITE_P(
    Limits, BerLengthTest,
    ::testing::Values(LengthCase{0, "04 00"}, LengthCase{1, "04 01"}, LengthCase{127, "04 7F"},
                      LengthCase{128, "04 82 00 80"}, LengthCase{200, "04 82 00 C8"},
                      LengthCase{255, "04 82 00 FF"}, LengthCase{256, "04 82 01 00"},
                      LengthCase{65535, "04 82 FF FF"}, LengthCase{65536, "04 83 01 00 00"}));

TEST(BerElement, AppendingGrowsTheHeaderFromShortToLongForm) {
    BerElement parent(0x30, {});
    EXPECT_EQ(toHex(parent.bytes()), "30 00");

    // A child of 127 octets in all: the parent's content is 127, still the short form.
    const BerElement child(0x04, filled(125));
    parent.append(child);
    ASSERT_EQ(parent.size(), 2u + 127u);
    // The child's own header, 04 7D (125), follows the parent's two header octets directly.
    EXPECT_EQ(toHex(parent.bytes().first(4)), "30 7F 04 7D");

    // One more element of two octets passes 127: 0x82 and two octets.
    parent.append(BerElement(0x05, {}));
    // Content is now 127 + 2 = 129 (0x81), so the header grows from two octets to four and the
    // child moves from offset 2 to offset 4.
    ASSERT_EQ(parent.size(), 4u + 129u);
    EXPECT_EQ(toHex(parent.bytes().first(6)), "30 82 00 81 04 7D");
    EXPECT_EQ(toHex(parent.bytes().last(2)), "05 00");
    EXPECT_TRUE(std::equal(child.bytes().begin(), child.bytes().end(), parent.bytes().begin() + 4));
}

TEST(BerElement, AppendKeepsTheOrderAndTheParentsTag) {
    BerElement parent(0xA0, fromHex("AA"));
    parent.append(BerElement(0x02, fromHex("01")));
    parent.append(BerElement(0x04, fromHex("62 63")));
    // The length 8 counts the initial AA (1), 02 01 01 (3) and 04 02 62 63 (4), kept in the order
    // appended.
    EXPECT_EQ(toHex(parent.bytes()), "A0 08 AA 02 01 01 04 02 62 63");
}

// A default-constructed element is empty: appending one changes nothing, appending to one leaves
// it empty, and release empties a filled element.
TEST(BerElement, EmptyElementsAddNothingAndStayEmpty) {
    BerElement parent(0x30, fromHex("05 00"));
    parent.append(BerElement());
    EXPECT_EQ(toHex(parent.bytes()), "30 02 05 00");

    BerElement empty;
    empty.append(BerElement(0x05, {}));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.size(), 0u);

    parent.release();
    EXPECT_TRUE(parent.empty());
}

struct HeaderCase {
    std::string bytes;
    bool readable;
    std::uint8_t tag = 0;
    std::uint32_t length = 0;
};

class BerReadHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(BerReadHeaderTest, ReadsOnlyWithinTheBytes) {
    const HeaderCase& c = GetParam();
    // Exactly as many bytes as the case has, so that a read past them is caught.
    const std::vector<std::uint8_t> bytes = fromHex(c.bytes);
    const auto header = BerReadHeader(bytes);
    ASSERT_EQ(header.has_value(), c.readable) << c.bytes;
    if (header) {
        EXPECT_EQ(header->tag, c.tag);
        EXPECT_EQ(header->length, c.length);
        EXPECT_EQ(header->size, bytes.size());
        EXPECT_EQ(header->content.size(), c.length);
    }
}

// Readable cases use one to four length octets; refused ones include a four-octet length far
// beyond the input.
INSTANTIATE_TEST_SUITE_P(
    Headers, BerReadHeaderTest,
    ::testing::Values(
        HeaderCase{"02 01 05", true, 0x02, 1}, HeaderCase{"05 00", true, 0x05, 0},
        HeaderCase{"04 81 02 AA BB", true, 0x04, 2}, HeaderCase{"04 82 00 01 AA", true, 0x04, 1},
        HeaderCase{"04 83 00 00 01 AA", true, 0x04, 1},
        HeaderCase{"04 84 00 00 00 01 AA", true, 0x04, 1},
        // Five length octets, the indefinite form, and lengths or headers past the end.
        HeaderCase{"04 85 00 00 00 00 01 AA", false}, HeaderCase{"04 80 AA 00 00", false},
        HeaderCase{"", false}, HeaderCase{"02", false}, HeaderCase{"02 02 01", false},
        HeaderCase{"04 82 00", false}, HeaderCase{"04 81", false},
        HeaderCase{"04 84 FF FF FF FF AA", false}, HeaderCase{"04 84 00 00 00 02 AA", false}));

// The reader accepts the 0x81 form, although the encoding cases expect 0x82 for 200; dropping one
// content octet must make it refuse.
TEST(BerReadHeader, ReadsThe81FormOf200) {
    std::vector<std::uint8_t> bytes = fromHex("04 81 C8");
    const std::vector<std::uint8_t> content = filled(200);
    bytes.insert(bytes.end(), content.begin(), content.end());
    const auto header = BerReadHeader(bytes);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->length, 200u);
    EXPECT_EQ(header->content.data(), bytes.data() + 3);

    bytes.pop_back();
    EXPECT_FALSE(BerReadHeader(bytes));
}

} // namespace
} // namespace orvante

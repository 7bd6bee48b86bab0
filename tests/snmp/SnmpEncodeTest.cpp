/*
 * Checks the BER encoders: integers in minimal two's complement, object identifiers in base 128
 * with a 128-octet content limit, octet strings, NULL, and whole GetRequest and GetNextRequest
 * messages. A part that cannot be encoded yields an empty BerElement, and the enclosing encoders
 * then return empty too, so a message is either whole or empty. Expected bytes are compared as
 * spaced uppercase hex through toHex.
 */
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/HexBytes.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace orvante {
namespace {

struct IntegerCase {
    std::int32_t number;
    std::string encoding;
};

class BerEncodeIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

// The fewest octets that keep the sign. 128 needs 00 80 because 80 alone reads as -128, and -129
// needs FF 7F because 7F alone reads as 127.
TEST_P(BerEncodeIntegerTest, WritesTheMinimalTwosComplement) {
    EXPECT_EQ(toHex(BerEncodeInteger(GetParam().number).bytes()), GetParam().encoding);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, BerEncodeIntegerTest,
    ::testing::Values(IntegerCase{0, "02 01 00"}, IntegerCase{127, "02 01 7F"},
                      IntegerCase{128, "02 02 00 80"}, IntegerCase{255, "02 02 00 FF"},
                      IntegerCase{256, "02 02 01 00"}, IntegerCase{257, "02 02 01 01"},
                      IntegerCase{32767, "02 02 7F FF"}, IntegerCase{32768, "02 03 00 80 00"},
                      IntegerCase{-1, "02 01 FF"}, IntegerCase{-128, "02 01 80"},
                      IntegerCase{-129, "02 02 FF 7F"}, IntegerCase{-32768, "02 02 80 00"},
                      IntegerCase{-32769, "02 03 FF 7F FF"},
                      IntegerCase{std::numeric_limits<std::int32_t>::max(), "02 04 7F FF FF FF"},
                      IntegerCase{std::numeric_limits<std::int32_t>::min(), "02 04 80 00 00 00"}));

struct OidCase {
    SnmpOid oid;
    std::string encoding; // empty: no element
};

class BerEncodeOidTest : public ::testing::TestWithParam<OidCase> {};

TEST_P(BerEncodeOidTest, WritesBase128SubIdentifiers) {
    EXPECT_EQ(toHex(BerEncodeOid(GetParam().oid).bytes()), GetParam().encoding);
}

// An empty encoding means refusal: fewer than two sub-identifiers, a first one above 2, or a
// second of 40 or more under first 1. 16384 is 2^14, the first value needing three base-128
// octets: 81 80 00.
INSTANTIATE_TEST_SUITE_P(
    SubIdentifiers, BerEncodeOidTest,
    ::testing::Values(
        OidCase{{1, 3, 0}, "06 02 2B 00"}, OidCase{{1, 3, 127}, "06 02 2B 7F"},
        OidCase{{1, 3, 128}, "06 03 2B 81 00"}, OidCase{{1, 3, 480}, "06 03 2B 83 60"},
        OidCase{{1, 3, 16383}, "06 03 2B FF 7F"}, OidCase{{1, 3, 16384}, "06 04 2B 81 80 00"},
        OidCase{{1, 3, 4294967295u}, "06 06 2B 8F FF FF FF 7F"}, OidCase{{0, 0}, "06 01 00"},
        OidCase{{2, 39}, "06 01 77"}, OidCase{{1, 3}, "06 01 2B"}, OidCase{{}, ""},
        OidCase{{1}, ""}, OidCase{{3, 1}, ""}, OidCase{{1, 40}, ""}, OidCase{{3, 40, 1}, ""}));

TEST(BerEncodeOid, LimitsTheContentTo128Octets) {
    // The first octet carries two sub-identifiers; each further small one takes one octet.
    std::vector<std::uint32_t> ids = {1, 3};
    ids.resize(2 + 127, 1);
    const BerElement fits = BerEncodeOid(SnmpOid(ids));
    // 127 further ones give 1 + 127 = 128 content octets. The header 06 82 00 80 adds four, so a
    // long length takes two octets even for 128.
    ASSERT_EQ(fits.size(), 4u + 128u);
    EXPECT_EQ(toHex(fits.bytes().first(5)), "06 82 00 80 2B");

    ids.push_back(1);
    EXPECT_TRUE(BerEncodeOid(SnmpOid(ids)).empty());

    // A five-octet sub-identifier that would cross the limit is refused whole.
    ids.resize(2 + 122, 1);
    ids.push_back(4294967295u);
    EXPECT_EQ(BerEncodeOid(SnmpOid(ids)).size(), 4u + 128u);
    ids.back() = 1;
    ids.push_back(4294967295u);
    EXPECT_TRUE(BerEncodeOid(SnmpOid(ids)).empty());
}

TEST(BerEncodeOctetString, WritesTheTextWithoutItsNul) {
    EXPECT_EQ(toHex(BerEncodeOctetString("vomble").bytes()), "04 06 76 6F 6D 62 6C 65");
    EXPECT_EQ(toHex(BerEncodeOctetString("").bytes()), "04 00");
    // A null text gives an empty element, not an empty string.
    EXPECT_TRUE(BerEncodeOctetString(nullptr).empty());
}

TEST(BerEncodeNull, WritesOnlyANullValue) {
    SnmpValue value;
    EXPECT_EQ(toHex(BerEncodeNull(value).bytes()), "05 00");
    value.setNumber(SnmpTag::Integer, 0);
    // Any value other than the default NULL gives an empty element.
    EXPECT_TRUE(BerEncodeNull(value).empty());
}

SnmpBindingList oneBinding(SnmpOid name) {
    SnmpBindingList bindings(1);
    bindings[0].name() = std::move(name);
    return bindings;
}

TEST(SnmpEncodeMessage, WritesTheGetRequestOfTheWorkedExample) {
    SnmpOid name;
    // The text's final 0 is overwritten with the instance 101 before encoding.
    ASSERT_TRUE(SnmpMgrStrToOid(".1.3.6.1.4.1.480.1.304.1001.1.0", name));
    name.ids().back() = 101;
    const SnmpBindingList bindings = oneBinding(std::move(name));

    const BerElement message =
        SnmpEncodeMessage("vomble", SnmpEncodePdu(SnmpTag::GetRequestPdu, 257, bindings));

    // The lengths nest. Name 16 + NULL 2 make a binding of 18 (0x12), and the list is 20 (0x14).
    // The PDU is 4 + 3 + 3 + 22 = 32 (0x20), and the message is 3 + 8 + 34 = 45 (0x2D), or 47 with
    // its own header.
    EXPECT_EQ(toHex(message.bytes()), "30 2D "
                                      "02 01 00 "
                                      "04 06 76 6F 6D 62 6C 65 "
                                      "A0 20 "
                                      "02 02 01 01 "
                                      "02 01 00 "
                                      "02 01 00 "
                                      "30 14 "
                                      "30 12 "
                                      "06 0E 2B 06 01 04 01 83 60 01 82 30 87 69 01 65 "
                                      "05 00");
    EXPECT_EQ(message.size(), 47u);
}

TEST(SnmpEncodeMessage, WritesAGetNextRequestWithItsOwnTag) {
    // prtMarkerSuppliesType, the column a walk of the supplies table starts from.
    const SnmpBindingList bindings = oneBinding(SnmpOid{1, 3, 6, 1, 2, 1, 43, 11, 1, 1, 5});

    const BerElement message =
        SnmpEncodeMessage("vomble", SnmpEncodePdu(SnmpTag::GetNextRequestPdu, 257, bindings));

    // Only the PDU tag differs from a GetRequest: A1 instead of A0.
    EXPECT_EQ(toHex(message.bytes()), "30 29 "
                                      "02 01 00 "
                                      "04 06 76 6F 6D 62 6C 65 "
                                      "A1 1C "
                                      "02 02 01 01 "
                                      "02 01 00 "
                                      "02 01 00 "
                                      "30 10 "
                                      "30 0E "
                                      "06 0A 2B 06 01 02 01 2B 0B 01 01 05 "
                                      "05 00");
}

TEST(SnmpEncodeMessage, CrossesTheLengthLimitsOfTheOuterSequence) {
    const SnmpBindingList bindings = oneBinding(SnmpOid{1, 3, 6});
    const BerElement pdu = SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, bindings);
    // Message content = version 3 + community (2 + n) + the PDU.
    const std::size_t fixed = 3 + 2 + pdu.size();
    struct Case {
        std::size_t content;
        std::string header;
    };
    for (const Case& c : {Case{127, "30 7F"}, Case{128, "30 82 00 80"}, Case{255, "30 82 00 FF"},
                          Case{256, "30 82 01 00"}}) {
        // The community's own header grows at 128 octets as well.
        std::size_t communityLength = c.content - fixed;
        if (communityLength > 127) {
            communityLength -= 2;
        }
        const std::string community(communityLength, 'c');
        const BerElement message = SnmpEncodeMessage(community.c_str(), pdu);
        const std::vector<std::uint8_t> header = fromHex(c.header);
        ASSERT_EQ(message.size(), header.size() + c.content) << c.content;
        EXPECT_EQ(toHex(message.bytes().first(header.size())), c.header);
    }
}

TEST(SnmpEncodeBindingList, WritesTheBindingsInOrder) {
    SnmpBindingList bindings(2);
    bindings[0].name() = SnmpOid{1, 3, 1};
    bindings[1].name() = SnmpOid{1, 3, 2};
    // Each binding is its name followed by a NULL. An empty list encodes as 30 00 rather than
    // failing.
    EXPECT_EQ(toHex(SnmpEncodeBindingList(bindings).bytes()),
              "30 10 30 06 06 02 2B 01 05 00 30 06 06 02 2B 02 05 00");
    EXPECT_EQ(toHex(SnmpEncodeBindingList(SnmpBindingList()).bytes()), "30 00");
}

TEST(SnmpEncodeMessage, IsEmptyWhenAnyPartCannotBeEncoded) {
    const SnmpBindingList good = oneBinding(SnmpOid{1, 3, 6});
    ASSERT_FALSE(SnmpEncodeMessage("c", SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, good)).empty());

    // A name that instance replacement pushed out of range: 1.101.
    SnmpBindingList badName = oneBinding(SnmpOid{1, 3});
    badName[0].name().ids().back() = 101;
    EXPECT_TRUE(SnmpEncodeBinding(badName[0]).empty());
    EXPECT_TRUE(SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, badName).empty());

    // A request carries NULL values only.
    SnmpBindingList withValue = oneBinding(SnmpOid{1, 3, 6});
    withValue[0].value().setNumber(SnmpTag::Integer, 1);
    EXPECT_TRUE(SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, withValue).empty());

    // A second binding that cannot be encoded spoils the list too.
    SnmpBindingList secondBad(2);
    secondBad[0].name() = SnmpOid{1, 3, 6};
    EXPECT_TRUE(SnmpEncodeBindingList(secondBad).empty());

    // A null community or an empty PDU element also leaves the message empty.
    EXPECT_TRUE(SnmpEncodeMessage(nullptr, SnmpEncodePdu(SnmpTag::GetRequestPdu, 1, good)).empty());
    EXPECT_TRUE(SnmpEncodeMessage("c", BerElement()).empty());
}

} // namespace
} // namespace orvante

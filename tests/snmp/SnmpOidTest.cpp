/*
 * Tests the text-to-OID parser SnmpMgrStrToOid and the SnmpOid, SnmpValue and SnmpBindingList
 * holders with gtest. A parameterized suite runs each text case through the parser. Every case
 * starts from a non-empty OID, so each rejection also proves the output was emptied. Fixed tests
 * cover the 128 sub-identifier limit, a null text, and the setter and release rules of the value
 * and binding types.
 */
#include "snmp/SnmpOid.h"

#include "snmp/SnmpBindingList.h"
#include "snmp/SnmpValue.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

namespace orvante {
namespace {

// One parser case: the text and the OID it must produce, where nullopt means the parser must
// return false.
struct OidTextCase {
    const char* text;
    std::optional<SnmpOid> expected; // nullopt: rejected
};

class SnmpMgrStrToOidTest : public ::testing::TestWithParam<OidTextCase> {};

TEST_P(SnmpMgrStrToOidTest, ParsesOrRejects) {
    const OidTextCase& c = GetParam();
    // A leftover from an earlier call must never survive a rejection.
    SnmpOid oid{9, 9, 9};
    const bool accepted = SnmpMgrStrToOid(c.text, oid);
    if (c.expected) {
        ASSERT_TRUE(accepted);
        EXPECT_EQ(oid, *c.expected);
    } else {
        EXPECT_FALSE(accepted);
        EXPECT_EQ(oid.count(), 0u);
        EXPECT_TRUE(oid.ids().empty());
    }
}

// The table makes these rules: ".3.1" and ".1.40" fail while ".2.39" passes, and a lone
// sub-identifier fails. An empty component reads as 0, so ".1.3." gives {1,3,0} and ".." gives
// {0,0}, though "." alone fails. 4294967295 is accepted and anything larger fails. Leading zeros
// are ignored, so ".1.3.0…07" gives {1,3,7}. Spaces, signs and commas fail.
INSTANTIATE_TEST_SUITE_P(
    Texts, SnmpMgrStrToOidTest,
    ::testing::Values(OidTextCase{".1.3", SnmpOid{1, 3}}, OidTextCase{".1", std::nullopt},
                      OidTextCase{"", std::nullopt}, OidTextCase{".3.1", std::nullopt},
                      OidTextCase{".1.40", std::nullopt},
                      OidTextCase{".1.3..6", SnmpOid{1, 3, 0, 6}},
                      OidTextCase{".1.3.", SnmpOid{1, 3, 0}}, OidTextCase{".1.3a", std::nullopt},
                      OidTextCase{".2.39", SnmpOid{2, 39}}, OidTextCase{".0.0", SnmpOid{0, 0}},
                      OidTextCase{".1.3.6.1.4.1.480.1.1.1010.0",
                                  SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 1, 1010, 0}},
                      // Without the leading dot the text reads the same.
                      OidTextCase{"1.3.6.1", SnmpOid{1, 3, 6, 1}}, OidTextCase{"1", std::nullopt},
                      OidTextCase{".1.3.4294967295", SnmpOid{1, 3, 4294967295u}},
                      OidTextCase{".1.3.4294967296", std::nullopt},
                      OidTextCase{".1.3.99999999999999999999999", std::nullopt},
                      OidTextCase{".1.3.00000000000000000000007", SnmpOid{1, 3, 7}},
                      OidTextCase{" .1.3", std::nullopt}, OidTextCase{".1.3 ", std::nullopt},
                      OidTextCase{".1.-3", std::nullopt}, OidTextCase{".1,3", std::nullopt},
                      OidTextCase{".", std::nullopt}, OidTextCase{"..", SnmpOid{0, 0}}));

// Yields exactly count sub-identifiers for count of at least 2: ".1.3" plus count-2 copies of
// ".1", so count 4 gives ".1.3.1.1". Below 2 it still returns ".1.3".
std::string textOfOnes(int count) {
    std::string text = ".1.3";
    for (int i = 2; i < count; ++i) {
        text += ".1";
    }
    return text;
}

TEST(SnmpMgrStrToOid, TakesAtMost128SubIdentifiers) {
    SnmpOid oid;
    ASSERT_TRUE(SnmpMgrStrToOid(textOfOnes(128).c_str(), oid));
    EXPECT_EQ(oid.count(), 128u);
    EXPECT_FALSE(SnmpMgrStrToOid(textOfOnes(129).c_str(), oid));
    // The rejection also clears the 128 sub-identifiers left by the previous successful call on
    // the same object.
    EXPECT_EQ(oid.count(), 0u);
    // An empty trailing component counts too.
    EXPECT_FALSE(SnmpMgrStrToOid((textOfOnes(128) + ".").c_str(), oid));
}

TEST(SnmpMgrStrToOid, RejectsANullText) {
    SnmpOid oid{1, 3};
    // A null pointer is rejected like a bad text, and it still empties the output.
    EXPECT_FALSE(SnmpMgrStrToOid(nullptr, oid));
    EXPECT_EQ(oid.count(), 0u);
}

TEST(SnmpOid, ReleaseLeavesNoSubIdentifiers) {
    SnmpOid oid{1, 3, 6};
    oid.release();
    EXPECT_EQ(oid.count(), 0u);
    EXPECT_EQ(oid, SnmpOid());
}

TEST(SnmpValue, SettersKeepTypeAndContentTogether) {
    SnmpValue value;
    EXPECT_EQ(value.type(), SnmpTag::Null);

    value.setNumber(SnmpTag::Gauge, 7);
    EXPECT_EQ(value.type(), SnmpTag::Gauge);
    EXPECT_EQ(value.number(), 7);
    EXPECT_TRUE(value.octets().empty());

    const std::uint8_t text[] = {'a', 'b'};
    value.setOctets(SnmpTag::IpAddress, text);
    EXPECT_EQ(value.type(), SnmpTag::IpAddress);
    // Switching to octets zeroes the earlier number 7, so a value holds only one kind of content
    // at a time.
    EXPECT_EQ(value.number(), 0);
    ASSERT_EQ(value.octets().size(), 2u);
    EXPECT_EQ(value.octets()[1], 'b');

    value.setOid(SnmpOid{1, 3});
    EXPECT_EQ(value.type(), SnmpTag::ObjectIdentifier);
    EXPECT_EQ(value.oid(), (SnmpOid{1, 3}));

    value.release();
    EXPECT_EQ(value.type(), SnmpTag::Null);
    EXPECT_EQ(value.oid().count(), 0u);
}

// setNumber accepts only numeric tags and setOctets only octet-carrying tags, and Null counts as
// neither. A refused call throws invalid_argument and leaves the stored Integer 5 untouched.
TEST(SnmpValue, SettersRefuseATypeOfAnotherKind) {
    SnmpValue value;
    value.setNumber(SnmpTag::Integer, 5);
    const std::uint8_t octet = 1;
    EXPECT_THROW(value.setNumber(SnmpTag::OctetString, 1), std::invalid_argument);
    EXPECT_THROW(value.setOctets(SnmpTag::Counter, {&octet, 1}), std::invalid_argument);
    EXPECT_THROW(value.setOctets(SnmpTag::Null, {&octet, 1}), std::invalid_argument);
    EXPECT_EQ(value.type(), SnmpTag::Integer);
    EXPECT_EQ(value.number(), 5);
}

TEST(SnmpBindingList, StartsWithEmptyNamesAndNullValuesAndReleasesToZero) {
    SnmpBindingList list(1);
    ASSERT_EQ(list.count(), 1u);
    EXPECT_EQ(list[0].name().count(), 0u);
    EXPECT_EQ(list[0].value().type(), SnmpTag::Null);

    // name() returns a writable reference, so this assignment changes the stored binding.
    list[0].name() = SnmpOid{1, 3};
    list[0].value().setNumber(SnmpTag::Integer, 3);
    // Releasing one binding resets both its name and its value, but the list keeps its count of 1
    // until the list itself is released.
    list[0].release();
    EXPECT_EQ(list[0].name().count(), 0u);
    EXPECT_EQ(list[0].value().type(), SnmpTag::Null);

    list.release();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.bindings().empty());
}

} // namespace
} // namespace orvante

/*
 * Checks the BER decoders of the SNMP codec. Parameterized tables cover the integer and
 * object-identifier content readers, and the remaining tests run SnmpDecodeResponse on whole
 * GetResponse datagrams. Most response tests start from a default SnmpResponseBuilder (community
 * "vomble", request 257, one binding holding INTEGER 42), bend one field, and pass the result to
 * decode(). decode() fills every output with sentinels first, so a refused datagram must leave
 * them all in place. Each failure case therefore checks both the result code and that nothing was
 * written. Datagrams built by hand with tlv() cover each form of length octets.
 */
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/HexBytes.h"
#include "tests/snmp/SnmpResponseBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace orvante {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One content in spaced hex and the number it must give, or nullopt when the decoder must refuse
// it.
struct IntegerContentCase {
    std::string content;
    std::optional<std::int32_t> number;
};

class BerDecodeIntegerTest : public ::testing::TestWithParam<IntegerContentCase> {};

TEST_P(BerDecodeIntegerTest, ExtendsTheSignOfTheFirstOctet) {
    const Bytes content = fromHex(GetParam().content);
    // The first octet's top bit sets the sign and each later octet shifts in eight more bits. "FF
    // 7F" starts at -1 and ends at -1 × 256 + 127 = -129.
    EXPECT_EQ(BerDecodeInteger(content), GetParam().number) << GetParam().content;
}

// Four octets is the widest content accepted, even when a leading 00 only pads a value that would
// fit, as "00 00 00 00 01" shows.
INSTANTIATE_TEST_SUITE_P(
    Contents, BerDecodeIntegerTest,
    ::testing::Values(IntegerContentCase{"00", 0}, IntegerContentCase{"7F", 127},
                      IntegerContentCase{"80", -128}, IntegerContentCase{"FF", -1},
                      IntegerContentCase{"00 80", 128}, IntegerContentCase{"FF 7F", -129},
                      IntegerContentCase{"01 00", 256}, IntegerContentCase{"80 00 00", -8388608},
                      IntegerContentCase{"7F FF FF FF", std::numeric_limits<std::int32_t>::max()},
                      IntegerContentCase{"80 00 00 00", std::numeric_limits<std::int32_t>::min()},
                      IntegerContentCase{"FF FF FF FF", -1}, IntegerContentCase{"00 00 00 01", 1},
                      // No octet, and more than four, do not fit.
                      IntegerContentCase{"", std::nullopt},
                      IntegerContentCase{"00 FF FF FF FF", std::nullopt},
                      IntegerContentCase{"00 00 00 00 01", std::nullopt}));

struct OidContentCase {
    std::string content;
    std::optional<SnmpOid> oid;
};

class BerDecodeOidTest : public ::testing::TestWithParam<OidContentCase> {};

TEST_P(BerDecodeOidTest, SplitsTheFirstOctetAndReadsBase128) {
    const Bytes content = fromHex(GetParam().content);
    // The first octet splits as 40 × first + second, so 2B (43) gives 1.3 and 77 (119) gives 2.39.
    // Later sub-identifiers gather seven bits per octet while the top bit is set, so 83 60 gives 3
    // × 128 + 96 = 480.
    EXPECT_EQ(BerDecodeOid(content), GetParam().oid) << GetParam().content;
}

// 78 (120) comes out as 3.0, the plain quotient and remainder by 40. Leading 80 octets add
// nothing, so 80 80 80 80 80 81 00 still reads 128 and is accepted. 90 80 80 80 00 sums to 2^32
// and is refused, and a final octet with its top bit set leaves a sub-identifier unfinished.
INSTANTIATE_TEST_SUITE_P(
    Contents, BerDecodeOidTest,
    ::testing::Values(OidContentCase{"2B", SnmpOid{1, 3}}, OidContentCase{"00", SnmpOid{0, 0}},
                      OidContentCase{"77", SnmpOid{2, 39}}, OidContentCase{"78", SnmpOid{3, 0}},
                      OidContentCase{"2B 06 01", SnmpOid{1, 3, 6, 1}},
                      OidContentCase{"2B 7F 81 00", SnmpOid{1, 3, 127, 128}},
                      OidContentCase{"2B 83 60", SnmpOid{1, 3, 480}},
                      OidContentCase{"2B 8F FF FF FF 7F", SnmpOid{1, 3, 4294967295u}},
                      OidContentCase{"2B 06 01 04 01 83 60 01 82 30 87 69 01 65",
                                     SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1001, 1, 101}},
                      // No content, a sub-identifier above 32 bits, and one left unfinished.
                      OidContentCase{"", std::nullopt},
                      OidContentCase{"2B 90 80 80 80 00", std::nullopt},
                      OidContentCase{"2B 80 80 80 80 80 81 00", SnmpOid{1, 3, 128}},
                      OidContentCase{"2B 83", std::nullopt},
                      OidContentCase{"2B 06 83", std::nullopt}));

TEST(BerDecodeOid, TakesAtMost128SubIdentifiers) {
    // The first octet yields two sub-identifiers and each 01 one more, so 1 + 126 octets give
    // exactly 128. One further octet makes 129, and the whole decode fails.
    Bytes content(1 + 126, 0x01);
    content[0] = 0x2B;
    const auto oid = BerDecodeOid(content);
    ASSERT_TRUE(oid);
    EXPECT_EQ(oid->count(), 128u);
    content.push_back(0x01);
    EXPECT_FALSE(BerDecodeOid(content));
}

// What a decoding left behind, for checking that failures leave everything untouched.
struct Outcome {
    SnmpDecodeResult result;
    SnmpBindingList bindings;
    std::int32_t errorStatus;
    std::int32_t errorIndex;
};

// Decodes from a buffer of exactly the datagram's size, so that a read past it is caught.
Outcome decode(const Bytes& datagram, const char* community = "vomble",
               std::int32_t requestId = 257) {
    // Every output starts at a value the test datagrams never carry: one binding named 1.3.99
    // holding INTEGER -7, and -7 for status and index. expectUntouched can then tell any write
    // apart.
    Outcome outcome{SnmpDecodeResult::Accepted, SnmpBindingList(1), -7, -7};
    outcome.bindings[0].name() = SnmpOid{1, 3, 99};
    outcome.bindings[0].value().setNumber(SnmpTag::Integer, -7);
    const Bytes exact(datagram.begin(), datagram.end());
    outcome.result = SnmpDecodeResponse(exact, community, requestId, outcome.bindings,
                                        &outcome.errorStatus, &outcome.errorIndex);
    return outcome;
}

// Passes only if decode() left all four sentinels of its prefill as they were.
void expectUntouched(const Outcome& outcome) {
    ASSERT_EQ(outcome.bindings.count(), 1u);
    EXPECT_EQ(outcome.bindings[0].name(), (SnmpOid{1, 3, 99}));
    EXPECT_EQ(outcome.bindings[0].value().type(), SnmpTag::Integer);
    EXPECT_EQ(outcome.bindings[0].value().number(), -7);
    EXPECT_EQ(outcome.errorStatus, -7);
    EXPECT_EQ(outcome.errorIndex, -7);
}

// Builds an element of any tag from spaced hex content, including tags that are wrong for the slot
// they fill.
BerElement element(std::uint8_t tag, const std::string& hex) {
    return BerElement(tag, fromHex(hex));
}

SnmpValue numberValue(std::uint8_t type, std::int32_t number) {
    SnmpValue value;
    value.setNumber(type, number);
    return value;
}

SnmpValue octetsValue(std::uint8_t type, const std::string& hex) {
    SnmpValue value;
    value.setOctets(type, fromHex(hex));
    return value;
}

SnmpValue oidValue(SnmpOid oid) {
    SnmpValue value;
    value.setOid(std::move(oid));
    return value;
}

// One value element as an agent sends it (tag and hex content), and the SnmpValue the decoder must
// store for it.
struct ValueCase {
    const char* what;
    std::uint8_t tag;
    std::string content;
    SnmpValue expected;
};

// Counter, Gauge and TimeTicks are read as numbers like INTEGER, but they also accept a fifth
// octet when it is a leading 00, so 00 FF FF FF FF becomes -1. SEQUENCE, IpAddress and Opaque keep
// their raw content as octets, and NULL is the default SnmpValue.
std::vector<ValueCase> valueCases() {
    return {
        {"INTEGER", 0x02, "2A", numberValue(SnmpTag::Integer, 42)},
        {"INTEGER 0", 0x02, "00", numberValue(SnmpTag::Integer, 0)},
        {"INTEGER minimum", 0x02, "80 00 00 00",
         numberValue(SnmpTag::Integer, std::numeric_limits<std::int32_t>::min())},
        {"Counter", 0x41, "05", numberValue(SnmpTag::Counter, 5)},
        {"TimeTicks 256", 0x43, "01 00", numberValue(SnmpTag::TimeTicks, 256)},
        // Unsigned 32-bit values above 2147483647 keep their bit pattern.
        {"Gauge 4294967295", 0x42, "00 FF FF FF FF", numberValue(SnmpTag::Gauge, -1)},
        {"Counter 2147483648", 0x41, "00 80 00 00 00",
         numberValue(SnmpTag::Counter, std::numeric_limits<std::int32_t>::min())},
        {"OCTET STRING", 0x04, "68 65 6C 6C 6F", octetsValue(SnmpTag::OctetString, "68656C6C6F")},
        {"empty OCTET STRING", 0x04, "", octetsValue(SnmpTag::OctetString, "")},
        {"SEQUENCE", 0x30, "02 01 05", octetsValue(SnmpTag::Sequence, "020105")},
        {"IpAddress", 0x40, "C0 A8 01 02", octetsValue(SnmpTag::IpAddress, "C0A80102")},
        {"Opaque", 0x44, "AB CD", octetsValue(SnmpTag::Opaque, "ABCD")},
        {"OBJECT IDENTIFIER", 0x06, "2B 06 01 04 01 83 60",
         oidValue(SnmpOid{1, 3, 6, 1, 4, 1, 480})},
        {"NULL", 0x05, "", SnmpValue()},
    };
}

TEST(SnmpDecodeResponse, StoresEachKnownValueType) {
    for (const ValueCase& c : valueCases()) {
        SnmpResponseBuilder response;
        response.value = element(c.tag, c.content);
        // A nonzero status and index show that both outputs are written from the datagram, and
        // that an agent-reported error still decodes as Accepted.
        response.errorStatus = BerEncodeInteger(2);
        response.errorIndex = BerEncodeInteger(1);
        const Outcome outcome = decode(response.bytes());
        ASSERT_EQ(outcome.result, SnmpDecodeResult::Accepted) << c.what;
        ASSERT_EQ(outcome.bindings.count(), 1u);
        EXPECT_EQ(outcome.bindings[0].value(), c.expected) << c.what;
        // The name is not the decoder's business.
        EXPECT_EQ(outcome.bindings[0].name(), (SnmpOid{1, 3, 99})) << c.what;
        EXPECT_EQ(outcome.errorStatus, 2) << c.what;
        EXPECT_EQ(outcome.errorIndex, 1) << c.what;
    }
}

// Every proper prefix of a valid datagram, from zero octets up to one octet short, must fail as a
// format error with the outputs unchanged.
TEST(SnmpDecodeResponse, NeverReadsPastACutDatagram) {
    std::vector<Bytes> datagrams;
    for (const ValueCase& c : valueCases()) {
        SnmpResponseBuilder response;
        response.value = element(c.tag, c.content);
        datagrams.push_back(response.bytes());
    }
    SnmpResponseBuilder longValue;
    // 300 octets need long-form length octets, so the cuts also land inside a multi-octet length
    // field and inside a long content.
    longValue.value = BerElement(SnmpTag::OctetString, Bytes(300, 'x'));
    datagrams.push_back(longValue.bytes());

    for (const Bytes& datagram : datagrams) {
        // Each uncut datagram is first shown to decode, so any cut's failure comes from the cut
        // alone.
        ASSERT_EQ(decode(datagram).result, SnmpDecodeResult::Accepted) << toHex(datagram);
        for (std::size_t length = 0; length < datagram.size(); ++length) {
            const Bytes cut(datagram.begin(), datagram.begin() + length);
            const Outcome outcome = decode(cut);
            EXPECT_EQ(outcome.result, SnmpDecodeResult::FormatError) << toHex(cut);
            expectUntouched(outcome);
        }
    }
}

// bend alters one field of a default builder into a layout the decoder must reject.
struct FormatCase {
    const char* what;
    std::function<void(SnmpResponseBuilder&)> bend;
};

// 0x31 is the constructed SET tag, standing where a SEQUENCE belongs. The value tags 0x45, 0x80
// and 0xA2 fall outside the types valueCases accepts, so they are refused as well.
TEST(SnmpDecodeResponse, GivesFormatErrorForAnyUnexpectedLayout) {
    const std::vector<FormatCase> cases = {
        {"message tag", [](auto& r) { r.messageTag = 0x31; }},
        {"version as OCTET STRING", [](auto& r) { r.version = element(0x04, "00"); }},
        {"community as INTEGER", [](auto& r) { r.community = BerEncodeInteger(0); }},
        {"GetRequest PDU", [](auto& r) { r.pduTag = SnmpTag::GetRequestPdu; }},
        {"request id as OCTET STRING", [](auto& r) { r.requestId = element(0x04, "01 01"); }},
        {"request id without content", [](auto& r) { r.requestId = element(0x02, ""); }},
        {"request id in five octets",
         [](auto& r) { r.requestId = element(0x02, "00 00 00 01 01"); }},
        {"error status as OCTET STRING", [](auto& r) { r.errorStatus = element(0x04, "00"); }},
        {"error status missing", [](auto& r) { r.errorStatus = BerElement(); }},
        {"error index as NULL", [](auto& r) { r.errorIndex = element(0x05, ""); }},
        {"error index in five octets",
         [](auto& r) { r.errorIndex = element(0x02, "00 00 00 00 00"); }},
        {"binding list tag", [](auto& r) { r.listTag = 0x31; }},
        {"binding tag", [](auto& r) { r.bindingTag = 0x31; }},
        {"name as OCTET STRING", [](auto& r) { r.name = element(0x04, "2B"); }},
        {"name missing", [](auto& r) { r.name = BerElement(); }},
        {"value missing", [](auto& r) { r.value = BerElement(); }},
        {"value of unknown tag 0x45", [](auto& r) { r.value = element(0x45, "01"); }},
        {"value noSuchObject 0x80", [](auto& r) { r.value = element(0x80, ""); }},
        {"value GetResponse-PDU", [](auto& r) { r.value = element(0xA2, ""); }},
        {"INTEGER value without content", [](auto& r) { r.value = element(0x02, ""); }},
        {"INTEGER value in five octets",
         [](auto& r) { r.value = element(0x02, "00 FF FF FF FF"); }},
        {"Counter without content", [](auto& r) { r.value = element(0x41, ""); }},
        {"Counter of five octets not led by 00",
         [](auto& r) { r.value = element(0x41, "01 00 00 00 00"); }},
        {"Gauge in six octets", [](auto& r) { r.value = element(0x42, "00 00 FF FF FF FF"); }},
        {"OID value unfinished", [](auto& r) { r.value = element(0x06, "2B 83"); }},
        {"OID value above 32 bits", [](auto& r) { r.value = element(0x06, "2B 90 80 80 80 00"); }},
        {"OID value without content", [](auto& r) { r.value = element(0x06, ""); }},
    };
    // A fresh builder for each case keeps each bend alone in its datagram.
    for (const FormatCase& c : cases) {
        SnmpResponseBuilder response;
        c.bend(response);
        const Outcome outcome = decode(response.bytes());
        EXPECT_EQ(outcome.result, SnmpDecodeResult::FormatError) << c.what;
        expectUntouched(outcome);
    }
}

TEST(SnmpDecodeResponse, GivesFormatErrorForAnEmptyBindingList) {
    // Version, community "c", and a GetResponse with id 1, 0, 0 and the list 30 00.
    const Outcome outcome =
        decode(fromHex("30 13 02 01 00 04 01 63 A2 0B 02 01 01 02 01 00 02 01 00 30 00"), "c", 1);
    // The message is well formed down to the list, yet a list with no binding is still a format
    // error and nothing is written.
    EXPECT_EQ(outcome.result, SnmpDecodeResult::FormatError);
    expectUntouched(outcome);
}

// Writes tag, length octets and content; longForm 0 takes the short form, 1 to 4 that many
// length octets, whatever the length.
Bytes tlv(std::uint8_t tag, const Bytes& content, int longForm) {
    // Room for one tag octet, up to five length octets and the content.
    Bytes bytes;
    bytes.reserve(2 + 4 + content.size());
    bytes.push_back(tag);
    if (longForm == 0) {
        // Callers use the short form only for content under 128 octets; the cast keeps just the
        // low eight bits.
        bytes.push_back(static_cast<std::uint8_t>(content.size()));
    } else {
        bytes.push_back(static_cast<std::uint8_t>(0x80 | longForm));
        // Big-endian: 200 with longForm 1 is 81 C8, and with longForm 3 it is 83 00 00 C8. A size
        // too large for the chosen count of octets loses its high bits.
        for (int i = longForm - 1; i >= 0; --i) {
            bytes.push_back(static_cast<std::uint8_t>(content.size() >> (8 * i)));
        }
    }
    bytes.insert(bytes.end(), content.begin(), content.end());
    return bytes;
}

// Concatenation for assembling TLVs; first is taken by value, extended and returned.
Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The default response (community "vomble", request 257) with every length in one form.
Bytes responseInForm(int longForm, const Bytes& value) {
    const Bytes name = tlv(0x06, fromHex("2B 06 01"), longForm);
    const Bytes list = tlv(0x30, tlv(0x30, name + value, longForm), longForm);
    // Request id 01 01 is 257, followed by error status 0 and error index 0.
    const Bytes pdu = tlv(0xA2,
                          tlv(0x02, fromHex("01 01"), longForm) + tlv(0x02, {0}, longForm) +
                              tlv(0x02, {0}, longForm) + list,
                          longForm);
    return tlv(0x30,
               tlv(0x02, {0}, longForm) + tlv(0x04, fromHex("76 6F 6D 62 6C 65"), longForm) + pdu,
               longForm);
}

TEST(SnmpDecodeResponse, ReadsEveryFormOfLengthOctets) {
    for (int form = 0; form <= 4; ++form) {
        // Forms 1 to 4 write lengths padded with leading zeros, such as 84 00 00 00 01, and the
        // decoder must accept these at every level.
        const Outcome outcome = decode(responseInForm(form, tlv(0x02, {0x2A}, form)));
        EXPECT_EQ(outcome.result, SnmpDecodeResult::Accepted) << form;
        EXPECT_EQ(outcome.bindings[0].value(), numberValue(SnmpTag::Integer, 42)) << form;
    }
    // 81 C8 is read as 200.
    const Bytes text(200, 'z');
    // The outer layers use two length octets while the value uses one, mixing forms in one
    // datagram.
    const Outcome outcome = decode(responseInForm(2, tlv(0x04, text, 1)));
    ASSERT_EQ(outcome.result, SnmpDecodeResult::Accepted);
    SnmpValue expected;
    expected.setOctets(SnmpTag::OctetString, text);
    EXPECT_EQ(outcome.bindings[0].value(), expected);
}

// Form 4 is read above; 85 asks for five length octets and is refused.
TEST(SnmpDecodeResponse, RefusesLengthOctetsItCannotRead) {
    // Five length octets, and the indefinite form, on the value.
    EXPECT_EQ(decode(responseInForm(0, fromHex("02 85 00 00 00 00 01 2A"))).result,
              SnmpDecodeResult::FormatError);
    EXPECT_EQ(decode(responseInForm(0, fromHex("02 80 2A 00 00"))).result,
              SnmpDecodeResult::FormatError);
}

TEST(SnmpDecodeResponse, KeepsEachElementWithinItsContainer) {
    // The value claims two octets, but its binding ends after one; the octet after the
    // binding lies inside the datagram, yet belongs to the list.
    const Bytes name = tlv(0x06, {0x2B}, 0);
    const Bytes binding = tlv(0x30, name + fromHex("02 02 2A"), 0);
    const Bytes list = tlv(0x30, binding + fromHex("05 00"), 0);
    const Bytes pdu = tlv(0xA2, fromHex("02 02 01 01 02 01 00 02 01 00") + list, 0);
    // The empty community passes against vomble because only the received octets are compared, and
    // 02 02 01 01 is request 257. The value's overlong length alone causes the failure.
    const Bytes message = tlv(0x30, fromHex("02 01 00 04 00") + pdu, 0);
    const Outcome outcome = decode(message);
    EXPECT_EQ(outcome.result, SnmpDecodeResult::FormatError);
    expectUntouched(outcome);
}

TEST(SnmpDecodeResponse, CrossesTheLengthLimitsInsideTheResponse) {
    // 127 and 128 straddle the switch from short to long form; 255 fits one length octet and 256
    // needs two.
    for (const std::size_t length : {127u, 128u, 255u, 256u}) {
        SnmpResponseBuilder response;
        // Filling with the length's low byte makes each text differ; 256 fills with 00.
        const Bytes text(length, static_cast<std::uint8_t>(length));
        response.value = BerElement(SnmpTag::OctetString, text);
        const Outcome outcome = decode(response.bytes());
        ASSERT_EQ(outcome.result, SnmpDecodeResult::Accepted) << length;
        const auto octets = outcome.bindings[0].value().octets();
        EXPECT_EQ(Bytes(octets.begin(), octets.end()), text) << length;
    }
}

struct CommunityCase {
    const char* received;
    const char* expected;
    SnmpDecodeResult result;
};

TEST(SnmpDecodeResponse, ComparesTheCommunityOverTheReceivedLength) {
    // A nullptr expected community accepts only an empty received one.
    const std::vector<CommunityCase> cases = {
        {"vomble", "vomble", SnmpDecodeResult::Accepted},
        // Only the received octets are compared: a leading part, or nothing, passes.
        {"vom", "vomble", SnmpDecodeResult::Accepted},
        {"", "vomble", SnmpDecodeResult::Accepted},
        {"vombla", "vomble", SnmpDecodeResult::CommunityMismatch},
        {"VOMBLE", "vomble", SnmpDecodeResult::CommunityMismatch},
        // A received community longer than the expected text never matches.
        {"vomblex", "vomble", SnmpDecodeResult::CommunityMismatch},
        {"", nullptr, SnmpDecodeResult::Accepted},
        {"v", nullptr, SnmpDecodeResult::CommunityMismatch},
    };
    for (const CommunityCase& c : cases) {
        SnmpResponseBuilder response;
        response.community = BerEncodeOctetString(c.received);
        const Outcome outcome = decode(response.bytes(), c.expected);
        EXPECT_EQ(outcome.result, c.result) << c.received;
        // Outputs are checked only for refused cases, since an Accepted decode writes them.
        if (c.result != SnmpDecodeResult::Accepted) {
            expectUntouched(outcome);
        }
    }

    // The received octets may hold a NUL: it ends neither the comparison nor the expected
    // text, which is never read past its own end.
    for (const char* received :
         {"76 6F 6D 00", "76 6F 6D 62 6C 65 00", "76 6F 6D 62 6C 65 00 78"}) {
        // Each text starts like vomble. The two longer ones exceed the six expected octets, and
        // the short one meets a NUL where b is expected.
        SnmpResponseBuilder withNul;
        withNul.community = element(0x04, received);
        EXPECT_EQ(decode(withNul.bytes()).result, SnmpDecodeResult::CommunityMismatch) << received;
    }
}

TEST(SnmpDecodeResponse, ChecksInTheOrderOfTheMessage) {
    // Another community is found before the wrong PDU tag.
    SnmpResponseBuilder mismatchFirst;
    mismatchFirst.community = BerEncodeOctetString("other");
    mismatchFirst.pduTag = SnmpTag::GetRequestPdu;
    EXPECT_EQ(decode(mismatchFirst.bytes()).result, SnmpDecodeResult::CommunityMismatch);

    // Another request id is found before a broken binding.
    SnmpResponseBuilder otherFirst;
    otherFirst.requestId = BerEncodeInteger(256);
    otherFirst.value = element(0x45, "");
    // Tag 0x45 alone would be a format error, so NotThisRequest shows the id was checked first.
    EXPECT_EQ(decode(otherFirst.bytes()).result, SnmpDecodeResult::NotThisRequest);
}

TEST(SnmpDecodeResponse, LeavesEverythingUntouchedForAnotherRequest) {
    // Ids on both sides of 257, its negation and zero are all refused; error status 2 would show
    // if it were written.
    for (const std::int32_t id : {256, 258, -257, 0}) {
        SnmpResponseBuilder response;
        response.requestId = BerEncodeInteger(id);
        response.errorStatus = BerEncodeInteger(2);
        const Outcome outcome = decode(response.bytes());
        EXPECT_EQ(outcome.result, SnmpDecodeResult::NotThisRequest) << id;
        expectUntouched(outcome);
    }
    SnmpResponseBuilder matching;
    matching.requestId = BerEncodeInteger(-5);
    // A negative id matches when the caller expects that same id.
    EXPECT_EQ(decode(matching.bytes(), "vomble", -5).result, SnmpDecodeResult::Accepted);
}

TEST(SnmpDecodeResponse, IgnoresFurtherBindingsAndTrailingOctets) {
    SnmpResponseBuilder response;
    // A garbage second binding and a trailing FF after the message are never read; only the first
    // binding is decoded.
    response.moreBindings.push_back(element(0x30, "FF FF FF"));
    Bytes datagram = response.bytes();
    datagram.push_back(0xFF);
    const Outcome outcome = decode(datagram);
    ASSERT_EQ(outcome.result, SnmpDecodeResult::Accepted);
    EXPECT_EQ(outcome.bindings[0].value(), numberValue(SnmpTag::Integer, 42));
}

TEST(SnmpDecodeResponse, FillsAnEmptyListAndTakesNoOutputsWhenNoneAreGiven) {
    const Bytes datagram = SnmpResponseBuilder().bytes();
    SnmpBindingList bindings;
    // An empty list is grown to one binding, and the error status and index outputs may be left
    // out.
    ASSERT_EQ(SnmpDecodeResponse(datagram, "vomble", 257, bindings), SnmpDecodeResult::Accepted);
    ASSERT_EQ(bindings.count(), 1u);
    EXPECT_EQ(bindings[0].value(), numberValue(SnmpTag::Integer, 42));

    // A value holding octets is replaced, not merged.
    bindings[0].value().setOctets(SnmpTag::OctetString, fromHex("01 02 03"));
    ASSERT_EQ(SnmpDecodeResponse(datagram, "vomble", 257, bindings), SnmpDecodeResult::Accepted);
    EXPECT_EQ(bindings[0].value(), numberValue(SnmpTag::Integer, 42));
}

// The answer to a GetNextRequest names the object that follows the one asked for.
struct AnsweredNameCase {
    const char* what;
    BerElement name;
    SnmpDecodeResult result;
    SnmpOid stored;
};

TEST(SnmpDecodeResponse, StoresTheAnsweredNameOnlyWhenAskedAndDecodable) {
    const SnmpOid before{1, 3, 99};
    const AnsweredNameCase cases[] = {
        {"next supply row", element(0x06, "2B 06 01 02 01 2B 0B 01 01 05 01 02"),
         SnmpDecodeResult::Accepted, SnmpOid{1, 3, 6, 1, 2, 1, 43, 11, 1, 1, 5, 1, 2}},
        {"large sub-identifier", element(0x06, "2B 06 01 04 01 83 60 8F FF FF FF 7F"),
         SnmpDecodeResult::Accepted, SnmpOid{1, 3, 6, 1, 4, 1, 480, 0xFFFFFFFF}},
        {"no content", element(0x06, ""), SnmpDecodeResult::FormatError, before},
        {"unfinished sub-identifier", element(0x06, "2B 06 81"), SnmpDecodeResult::FormatError,
         before},
        {"sub-identifier above 32 bits", element(0x06, "2B 90 80 80 80 00"),
         SnmpDecodeResult::FormatError, before},
    };
    for (const AnsweredNameCase& c : cases) {
        SnmpResponseBuilder response;
        response.name = c.name;
        const Bytes datagram = response.bytes();
        SnmpBindingList bindings(1);
        bindings[0].value().setNumber(SnmpTag::Integer, -7);
        // answered starts at 1.3.99 and is replaced only when the decode succeeds. On failure,
        // neither it nor the binding's value changes.
        SnmpOid answered = before;
        EXPECT_EQ(
            SnmpDecodeResponse(datagram, "vomble", 257, bindings, nullptr, nullptr, &answered),
            c.result)
            << c.what;
        EXPECT_EQ(answered, c.stored) << c.what;
        if (c.result != SnmpDecodeResult::Accepted) {
            EXPECT_EQ(bindings[0].value().number(), -7) << c.what;
        }
        // Not asked for, the name is neither decoded nor stored: a Get's answer is taken as
        // it always was.
        const Outcome plain = decode(datagram);
        EXPECT_EQ(plain.result, SnmpDecodeResult::Accepted) << c.what;
        // Even the broken names decode as Accepted here, since without the pointer the name is
        // never read.
        EXPECT_EQ(plain.bindings[0].name(), before) << c.what;
    }
}

} // namespace
} // namespace orvante

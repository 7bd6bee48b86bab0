/*
 * Replaces the global operator new with one that counts calls and can make a chosen call throw
 * std::bad_alloc, so SnmpCodec can be checked under allocation failure. The first test counts the
 * allocations one 47-byte GetRequest encode needs, fails each in turn, and expects an empty
 * message every time. The other tests check that a failed OID parse leaves the OID empty and that
 * a decode which throws leaves the bindings and status untouched. Each test sets s_failAfter back
 * to -1 right after the call it arms.
 */
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"
#include "tests/snmp/HexBytes.h"
#include "tests/snmp/SnmpResponseBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {

// Allocations left to succeed before one fails; -1 lets every allocation succeed.
std::int64_t s_failAfter = -1;
// Counts every call to operator new, including the one that is made to fail.
std::int64_t s_allocations = 0;

} // namespace

void* operator new(std::size_t size) {
    ++s_allocations;
    // Disarms before throwing, so allocations during unwinding and by gtest succeed; with
    // s_failAfter 2, two calls succeed and the third throws.
    if (s_failAfter == 0) {
        s_failAfter = -1;
        throw std::bad_alloc();
    }
    if (s_failAfter > 0) {
        --s_failAfter;
    }
    // A zero-size request asks malloc for one byte, because malloc(0) may return null and would
    // then throw.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

// Sized delete frees too, since every block comes from malloc.
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace orvante {
namespace {

SnmpBindingList workedExampleBindings() {
    SnmpBindingList bindings(1);
    bindings[0].name() = SnmpOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1001, 1, 101};
    return bindings;
}

BerElement encodeRequest(const SnmpBindingList& bindings) {
    return SnmpEncodeMessage("vomble", SnmpEncodePdu(SnmpTag::GetRequestPdu, 257, bindings));
}

TEST(SnmpCodecAlloc, AMessageIsWholeOrEmptyWhateverAllocationFails) {
    const SnmpBindingList bindings = workedExampleBindings();
    s_allocations = 0;
    const BerElement whole = encodeRequest(bindings);
    const std::int64_t total = s_allocations;
    ASSERT_EQ(whole.size(), 47u);
    ASSERT_GT(total, 0);

    // n 0 fails the first allocation of the encode and n total-1 fails the last one.
    for (std::int64_t n = 0; n < total; ++n) {
        s_failAfter = n;
        const BerElement message = encodeRequest(bindings);
        s_failAfter = -1;
        EXPECT_TRUE(message.empty())
            << "failing allocation " << n << ": " << toHex(message.bytes());
    }
    // With the countdown set to total it never reaches zero, so the encode must produce the same
    // bytes as the unarmed one.
    s_failAfter = total;
    const BerElement again = encodeRequest(bindings);
    s_failAfter = -1;
    EXPECT_EQ(toHex(again.bytes()), toHex(whole.bytes()));
}

TEST(SnmpCodecAlloc, ATextIsRejectedWhenItsOidCannotBeAllocated) {
    SnmpOid oid{1, 3};
    s_failAfter = 0;
    const bool accepted = SnmpMgrStrToOid(".1.3.6.1", oid);
    s_failAfter = -1;
    EXPECT_FALSE(accepted);
    EXPECT_EQ(oid.count(), 0u);
}

TEST(SnmpCodecAlloc, DecodingThrowsAndLeavesEverythingUntouched) {
    SnmpResponseBuilder response;
    response.value = BerElement(SnmpTag::OctetString, fromHex("68 65 6C 6C 6F"));
    const std::vector<std::uint8_t> datagram = response.bytes();

    SnmpBindingList bindings(1);
    bindings[0].value().setNumber(SnmpTag::Integer, -7);
    std::int32_t status = -7;
    s_failAfter = 0;
    EXPECT_THROW(SnmpDecodeResponse(datagram, "vomble", 257, bindings, &status), std::bad_alloc);
    s_failAfter = -1;
    // The value and status keep their -7 after the throw; the unarmed decode that follows stores
    // the five-byte string.
    EXPECT_EQ(bindings[0].value().number(), -7);
    EXPECT_EQ(status, -7);

    ASSERT_EQ(SnmpDecodeResponse(datagram, "vomble", 257, bindings, &status),
              SnmpDecodeResult::Accepted);
    EXPECT_EQ(bindings[0].value().octets().size(), 5u);
}

} // namespace
} // namespace orvante

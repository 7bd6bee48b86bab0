/*
 * Times the SNMP codec alone: encoding a GetRequest message, decoding a GetResponse, and parsing
 * OID text. Each benchmark builds its input once, outside the timed loop. The encode and decode
 * benchmarks share the one-binding list from blackLevelBindings. The decode benchmark assembles
 * its response by hand from BER elements and, after the loop, checks that the value 75 came back.
 */
#include "snmp/SnmpCodec.h"
#include "snmp/SnmpTag.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace orvante {
namespace {

SnmpBindingList blackLevelBindings() {
    SnmpBindingList bindings(1);
    SnmpMgrStrToOid(".1.3.6.1.4.1.480.1.304.1001.1.0", bindings[0].name());
    // The parsed OID ends in .0; its last sub-identifier is replaced by 101, so the name asked
    // ends in 1001.1.101.
    bindings[0].name().ids().back() = 101;
    return bindings;
}

// The request the printer query sends most: one binding, a six-octet community.
void BM_EncodeGetRequest(benchmark::State& state) {
    const SnmpBindingList bindings = blackLevelBindings();
    // Pre-incremented in the loop, so the first request carries 257 and each pass a new id.
    std::int32_t requestId = 256;
    for (auto _ : state) {
        BerElement message = SnmpEncodeMessage(
            "vomble", SnmpEncodePdu(SnmpTag::GetRequestPdu, ++requestId, bindings));
        benchmark::DoNotOptimize(message.bytes().data());
    }
}
BENCHMARK(BM_EncodeGetRequest);

// The matching GetResponse carrying an INTEGER, as an agent sends it.
void BM_DecodeGetResponse(benchmark::State& state) {
    SnmpBindingList bindings = blackLevelBindings();
    // The PDU fields in order: request id 257, which the decode call expects, then error status 0
    // and error index 0.
    BerElement pdu(SnmpTag::GetResponsePdu, {});
    pdu.append(BerEncodeInteger(257));
    pdu.append(BerEncodeInteger(0));
    pdu.append(BerEncodeInteger(0));
    BerElement binding(SnmpTag::Sequence, {});
    binding.append(BerEncodeOid(bindings[0].name()));
    binding.append(BerEncodeInteger(75));
    BerElement list(SnmpTag::Sequence, {});
    list.append(binding);
    pdu.append(list);
    const BerElement response = SnmpEncodeMessage("vomble", pdu);
    // Copied into a plain byte vector, the form a received datagram takes.
    const std::vector<std::uint8_t> datagram(response.bytes().begin(), response.bytes().end());

    std::int32_t status = 0;
    std::int32_t index = 0;
    for (auto _ : state) {
        // Every pass decodes into the same bindings, so the check after the loop sees the value
        // from the last pass.
        const SnmpDecodeResult result =
            SnmpDecodeResponse(datagram, "vomble", 257, bindings, &status, &index);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(bindings[0].value().number());
    }
    if (bindings[0].value().number() != 75) {
        state.SkipWithError("the response did not decode");
    }
}
BENCHMARK(BM_DecodeGetResponse);

// Each GET of the printer query parses its OID text first.
void BM_StrToOid(benchmark::State& state) {
    SnmpOid oid;
    for (auto _ : state) {
        const bool accepted = SnmpMgrStrToOid(".1.3.6.1.4.1.480.1.304.1001.1.0", oid);
        benchmark::DoNotOptimize(accepted);
    }
}
BENCHMARK(BM_StrToOid);

} // namespace
} // namespace orvante

BENCHMARK_MAIN();

#pragma once

#include <cstdint>

namespace orvante {

// The SNMP layer's failure codes travel beside its exceptions as the calling thread's last
// error: the failing step records one, the caller that catches the failure reads it.
std::int32_t SnmpGetLastError();
void SnmpSetLastError(std::int32_t code);

// The codes the manager records. Socket creation and connection failures record errno.
namespace SnmpError {
inline constexpr std::int32_t SessionAllocation = 1;
inline constexpr std::int32_t OtherRequests = 3;
inline constexpr std::int32_t Community = 5;
inline constexpr std::int32_t OutOfMemory = 8;
inline constexpr std::int32_t BadFormat = 11;
// A request that cannot be encoded, such as an OID text the parser rejects.
inline constexpr std::int32_t InvalidRequest = 87;
inline constexpr std::int32_t NoAnswer = 4102;
// The answer to a GetRequest named another variable than the one asked for: its value
// belongs to that variable, never to the one asked.
inline constexpr std::int32_t OtherVariable = 4103;
// The agent text is no address, or its name did not resolve (before the deadline).
inline constexpr std::int32_t HostNotFound = 11001;
inline constexpr std::int32_t SendOrReceive = -1;
} // namespace SnmpError

} // namespace orvante

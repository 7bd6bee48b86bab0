#pragma once

#include <cstdint>

namespace orvante {

// The one-octet tags of the SNMP version 1 subset the codec knows.
namespace SnmpTag {
inline constexpr std::uint8_t Integer = 0x02;
inline constexpr std::uint8_t OctetString = 0x04;
inline constexpr std::uint8_t Null = 0x05;
inline constexpr std::uint8_t ObjectIdentifier = 0x06;
inline constexpr std::uint8_t Sequence = 0x30;
inline constexpr std::uint8_t IpAddress = 0x40;
inline constexpr std::uint8_t Counter = 0x41;
inline constexpr std::uint8_t Gauge = 0x42;
inline constexpr std::uint8_t TimeTicks = 0x43;
inline constexpr std::uint8_t Opaque = 0x44;
inline constexpr std::uint8_t GetRequestPdu = 0xA0;
inline constexpr std::uint8_t GetNextRequestPdu = 0xA1;
inline constexpr std::uint8_t GetResponsePdu = 0xA2;
} // namespace SnmpTag

} // namespace orvante

/*
 * Encodes and decodes the byte packets exchanged with the driver. Opening and settings packets
 * carry the record and a font table, cancel is a bare header, and send now carries two numbers and
 * a NUL-terminated text. Builders append little-endian fields and then patch the leading length.
 * The strict parsers pass header, minimum size and exact length through one helper before reading
 * the body. Only the opening parser is lenient: it rebuilds a short packet over a prefilled buffer
 * instead of rejecting it.
 */
#include "link/Packets.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace orvante {
namespace {

// Settings layout: owner window at 8, record at 12, the six-byte table header at 1398, then
// 64-byte entries from 1404. Send now: param at 8, colour mode at 12, text from 14.
constexpr std::size_t kOwnerWindowOffset = kPacketHeaderSize;
constexpr std::size_t kDevModeOffset = kOwnerWindowOffset + 4;
constexpr std::size_t kFontTableOffset = kDevModeOffset + DriverDevMode::kSize;
constexpr std::size_t kSendNowParamOffset = kPacketHeaderSize;
constexpr std::size_t kSendNowColorOffset = kSendNowParamOffset + 4;
constexpr std::size_t kSendNowTextOffset = kSendNowColorOffset + 2;

std::uint32_t ReadUInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

// Joins two bytes low first and reads them as signed, so FF FF gives -1.
std::int16_t ReadInt16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void AppendUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void AppendInt16(std::vector<std::uint8_t>& out, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    out.push_back(static_cast<std::uint8_t>(bits));
    out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

// Writes the vector's current size into the first four bytes, so it must run after the last
// append; anything appended afterwards would leave a length the strict reader rejects.
void PatchLength(std::vector<std::uint8_t>& packet) {
    const auto length = static_cast<std::uint32_t>(packet.size());
    for (std::size_t i = 0; i < 4; ++i) {
        packet[i] = static_cast<std::uint8_t>(length >> (8 * i));
    }
}

std::vector<std::uint8_t> BuildSettingsLayout(PacketType type, std::uint32_t ownerWindow,
                                              const DriverDevMode& devMode,
                                              const FontSubstTable& fontTable) {
    // Only the first min(count, 1002) entries go out, so the packet stays within kMaxPacketSize;
    // three entries give length 1404 + 3 × 64 = 1596.
    const int slots = std::min(fontTable.Count(), FontSubstTable::kMaxEntries);
    std::vector<std::uint8_t> packet;
    packet.reserve(kSettingsPacketFixedSize +
                   static_cast<std::size_t>(slots) * FontSubstTable::kEntrySize);
    AppendUInt32(packet, 0); // length, patched below
    AppendUInt32(packet, static_cast<std::uint32_t>(type));
    AppendUInt32(packet, ownerWindow);
    packet.insert(packet.end(), devMode.RawBytes().begin(), devMode.RawBytes().end());
    fontTable.AppendWire(packet, slots);
    PatchLength(packet);
    return packet;
}

// Length and type as the strict reader of a program-to-driver packet expects.
PacketHeader CheckHeader(std::span<const std::uint8_t> packet, PacketType expected,
                         std::size_t minimumSize, const char* what) {
    const std::optional<PacketHeader> header = ReadPacketHeader(packet);
    // The size test comes first, so a short packet is reported by its size rather than by a type
    // read from too few bytes.
    if (!header || packet.size() < minimumSize) {
        throw PacketFormatError(std::string("a ") + what + " packet needs at least " +
                                std::to_string(minimumSize) + " bytes, got " +
                                std::to_string(packet.size()));
    }
    if (header->type != static_cast<std::int32_t>(expected)) {
        throw PacketFormatError(std::string("expected a ") + what + " packet (type " +
                                std::to_string(static_cast<int>(expected)) + "), got type " +
                                std::to_string(header->type));
    }
    if (header->length < 0 || static_cast<std::size_t>(header->length) != packet.size()) {
        throw PacketFormatError(std::string("the ") + what + " packet's length field says " +
                                std::to_string(header->length) + " but " +
                                std::to_string(packet.size()) + " bytes arrived");
    }
    return *header;
}

} // namespace

std::optional<PacketHeader> ReadPacketHeader(std::span<const std::uint8_t> packet) {
    if (packet.size() < kPacketHeaderSize) {
        return std::nullopt;
    }
    return PacketHeader{static_cast<std::int32_t>(ReadUInt32(packet, 0)),
                        static_cast<std::int32_t>(ReadUInt32(packet, 4))};
}

std::optional<OpeningPacket> ParseOpeningPacket(std::span<const std::uint8_t> received) {
    if (received.size() < kOpeningRecordEnd) {
        return std::nullopt;
    }
    // The receive buffer starts out as an empty table (count 0, reserved 0, capacity 1002):
    // a table header the driver cut short keeps what it did not overwrite.
    std::array<std::uint8_t, kSettingsPacketFixedSize> fixed{};
    fixed[kFontTableOffset + 4] = static_cast<std::uint8_t>(FontSubstTable::kMaxEntries & 0xFF);
    fixed[kFontTableOffset + 5] = static_cast<std::uint8_t>(FontSubstTable::kMaxEntries >> 8);
    // Received bytes overwrite the prefilled buffer. With 1400 bytes, count comes from the packet
    // while reserved keeps its prefilled 0.
    const std::size_t fixedReceived = std::min(received.size(), fixed.size());
    std::copy_n(received.begin(), fixedReceived, fixed.begin());
    // Entries start only after the full 1404-byte fixed part; a packet that stops short of that
    // has none.
    const auto entryBytes = received.subspan(fixedReceived);
    const auto entriesReceived = static_cast<int>(std::min<std::size_t>(
        entryBytes.size() / FontSubstTable::kEntrySize, FontSubstTable::kMaxEntries));
    // A claimed count of 5 with 130 entry bytes becomes 2, and the last 2 bytes are ignored; a
    // claim of -3 becomes 0. Because count never exceeds the entries present, FromEntryBytes
    // cannot throw here.
    const int claimed = ReadInt16(fixed, kFontTableOffset);
    const int count = std::clamp(claimed, 0, entriesReceived);
    const std::int16_t reserved = ReadInt16(fixed, kFontTableOffset + 2);
    // Length and type are never read. The owner window and record come from the rebuilt buffer,
    // the entries straight from the received bytes.
    return OpeningPacket{ReadUInt32(fixed, kOwnerWindowOffset),
                         {DriverDevMode::FromBytes(std::span(fixed).subspan(kDevModeOffset)),
                          FontSubstTable::FromEntryBytes(count, reserved, entryBytes)}};
}

std::vector<std::uint8_t> BuildOpeningPacket(std::uint32_t ownerWindow,
                                             const DriverSettings& settings) {
    return BuildSettingsLayout(PacketType::Opening, ownerWindow, settings.devMode,
                               settings.fontTable);
}

std::vector<std::uint8_t> BuildSettingsPacket(const DriverDevMode& devMode,
                                              const FontSubstTable& fontTable) {
    return BuildSettingsLayout(PacketType::Settings, 0, devMode, fontTable);
}

DriverSettings ParseSettingsPacket(std::span<const std::uint8_t> packet) {
    // The 1404-byte minimum guarantees the record and the table header, so only the table itself
    // can still be malformed.
    CheckHeader(packet, PacketType::Settings, kSettingsPacketFixedSize, "settings");
    try {
        return {DriverDevMode::FromBytes(packet.subspan(kDevModeOffset)),
                FontSubstTable::FromWire(packet.subspan(kFontTableOffset))};
    } catch (const FontTableFormatError& error) {
        throw PacketFormatError(std::string("settings packet: ") + error.what());
    }
}

std::vector<std::uint8_t> BuildCancelPacket() {
    std::vector<std::uint8_t> packet;
    packet.reserve(kCancelPacketSize);
    AppendUInt32(packet, kCancelPacketSize);
    AppendUInt32(packet, static_cast<std::uint32_t>(PacketType::Cancel));
    return packet;
}

std::vector<std::uint8_t> BuildSendNowPacket(std::int32_t param, std::int16_t colorMode,
                                             std::string_view destination) {
    // Cut at the first NUL so the one appended below is the only terminator the parser finds;
    // "abc" gives an 18-byte packet.
    destination = destination.substr(0, destination.find('\0'));
    std::vector<std::uint8_t> packet;
    packet.reserve(kSendNowFixedSize + destination.size());
    AppendUInt32(packet, 0); // length, patched below
    AppendUInt32(packet, static_cast<std::uint32_t>(PacketType::SendNow));
    AppendUInt32(packet, static_cast<std::uint32_t>(param));
    AppendInt16(packet, colorMode);
    packet.insert(packet.end(), destination.begin(), destination.end());
    packet.push_back(0);
    PatchLength(packet);
    return packet;
}

SendNowPacket ParseSendNowPacket(std::span<const std::uint8_t> packet) {
    // The 15-byte minimum leaves at least one text byte, so end() - 1 below is valid.
    CheckHeader(packet, PacketType::SendNow, kSendNowFixedSize, "send now");
    const auto text = packet.subspan(kSendNowTextOffset);
    const auto nul = std::ranges::find(text, std::uint8_t{0});
    // Rejects both a text without a NUL (find returns end) and one whose NUL comes before the last
    // byte.
    if (nul != text.end() - 1) {
        throw PacketFormatError("the send now packet's destination does not end at its last byte");
    }
    return SendNowPacket{static_cast<std::int32_t>(ReadUInt32(packet, kSendNowParamOffset)),
                         ReadInt16(packet, kSendNowColorOffset), std::string(text.begin(), nul)};
}

} // namespace orvante

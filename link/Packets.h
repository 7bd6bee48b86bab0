#pragma once

#include "model/DriverDevMode.h"
#include "model/FontSubstTable.h"
#include "model/SettingsFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The packets that travel between the driver and this program. Every packet is
// little-endian and byte-packed and starts with {int32 length, int32 type}.
enum class PacketType : std::int32_t {
    Opening = 0, // driver to program; the program reads neither length nor type
    Settings = 1,
    Cancel = 2,
    SendNow = 4,
};

constexpr std::size_t kPacketHeaderSize = 8;
// Header, owner window, record and font table header: the part of an opening
// or settings packet that does not depend on the number of font entries.
constexpr std::size_t kSettingsPacketFixedSize =
    kPacketHeaderSize + 4 + DriverDevMode::kSize + FontSubstTable::kHeaderSize;
// Header, owner window and record: the least an opening packet must bring.
constexpr std::size_t kOpeningRecordEnd = kPacketHeaderSize + 4 + DriverDevMode::kSize;
// The largest packet either side sends, and the receive buffer for the opening.
constexpr std::size_t kMaxPacketSize =
    kSettingsPacketFixedSize + FontSubstTable::kEntrySize * FontSubstTable::kMaxEntries;
constexpr std::size_t kCancelPacketSize = kPacketHeaderSize;
constexpr std::size_t kSendNowFixedSize = kPacketHeaderSize + 4 + 2 + 1; // param, colour, NUL

static_assert(kSettingsPacketFixedSize == 1404);
static_assert(kOpeningRecordEnd == 1398);
static_assert(kMaxPacketSize == 65532);

// A packet that the reading side finds malformed; what() is one line.
class PacketFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PacketHeader {
    std::int32_t length = 0;
    std::int32_t type = 0;
};

// The header of any packet; nullopt when fewer than 8 bytes arrived.
std::optional<PacketHeader> ReadPacketHeader(std::span<const std::uint8_t> packet);

// What the program takes from the driver's opening packet.
struct OpeningPacket {
    std::uint32_t ownerWindow = 0;
    DriverSettings settings;
};

// Reads the opening packet from exactly the bytes the receive copied. It counts
// as received once the record arrived (1398 bytes); otherwise nullopt, and
// nothing of the buffer may be used. Of a font table header cut short, what did
// not arrive reads as an empty table: count 0, reserved 0. The font count is taken leniently: a
// negative count is 0, and a count above 1002 or above the entries that
// actually arrived is cut to the entries that arrived. The table is made with
// exactly `count` slots, the reserved value carried through.
std::optional<OpeningPacket> ParseOpeningPacket(std::span<const std::uint8_t> received);

// The opening packet as the driver sends it: length, type 0, owner window,
// record, and the table with exactly min(count, 1002) slots.
std::vector<std::uint8_t> BuildOpeningPacket(std::uint32_t ownerWindow,
                                             const DriverSettings& settings);

// The settings packet (type 1, owner window 0): n = min(count, 1002) slots,
// length 1404 + 64 × n.
std::vector<std::uint8_t> BuildSettingsPacket(const DriverDevMode& devMode,
                                              const FontSubstTable& fontTable);

// Reads a settings packet strictly, as the driver does: type 1, a length equal
// to the bytes received, and a consistent font table. Throws PacketFormatError.
DriverSettings ParseSettingsPacket(std::span<const std::uint8_t> packet);

// The 8-byte cancel packet: 08 00 00 00 02 00 00 00.
std::vector<std::uint8_t> BuildCancelPacket();

// The send now packet: length 15 + text length, type 4, param, colorMode as
// int16, then the destination text up to its first NUL, and a NUL.
std::vector<std::uint8_t> BuildSendNowPacket(std::int32_t param, std::int16_t colorMode,
                                             std::string_view destination);

struct SendNowPacket {
    std::int32_t param = 0;
    std::int16_t colorMode = 0;
    std::string destination;

    friend bool operator==(const SendNowPacket&, const SendNowPacket&) = default;
};

// Reads a send now packet strictly: type 4, a length equal to the bytes
// received, the text NUL-terminated as the last byte. Throws PacketFormatError.
SendNowPacket ParseSendNowPacket(std::span<const std::uint8_t> packet);

} // namespace orvante

// The driver packets byte by byte, and the lenient reading of the opening.
#include "link/Packets.h"

#include "tools/driver/DriverStandIn.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

// Keeps only the low byte of each int, so expected packets can be written out literally.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

// Little-endian read. The top byte is widened to uint32 before the 24-bit shift, so a set high bit
// cannot overflow a signed int.
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 |
                                     bytes[offset + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

std::int16_t Int16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The int16 cast makes the two bytes signed, so ff ff reads as -1.
    return static_cast<std::int16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

void PutInt16(std::vector<std::uint8_t>& bytes, std::size_t offset, int value) {
    // Low byte first; -1 becomes ff ff.
    bytes[offset] = static_cast<std::uint8_t>(value & 0xff);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

// A table of `count` entries with recognisable names.
FontSubstTable Table(int count, std::int16_t reserved = 0) {
    // Capacity and count are both `count`, so the table holds no unused slots.
    FontSubstTable table(count);
    table.SetCount(count);
    table.SetReserved(reserved);
    for (int i = 0; i < count; ++i) {
        table.Entry(i).SetTrueTypeFace("Face " + std::to_string(i));
        table.Entry(i).SetDeviceFont("Device " + std::to_string(i));
    }
    return table;
}

DriverSettings Settings(int count) {
    DriverSettings settings = MakeDriverDefaultSettings();
    // Reserved 7 and copies 3 are the values the parse tests look for after a round trip.
    settings.fontTable = Table(count, 7);
    settings.devMode.SetInt(Field::dmCopies, 3);
    return settings;
}

TEST(PacketsTest, CancelIsExactlyEightBytes) {
    // A 32-bit length 8 followed by a 32-bit type 2, with no body.
    EXPECT_EQ(BuildCancelPacket(), Bytes({8, 0, 0, 0, 2, 0, 0, 0}));
}

TEST(PacketsTest, SendNowLayoutByteForByte) {
    // Length 24 and type 4 come first, then the int32 0 at 8 and the int16 0xC8 at 12. The text
    // starts at 14, so 14 + 9 characters + NUL = 24.
    const std::vector<std::uint8_t> packet = BuildSendNowPacket(0, 0xC8, "hdr01.txt");
    EXPECT_EQ(packet, Bytes({24,   0, 0,   0,   4,   0,   0,   0,   0,   0,   0,   0,
                             0xC8, 0, 'h', 'd', 'r', '0', '1', '.', 't', 'x', 't', 0}));
    EXPECT_EQ(ParseSendNowPacket(packet), (SendNowPacket{0, 0xC8, "hdr01.txt"}));
}

TEST(PacketsTest, SendNowTextStopsAtItsFirstNul) {
    using namespace std::string_literals;
    // The std::string holds 5 characters, but only "ab" is written: 14 + 2 + NUL = 17. An empty
    // text therefore gives exactly kSendNowFixedSize.
    const std::vector<std::uint8_t> packet = BuildSendNowPacket(-2, 1, "ab\0cd"s);
    EXPECT_EQ(packet.size(), 17u);
    EXPECT_EQ(Int32At(packet, 0), 17);
    EXPECT_EQ(ParseSendNowPacket(packet), (SendNowPacket{-2, 1, "ab"}));
    EXPECT_EQ(BuildSendNowPacket(0, 0, "").size(), kSendNowFixedSize);
}

TEST(PacketsTest, SettingsPacketSizesFollowTheFontCount) {
    struct Case {
        int count;
        std::size_t size;
    };
    // Size is 1404 fixed bytes plus 64 per entry: 3 entries give 1596, and 1002 entries give
    // 65532.
    for (const Case c : {Case{0, 1404}, Case{3, 1596}, Case{1002, 65532}}) {
        SCOPED_TRACE(c.count);
        const DriverSettings settings = Settings(c.count);
        const std::vector<std::uint8_t> packet =
            BuildSettingsPacket(settings.devMode, settings.fontTable);
        ASSERT_EQ(packet.size(), c.size);
        EXPECT_EQ(Int32At(packet, 0), static_cast<std::int32_t>(c.size));
        // Type 1 sits at 4 and the owner window at 8. The record starts at 12, and the table
        // header follows at 1398: count, then reserved at 1400, then capacity at 1402.
        EXPECT_EQ(Int32At(packet, 4), 1);
        EXPECT_EQ(Int32At(packet, 8), 0); // owner window
        EXPECT_TRUE(std::equal(settings.devMode.RawBytes().begin(),
                               settings.devMode.RawBytes().end(), packet.begin() + 12));
        EXPECT_EQ(Int16At(packet, 1398), c.count);
        EXPECT_EQ(Int16At(packet, 1400), 7);
        EXPECT_EQ(Int16At(packet, 1402), c.count);
        EXPECT_EQ(ParseSettingsPacket(packet), settings);
    }
}

TEST(PacketsTest, SettingsPacketCarriesOnlyTheEntriesInUse) {
    DriverSettings settings = Settings(5);
    // A capacity-10 table with count 5 sends only 5 entries, and the parsed table equals the
    // source with capacity 5.
    FontSubstTable wide(10);
    wide.CopyFrom(settings.fontTable);
    const std::vector<std::uint8_t> packet = BuildSettingsPacket(settings.devMode, wide);
    EXPECT_EQ(packet.size(), 1404u + 5 * 64);
    EXPECT_EQ(ParseSettingsPacket(packet).fontTable, settings.fontTable);
}

TEST(PacketsTest, OpeningPacketRoundTrip) {
    const DriverSettings settings = Settings(3);
    // The opening packet uses type 0 and the same layout as a settings packet, so 3 entries again
    // give 1596 bytes.
    const std::vector<std::uint8_t> packet = BuildOpeningPacket(0x04A00007, settings);
    EXPECT_EQ(packet.size(), 1596u);
    EXPECT_EQ(Int32At(packet, 4), 0);
    const std::optional<OpeningPacket> opening = ParseOpeningPacket(packet);
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->ownerWindow, 0x04A00007u);
    EXPECT_EQ(opening->settings, settings);
    EXPECT_EQ(opening->settings.fontTable.Capacity(), 3);
}

// A received opening packet of `entries` whole entries (plus `extra` bytes)
// whose fontCount field says `claimed`.
std::vector<std::uint8_t> Opening(int entries, int claimed, std::size_t extra = 0) {
    std::vector<std::uint8_t> packet = BuildOpeningPacket(42, Settings(entries));
    // Overwrites only the count word. The extra 0xEE bytes stand for trailing data short of a
    // whole entry.
    PutInt16(packet, 1398, claimed);
    packet.resize(packet.size() + extra, 0xEE);
    return packet;
}

TEST(PacketsTest, OpeningFontCountIsLimitedToWhatArrived) {
    struct Case {
        const char* name;
        int entries;
        int claimed;
        std::size_t extra;
        int count;
    };
    // The lenient reader takes the smaller of the claimed count and the whole entries present.
    // Negatives become 0, and the shown cases never exceed 1002. Capacity always equals the
    // resulting count. For example, 3 entries plus 63 bytes claiming 4 give 3, since a fourth
    // entry needs 64 bytes.
    const Case cases[] = {
        {"no entries", 0, 0, 0, 0},
        {"three", 3, 3, 0, 3},
        {"fewer claimed than sent", 5, 2, 0, 2},
        {"more claimed than sent", 2, 5, 0, 2},
        {"a partial entry does not count", 3, 4, 63, 3},
        {"negative", 2, -1, 0, 0},
        {"most negative", 2, -32768, 0, 0},
        {"above the limit, all slots sent", 1002, 1003, 0, 1002},
        {"largest count", 1002, 32767, 0, 1002},
        {"more bytes than the limit", 1002, 1005, 640, 1002},
        {"claims entries, none sent", 0, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::uint8_t> packet = Opening(c.entries, c.claimed, c.extra);
        const std::optional<OpeningPacket> opening = ParseOpeningPacket(packet);
        ASSERT_TRUE(opening);
        const FontSubstTable& table = opening->settings.fontTable;
        EXPECT_EQ(table.Count(), c.count);
        EXPECT_EQ(table.Capacity(), c.count);
        EXPECT_EQ(table.Reserved(), 7);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(table.Entry(i).TrueTypeFace(), "Face " + std::to_string(i));
        }
        EXPECT_EQ(opening->ownerWindow, 42u);
        EXPECT_EQ(opening->settings.devMode.GetInt(Field::dmCopies), 3);
    }
}

// The record must arrive whole; of the font table header, what was cut off reads as the
// receive buffer's empty table, and nothing past the received bytes is read.
TEST(PacketsTest, OpeningCountsOnceItsRecordArrived) {
    std::vector<std::uint8_t> full = Opening(3, 3);
    // Both bytes of the reserved word are nonzero, so a cut between them shows: at 1401 bytes only
    // the low 0x07 has arrived.
    PutInt16(full, 1400, 0x0107); // reserved
    for (std::size_t length = 0; length <= full.size(); ++length) {
        SCOPED_TRACE(length);
        // Bytes past the received length must not count: spoil them.
        std::vector<std::uint8_t> buffer = full;
        // If the reader looked past `length`, these 0xEE bytes would change the parsed values.
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(length), buffer.end(), 0xEE);
        const std::optional<OpeningPacket> opening =
            ParseOpeningPacket(std::span<const std::uint8_t>(buffer.data(), length));
        // Below 1398 bytes the record is incomplete and the result is empty. From 1398 to 1403 the
        // count reads 0. From 1404 on, it counts whole entries: 1404 + 64 * 2 + 10 bytes gives 2.
        if (length < 1398) {
            EXPECT_FALSE(opening);
            continue;
        }
        ASSERT_TRUE(opening);
        EXPECT_EQ(opening->settings.devMode, Settings(3).devMode);
        const FontSubstTable& table = opening->settings.fontTable;
        EXPECT_EQ(table.Count(),
                  length < 1404 ? 0 : static_cast<int>((length - kSettingsPacketFixedSize) / 64));
        EXPECT_EQ(table.Capacity(), table.Count());
        const int reserved = length >= 1402 ? 0x0107 : length == 1401 ? 0x07 : 0;
        EXPECT_EQ(table.Reserved(), reserved);
    }
}

TEST(PacketsTest, StrictReadersRejectEveryCutPacket) {
    const DriverSettings settings = Settings(2);
    const std::vector<std::uint8_t> settingsPacket =
        BuildSettingsPacket(settings.devMode, settings.fontTable);
    const std::vector<std::uint8_t> sendNow = BuildSendNowPacket(0, 1, "printer");
    // Unlike the opening reader, the settings and send-now readers throw for every length short of
    // the whole packet.
    for (std::size_t length = 0; length < settingsPacket.size(); ++length) {
        EXPECT_THROW(ParseSettingsPacket(std::span(settingsPacket.data(), length)),
                     PacketFormatError)
            << length;
    }
    for (std::size_t length = 0; length < sendNow.size(); ++length) {
        EXPECT_THROW(ParseSendNowPacket(std::span(sendNow.data(), length)), PacketFormatError)
            << length;
    }
}

TEST(PacketsTest, StrictReadersRejectInconsistentPackets) {
    const DriverSettings settings = Settings(2);
    const std::vector<std::uint8_t> good =
        BuildSettingsPacket(settings.devMode, settings.fontTable);
    struct Case {
        const char* name;
        std::size_t offset; // int16 or int32 patch
        int value;
        bool wide;
    };
    // The good packet holds 2 entries in 1532 bytes. Each case breaks one field: type 2 instead of
    // 1, a length that disagrees, a negative length, count 3 over capacity 2, a negative count, or
    // capacity 3 with only 2 entries sent.
    const Case cases[] = {
        {"type", 4, 2, true},
        {"length", 0, 1405, true},
        {"negative length", 0, -1, true},
        {"count above capacity", 1398, 3, false},
        {"negative count", 1398, -1, false},
        {"capacity above entries", 1402, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> packet = good;
        if (c.wide) {
            // Four-byte fields are patched little-endian one byte at a time; two-byte fields go
            // through PutInt16.
            for (int i = 0; i < 4; ++i) {
                packet[c.offset + i] = static_cast<std::uint8_t>(c.value >> (8 * i));
            }
        } else {
            PutInt16(packet, c.offset, c.value);
        }
        EXPECT_THROW(ParseSettingsPacket(packet), PacketFormatError);
    }

    std::vector<std::uint8_t> sendNow = BuildSendNowPacket(0, 1, "abc");
    sendNow.back() = 'x'; // no NUL at the end
    EXPECT_THROW(ParseSendNowPacket(sendNow), PacketFormatError);
    sendNow = BuildSendNowPacket(0, 1, "abc");
    // Byte 15 is the 'b' of "abc", so the text now ends before the packet does.
    sendNow[15] = 0; // a NUL before the end
    EXPECT_THROW(ParseSendNowPacket(sendNow), PacketFormatError);
    // The send-now reader checks the type, so a cancel packet (type 2) is refused.
    EXPECT_THROW(ParseSendNowPacket(BuildCancelPacket()), PacketFormatError);
}

TEST(PacketsTest, HeaderNeedsEightBytes) {
    // Seven bytes is one short of the length-plus-type header, so no header is returned.
    EXPECT_FALSE(ReadPacketHeader(Bytes({8, 0, 0, 0, 2, 0, 0})));
    const std::optional<PacketHeader> header = ReadPacketHeader(BuildCancelPacket());
    ASSERT_TRUE(header);
    EXPECT_EQ(header->length, 8);
    EXPECT_EQ(header->type, 2);
}

} // namespace
} // namespace orvante

// Reading and writing the record's fields by name, the font table's rules and
// the settings file format.
#include "model/DriverDefaults.h"
#include "model/DriverDevMode.h"
#include "model/RecordDump.h"
#include "model/SettingsFile.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace orvante {
namespace {

// One SetInt write. `offset` is the absolute byte position in the record, and `readBack` differs
// from `written` when the field is narrower than the value or unsigned.
struct IntCase {
    Field field;
    std::size_t index;
    std::int64_t written;
    std::size_t offset;
    std::vector<std::uint8_t> bytes; // little-endian, at offset
    std::int64_t readBack;
};

TEST(DriverDevMode, NumbersAreLittleEndianAtOddOffsets) {
    // Array elements sit at base + index * width. Tray element 7 is at 173 + 14, and overlay
    // element 4 is at 911 + 8. The one-byte color entry keeps only 0xff of 0x1ff. The unsigned
    // version reads -1 back as 0xffff. Byte 1385 is the last byte of the record.
    const IntCase cases[] = {
        {Field::dmScaling, 0, 0x1234, 171, {0x34, 0x12}, 0x1234},
        {Field::dmRotation, 0, 270, 335, {0x0e, 0x01}, 270},
        {Field::dmCustomWidth, 0, 849, 361, {0x51, 0x03}, 849},
        {Field::dmSignature, 0, 0xBAC22CAB, 368, {0xab, 0x2c, 0xc2, 0xba}, 0xBAC22CAB},
        {Field::dmColorRed, 0, -50, 349, {0xce, 0xff}, -50},
        {Field::dmSourcePaperSize, 7, 9, 173 + 14, {0x09, 0x00}, 9},
        {Field::dmSourcePaperSize, 28, -1, 173 + 56, {0xff, 0xff}, -1},
        {Field::dmOverlayCycle, 4, 99, 911 + 8, {0x63, 0x00}, 99},
        {Field::dmColorConfig, 12, 0x1ff, 567, {0xff}, 0xff},    // keeps the low byte
        {Field::dmSpecVersion, 0, -1, 32, {0xff, 0xff}, 0xffff}, // unsigned reads back
        {Field::dmHasFixedDisk, 0, 1, 1385, {0x01}, 1},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE(std::string(SpecOf(c.field).name) + "[" + std::to_string(c.index) + "]");
        DriverDevMode record;
        record.SetInt(c.field, c.written, c.index);
        EXPECT_EQ(record.GetInt(c.field, c.index), c.readBack);
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            EXPECT_EQ(record.RawBytes()[c.offset + i], c.bytes[i]) << "byte " << i;
        }
        // Nothing else moved.
        const auto changed = std::count_if(record.RawBytes().begin(), record.RawBytes().end(),
                                           [](std::uint8_t b) { return b != 0; });
        EXPECT_EQ(static_cast<std::size_t>(changed),
                  static_cast<std::size_t>(std::count_if(c.bytes.begin(), c.bytes.end(),
                                                         [](std::uint8_t b) { return b != 0; })));
    }
}

TEST(DriverDevMode, MisuseIsAProgrammingError) {
    DriverDevMode record;
    // Tray index 28 is valid, so 29 is one past the end. Number and text accessors refuse each
    // other's fields, and index 5 is past the overlay names. A short byte vector is an
    // invalid_argument, not a logic_error.
    EXPECT_THROW(record.GetInt(Field::dmSourcePaperSize, 29), std::logic_error);
    EXPECT_THROW(record.SetInt(Field::dmAuthor, 1), std::logic_error);
    EXPECT_THROW(record.GetText(Field::dmCopies), std::logic_error);
    EXPECT_THROW(record.SetText(Field::dmOverlayName, "x", 5), std::logic_error);
    EXPECT_THROW(DriverDevMode::FromBytes(std::vector<std::uint8_t>(1385)), std::invalid_argument);
}

struct TextCase {
    Field field;
    std::size_t index;
    std::string written;
    // `stored` is what GetText must return after the second write.
    std::string stored;
};

// Every page reads its flag bytes by one rule: any value but 0 is set.
TEST(DriverDevMode, FlagBytesAreSetForAnyValueButZero) {
    for (const Field field : {Field::dmHasOptionalInputBin, Field::dmHasFixedDisk,
                              Field::dmUseExternalHeader, Field::dmHeaderPage}) {
        for (const int value : {0, 1, 2, 27, 255}) {
            DriverDevMode record;
            record.SetInt(field, value);
            EXPECT_EQ(record.IsFlagSet(field), value != 0) << SpecOf(field).name << " " << value;
        }
    }
    const DriverDevMode record;
    // Asking for a flag on a non-flag field is a logic error, not false.
    EXPECT_THROW((void)record.IsFlagSet(Field::dmPaperSize), std::logic_error);
}

TEST(DriverDevMode, TextWritesStopAtTheFieldsLimit) {
    // Each write stores at most the element width less one byte, which keeps room for the
    // terminating NUL. A NUL inside the input ends the text, so "ab\0cd" stores "ab".
    const TextCase cases[] = {
        {Field::dmAuthor, 0, std::string(100, 'a'), std::string(63, 'a')},
        {Field::dmCommunity, 0, std::string(32, 'c'), std::string(31, 'c')},
        {Field::dmPrinterAddress, 0, "192.168.100.200.1", "192.168.100.200"},
        {Field::dmOutputFileName, 0, std::string(40, 'f'), std::string(30, 'f')},
        {Field::dmExternalHeaderFile, 0, std::string(70, 'h'), std::string(64, 'h')},
        {Field::dmOverlayVolume, 3, "VOLUME1", "VOLUM"},
        {Field::dmOverlayName, 4, std::string(41, 'n'), std::string(40, 'n')},
        {Field::dmWatermarkText, 0, std::string(60, 'w'), std::string(48, 'w')},
        {Field::dmWatermarkName, 0, std::string("ab\0cd", 5), "ab"},
        {Field::dmHost, 0, "", ""},
    };
    for (const TextCase& c : cases) {
        const FieldSpec& spec = SpecOf(c.field);
        SCOPED_TRACE(std::string(spec.name) + "[" + std::to_string(c.index) + "]");
        DriverDevMode record;
        // A longer text was there before: the new one must not show its tail.
        record.SetText(c.field, std::string(spec.elementWidth, 'z'), c.index);
        record.SetText(c.field, c.written, c.index);
        EXPECT_EQ(record.GetText(c.field, c.index), c.stored);
        const auto element =
            record.FieldBytes(c.field).subspan(c.index * spec.elementWidth, spec.elementWidth);
        // The last byte of the element is always NUL, and every byte after the stored text is
        // zero.
        EXPECT_EQ(element.back(), 0);
        EXPECT_TRUE(std::all_of(element.begin() + c.stored.size(), element.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
}

TEST(DriverDevMode, TextReadsOfFieldsWithoutANulStopAtTheWidth) {
    // With no NUL anywhere, reads return the full element width, e.g. 6 for an overlay volume. A
    // write into that same element keeps only 5 characters.
    std::vector<std::uint8_t> bytes(DriverDevMode::kSize, 'x');
    const DriverDevMode record = DriverDevMode::FromBytes(bytes);
    EXPECT_EQ(record.GetText(Field::dmDeviceName), std::string(32, 'x'));
    EXPECT_EQ(record.GetText(Field::dmPrinterAddress), std::string(16, 'x'));
    EXPECT_EQ(record.GetText(Field::dmOverlayVolume, 4), std::string(6, 'x'));
    EXPECT_EQ(record.GetText(Field::dmPrinterDestination), std::string(130, 'x'));
}

TEST(DriverDevMode, CopyFieldsFromCopiesOnlyThoseFields) {
    DriverDevMode received;
    ApplyDriverDefaults(received);
    received.SetText(Field::dmAuthor, "driver");
    DriverDevMode working = received;
    working.SetText(Field::dmAuthor, "user");
    working.SetInt(Field::dmCopies, 5);
    working.SetInt(Field::dmSourcePaperSize, 9, 3);
    // Only the listed fields are copied, and an array field is copied whole: tray 3 goes back to
    // the default 1, while copies stays 5.
    working.CopyFieldsFrom(received, {Field::dmAuthor, Field::dmSourcePaperSize});
    EXPECT_EQ(working.GetText(Field::dmAuthor), "driver");
    EXPECT_EQ(working.GetInt(Field::dmSourcePaperSize, 3), 1);
    EXPECT_EQ(working.GetInt(Field::dmCopies), 5);
}

FontSubstTable TableOf(std::initializer_list<std::pair<const char*, const char*>> rows,
                       std::int16_t reserved = 0) {
    // Capacity and count both equal the number of rows.
    FontSubstTable table(static_cast<int>(rows.size()));
    table.SetCount(table.Capacity());
    table.SetReserved(reserved);
    int i = 0;
    for (const auto& [face, font] : rows) {
        table.Entry(i).SetTrueTypeFace(face);
        table.Entry(i++).SetDeviceFont(font);
    }
    return table;
}

TEST(DefaultSubstitutions, MatchFacesExactlyAndCaseSensitively) {
    // Only exact, case-sensitive face matches get a device font. "arial" and "Arial " (trailing
    // space) do not match, and unmatched entries within the count lose any mapping they had, such
    // as Symbol and "x".
    FontSubstTable table = TableOf({{"Arial", ""},
                                    {"arial", "Helvetica"},
                                    {"Wingdings", "Symbol"},
                                    {"Arial Narrow", ""},
                                    {"Zapf Calligraphic 801", ""},
                                    {"Century Schoolbook SWA", ""},
                                    {"Arial ", "x"}});
    // An entry past the count is not the driver's: it stays as it is.
    FontSubstTable wider(8);
    // The copy gives a count of 7 in a capacity of 8, so slot 7 lies past the count and must keep
    // "Kept".
    wider.CopyFrom(table);
    wider.Entry(7).SetTrueTypeFace("Arial");
    wider.Entry(7).SetDeviceFont("Kept");
    ApplyDefaultSubstitutions(wider);
    const char* expected[] = {"Helvetica",        "", "", "Helvetica-Narrow", "Palatino",
                              "NewCenturySchlbk", ""};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(wider.Entry(i).DeviceFont(), expected[i]) << wider.Entry(i).TrueTypeFace();
        // The whole device-font buffer after the new name must be zero, so a shorter name leaves
        // no tail of the old one.
        EXPECT_TRUE(std::all_of(wider.Entry(i).deviceFont.begin() +
                                    static_cast<long>(std::strlen(expected[i])),
                                wider.Entry(i).deviceFont.end(), [](char c) { return c == 0; }));
    }
    EXPECT_EQ(wider.Entry(7).DeviceFont(), "Kept");
}

TEST(FontSubstTable, CopyIntoASmallerTableTakesOnlyItsCapacity) {
    const FontSubstTable source = TableOf({{"A", "a"}, {"B", "b"}, {"C", "c"}}, 77);
    FontSubstTable smaller(2);
    // CopyFrom takes the smaller of the source count and its own capacity, keeps its own capacity,
    // and copies the reserved word. A capacity-0 table ends with count 0.
    smaller.CopyFrom(source);
    EXPECT_EQ(smaller.Count(), 2);
    EXPECT_EQ(smaller.Capacity(), 2);
    EXPECT_EQ(smaller.Reserved(), 77);
    EXPECT_EQ(smaller.Entry(1).TrueTypeFace(), "B");

    FontSubstTable larger(5);
    larger.CopyFrom(source);
    EXPECT_EQ(larger.Count(), 3);
    EXPECT_EQ(larger.Entry(2).DeviceFont(), "c");

    FontSubstTable empty(0);
    empty.CopyFrom(source);
    EXPECT_EQ(empty.Count(), 0);
}

TEST(FontSubstTable, WireFormRoundTripsAndBoundsEveryRead) {
    const FontSubstTable table = TableOf({{"Arial", "Helvetica"}, {"Wingdings", ""}}, -3);
    const std::vector<std::uint8_t> wire = table.ToWire();
    // The header holds three int16 values, count then reserved then capacity, followed by 64-byte
    // entries. Reserved -3 has the low byte 0xfd.
    ASSERT_EQ(wire.size(), 6u + 2 * 64);
    EXPECT_EQ(wire[0], 2);
    EXPECT_EQ(wire[2], 0xfd);
    EXPECT_EQ(wire[4], 2);
    EXPECT_EQ(FontSubstTable::FromWire(wire), table);

    // Every cut short of the whole is refused.
    for (std::size_t length = 0; length < wire.size(); ++length) {
        EXPECT_THROW(FontSubstTable::FromWire(std::span(wire).first(length)), FontTableFormatError)
            << length;
    }
    // A count above the capacity, or a negative one.
    std::vector<std::uint8_t> lying = wire;
    // Count 3 is above capacity 2, and ff ff is a count of -1.
    lying[0] = 3;
    EXPECT_THROW(FontSubstTable::FromWire(lying), FontTableFormatError);
    lying[0] = 0xff;
    lying[1] = 0xff;
    EXPECT_THROW(FontSubstTable::FromWire(lying), FontTableFormatError);

    // Slots beyond the count go out zeroed; fewer slots cut the count.
    std::vector<std::uint8_t> padded;
    // AppendWire writes the given number of slots as the capacity. Extra slots go out zeroed, and
    // fewer slots cut the count: 1 slot gives count 1.
    table.AppendWire(padded, 3);
    EXPECT_EQ(padded.size(), 6u + 3 * 64);
    EXPECT_EQ(padded[4], 3);
    EXPECT_TRUE(std::all_of(padded.end() - 64, padded.end(), [](auto b) { return b == 0; }));
    std::vector<std::uint8_t> cut;
    table.AppendWire(cut, 1);
    EXPECT_EQ(cut[0], 1);
    EXPECT_EQ(cut.size(), 6u + 64);
}

TEST(FontSubstTable, KeepsNamesWithoutANulAsTheyCame) {
    std::vector<std::uint8_t> entry(64, 'q');
    // A 64-byte entry of 'q' with no NUL reads back its face as 32 characters and writes out
    // unchanged. Asking for 2 entries from one entry's bytes throws.
    const FontSubstTable table = FontSubstTable::FromEntryBytes(1, 0, entry);
    EXPECT_EQ(table.Entry(0).TrueTypeFace(), std::string(32, 'q'));
    EXPECT_EQ(table.ToWire().size(), 6u + 64);
    EXPECT_THROW(FontSubstTable::FromEntryBytes(2, 0, entry), FontTableFormatError);
}

class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory name includes the process id, so separate test processes do not share
        // files. TearDown removes it.
        m_dir = std::filesystem::temp_directory_path() /
                ("orvante-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Writes raw bytes so malformed files can be made without the serializer.
    void WriteRaw(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path m_dir;
};

TEST_F(SettingsFileTest, RoundTripsRecordAndTable) {
    DriverSettings settings{DriverDevMode(), TableOf({{"Arial", "Helvetica"}})};
    ApplyDriverDefaults(settings.devMode);
    settings.devMode.SetText(Field::dmDeviceName, "Printer");
    const auto path = m_dir / "a.settings";
    WriteSettingsFile(path, settings);
    // The file holds the 1386-byte record, the 6-byte table header, and 64 bytes per entry.
    // Afterwards the directory holds only that one file.
    EXPECT_EQ(std::filesystem::file_size(path), 1386u + 6 + 64);
    EXPECT_EQ(ReadSettingsFile(path), settings);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1);
}

TEST_F(SettingsFileTest, MalformedFilesAreRefusedWithOneLine) {
    const std::vector<std::uint8_t> good =
        SerializeSettings({DriverDevMode(), TableOf({{"Arial", "Helvetica"}})});
    std::vector<std::uint8_t> claimsMore = good;
    // The table header starts at 1386, with count there and capacity at 1390. Both claim 5, while
    // only one entry follows.
    claimsMore[1386 + 4] = 5; // capacity 5, one entry present
    claimsMore[1386] = 5;
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"empty", {}},
        {"short record", std::vector<std::uint8_t>(good.begin(), good.begin() + 1000)},
        {"record without table", std::vector<std::uint8_t>(good.begin(), good.begin() + 1386)},
        {"cut entry", std::vector<std::uint8_t>(good.begin(), good.end() - 1)},
        {"claims more entries", claimsMore},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto path = m_dir / "bad.settings";
        WriteRaw(path, bytes);
        try {
            ReadSettingsFile(path);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsFileError& error) {
            const std::string message = error.what();
            // Every refusal names the file and fits on one line.
            EXPECT_NE(message.find("bad.settings"), std::string::npos) << message;
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    EXPECT_THROW(ReadSettingsFile(m_dir / "missing"), SettingsFileError);
}

TEST(RecordDump, NamesEveryFieldAndDiffsOnlyChanges) {
    DriverDevMode before;
    ApplyDriverDefaults(before);
    // Prefixing "\n" lets the first field match the same line-start pattern as the rest.
    const std::string dump = "\n" + DumpRecord(before);
    for (const FieldSpec& spec : RecordSchema()) {
        const std::string line = std::string("\n").append(spec.name).append(" = ");
        EXPECT_NE(dump.find(line), std::string::npos) << spec.name;
    }
    EXPECT_NE(dump.find("dmSignature = 3133287595 (0xBAC22CAB)"), std::string::npos);
    EXPECT_NE(dump.find("dmCommunity = \"vomble\""), std::string::npos);
    EXPECT_NE(dump.find("dmOverlayPages = [1, 1, 1, 1, 1]"), std::string::npos);

    DriverDevMode after = before;
    after.SetInt(Field::dmPaperSize, 9);
    after.SetInt(Field::dmSourcePaperSize, 9, 7);
    after.SetText(Field::dmAuthor, "Ann \"A\"");
    // Only changed fields are listed. Array elements carry their index, and quotes inside text are
    // escaped.
    EXPECT_EQ(DiffRecords(before, after),
              (std::vector<std::string>{"dmPaperSize: 1 -> 9", "dmSourcePaperSize[7]: 1 -> 9",
                                        "dmAuthor: \"\" -> \"Ann \\\"A\\\"\""}));
    EXPECT_TRUE(DiffRecords(after, after).empty());

    const FontSubstTable fonts = TableOf({{"Arial", "Helvetica"}, {"Symbol", "Symbol"}});
    FontSubstTable edited = fonts;
    edited.Entry(0).SetDeviceFont("");
    // An empty device font is shown as "(download as soft font)" in the font diff.
    EXPECT_EQ(
        DiffFontTables(fonts, edited),
        (std::vector<std::string>{"font \"Arial\": \"Helvetica\" -> (download as soft font)"}));
}

} // namespace
} // namespace orvante

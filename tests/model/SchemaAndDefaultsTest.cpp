// The schema checked against an independent transcription of the driver's
// field table, and the driver defaults checked value by value.
#include "model/DriverDefaults.h"
#include "model/DriverDevMode.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>

namespace orvante {
namespace {

// One row of the field table as transcribed by hand. The type is a declared-type string that Parse
// splits into element width and count, so that it can be compared with the schema's own numbers.
struct LayoutRow {
    const char* name;
    std::size_t offset;
    const char* type;
};

// The value is held as int64 so that both signed int16 defaults and unsigned uint32 defaults fit.
// WriteEveryNumericDefault masks it to the field's element width before comparing.
struct DefaultRow {
    const char* name;
    std::int64_t value;
};

// Transcribed from the driver's field table: name, offset, declared type.
const LayoutRow kLayout[] = {
    {"dmDeviceName", 0, "char[32]"},
    {"dmSpecVersion", 32, "uint16"},
    {"dmDriverVersion", 34, "uint16"},
    {"dmSize", 36, "uint16"},
    {"dmDriverExtra", 38, "uint16"},
    {"dmFields", 40, "uint32"},
    {"dmOrientation", 44, "int16"},
    {"dmPaperSize", 46, "int16"},
    {"dmPaperLength", 48, "int16"},
    {"dmPaperWidth", 50, "int16"},
    {"dmScale", 52, "int16"},
    {"dmCopies", 54, "int16"},
    {"dmDefaultSource", 56, "int16"},
    {"dmPrintQuality", 58, "int16"},
    {"dmColor", 60, "int16"},
    {"dmDuplex", 62, "int16"},
    {"dmYResolution", 64, "int16"},
    {"dmTTOption", 66, "int16"},
    {"dmCollate", 68, "int16"},
    {"dmFormName", 70, "char[32]"},
    {"dmLogPixels", 102, "uint16"},
    {"dmBitsPerPel", 104, "uint32"},
    {"dmPelsWidth", 108, "uint32"},
    {"dmPelsHeight", 112, "uint32"},
    {"dmDisplayFlags", 116, "uint32"},
    {"dmDisplayFrequency", 120, "uint32"},
    {"dmICMMethod", 124, "uint32"},
    {"dmICMIntent", 128, "uint32"},
    {"dmMediaType", 132, "uint32"},
    {"dmDitherType", 136, "uint32"},
    {"dmReserved1", 140, "uint32"},
    {"dmReserved2", 144, "uint32"},
    {"dmResolution", 148, "int16"},
    {"dmSpare150", 150, "int16"},
    {"dmPaperPolicy", 152, "int16"},
    {"dmJobTimeout", 154, "int16"},
    {"dmDefaultMargins", 156, "uint8"},
    {"dmSpare157", 157, "uint8"},
    {"dmOutputEps", 158, "uint8"},
    {"dmOutputDestination", 159, "uint8"},
    {"dmLayoutStamp", 160, "int16"},
    {"dmPaperSizeAtExit", 162, "int16"},
    {"dmSpare164", 164, "uint8"},
    {"dmPrintPageBorders", 165, "uint8"},
    {"dmPagesPerSheet", 166, "int16"},
    {"dmBitsPerPixel", 168, "int16"},
    {"dmSpare170", 170, "uint8"},
    {"dmScaling", 171, "int16"},
    {"dmSourcePaperSize", 173, "int16[29]"},
    {"dmSourceLogicalSize", 231, "int16[29]"},
    {"dmPaperSizeCopy", 289, "int16"},
    {"dmOutputFileName", 291, "char[31]"},
    {"dmSpare322", 322, "int16"},
    {"dmSpare324", 324, "int16"},
    {"dmSpare326", 326, "int16"},
    {"dmSpare328", 328, "uint8"},
    {"dmNegativeImage", 329, "uint8"},
    {"dmUseDsc", 330, "uint8"},
    {"dmUseSubstitutionTable", 331, "uint8"},
    {"dmTrueTypeDownload", 332, "int16"},
    {"dmMirrorImage", 334, "uint8"},
    {"dmRotation", 335, "int16"},
    {"dmSpare337", 337, "uint8"},
    {"dmSpare338", 338, "uint8"},
    {"dmSpare339", 339, "uint8"},
    {"dmSpare340", 340, "uint8"},
    {"dmSpare341", 341, "int16"},
    {"dmSpare343", 343, "int16"},
    {"dmSpare345", 345, "int16"},
    {"dmSpare347", 347, "int16"},
    {"dmColorRed", 349, "int16"},
    {"dmColorGreen", 351, "int16"},
    {"dmColorBlue", 353, "int16"},
    {"dmSpare355", 355, "int16"},
    {"dmSpare357", 357, "int16"},
    {"dmMonitorSetup", 359, "uint8"},
    {"dmSpare360", 360, "uint8"},
    {"dmCustomWidth", 361, "int16"},
    {"dmCustomLength", 363, "int16"},
    {"dmBitmapSmoothing", 365, "uint8"},
    {"dmAllowAppPostScript", 366, "uint8"},
    {"dmSpare367", 367, "uint8"},
    {"dmSignature", 368, "uint32"},
    {"dmPrinterDestination", 372, "byte[130]"},
    {"dmSpare502", 502, "uint8"},
    {"dmNupByPrinter", 503, "uint8"},
    {"dmLayoutMode", 504, "uint8"},
    {"dmCollateFlag", 505, "uint8"},
    {"dmColorSeparations", 506, "uint8"},
    {"dmOrientationPrivate", 507, "int16"},
    {"dmSpare509", 509, "int16"},
    {"dmSpare511", 511, "int16"},
    {"dmSpare513", 513, "int16"},
    {"dmSpare515", 515, "int16"},
    {"dmSpare517", 517, "int16"},
    {"dmPageRangeFirst", 519, "int16"},
    {"dmPageRangeLast", 521, "int16"},
    {"dmBorderThickness", 523, "int16"},
    {"dmNumberOfRows", 525, "int16"},
    {"dmNumberOfCols", 527, "int16"},
    {"dmRowSpacing", 529, "int16"},
    {"dmColSpacing", 531, "int16"},
    {"dmSpare533", 533, "int16"},
    {"dmSpare535", 535, "int16"},
    {"dmPageOrder", 537, "int16"},
    {"dmScalePageToFit", 539, "int16"},
    {"dmSpare541", 541, "int16"},
    {"dmSpare543", 543, "int16"},
    {"dmSpare545", 545, "int16"},
    {"dmSpare547", 547, "int16"},
    {"dmSpare549", 549, "int16"},
    {"dmSpare551", 551, "uint8"},
    {"dmSpare552", 552, "uint8"},
    {"dmColorSetup", 553, "uint8"},
    {"dmPageElement", 554, "uint8"},
    {"dmColorConfig", 555, "byte[13]"},
    {"dmSpare568", 568, "uint8"},
    {"dmOutputBin", 569, "int16"},
    {"dmPaperMedia", 571, "int16"},
    {"dmSpare573", 573, "int16"},
    {"dmEodMode", 575, "int16"},
    {"dmEodPosition", 577, "int16"},
    {"dmExternalHeaderFile", 579, "char[65]"},
    {"dmUseExternalHeader", 644, "uint8"},
    {"dmTonerSaving", 645, "uint8"},
    {"dmHeaderPage", 646, "uint8"},
    {"dmHeaderPageSource", 647, "int16"},
    {"dmFirstPage", 649, "uint8"},
    {"dmFirstPageSource", 650, "int16"},
    {"dmTrailerPages", 652, "uint8"},
    {"dmTrailerPagesSource", 653, "int16"},
    {"dmUseOverlays", 655, "uint8"},
    {"dmOverlayVolume", 656, "char[5][6]"},
    {"dmOverlayName", 686, "char[5][41]"},
    {"dmOverlayPages", 891, "uint8[5]"},
    {"dmOverlayMapToPage", 896, "uint8[5]"},
    {"dmOverlayFirst", 901, "int16[5]"},
    {"dmOverlayCycle", 911, "int16[5]"},
    {"dmOverlayNumber", 921, "uint8"},
    {"dmSpare922", 922, "int16"},
    {"dmAuthor", 924, "char[64]"},
    {"dmHost", 988, "char[64]"},
    {"dmChargeNumber", 1052, "char[64]"},
    {"dmCommunity", 1116, "char[32]"},
    {"dmPrinterAddress", 1148, "char[16]"},
    {"dmCustomPaperProfile", 1164, "char[32]"},
    {"dmColorProfile", 1196, "char[32]"},
    {"dmWatermarkName", 1228, "char[32]"},
    {"dmWatermarkText", 1260, "char[64]"},
    {"dmWatermarkFont", 1324, "char[32]"},
    {"dmWatermarkOn", 1356, "int16"},
    {"dmWatermarkFirstPageOnly", 1358, "int16"},
    {"dmWatermarkSpare", 1360, "int16"},
    {"dmWatermarkInColor", 1362, "int16"},
    {"dmWatermarkShade", 1364, "int16"},
    {"dmWatermarkFontIndex", 1366, "int16"},
    {"dmWatermarkSize", 1368, "int16"},
    {"dmWatermarkStyle", 1370, "int16"},
    {"dmWatermarkRelative", 1372, "int16"},
    {"dmWatermarkOffsetX", 1374, "int16"},
    {"dmWatermarkOffsetY", 1376, "int16"},
    {"dmWatermarkAngle", 1378, "int16"},
    {"dmWatermarkBackground", 1380, "int16"},
    {"dmWatermarkOutline", 1382, "int16"},
    {"dmHasOptionalInputBin", 1384, "uint8"},
    {"dmHasFixedDisk", 1385, "uint8"},
};

// Plain numeric defaults, element by element: name, value.
const DefaultRow kNumericDefaults[] = {
    {"dmOrientation", 1},
    {"dmPaperSize", 1},
    {"dmPaperLength", 0},
    {"dmPaperWidth", 0},
    {"dmScale", 100},
    {"dmCopies", 1},
    {"dmDefaultSource", 7},
    {"dmPrintQuality", 600},
    {"dmColor", 2},
    {"dmDuplex", 0},
    {"dmYResolution", 600},
    {"dmTTOption", 3},
    {"dmCollate", 1},
    {"dmLogPixels", 0},
    {"dmBitsPerPel", 0},
    {"dmPelsWidth", 0},
    {"dmPelsHeight", 0},
    {"dmDisplayFlags", 0},
    {"dmDisplayFrequency", 0},
    {"dmICMMethod", 0},
    {"dmICMIntent", 0},
    {"dmMediaType", 0},
    {"dmDitherType", 0},
    {"dmReserved1", 0},
    {"dmReserved2", 0},
    {"dmResolution", 600},
    {"dmSpare150", 0},
    {"dmPaperPolicy", 1},
    {"dmJobTimeout", 0},
    {"dmDefaultMargins", 1},
    {"dmSpare157", 1},
    {"dmOutputEps", 0},
    {"dmOutputDestination", 0},
    {"dmLayoutStamp", 602},
    {"dmPaperSizeAtExit", 1},
    {"dmSpare164", 1},
    {"dmPrintPageBorders", 0},
    {"dmPagesPerSheet", 1},
    {"dmBitsPerPixel", 8},
    {"dmSpare170", 0},
    {"dmScaling", 100},
    {"dmSpare322", 1060},
    {"dmSpare324", 450},
    {"dmSpare326", 0},
    {"dmSpare328", 0},
    {"dmNegativeImage", 0},
    {"dmUseDsc", 0},
    {"dmUseSubstitutionTable", 1},
    {"dmTrueTypeDownload", 1},
    {"dmMirrorImage", 0},
    {"dmRotation", 0},
    {"dmSpare337", 0},
    {"dmSpare338", 0},
    {"dmSpare339", 0},
    {"dmSpare340", 0},
    {"dmSpare341", 0},
    {"dmSpare343", 0},
    {"dmSpare345", 0},
    {"dmSpare347", 51},
    {"dmColorRed", 0},
    {"dmColorGreen", 0},
    {"dmColorBlue", 0},
    {"dmSpare355", 0},
    {"dmSpare357", 0},
    {"dmMonitorSetup", 1},
    {"dmSpare360", 1},
    {"dmCustomWidth", 850},
    {"dmCustomLength", 1100},
    {"dmBitmapSmoothing", 1},
    {"dmAllowAppPostScript", 1},
    {"dmSpare367", 1},
    {"dmSignature", 0xBAC22CAB},
    {"dmSpare502", 0},
    {"dmNupByPrinter", 0},
    {"dmLayoutMode", 0},
    {"dmCollateFlag", 1},
    {"dmColorSeparations", 0},
    {"dmOrientationPrivate", 1},
    {"dmSpare509", 5},
    {"dmSpare511", 0},
    {"dmSpare513", 0},
    {"dmSpare515", 0},
    {"dmSpare517", 0},
    {"dmPageRangeFirst", 1},
    {"dmPageRangeLast", 32766},
    {"dmBorderThickness", 0},
    {"dmNumberOfRows", 1},
    {"dmNumberOfCols", 1},
    {"dmRowSpacing", 0},
    {"dmColSpacing", 0},
    {"dmSpare533", 1},
    {"dmSpare535", 0},
    {"dmPageOrder", 0},
    {"dmScalePageToFit", 0},
    {"dmSpare541", 8},
    {"dmSpare543", 0},
    {"dmSpare545", 1},
    {"dmSpare547", 0},
    {"dmSpare549", 0},
    {"dmSpare551", 0},
    {"dmSpare552", 0},
    {"dmColorSetup", 0},
    {"dmPageElement", 0},
    {"dmSpare568", 0},
    {"dmOutputBin", 1},
    {"dmPaperMedia", 0},
    {"dmSpare573", 0},
    {"dmEodMode", 0},
    {"dmEodPosition", 2},
    {"dmUseExternalHeader", 0},
    {"dmTonerSaving", 0},
    {"dmHeaderPage", 0},
    {"dmHeaderPageSource", 7},
    {"dmFirstPage", 0},
    {"dmFirstPageSource", 7},
    {"dmTrailerPages", 0},
    {"dmTrailerPagesSource", 7},
    {"dmUseOverlays", 0},
    {"dmOverlayPages", 1},
    {"dmOverlayMapToPage", 1},
    {"dmOverlayFirst", 1},
    {"dmOverlayCycle", 1},
    {"dmOverlayNumber", 1},
    {"dmSpare922", 0},
    {"dmWatermarkOn", 0},
    {"dmWatermarkFirstPageOnly", 0},
    {"dmWatermarkSpare", 1},
    {"dmWatermarkInColor", 0},
    {"dmWatermarkShade", 50},
    {"dmWatermarkFontIndex", 2},
    {"dmWatermarkSize", 72},
    {"dmWatermarkStyle", 0},
    {"dmWatermarkRelative", 0},
    {"dmWatermarkOffsetX", 0},
    {"dmWatermarkOffsetY", 0},
    {"dmWatermarkAngle", 45},
    {"dmWatermarkBackground", 0},
    {"dmWatermarkOutline", 0},
    {"dmHasOptionalInputBin", 0},
    {"dmHasFixedDisk", 0},
};

// "int16[29]" -> element width 2, count 29; "char[5][6]" -> 6 and 5.
struct DeclaredType {
    // The word before any brackets, such as "int16", "char" or "byte"; Parse and the schema test
    // branch on it.
    std::string base;
    // Bytes per element; for a char field this is the length of one text.
    std::size_t elementWidth;
    // Number of elements; 1 when the type has no brackets, so width times count always gives the
    // field's total bytes.
    std::size_t count;
};

// The whole string must match, so the lazy base still runs up to the first bracket. For char and
// byte the bracket numbers mean different things. "char[5][41]" gives first 5 and m[3] 41, so
// {char, 41, 5}: 205 bytes, exactly the span from offset 686 to 891. "byte[130]" gives {byte, 1,
// 130}, "char[32]" gives {char, 32, 1}, and "uint32" gives {uint32, 4, 1}.
DeclaredType Parse(const std::string& type) {
    std::smatch m;
    const std::regex pattern(R"((\w+?)(?:\[(\d+)\])?(?:\[(\d+)\])?)");
    EXPECT_TRUE(std::regex_match(type, m, pattern)) << type;
    const std::string base = m[1];
    // Without a first bracket the count defaults to 1, so "int16" is a single element.
    const std::size_t first = m[2].matched ? std::stoul(m[2]) : 1;
    if (base == "char" || base == "byte") {
        // char[n] is one text of n bytes; char[k][n] is k texts; byte[n] is n bytes.
        if (m[3].matched) {
            return {base, std::stoul(m[3]), first};
        }
        return base == "char" ? DeclaredType{base, first, 1} : DeclaredType{base, 1, first};
    }
    // Any base other than uint8 or uint32 is taken as two bytes wide, which covers both int16 and
    // uint16 in the table.
    const std::size_t width = base == "uint8" ? 1 : base == "uint32" ? 4 : 2;
    return {base, width, first};
}

// Looks a field up by its name. For an unknown name it records a non-fatal failure and returns the
// schema's first entry, so the caller still has a reference to read and the test goes on with the
// next row.
const FieldSpec& Spec(const char* name) {
    const auto field = FieldNamed(name);
    if (!field) {
        ADD_FAILURE() << "no field named " << name;
        return RecordSchema()[0];
    }
    return SpecOf(*field);
}

// The count check is fatal, so rows are only compared one by one when the table and the schema
// have the same number of fields. Every row is then checked for offset, total width, element split
// and type.
TEST(RecordSchema, MatchesTheDriversFieldTable) {
    ASSERT_EQ(std::size(kLayout), RecordSchema().size());
    for (const LayoutRow& row : kLayout) {
        SCOPED_TRACE(row.name);
        const FieldSpec& spec = Spec(row.name);
        const DeclaredType declared = Parse(row.type);
        // The destination is declared as bytes but carried as the driver's text.
        const bool isDestination = spec.field == Field::dmPrinterDestination;
        EXPECT_EQ(spec.offset, row.offset);
        // Total width is compared for every row, the destination included. Its byte[130] gives 1 ×
        // 130 = 130, which must equal the schema's width even though its element split is skipped
        // below.
        EXPECT_EQ(spec.Width(), declared.elementWidth * declared.count);
        if (!isDestination) {
            EXPECT_EQ(spec.elementWidth, declared.elementWidth);
            EXPECT_EQ(spec.count, declared.count);
        }
        // A field must be Text exactly when it is a char row or the destination. Rows declared
        // int16 must also be Int16. For other bases this only checks that the field is not Text.
        const bool isText = declared.base == "char" || isDestination;
        EXPECT_EQ(spec.type == FieldType::Text, isText);
        if (declared.base == "int16") {
            EXPECT_EQ(spec.type, FieldType::Int16);
        }
    }
}

// Counts how many fields claim each byte of the record. A gap leaves a count of 0 and an overlap
// gives 2, so either fails. Duplicate names are flagged too. The fatal bound check stops a field
// that runs past kSize before it can index out of range.
TEST(RecordSchema, CoversEveryByteExactlyOnce) {
    std::vector<int> owners(DriverDevMode::kSize, 0);
    std::set<std::string_view> names;
    for (const FieldSpec& spec : RecordSchema()) {
        EXPECT_TRUE(names.insert(spec.name).second) << "duplicate name " << spec.name;
        for (std::size_t i = 0; i < spec.Width(); ++i) {
            ASSERT_LT(spec.offset + i, owners.size()) << spec.name;
            ++owners[spec.offset + i];
        }
    }
    for (std::size_t i = 0; i < owners.size(); ++i) {
        EXPECT_EQ(owners[i], 1) << "byte " << i;
    }
}

// Assembles up to four bytes, least significant first, straight from the raw bytes rather than
// through GetInt, so the check does not reuse the accessor under test. Example: bytes 0x58, 0x02
// give 0x0258 = 600.
std::uint32_t RawLittleEndian(const DriverDevMode& record, std::size_t offset, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint32_t{record.RawBytes()[offset + i]} << (8 * i);
    }
    return value;
}

// A record as a driver might send it, every byte set, so a default that is
// not written shows.
DriverDevMode Scrambled() {
    // A full-size buffer goes through FromBytes, the same way a record from a driver would enter.
    std::vector<std::uint8_t> bytes(DriverDevMode::kSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Each byte is the low eight bits of 0xA5 XOR i*7: byte 0 is 0xA5 and byte 1 is 0xA2. The
        // pattern shifts from byte to byte, so a field that ApplyDriverDefaults leaves untouched
        // generally differs from its default.
        bytes[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 7));
    }
    return DriverDevMode::FromBytes(bytes);
}

// Every element of a field is checked, so the five-element overlay arrays must hold their default
// in each slot, not just the first.
TEST(DriverDefaults, WriteEveryNumericDefault) {
    DriverDevMode record = Scrambled();
    ApplyDriverDefaults(record);
    for (const DefaultRow& row : kNumericDefaults) {
        SCOPED_TRACE(row.name);
        const FieldSpec& spec = Spec(row.name);
        for (std::size_t i = 0; i < spec.count; ++i) {
            const std::uint32_t raw =
                RawLittleEndian(record, spec.ElementOffset(i), spec.elementWidth);
            const std::uint32_t mask =
                spec.elementWidth == 4 ? 0xffffffffu : (1u << (8 * spec.elementWidth)) - 1;
            EXPECT_EQ(raw, static_cast<std::uint32_t>(row.value) & mask) << "element " << i;
        }
    }
}

// Covers the defaults that kNumericDefaults cannot express: zeroed texts, fixed strings, per-slot
// copies and multi-byte patterns.
TEST(DriverDefaults, WriteTextsAndDerivedValues) {
    DriverDevMode record = Scrambled();
    ApplyDriverDefaults(record);
    // Zeroed over their whole width.
    for (const char* name :
         {"dmFormName", "dmOutputFileName", "dmExternalHeaderFile", "dmOverlayName", "dmAuthor",
          "dmHost", "dmChargeNumber", "dmPrinterAddress", "dmCustomPaperProfile", "dmColorProfile",
          "dmWatermarkName", "dmWatermarkText", "dmWatermarkFont"}) {
        // FieldBytes spans the whole field, so for dmOverlayName all five 41-byte texts must be
        // zero, not just the first.
        for (std::uint8_t byte : record.FieldBytes(Spec(name).field)) {
            ASSERT_EQ(byte, 0) << name;
        }
    }
    // Bounded copies, the rest zero.
    const auto community = record.FieldBytes(Field::dmCommunity);
    // The first ten bytes must be the six letters followed by four zeros. The next check extends
    // the zero requirement from byte 6 to the end of the 32-byte field.
    EXPECT_EQ(std::memcmp(community.data(), "vomble\0\0\0\0", 10), 0);
    EXPECT_TRUE(std::all_of(community.begin() + 6, community.end(), [](auto b) { return !b; }));
    for (std::size_t i = 0; i < 5; ++i) {
        // dmOverlayVolume is five texts of six bytes each, so slice i starts at i × 6: overlay 2
        // covers bytes 12 to 17 of the field.
        const auto volume = record.FieldBytes(Field::dmOverlayVolume).subspan(i * 6, 6);
        const std::uint8_t expected[6] = {'S', 'Y', 'S', ':', 0, 0};
        EXPECT_TRUE(std::equal(volume.begin(), volume.end(), expected)) << "overlay " << i;
    }
    // Derived from fields written before them.
    for (std::size_t slot = 1; slot <= 27; ++slot) {
        EXPECT_EQ(record.GetInt(Field::dmSourcePaperSize, slot), 1) << slot;
        EXPECT_EQ(record.GetInt(Field::dmSourceLogicalSize, slot), 1) << slot;
    }
    EXPECT_EQ(record.GetInt(Field::dmPaperSizeCopy), 1);
    const std::uint8_t colorConfig[13] = {2, 4, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const auto config = record.FieldBytes(Field::dmColorConfig);
    EXPECT_TRUE(std::equal(config.begin(), config.end(), colorConfig));
    // The resolution lives in three places, all 600.
    for (std::size_t offset : {58u, 64u, 148u}) {
        EXPECT_EQ(RawLittleEndian(record, offset, 2), 600u) << offset;
    }
    // Offset 368 is dmSignature, four bytes read little-endian. This is the same value its numeric
    // default row expects.
    EXPECT_EQ(RawLittleEndian(record, 368, 4), 0xBAC22CABu);
}

// Applies the defaults to a copy of the scrambled record and compares it byte by byte with the
// untouched original, so any write to these ranges shows.
TEST(DriverDefaults, LeaveTheDriversOwnBytes) {
    const DriverDevMode sent = Scrambled();
    DriverDevMode record = sent;
    ApplyDriverDefaults(record);
    const auto& before = sent.RawBytes();
    const auto& after = record.RawBytes();
    // Bytes 0 to 43 run from dmDeviceName through dmFields, whose four bytes at offset 40 end at
    // 43.
    for (std::size_t i = 0; i <= 43; ++i) {
        EXPECT_EQ(after[i], before[i]) << "header byte " << i;
    }
    // Bytes 372 to 501 are the 130 bytes of dmPrinterDestination.
    for (std::size_t i = 372; i <= 501; ++i) {
        EXPECT_EQ(after[i], before[i]) << "destination byte " << i;
    }
    for (Field table : {Field::dmSourcePaperSize, Field::dmSourceLogicalSize}) {
        // The first and last slots of each 29-element table, the two that the derived-value test
        // leaves out.
        for (std::size_t slot : {0u, 28u}) {
            EXPECT_EQ(record.GetInt(table, slot), sent.GetInt(table, slot))
                << SpecOf(table).name << "[" << slot << "]";
        }
    }
}

} // namespace
} // namespace orvante

// The application object's data: the copies it keeps, the restore of the
// driver defaults and what OK does to the record before it goes back.
#include "link/DriverUIApp.h"

#include "model/DriverDefaults.h"
#include "tools/driver/DriverStandIn.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

// Builds received settings that differ from the driver defaults both in fields the restore keeps
// (device name, destination) and in fields it resets (quality, tray 7 paper size, community). The
// font table holds three entries and a nonzero reserved word, so each test can tell exactly which
// parts a call touched.
DriverSettings Received() {
    DriverSettings settings = MakeDriverDefaultSettings();
    DriverDevMode& r = settings.devMode;
    r.SetText(Field::dmDeviceName, "Office Laser");
    r.SetText(Field::dmPrinterDestination, "\\\\server\\laser");
    r.SetInt(Field::dmPrintQuality, 1200);
    r.SetInt(Field::dmScaling, 77);
    r.SetInt(Field::dmSourcePaperSize, 9, 7);
    r.SetText(Field::dmCommunity, "private");
    FontSubstTable table(3);
    table.SetCount(3);
    table.SetReserved(-7);
    table.Entry(0).SetTrueTypeFace("Arial");
    // Lower-case "arial" sits beside "Arial" so the restore's case-sensitive face match shows up.
    // Entry 2 already carries a device font, which the restore is expected to clear.
    table.Entry(1).SetTrueTypeFace("arial");
    table.Entry(1).SetDeviceFont("Courier");
    table.Entry(2).SetTrueTypeFace("Wingdings");
    table.Entry(2).SetDeviceFont("Symbol");
    settings.fontTable = table;
    return settings;
}

TEST(DriverUIApp, AdoptKeepsTwoEqualCopiesWithTablesOfExactlyTheEntries) {
    CDriverUIApp app;
    // FontTable throws std::logic_error until settings are adopted, so callers must adopt before
    // touching the table.
    EXPECT_FALSE(app.HasSettings());
    EXPECT_THROW(app.FontTable(), std::logic_error);
    const DriverSettings received = Received();
    app.AdoptSettings(0x4400012, received);
    EXPECT_EQ(app.OwnerWindow(), 0x4400012u);
    EXPECT_EQ(app.WorkingRecord(), received.devMode);
    EXPECT_EQ(app.ReceivedRecord(), received.devMode);
    // The working table's capacity is exactly the received count of 3, not a larger buffer.
    EXPECT_EQ(app.FontTable().Capacity(), 3);
    EXPECT_EQ(app.FontTable(), received.fontTable);
    EXPECT_EQ(app.ReceivedFontTable(), received.fontTable);
    // Edits to the working copies must not reach the received copies checked next, which shows the
    // two are held separately.
    app.WorkingRecord().SetInt(Field::dmCopies, 5);
    app.FontTable().Entry(0).SetDeviceFont("x");
    EXPECT_EQ(app.ReceivedRecord(), received.devMode);
    EXPECT_EQ(app.ReceivedFontTable(), received.fontTable);
}

TEST(DriverUIApp, RestoreRewritesOnlyTheWorkingCopies) {
    CDriverUIApp app;
    const DriverSettings received = Received();
    app.AdoptSettings(0, received);
    app.SetHeaderDestination(HeaderDestination::File);
    app.RestoreDriverDefaults();

    // The expected record comes from the same default function, so the test follows
    // ApplyDriverDefaults. The explicit checks pin what survives: name and destination stay,
    // quality goes from 1200 to 600, and tray 7 goes from 9 to 1.
    DriverDevMode expected = received.devMode;
    ApplyDriverDefaults(expected);
    EXPECT_EQ(app.WorkingRecord(), expected);
    const DriverDevMode& w = app.WorkingRecord();
    EXPECT_EQ(w.GetText(Field::dmDeviceName), "Office Laser");
    EXPECT_EQ(w.GetText(Field::dmPrinterDestination), "\\\\server\\laser");
    EXPECT_EQ(w.GetInt(Field::dmPrintQuality), 600);
    EXPECT_EQ(w.GetInt(Field::dmSourcePaperSize, 7), 1);
    EXPECT_EQ(w.GetText(Field::dmCommunity), "vomble");
    // The header destination, set to File above, goes back to Printer as part of the restore.
    EXPECT_EQ(app.GetHeaderDestination(), HeaderDestination::Printer);

    // Only the exact face "Arial" gets Helvetica. "arial" stays empty, Wingdings loses its Symbol
    // mapping, and the reserved -7 is kept.
    EXPECT_EQ(app.FontTable().Entry(0).DeviceFont(), "Helvetica");
    EXPECT_EQ(app.FontTable().Entry(1).DeviceFont(), ""); // faces match case-sensitively
    EXPECT_EQ(app.FontTable().Entry(2).DeviceFont(), "");
    EXPECT_EQ(app.FontTable().Reserved(), -7);

    // The restore leaves the received copies untouched.
    EXPECT_EQ(app.ReceivedRecord(), received.devMode);
    EXPECT_EQ(app.ReceivedFontTable(), received.fontTable);
}

TEST(DriverUIApp, CustomSizeIsConvertedTruncatingTowardZero) {
    struct Case {
        int width, length;
        int customWidth, customLength;
    } cases[] = {{2159, 2794, 849, 1100},
                 {2100, 2970, 826, 1169},
                 {0, 1, 0, 0},
                 {-2159, 254, -849, 99},
                 {32767, -32768, 12900, -12900}};
    // Each case gives the custom width and length PrepareForDriver must write for a custom paper
    // size (0). The negative cases show truncation toward zero: -2159 gives -849, and -32768 gives
    // -12900 rather than -12901.
    for (const Case& c : cases) {
        DriverDevMode r;
        r.SetInt(Field::dmPaperSize, 0);
        r.SetInt(Field::dmPaperWidth, c.width);
        r.SetInt(Field::dmPaperLength, c.length);
        CDriverUIApp::PrepareForDriver(r);
        EXPECT_EQ(r.GetInt(Field::dmCustomWidth), c.customWidth) << c.width;
        EXPECT_EQ(r.GetInt(Field::dmCustomLength), c.customLength) << c.length;
        EXPECT_EQ(r.GetInt(Field::dmPaperWidth), c.width); // kept for the driver
        // For a custom size, the at-exit paper size records the size 0 itself.
        EXPECT_EQ(r.GetInt(Field::dmPaperSizeAtExit), 0);
    }
}

TEST(DriverUIApp, StandardSizeClearsTheCustomDimensions) {
    DriverDevMode r;
    r.SetInt(Field::dmPaperSize, 9);
    r.SetInt(Field::dmPaperWidth, 2100);
    r.SetInt(Field::dmPaperLength, 2970);
    r.SetInt(Field::dmCustomWidth, 850);
    r.SetInt(Field::dmPaperSizeAtExit, 1);
    // The expected record is copied before the call and given only the three changes, so the final
    // equality proves no other byte moved. The stale custom width 850 is not cleared.
    DriverDevMode expected = r;
    CDriverUIApp::PrepareForDriver(r);
    EXPECT_EQ(r.GetInt(Field::dmPaperWidth), 0);
    EXPECT_EQ(r.GetInt(Field::dmPaperLength), 0);
    EXPECT_EQ(r.GetInt(Field::dmPaperSizeAtExit), 9);
    EXPECT_EQ(r.GetInt(Field::dmCustomWidth), 850);
    expected.SetInt(Field::dmPaperWidth, 0);
    expected.SetInt(Field::dmPaperLength, 0);
    expected.SetInt(Field::dmPaperSizeAtExit, 9);
    EXPECT_EQ(r, expected); // nothing else changes
}

} // namespace
} // namespace orvante

#include "tools/driver/DriverStandIn.h"

#include "model/DriverDefaults.h"

namespace orvante {
namespace {

constexpr const char* kPrinterName = "ORVANTE PS Laser 1200";
constexpr const char* kPrinterDestination = "ORVANTE_NET:printer1";
constexpr std::int64_t kSpecVersion = 0x0400; // the header layout of this record
constexpr std::int64_t kDriverVersion = 0x0100;
constexpr std::int64_t kPublicPartSize = 148;
constexpr std::int64_t kPrivatePartSize = DriverDevMode::kSize - kPublicPartSize;
// Orientation, paper size/length/width, scale, copies, default source, print
// quality, colour, duplex, y resolution, TrueType option, collate.
constexpr std::int64_t kFieldMask = 0xFF1F;

} // namespace

DriverSettings MakeDriverDefaultSettings() {
    DriverSettings settings{DriverDevMode(),
                            FontSubstTable(static_cast<int>(kDefaultSubstitutions.size()))};
    DriverDevMode& devMode = settings.devMode;
    devMode.SetText(Field::dmDeviceName, kPrinterName);
    devMode.SetInt(Field::dmSpecVersion, kSpecVersion);
    devMode.SetInt(Field::dmDriverVersion, kDriverVersion);
    devMode.SetInt(Field::dmSize, kPublicPartSize);
    devMode.SetInt(Field::dmDriverExtra, kPrivatePartSize);
    devMode.SetInt(Field::dmFields, kFieldMask);
    devMode.SetText(Field::dmPrinterDestination, kPrinterDestination);
    ApplyDriverDefaults(devMode);
    // The driver leaves the outer per-source slots at the default size too.
    for (std::size_t slot : {std::size_t{0}, std::size_t{28}}) {
        devMode.SetInt(Field::dmSourcePaperSize, devMode.GetInt(Field::dmPaperSize), slot);
        devMode.SetInt(Field::dmSourceLogicalSize, devMode.GetInt(Field::dmPaperSize), slot);
    }

    FontSubstTable& table = settings.fontTable;
    table.SetCount(table.Capacity());
    for (int i = 0; i < table.Count(); ++i) {
        table.Entry(i).SetTrueTypeFace(
            kDefaultSubstitutions[static_cast<std::size_t>(i)].trueTypeFace);
    }
    ApplyDefaultSubstitutions(table);
    return settings;
}

} // namespace orvante

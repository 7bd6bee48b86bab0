#pragma once

#include "model/DriverDevMode.h"
#include "model/FontSubstTable.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <vector>

namespace orvante {

// The record and its font table, as the driver keeps them together.
struct DriverSettings {
    DriverDevMode devMode;
    FontSubstTable fontTable;

    friend bool operator==(const DriverSettings&, const DriverSettings&) = default;
};

// A settings file that cannot be read or is malformed; what() is one line.
class SettingsFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A settings file is the record's 1386 bytes followed by the font table's wire
// form: the opening packet without its header and owner window.
DriverSettings ParseSettings(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> SerializeSettings(const DriverSettings& settings);

// The largest settings file: a record with a full font table, as the largest packet carries.
inline constexpr std::size_t kMaxSettingsFileSize =
    DriverDevMode::kSize + FontSubstTable::kHeaderSize +
    FontSubstTable::kEntrySize * static_cast<std::size_t>(FontSubstTable::kMaxEntries);

// Reads no more than kMaxSettingsFileSize bytes: a larger file, a device or an endless pipe is
// refused (ReadBoundedFile).
DriverSettings ReadSettingsFile(const std::filesystem::path& path);
// Saved as SaveFile saves (SavedFile.h), so a failed write leaves whatever the path held
// before and a planted file or link is never written through.
void WriteSettingsFile(const std::filesystem::path& path, const DriverSettings& settings);

} // namespace orvante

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

DriverSettings ReadSettingsFile(const std::filesystem::path& path);
// Writes through a temporary file and a rename, so a failed write leaves
// whatever the path held before.
void WriteSettingsFile(const std::filesystem::path& path, const DriverSettings& settings);

} // namespace orvante

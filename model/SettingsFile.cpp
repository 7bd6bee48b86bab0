/*
 * Converts settings between bytes and files and turns lower-level errors into SettingsFileError,
 * so callers catch one type.
 */
#include "model/SettingsFile.h"

#include "model/SavedFile.h"

namespace orvante {

DriverSettings ParseSettings(std::span<const std::uint8_t> bytes) {
    // Checked first, so that short input gets a message giving both sizes.
    if (bytes.size() < DriverDevMode::kSize) {
        throw SettingsFileError("too short for a settings record: " + std::to_string(bytes.size()) +
                                " bytes, a record needs " + std::to_string(DriverDevMode::kSize));
    }
    try {
        // Every byte after the record must be the font table's wire form, and FromWire's format
        // errors are rethrown as settings errors.
        return {DriverDevMode::FromBytes(bytes),
                FontSubstTable::FromWire(bytes.subspan(DriverDevMode::kSize))};
    } catch (const FontTableFormatError& error) {
        throw SettingsFileError(error.what());
    }
}

std::vector<std::uint8_t> SerializeSettings(const DriverSettings& settings) {
    const auto& record = settings.devMode.RawBytes();
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    // Writing exactly Count() slots adds no empty slots, so reading the file back gives capacity
    // equal to count.
    settings.fontTable.AppendWire(bytes, settings.fontTable.Count());
    return bytes;
}

DriverSettings ReadSettingsFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadBoundedFile(path, kMaxSettingsFileSize);
    } catch (const FileAccessError& error) {
        throw SettingsFileError(error.what());
    }
    try {
        return ParseSettings(bytes);
    } catch (const SettingsFileError& error) {
        // Only parse errors get the path prefixed here, since read errors already name it.
        throw SettingsFileError(path.string() + ": " + error.what());
    }
}

void WriteSettingsFile(const std::filesystem::path& path, const DriverSettings& settings) {
    try {
        SaveFile(path, SerializeSettings(settings));
    } catch (const FileAccessError& error) {
        throw SettingsFileError(error.what());
    }
}

} // namespace orvante

#include "model/SettingsFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace orvante {

DriverSettings ParseSettings(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < DriverDevMode::kSize) {
        throw SettingsFileError("too short for a settings record: " + std::to_string(bytes.size()) +
                                " bytes, a record needs " + std::to_string(DriverDevMode::kSize));
    }
    try {
        return {DriverDevMode::FromBytes(bytes),
                FontSubstTable::FromWire(bytes.subspan(DriverDevMode::kSize))};
    } catch (const FontTableFormatError& error) {
        throw SettingsFileError(error.what());
    }
}

std::vector<std::uint8_t> SerializeSettings(const DriverSettings& settings) {
    const auto& record = settings.devMode.RawBytes();
    std::vector<std::uint8_t> bytes(record.begin(), record.end());
    settings.fontTable.AppendWire(bytes, settings.fontTable.Count());
    return bytes;
}

DriverSettings ReadSettingsFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw SettingsFileError(path.string() + ": " + std::strerror(errno));
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw SettingsFileError(path.string() + ": read error");
    }
    try {
        return ParseSettings(bytes);
    } catch (const SettingsFileError& error) {
        throw SettingsFileError(path.string() + ": " + error.what());
    }
}

void WriteSettingsFile(const std::filesystem::path& path, const DriverSettings& settings) {
    const std::vector<std::uint8_t> bytes = SerializeSettings(settings);
    std::filesystem::path temporary = path;
    temporary += ".partial";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            throw SettingsFileError(temporary.string() + ": " + std::strerror(errno));
        }
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw SettingsFileError(temporary.string() + ": write error");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw SettingsFileError(path.string() + ": " + error.message());
    }
}

} // namespace orvante

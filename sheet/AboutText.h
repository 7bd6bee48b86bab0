#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvante {

// The driver file whose release the About page names.
inline constexpr std::string_view kDriverFileName = "RIZUZ95.EVU";

// A product version as the About page shows it: copied up to the third '.',
// where the number after it, from 1 to 26, becomes a letter (1.2.2.3 gives
// 1.2.2c); any other number adds nothing.
std::string FormatDriverVersion(std::string_view productVersion);

// The five version lines, separated by CR LF; the last names the driver's
// version, and has nothing after "Release " when it is unknown or empty.
std::string BuildAboutText(const std::optional<std::string>& productVersion);

// The driver file's ProductVersion: the file found beside the program, in the
// current folder, on PATH or in the driver's installed folder (the library
// folder's "orvante" beside an installed program); nullopt when there is none or
// it has no version.
std::optional<std::string> DriverProductVersion(const std::filesystem::path& programFolder);

} // namespace orvante

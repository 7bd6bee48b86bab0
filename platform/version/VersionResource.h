#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvante {

// A string of a Windows executable's version resource (VS_VERSIONINFO), looked
// up by a path such as "\StringFileInfo\040904E4\ProductVersion". Both the
// 32-bit (PE, UTF-16 resource) and the 16-bit (NE, single-byte resource) forms
// are read. Key names compare without regard to letter case, as the system's
// own lookup does. nullopt when the image, the resource or the value is missing
// or malformed; every read is bounds-checked, so any bytes are safe to pass.
// The result is UTF-8.
std::optional<std::string> QueryVersionString(std::span<const std::uint8_t> image,
                                              std::string_view path);

// The same for a file; nullopt as well when the file cannot be read.
std::optional<std::string> QueryFileVersionString(const std::filesystem::path& file,
                                                  std::string_view path);

// Where a bare file name is found, in the order the driver's files are looked
// for: beside the program, in the current folder, in each PATH folder, then in
// `installedFolder` (the driver's installed folder; none when empty).
std::optional<std::filesystem::path>
FindBesideProgramOrOnPath(std::string_view fileName, const std::filesystem::path& programFolder,
                          const std::filesystem::path& installedFolder = {});

} // namespace orvante

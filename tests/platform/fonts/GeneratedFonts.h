#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvante::test {

// The smallest TrueType font fontconfig takes as one: two empty glyphs (the
// space among them) and a name table giving `family` in English and, when
// given, `frenchFamily` as a second family name.
std::vector<std::uint8_t> TrueTypeFontBytes(std::string_view family,
                                            std::string_view frenchFamily = {});

// A one-glyph bitmap font (BDF text) of the family `family`: a font that is
// installed but not TrueType.
std::string BitmapFontText(std::string_view family);

// A fontconfig configuration of exactly the fonts in `fontFolder`, caching in
// `cacheFolder`: no system fonts, no aliases, no rules.
void WriteFontconfigFile(const std::filesystem::path& file, const std::filesystem::path& fontFolder,
                         const std::filesystem::path& cacheFolder);

void WriteFile(const std::filesystem::path& file, std::string_view bytes);

} // namespace orvante::test

#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace orvante::test {

// A private fontconfig configuration in a temporary folder: copies of two DejaVu
// TrueType fonts ("DejaVu Sans" and "DejaVu Sans Mono"), a generated TrueType
// font with two family names, and a small bitmap font of the family
// kBitmapFamily, which is installed but not TrueType; no system fonts, no
// aliases. While the fixture lives, FONTCONFIG_FILE names it, so the
// machine's font service sees these fonts and no others.
class FontconfigFixture {
public:
    static constexpr const char* kSans = "DejaVu Sans";
    static constexpr const char* kSansMono = "DejaVu Sans Mono";
    static constexpr const char* kTwoNames = "Fixture Sans";
    static constexpr const char* kTwoNamesFrench = "Fixture Sans Essai";
    static constexpr const char* kBitmapFamily = "Symbol";

    // Throws std::runtime_error when a DejaVu font is not on the machine.
    FontconfigFixture();
    ~FontconfigFixture();
    FontconfigFixture(const FontconfigFixture&) = delete;
    FontconfigFixture& operator=(const FontconfigFixture&) = delete;

    std::string ConfigFile() const { return (m_folder / "fonts.conf").string(); }

private:
    std::filesystem::path m_folder;
    std::optional<std::string> m_formerConfigFile;
};

} // namespace orvante::test

/*
 * Builds a throwaway fontconfig setup for tests: a temporary folder holding a fonts folder, a
 * cache folder and a fonts.conf that names both, filled with copied DejaVu fonts plus a generated
 * TrueType font and a generated bitmap font. The constructor fills the folder first and only then
 * points FONTCONFIG_FILE at the new fonts.conf, keeping any earlier value. The destructor puts
 * that value back, or unsets the variable when there was none, and removes the whole folder.
 */
#include "tests/platform/fonts/FontconfigFixture.h"

#include "tests/platform/fonts/GeneratedFonts.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace orvante::test {
namespace {

// Installed with the project's packages (fonts-dejavu-core).
const std::filesystem::path kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "orvante-fonts-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer becomes the made
    // folder's name, which is what gets returned.
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

} // namespace

FontconfigFixture::FontconfigFixture() : m_folder(MakeTemporaryFolder()) {
    try {
        const std::filesystem::path fonts = m_folder / "fonts";
        std::filesystem::create_directory(fonts);
        std::filesystem::create_directory(m_folder / "cache");
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSansMono.ttf"}) {
            std::filesystem::copy_file(kDejaVuFolder / file, fonts / file);
        }
        const std::vector<std::uint8_t> twoNames = TrueTypeFontBytes(kTwoNames, kTwoNamesFrench);
        WriteFile(
            fonts / "fixture-sans.ttf",
            std::string_view(reinterpret_cast<const char*>(twoNames.data()), twoNames.size()));
        WriteFile(fonts / "symbol-bitmap.bdf", BitmapFontText(kBitmapFamily));
        WriteFontconfigFile(ConfigFile(), fonts, m_folder / "cache");
    } catch (const std::exception& failure) {
        // Nothing outside the temporary folder has changed yet, so removing it undoes all the work
        // before the error is passed on with the reason added.
        std::filesystem::remove_all(m_folder);
        throw std::runtime_error(std::string("the font fixture could not be made: ") +
                                 failure.what());
    }
    // Reached only once every file is in place, so a fixture that fails to build never touches the
    // environment.
    if (const char* former = std::getenv("FONTCONFIG_FILE")) {
        m_formerConfigFile = former;
    }
    ::setenv("FONTCONFIG_FILE", ConfigFile().c_str(), 1);
}

FontconfigFixture::~FontconfigFixture() {
    if (m_formerConfigFile) {
        ::setenv("FONTCONFIG_FILE", m_formerConfigFile->c_str(), 1);
    } else {
        ::unsetenv("FONTCONFIG_FILE");
    }
    // The non-throwing overload, because a destructor must not throw; a folder that cannot be
    // removed is simply left.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

} // namespace orvante::test

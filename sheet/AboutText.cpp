/*
 * Builds the About page's text from fixed release lines, the project's own version and the driver
 * file's ProductVersion. DriverProductVersion finds the file and reads that string from its
 * version resource; BuildAboutText adds it through FormatDriverVersion, which keeps the first
 * three parts and turns the fourth into a letter.
 */
#include "sheet/AboutText.h"

#include "platform/version/ProjectVersion.h"
#include "platform/version/VersionResource.h"
#include "sheet/RangeCheck.h"

namespace orvante {
namespace {

// The third '.' ends the copied text.
constexpr int kDotsBeforeLetter = 3;
// Numbers 1 to 26 map to 'a' to 'z'.
constexpr int kLetters = 26;

} // namespace

std::string FormatDriverVersion(std::string_view productVersion) {
    std::string text;
    int dots = 0;
    for (std::size_t i = 0; i < productVersion.size(); ++i) {
        const char c = productVersion[i];
        if (c == '.' && ++dots == kDotsBeforeLetter) {
            const int number = LeadingInteger(productVersion.substr(i + 1));
            if (number >= 1 && number <= kLetters) {
                text += static_cast<char>('a' + number - 1);
            }
            break;
        }
        text += c;
    }
    return text;
}

std::string BuildAboutText(const std::optional<std::string>& productVersion) {
    std::string text = "ORVANTE Windows 95 Printer Driver Release 1.2.2\r\n"
                       "\r\n"
                       "DORIVED.EXE  Release ";
    text += kProjectVersion;
    text += "\r\n"
            "\r\n"
            "RIZUZ95.EVU  Release ";
    // A missing or empty version leaves the line ending in "Release ".
    if (productVersion && !productVersion->empty()) {
        text += FormatDriverVersion(*productVersion);
    }
    return text;
}

// With an empty program folder, the installed folder is empty as well, so that last search step is
// skipped.
std::optional<std::string> DriverProductVersion(const std::filesystem::path& programFolder) {
    // An installed driver keeps its files in its own folder of the library folder.
    const auto file = FindBesideProgramOrOnPath(
        kDriverFileName, programFolder,
        programFolder.empty() ? programFolder
                              : (programFolder / kDriverFolderFromProgram).lexically_normal());
    if (!file) {
        return std::nullopt;
    }
    // Only this one language and code-page block is read; strings kept under any other block give
    // nullopt.
    return QueryFileVersionString(*file, "\\StringFileInfo\\040904E4\\ProductVersion");
}

} // namespace orvante

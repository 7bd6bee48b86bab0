#pragma once

#include "model/DriverDevMode.h"
#include "platform/registry/RegistryTypes.h"
#include "sheet/ChoiceTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

class RegistryStore;

// Named watermarks, one REG_BINARY value per profile under this key. Names are the
// record's single-byte (Latin-1) text; in the store they are spelled in UTF-8 and
// compare without regard to the case of ASCII letters, as every value name does.
inline constexpr std::string_view kWatermarkProfilesKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Watermark Profiles";

// The record's watermark block, dmWatermarkName to dmWatermarkOutline, byte for byte: what a
// profile stores and what the Job page keeps while the editor runs.
inline constexpr std::size_t kWatermarkProfileSize = 156;
using WatermarkProfile = std::array<std::uint8_t, kWatermarkProfileSize>;

// The block as it is, the bytes after each text's NUL included.
WatermarkProfile ReadWatermarkBlock(const DriverDevMode& devMode);
// Puts a block back into the record, every byte.
void WriteWatermarkBlock(DriverDevMode& devMode, const WatermarkProfile& block);

// The list entry that means no watermark.
inline constexpr std::string_view kNoWatermarkName = "None";
// Longest profile name: dmWatermarkName holds 31 characters and a NUL.
inline constexpr std::size_t kWatermarkNameMaxChars = 31;

// "None" and the six ready-made names, in list order.
extern const Choice PredefinedWatermarks[];
// Fonts by dmWatermarkFontIndex, styles by dmWatermarkStyle, colours by dmWatermarkShade.
extern const Choice PostScriptFamilyTable[];
extern const Choice WatermarkStyleTable[];
extern const Choice WatermarkColorTable[];
inline constexpr int kPostScriptFamilyCount = 12;
inline constexpr int kWatermarkStyleCount = 3;
// Full PostScript names by family index and style.
extern const char* const PostScriptFontNameTable[kPostScriptFamilyCount][kWatermarkStyleCount];

// Whether a profile may be stored under name: 1 to 31 characters, no NUL, and not "None"
// in any letter case (that entry means no watermark).
bool IsWatermarkProfileName(std::string_view name);
// Whether name is one of the seven built-in list entries (letter case ignored).
bool IsPredefinedWatermark(std::string_view name);

// Reads the profile `name` into the record's block. Only a 156-byte REG_BINARY value loads;
// anything else fails and leaves the record untouched. After a load dmWatermarkName is
// `name`. Opens the key for reading only, so a missing store stays missing.
bool LoadWatermarkProfile(RegistryStore& store, DriverDevMode& devMode, std::string_view name);
// Writes the record's block under dmWatermarkName, creating or replacing the value.
// InvalidParameter for a name IsWatermarkProfileName refuses, else the store's status.
RegStatus SaveWatermarkProfile(RegistryStore& store, const DriverDevMode& devMode);
// Removes the profile `name`; true only when it existed and is gone.
bool DeleteWatermarkProfile(RegistryStore& store, std::string_view name);
// The names for a watermark list: "None" first, then the six ready-made names and the
// stored profiles, each name once (letter case ignored), sorted without regard to case.
// Values that are no profile (another type or length, the unnamed value, a name too long
// for the record) are left out. Reads only: a missing store gives the seven built-in names.
std::vector<std::string> ListWatermarkProfiles(RegistryStore& store);

// Exact lookups for such lists: the entry equal to name, ASCII letter case ignored, or -1.
int FindWatermarkName(const std::vector<std::string>& names, std::string_view name);
// Finds name as FindWatermarkName does, or inserts it at its sorted place (after a leading
// "None"); returns its position.
int InsertWatermarkName(std::vector<std::string>& names, std::string_view name);

// Who builds dmWatermarkFont. The editor writes full PostScript names ("Times-Roman",
// "Helvetica-Bold"); the Job page writes the family and the style word ("Times",
// "HelveticaBold"), the text the driver has always received from that page.
enum class WatermarkFontNames { Editor, JobPage };
// Sets dmWatermarkFont from dmWatermarkFontIndex and dmWatermarkStyle; an index or style
// outside the tables leaves the field as it is.
void BuildWatermarkFontName(DriverDevMode& devMode, WatermarkFontNames variant);

// The watermark defaults: on, 72-point Courier at 45 degrees, gray 50, centred, spare 50.
// When nameIsListed, the text becomes the name ("DRAFT" prints DRAFT); then the font name
// is built. dmWatermarkFirstPageOnly is left alone.
void ApplyWatermarkDefaults(DriverDevMode& devMode, WatermarkFontNames variant, bool nameIsListed);

} // namespace orvante

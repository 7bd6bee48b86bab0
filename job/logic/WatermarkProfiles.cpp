/*
 * Stores the driver record's watermark block as named binary profiles in the registry store, and
 * keeps the name lists and font text that go with it. The block's fields are copied in record
 * order into a 156-byte array, and load and save move that array through a value whose name is the
 * UTF-8 spelling of the record's Latin-1 name. Names are compared and ordered through
 * RegistryPath::Fold, so lookups, inserts and the merged list agree on ASCII letter case. The
 * defaults helper fills the block's numeric fields and then rebuilds dmWatermarkFont from the
 * index and style it just set.
 */
#include "job/logic/WatermarkProfiles.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>
#include <utility>

namespace orvante {
namespace {

// The block's fields in record order; together they are the 156 bytes of a profile.
constexpr std::array kBlockFields = {
    Field::dmWatermarkName,       Field::dmWatermarkText,          Field::dmWatermarkFont,
    Field::dmWatermarkOn,         Field::dmWatermarkFirstPageOnly, Field::dmWatermarkSpare,
    Field::dmWatermarkInColor,    Field::dmWatermarkShade,         Field::dmWatermarkFontIndex,
    Field::dmWatermarkSize,       Field::dmWatermarkStyle,         Field::dmWatermarkRelative,
    Field::dmWatermarkOffsetX,    Field::dmWatermarkOffsetY,       Field::dmWatermarkAngle,
    Field::dmWatermarkBackground, Field::dmWatermarkOutline,
};

// Block bytes are indexed relative to this offset, so a field at kBlockStart + 10 lands at
// block[10].
constexpr std::size_t kBlockStart = SpecOf(Field::dmWatermarkName).offset;

// Each field must start where the previous one ended and the total must be 156 bytes, so the
// per-field copies fill the array with no gap or overlap; a moved or resized field fails the
// build.
constexpr bool BlockIsContiguous() {
    std::size_t next = kBlockStart;
    for (Field field : kBlockFields) {
        if (SpecOf(field).offset != next) {
            return false;
        }
        next += SpecOf(field).Width();
    }
    return next - kBlockStart == kWatermarkProfileSize;
}
static_assert(BlockIsContiguous(), "the watermark fields must form one 156-byte block");

// Record text is Latin-1; value names are UTF-8.
std::string ValueName(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    // Bytes below 0x80 copy as they are; others become two bytes, e.g. 0xE9 gives 0xC0|(0xE9>>6) =
    // 0xC3 and 0x80|(0xE9&0x3F) = 0xA9.
    for (const char c : latin1) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            utf8 += c;
        } else {
            utf8 += static_cast<char>(0xC0 | (byte >> 6));
            utf8 += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return utf8;
}

// A value name as record text; nullopt when it is no UTF-8 or holds a character beyond
// Latin-1, which no record name can spell.
std::optional<std::string> RecordName(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    // Only a lead byte 0xC2 or 0xC3 followed by a continuation byte decodes, e.g. C3 A9 gives
    // ((0xC3&3)<<6)|0x29 = 0xE9; a lone continuation byte, a cut-off pair or any longer sequence
    // gives nullopt.
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += utf8[i];
        } else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            latin1 += static_cast<char>(((byte & 0x03) << 6) |
                                        (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return latin1;
}

bool SameName(std::string_view a, std::string_view b) {
    return RegistryPath::Fold(a) == RegistryPath::Fold(b);
}

// List order: without regard to ASCII letter case.
bool SortsBefore(std::string_view a, std::string_view b) {
    const std::string foldA = RegistryPath::Fold(a);
    const std::string foldB = RegistryPath::Fold(b);
    // Names equal once folded are ordered by their raw bytes, so "Draft" and "DRAFT" always sort
    // the same way whatever order they arrive in.
    return foldA != foldB ? foldA < foldB : a < b;
}

} // namespace

// Each table ends with a null label, which the loops over it stop at.
const Choice PredefinedWatermarks[] = {
    {0, "None"},  {1, "CONFIDENTIAL"}, {2, "COPY"},  {3, "DRAFT"},
    {4, "FINAL"}, {5, "ORIGINAL"},     {6, "PROOF"}, {0, nullptr},
};

const Choice PostScriptFamilyTable[] = {
    {0, "AvantGarde"},
    {1, "Bookman"},
    {2, "Courier"},
    {3, "Helvetica"},
    {4, "Helvetica-Condensed"},
    {5, "Helvetica-Narrow"},
    {6, "NewCenturySchlbk"},
    {7, "Palatino"},
    {8, "Symbol"},
    {9, "Times"},
    {10, "ZapfChancery"},
    {11, "ZapfDingbats"},
    {0, nullptr},
};

const Choice WatermarkStyleTable[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Normal")},
    {1, QT_TRANSLATE_NOOP("Choice", "Bold")},
    {2, QT_TRANSLATE_NOOP("Choice", "Italic")},
    {0, nullptr},
};

const Choice WatermarkColorTable[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Red")},
    {1, QT_TRANSLATE_NOOP("Choice", "Green")},
    {2, QT_TRANSLATE_NOOP("Choice", "Yellow")},
    {3, QT_TRANSLATE_NOOP("Choice", "Blue")},
    {0, nullptr},
};

// Rows follow PostScriptFamilyTable's indexes and columns WatermarkStyleTable's, so [3][1] is the
// bold Helvetica.
const char* const PostScriptFontNameTable[kPostScriptFamilyCount][kWatermarkStyleCount] = {
    {"AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique"},
    {"Bookman-Light", "Bookman-Demi", "Bookman-LightItalic"},
    {"Courier", "Courier-Bold", "Courier-Oblique"},
    {"Helvetica", "Helvetica-Bold", "Helvetica-BoldOblique"},
    {"Helvetica-Condensed", "Helvetica-Condensed-Bold", "Helvetica-Condensed-Oblique"},
    {"Helvetica-Narrow", "Helvetica-Narrow-Bold", "Helvetica-Narrow-Oblique"},
    {"NewCenturySchlbk-Roman", "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic"},
    {"Palatino-Roman", "Palatino-Bold", "Palatino-Italic"},
    {"Symbol", "Symbol", "Symbol"},
    {"Times-Roman", "Times-Bold", "Times-Italic"},
    {"ZapfChancery-MediumItalic", "ZapfChancery-MediumItalic", "ZapfChancery-MediumItalic"},
    {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats"},
};

WatermarkProfile ReadWatermarkBlock(const DriverDevMode& devMode) {
    WatermarkProfile block{};
    // Every field is copied whole, so the bytes after a text's NUL travel with the profile too.
    for (Field field : kBlockFields) {
        const std::span<const std::uint8_t> bytes = devMode.FieldBytes(field);
        std::copy(bytes.begin(), bytes.end(), block.begin() + (SpecOf(field).offset - kBlockStart));
    }
    return block;
}

void WriteWatermarkBlock(DriverDevMode& devMode, const WatermarkProfile& block) {
    for (Field field : kBlockFields) {
        const std::span<std::uint8_t> bytes = devMode.FieldBytes(field);
        const auto from = block.begin() + (SpecOf(field).offset - kBlockStart);
        std::copy(from, from + bytes.size(), bytes.begin());
    }
}

bool IsWatermarkProfileName(std::string_view name) {
    // Rejects empty, longer than 31 bytes, an embedded NUL, and "None" in any letter case.
    return !name.empty() && name.size() <= kWatermarkNameMaxChars &&
           name.find('\0') == std::string_view::npos && !SameName(name, kNoWatermarkName);
}

bool IsPredefinedWatermark(std::string_view name) {
    for (const Choice* row = PredefinedWatermarks; row->label; ++row) {
        if (SameName(name, row->label)) {
            return true;
        }
    }
    return false;
}

bool LoadWatermarkProfile(RegistryStore& store, DriverDevMode& devMode, std::string_view name) {
    if (!IsWatermarkProfileName(name)) {
        return false;
    }
    // OpenKey rather than CreateKey, so loading never creates the key; a missing key just fails.
    RegistryKey key;
    if (store.OpenKey(kWatermarkProfilesKey, key) != RegStatus::Success) {
        return false;
    }
    WatermarkProfile block{};
    RegType type{};
    std::size_t size = 0;
    // The value is read into a local array and only a 156-byte binary one reaches the record, so
    // every failure returns with the record unchanged.
    if (key.QueryValue(ValueName(name), block, &type, &size) != RegStatus::Success ||
        type != RegType::Binary || size != kWatermarkProfileSize) {
        return false;
    }
    WriteWatermarkBlock(devMode, block);
    // The block's own copy of the name may differ in letter case (saved as "draft" over
    // "DRAFT"): the record keeps the name it was asked for, which the lists show.
    if (devMode.GetText(Field::dmWatermarkName) != name) {
        devMode.SetText(Field::dmWatermarkName, name);
    }
    return true;
}

RegStatus SaveWatermarkProfile(RegistryStore& store, const DriverDevMode& devMode) {
    const std::string name = devMode.GetText(Field::dmWatermarkName);
    if (!IsWatermarkProfileName(name)) {
        return RegStatus::InvalidParameter;
    }
    RegistryKey key;
    // CreateKey, so the first save also makes the profiles key.
    const RegStatus status = store.CreateKey(kWatermarkProfilesKey, key);
    if (status != RegStatus::Success) {
        return status;
    }
    const WatermarkProfile block = ReadWatermarkBlock(devMode);
    // The block includes dmWatermarkName itself, so the stored bytes carry the name as well as the
    // value name.
    return key.SetValue(ValueName(name), RegType::Binary, block);
}

bool DeleteWatermarkProfile(RegistryStore& store, std::string_view name) {
    if (!IsWatermarkProfileName(name)) {
        return false;
    }
    // The value is looked up by its UTF-8 spelling, as SaveWatermarkProfile wrote it.
    return store.DeleteValue(kWatermarkProfilesKey, ValueName(name)) == RegStatus::Success;
}

std::vector<std::string> ListWatermarkProfiles(RegistryStore& store) {
    std::vector<std::string> names;
    for (const Choice* row = PredefinedWatermarks; row->label; ++row) {
        names.emplace_back(row->label);
    }
    // Seeding with the folded built-in names keeps a stored "draft" from listing twice beside
    // "DRAFT".
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        seen.insert(RegistryPath::Fold(name));
    }
    std::vector<std::string> stored;
    store.Snapshot([&] {
        RegistryKey key;
        // A missing key still reports Success, so the list falls back to the seven built-in names.
        if (store.OpenKey(kWatermarkProfilesKey, key) != RegStatus::Success) {
            return RegStatus::Success;
        }
        std::string valueName;
        for (std::uint32_t index = 0; key.EnumValue(index, valueName) == RegStatus::Success;
             ++index) {
            const std::optional<std::string> name = RecordName(valueName);
            // Skips value names with no Latin-1 spelling, names the profile rule refuses, and
            // names already seen in any letter case.
            if (!name || !IsWatermarkProfileName(*name) ||
                !seen.insert(RegistryPath::Fold(*name)).second) {
                continue;
            }
            RegType type{};
            std::size_t size = 0;
            // An empty buffer asks only for type and size, so MoreData also counts as a readable
            // value.
            const RegStatus status = key.QueryValue(valueName, {}, &type, &size);
            if ((status == RegStatus::Success || status == RegStatus::MoreData) &&
                type == RegType::Binary && size == kWatermarkProfileSize) {
                stored.push_back(*name);
            }
        }
        return RegStatus::Success;
    });
    // The ready-made names after "None" are already in order: merge the stored ones in.
    std::sort(stored.begin(), stored.end(),
              [](const std::string& a, const std::string& b) { return SortsBefore(a, b); });
    std::vector<std::string> merged;
    merged.reserve(names.size() + stored.size());
    // "None" is taken out of the order; std::merge needs both ranges sorted by SortsBefore, which
    // holds for the built-ins (CONFIDENTIAL, COPY, DRAFT, FINAL, ORIGINAL, PROOF) and for the
    // sorted stored names.
    merged.push_back(std::move(names.front()));
    std::merge(std::make_move_iterator(names.begin() + 1), std::make_move_iterator(names.end()),
               std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()),
               std::back_inserter(merged),
               [](const std::string& a, const std::string& b) { return SortsBefore(a, b); });
    return merged;
}

int FindWatermarkName(const std::vector<std::string>& names, std::string_view name) {
    // A linear scan over folded names; the first match wins.
    const std::string fold = RegistryPath::Fold(name);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (RegistryPath::Fold(names[i]) == fold) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int InsertWatermarkName(std::vector<std::string>& names, std::string_view name) {
    if (const int found = FindWatermarkName(names, name); found >= 0) {
        return found;
    }
    auto first = names.begin();
    // A leading "None" is stepped over so a name that sorts before it still goes after it; the
    // rest must be sorted by SortsBefore for lower_bound. Inserting "Memo" into the seven
    // built-ins lands at index 5, between FINAL and ORIGINAL.
    if (first != names.end() && *first == kNoWatermarkName) {
        ++first;
    }
    const auto place = std::lower_bound(
        first, names.end(), name,
        [](const std::string& entry, std::string_view text) { return SortsBefore(entry, text); });
    const auto index = place - names.begin();
    names.insert(place, std::string(name));
    return static_cast<int>(index);
}

void BuildWatermarkFontName(DriverDevMode& devMode, WatermarkFontNames variant) {
    // Both are shorts, so they fit an int.
    const int index = static_cast<int>(devMode.GetInt(Field::dmWatermarkFontIndex));
    const int style = static_cast<int>(devMode.GetInt(Field::dmWatermarkStyle));
    // The editor takes the full name from the table only when both index and style are in range.
    if (variant == WatermarkFontNames::Editor) {
        if (index >= 0 && index < kPostScriptFamilyCount && style >= 0 &&
            style < kWatermarkStyleCount) {
            devMode.SetText(Field::dmWatermarkFont, PostScriptFontNameTable[index][style]);
        }
        return;
    }
    // The Job page joins the family and style labels, leaving out any word containing "Normal":
    // index 3 with style 1 gives "HelveticaBold", index 9 with style 0 gives "Times". A known
    // family with an unknown style writes the family alone.
    const char* family = LabelForValue(PostScriptFamilyTable, index);
    if (!family) {
        return;
    }
    std::string text = family;
    const char* word = LabelForValue(WatermarkStyleTable, style);
    if (word && !std::strstr(word, "Normal")) {
        text += word;
    }
    devMode.SetText(Field::dmWatermarkFont, text);
}

void ApplyWatermarkDefaults(DriverDevMode& devMode, WatermarkFontNames variant, bool nameIsListed) {
    // The name, text, font text and dmWatermarkFirstPageOnly are not in this list; font index 2 is
    // Courier, so the editor variant ends with "Courier".
    constexpr std::pair<Field, int> kDefaults[] = {
        {Field::dmWatermarkOn, 1},        {Field::dmWatermarkSpare, 50},
        {Field::dmWatermarkInColor, 0},   {Field::dmWatermarkShade, 50},
        {Field::dmWatermarkFontIndex, 2}, {Field::dmWatermarkSize, 72},
        {Field::dmWatermarkStyle, 0},     {Field::dmWatermarkRelative, 0},
        {Field::dmWatermarkOffsetX, 0},   {Field::dmWatermarkOffsetY, 0},
        {Field::dmWatermarkAngle, 45},    {Field::dmWatermarkBackground, 0},
        {Field::dmWatermarkOutline, 0},
    };
    for (const auto& [field, value] : kDefaults) {
        devMode.SetInt(field, value);
    }
    if (nameIsListed) {
        // Copies the name into the text, so choosing "DRAFT" prints DRAFT.
        devMode.SetText(Field::dmWatermarkText, devMode.GetText(Field::dmWatermarkName));
    }
    BuildWatermarkFontName(devMode, variant);
}

} // namespace orvante

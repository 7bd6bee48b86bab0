#pragma once

#include "link/DriverUIApp.h"
#include "platform/fonts/FontService.h"
#include "sheet/ChoiceTable.h"

#include <QLocale>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The "Use Device Font:" list, in its order. Position 0 means the face is
// downloaded; the table then holds an empty printer font.
inline constexpr std::array<const char*, 13> kDeviceFonts = {
    "Download as Soft Font",
    "Courier",
    "AvantGarde",
    "Bookman",
    "Helvetica",
    "Helvetica-Narrow",
    "Helvetica-Condensed",
    "NewCenturySchlbk",
    "Palatino",
    "Symbol",
    "Times",
    "ZapfChancery",
    "ZapfDingbats",
};
inline constexpr int kDownloadAsSoftFont = 0;

// The fields the page's Undo copies back as the driver sent them; dmTTOption
// and the table follow in FontsPageLogic::Undo.
inline constexpr std::array<Field, 2> kFontsUndoFields = {Field::dmUseSubstitutionTable,
                                                          Field::dmTrueTypeDownload};

// "Send True Type Fonts to Printer as:", the values dmTrueTypeDownload takes.
extern const Choice kTrueTypeDownloadFormats[];

// A face item's value: its table entry's index in the high 16 bits (the
// table's count when the face is in no entry), the position of its printer
// font in the device list in the low 16 bits.
constexpr std::uint32_t FaceValue(int entry, int position) {
    return (static_cast<std::uint32_t>(entry) << 16) |
           (static_cast<std::uint32_t>(position) & 0xffff);
}
constexpr int EntryOf(std::uint32_t value) {
    return static_cast<int>(value >> 16);
}
constexpr int PositionOf(std::uint32_t value) {
    return static_cast<int>(value & 0xffff);
}

// The position of the first device font that begins with `deviceFont`,
// letter case ignored; kDownloadAsSoftFont when none does (and for the empty
// name, which every item begins with).
int DevicePosition(std::string_view deviceFont);

// The table's faces that are installed as TrueType fonts: an entry counts only
// when an installed TrueType family equals its bytes exactly (fontconfig's own
// matching would ignore letter case and blanks). Each face once, however often
// the table lists it, sorted as a person of `language` reads a list (letter
// case ignored; "Émile" beside "Emil", not after "Zeta").
std::vector<std::string> InstalledTableFaces(const FontSubstTable& table,
                                             const std::vector<std::string>& trueTypeFamilies,
                                             const QLocale& language = QLocale());

// One item of the "For System Font:" list.
struct FaceItem {
    std::string face; // the table entry's bytes, which an installed family equals
    std::uint32_t value = 0;
};

// What an activation shows besides the face values.
struct FontsView {
    bool useTable = false; // "Use &Substitution Table" rather than printer fonts
    int downloadFormat = 0;
};

// The Fonts page's rules: the record's three fields and the working font
// table, with the face list the page shows (row i of the list is Faces()[i]).
class FontsPageLogic {
public:
    FontsPageLogic(CDriverUIApp& app, FontService& fonts);

    // The page's window is made: dmTTOption follows the flag, and the face
    // list is built, once, from one question to the font service.
    void Create();
    const std::vector<FaceItem>& Faces() const { return m_faces; }

    // The activation: every face's value from the table as it is now.
    FontsView Refresh();
    // The device list position for the face at `row`; 0 for no face.
    int DevicePositionFor(int row) const;

    // The radio buttons: the flag and dmTTOption with it.
    void UseSubstitutionTable(bool use);
    // A device font picked while the face at `row` is selected; -1 for no
    // selection in either list does nothing. Only the face's first entry is
    // written, and only the printer font.
    void WriteMapping(int row, int position);
    void SetDownloadFormat(int value);
    // "Use &Default Substitution" on the working table.
    void UseDefaultSubstitution();
    // Undo beyond the flag and the format the page's fields copy: dmTTOption
    // and the working table from the received one.
    void Undo();

    // Whether the table controls are usable: exactly while the flag is 1.
    static bool UsesTable(const DriverDevMode& devMode);

private:
    DriverDevMode& Record() const { return m_app.WorkingRecord(); }
    void FollowFlag();

    CDriverUIApp& m_app;
    FontService& m_fonts;
    std::vector<FaceItem> m_faces;
};

} // namespace orvante

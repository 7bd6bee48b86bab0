/*
 * Works out the Fonts page's values from the working record and the app's working font table.
 * Create builds the face list once: the table's faces that are installed TrueType families, each
 * tied to the index of its first table entry. Refresh recomputes every face's device position from
 * the table as it stands, and WriteMapping writes a pick back to that first entry. The flag
 * dmUseSubstitutionTable decides dmTTOption through FollowFlag, which runs on create, on each
 * radio pick and on undo.
 */
#include "output/logic/FontsPageLogic.h"

#include "model/DriverDefaults.h"

#include <QCollator>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace orvante {
namespace {

// dmTTOption while the substitution table is in use, and while it is not.
constexpr int kTTOptionTable = 3;
constexpr int kTTOptionPrinterFonts = 2;

// Built once on first use from kDeviceFonts in the same order, so an index into it is a device
// position.
const QStringList& DeviceLabels() {
    static const QStringList labels = [] {
        QStringList all;
        for (const char* name : kDeviceFonts) {
            all.append(QString::fromLatin1(name));
        }
        return all;
    }();
    return labels;
}

// The first entry of each face, searched from the top.
std::unordered_map<std::string, int> FirstEntries(const FontSubstTable& table) {
    std::unordered_map<std::string, int> first;
    first.reserve(static_cast<std::size_t>(table.Count()));
    for (int i = 0; i < table.Count(); ++i) {
        // emplace leaves an existing key alone, so a face listed at entries 2 and 5 maps to 2.
        first.emplace(table.Entry(i).TrueTypeFace(), i);
    }
    return first;
}

} // namespace

// The entry with a null label ends the table.
const Choice kTrueTypeDownloadFormats[] = {
    {0, QT_TRANSLATE_NOOP("Choice", "Bitmap (Type 3)")},
    {1, QT_TRANSLATE_NOOP("Choice", "Adobe (Type 1)")},
    {2, QT_TRANSLATE_NOOP("Choice", "TrueType (Type 42)")},
    {0, nullptr},
};

int DevicePosition(std::string_view deviceFont) {
    const QString name =
        QString::fromLatin1(deviceFont.data(), static_cast<qsizetype>(deviceFont.size()));
    const int position = choice_rules::FirstWithPrefix(DeviceLabels(), name);
    // A negative result from FirstWithPrefix, meaning no match, becomes the soft-font position 0.
    return position < 0 ? kDownloadAsSoftFont : position;
}

std::vector<std::string> InstalledTableFaces(const FontSubstTable& table,
                                             const std::vector<std::string>& trueTypeFamilies,
                                             const QLocale& language) {
    const std::unordered_set<std::string> installed(trueTypeFamilies.begin(),
                                                    trueTypeFamilies.end());
    std::unordered_set<std::string> listed;
    std::vector<std::string> faces;
    for (int i = 0; i < table.Count(); ++i) {
        std::string face = table.Entry(i).TrueTypeFace();
        // Only an exact byte match with an installed family counts, and listed.insert fails for a
        // face seen before, so each face is kept once, from its first occurrence.
        if (installed.contains(face) && listed.insert(face).second) {
            faces.push_back(std::move(face));
        }
    }
    // Without a language (the C locale) the common rules apply rather than code points.
    QCollator collator(language.language() == QLocale::C ? QLocale(QLocale::English) : language);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::pair<QCollatorSortKey, std::string>> keyed;
    keyed.reserve(faces.size());
    for (std::string& face : faces) {
        // One sort key is made per face, so the sort compares keys only.
        keyed.emplace_back(collator.sortKey(QString::fromUtf8(face)), std::move(face));
    }
    std::ranges::sort(keyed, [](const auto& a, const auto& b) {
        const int order = a.first.compare(b.first);
        // Faces the collator ranks equal are ordered by their bytes, so the result does not depend
        // on the table's order.
        return order != 0 ? order < 0 : a.second < b.second;
    });
    faces.clear();
    for (auto& [key, face] : keyed) {
        faces.push_back(std::move(face));
    }
    return faces;
}

FontsPageLogic::FontsPageLogic(CDriverUIApp& app, FontService& fonts)
    : m_app(app), m_fonts(fonts) {}

bool FontsPageLogic::UsesTable(const DriverDevMode& devMode) {
    return devMode.GetInt(Field::dmUseSubstitutionTable) == 1;
}

void FontsPageLogic::FollowFlag() {
    Record().SetInt(Field::dmTTOption,
                    UsesTable(Record()) ? kTTOptionTable : kTTOptionPrinterFonts);
}

void FontsPageLogic::Create() {
    FollowFlag();
    const FontSubstTable& table = m_app.FontTable();
    const std::unordered_map<std::string, int> first = FirstEntries(table);
    m_faces.clear();
    for (std::string& face : InstalledTableFaces(table, m_fonts.TrueTypeFamilies())) {
        // at() cannot miss, since every face from InstalledTableFaces came from this table;
        // positions start as soft font until Refresh.
        const int entry = first.at(face);
        m_faces.push_back({std::move(face), FaceValue(entry, kDownloadAsSoftFont)});
    }
}

FontsView FontsPageLogic::Refresh() {
    const FontSubstTable& table = m_app.FontTable();
    const std::unordered_map<std::string, int> first = FirstEntries(table);
    for (FaceItem& item : m_faces) {
        const auto found = first.find(item.face);
        if (found == first.end()) {
            // A face no longer in the table gets the table's count as its entry, which
            // WriteMapping then leaves unwritten.
            item.value = FaceValue(table.Count(), kDownloadAsSoftFont);
        } else {
            item.value =
                FaceValue(found->second, DevicePosition(table.Entry(found->second).DeviceFont()));
        }
    }
    return {UsesTable(Record()), static_cast<int>(Record().GetInt(Field::dmTrueTypeDownload))};
}

int FontsPageLogic::DevicePositionFor(int row) const {
    if (row < 0 || row >= static_cast<int>(m_faces.size())) {
        return kDownloadAsSoftFont;
    }
    const int position = PositionOf(m_faces[static_cast<std::size_t>(row)].value);
    // A stored position past the device list shows as soft font.
    return position < static_cast<int>(kDeviceFonts.size()) ? position : kDownloadAsSoftFont;
}

void FontsPageLogic::UseSubstitutionTable(bool use) {
    Record().SetInt(Field::dmUseSubstitutionTable, use ? 1 : 0);
    FollowFlag();
}

void FontsPageLogic::WriteMapping(int row, int position) {
    if (row < 0 || row >= static_cast<int>(m_faces.size()) || position < 0 ||
        position >= static_cast<int>(kDeviceFonts.size())) {
        return;
    }
    FaceItem& item = m_faces[static_cast<std::size_t>(row)];
    const int entry = EntryOf(item.value);
    FontSubstTable& table = m_app.FontTable();
    if (entry < table.Count()) {
        // Position 0 stores an empty printer font and any other position stores that device font's
        // name; the item keeps the position even when its entry is past the table.
        table.Entry(entry).SetDeviceFont(
            position > kDownloadAsSoftFont ? kDeviceFonts[static_cast<std::size_t>(position)] : "");
    }
    item.value = FaceValue(entry, position);
}

void FontsPageLogic::SetDownloadFormat(int value) {
    Record().SetInt(Field::dmTrueTypeDownload, value);
}

void FontsPageLogic::UseDefaultSubstitution() {
    ApplyDefaultSubstitutions(m_app.FontTable());
}

void FontsPageLogic::Undo() {
    // dmTTOption is recomputed from the flag as it stands when Undo runs.
    FollowFlag();
    m_app.FontTable().CopyFrom(m_app.ReceivedFontTable());
}

} // namespace orvante

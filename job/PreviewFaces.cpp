/*
 * Resolves a preview screen face to an installed font family through fontconfig, and builds the
 * QFont a preview text is drawn with. InstalledPreviewFamily caches one match per face for the run
 * and asks MatchFamily only on a miss. MatchFamily hands fontconfig the face's whole family list.
 * PreviewFont then sets pixel height, weight and slant on the resolved family.
 */
#include "job/PreviewFaces.h"

#include "job/logic/PreviewGeometry.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <string>

namespace orvante {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// When the pattern cannot be made or nothing matches, the second family in the list is returned,
// or an empty string if the list has fewer than two entries.
QString MatchFamily(const QStringList& families) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return families.value(1);
    }
    for (const QString& family : families) {
        const QByteArray name = family.toUtf8();
        FcPatternAddString(pattern.get(), FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(name.constData()));
    }
    // Substitution runs before FcFontMatch so that configured aliases and default attributes take
    // part in the match.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    FcChar8* matched = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FAMILY, 0, &matched) == FcResultMatch) {
        return QString::fromUtf8(reinterpret_cast<const char*>(matched));
    }
    // No font configuration at all: let the toolkit try the stand-in by name.
    return families.value(1);
}

} // namespace

QString InstalledPreviewFamily(std::string_view screenFace) {
    // Matching costs far more than a picture; the installed fonts do not change during a run.
    static std::map<std::string, QString, std::less<>> s_matched;
    // std::less<> lets find look up the string_view directly, so a std::string is built only when
    // a new face is stored.
    auto found = s_matched.find(screenFace);
    if (found == s_matched.end()) {
        found =
            s_matched.emplace(std::string(screenFace), MatchFamily(PreviewFaceFamilies(screenFace)))
                .first;
    }
    return found->second;
}

QFont PreviewFont(std::string_view screenFace, int pixelHeight, int weight, bool italic) {
    QFont font(InstalledPreviewFamily(screenFace));
    font.setPixelSize(pixelHeight);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(italic);
    return font;
}

} // namespace orvante

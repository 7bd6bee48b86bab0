#include "platform/fonts/FontconfigService.h"

#include <cstring>
#include <fontconfig/fontconfig.h>

namespace orvante {
namespace {

// fontconfig's name for the format of TrueType outlines (also inside an
// OpenType file or a collection); CFF, Type 1 and bitmap fonts say otherwise.
constexpr const char* kTrueTypeFormat = "TrueType";

const char* Text(const FcChar8* text) {
    return reinterpret_cast<const char*>(text);
}

} // namespace

// The process's own configuration, which the toolkit's fonts have loaded already: loading a
// second copy would parse every configuration file and scan the font cache again.
FontconfigService::FontconfigService() : m_config(FcConfigReference(nullptr)) {}

FontconfigService::FontconfigService(const std::string& configFile) : m_config(FcConfigCreate()) {
    if (!m_config) {
        throw FontconfigError("fontconfig could not make a configuration");
    }
    const auto* file = reinterpret_cast<const FcChar8*>(configFile.c_str());
    if (!FcConfigParseAndLoad(m_config, file, FcTrue)) {
        FcConfigDestroy(m_config);
        throw FontconfigError("fontconfig could not load " + configFile);
    }
    if (!FcConfigBuildFonts(m_config)) {
        FcConfigDestroy(m_config);
        throw FontconfigError("fontconfig could not scan the fonts of " + configFile);
    }
}

FontconfigService::~FontconfigService() {
    if (m_config) {
        FcConfigDestroy(m_config);
    }
}

std::vector<std::string> FontconfigService::TrueTypeFamilies() {
    std::vector<std::string> families;
    if (!m_config) {
        return families;
    }
    // An empty pattern lists every font; asking for the family and the format
    // only lets fontconfig fold the styles of a family into one answer. No
    // substitution takes place: a list never adds look-alikes.
    FcPattern* everything = FcPatternCreate();
    FcObjectSet* asked = FcObjectSetBuild(FC_FAMILY, FC_FONTFORMAT, nullptr);
    FcFontSet* fonts = (everything && asked) ? FcFontList(m_config, everything, asked) : nullptr;
    if (fonts) {
        for (int i = 0; i < fonts->nfont; ++i) {
            const FcPattern* font = fonts->fonts[i];
            FcChar8* format = nullptr;
            if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch ||
                std::strcmp(Text(format), kTrueTypeFormat) != 0) {
                continue;
            }
            FcChar8* family = nullptr;
            for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
                families.emplace_back(Text(family));
            }
        }
        FcFontSetDestroy(fonts);
    }
    if (asked) {
        FcObjectSetDestroy(asked);
    }
    if (everything) {
        FcPatternDestroy(everything);
    }
    return families;
}

std::unique_ptr<FontService> MachineFontService() {
    return std::make_unique<FontconfigService>();
}

} // namespace orvante

#pragma once

#include <string>
#include <vector>

namespace orvante {

// What the Fonts page needs to know of the machine's fonts.
class FontService {
public:
    virtual ~FontService() = default;

    // Every family name of every installed TrueType font, spelt exactly as the
    // font names itself (UTF-8); a font with several names gives each of them.
    // No look-alikes: a family is there only when a font carries that name.
    virtual std::vector<std::string> TrueTypeFamilies() = 0;
};

} // namespace orvante

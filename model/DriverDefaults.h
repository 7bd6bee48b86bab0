#pragma once

#include "model/DriverDevMode.h"
#include "model/FontSubstTable.h"

#include <array>
#include <string_view>

namespace orvante {

struct DefaultSubstitution {
    std::string_view trueTypeFace;
    std::string_view printerFont;
};

// The driver's built-in substitutions, searched from the top: first match wins.
inline constexpr std::array<DefaultSubstitution, 17> kDefaultSubstitutions = {{
    {"Arial", "Helvetica"},
    {"Times New Roman", "Times"},
    {"Courier New", "Courier"},
    {"Symbol", "Symbol"},
    {"Arial Narrow", "Helvetica-Narrow"},
    {"Book Antiqua", "Palatino"},
    {"Bookman Old Style", "Bookman"},
    {"Century Schoolbook", "NewCenturySchlbk"},
    {"Century Gothic", "AvanteGarde"},
    {"Monotype Corsiva", "ZapfChancery"},
    {"Monotype Sorts", "ZapfDingbats"},
    {"Century Schoolbook SWA", "NewCenturySchlbk"},
    {"ITC Avant Garde SWA", "AvanteGarde"},
    {"ITC Bookman SWA", "Bookman"},
    {"ITC Zapf Chancery SWA", "ZapfChancery"},
    {"ITC Zapf Dingbats SWA", "ZapfDingbats"},
    {"Zapf Calligraphic 801", "Palatino"},
}};

// Writes the shipped defaults into the record, field by field in offset order.
// The fields the driver supplies (the printer name and the header's sizes and
// mask, the destination text) and slots 0 and 28 of the per-source tables keep
// what they hold.
void ApplyDriverDefaults(DriverDevMode& devMode);

// Rewrites every in-use entry's printer font from the built-in list (exact,
// case-sensitive face match); a face without a match is downloaded.
void ApplyDefaultSubstitutions(FontSubstTable& table);

} // namespace orvante

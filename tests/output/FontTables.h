#pragma once

#include "model/FontSubstTable.h"

#include <string>
#include <utility>
#include <vector>

namespace orvante::test {

// A font table as a driver sends it: one entry per pair of TrueType face and
// printer font, every slot in use.
inline FontSubstTable MakeFontTable(const std::vector<std::pair<std::string, std::string>>& rows) {
    FontSubstTable table(static_cast<int>(rows.size()));
    table.SetCount(table.Capacity());
    for (int i = 0; i < table.Count(); ++i) {
        table.Entry(i).SetTrueTypeFace(rows[static_cast<std::size_t>(i)].first);
        table.Entry(i).SetDeviceFont(rows[static_cast<std::size_t>(i)].second);
    }
    return table;
}

} // namespace orvante::test

#pragma once

#include "model/DriverDevMode.h"
#include "model/FontSubstTable.h"

#include <string>
#include <vector>

namespace orvante {

// Readable forms for people: one line per field, by name, in offset order.
// Numbers in decimal (dmSignature also in hex), texts quoted, arrays as lists.
std::string DumpRecord(const DriverDevMode& devMode);
std::string DumpFontTable(const FontSubstTable& table);

// One line per element that differs, "name[index]: old -> new".
std::vector<std::string> DiffRecords(const DriverDevMode& before, const DriverDevMode& after);
// One line per entry whose printer font differs, and a line when the counts do.
std::vector<std::string> DiffFontTables(const FontSubstTable& before, const FontSubstTable& after);

} // namespace orvante

#pragma once

namespace orvante {

// Loads one of the program's modules, the part of a program that only some runs need, and
// returns its entry point entryName. The module is looked for beside the program, then in
// the installed module folder, and is never unloaded. When it cannot be loaded, the result
// is null and "<failure>: <reasons>" is written to standard error.
void* LoadModuleEntry(const char* moduleName, const char* entryName, const char* failure);

} // namespace orvante

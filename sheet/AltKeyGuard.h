#pragma once

namespace orvante {

// Makes an Alt+key that no mnemonic takes do nothing anywhere in the program: without it a
// list picks the item that begins with the letter and a text field types it. Safe to call more
// than once; needs a QApplication.
void InstallAltKeyGuard();

} // namespace orvante

#pragma once

namespace orvante {

// Makes every combo box of the program answer assistive technology with its accessible name
// (or its buddy label's text) as its name and its current text as its value. On Linux Qt
// reports the current text as a combo box's name, so lists without a label of their own (the
// Paper page's three special-page sources) would all be read alike. Safe to call more than
// once; needs a QApplication.
void InstallComboBoxAccessible();

} // namespace orvante

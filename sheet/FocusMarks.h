#pragma once

namespace orvante {

// Makes every focus stop show that it has the keyboard focus: the program's style draws a
// focus frame round a focused list or read-only text (an empty list has no current item to
// mark) and inside a focused default button (whose default frame hides the usual mark). Safe
// to call more than once; needs a QApplication.
void InstallFocusMarks();

} // namespace orvante

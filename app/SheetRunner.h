#pragma once

#include <functional>

namespace orvante {

class CDriverUIApp;
class FontConfigurationLoad;
class PageCatalog;

// Builds the sheet over the application object's settings and runs it
// modally: transient for the driver's window when there is one on X11, and
// ended as if cancelled when the driver goes away. Returns the sheet's result.
int RunDriverSheet(CDriverUIApp& app, const PageCatalog& catalog);

// A whole run of the program over app: the driver's settings, the sheet, then
// the answer to the driver. What a shown sheet needs whatever the settings is
// made while they come: the toolkit's font list, on the thread of fonts, which
// has been loading the font configuration since the program started; then a
// tab title measured on this thread between the driver's calls, which loads the
// sheet font's face and readies the shaping of its text. sheetStarts,
// when given, is called as the sheet is about to run. fonts has been waited for
// on return.
void RunDriverProgram(CDriverUIApp& app, const PageCatalog& catalog, FontConfigurationLoad& fonts,
                      const std::function<void()>& sheetStarts = {});

} // namespace orvante

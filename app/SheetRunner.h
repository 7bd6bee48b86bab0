#pragma once

namespace orvante {

class CDriverUIApp;
class FontConfigurationLoad;
class PageCatalog;

// Builds the sheet over the application object's settings and runs it
// modally: transient for the driver's window when there is one on X11, and
// ended as if cancelled when the driver goes away. Returns the sheet's result.
int RunDriverSheet(CDriverUIApp& app, const PageCatalog& catalog);

// What the sheet's first layout needs whatever the settings: the font database
// and the sheet's font, loaded while the driver connects, over the font
// configuration that fonts has been loading since the program started.
void PrepareDriverSheet(FontConfigurationLoad& fonts);

} // namespace orvante

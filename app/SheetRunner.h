#pragma once

namespace orvante {

class CDriverUIApp;
class FontConfigurationLoad;
class PageCatalog;

// Builds the sheet over the application object's settings and runs it
// modally: transient for the driver's window when there is one on X11, and
// ended as if cancelled when the driver goes away. Returns the sheet's result.
int RunDriverSheet(CDriverUIApp& app, const PageCatalog& catalog);

// What the sheet's first layout needs whatever the settings, while the driver
// connects: the toolkit's font list, made by fonts' thread over the
// configuration it has been loading since the program started, then the sheet
// font's face, loaded by this thread while it waits for the driver. Wait for
// fonts before the sheet is made.
void PrepareDriverSheet(FontConfigurationLoad& fonts);

} // namespace orvante

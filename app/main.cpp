// dorived: the settings companion of the ORVANTE printer driver. The driver
// starts it without arguments and talks to it on the session bus.
#include "app/Pages.h"
#include "app/SheetRunner.h"
#include "link/DriverUIApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    orvante::CDriverUIApp app;
    const orvante::PageCatalog catalog = orvante::MakeDriverPageCatalog();
    app.InitInstance(
        [&catalog](orvante::CDriverUIApp& self) { return orvante::RunDriverSheet(self, catalog); },
        orvante::PrepareDriverSheet);
    app.ExitInstance();
    return 0;
}

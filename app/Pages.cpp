#include "app/Pages.h"

#include "sheet/AboutPg.h"

namespace orvante {

PageCatalog MakeDriverPageCatalog() {
    PageCatalog catalog;
    catalog.Add<CAboutPg>();
    return catalog;
}

} // namespace orvante

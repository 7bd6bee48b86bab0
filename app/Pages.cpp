#include "app/Pages.h"

#include "paper/PaperPage.h"
#include "sheet/AboutPg.h"

namespace orvante {

PageCatalog MakeDriverPageCatalog() {
    PageCatalog catalog;
    catalog.Add<CPaperPage>();
    catalog.Add<CAboutPg>();
    return catalog;
}

} // namespace orvante

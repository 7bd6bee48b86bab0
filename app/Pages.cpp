#include "app/Pages.h"

#include "paper/PaperPage.h"
#include "sheet/AboutPg.h"
#include "snmp/widgets/ConsumePg.h"

namespace orvante {

PageCatalog MakeDriverPageCatalog() {
    PageCatalog catalog;
    catalog.Add<CPaperPage>();
    catalog.Add<CConsumePg>();
    catalog.Add<CAboutPg>();
    return catalog;
}

} // namespace orvante

#include "app/Pages.h"

#include "sheet/AboutPg.h"
#include "snmp/widgets/ConsumePg.h"

namespace orvante {

PageCatalog MakeDriverPageCatalog() {
    PageCatalog catalog;
    catalog.Add<CConsumePg>();
    catalog.Add<CAboutPg>();
    return catalog;
}

} // namespace orvante

/*
 * Builds the page catalog the sheet is made from by registering each page class with a templated
 * Add. Adding a page means one more call here.
 */
#include "app/Pages.h"

#include "color/ColorPg.h"
#include "color/ImagePg.h"
#include "job/GeneralPg.h"
#include "output/FontsPg.h"
#include "output/OutputPage.h"
#include "paper/MultiImage.h"
#include "paper/PaperPage.h"
#include "sheet/AboutPg.h"
#include "snmp/widgets/ConsumePg.h"
#include "snmp/widgets/Settings.h"

namespace orvante {

PageCatalog MakeDriverPageCatalog() {
    PageCatalog catalog;
    catalog.Add<CGeneralPg>();
    catalog.Add<CPaperPage>();
    catalog.Add<CColorPg>();
    catalog.Add<COutputPg>();
    catalog.Add<CImagePg>();
    catalog.Add<CMultiImage>();
    catalog.Add<CConsumePg>();
    catalog.Add<CFontsPg>();
    catalog.Add<CSettings>();
    catalog.Add<CAboutPg>();
    return catalog;
}

} // namespace orvante

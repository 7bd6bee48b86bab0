#pragma once

#include "sheet/PageCatalog.h"

namespace orvante {

// Every page class this build has. A new page is one line here (and its
// library in app/CMakeLists.txt).
PageCatalog MakeDriverPageCatalog();

} // namespace orvante

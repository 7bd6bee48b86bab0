#pragma once

#include <QPixmap>

namespace orvante {

// The Job page's small pictures, drawn by the program: the stacks of a
// collated or uncollated job, and one picture for each quick colour choice
// (0..5) with one shared by every stored colour profile (6).
QPixmap CollationIcon(bool collated);
QPixmap QuickColorIcon(int setup);

} // namespace orvante

#pragma once

#include "sheet/DrawnPicture.h"

namespace orvante {

// The Job page's small pictures, drawn by the program: the stacks of a
// collated or uncollated job, and one picture for each quick colour choice
// (0..5) with one shared by every stored colour profile (6).
//
// The collation picture is drawn in whole pixels of its 32 by 32 design, in the palette's
// text and field colours, and enlarged pixel by pixel for the screen's scale: its lines stay
// as sharp at 1.5 and 2 times as at 1. The colour pictures are drawn at the screen's scale.
PictureDrawing CollationIcon(bool collated);
PictureDrawing QuickColorIcon(int setup);

// The collation picture's design: 32 by 32 pixels, at 1 times.
QImage CollationDesign(bool collated, const QPalette& palette);

} // namespace orvante

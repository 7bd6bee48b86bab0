#pragma once

#include <QIcon>

namespace orvante {

// The pictures on the Color page's four configuration buttons, drawn here so
// the program ships no image files: configuration 0 Automatic, 1 Graphics,
// 3 Photographic, 4 Text.
QIcon ColorConfigurationPicture(int setup);

} // namespace orvante

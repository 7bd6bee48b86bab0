#pragma once

#include <QFont>
#include <QString>
#include <string_view>

namespace orvante {

// The installed family fontconfig picks for a preview screen face from its
// family list (PreviewFaceFamilies): the face itself where installed, else its
// closest stand-in. Asked once per face and run.
QString InstalledPreviewFamily(std::string_view screenFace);

// The font a preview text is drawn with: the installed family, pixel height,
// weight (400, 500 or 900) and slant.
QFont PreviewFont(std::string_view screenFace, int pixelHeight, int weight, bool italic);

} // namespace orvante

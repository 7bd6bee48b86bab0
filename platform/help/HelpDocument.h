#pragma once

#include <QString>
#include <QUrl>

namespace orvante {

// The help document beside the program, named like it with ".html".
QString HelpDocumentPath();

// The topic of a help context inside the document; context 0 is the index.
QString HelpTopicAnchor(int context);
QUrl HelpTopicUrl(const QString& documentPath, int context);

} // namespace orvante

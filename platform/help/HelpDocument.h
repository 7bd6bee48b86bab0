#pragma once

#include <QString>
#include <QUrl>

namespace orvante {

// The help document, named like the program with ".html": beside the program (a build
// folder), else in the installed data folder relative to the program.
QString HelpDocumentPath();

// The topic of a help context inside the document; context 0 is the index.
QString HelpTopicAnchor(int context);
QUrl HelpTopicUrl(const QString& documentPath, int context);

} // namespace orvante

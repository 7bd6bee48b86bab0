#include "platform/help/HelpDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace orvante {

QString HelpDocumentPath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return program.absolutePath() + QLatin1Char('/') + program.completeBaseName() +
           QStringLiteral(".html");
}

QString HelpTopicAnchor(int context) {
    return QStringLiteral("context-%1").arg(context);
}

QUrl HelpTopicUrl(const QString& documentPath, int context) {
    QUrl url = QUrl::fromLocalFile(documentPath);
    if (context != 0) {
        url.setFragment(HelpTopicAnchor(context));
    }
    return url;
}

} // namespace orvante

/*
 * Finds the help HTML named after the running program, first in the program's own folder and then
 * in the data folder relative to it. Builds a file URL whose fragment selects a topic.
 */
#include "platform/help/HelpDocument.h"

#include "platform/version/ProjectVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvante {

QString HelpDocumentPath() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix, so /opt/x/dorived gives dorived.html and
    // a.b.exe gives a.b.html.
    const QString name = program.completeBaseName() + QStringLiteral(".html");
    const QString beside = program.absolutePath() + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside)) {
        return beside;
    }
    const QString installed =
        QDir::cleanPath(program.absolutePath() + QLatin1Char('/') +
                        QLatin1String(kDataFolderFromProgram) + QLatin1Char('/') + name);
    // Neither there: name the build's place, where a missing document is reported.
    return QFileInfo::exists(installed) ? installed : beside;
}

QString HelpTopicAnchor(int context) {
    return QStringLiteral("context-%1").arg(context);
}

QUrl HelpTopicUrl(const QString& documentPath, int context) {
    QUrl url = QUrl::fromLocalFile(documentPath);
    // Context 0 gets no fragment, so the document opens at its top.
    if (context != 0) {
        url.setFragment(HelpTopicAnchor(context));
    }
    return url;
}

} // namespace orvante

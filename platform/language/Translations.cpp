/*
 * Locates the folder of .qm files, derives the available languages from their names, and installs
 * one language's own and toolkit translators. InstallTranslations chooses the language and parents
 * a Translations object to the application, so it lives for the rest of the run. Load and Remove
 * keep the installed flags matching what is actually installed on the application.
 */
#include "platform/language/Translations.h"

#include "platform/language/SessionLanguage.h"
#include "platform/version/ProjectVersion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace orvante {
namespace {

// sizeof counts the terminating NUL, hence the minus one below.
constexpr char kPrefix[] = "dorived_";

} // namespace

QString TranslationsFolder() {
    const QString program = QCoreApplication::applicationDirPath();
    const QString beside = program + QStringLiteral("/translations");
    // The folder beside the program wins only if it exists; the installed path is returned without
    // a check.
    if (QFileInfo(beside).isDir()) {
        return beside;
    }
    return QDir::cleanPath(program + QLatin1Char('/') + QLatin1String(kDataFolderFromProgram) +
                           QStringLiteral("/translations"));
}

QStringList AvailableLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(TranslationsFolder())
            .entryList({QLatin1String(kPrefix) + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // "dorived_de.qm": mid(8) gives "de.qm", and chopped(3) removes ".qm", leaving "de".
        languages.append(file.mid(qsizetype(sizeof kPrefix) - 1).chopped(3));
    }
    return languages;
}

Translations::~Translations() {
    Remove();
}

void Translations::Remove() {
    // Owned by the application, it goes after the application's own end, which drops them.
    if (!QCoreApplication::instance()) {
        // With no application there is nothing to remove from, so only the flags are cleared.
        m_ownInstalled = m_toolkitInstalled = false;
        return;
    }
    if (m_ownInstalled) {
        QCoreApplication::removeTranslator(&m_own);
    }
    if (m_toolkitInstalled) {
        QCoreApplication::removeTranslator(&m_toolkit);
    }
    m_ownInstalled = m_toolkitInstalled = false;
}

bool Translations::Load(const QString& language) {
    // Clearing first keeps a second Load from leaving the previous language installed.
    Remove();
    // If the own translation fails to load, nothing is installed and the call returns false.
    if (!m_own.load(QLatin1String(kPrefix) + language, TranslationsFolder())) {
        return false;
    }
    m_ownInstalled = QCoreApplication::installTranslator(&m_own);
    // Without the toolkit's translations its buttons stay English; the rest is translated.
    if (m_toolkit.load(QStringLiteral("qtbase_") + language,
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        m_toolkitInstalled = QCoreApplication::installTranslator(&m_toolkit);
    }
    // The result depends on the own translator alone; a missing toolkit file does not fail the
    // call.
    return m_ownInstalled;
}

QString InstallTranslations(QCoreApplication& application) {
    const QString language = ChooseLanguage(SessionLocaleFromEnvironment(), AvailableLanguages());
    if (language.isEmpty()) {
        return {};
    }
    // Parenting to the application makes the application delete the object; on failure it is
    // deleted here.
    auto* translations = new Translations(&application);
    if (!translations->Load(language)) {
        delete translations;
        return {};
    }
    return language;
}

} // namespace orvante

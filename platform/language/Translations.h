#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

namespace orvante {

// The folder of the programs' own translations (dorived_LANG.qm): "translations" beside the
// program (a build folder), else in the installed data folder relative to the program.
QString TranslationsFolder();

// The languages the folder holds translations for ("de", "fr", ...).
QStringList AvailableLanguages();

// One language's translations, the programs' own and the toolkit's (its standard dialogs and
// buttons), installed while the object lives.
class Translations : public QObject {
public:
    explicit Translations(QObject* parent = nullptr) : QObject(parent) {}
    ~Translations() override;
    // False when the programs' own translation of `language` cannot be loaded; English then.
    bool Load(const QString& language);

private:
    void Remove();

    QTranslator m_own;
    QTranslator m_toolkit;
    bool m_ownInstalled = false;
    bool m_toolkitInstalled = false;
};

// Installs the translations of the session's language for the rest of the run. Returns the
// language chosen, empty for English, which needs none.
QString InstallTranslations(QCoreApplication& application);

} // namespace orvante

#pragma once

#include <QString>
#include <QStringList>

namespace orvante {

// The session's language settings, as the environment holds them.
struct SessionLocale {
    QString language;   // LANGUAGE: a colon list of preferences
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG
};

SessionLocale SessionLocaleFromEnvironment();

// The language the windows speak, one of `available` (two-letter codes such as "de"), or
// empty for English. The messages locale is the first set of LC_ALL, LC_MESSAGES and LANG;
// under the C (POSIX) locale, or with none set, the windows speak English and LANGUAGE is
// ignored, as gettext does. Otherwise LANGUAGE's entries come first, then the messages
// locale: the first whose language is English or available wins.
QString ChooseLanguage(const SessionLocale& session, const QStringList& available);

} // namespace orvante

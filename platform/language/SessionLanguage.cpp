/*
 * Picks a window language from the locale environment. The first non-empty value of LC_ALL,
 * LC_MESSAGES and LANG decides whether translation applies at all. Then LANGUAGE's entries,
 * followed by that locale, are tried in order against the available codes.
 */
#include "platform/language/SessionLanguage.h"

namespace orvante {
namespace {

// "de_AT.UTF-8@euro" -> "de".
QString LanguageOf(const QString& entry) {
    qsizetype end = 0;
    // Stops at the first separator, so "pt-BR" gives "pt" and "C" gives "c".
    while (end < entry.size() && entry[end] != QLatin1Char('_') && entry[end] != QLatin1Char('.') &&
           entry[end] != QLatin1Char('@') && entry[end] != QLatin1Char('-')) {
        ++end;
    }
    return entry.left(end).toLower();
}

bool IsPosixLocale(const QString& locale) {
    return locale.isEmpty() || locale == QLatin1String("C") || locale == QLatin1String("POSIX") ||
           locale.startsWith(QLatin1String("C."));
}

} // namespace

SessionLocale SessionLocaleFromEnvironment() {
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

QString ChooseLanguage(const SessionLocale& session, const QStringList& available) {
    QString messages = session.lcAll;
    if (messages.isEmpty()) {
        messages = session.lcMessages;
    }
    if (messages.isEmpty()) {
        messages = session.lang;
    }
    if (IsPosixLocale(messages)) {
        return {};
    }
    // SkipEmptyParts drops gaps such as those in "de::fr".
    QStringList wanted = session.language.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    wanted.append(messages);
    for (const QString& entry : wanted) {
        const QString language = LanguageOf(entry);
        // English ends the search even when a later entry is available: "en:de" yields English.
        if (language == QLatin1String("en")) {
            return {};
        }
        if (available.contains(language)) {
            return language;
        }
    }
    // No entry matched, so the windows stay English.
    return {};
}

} // namespace orvante

// Which language the windows speak, from the session's settings.
#include "platform/language/SessionLanguage.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

// One row of the table: a label printed when the row fails, the four session settings, and the
// expected language code.
struct Case {
    const char* what;
    SessionLocale session;
    const char* expected; // "" for English
};

// Only these three have translations; any other language, English included, gives the empty
// string.
const QStringList kAvailable = {QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")};

// The parameters follow the order of SessionLocale's fields: LANGUAGE, LC_ALL, LC_MESSAGES, then
// LANG.
SessionLocale Session(const char* language, const char* lcAll, const char* lcMessages,
                      const char* lang) {
    return {QString::fromLatin1(language), QString::fromLatin1(lcAll),
            QString::fromLatin1(lcMessages), QString::fromLatin1(lang)};
}

TEST(SessionLanguage, FollowsTheSessionInTheUsualOrder) {
    // The rows fix the precedence. LANGUAGE's first entry with a translation wins, then LC_ALL,
    // LC_MESSAGES and LANG. An English entry met first stops the search. A C, POSIX or C.UTF-8
    // locale, or no locale at all, gives English whatever LANGUAGE holds.
    const Case cases[] = {
        {"LANG alone", Session("", "", "", "de_DE.UTF-8"), "de"},
        {"LANG with a modifier", Session("", "", "", "fr_BE.UTF-8@euro"), "fr"},
        {"LANG without a country", Session("", "", "", "es"), "es"},
        {"LC_MESSAGES before LANG", Session("", "", "fr_FR.UTF-8", "de_DE.UTF-8"), "fr"},
        {"LC_ALL before both", Session("", "es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"), "es"},
        {"LANGUAGE before the locale", Session("fr", "", "", "de_DE.UTF-8"), "fr"},
        {"LANGUAGE before LC_ALL", Session("es_ES", "de_DE.UTF-8", "", ""), "es"},
        {"LANGUAGE's first available entry", Session("it:pt_BR:de:fr", "", "", "it_IT.UTF-8"),
         "de"},
        {"LANGUAGE's entries all unavailable: the locale", Session("it:nl", "", "", "fr_FR.UTF-8"),
         "fr"},
        {"English first in LANGUAGE", Session("en_GB:de", "", "", "de_DE.UTF-8"), ""},
        {"English locale", Session("", "", "", "en_US.UTF-8"), ""},
        {"another language: English", Session("", "", "", "it_IT.UTF-8"), ""},
        {"nothing set: English", Session("", "", "", ""), ""},
        {"C locale: English, LANGUAGE ignored", Session("de", "C", "", "de_DE.UTF-8"), ""},
        {"POSIX locale: English", Session("fr", "", "POSIX", ""), ""},
        {"C.UTF-8 locale: English", Session("es", "", "", "C.UTF-8"), ""},
        {"LANGUAGE alone, no locale: English", Session("de", "", "", ""), ""},
        {"letter case of the language", Session("", "", "", "DE_de.UTF-8"), "de"},
        {"empty entries of LANGUAGE skipped", Session("::fr:", "", "", "de_DE.UTF-8"), "fr"},
    };
    // Each failing row prints its label, and EXPECT_EQ goes on to the next, so one run reports
    // every failing row.
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(c.session, kAvailable), QString::fromLatin1(c.expected)) << c.what;
    }
}

TEST(SessionLanguage, OnlyLanguagesWithATranslation) {
    // With no translations at all, even a matching locale gives an empty result. The second call
    // skips de because only fr is offered.
    EXPECT_EQ(ChooseLanguage(Session("", "", "", "de_DE.UTF-8"), {}), QString());
    EXPECT_EQ(ChooseLanguage(Session("de:fr", "", "", "de_DE.UTF-8"), {QStringLiteral("fr")}),
              QStringLiteral("fr"));
}

} // namespace
} // namespace orvante

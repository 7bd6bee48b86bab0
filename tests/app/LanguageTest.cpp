// The sheet in another language: every text a person reads on every page is translated but
// data (names the record or the stores keep, numbers), and the lists carry the same values.
#include "app/Pages.h"
#include "platform/language/Translations.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/FileChecks.h"
#include "sheet/RangeCheck.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QXmlStreamReader>
#include <QtTest>

namespace orvante {
namespace {

// Lists whose entries are data: watermark and colour profile names, font names. They read the
// same in every language (their own names and descriptions are translated).
const QSet<QString> kDataControls = {QStringLiteral("watermarkCombo"), QStringLiteral("nameCombo"),
                                     QStringLiteral("faceList"), QStringLiteral("deviceList")};

// Where a text shows: the control's object names from the sheet down, and what of it.
QString Where(const QWidget* widget, const QWidget* sheet, const QString& what) {
    // Walks up from the widget and stops below the sheet, prepending each object name. An
    // "okButton" inside "buttons" asked for "text" gives the key "buttons/okButton text".
    QStringList path;
    for (const QWidget* up = widget; up && up != sheet; up = up->parentWidget()) {
        path.prepend(up->objectName());
    }
    return path.join(QLatin1Char('/')) + QLatin1Char(' ') + what;
}

// Every text the sheet shows or reads out, on every page, by where it shows.
QMap<QString, QString> SheetTexts(CDriverSheet& sheet) {
    // Empty texts are left out. Two widgets with the same path and kind of text share a key, and
    // the later one found wins.
    QMap<QString, QString> texts;
    const auto add = [&](const QWidget* widget, const QString& what, const QString& text) {
        if (!text.isEmpty()) {
            texts.insert(Where(widget, &sheet, what), text);
        }
    };
    // The window title is stored even when empty, so the key is always present.
    texts.insert(QStringLiteral("window title"), sheet.windowTitle());
    for (int i = 0; i < CDriverSheet::kPageCount; ++i) {
        // Each tab is made current in turn, so that every page has been shown before its widgets
        // are gathered below.
        sheet.Tabs()->setCurrentIndex(i);
        add(sheet.Tabs(), QStringLiteral("tab %1").arg(i), sheet.Tabs()->tabText(i));
    }
    for (QWidget* widget : sheet.findChildren<QWidget*>()) {
        // Qt's own inner widgets are skipped.
        if (widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        add(widget, QStringLiteral("name"), widget->accessibleName());
        add(widget, QStringLiteral("description"), widget->accessibleDescription());
        add(widget, QStringLiteral("tip"), widget->toolTip());
        // The casts are tried in order, and only the first that matches adds its text.
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(widget, QStringLiteral("text"), button->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            add(widget, QStringLiteral("text"), label->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(widget, QStringLiteral("title"), group->title());
        } else if (auto* bar = qobject_cast<QProgressBar*>(widget); bar && bar->isTextVisible()) {
            add(widget, QStringLiteral("text"), bar->text());
        } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
            for (int item = 0; item < list->count(); ++item) {
                // The value gets an "=" in front, so an entry with empty data still adds a key and
                // a change in its data shows.
                add(widget, QStringLiteral("item %1").arg(item), list->itemText(item));
                // The value an entry writes: the same in every language.
                add(widget, QStringLiteral("value %1").arg(item),
                    QStringLiteral("=%1").arg(list->itemData(item).toString()));
            }
        } else if (auto* items = qobject_cast<QListWidget*>(widget)) {
            for (int item = 0; item < items->count(); ++item) {
                add(widget, QStringLiteral("item %1").arg(item), items->item(item)->text());
            }
        }
    }
    return texts;
}

// The texts a translation keeps as they are on purpose (names, units, "OK"): its entries
// whose translation is their source.
QSet<QString> KeptAsTheyAre(const QString& language) {
    // Reads the .ts source file for the language. A missing file aborts the run.
    QFile file(QStringLiteral(ORVANTE_TRANSLATION_SOURCES "/dorived_%1.ts").arg(language));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read %s", qPrintable(file.fileName()));
    }
    QSet<QString> kept;
    QXmlStreamReader ts(&file);
    QString source;
    // readNextStartElement returns false at end tags. The second condition keeps the loop going
    // through them until the document ends.
    while (ts.readNextStartElement() || !ts.atEnd()) {
        if (!ts.isStartElement()) {
            continue;
        }
        if (ts.name() == QLatin1String("source")) {
            // Remembers each message's source, so the translation that follows can be compared
            // with it.
            source = ts.readElementText();
        } else if (ts.name() == QLatin1String("translation")) {
            if (ts.readElementText() == source) {
                kept.insert(source);
            }
        } else if (ts.name() != QLatin1String("TS") && ts.name() != QLatin1String("context") &&
                   ts.name() != QLatin1String("message")) {
            // Skips other elements whole, children included, so their texts are never taken for a
            // source.
            ts.skipCurrentElement();
        }
    }
    return kept;
}

// A text in which nothing is to translate: numbers, units and signs only.
bool HasNoWords(const QString& text) {
    // Any run of two or more letters counts as a word. "dpi" is removed first, so "1200 dpi" and
    // "210 x 297" have no words.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    return !word.match(QString(text).remove(QStringLiteral("dpi"))).hasMatch();
}

} // namespace

// The sheet opens on the job tab, with the pages from the driver page catalogue.
class LanguageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    LanguageTest() : PageTestFixture(kJobTab, MakeDriverPageCatalog()) {}

private:
    QMap<QString, QString> TextsIn(const QString& language) {
        // The loaded translation lasts only as long as this object. An empty language loads none,
        // which gives English. The texts are therefore gathered before it goes out of scope.
        Translations translations;
        if (!language.isEmpty() && !translations.Load(language)) {
            qFatal("no %s translation in %s", qPrintable(language),
                   qPrintable(TranslationsFolder()));
        }
        OpenSheet(MakeDriverDefaultSettings());
        QMap<QString, QString> texts = SheetTexts(*m_sheet);
        CloseWindow();
        return texts;
    }

private slots:
    void everyTextIsTranslatedButData_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << "de";
        QTest::newRow("French") << "fr";
        QTest::newRow("Spanish") << "es";
    }
    // The same keys must appear in both languages, so the two runs built the same widgets.
    void everyTextIsTranslatedButData() {
        QFETCH(QString, language);
        const QMap<QString, QString> english = TextsIn(QString());
        const QMap<QString, QString> translated = TextsIn(language);
        QCOMPARE(translated.keys(), english.keys());
        QVERIFY(english.size() > 500);

        const QSet<QString> kept = KeptAsTheyAre(language);
        QStringList untranslated;
        QStringList changedData;
        int data = 0;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString& text = translated.value(it.key());
            // A text is data when it is an entry of a data list or any list value. Data must stay
            // the same, and everything else must change.
            const bool isData =
                std::any_of(kDataControls.begin(), kDataControls.end(),
                            [&](const QString& name) {
                                return it.key().contains(name + QStringLiteral(" item "));
                            }) ||
                it.key().contains(QLatin1String(" value "));
            if (isData) {
                ++data;
                if (text != it.value()) {
                    changedData << it.key() + QStringLiteral(": ") + it.value() +
                                       QStringLiteral(" -> ") + text;
                }
                continue;
            }
            // The toolkit's OK reads OK in these languages.
            const bool sameOnPurpose =
                HasNoWords(text) || kept.contains(text) ||
                (it.key().startsWith(QLatin1String("okButton")) && ShownOk(text));
            if (text == it.value() && !sameOnPurpose) {
                untranslated << it.key() + QStringLiteral(": ") + text;
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
        QVERIFY2(changedData.isEmpty(), qPrintable(changedData.join(QLatin1Char('\n'))));
        // The thresholds guard against a sheet that gathered too few texts to test anything.
        QVERIFY(data > 50);
        // The toolkit's own buttons come from its translations.
        const auto cancel =
            std::find_if(english.keyBegin(), english.keyEnd(), [](const QString& key) {
                return key.endsWith(QLatin1String("cancelButton text"));
            });
        QVERIFY(cancel != english.keyEnd());
        // The Cancel button's text is translated too.
        QVERIFY(translated.value(*cancel) != english.value(*cancel));
    }

    // Messages are put together in the language too; a file's name stays as typed.
    void messagesReadInTheLanguage() {
        Translations german;
        QVERIFY(german.Load(QStringLiteral("de")));
        QCOMPARE(IntegerRangeMessage(1, 9999),
                 QStringLiteral("Bitte geben Sie eine ganze Zahl zwischen 1 und 9999 ein."));
        // The "%2" in the name shows that a placeholder inside the name is not filled in.
        QCOMPARE(FileErrorMessage(FileErrorCause::NotFound, QStringLiteral("/tmp/%2.ps")),
                 QStringLiteral("/tmp/%2.ps wurde nicht gefunden."));
        QCOMPARE(OverwriteQuestion(QStringLiteral("Zoë.ps")),
                 QStringLiteral("Die Datei „Zoë.ps“ ist bereits vorhanden.\n"
                                "Möchten Sie sie überschreiben?"));
    }

    void theTranslationsGoWithTheirObject() {
        {
            Translations german;
            QVERIFY(german.Load(QStringLiteral("de")));
            QCOMPARE(CDriverSheet::tr("Paper"), QStringLiteral("Papier"));
        }
        QCOMPARE(CDriverSheet::tr("Paper"), QStringLiteral("Paper"));
        Translations none;
        // A language with no file does not load.
        QVERIFY(!none.Load(QStringLiteral("xx")));
        // Only the three translated languages are offered, in this order.
        QCOMPARE(AvailableLanguages(),
                 QStringList({QStringLiteral("de"), QStringLiteral("es"), QStringLiteral("fr")}));
    }

private:
    static bool ShownOk(const QString& text) {
        // The "&" that marks a shortcut is removed, so "&OK" counts as OK.
        return QString(text).remove(QLatin1Char('&')) == "OK";
    }
};

} // namespace orvante

// QTEST_MAIN is used here because the sheet's widgets need a full application object.
QTEST_MAIN(orvante::LanguageTest)
#include "LanguageTest.moc"

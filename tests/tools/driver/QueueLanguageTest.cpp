// The print queue chooser and the messages of a queue's edit in the session's language; the
// queues' names, the record's data and what goes to standard error stay as they are.
#include "platform/language/Translations.h"
#include "tools/driver/DriverStandIn.h"
#include "tools/driver/queue/QueueChooser.h"
#include "tools/driver/queue/QueueEdit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace orvante {

// Qt Test runs each private slot as a test, and a slot ending in _data supplies rows for the slot
// of the same name. Each test makes its own Translations object and loads a language before it
// builds or opens the widgets it checks.
class QueueLanguageTest : public QObject {
    Q_OBJECT

private slots:
    // One row per language; QFETCH and QTEST read the columns by the names given here, so a
    // renamed column must be renamed in the test too.
    void theChooserSpeaksTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("label");
        QTest::newRow("German") << "de"
                                << "ORVANTE-Druckereinstellungen"
                                << "&Druckerwarteschlangen:";
        QTest::newRow("French") << "fr"
                                << "Paramètres d'impression ORVANTE"
                                << "&Files d'impression :";
        QTest::newRow("Spanish") << "es"
                                 << "Configuración de impresión ORVANTE"
                                 << "&Colas de impresión:";
    }
    void theChooserSpeaksTheLanguage() {
        QFETCH(QString, language);
        Translations translations;
        // The language is loaded before the chooser is constructed; if the load fails, QVERIFY
        // ends the row there.
        QVERIFY(translations.Load(language));
        const QStringList queues = {QStringLiteral("Accounts"), QStringLiteral("Laser")};
        QueueChooser chooser(queues);
        QTEST(chooser.windowTitle(), "title");
        // findChild returns the first QLabel among the chooser's descendants; its expected text
        // keeps the '&' mnemonic marker.
        QTEST(chooser.findChild<QLabel*>()->text(), "label");
        auto* list = chooser.findChild<QListWidget*>(QStringLiteral("queueList"));
        // The items are compared with the list given to the constructor, in order, which shows the
        // queues' names are not translated.
        QCOMPARE(list->item(0)->text(), queues[0]);
        QCOMPARE(list->item(1)->text(), queues[1]);
        // The toolkit's own button, from its translations.
        auto* buttons = chooser.findChild<QDialogButtonBox*>();
        // The '&' is removed so wherever the toolkit's translation puts its mnemonic does not
        // matter; only a difference from the English word is checked, which holds for every row
        // without naming each language's text.
        QVERIFY(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')) !=
                QStringLiteral("Cancel"));
    }

    // The cannot-print box in German: its heading, its buttons and the settings named as the
    // sheet's pages name them; the English for standard error and the answers are unchanged.
    void theCannotPrintBoxSpeaksGerman() {
        // Five fields of the default record are set so each of the four rows below has a value to
        // describe; the page range takes two fields.
        DriverDevMode record = MakeDriverDefaultSettings().devMode;
        record.SetInt(Field::dmPaperSize, 14);
        record.SetInt(Field::dmPagesPerSheet, 8);
        record.SetInt(Field::dmPrintQuality, 2400);
        record.SetInt(Field::dmPageRangeFirst, 2);
        record.SetInt(Field::dmPageRangeLast, 5);
        struct Case {
            const char* option;
            const char* english;
            const char* german;
        };
        const Case cases[] = {
            {"media", "Paper Size: Folio 8 1/2 x 13 in", "Papierformat: Folio 8 1/2 x 13 Zoll"},
            {"number-up", "Layout: 8 Page Images Per Sheet", "Layout: 8 Seiten pro Blatt"},
            {"printer-resolution", "Resolution: 2400 dpi", "Auflösung: 2400 dpi"},
            {"page-ranges", "Page Range: 2 to 5", "Seitenbereich: 2 bis 5"},
        };
        std::vector<SettingTexts> english;
        for (const Case& c : cases) {
            // Before German is loaded, SettingText gives the same text twice: english as a
            // std::string and shown as a QString. FindQueueOption's result is dereferenced
            // unchecked, so each option name must be in the table.
            english.push_back(SettingText(*FindQueueOption(c.option), record));
            QCOMPARE(english.back().english, std::string(c.english));
            QCOMPARE(english.back().shown, QString::fromUtf8(c.english));
        }

        Translations translations;
        QVERIFY(translations.Load(QStringLiteral("de")));
        QStringList shown;
        // After the load, english must still match the first pass at the same index, while shown
        // holds the German text, which is what the box is given.
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const SettingTexts german = SettingText(*FindQueueOption(cases[i].option), record);
            QCOMPARE(german.english, english[i].english);
            QCOMPARE(german.shown, QString::fromUtf8(cases[i].german));
            shown << german.shown;
        }
        // One pass per button; press is the button's object name, used both to click it and to
        // choose the expected answer.
        for (const char* press : {"backButton", "saveRestButton"}) {
            QString text;
            QString back;
            QString rest;
            // AskAboutUnprintable shows a modal box and returns only when it closes, so the answer
            // comes from this timer: every 20 ms it looks for an active modal QMessageBox, does
            // nothing until one is up, then copies its text and button labels into the locals
            // captured by reference and clicks the button named by press.
            QTimer answerer;
            connect(&answerer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) {
                    return;
                }
                text = box->text();
                back = box->findChild<QPushButton*>(QStringLiteral("backButton"))->text();
                rest = box->findChild<QPushButton*>(QStringLiteral("saveRestButton"))->text();
                box->findChild<QPushButton*>(press)->click();
            });
            answerer.start(20);
            const UnprintableAnswer answer = AskAboutUnprintable("Laser", shown);
            QCOMPARE(answer, QByteArray(press) == "backButton" ? UnprintableAnswer::BackToSheet
                                                               : UnprintableAnswer::SaveTheRest);
            QVERIFY2(text.startsWith(QStringLiteral(
                         "Die Druckerwarteschlange „Laser“ kann Folgendes nicht drucken:")),
                     qPrintable(text));
            for (const QString& setting : shown) {
                QVERIFY(text.contains(setting));
            }
            QVERIFY(text.contains(QStringLiteral("Kehren Sie zu den Einstellungen zurück")));
            // The expected labels keep their '&' markers, so a moved mnemonic fails here.
            QCOMPARE(back, QStringLiteral("&Zurück zu den Einstellungen"));
            QCOMPARE(rest, QStringLiteral("Ü&brige speichern"));
        }
    }

    // Every row of the queue's table is named with a text of the sheet's pages, which German
    // translates; the few the German pages keep as they are stay so.
    void everySettingHasTheSheetsGermanName() {
        // The English labels are read before German is loaded, in the table's order, so the
        // counter row below pairs each German label with its English one.
        std::vector<QString> english;
        for (const QueueOption& option : QueueOptionTable()) {
            english.push_back(SheetLabel(option));
        }
        Translations translations;
        QVERIFY(translations.Load(QStringLiteral("de")));
        const QStringList alike = {QStringLiteral("Layout"), QStringLiteral("Position"),
                                   QStringLiteral("x"), QStringLiteral("y")};
        QStringList untranslated;
        std::size_t row = 0;
        for (const QueueOption& option : QueueOptionTable()) {
            const QString german = SheetLabel(option);
            // Labels on the sheet's pages carry no mnemonic '&' and no closing colon, so the
            // table's label must come without them.
            QVERIFY2(!german.contains(QLatin1Char('&')) && !german.endsWith(QLatin1Char(':')),
                     qPrintable(german));
            // Labels equal to the English are allowed only if listed in alike; every other one is
            // gathered, so a single run names all untranslated rows at once.
            if (german == english[row] && !alike.contains(german)) {
                untranslated << german;
            }
            ++row;
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QStringLiteral(", "))));
    }

    // The print service gone at OK: the box says so in German.
    void theUnreachedMessageSpeaksGerman() {
        Translations translations;
        QVERIFY(translations.Load(QStringLiteral("de")));
        QString text;
        QString title;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                title = box->windowTitle();
                box->accept();
            }
        });
        answerer.start(20);
        ShowUnreachedAtOk();
        QVERIFY2(text.startsWith(QStringLiteral("Der Druckdienst war nicht erreichbar")),
                 qPrintable(text));
        // The box's title is the same German text the chooser uses as its window title.
        QCOMPARE(title, QStringLiteral("ORVANTE-Druckereinstellungen"));
    }
};

} // namespace orvante

// QTEST_MAIN makes the QApplication the widgets need and runs each slot; the .moc include is
// needed because Q_OBJECT is declared in this source file.
QTEST_MAIN(orvante::QueueLanguageTest)
#include "QueueLanguageTest.moc"

// The print queue chooser in the session's language; the queues' names stay as they are.
#include "platform/language/Translations.h"
#include "tools/driver/queue/QueueChooser.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

namespace orvante {

class QueueLanguageTest : public QObject {
    Q_OBJECT

private slots:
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
        QVERIFY(translations.Load(language));
        const QStringList queues = {QStringLiteral("Accounts"), QStringLiteral("Laser")};
        QueueChooser chooser(queues);
        QTEST(chooser.windowTitle(), "title");
        QTEST(chooser.findChild<QLabel*>()->text(), "label");
        auto* list = chooser.findChild<QListWidget*>(QStringLiteral("queueList"));
        QCOMPARE(list->item(0)->text(), queues[0]);
        QCOMPARE(list->item(1)->text(), queues[1]);
        // The toolkit's own button, from its translations.
        auto* buttons = chooser.findChild<QDialogButtonBox*>();
        QVERIFY(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')) !=
                QStringLiteral("Cancel"));
    }
};

} // namespace orvante

QTEST_MAIN(orvante::QueueLanguageTest)
#include "QueueLanguageTest.moc"

// Rules every page of the real sheet keeps, whichever pages this build has:
// a help topic for every context in use, label buddies, accessible names.
#include "app/DriverUIApp.h"
#include "app/Pages.h"
#include "platform/help/HelpDocument.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/UserDialogs.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

namespace orvante {

class RealSheetTest : public QObject {
    Q_OBJECT

    CDriverUIApp m_app;
    PageCatalog m_catalog = MakeDriverPageCatalog();
    std::unique_ptr<CDriverSheet> m_sheet;

    // Every page this build has, each made by showing its tab.
    QList<CDriverPage*> AllPages() {
        QList<CDriverPage*> pages;
        for (int i = 0; i < CDriverSheet::kPageCount; ++i) {
            m_sheet->Tabs()->setCurrentIndex(i);
            if (CDriverPage* page = m_sheet->Page(i)) {
                pages.append(page);
            }
        }
        return pages;
    }

private slots:
    void init() {
        UserDialogs::SetTestMode(true);
        m_app.AdoptSettings(0, MakeDriverDefaultSettings());
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
    }
    void cleanup() {
        m_sheet.reset();
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0);
    }

    void everyHelpContextHasATopic() {
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        const QList<CDriverPage*> pages = AllPages();
        QVERIFY(!pages.isEmpty());
        QList<int> contexts = {0, 1, 2};
        for (CDriverPage* page : pages) {
            QVERIFY2(HelpContextOf(page) != 0, qPrintable(page->objectName()));
            contexts.append(HelpContextOf(page));
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                if (HelpContextOf(widget) != 0) {
                    contexts.append(HelpContextOf(widget));
                }
            }
        }
        for (int context : contexts) {
            const QString anchor = HelpTopicAnchor(context);
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(anchor)), qPrintable(anchor));
        }
    }

    void labelsHaveBuddiesAndControlsHaveNames() {
        for (CDriverPage* page : AllPages()) {
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (label->text().contains(QRegularExpression("&[^&]"))) {
                    QVERIFY2(label->buddy(), qPrintable(page->objectName() + ": " + label->text()));
                }
            }
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                const bool inner = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) ||
                                   widget->objectName().startsWith(QLatin1String("qt_"));
                if (widget->focusPolicy() != Qt::NoFocus && !inner &&
                    !qobject_cast<QLabel*>(widget)) {
                    QVERIFY2(!widget->accessibleName().isEmpty(),
                             qPrintable(page->objectName() + ": " + widget->objectName()));
                }
            }
        }
    }
};

} // namespace orvante

QTEST_MAIN(orvante::RealSheetTest)
#include "RealSheetTest.moc"

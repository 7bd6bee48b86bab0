// The middle button's paste of the selection, which only a real X server offers: it meets
// a field's typing limit and character set as every other way text arrives. Runs on an
// Xvfb display of its own.
#include "app/Pages.h"
#include "link/DriverUIApp.h"
#include "output/logic/OutputPageLogic.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace orvante {

class SelectionPasteTest : public QObject {
    Q_OBJECT

    CDriverUIApp m_app;
    PageCatalog m_catalog = MakeDriverPageCatalog();
    std::unique_ptr<CDriverSheet> m_sheet;

private slots:
    void init() {
        UserDialogs::SetTestMode(true);
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetInt(Field::dmHasFixedDisk, 1);
        settings.devMode.SetInt(Field::dmUseOverlays, 1);
        m_app.AdoptSettings(0, settings);
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        m_sheet->activateWindow(); // no window manager does it here
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    }
    void cleanup() {
        m_sheet.reset();
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0);
    }

    // The selection goes in where the button is released, as far as it fits and without
    // a character the record cannot hold, which is told.
    void theMiddleButtonPastesAsFarAsTheFieldHolds_data() {
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("accepted"); // of the selection, before the limit
        QTest::addColumn<bool>("told");
        const QString longer = QString(60, QLatin1Char('A'));
        QTest::newRow("longer than the field") << longer << longer << false;
        QTest::newRow("a Cyrillic letter") << QStringLiteral("\u0416uro") << "uro" << true;
    }
    void theMiddleButtonPastesAsFarAsTheFieldHolds() {
        QFETCH(QString, selection);
        QFETCH(QString, accepted);
        QFETCH(bool, told);
        QVERIFY(QApplication::clipboard()->supportsSelection());
        m_sheet->Tabs()->setCurrentIndex(5);
        auto* edit = m_sheet->Page(5)->findChild<QLineEdit*>(QStringLiteral("overlayFileEdit"));
        QVERIFY(edit && edit->isEnabled());
        testing::FocusAndWait(edit);
        edit->clear();
        QApplication::clipboard()->setText(selection, QClipboard::Selection);
        QTRY_COMPARE(QApplication::clipboard()->text(QClipboard::Selection), selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, QPoint(4, edit->height() / 2));
        QCOMPARE(edit->text(), accepted.left(OutputPageLogic::kOverlayNameChars));
        const QList<UserDialogs::Shown> messages = testing::MessagesShownLater();
        QCOMPARE(messages.size(), told ? 1 : 0);
        testing::FocusAndWait(m_sheet->OkButton());
        QCOMPARE(QString::fromLatin1(m_app.WorkingRecord().GetText(Field::dmOverlayName)),
                 edit->text());
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    return orvante::RunOnOwnDisplay(
        [](int count, char** arguments) {
            QApplication application(count, arguments);
            orvante::SelectionPasteTest test;
            return QTest::qExec(&test, count, arguments);
        },
        argc, argv);
}

#include "SelectionPasteTest.moc"

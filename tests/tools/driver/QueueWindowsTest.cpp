// The windows of a queue's edit besides the sheet, driven with keys and clicks: the chooser
// of a print queue and the message box of an error.
#include "tools/driver/queue/QueueChooser.h"
#include "tools/driver/queue/QueueEdit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace orvante {

// Each slot builds its own chooser or runs its own modal call, so no window or state carries over
// between tests; the modal boxes are answered by a timer that ticks inside their own event loop.
class QueueWindowsTest : public QObject {
    Q_OBJECT

    static QStringList Queues() {
        // The order matters to the tests: row 0 is Accounts, two Down presses reach Plain at row
        // 2, and item(1) is Laser.
        return {QStringLiteral("Accounts"), QStringLiteral("Laser"), QStringLiteral("Plain")};
    }

    static QListWidget* List(QueueChooser& chooser) {
        // Found by object name, so the tests depend on the chooser naming its list "queueList".
        return chooser.findChild<QListWidget*>(QStringLiteral("queueList"));
    }

    // Key clicks go to whatever has focus, so the window must be active before any test types into
    // it.
    static void ShowActive(QueueChooser& chooser) {
        chooser.show();
        chooser.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
    }

private slots:
    void theFirstQueueIsChosenWithEnter() {
        QueueChooser chooser(Queues());
        ShowActive(chooser);
        // Focus is on the list from the start, with its first row current, so Enter alone accepts
        // Accounts.
        QCOMPARE(QApplication::focusWidget(), List(chooser));
        QTest::keyClick(List(chooser), Qt::Key_Return);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.Chosen(), QStringLiteral("Accounts"));
    }

    void arrowsThenOkChooseAnother() {
        QueueChooser chooser(Queues());
        ShowActive(chooser);
        // From row 0, each Down moves the current row by one, ending on row 2.
        QTest::keyClick(List(chooser), Qt::Key_Down);
        QTest::keyClick(List(chooser), Qt::Key_Down);
        auto* buttons = chooser.findChild<QDialogButtonBox*>();
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.Chosen(), QStringLiteral("Plain"));
    }

    void aDoubleClickChoosesTheQueue() {
        QueueChooser chooser(Queues());
        ShowActive(chooser);
        QListWidget* list = List(chooser);
        // The row's rectangle is in viewport coordinates, which is why the clicks go to the
        // viewport rather than the list.
        const QRect row = list->visualItemRect(list->item(1));
        // A double click is a click, then a second press that the system reports as double.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.Chosen(), QStringLiteral("Laser"));
    }

    void escapeAndCancelChooseNothing() {
        // Both ways out are tried; a row is made current first to show that rejecting still leaves
        // nothing chosen.
        for (const bool escape : {true, false}) {
            QueueChooser chooser(Queues());
            ShowActive(chooser);
            QTest::keyClick(List(chooser), Qt::Key_Down);
            if (escape) {
                QTest::keyClick(List(chooser), Qt::Key_Escape);
            } else {
                auto* buttons = chooser.findChild<QDialogButtonBox*>();
                QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            }
            QCOMPARE(chooser.result(), int(QDialog::Rejected));
            QVERIFY(chooser.Chosen().isEmpty());
        }
    }

    void theListIsNamedByItsLabel() {
        QueueChooser chooser(Queues());
        auto* label = chooser.findChild<QLabel*>(QStringLiteral("queueLabel"));
        // The label's buddy takes the focus when its mnemonic is used, tying the label to the
        // list.
        QCOMPARE(label->buddy(), List(chooser));
        QVERIFY(List(chooser)->accessibleName().contains(QStringLiteral("Print queues")));
        QCOMPARE(chooser.windowTitle(), QStringLiteral("ORVANTE Printer Settings"));
    }

    void anErrorIsShownUntilThePersonClosesIt() {
        QString shown;
        QString title;
        bool critical = false;
        // The box is modal: it is read and closed from the loop it runs.
        QTimer closer;
        // activeModalWidget is null until the box has opened, so ticks before then do nothing.
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                title = box->windowTitle();
                critical = box->icon() == QMessageBox::Critical;
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        // Started before the call because ShowQueueError does not return until the box is closed.
        closer.start(20);
        ShowQueueError("there is no print queue named \"Nowhere\"");
        QCOMPARE(shown, QStringLiteral("there is no print queue named \"Nowhere\""));
        QCOMPARE(title, QStringLiteral("ORVANTE Printer Settings"));
        QVERIFY(critical);
    }

    void settingsTheQueueCannotPrintAreNamedAndEnterGoesBack() {
        const QStringList settings = {QStringLiteral("Layout: 8 Page Images Per Sheet"),
                                      QStringLiteral("Resolution: 2400 dpi")};
        struct Case {
            const char* press; // a button's object name, or empty for Enter
            UnprintableAnswer answer;
        };
        // An empty press stands for Enter, which must land on the default answer, BackToSheet,
        // like the Back button.
        for (const Case& c : {Case{"", UnprintableAnswer::BackToSheet},
                              Case{"backButton", UnprintableAnswer::BackToSheet},
                              Case{"saveRestButton", UnprintableAnswer::SaveTheRest}}) {
            QString shown;
            bool warning = false;
            QTimer answerer;
            connect(&answerer, &QTimer::timeout, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (box == nullptr) {
                    return;
                }
                shown = box->text();
                warning = box->icon() == QMessageBox::Warning;
                // Tests for the empty string by its first character.
                if (*c.press == '\0') {
                    QTest::keyClick(box, Qt::Key_Return);
                } else if (auto* button = box->findChild<QPushButton*>(c.press)) {
                    button->click();
                }
            });
            answerer.start(20);
            QCOMPARE(AskAboutUnprintable("Laser", settings), c.answer);
            QVERIFY(shown.contains(QStringLiteral("\"Laser\" cannot print")));
            QVERIFY(shown.contains(QStringLiteral("Layout: 8 Page Images Per Sheet")));
            QVERIFY(shown.contains(QStringLiteral("Resolution: 2400 dpi")));
            QVERIFY(warning);
        }
    }
};

} // namespace orvante

// QTEST_MAIN makes the QApplication the widgets need; the moc include supplies the Q_OBJECT code
// for a class declared in this .cpp file.
QTEST_MAIN(orvante::QueueWindowsTest)
#include "QueueWindowsTest.moc"

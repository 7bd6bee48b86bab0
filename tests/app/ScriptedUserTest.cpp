// The scripted user's wait for a page to be drawn: it goes on once the page the last tab step
// brought to the front has been painted, whether that paint came before the wait or after it;
// its wait for a file, its script's parts, and a click that closes the dialog.
#include "app/ScriptedUser.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

namespace orvante {
namespace {

// A bound no run should come near: a wait that lasts until it is a wait for a paint that
// never came.
constexpr int kNeverMs = 60000;

// Notes each paint of a page, and the dialog's acceptance, in the order they came.
class Events : public QObject {
public:
    QStringList seen;
    void Watch(QWidget& page, const QString& name) {
        page.setObjectName(name);
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            seen.append(watched->objectName() + QStringLiteral(" painted"));
        }
        return QObject::eventFilter(watched, event);
    }
};

// A dialog with two tabs, or none, and OK.
struct Dialog {
    explicit Dialog(bool withTabs) {
        auto* layout = new QVBoxLayout(&dialog);
        if (withTabs) {
            tabs = new QTabWidget(&dialog);
            tabs->addTab(first, QStringLiteral("First"));
            tabs->addTab(second, QStringLiteral("Second"));
            layout->addWidget(tabs);
            events.Watch(*second, QStringLiteral("second"));
        } else {
            // Pages no tab holds belong to the dialog all the same, unseen.
            for (QWidget* page : {first, second}) {
                page->setParent(&dialog);
                page->hide();
            }
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
        QObject::connect(&dialog, &QDialog::accepted,
                         [this] { events.seen.append(QStringLiteral("accepted")); });
        layout->addWidget(buttons);
    }
    QDialog dialog;
    QTabWidget* tabs = nullptr;
    QWidget* first = new QWidget;
    QWidget* second = new QWidget;
    Events events;
};

QStringList ReportedSteps(const QString& file) {
    QFile report(file);
    QStringList steps;
    if (report.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : report.readAll().split('\n')) {
            if (!line.isEmpty()) {
                steps.append(QString::fromLatin1(line.split(' ').first()));
            }
        }
    }
    return steps;
}

} // namespace

class ScriptedUserTest : public QObject {
    Q_OBJECT
private slots:
    void drawnGoesOnOnceThePageIsPainted_data() {
        QTest::addColumn<bool>("withTabs");
        QTest::addColumn<bool>("paintedAtOnce");
        QTest::addColumn<QStringList>("expected");
        const QStringList painted = {QStringLiteral("second painted"), QStringLiteral("accepted")};
        QTest::newRow("painted after the tab step") << true << false << painted;
        // As a page that paints while it activates (a printer check) does.
        QTest::newRow("painted during the tab step") << true << true << painted;
        QTest::newRow("no tabs") << false << false << QStringList{QStringLiteral("accepted")};
    }
    void drawnGoesOnOnceThePageIsPainted() {
        QFETCH(bool, withTabs);
        QFETCH(bool, paintedAtOnce);
        QFETCH(QStringList, expected);
        const QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("report.txt"));
        Dialog dialog(withTabs);
        if (paintedAtOnce) {
            QObject::connect(dialog.tabs, &QTabWidget::currentChanged,
                             [&](int index) { dialog.tabs->widget(index)->repaint(); });
        }
        new ScriptedUser(dialog.dialog, QStringLiteral("report=%1,tab=1,drawn,ok").arg(report),
                         kNeverMs);
        dialog.dialog.show();
        QTRY_VERIFY(dialog.events.seen.contains(QStringLiteral("accepted")));
        // Painted once or more before OK.
        dialog.events.seen.removeDuplicates();
        QCOMPARE(dialog.events.seen, expected);
        const QStringList steps = ReportedSteps(report);
        QCOMPARE(steps,
                 withTabs ? QStringList({"shown", "tab1", "ok"}) : QStringList({"shown", "ok"}));
    }

    void aScriptPlaysItsFirstPartAndAClickThatClosesEndsIt() {
        const QTemporaryDir folder;
        const QString report = folder.filePath(QStringLiteral("report.txt"));
        Dialog dialog(true);
        auto* close = new QPushButton(QStringLiteral("Close"), &dialog.dialog);
        close->setObjectName(QStringLiteral("closeButton"));
        QObject::connect(close, &QPushButton::clicked, &dialog.dialog, &QDialog::accept);
        // The part after ';' is for the next showing of the sheet; the OK after the closing
        // click would answer the dialog a second time.
        new ScriptedUser(
            dialog.dialog,
            QStringLiteral("report=%1,tab=1,click=closeButton,ok;tab=0,ok").arg(report), kNeverMs);
        dialog.dialog.show();
        QTRY_VERIFY(dialog.events.seen.contains(QStringLiteral("accepted")));
        QTest::qWait(50);
        QCOMPARE(dialog.events.seen.count(QStringLiteral("accepted")), 1);
        QCOMPARE(ReportedSteps(report), QStringList({"shown", "tab1"}));
    }

    void awaitGoesOnOnceTheFileIsThere() {
        const QTemporaryDir folder;
        const QString cue = folder.filePath(QStringLiteral("cue"));
        Dialog dialog(false);
        new ScriptedUser(dialog.dialog, QStringLiteral("await=%1,ok").arg(cue), kNeverMs);
        dialog.dialog.show();
        QTest::qWait(200);
        QVERIFY(!dialog.events.seen.contains(QStringLiteral("accepted")));
        QFile made(cue);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        QTRY_VERIFY(dialog.events.seen.contains(QStringLiteral("accepted")));
    }
};

} // namespace orvante

QTEST_MAIN(orvante::ScriptedUserTest)
#include "ScriptedUserTest.moc"

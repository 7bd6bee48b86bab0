/*
 * Carries out the steps a widget test takes in a real window of the program, and the life cycle
 * around each test. init() puts the dialogs in test mode, opens empty registry stores and calls
 * BeforeTest(). cleanup() closes the window, rebuilds the application object in place, calls
 * AfterTest(), drops the stores and fails if any message was left untaken. PageTestFixture builds
 * the sheet from m_catalog on m_app, so OpenSheet() must come before ShowPage(), ShowTab() or
 * PressOk(), which reach m_sheet.
 */
#include "tests/sheet/PageTestFixture.h"

#include "sheet/DriverPage.h"
#include "sheet/UserDialogs.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>
#include <memory>

namespace orvante::testing {

void Enter(QLineEdit* edit, const QString& text, TextArrives how) {
    switch (how) {
    case TextArrives::Typed:
        // Each character goes as key text with Key_unknown, so letters beyond Latin-1 arrive too.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        break;
    case TextArrives::InputMethod: {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(edit, &commit);
        break;
    }
    case TextArrives::PastedWithKeys:
        // Both paste cases go through the system clipboard, which this overwrites.
        QApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
        break;
    case TextArrives::PastedFromMenu: {
        QApplication::clipboard()->setText(text);
        // A keyboard request opens the field's own context menu, which then is the active popup.
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The entry that shows the paste keys.
        const QString keys = QLatin1Char('\t') +
                             QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
        // The entry is matched by the shortcut text shown after a tab, not by its label; the last
        // match is kept.
        for (QAction* action : menu->actions()) {
            if (action->text().endsWith(keys)) {
                paste = action;
            }
        }
        QVERIFY(paste && paste->isEnabled());
        paste->trigger();
        menu->close();
        // As the window system does when a menu closes: its window is active again.
        edit->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(edit->window()));
        break;
    }
    }
}

QList<UserDialogs::Shown> MessagesShownLater() {
    // Events are handled first, so a message held back until the edit's change is over is shown
    // before the messages are taken.
    QCoreApplication::processEvents();
    return UserDialogs::TakeShownMessages();
}

QAbstractButton* WindowTestFixture::Button(const QString& name) const {
    return Control<QAbstractButton>(name);
}

CChoiceCombo* WindowTestFixture::Combo(const QString& name) const {
    return Control<CChoiceCombo>(name);
}

QLineEdit* WindowTestFixture::Edit(const QString& name) const {
    return Control<QLineEdit>(name);
}

void FocusAndWait(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    // On a timeout, QVERIFY records the failure and returns from this helper only; the calling
    // test goes on.
    QVERIFY(QTest::qWaitFor([&] { return widget->hasFocus(); }));
}

void WindowTestFixture::Type(QLineEdit* edit, const QString& text) {
    Focus(edit);
    // Selecting all and pressing Delete empties the field first, so the typed text replaces the
    // old text.
    edit->selectAll();
    // The keys go where the keyboard sends them: to an editable list for its text field.
    QWidget* keys = QApplication::focusWidget();
    QTest::keyClick(keys, Qt::Key_Delete);
    for (const QChar c : text) {
        // keyClicks takes Latin-1 only; other letters come as key text.
        QTest::sendKeyEvent(QTest::Click, keys, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void WindowTestFixture::TypeAndLeave(QLineEdit* edit, const QString& text, Qt::Key leaveBy) {
    Type(edit, text);
    // Backtab is sent with Shift held, as Shift+Tab arrives from a keyboard.
    QTest::keyClick(edit, leaveBy, leaveBy == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
}

void WindowTestFixture::Pick(CChoiceCombo* combo, const QString& label) {
    const int index = combo->findText(label);
    QVERIFY2(index >= 0, qPrintable(label));
    combo->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand after the
    // change.
    emit combo->activated(index);
}

void WindowTestFixture::Pick(CChoiceCombo* combo, int value) {
    const int index = combo->findData(value);
    QVERIFY2(index >= 0, qPrintable(QString::number(value)));
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

void WindowTestFixture::Click(const QString& name) const {
    auto* button = Control<QAbstractButton>(name);
    // Six pixels from the left edge at half the height lands on the indicator.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

QStringList WindowTestFixture::Texts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

QStringList WindowTestFixture::Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        texts << list->item(i)->text();
    }
    return texts;
}

void WindowTestFixture::OfferBeyondLatin1(QLineEdit* edit, const QString& what,
                                          const QString& pasted) {
    const QString refused =
        QStringLiteral("%1 can only use Western European (Latin-1) characters.").arg(what);
    const auto expectRefusal = [&] {
        const QList<UserDialogs::Shown> shown = MessagesShownLater();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QCOMPARE(shown[0].text, refused);
    };
    Focus(edit);
    const QString before = edit->text();
    for (const TextArrives how : {TextArrives::Typed, TextArrives::InputMethod}) {
        Enter(edit, QString(QChar(0x20AC)), how); // the euro sign
        QCOMPARE(edit->text(), before);
        expectRefusal();
    }
    // The paste must leave a non-empty prefix of the pasted text with every character above U+00FF
    // dropped: "ab€c" filters to "abc", so a field holding two characters may keep "ab".
    QString latin1;
    for (const QChar c : pasted) {
        if (c.unicode() <= 0xFF) {
            latin1 += c;
        }
    }
    for (const TextArrives how : {TextArrives::PastedWithKeys, TextArrives::PastedFromMenu}) {
        edit->selectAll();
        Enter(edit, pasted, how);
        QVERIFY2(!edit->text().isEmpty() && latin1.startsWith(edit->text()),
                 qPrintable(edit->text()));
        expectRefusal();
    }
}

void WindowTestFixture::ExpectMessage(QMessageBox::Icon icon, const QString& caption,
                                      const QString& text) {
    // No events are handled first, unlike MessagesShownLater: only messages already shown count.
    const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, icon);
    QCOMPARE(shown[0].caption, caption);
    QCOMPARE(shown[0].text, text);
}

void WindowTestFixture::init() {
    UserDialogs::SetTestMode(true);
    m_stores.emplace();
    BeforeTest();
}

void WindowTestFixture::cleanup() {
    // The window goes while m_app still exists, since the sheet was built on it; then m_app is
    // destroyed and made anew in its own storage for the next test.
    CloseWindow();
    // The run ends with the test: the next one gets an application object of its own, and
    // the name m_app refers to it.
    std::destroy_at(&m_app);
    std::construct_at(&m_app);
    AfterTest();
    m_stores.reset();
    QCOMPARE(UserDialogs::TakeShownMessages().size(), 0); // nothing unexpected shown
}

PageTestFixture::PageTestFixture(int tab, PageCatalog pages)
    : m_catalog(pages), m_tab(tab), m_pages(std::move(pages)) {}

CDriverPage* PageTestFixture::Page() const {
    return m_sheet->Page(m_tab);
}

QWidget* PageTestFixture::Root() const {
    return Page();
}

void PageTestFixture::CloseWindow() {
    m_sheet.reset();
    // Restoring from m_pages makes any change a test made to m_catalog last for that test only.
    m_catalog = m_pages;
}

void PageTestFixture::OpenSheet() {
    m_sheet.reset();
    m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
    m_sheet->show();
    QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    QCOMPARE(m_sheet->ActiveIndex(), kJobTab);
}

void PageTestFixture::OpenSheet(const DriverSettings& settings) {
    m_sheet.reset();
    // The settings reach m_app before the sheet is built, so the new sheet opens on them.
    m_app.AdoptSettings(0, settings);
    OpenSheet();
}

void PageTestFixture::Open(const DriverSettings& settings) {
    OpenSheet(settings);
    ShowPage();
}

void PageTestFixture::Open() {
    Open(MakeDriverDefaultSettings());
}

void PageTestFixture::ShowPage() {
    QVERIFY(ShowTab(m_tab));
    QVERIFY(Page());
    // A page made while the sheet shows appears once events are handled.
    QTRY_VERIFY(Page()->isVisible());
}

bool PageTestFixture::ShowTab(int tab) {
    m_sheet->Tabs()->setCurrentIndex(tab);
    return m_sheet->ActiveIndex() == tab;
}

void PageTestFixture::Reshow() {
    // Leave()'s answer goes unchecked; only the return to the fixture's tab must succeed.
    Leave();
    QVERIFY(ShowTab(m_tab));
}

void PageTestFixture::PressOk() {
    // Focus moves to OK before the click, so whatever the edited field does on losing focus
    // happens first, as with a real mouse.
    Focus(m_sheet->OkButton());
    QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
}

} // namespace orvante::testing

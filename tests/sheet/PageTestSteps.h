#pragma once

// Steps of a user on a real page, for the pages' widget tests.
#include "sheet/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

namespace orvante::testing {

// Puts the focus on a control and waits until it has it.
inline void Focus(QWidget* widget) {
    widget->setFocus(Qt::OtherFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return widget->hasFocus(); }));
}

// Replaces a field's text by typing, as a user would, letters of any script.
inline void Type(QLineEdit* edit, const QString& text) {
    Focus(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text) {
        // keyClicks takes Latin-1 only; other letters come as key text.
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Types into a field and leaves it with Tab.
inline void TypeAndLeave(QLineEdit* edit, const QString& text) {
    Type(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(!edit->hasFocus());
}

// The one message shown since the last look, with its icon, caption and text.
inline void ExpectMessage(QMessageBox::Icon icon, const QString& caption, const QString& text) {
    const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].icon, icon);
    QCOMPARE(shown[0].caption, caption);
    QCOMPARE(shown[0].text, text);
}

// The ways text reaches a field besides its keys: pasted with Ctrl+V or from the field's
// context menu (replacing the selection), and committed by an input method.
enum class TextArrives { Typed, InputMethod, PastedWithKeys, PastedFromMenu };

inline void Enter(QLineEdit* edit, const QString& text, TextArrives how) {
    switch (how) {
    case TextArrives::Typed:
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
        QApplication::clipboard()->setText(text);
        QTest::keySequence(edit, QKeySequence::Paste);
        break;
    case TextArrives::PastedFromMenu: {
        QApplication::clipboard()->setText(text);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  edit->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(edit, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        // The entry that shows the paste keys.
        const QString keys = QLatin1Char('\t') +
                             QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        QAction* paste = nullptr;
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

// Messages shown once the edit's change is over, as a user would see them.
inline QList<UserDialogs::Shown> MessagesShownLater() {
    QCoreApplication::processEvents();
    return UserDialogs::TakeShownMessages();
}

} // namespace orvante::testing

#include "sheet/TypingLimit.h"

#include "sheet/FileChecks.h"
#include "sheet/RangeCheck.h"
#include "sheet/UserDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace orvante {
namespace {

QString MessageCaption() {
    return QCoreApplication::translate("orvante::CDriverSheet", "ORVANTE Printer Driver");
}

} // namespace

void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit, TypingAccepts accepts,
                 const QString& what) {
    auto* rule = new TypingLimit(edit, limit, unit, accepts, what);
    edit->setValidator(rule);
    edit->installEventFilter(rule);
}

void LimitTyping(QComboBox* list, int limit, TypingUnit unit, TypingAccepts accepts,
                 const QString& what) {
    auto* rule = new TypingLimit(list->lineEdit(), limit, unit, accepts, what);
    list->lineEdit()->setValidator(rule);
    list->lineEdit()->installEventFilter(rule);
    list->installEventFilter(rule);
}

TypingLimit::TypingLimit(QLineEdit* edit, int limit, TypingUnit unit, TypingAccepts accepts,
                         const QString& what)
    : QValidator(edit), m_edit(edit), m_limit(limit), m_unit(unit), m_accepts(accepts),
      m_what(what.isEmpty() ? QCoreApplication::translate("TypingLimit", "This field") : what),
      m_shown(edit->text()) {}

QString TypingLimit::Accepted(const QString& text) const {
    QString accepted = text;
    accepted.removeIf([this](QChar c) {
        switch (m_accepts) {
        case TypingAccepts::Digits:
            return c < QLatin1Char('0') || c > QLatin1Char('9');
        case TypingAccepts::Latin1:
            return c.unicode() > 0xFF;
        case TypingAccepts::Anything:
            break;
        }
        return false;
    });
    return accepted;
}

bool TypingLimit::Fits(const QString& text) const {
    return m_unit == TypingUnit::Characters ? text.size() <= m_limit : FitsEncoded(text, m_limit);
}

qsizetype TypingLimit::Measure(const QString& text) const {
    return m_unit == TypingUnit::Characters ? text.size() : EncodedPath(text).size();
}

QString TypingLimit::WithInserted(const QString& inserted) const {
    QString text = m_edit->text();
    if (m_edit->hasSelectedText()) {
        text.replace(m_edit->selectionStart(), m_edit->selectedText().size(), inserted);
    } else {
        text.insert(m_edit->cursorPosition(), inserted);
    }
    return text;
}

QValidator::State TypingLimit::validate(QString& text, int& /*position*/) const {
    if (text == m_shown) {
        return Acceptable;
    }
    // The edit keeps undo steps for the user's changes only: setting a text drops them.
    // What the program sets is shown as it is.
    if (!m_edit->isUndoAvailable()) {
        m_shown = text;
        return Acceptable;
    }
    const bool refusedCharacter = Accepted(text) != text;
    if (!refusedCharacter && (Fits(text) || Measure(text) < Measure(m_shown))) {
        m_shown = text;
        return Acceptable;
    }
    if (refusedCharacter && m_accepts == TypingAccepts::Latin1) {
        TellRefused();
    }
    return Invalid; // the edit undoes the change
}

void TypingLimit::TellRefused() const {
    // Not while the edit is amid its change: a message box takes the focus.
    QMetaObject::invokeMethod(
        m_edit,
        [edit = QPointer<QLineEdit>(m_edit), text = Latin1OnlyMessage(m_what)] {
            if (edit) {
                UserDialogs::Message(edit->window(), QMessageBox::Warning, MessageCaption(), text);
            }
        },
        Qt::QueuedConnection);
}

void TypingLimit::Paste(const QString& pasted) {
    const QString line = pasted.section(QLatin1Char('\n'), 0, 0);
    QString fitting = Accepted(line);
    const bool refusedCharacter = fitting != line;
    // The longest start of the pasted text that fits, never half a character.
    while (!fitting.isEmpty() && !Fits(WithInserted(fitting))) {
        fitting.chop(fitting.back().isLowSurrogate() && fitting.size() > 1 ? 2 : 1);
    }
    m_edit->insert(fitting);
    if (refusedCharacter && m_accepts == TypingAccepts::Latin1) {
        TellRefused();
    }
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    // The edit itself, or the list that hands its keys to the edit. Other events (a
    // focus-out while the edit is being destroyed) must not touch the edit.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::ContextMenu &&
         type != QEvent::MouseButtonRelease) ||
        (watched != m_edit && watched != m_edit->parent()) || m_edit->isReadOnly()) {
        return QValidator::eventFilter(watched, event);
    }
    // Pastes go in as far as they fit rather than being refused whole, as typing would.
    switch (type) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
            Paste(QApplication::clipboard()->text());
            return true;
        }
        break;
    case QEvent::ContextMenu: {
        if (watched != m_edit) {
            break;
        }
        QMenu* menu = m_edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu's paste entry is the one that shows the paste keys.
        const QString pasteKeys =
            QLatin1Char('\t') +
            QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* entry : menu->actions()) {
            if (entry->text().endsWith(pasteKeys)) {
                QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
                connect(entry, &QAction::triggered, this,
                        [this] { Paste(QApplication::clipboard()->text()); });
            }
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == m_edit && mouse->button() == Qt::MiddleButton &&
            QApplication::clipboard()->supportsSelection()) {
            m_edit->deselect();
            Paste(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QValidator::eventFilter(watched, event);
}

} // namespace orvante

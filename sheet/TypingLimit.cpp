#include "sheet/TypingLimit.h"

#include "sheet/FileChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace orvante {

void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit, TypingAccepts accepts) {
    edit->installEventFilter(new TypingLimit(edit, limit, unit, accepts));
}

void LimitTyping(QComboBox* list, int limit, TypingUnit unit, TypingAccepts accepts) {
    auto* filter = new TypingLimit(list->lineEdit(), limit, unit, accepts);
    list->lineEdit()->installEventFilter(filter);
    list->installEventFilter(filter);
}

TypingLimit::TypingLimit(QLineEdit* edit, int limit, TypingUnit unit, TypingAccepts accepts)
    : QObject(edit), m_edit(edit), m_limit(limit), m_unit(unit), m_accepts(accepts) {}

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

QString TypingLimit::WithInserted(const QString& inserted) const {
    QString text = m_edit->text();
    if (m_edit->hasSelectedText()) {
        text.replace(m_edit->selectionStart(), m_edit->selectedText().size(), inserted);
    } else {
        text.insert(m_edit->cursorPosition(), inserted);
    }
    return text;
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    // Only keys and drops matter; other events (a focus-out while the edit is being
    // destroyed) must not touch the edit.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // The edit itself, or the list that hands its keys to the edit.
    if ((watched != m_edit && watched != m_edit->parent()) || m_edit->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QString pasted =
                Accepted(QApplication::clipboard()->text().split(QLatin1Char('\n')).first());
            // The longest start of the pasted text that fits.
            while (!pasted.isEmpty() && !Fits(WithInserted(pasted))) {
                pasted.chop(1);
            }
            m_edit->insert(pasted);
            return true;
        }
        const QString typed = key->text();
        // Text a key would insert: printable characters without a shortcut's modifiers.
        const bool inserts =
            !typed.isEmpty() && typed.front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (inserts && (Accepted(typed) != typed || !Fits(WithInserted(typed)))) {
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Dropped text goes in beside the whole text.
        const auto* drop = static_cast<QDropEvent*>(event);
        const QString dropped = drop->mimeData()->text();
        if (Accepted(dropped) != dropped || !Fits(m_edit->text() + dropped)) {
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvante

#include "sheet/TypingLimit.h"

#include "sheet/FileChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace orvante {

void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit) {
    edit->installEventFilter(new TypingLimit(edit, limit, unit));
}

TypingLimit::TypingLimit(QLineEdit* edit, int limit, TypingUnit unit)
    : QObject(edit), m_edit(edit), m_limit(limit), m_unit(unit) {}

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
    if (watched != m_edit || m_edit->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QString pasted = QApplication::clipboard()->text().split(QLatin1Char('\n')).first();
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
        if (inserts && !Fits(WithInserted(typed))) {
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Dropped text goes in beside the whole text.
        const auto* drop = static_cast<QDropEvent*>(event);
        if (!Fits(m_edit->text() + drop->mimeData()->text())) {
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

#include "sheet/TypingLimit.h"

#include "sheet/FileChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>

namespace orvante {

void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit, TypingAccept accept,
                 QWidget* keySource) {
    auto* filter = new TypingLimit(edit, limit, unit, accept);
    edit->installEventFilter(filter);
    if (keySource && keySource != edit) {
        keySource->installEventFilter(filter);
    }
}

TypingLimit::TypingLimit(QLineEdit* edit, int limit, TypingUnit unit, TypingAccept accept)
    : QObject(edit), m_edit(edit), m_limit(limit), m_unit(unit), m_accept(accept) {}

bool TypingLimit::Accepted(const QString& text) const {
    return std::all_of(text.begin(), text.end(), [this](QChar c) {
        switch (m_accept) {
        case TypingAccept::Digits:
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        case TypingAccept::Latin1:
            return c.unicode() <= 0xFF;
        case TypingAccept::Any:
            break;
        }
        return true;
    });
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
    // Installed on the edit and on the widget that hands it its keys, if any.
    if (m_edit->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            QString pasted = QApplication::clipboard()->text().split(QLatin1Char('\n')).first();
            pasted.removeIf([this](QChar c) { return !Accepted(QString(c)); });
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
        if (inserts && (!Accepted(typed) || !Fits(WithInserted(typed)))) {
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        if (watched != m_edit) {
            break;
        }
        // Dropped text goes in beside the whole text.
        const auto* drop = static_cast<QDropEvent*>(event);
        const QString dropped = drop->mimeData()->text();
        if (!Accepted(dropped) || !Fits(m_edit->text() + dropped)) {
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

#include "sheet/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>

namespace orvante {

void LimitTyping(QLineEdit* edit, int maxChars, TypingAccepts accepts) {
    edit->installEventFilter(new TypingLimit(edit, maxChars, accepts));
}

void LimitTyping(QComboBox* list, int maxChars, TypingAccepts accepts) {
    auto* limit = new TypingLimit(list->lineEdit(), maxChars, accepts);
    list->lineEdit()->installEventFilter(limit);
    list->installEventFilter(limit);
}

TypingLimit::TypingLimit(QLineEdit* edit, int maxChars, TypingAccepts accepts)
    : QObject(edit), m_edit(edit), m_maxChars(maxChars), m_accepts(accepts) {}

qsizetype TypingLimit::Room() const {
    const qsizetype kept = m_edit->text().size() - m_edit->selectedText().size();
    return std::max<qsizetype>(0, m_maxChars - kept);
}

bool TypingLimit::Accepts(QChar c) const {
    switch (m_accepts) {
    case TypingAccepts::Digits:
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case TypingAccepts::Latin1:
        return c.unicode() <= 0xFF;
    case TypingAccepts::Anything:
        break;
    }
    return true;
}

QString TypingLimit::Accepted(const QString& text) const {
    QString accepted = text;
    accepted.removeIf([this](QChar c) { return !Accepts(c); });
    return accepted;
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    // The edit itself, or the list that hands its keys to the edit.
    if ((watched != m_edit && watched != m_edit->parent()) || m_edit->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            const QString pasted =
                QApplication::clipboard()->text().split(QLatin1Char('\n')).first();
            m_edit->insert(Accepted(pasted).left(Room()));
            return true;
        }
        const QString typed = key->text();
        // Text a key would insert: printable characters without a shortcut's modifiers.
        const bool inserts =
            !typed.isEmpty() && typed.front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (inserts && (typed.size() > Room() || Accepted(typed) != typed)) {
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Dropped text goes in beside the whole text.
        const QString dropped = static_cast<QDropEvent*>(event)->mimeData()->text();
        if (m_edit->text().size() + dropped.size() > m_maxChars || Accepted(dropped) != dropped) {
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

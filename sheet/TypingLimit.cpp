#include "sheet/TypingLimit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <algorithm>

namespace orvante {

void LimitTyping(QLineEdit* edit, int maxChars) {
    edit->installEventFilter(new TypingLimit(edit, maxChars));
}

TypingLimit::TypingLimit(QLineEdit* edit, int maxChars)
    : QObject(edit), m_edit(edit), m_maxChars(maxChars) {}

qsizetype TypingLimit::Room() const {
    const qsizetype kept = m_edit->text().size() - m_edit->selectedText().size();
    return std::max<qsizetype>(0, m_maxChars - kept);
}

bool TypingLimit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit || m_edit->isReadOnly()) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            const QString pasted =
                QApplication::clipboard()->text().split(QLatin1Char('\n')).first();
            m_edit->insert(pasted.left(Room()));
            return true;
        }
        const QString typed = key->text();
        // Text a key would insert: printable characters without a shortcut's modifiers.
        const bool inserts =
            !typed.isEmpty() && typed.front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (inserts && typed.size() > Room()) {
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        // Dropped text goes in beside the whole text.
        const auto* drop = static_cast<QDropEvent*>(event);
        if (m_edit->text().size() + drop->mimeData()->text().size() > m_maxChars) {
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

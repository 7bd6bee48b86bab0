#include "sheet/TypingLimit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace orvante {

TypingLimit::TypingLimit(QLineEdit* edit, int maxChars, Accept accept)
    : QObject(edit), m_edit(edit), m_maxChars(maxChars), m_accept(accept) {}

void TypingLimit::Install(QLineEdit* edit, int maxChars, Accept accept, QWidget* target) {
    auto* limit = new TypingLimit(edit, maxChars, accept);
    edit->installEventFilter(limit);
    if (target && target != edit) {
        target->installEventFilter(limit);
    }
    // A drop would bring in text past the limit.
    edit->setAcceptDrops(false);
}

bool TypingLimit::Accepted(const QString& text) const {
    return std::all_of(text.begin(), text.end(), [this](QChar c) {
        return m_accept == Accept::Digits ? (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                                          : c.unicode() <= 0xFF;
    });
}

qsizetype TypingLimit::Room() const {
    return std::max<qsizetype>(0, m_maxChars -
                                      (m_edit->text().size() - m_edit->selectedText().size()));
}

bool TypingLimit::eventFilter(QObject* /*watched*/, QEvent* event) {
    if (event->type() != QEvent::KeyPress || m_edit->isReadOnly()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste)) {
        // What fits of the accepted characters goes in; the rest is dropped.
        QString pasted = QGuiApplication::clipboard()->text();
        pasted.removeIf([this](QChar c) { return !Accepted(QString(c)); });
        m_edit->insert(pasted.left(Room()));
        return true;
    }
    const QString text = key->text();
    if (text.isEmpty() || std::any_of(text.begin(), text.end(), [](QChar c) {
            return c.category() == QChar::Other_Control;
        })) {
        return false; // editing and moving keys
    }
    return !Accepted(text) || text.size() > Room();
}

} // namespace orvante

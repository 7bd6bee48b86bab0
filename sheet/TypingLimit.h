#pragma once

#include <QObject>

class QLineEdit;

namespace orvante {

// Limits what the user can put into a line edit to `maxChars` characters: typing, pasting
// from the keyboard and dropping text that would make it longer is refused (a paste keeps
// what fits; one from the context menu goes in whole, and the record cuts it when stored). Unlike
// QLineEdit::setMaxLength, a text the program sets is never cut, so a field shows a record's
// text or a looked-up value whole, and leaving it unchanged stores nothing new. A text
// already longer may still be shortened.
void LimitTyping(QLineEdit* edit, int maxChars);

// The filter LimitTyping installs; the edit owns it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int maxChars);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int MaxChars() const { return m_maxChars; }

private:
    // Characters the edit can take in place of its selection.
    qsizetype Room() const;

    QLineEdit* m_edit;
    int m_maxChars;
};

} // namespace orvante

#pragma once

#include <QObject>

class QComboBox;
class QLineEdit;

namespace orvante {

// Which characters a limited field takes, besides how many.
enum class TypingAccepts {
    Anything,
    Digits, // 0 to 9
    Latin1, // what a single-byte record text can hold
};

// Limits what the user can put into a line edit to `maxChars` characters: typing, pasting
// from the keyboard and dropping text that would make it longer is refused (a paste keeps
// what fits; one from the context menu goes in whole, and the record cuts it when stored). Unlike
// QLineEdit::setMaxLength, a text the program sets is never cut, so a field shows a record's
// text or a looked-up value whole, and leaving it unchanged stores nothing new. A text
// already longer may still be shortened. Characters the field does not accept are refused
// the same way (a paste keeps those it accepts).
void LimitTyping(QLineEdit* edit, int maxChars, TypingAccepts accepts = TypingAccepts::Anything);
// The same for the text of an editable list, which hands the keys it gets to its edit.
void LimitTyping(QComboBox* list, int maxChars, TypingAccepts accepts = TypingAccepts::Anything);

// The filter LimitTyping installs; the edit owns it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int maxChars, TypingAccepts accepts = TypingAccepts::Anything);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int MaxChars() const { return m_maxChars; }

private:
    // Characters the edit can take in place of its selection.
    qsizetype Room() const;
    bool Accepts(QChar c) const;
    QString Accepted(const QString& text) const;

    QLineEdit* m_edit;
    int m_maxChars;
    TypingAccepts m_accepts;
};

} // namespace orvante

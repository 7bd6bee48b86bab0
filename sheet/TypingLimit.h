#pragma once

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;

namespace orvante {

// What a typing limit counts.
enum class TypingUnit {
    Characters,
    EncodedBytes, // the file-name encoding's bytes, for names a record holds
};

// Which characters a limited field takes, besides how many.
enum class TypingAccepts {
    Anything,
    Digits, // 0 to 9
    Latin1, // what a single-byte record text can hold
};

// Limits what the user can put into a line edit to `limit` characters or encoded bytes:
// typing, pasting from the keyboard and dropping text that would make it longer is refused
// (a paste keeps what fits; one from the context menu goes in whole, and the record cuts it
// when stored). Unlike QLineEdit::setMaxLength, a text the program sets is never cut, so a
// field shows a record's text or a looked-up value whole, and leaving it unchanged stores
// nothing new. A text already longer may still be shortened. Characters the field does
// not accept are refused the same way (a paste keeps those it accepts).
void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit = TypingUnit::Characters,
                 TypingAccepts accepts = TypingAccepts::Anything);
// The same for the text of an editable list, which hands the keys it gets to its edit.
void LimitTyping(QComboBox* list, int limit, TypingUnit unit = TypingUnit::Characters,
                 TypingAccepts accepts = TypingAccepts::Anything);

// The filter LimitTyping installs; the edit owns it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int limit, TypingUnit unit,
                TypingAccepts accepts = TypingAccepts::Anything);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int Limit() const { return m_limit; }

private:
    bool Fits(const QString& text) const;
    // The edit's text with its selection replaced by `inserted`.
    QString WithInserted(const QString& inserted) const;
    // text without the characters the field does not take.
    QString Accepted(const QString& text) const;

    QLineEdit* m_edit;
    int m_limit;
    TypingUnit m_unit;
    TypingAccepts m_accepts;
};

} // namespace orvante

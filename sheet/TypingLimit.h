#pragma once

#include <QObject>
#include <QString>

class QLineEdit;
class QWidget;

namespace orvante {

// What a typing limit counts.
enum class TypingUnit {
    Characters,
    EncodedBytes, // the file-name encoding's bytes, for names a record holds
};

// Which characters a field takes.
enum class TypingAccept {
    Any,
    Digits, // 0 to 9 only
    Latin1, // any character a single-byte record text can hold
};

// Limits what the user can put into a line edit to `limit` characters or encoded bytes:
// typing, pasting from the keyboard and dropping text that would make it longer is refused
// (a paste keeps what fits; one from the context menu goes in whole, and the record cuts it
// when stored). Unlike QLineEdit::setMaxLength, a text the program sets is never cut, so a
// field shows a record's text or a looked-up value whole, and leaving it unchanged stores
// nothing new. A text already longer may still be shortened. Characters the field does not
// accept are refused when typed and left out of a paste. `keySource`, when given, is a widget
// that hands its keys to the edit (an editable list), whose keys are limited too.
void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit = TypingUnit::Characters,
                 TypingAccept accept = TypingAccept::Any, QWidget* keySource = nullptr);

// The filter LimitTyping installs; the edit owns it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int limit, TypingUnit unit, TypingAccept accept);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int Limit() const { return m_limit; }

private:
    bool Fits(const QString& text) const;
    bool Accepted(const QString& text) const;
    // The edit's text with its selection replaced by `inserted`.
    QString WithInserted(const QString& inserted) const;

    QLineEdit* m_edit;
    int m_limit;
    TypingUnit m_unit;
    TypingAccept m_accept;
};

} // namespace orvante

#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace orvante {

// What a typing limit counts.
enum class TypingUnit {
    Characters,
    EncodedBytes, // the file-name encoding's bytes, for names a record holds
};

// Limits what the user can put into a line edit to `limit` characters or encoded bytes:
// typing, pasting from the keyboard and dropping text that would make it longer is refused
// (a paste keeps what fits; one from the context menu goes in whole, and the record cuts it
// when stored). Unlike QLineEdit::setMaxLength, a text the program sets is never cut, so a
// field shows a record's text or a looked-up value whole, and leaving it unchanged stores
// nothing new. A text already longer may still be shortened.
void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit = TypingUnit::Characters);

// The filter LimitTyping installs; the edit owns it.
class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit* edit, int limit, TypingUnit unit);
    bool eventFilter(QObject* watched, QEvent* event) override;

    int Limit() const { return m_limit; }

private:
    bool Fits(const QString& text) const;
    // The edit's text with its selection replaced by `inserted`.
    QString WithInserted(const QString& inserted) const;

    QLineEdit* m_edit;
    int m_limit;
    TypingUnit m_unit;
};

} // namespace orvante

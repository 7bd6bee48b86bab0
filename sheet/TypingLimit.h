#pragma once

#include <QString>
#include <QValidator>
#include <climits>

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

// A field whose length only its own later check limits.
inline constexpr int kNoTypingLimit = INT_MAX;

// Limits what the user can put into a line edit to `limit` characters or encoded bytes, and
// to the characters the field accepts, whichever way the text arrives: typed, pasted with
// the keys, the context menu or the middle button, dropped, or from an input method. A
// paste or drop keeps the longest start of its accepted characters that fits. A Latin-1
// field refuses any other character with Latin1OnlyMessage(what) (`what` defaults to "This
// field"; sheet/RangeCheck.h), so the field never shows what the record would not store. Unlike
// QLineEdit::setMaxLength, a text the program sets is never cut, so a field shows a record's
// text or a looked-up value whole, and leaving it unchanged stores nothing new; such a text,
// already longer, may still be shortened.
void LimitTyping(QLineEdit* edit, int limit, TypingUnit unit = TypingUnit::Characters,
                 TypingAccepts accepts = TypingAccepts::Anything, const QString& what = QString());
// The same for the text of an editable list, which hands the keys it gets to its edit.
void LimitTyping(QComboBox* list, int limit, TypingUnit unit = TypingUnit::Characters,
                 TypingAccepts accepts = TypingAccepts::Anything, const QString& what = QString());

// The rule LimitTyping installs, as the edit's validator (which every change of its text
// passes) and as a filter of its paste paths; the edit owns it.
class TypingLimit : public QValidator {
public:
    TypingLimit(QLineEdit* edit, int limit, TypingUnit unit,
                TypingAccepts accepts = TypingAccepts::Anything, const QString& what = QString());
    State validate(QString& text, int& position) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Fits(const QString& text) const;
    qsizetype Measure(const QString& text) const;
    // The edit's text with its selection replaced by `inserted`.
    QString WithInserted(const QString& inserted) const;
    // text without the characters the field does not take.
    QString Accepted(const QString& text) const;
    // Inserts what fits of `pasted` at the cursor, as a paste; tells of refused characters.
    void Paste(const QString& pasted);
    // Tells the user, once the edit's change is over, that a character was refused.
    void TellRefused() const;

    QLineEdit* m_edit;
    int m_limit;
    TypingUnit m_unit;
    TypingAccepts m_accepts;
    QString m_what;
    // The last text the edit held: a change is judged against it.
    mutable QString m_shown;
};

} // namespace orvante

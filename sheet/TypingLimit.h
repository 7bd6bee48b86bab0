#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

namespace orvante {

// A typing limit on a text field: characters typed or pasted with the keyboard
// that the field does not accept, or that would make its text longer than the
// limit, are refused. Unlike QLineEdit::setMaxLength it never cuts a text set
// by code, and deleting is always possible.
class TypingLimit : public QObject {
    Q_OBJECT
public:
    enum class Accept {
        Digits, // 0 to 9 only
        Latin1, // any character a single-byte record text can hold
    };

    // Limits typing into edit; events reaching target (an editable list that
    // hands its keys to edit) are filtered too. The limit belongs to edit.
    static void Install(QLineEdit* edit, int maxChars, Accept accept, QWidget* target = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypingLimit(QLineEdit* edit, int maxChars, Accept accept);
    bool Accepted(const QString& text) const;
    // Room left once the selection is replaced.
    qsizetype Room() const;

    QLineEdit* m_edit;
    int m_maxChars;
    Accept m_accept;
};

} // namespace orvante

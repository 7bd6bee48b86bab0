#pragma once

#include <QValidator>

namespace orvante {

// A typing limit for a line edit: keys and pastes that would make the text
// longer than the limit are refused. Unlike QLineEdit::setMaxLength it never
// cuts a text the program sets.
class TypingLimit : public QValidator {
    Q_OBJECT
public:
    enum class Unit {
        Characters,
        EncodedBytes, // the file-name encoding's bytes, for names a record holds
    };

    TypingLimit(qsizetype limit, Unit unit, QObject* parent);

    State validate(QString& input, int& pos) const override;
    qsizetype Limit() const { return m_limit; }

private:
    qsizetype m_limit;
    Unit m_unit;
};

} // namespace orvante

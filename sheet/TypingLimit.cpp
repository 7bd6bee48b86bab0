#include "sheet/TypingLimit.h"

#include "sheet/FileChecks.h"

namespace orvante {

TypingLimit::TypingLimit(qsizetype limit, Unit unit, QObject* parent)
    : QValidator(parent), m_limit(limit), m_unit(unit) {}

QValidator::State TypingLimit::validate(QString& input, int& /*pos*/) const {
    const bool fits =
        m_unit == Unit::Characters ? input.size() <= m_limit : FitsEncoded(input, m_limit);
    return fits ? Acceptable : Invalid;
}

} // namespace orvante

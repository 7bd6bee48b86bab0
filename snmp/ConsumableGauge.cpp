#include "snmp/ConsumableGauge.h"

#include <algorithm>

namespace orvante {

ConsumableGauge MakeConsumableGauge(std::int32_t value, std::int32_t secondValue) {
    // The query keeps a level only with a full scale of 0 or more and sets the other to -1,
    // so "either is -1" and "either is negative" are the same for its rows; the latter also
    // keeps a hand-made table from giving the bar a range below 0.
    if (value < 0 || secondValue < 0) {
        return {};
    }
    // A full scale of 0 shows any level above it as a full bar.
    const std::int32_t maximum = std::max(secondValue, 1);
    const std::int32_t position =
        secondValue == 0 ? (value > 0 ? 1 : 0) : std::clamp(value, 0, secondValue);
    return {true, maximum, position};
}

} // namespace orvante

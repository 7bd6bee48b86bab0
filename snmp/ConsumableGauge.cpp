#include "snmp/ConsumableGauge.h"

#include "snmp/StandardSupplies.h"

#include <algorithm>
#include <optional>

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
    return {true, maximum, position, {}};
}

ConsumableGauge MakeStandardSupplyGauge(std::int32_t level, std::int32_t maxCapacity,
                                        std::int32_t unit) {
    maxCapacity = StandardSupplyFullScale(level, maxCapacity, unit);
    if (level >= 0 && maxCapacity >= 0) {
        return MakeConsumableGauge(level, maxCapacity);
    }
    if (level == SupplyAmount::SomeRemaining) {
        return {true, 1, 0, "Some remaining"};
    }
    if (level == SupplyAmount::Other) {
        return {false, 1, 0, "No limit"};
    }
    if (level < 0) {
        return {false, 1, 0, "Level unknown"};
    }
    return {false, 1, 0, maxCapacity == SupplyAmount::Other ? "No limit" : "Capacity unknown"};
}

ConsumableGauge MakeRowGauge(std::span<const PrinterQueryEntry> table,
                             std::span<const StandardSupply> standard, std::size_t row) {
    const auto supply = std::ranges::find(standard, std::optional(row), &StandardSupply::gaugeRow);
    if (supply != standard.end()) {
        return MakeStandardSupplyGauge(supply->level, supply->maxCapacity, supply->unit);
    }
    return MakeConsumableGauge(table[row].value, table[row].secondValue);
}

ConsumableGauge MakePrintQueueGauge(std::span<const PrintQueueMarker> markers, std::size_t row) {
    const auto marker = std::ranges::find(markers, std::optional(row), &PrintQueueMarker::gaugeRow);
    if (marker == markers.end()) {
        return {};
    }
    constexpr std::int32_t kWhole = 100;
    return MakeStandardSupplyGauge(marker->level, kWhole, SupplyUnit::Percent);
}

} // namespace orvante

#pragma once

#include "snmp/PrintQueueSupplies.h"
#include "snmp/PrinterQuery.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orvante {

// How a Consumables gauge shows a row's level v and full scale m.
struct ConsumableGauge {
    // Known: neither v nor m is -1 (nor below 0). An unknown gauge and its labels are
    // disabled.
    bool known = false;
    // The bar runs from 0 to maximum and is filled up to position. The full 32-bit scale is
    // kept (a full scale above 65535 still shows v / m), and maximum is never 0 because a
    // bar of range 0 to 0 draws as a busy indicator rather than as an empty bar.
    std::int32_t maximum = 1;
    std::int32_t position = 0;
    // Words the bar shows instead of a share, for an amount the printer gave as no number;
    // empty for a plain bar.
    std::string_view text;

    friend bool operator==(const ConsumableGauge&, const ConsumableGauge&) = default;
};

// Unknown: an empty bar. Known: range 0 to m at v, a v above m showing a full bar.
ConsumableGauge MakeConsumableGauge(std::int32_t value, std::int32_t secondValue);

// A gauge filled from the standard supplies table. A level and capacity of 0 or more show as
// MakeConsumableGauge does; so does a level in percent without a capacity, out of 100. The amounts
// that are no number are never shown as one: "Some remaining" (level -3) on an enabled, empty bar;
// "Level unknown", "No limit" (-1, no restriction) and "Capacity unknown" on a disabled one.
ConsumableGauge MakeStandardSupplyGauge(std::int32_t level, std::int32_t maxCapacity,
                                        std::int32_t unit = SupplyUnit::NotGiven);

// The gauge of a printer table row after a query: from the first standard supply of that
// gauge when the standard table was read, else from the row's own values.
ConsumableGauge MakeRowGauge(std::span<const PrinterQueryEntry> table,
                             std::span<const StandardSupply> standard, std::size_t row);

// The gauge of a printer table row when the print queue's markers are the source: from the
// marker the row's gauge was given (a level in percent, the amounts that are no number as
// MakeStandardSupplyGauge shows them); unknown and empty without one.
ConsumableGauge MakePrintQueueGauge(std::span<const PrintQueueMarker> markers, std::size_t row);

} // namespace orvante

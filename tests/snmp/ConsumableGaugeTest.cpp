#include "snmp/ConsumableGauge.h"

#include <gtest/gtest.h>

namespace orvante {
namespace {

struct GaugeCase {
    std::int32_t value;
    std::int32_t secondValue;
    ConsumableGauge shown;
};

TEST(ConsumableGaugeTest, ShowsTheLevelWithinItsFullScale) {
    const GaugeCase cases[] = {
        {30, 100, {true, 100, 30, {}}},
        {0, 100, {true, 100, 0, {}}},
        {100, 100, {true, 100, 100, {}}},
        // Above the full scale: a full bar.
        {120, 100, {true, 100, 100, {}}},
        // A full scale beyond 16 bits keeps the level's share.
        {150000, 200000, {true, 200000, 150000, {}}},
        {2147483647, 2147483647, {true, 2147483647, 2147483647, {}}},
        // A full scale of 0: empty at 0, full above.
        {0, 0, {true, 1, 0, {}}},
        {5, 0, {true, 1, 1, {}}},
        // Unknown: disabled and empty.
        {-1, -1, {false, 1, 0, {}}},
        {30, -1, {false, 1, 0, {}}},
        {-1, 100, {false, 1, 0, {}}},
        {-3, 100, {false, 1, 0, {}}},
    };
    for (const GaugeCase& gauge : cases) {
        EXPECT_EQ(MakeConsumableGauge(gauge.value, gauge.secondValue), gauge.shown)
            << gauge.value << " of " << gauge.secondValue;
    }
}

TEST(ConsumableGaugeTest, ShowsTheStandardTablesSpecialAmountsInWords) {
    const GaugeCase cases[] = {
        // Numbers show as the printer table's do.
        {30, 100, {true, 100, 30, {}}},
        {120, 100, {true, 100, 100, {}}},
        {0, 0, {true, 1, 0, {}}},
        // Some remaining: known to be there, never a share.
        {-3, 100, {true, 1, 0, "Some remaining"}},
        {-3, -2, {true, 1, 0, "Some remaining"}},
        {-2, 100, {false, 1, 0, "Level unknown"}},
        {-1, 100, {false, 1, 0, "No limit"}},
        {-4, 100, {false, 1, 0, "Level unknown"}},
        {40, -2, {false, 1, 0, "Capacity unknown"}},
        {40, -1, {false, 1, 0, "No limit"}},
        {40, -7, {false, 1, 0, "Capacity unknown"}},
    };
    for (const GaugeCase& gauge : cases) {
        EXPECT_EQ(MakeStandardSupplyGauge(gauge.value, gauge.secondValue), gauge.shown)
            << gauge.value << " of " << gauge.secondValue;
    }
}

TEST(ConsumableGaugeTest, APercentageNeedsNoCapacity) {
    const GaugeCase cases[] = {
        {55, -2, {true, 100, 55, {}}},
        {55, -1, {true, 100, 55, {}}},
        {120, -2, {true, 100, 100, {}}},
        {55, 200, {true, 200, 55, {}}},
        // The special levels stay words.
        {-3, -2, {true, 1, 0, "Some remaining"}},
        {-2, -2, {false, 1, 0, "Level unknown"}},
    };
    for (const GaugeCase& gauge : cases) {
        EXPECT_EQ(MakeStandardSupplyGauge(gauge.value, gauge.secondValue, SupplyUnit::Percent),
                  gauge.shown)
            << gauge.value << "% of " << gauge.secondValue;
    }
}

} // namespace
} // namespace orvante

#pragma once

// Help contexts of the Consumables tab's controls, in its block of 1700.
namespace orvante::help {

inline constexpr int kConsumablesToner = 1701;
inline constexpr int kConsumablesMaintenance = 1702;
inline constexpr int kConsumablesParts = 1703;
inline constexpr int kConsumablesRefresh = 1704;

} // namespace orvante::help

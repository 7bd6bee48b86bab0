#pragma once

#include "snmp/SnmpBindingList.h"
#include "snmp/SnmpSession.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The supplies table of the standard Printer MIB (RFC 3805), which most network printers
// answer when they do not know the private OIDs of the printer table.

// prtMarkerSuppliesType values the pages have a gauge for.
namespace SupplyType {
inline constexpr std::int32_t Toner = 3;
inline constexpr std::int32_t WasteToner = 4;
inline constexpr std::int32_t Opc = 9;
inline constexpr std::int32_t FuserOil = 11;
inline constexpr std::int32_t FuserCleaningPad = 19;
inline constexpr std::int32_t TonerCartridge = 21;
} // namespace SupplyType

// The values of prtMarkerSuppliesLevel and prtMarkerSuppliesMaxCapacity that are no amount.
namespace SupplyAmount {
// "Other": the printer places no restriction on it.
inline constexpr std::int32_t Other = -1;
inline constexpr std::int32_t Unknown = -2;
// Level only: some remains, how much the printer cannot tell.
inline constexpr std::int32_t SomeRemaining = -3;
} // namespace SupplyAmount

// One row of the supplies table as the printer answered it. An object the printer did not
// answer with a value of the right type keeps its default.
struct StandardSupply {
    // The row's index: hrDeviceIndex, then prtMarkerSuppliesIndex.
    std::vector<std::uint32_t> index;
    std::int32_t type = 2; // unknown
    std::string description;
    // The colorant's name (prtMarkerColorantValue), empty for a supply without one.
    std::string colorant;
    std::int32_t maxCapacity = SupplyAmount::Unknown;
    std::int32_t level = SupplyAmount::Unknown;
    // The printer table row (PrinterRow) whose gauge the supply fills, if any.
    std::optional<std::size_t> gaugeRow;

    friend bool operator==(const StandardSupply&, const StandardSupply&) = default;
};

// A printer lists a few supplies; a walk stops here whatever the agent keeps answering.
inline constexpr std::size_t kMaxStandardSupplies = 32;

// The gauge a supply fills: toner by its colorant's name (cyan, magenta, yellow, black, in
// any case), waste toner, OPC drum, fuser oil and fuser cleaning pad by type.
std::optional<std::size_t> StandardSupplyGaugeRow(std::int32_t type, std::string_view colorant);

// Reads the table over the session: the rows are found by walking prtMarkerSuppliesType with
// GetNextRequest until the answer leaves the column, the agent knows nothing further or
// kMaxStandardSupplies rows were read; then each row's colorant, description, capacity and
// level, and the colorant's name, are asked with GetRequest. supplies holds what was read,
// also when a failure (thrown as SnmpGet throws it) stopped the reading.
void ReadStandardSupplies(SnmpSession& session, SnmpBindingList& bindings,
                          std::vector<StandardSupply>& supplies);

// One line for a person: the index, type, description, colorant, level and capacity, the
// special amounts in words.
std::string DescribeStandardSupply(const StandardSupply& supply);

} // namespace orvante

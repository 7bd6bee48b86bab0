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

// prtMarkerSuppliesSupplyUnit: the unit of capacity and level. The pages care about one.
namespace SupplyUnit {
// The printer did not say.
inline constexpr std::int32_t NotGiven = 0;
inline constexpr std::int32_t Percent = 19;
} // namespace SupplyUnit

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
    std::int32_t unit = SupplyUnit::NotGiven;
    std::int32_t maxCapacity = SupplyAmount::Unknown;
    std::int32_t level = SupplyAmount::Unknown;
    // The printer table row (PrinterRow) whose gauge the supply fills, if any.
    std::optional<std::size_t> gaugeRow;

    friend bool operator==(const StandardSupply&, const StandardSupply&) = default;
};

// A printer lists a few supplies; a walk stops here whatever the agent keeps answering.
inline constexpr std::size_t kMaxStandardSupplies = 32;

// The gauge a supply fills: toner by its colorant's name (cyan, magenta, yellow, black, in
// any case), waste toner, OPC drum, fuser oil and fuser cleaning pad by type. A toner whose
// colorant index is 0 has no colorant table entry: the printer is monochrome, and the toner
// is black.
std::optional<std::size_t> StandardSupplyGaugeRow(std::int32_t type,
                                                  std::optional<std::int32_t> colorantIndex,
                                                  std::string_view colorant);

// The full scale a supply's level counts against: its capacity, or 100 for a level in percent
// whose capacity the printer does not know (a percentage needs none).
std::int32_t StandardSupplyFullScale(std::int32_t level, std::int32_t maxCapacity,
                                     std::int32_t unit);

// Reads the table over the session: the rows are found by walking prtMarkerSuppliesType with
// GetNextRequest until the answer leaves the column, the agent knows nothing further or
// kMaxStandardSupplies rows were read; then each row's colorant, description, unit, capacity
// and level, and the colorant's name, are asked with GetRequest. supplies holds what was
// read, also when a failure (thrown as SnmpGet throws it) stopped the reading. With trace,
// every answer is written as WriteSnmpTrace does, labelled with the OID it answers.
void ReadStandardSupplies(SnmpSession& session, SnmpBindingList& bindings,
                          std::vector<StandardSupply>& supplies, bool trace = false);

// One line for a person: the index, type, description, colorant, level and capacity, the
// special amounts in words, a percentage with "%".
std::string DescribeStandardSupply(const StandardSupply& supply);

// An amount in words where it is one of the special values (a level may also be "some
// remaining"), else the number, with "%" in the percent unit.
std::string SupplyAmountText(std::int32_t value, bool level, std::int32_t unit);

} // namespace orvante

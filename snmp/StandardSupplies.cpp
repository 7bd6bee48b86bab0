/*
 * Reads the Printer MIB supplies table through single-binding SNMP exchanges and turns each row
 * into a StandardSupply. A Reader wraps the session and the caller's binding list and reuses
 * binding 0 for every request. ReadStandardSupplies first walks the type column with GetNext to
 * learn the row indexes, then sends GetRequests for each row's other columns and its colorant
 * name. StandardSupplyGaugeRow maps a finished row to a gauge, and SupplyAmountText and
 * DescribeStandardSupply turn amounts and rows into text.
 */
#include "snmp/StandardSupplies.h"

#include "snmp/PrinterQuery.h"
#include "snmp/SnmpFailure.h"
#include "snmp/SnmpLastError.h"
#include "snmp/SnmpTag.h"
#include "snmp/TextMatch.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orvante {

namespace {

// prtMarkerSuppliesEntry and its columns.
const std::vector<std::uint32_t> kSuppliesEntry = {1, 3, 6, 1, 2, 1, 43, 11, 1, 1};
// A column number goes after kSuppliesEntry and the row index follows, so the level of row 1.2 is
// .1.3.6.1.2.1.43.11.1.1.9.1.2.
constexpr std::uint32_t kColorantIndexColumn = 3;
constexpr std::uint32_t kTypeColumn = 5;
constexpr std::uint32_t kDescriptionColumn = 6;
constexpr std::uint32_t kUnitColumn = 7;
constexpr std::uint32_t kMaxCapacityColumn = 8;
constexpr std::uint32_t kLevelColumn = 9;
// prtMarkerColorantValue, indexed by hrDeviceIndex and prtMarkerColorantIndex.
const std::vector<std::uint32_t> kColorantValue = {1, 3, 6, 1, 2, 1, 43, 12, 1, 1, 4};

// Descriptions and colorant names are text for a person; a printer may pad them.
constexpr std::size_t kMaxText = 255;

struct ColorantGauge {
    std::string_view name;
    std::size_t row;
};
constexpr std::array<ColorantGauge, 4> kTonerGauges = {{
    {"cyan", PrinterRow::Cyan},
    {"magenta", PrinterRow::Magenta},
    {"yellow", PrinterRow::Yellow},
    {"black", PrinterRow::Black},
}};

// Builds prefix, more and suffix into one identifier; the caller's vectors are copied, not
// changed.
SnmpOid concat(const std::vector<std::uint32_t>& prefix, std::initializer_list<std::uint32_t> more,
               const std::vector<std::uint32_t>& suffix = {}) {
    std::vector<std::uint32_t> ids = prefix;
    ids.insert(ids.end(), more);
    ids.insert(ids.end(), suffix.begin(), suffix.end());
    return SnmpOid(std::move(ids));
}

// Gives dotted text with a leading dot, e.g. {1, 3, 6} becomes ".1.3.6", for the trace label.
std::string oidText(const SnmpOid& oid) {
    std::string text;
    for (const std::uint32_t id : oid.ids()) {
        text.append(".").append(std::to_string(id));
    }
    return text;
}

// The session and bindings of one reading, and whether it is traced.
struct Reader {
    SnmpSession& session;
    SnmpBindingList& bindings;
    bool trace;

    // One exchange for name; the answer counts only without an agent error.
    bool ask(std::uint8_t pduTag, SnmpOid name) {
        // Binding 0 is reused for every request, so its old value is freed and its name replaced
        // before each exchange.
        bindings[0].release();
        bindings[0].name() = std::move(name);
        std::int32_t errorStatus = 0;
        std::int32_t errorIndex = 0;
        // A failed exchange is thrown, which ends the whole reading; false is left for agent
        // errors such as noSuchName.
        if (!SnmpMgrRequest(session, pduTag, bindings, &errorStatus, &errorIndex)) {
            throw SnmpFailure("SnmpMgrRequest");
        }
        if (trace) {
            // A GetNext's answer names the object that follows the one asked for.
            WriteSnmpTrace(oidText(bindings[0].name()), errorStatus, errorIndex,
                           bindings[0].value());
        }
        // Both must be zero: an answer with any error status or index counts as a missing object.
        return errorStatus == 0 && errorIndex == 0;
    }

    std::optional<std::int32_t> getInteger(SnmpOid name) {
        // An answer of another type, e.g. an OctetString where an Integer is expected, gives
        // nothing, so the caller's default stays.
        if (!ask(SnmpTag::GetRequestPdu, std::move(name)) ||
            bindings[0].value().type() != SnmpTag::Integer) {
            return std::nullopt;
        }
        return bindings[0].value().number();
    }

    std::string getText(SnmpOid name);
};

std::string Reader::getText(SnmpOid name) {
    if (!ask(SnmpTag::GetRequestPdu, std::move(name)) ||
        bindings[0].value().type() != SnmpTag::OctetString) {
        return {};
    }
    const auto octets = bindings[0].value().octets();
    // At most kMaxText octets are kept; longer text is cut, not rejected.
    std::string text(octets.begin(), octets.begin() + std::min(octets.size(), kMaxText));
    // A NUL-padded text ends at its first NUL.
    text.erase(std::find(text.begin(), text.end(), '\0'), text.end());
    return text;
}

} // namespace

// Only -1 and -2 have words for both kinds; -3 has words only for a level, so as a capacity it
// falls through to "invalid (-3)". A plain amount gets "%" in the percent unit: 45 with unit 19
// gives "45%", with unit 0 gives "45".
std::string SupplyAmountText(std::int32_t value, bool level, std::int32_t unit) {
    switch (value) {
    case SupplyAmount::Other:
        return "no limit";
    case SupplyAmount::Unknown:
        return "unknown";
    case SupplyAmount::SomeRemaining:
        if (level) {
            return "some remaining";
        }
        break;
    default:
        break;
    }
    if (value < 0) {
        return std::string("invalid (").append(std::to_string(value)).append(")");
    }
    return std::to_string(value) + (unit == SupplyUnit::Percent ? "%" : "");
}

std::optional<std::size_t> StandardSupplyGaugeRow(std::int32_t type,
                                                  std::optional<std::int32_t> colorantIndex,
                                                  std::string_view colorant) {
    switch (type) {
    case SupplyType::Toner:
    case SupplyType::TonerCartridge:
        // RFC 3805: the colorant index "shall be 0 if there is no colorant table".
        if (colorantIndex == 0) {
            return PrinterRow::Black;
        }
        for (const ColorantGauge& gauge : kTonerGauges) {
            if (EqualsIgnoringCase(colorant, gauge.name)) {
                return gauge.row;
            }
        }
        return std::nullopt;
    case SupplyType::WasteToner:
        return PrinterRow::WasteTonerBottle;
    case SupplyType::Opc:
        return PrinterRow::OpcCartridge;
    case SupplyType::FuserOil:
        return PrinterRow::FuserOil;
    case SupplyType::FuserCleaningPad:
        return PrinterRow::FuserCleaningRoller;
    default:
        return std::nullopt;
    }
}

std::int32_t StandardSupplyFullScale(std::int32_t level, std::int32_t maxCapacity,
                                     std::int32_t unit) {
    constexpr std::int32_t kWhole = 100;
    // E.g. level 40, capacity -2 and unit 19 give 100; the same with unit 0, or with a negative
    // level, keep -2.
    if (unit == SupplyUnit::Percent && level >= 0 && maxCapacity < 0) {
        return kWhole;
    }
    return maxCapacity;
}

void ReadStandardSupplies(SnmpSession& session, SnmpBindingList& bindings,
                          std::vector<StandardSupply>& supplies, bool trace) {
    // Rows are appended as they are read, so after a thrown failure the caller keeps the rows read
    // so far.
    supplies.clear();
    if (bindings.count() == 0) {
        // An empty list gets one binding, since Reader always works on binding 0.
        bindings = SnmpBindingList(1);
    }
    Reader reader{session, bindings, trace};
    const SnmpOid column = concat(kSuppliesEntry, {kTypeColumn});
    SnmpOid asked = column;
    while (supplies.size() < kMaxStandardSupplies) {
        if (!reader.ask(SnmpTag::GetNextRequestPdu, asked)) {
            break; // noSuchName: nothing follows
        }
        const SnmpOid& answered = bindings[0].name();
        const auto ids = answered.ids();
        const auto prefix = column.ids();
        // Past the column, or an agent that does not move forward: the walk is over.
        if (ids.size() <= prefix.size() || !std::ranges::equal(ids.first(prefix.size()), prefix) ||
            !std::ranges::lexicographical_compare(asked.ids(), ids)) {
            break;
        }
        StandardSupply supply;
        // The index is whatever follows the column, e.g. {1, 2} for hrDeviceIndex 1 and supplies
        // index 2.
        supply.index.assign(ids.begin() + static_cast<std::ptrdiff_t>(prefix.size()), ids.end());
        // A type answer that is not an Integer still records the row, with type left at its
        // default 2.
        if (bindings[0].value().type() == SnmpTag::Integer) {
            supply.type = bindings[0].value().number();
        }
        // asked takes a copy, because answered refers to binding 0's name, which the next ask
        // replaces.
        asked = answered;
        supplies.push_back(std::move(supply));
    }
    // Each row costs five GetRequests, or six with a colorant; a column that is not read keeps its
    // default.
    for (StandardSupply& supply : supplies) {
        const std::optional<std::int32_t> colorantIndex =
            reader.getInteger(concat(kSuppliesEntry, {kColorantIndexColumn}, supply.index));
        supply.description =
            reader.getText(concat(kSuppliesEntry, {kDescriptionColumn}, supply.index));
        supply.unit = reader.getInteger(concat(kSuppliesEntry, {kUnitColumn}, supply.index))
                          .value_or(SupplyUnit::NotGiven);
        supply.maxCapacity =
            reader.getInteger(concat(kSuppliesEntry, {kMaxCapacityColumn}, supply.index))
                .value_or(SupplyAmount::Unknown);
        supply.level = reader.getInteger(concat(kSuppliesEntry, {kLevelColumn}, supply.index))
                           .value_or(SupplyAmount::Unknown);
        // 0 is "no colorant"; the colorant table shares the supply's hrDeviceIndex.
        if (colorantIndex && *colorantIndex > 0 && !supply.index.empty()) {
            supply.colorant = reader.getText(
                concat(kColorantValue,
                       {supply.index.front(), static_cast<std::uint32_t>(*colorantIndex)}));
        }
        // The gauge is decided only after the colorant name is read, because toner rows are
        // matched by it.
        supply.gaugeRow = StandardSupplyGaugeRow(supply.type, colorantIndex, supply.colorant);
    }
}

std::string DescribeStandardSupply(const StandardSupply& supply) {
    std::string line = "supply ";
    // Index parts are joined with dots, e.g. {1, 2} gives "supply 1.2".
    for (std::size_t i = 0; i < supply.index.size(); ++i) {
        if (i > 0) {
            line += '.';
        }
        line += std::to_string(supply.index[i]);
    }
    line.append(" type ").append(std::to_string(supply.type));
    line.append(" \"").append(PrintableText(supply.description)).append("\"");
    if (!supply.colorant.empty()) {
        line.append(" colorant ").append(PrintableText(supply.colorant));
    }
    // The level may read "some remaining"; the capacity may not, so -3 there shows as invalid.
    line.append(" level ").append(SupplyAmountText(supply.level, true, supply.unit));
    line.append(" max ").append(SupplyAmountText(supply.maxCapacity, false, supply.unit));
    return line;
}

} // namespace orvante

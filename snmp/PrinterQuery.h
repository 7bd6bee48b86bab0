#pragma once

#include "snmp/SnmpBindingList.h"
#include "snmp/SnmpSession.h"
#include "snmp/StandardSupplies.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// One printer query: the OID text whose last sub-identifier the instance replaces, and the
// answers. value and secondValue are -1 when no usable answer came.
struct PrinterQueryEntry {
    // Null in the terminating entry.
    const char* oid;
    // The full-scale OID of a level/full-scale pair; null for a single query.
    const char* secondOid;
    std::int32_t instance;
    std::int32_t value;
    std::int32_t secondValue;
};

inline constexpr std::size_t kPrinterQueryRowCount = 15;
// The rows and the terminating entry.
using PrinterQueryTable = std::array<PrinterQueryEntry, kPrinterQueryRowCount + 1>;

// The rows the pages show.
namespace PrinterRow {
inline constexpr std::size_t Black = 2;
inline constexpr std::size_t Cyan = 3;
inline constexpr std::size_t Magenta = 4;
inline constexpr std::size_t Yellow = 5;
inline constexpr std::size_t WasteTonerBottle = 6;
inline constexpr std::size_t FuserCleaningRoller = 7;
inline constexpr std::size_t FuserOil = 8;
inline constexpr std::size_t OpcCartridge = 9;
inline constexpr std::size_t PageCount20K = 11;
inline constexpr std::size_t PageCount120K = 12;
inline constexpr std::size_t OptionalInputBin = 13;
inline constexpr std::size_t FixedDiskDrive = 14;
} // namespace PrinterRow

// The agent's bytes as they may go to a terminal: printable ASCII as it is, a quote or
// backslash escaped with a backslash, any other byte as \xHH.
std::string PrintableText(std::span<const std::uint8_t> bytes);
inline std::string PrintableText(std::string_view text) {
    return PrintableText(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// One trace line on standard output: label right-aligned in 25 characters, "(status,index)= "
// and the value (a number, a quoted text as PrintableText writes it, <NULL> or <OID>).
void WriteSnmpTrace(std::string_view label, std::int32_t errorStatus, std::int32_t errorIndex,
                    const SnmpValue& value);
// The trace line of an answer that named another variable than the one asked for: label,
// "(status,index) other variable ", the variable's dotted name, "= " and its value.
void WriteSnmpOtherVariableTrace(std::string_view label, std::int32_t errorStatus,
                                 std::int32_t errorIndex, const SnmpBinding& answer);

// The printer's table with every value -1, as a run starts.
PrinterQueryTable MakePrinterQueryTable();

// One GET of oidText with its last sub-identifier replaced by instance, into the first binding
// of bindings. Throws SnmpFailure "SnmpMgrStrToOid" or "SnmpMgrRequest" with the code as the
// last error. With a trace label, writes one line to standard output: the label right-aligned
// in 25 characters, "(status,index)= " and the value; for an answer that named another
// variable, WriteSnmpOtherVariableTrace's line, before the failure is raised.
void SnmpGet(SnmpSession& session, SnmpBindingList& bindings, std::int32_t instance,
             const char* oidText, std::int32_t& errorStatus, std::int32_t& errorIndex,
             const char* traceLabel = nullptr);

// The whole table query takes no longer than one request to a silent agent: an agent slow to
// answer every request cannot hold the sheet (or orvante-query) for the sum of them.
inline constexpr std::chrono::milliseconds kPrinterQueryBound = kSnmpMaxSends * kSnmpAnswerWait;

struct PrinterQueryOptions {
    std::uint16_t port = kSnmpAgentPort;
    // Each GET writes SnmpGet's trace line, labelled with the OID asked for; so does each
    // request for the standard supplies table.
    bool trace = false;
    std::chrono::milliseconds bound = kPrinterQueryBound;
    // When given and earlier, the query ends by then instead: the check's one deadline, which
    // the look-up of the address has spent from.
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt;
    // When given: emptied, then, if the printer answered the query but none of the supply
    // rows (toner to OPC cartridge) got a usable value, filled from the standard supplies
    // table over the same session and within the same bound. The first supply of a gauge
    // gives its row its level and capacity when both are 0 or more; the other amounts stay in
    // the list for the gauge to show in words. A failure while the standard table is read
    // keeps what was read and does not fail the query: the printer did answer.
    std::vector<StandardSupply>* standard = nullptr;
};

// Asks the agent every row of table up to its terminating entry over one session. A row's
// value counts only as an INTEGER answered with error status and index 0; a pair's level
// counts only with its full scale. The first failure stops the query and the rows after it
// keep -1; so does the end of options.bound, which fails the query as a silent agent does
// (NoAnswer). Returns 0, or the failure's nonzero code; throws nothing.
std::int32_t QueryPrinterTable(const char* community, const char* agent,
                               std::span<PrinterQueryEntry> table,
                               const PrinterQueryOptions& options = {});

} // namespace orvante

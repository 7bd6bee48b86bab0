/*
 * Queries a printer over SNMP for a fixed table of rows, one GET per row over a single session.
 * QueryPrinterTable resets the rows and opens a session bounded by the earlier of its bound and
 * deadline. Through get, SnmpGet and usableAnswer, it turns each answer into a value or -1. When
 * no supply row answered, it falls back to the standard supplies table. Errors travel as
 * SnmpFailure and come back as the last error code. Tracing writes one line per request to
 * standard output.
 */
#include "snmp/PrinterQuery.h"

#include "snmp/SnmpFailure.h"
#include "snmp/SnmpLastError.h"
#include "snmp/SnmpOid.h"
#include "snmp/SnmpTag.h"

#include <algorithm>
#include <iomanip>
#include <iostream>
#include <new>
#include <string>

namespace orvante {

namespace {

const char* const kLevel = ".1.3.6.1.4.1.480.1.304.1001.1.0";
const char* const kFullScale = ".1.3.6.1.4.1.480.1.304.1002.1.0";

// Every row starts with value and secondValue at -1, meaning no usable answer yet.
constexpr PrinterQueryEntry row(const char* oid, const char* secondOid, std::int32_t instance) {
    return {oid, secondOid, instance, -1, -1};
}

// Rows 2 to 12 share the kLevel/kFullScale pair and differ only by instance. PrinterRow::Black (2)
// asks instance 101, and PrinterRow::OpcCartridge (9) asks instance 108. The null row ends the
// table.
constexpr PrinterQueryTable kPrinterQueries = {
    row(".1.3.6.1.4.1.480.2.1.3.1.0", nullptr, 0),
    row(".1.3.6.1.4.1.480.1.1.1001.0", nullptr, 0),
    row(kLevel, kFullScale, 101),
    row(kLevel, kFullScale, 102),
    row(kLevel, kFullScale, 103),
    row(kLevel, kFullScale, 104),
    row(kLevel, kFullScale, 105),
    row(kLevel, kFullScale, 106),
    row(kLevel, kFullScale, 107),
    row(kLevel, kFullScale, 108),
    row(kLevel, kFullScale, 109),
    row(kLevel, kFullScale, 110),
    row(kLevel, kFullScale, 111),
    row(kFullScale, nullptr, 5),
    row(".1.3.6.1.4.1.480.1.1.1010.0", nullptr, 0),
    row(nullptr, nullptr, 0),
};

// A value as the trace lines show it.
void WriteSnmpValue(const SnmpValue& value) {
    // A type matching none of these branches writes nothing after "= ".
    if (SnmpValue::isNumberType(value.type())) {
        std::cout << value.number();
    } else if (SnmpValue::isOctetsType(value.type())) {
        std::cout << '"' << PrintableText(value.octets()) << '"';
    } else if (value.type() == SnmpTag::Null) {
        std::cout << "<NULL>";
    } else if (value.type() == SnmpTag::ObjectIdentifier) {
        std::cout << "<OID>";
    }
}

} // namespace

void WriteSnmpTrace(std::string_view label, std::int32_t errorStatus, std::int32_t errorIndex,
                    const SnmpValue& value) {
    // std::setw right-aligns the label by default. setw(0) resets the width before the numbers.
    std::cout << std::setw(25) << label << std::setw(0) << "(" << errorStatus << "," << errorIndex
              << ")= ";
    WriteSnmpValue(value);
    std::cout << std::endl;
}

void WriteSnmpOtherVariableTrace(std::string_view label, std::int32_t errorStatus,
                                 std::int32_t errorIndex, const SnmpBinding& answer) {
    std::cout << std::setw(25) << label << std::setw(0) << "(" << errorStatus << "," << errorIndex
              << ") other variable " << SnmpOidText(answer.name()) << "= ";
    WriteSnmpValue(answer.value());
    std::cout << std::endl;
}

namespace {

// The answer of the last GET as a row's value: an INTEGER without an agent error, else -1.
std::int32_t usableAnswer(const SnmpBindingList& bindings, std::int32_t errorStatus,
                          std::int32_t errorIndex) {
    // Reads only the first binding, which SnmpGet has always created before this is called.
    const SnmpValue& value = bindings[0].value();
    if (errorStatus != 0 || errorIndex != 0 || value.type() != SnmpTag::Integer) {
        return -1;
    }
    return value.number();
}

// The OID asked for, as a trace label: the text with the instance in its last place.
std::string askedOid(const char* oidText, std::int32_t instance) {
    // Example: kLevel with instance 101 keeps everything up to the last '.', giving
    // ".1.3.6.1.4.1.480.1.304.1001.1.101".
    std::string text(oidText);
    text.erase(text.rfind('.') + 1);
    return text + std::to_string(static_cast<std::uint32_t>(instance));
}

std::int32_t get(SnmpSession& session, SnmpBindingList& bindings, std::int32_t instance,
                 const char* oidText, bool trace) {
    std::int32_t errorStatus = 0;
    std::int32_t errorIndex = 0;
    // The label string is built only when tracing.
    const std::string label = trace ? askedOid(oidText, instance) : std::string();
    SnmpGet(session, bindings, instance, oidText, errorStatus, errorIndex,
            trace ? label.c_str() : nullptr);
    return usableAnswer(bindings, errorStatus, errorIndex);
}

// Whether any supply row the Consumables page shows (toner to OPC cartridge) got a usable
// value.
bool anySupplyRowAnswered(std::span<const PrinterQueryEntry> table) {
    // Covers rows 2 to 9 and stops early at the terminator or the table's end.
    for (std::size_t row = PrinterRow::Black; row <= PrinterRow::OpcCartridge && row < table.size();
         ++row) {
        if (table[row].oid == nullptr) {
            break;
        }
        // Both values are needed. A row without a second OID never sets secondValue, so it could
        // never count here.
        if (table[row].value >= 0 && table[row].secondValue >= 0) {
            return true;
        }
    }
    return false;
}

// The standard table's numbers into the rows of their gauges. The first supply of a gauge
// is the one its gauge shows, numbers or words, so a later one never fills its row.
void fillFromStandard(std::span<PrinterQueryEntry> table,
                      const std::vector<StandardSupply>& supplies) {
    // A row is marked taken even when its numbers are unusable, so a later supply for the same
    // gauge still cannot fill it.
    std::vector<bool> taken(table.size(), false);
    for (const StandardSupply& supply : supplies) {
        if (!supply.gaugeRow || *supply.gaugeRow >= table.size() || taken[*supply.gaugeRow]) {
            continue;
        }
        taken[*supply.gaugeRow] = true;
        const std::int32_t fullScale =
            StandardSupplyFullScale(supply.level, supply.maxCapacity, supply.unit);
        // When either number is negative, the row keeps -1 but stays taken.
        if (supply.level >= 0 && fullScale >= 0) {
            table[*supply.gaugeRow].value = supply.level;
            table[*supply.gaugeRow].secondValue = fullScale;
        }
    }
}

} // namespace

std::string PrintableText(std::span<const std::uint8_t> bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        // Example: a quote becomes \" and byte 0x0A becomes \x0a, using the high nibble then the
        // low nibble.
        if (byte == '"' || byte == '\\') {
            text += '\\';
            text += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            text += static_cast<char>(byte);
        } else {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        }
    }
    return text;
}

PrinterQueryTable MakePrinterQueryTable() {
    return kPrinterQueries;
}

void SnmpGet(SnmpSession& session, SnmpBindingList& bindings, std::int32_t instance,
             const char* oidText, std::int32_t& errorStatus, std::int32_t& errorIndex,
             const char* traceLabel) {
    // The binding list is created on first use and reused by every later GET of the query.
    if (bindings.count() == 0) {
        bindings = SnmpBindingList(1);
    }
    SnmpBinding& binding = bindings[0];
    // Drops the previous request's name and value before the binding is refilled.
    binding.release();
    if (!SnmpMgrStrToOid(oidText, binding.name())) {
        SnmpSetLastError(SnmpError::InvalidRequest);
        throw SnmpFailure("SnmpMgrStrToOid");
    }
    // Example: the ".0" ending of a row's OID text becomes ".101" for instance 101.
    binding.name().ids().back() = static_cast<std::uint32_t>(instance);
    if (!SnmpMgrRequest(session, SnmpTag::GetRequestPdu, bindings, &errorStatus, &errorIndex)) {
        // An answer naming another variable is traced before the failure unwinds the query.
        if (traceLabel != nullptr && session.OtherVariable() != nullptr) {
            WriteSnmpOtherVariableTrace(traceLabel, errorStatus, errorIndex,
                                        *session.OtherVariable());
        }
        throw SnmpFailure("SnmpMgrRequest");
    }
    if (traceLabel != nullptr) {
        WriteSnmpTrace(traceLabel, errorStatus, errorIndex, binding.value());
    }
}

std::int32_t QueryPrinterTable(const char* community, const char* agent,
                               std::span<PrinterQueryEntry> table,
                               const PrinterQueryOptions& options) {
    // Reset first, so the rows after a failure keep -1 and no answer from an earlier query
    // survives.
    for (PrinterQueryEntry& entry : table) {
        if (entry.oid == nullptr) {
            break;
        }
        entry.value = -1;
        entry.secondValue = -1;
    }
    if (options.standard != nullptr) {
        options.standard->clear();
    }
    try {
        std::string communityCopy;
        std::string agentCopy;
        SnmpBindingList bindings;
        try {
            // A null community or agent is sent as an empty string. An allocation failure here
            // becomes OutOfMemory.
            communityCopy = community != nullptr ? community : "";
            agentCopy = agent != nullptr ? agent : "";
            bindings = SnmpBindingList(1);
        } catch (const std::bad_alloc&) {
            SnmpSetLastError(SnmpError::OutOfMemory);
            throw SnmpFailure("SnmpUtilMemAlloc");
        }
        // The bound counts from the start: a slow name look-up spends it too.
        const auto deadline =
            std::min(std::chrono::steady_clock::now() + options.bound,
                     options.deadline.value_or(std::chrono::steady_clock::time_point::max()));
        // The deadline combines both limits. Example: with a deadline one second away and a longer
        // bound, the query ends after one second, name look-up included.
        std::unique_ptr<SnmpSession> session =
            SnmpMgrOpen(agentCopy.c_str(), communityCopy.c_str(), options.port, deadline);
        if (!session) {
            throw SnmpFailure("SnmpMgrOpen");
        }
        // Limits each following request by the same deadline, not only the opening.
        session->SetDeadline(deadline);
        // A failure unwinds through the session, which closes it.
        try {
            for (PrinterQueryEntry& entry : table) {
                if (entry.oid == nullptr) {
                    break;
                }
                entry.value = get(*session, bindings, entry.instance, entry.oid, options.trace);
                // The full scale is asked only after a usable level. If the full scale is
                // unusable, the level is dropped too.
                if (entry.value >= 0 && entry.secondOid != nullptr) {
                    entry.secondValue =
                        get(*session, bindings, entry.instance, entry.secondOid, options.trace);
                    if (entry.secondValue < 0) {
                        entry.value = -1;
                    }
                }
            }
            // The fallback runs only when the caller asked for standard supplies and rows 2 to 9
            // all lack a usable pair.
            if (options.standard != nullptr && !anySupplyRowAnswered(table)) {
                try {
                    ReadStandardSupplies(*session, bindings, *options.standard, options.trace);
                } catch (const SnmpFailure&) {
                    // What was read before the printer fell silent still counts.
                }
                // Runs on a partial list as well, filling whatever gauges were read.
                fillFromStandard(table, *options.standard);
            }
        } catch (const std::bad_alloc&) {
            SnmpSetLastError(SnmpError::OutOfMemory);
            throw SnmpFailure("SnmpUtilMemAlloc");
        }
        // Closed explicitly on success. On a thrown failure, the unique_ptr closes it while
        // unwinding.
        SnmpSessionClose(std::move(session));
    } catch (const SnmpFailure&) {
        // Every step that raises a failure has recorded its nonzero code.
        return SnmpGetLastError();
    }
    // Returns 0 even when some rows are -1: an agent error or a non-INTEGER answer makes a row
    // unusable without failing the query.
    return 0;
}

} // namespace orvante

#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// What the print service knows of a printer's supplies: its queue's marker attributes, which
// the queue's backend fills in from the printer (by SNMP, IPP or its own protocol). They stand
// in for the printer's own answers when the printer does not answer SNMP.

// One marker of the queue: the values at one position of marker-names, marker-colors,
// marker-types and marker-levels.
struct PrintQueueMarker {
    std::string name;
    // "#RRGGBB", several of them run together for a marker of more colours, or "none"; empty
    // when the queue does not say.
    std::string color;
    // The marker-types keyword ("toner", "waste-toner", "opc", ...); empty when not given.
    std::string type;
    // A percentage, or -1 (no restriction), -2 (unknown), -3 (some remains): the amounts of
    // the standard supplies table (SupplyAmount). -2 when the queue gives no level.
    std::int32_t level = -2;
    // The printer table row (PrinterRow) whose gauge shows the marker; nothing for a marker
    // of a kind the page has no gauge for, or one whose gauge an earlier marker took.
    std::optional<std::size_t> gaugeRow;

    friend bool operator==(const PrintQueueMarker&, const PrintQueueMarker&) = default;
};

struct PrintQueueSupplies {
    // The queue that matched the printer's name.
    std::string queue;
    std::vector<PrintQueueMarker> markers;
    // When the queue last heard from the printer about its markers; nothing when it does not
    // say.
    std::optional<std::chrono::system_clock::time_point> reportedAt;

    friend bool operator==(const PrintQueueSupplies&, const PrintQueueSupplies&) = default;
};

// A queue lists a few markers; the rest of a longer list is left out.
inline constexpr std::size_t kMaxPrintQueueMarkers = 32;

// The markers at each position of the four lists, as many as the longest list holds (at most
// kMaxPrintQueueMarkers); a list shorter than that leaves its field at its default. Each gauge
// is given to one marker (AssignPrintQueueGauges).
std::vector<PrintQueueMarker> MakePrintQueueMarkers(std::span<const std::string> names,
                                                    std::span<const std::string> colors,
                                                    std::span<const std::string> types,
                                                    std::span<const std::int32_t> levels);

// The gauge a marker would fill by its kind: toner (or toner cartridge) by its colour value,
// failing that by a colour named in its name (cyan, magenta, yellow, black, as a word, in any
// case); waste toner; the OPC drum; fuser oil; the fuser's cleaning pad, and the fuser itself,
// on the fuser cleaning roller's gauge. Nothing for any other kind.
std::optional<std::size_t> PrintQueueMarkerGaugeRow(std::string_view type, std::string_view color,
                                                    std::string_view name);

// Gives each gauge the first marker of its kind; on the fuser cleaning roller's gauge a
// cleaning pad wins over the fuser. The other markers have no gauge.
void AssignPrintQueueGauges(std::vector<PrintQueueMarker>& markers);

// When the queue last heard from the printer. The print service counts marker-change-time on
// the clock of its printer-up-time, so the age is their difference, and now less the age is
// the time. A change time of 0 means never; a change time after the up-time is no time.
std::optional<std::chrono::system_clock::time_point>
PrintQueueReportTime(std::optional<std::int64_t> changeTime, std::optional<std::int64_t> upTime,
                     std::chrono::system_clock::time_point now);

// The Consumables page's line when the levels come from the print queue: the queue and when
// it last heard from the printer, in local time.
std::string PrintQueueSourceText(const PrintQueueSupplies& supplies);

// One line for a person: the marker's position (from 1), type, name, colour, level (a
// percentage with "%", the other amounts in words) and the gauge that shows it.
std::string DescribePrintQueueMarker(std::size_t index, const PrintQueueMarker& marker);

// A time as local "YYYY-MM-DD HH:MM:SS".
std::string LocalTimeText(std::chrono::system_clock::time_point time);

} // namespace orvante

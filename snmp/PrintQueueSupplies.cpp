/*
 * Turns a print queue's marker attributes into markers that the Consumables page can show, and
 * writes the text that describes them. MakePrintQueueMarkers pairs the parallel lists by position
 * and then calls AssignPrintQueueGauges. That function asks PrintQueueMarkerGaugeRow for each
 * marker's gauge and gives each gauge to at most one marker. PrintQueueReportTime, LocalTimeText
 * and PrintQueueSourceText turn the queue's clock values into the source line, and
 * DescribePrintQueueMarker writes one line per marker, using kGaugeNames for the gauge's label.
 */
#include "snmp/PrintQueueSupplies.h"

#include "snmp/PrinterQuery.h"
#include "snmp/StandardSupplies.h"
#include "snmp/TextMatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <ctime>

namespace orvante {

namespace {

// Links a backend's colour value and the colour's word to the printer row whose gauge shows that
// toner.
struct TonerColor {
    std::string_view value;
    std::string_view name;
    std::size_t row;
};
// The colour values the print service's backends give the four toners.
constexpr std::array<TonerColor, 4> kTonerColors = {{
    {"#00FFFF", "cyan", PrinterRow::Cyan},
    {"#FF00FF", "magenta", PrinterRow::Magenta},
    {"#FFFF00", "yellow", PrinterRow::Yellow},
    {"#000000", "black", PrinterRow::Black},
}};

struct GaugeName {
    std::size_t row;
    std::string_view label;
};
// Labels for each row a marker can be given, used only by DescribePrintQueueMarker; a gaugeRow not
// listed here prints as "none".
constexpr std::array<GaugeName, 8> kGaugeNames = {{
    {PrinterRow::Cyan, "Cyan"},
    {PrinterRow::Magenta, "Magenta"},
    {PrinterRow::Yellow, "Yellow"},
    {PrinterRow::Black, "Black"},
    {PrinterRow::WasteTonerBottle, "Waste Toner Bottle"},
    {PrinterRow::OpcCartridge, "OPC Cartridge"},
    {PrinterRow::FuserOil, "Fuser Oil"},
    {PrinterRow::FuserCleaningRoller, "Fuser Cleaning Roller"},
}};

// The toner colour a name speaks of: one of the four as a word of it, and no other of them.
std::optional<std::size_t> tonerRowByName(std::string_view name) {
    // Splits the name into runs of letters and compares each run whole, without regard to case.
    // For example, "Black Toner" gives Black; "Cyan/Magenta" names two rows and gives nothing;
    // "black BLACK" repeats one row and gives Black; "Blackish" matches no word.
    std::optional<std::size_t> found;
    std::size_t start = 0;
    while (start < name.size()) {
        const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)); };
        while (start < name.size() && !isLetter(name[start])) {
            ++start;
        }
        std::size_t end = start;
        while (end < name.size() && isLetter(name[end])) {
            ++end;
        }
        const std::string_view word = name.substr(start, end - start);
        for (const TonerColor& toner : kTonerColors) {
            if (EqualsIgnoringCase(word, toner.name)) {
                if (found && *found != toner.row) {
                    return std::nullopt;
                }
                found = toner.row;
            }
        }
        start = end;
    }
    return found;
}

// An exact colour value wins over the name. A value such as "#00ffff" matches regardless of case,
// while a multi-colour value such as "#00FFFF#FF00FF" matches none and falls back to the name.
std::optional<std::size_t> tonerRow(std::string_view color, std::string_view name) {
    for (const TonerColor& toner : kTonerColors) {
        if (EqualsIgnoringCase(color, toner.value)) {
            return toner.row;
        }
    }
    return tonerRowByName(name);
}

} // namespace

std::vector<PrintQueueMarker> MakePrintQueueMarkers(std::span<const std::string> names,
                                                    std::span<const std::string> colors,
                                                    std::span<const std::string> types,
                                                    std::span<const std::int32_t> levels) {
    // The longest list sets the count, capped at kMaxPrintQueueMarkers. For example, 3 names and 5
    // levels make 5 markers, and the 4th and 5th have empty names.
    const std::size_t count =
        std::min({std::max({names.size(), colors.size(), types.size(), levels.size()}),
                  kMaxPrintQueueMarkers});
    std::vector<PrintQueueMarker> markers(count);
    for (std::size_t i = 0; i < count; ++i) {
        PrintQueueMarker& marker = markers[i];
        if (i < names.size()) {
            marker.name = names[i];
        }
        if (i < colors.size()) {
            marker.color = colors[i];
        }
        if (i < types.size()) {
            marker.type = types[i];
        }
        if (i < levels.size()) {
            marker.level = levels[i];
        }
    }
    // Gauges are assigned only once every field is filled, because the choice depends on every
    // marker's type, colour and name.
    AssignPrintQueueGauges(markers);
    return markers;
}

std::optional<std::size_t> PrintQueueMarkerGaugeRow(std::string_view type, std::string_view color,
                                                    std::string_view name) {
    // Types are compared without regard to case. A toner with no recognisable colour gets no row.
    if (EqualsIgnoringCase(type, "toner") || EqualsIgnoringCase(type, "toner-cartridge")) {
        return tonerRow(color, name);
    }
    if (EqualsIgnoringCase(type, "waste-toner")) {
        return PrinterRow::WasteTonerBottle;
    }
    if (EqualsIgnoringCase(type, "opc")) {
        return PrinterRow::OpcCartridge;
    }
    if (EqualsIgnoringCase(type, "fuser-oil")) {
        return PrinterRow::FuserOil;
    }
    if (EqualsIgnoringCase(type, "fuser-cleaning-pad") || EqualsIgnoringCase(type, "fuser")) {
        return PrinterRow::FuserCleaningRoller;
    }
    return std::nullopt;
}

void AssignPrintQueueGauges(std::vector<PrintQueueMarker>& markers) {
    for (PrintQueueMarker& marker : markers) {
        // Cleared first so that gauges left over from an earlier assignment cannot block rows or
        // survive on markers that no longer qualify.
        marker.gaugeRow.reset();
    }
    // The marker that is the gauge's own kind first: a fuser stands in for its cleaning pad
    // only when the queue lists no pad.
    for (const bool exactKindOnly : {true, false}) {
        for (PrintQueueMarker& marker : markers) {
            const auto row = PrintQueueMarkerGaugeRow(marker.type, marker.color, marker.name);
            // On the first pass a "fuser" marker is skipped. For [fuser, fuser-cleaning-pad], the
            // pad takes the roller gauge on pass one and the fuser finds it taken on pass two; for
            // [fuser] alone, the fuser takes it on pass two.
            if (!row || marker.gaugeRow ||
                (exactKindOnly && EqualsIgnoringCase(marker.type, "fuser"))) {
                continue;
            }
            // Checks every marker, including later ones assigned on the first pass, so that no row
            // is given twice.
            const bool taken = std::ranges::any_of(
                markers, [&](const PrintQueueMarker& other) { return other.gaugeRow == row; });
            if (!taken) {
                marker.gaugeRow = row;
            }
        }
    }
}

std::optional<std::chrono::system_clock::time_point>
PrintQueueReportTime(std::optional<std::int64_t> changeTime, std::optional<std::int64_t> upTime,
                     std::chrono::system_clock::time_point now) {
    // For example, a changeTime of 1000 and an upTime of 1600 give a time 600 seconds before now.
    // A changeTime of 0, a missing value, or a change after the up-time gives nothing.
    if (!changeTime || !upTime || *changeTime <= 0 || *changeTime > *upTime) {
        return std::nullopt;
    }
    return now - std::chrono::seconds(*upTime - *changeTime);
}

std::string LocalTimeText(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    std::array<char, 32> text{};
    if (::localtime_r(&seconds, &local) == nullptr ||
        std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local) == 0) {
        // "?" stands in when the time cannot be converted to local time or formatted.
        return "?";
    }
    return text.data();
}

std::string PrintQueueSourceText(const PrintQueueSupplies& supplies) {
    std::string text = "Levels from the print queue " + supplies.queue;
    if (supplies.reportedAt) {
        return text + ", which last heard from the printer at " +
               LocalTimeText(*supplies.reportedAt) + ".";
    }
    return text + ", which does not say when it last heard from the printer.";
}

std::string DescribePrintQueueMarker(std::size_t index, const PrintQueueMarker& marker) {
    // The index is counted from 0 and shown counted from 1.
    std::string line =
        "marker " + std::to_string(index + 1) + " " +
        (marker.type.empty() ? std::string("(no type)") : PrintableText(marker.type));
    line.append(" \"").append(PrintableText(marker.name)).append("\"");
    if (!marker.color.empty()) {
        line.append(" color ").append(PrintableText(marker.color));
    }
    line.append(" level ").append(SupplyAmountText(marker.level, true, SupplyUnit::Percent));
    // The projection makes each row an optional so it can be compared with gaugeRow; a marker with
    // no gauge matches no entry.
    const auto gauge = std::ranges::find(kGaugeNames, marker.gaugeRow, [](const GaugeName& name) {
        return std::optional<std::size_t>(name.row);
    });
    line.append(" gauge ").append(gauge != kGaugeNames.end() ? gauge->label : "none");
    return line;
}

} // namespace orvante

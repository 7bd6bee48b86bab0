#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The host of a print queue's device URI when the printer behind it is on the network: the
// schemes socket, ipp, ipps, lpd, http and https, with or without user information and port;
// an IPv6 literal loses its brackets, and its zone's "%25" becomes "%". Any other URI (a USB
// printer, an unresolved network service name, a file) has no host to ask over SNMP.
std::optional<std::string> NetworkHostOfDeviceUri(std::string_view uri);

// How long the print service may take to be reached and to answer, within the look-up's
// deadline.
inline constexpr std::chrono::milliseconds kPrintServiceWait{2000};

// The queue name the print service would give a printer named deviceName: each character a
// queue name cannot hold (space, tab, "/", "#") becomes "_".
std::string PrintQueueNameOf(std::string_view deviceName);

// Asks the local print service (its usual socket, or the server the environment names) for
// the queue of the printer named deviceName (the record's device name), in this order: the
// queue named exactly so; the queue named PrintQueueNameOf(deviceName); a queue whose
// description (printer-info) is deviceName. Sets address to the network host of that queue's
// device URI and returns true; address is left as it was otherwise (no print service, no such
// queue, a queue whose printer is not on the network, a service that wants a password: the
// look-up never prompts). It returns by the earlier of kPrintServiceWait from now and
// deadline, however the service behaves (one that never answers, or trickles its answer).
bool LookupPrintQueueAddress(
    const std::string& deviceName, std::string& address,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

// A queue's marker attributes as the print service gives them: the lists in their order, and
// marker-change-time with the printer-up-time of the same clock.
struct PrintQueueMarkerAttributes {
    // The queue that matched.
    std::string queue;
    std::vector<std::string> names;
    std::vector<std::string> colors;
    std::vector<std::string> types;
    std::vector<std::int32_t> levels;
    std::optional<std::int64_t> changeTime;
    std::optional<std::int64_t> upTime;
};

// The marker attributes of the queue of the printer named deviceName, matched as
// LookupPrintQueueAddress matches it, whatever its device URI. Sets markers and returns true
// when that queue reports any marker; markers is left as it was otherwise. Never prompts, and
// returns by the earlier of kPrintServiceWait from now and deadline.
bool LookupPrintQueueMarkers(
    const std::string& deviceName, PrintQueueMarkerAttributes& markers,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

} // namespace orvante

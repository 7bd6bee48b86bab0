#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvante {

// The host of a print queue's device URI when the printer behind it is on the network: the
// schemes socket, ipp, ipps, lpd, http and https, with or without user information and port;
// an IPv6 literal loses its brackets. Any other URI (a USB printer, an unresolved network
// service name, a file) has no host to ask over SNMP.
std::optional<std::string> NetworkHostOfDeviceUri(std::string_view uri);

// How long the print service may take to be reached, and then to answer.
inline constexpr std::chrono::milliseconds kPrintServiceWait{2000};

// Asks the local print service (its usual socket, or the server the environment names) for
// the device URI of the queue named queueName, and sets address to the URI's network host.
// Returns true when it did; address is left as it was otherwise (no print service, no such
// queue, a queue whose printer is not on the network).
bool LookupPrintQueueAddress(const std::string& queueName, std::string& address);

} // namespace orvante

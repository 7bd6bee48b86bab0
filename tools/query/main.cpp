// orvante-query: asks a printer's agent the printer table, to check a printer without the
// settings sheet; a printer that answers none of its supply rows is also asked the standard
// supplies table, whose rows follow the table's. With --queue, prints instead the supplies the
// print service's queue reports, which the sheet shows when the printer gives no SNMP answer.

#include "platform/version/StandardOptions.h"
#include "snmp/PrintQueueModule.h"
#include "snmp/PrinterQuery.h"

#include <chrono>
#include <cstdint>
#include <iostream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace orvante;

namespace {

constexpr const char* kUsage =
    "usage: orvante-query ADDRESS [--community TEXT] [--port N] [--trace]\n"
    "       orvante-query --queue NAME\n"
    "       orvante-query --help | --version\n"
    "Prints the printer table, then the standard supplies table's rows when the printer\n"
    "answers none of the table's supply rows. ADDRESS is an IPv4 or IPv6 address or a host\n"
    "name, with an optional :PORT (an IPv6 address then in brackets: [::1]:1161).\n"
    "Exit status 0: every row was asked; 2: bad arguments; 1: the query failed, and the\n"
    "last line is \"failed: CODE\":\n"
    "  4102   no answer, or not every answer within 5 s\n"
    "  11001  ADDRESS is no address, or its name did not resolve within 5 s\n"
    "  5      another community answered\n"
    "  11     a reply that is not a GetResponse\n"
    "  4103   an answer for another variable than the one asked for (--trace shows it)\n"
    "  3      only answers to other requests came\n"
    "  -1     the port refused, or the network failed\n"
    "  1, 8   out of memory\n"
    "  87     a request that cannot be encoded\n"
    "  other  the system's error number when no socket could reach the address\n"
    "With --queue, prints the supplies the print service's queue for the printer NAME\n"
    "reports (the queue so named, or described so), one marker a line, and when the queue\n"
    "last heard from the printer; exit status 1 and \"failed: no print queue supplies\" when\n"
    "no queue matches, it reports no supplies, or the print service does not answer in 2 s.\n";

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct Arguments {
    std::string address;
    // The printer whose print queue is asked instead of its agent.
    std::optional<std::string> queue;
    std::string community = "vomble";
    std::uint16_t port = kSnmpAgentPort;
    bool trace = false;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments arguments;
    bool haveAddress = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--trace") {
            arguments.trace = true;
        } else if (argument == "--community" && i + 1 < argc) {
            arguments.community = argv[++i];
        } else if (argument == "--queue" && i + 1 < argc && !arguments.queue) {
            arguments.queue = argv[++i];
        } else if (argument == "--port" && i + 1 < argc) {
            const auto port = ParsePort(argv[++i]);
            if (!port) {
                return std::nullopt;
            }
            arguments.port = *port;
        } else if (!argument.starts_with("-") && !argument.empty() && !haveAddress) {
            arguments.address = argument;
            haveAddress = true;
        } else {
            return std::nullopt;
        }
    }
    // One printer: at its address, or through its queue without the agent's options.
    const bool agentOptions = arguments.trace || arguments.community != Arguments().community ||
                              arguments.port != kSnmpAgentPort;
    if (haveAddress == arguments.queue.has_value() || (arguments.queue && agentOptions)) {
        return std::nullopt;
    }
    return arguments;
}

// The print queue's supplies for printer, as the sheet would show them.
int printQueueSupplies(const std::string& printer) {
    const std::optional<PrintQueueSupplies> supplies = LookupPrintQueueSuppliesInModule(
        printer, std::chrono::steady_clock::now() + kPrinterQueryBound);
    if (!supplies) {
        std::cout << "failed: no print queue supplies\n";
        return kExitFailed;
    }
    const std::string& queue = supplies->queue;
    std::cout << "queue " << PrintableText(queue) << '\n';
    for (std::size_t i = 0; i < supplies->markers.size(); ++i) {
        std::cout << DescribePrintQueueMarker(i, supplies->markers[i]) << '\n';
    }
    std::cout << "reported "
              << (supplies->reportedAt ? LocalTimeText(*supplies->reportedAt) : "unknown") << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerStandardOption(argc, argv, "orvante-query", kUsage)) {
        return *answered;
    }
    const std::optional<Arguments> arguments = parse(argc, argv);
    if (!arguments) {
        std::cerr << kUsage;
        return kExitUsage;
    }
    if (arguments->queue) {
        return printQueueSupplies(*arguments->queue);
    }
    PrinterQueryTable table = MakePrinterQueryTable();
    // The same look-up as the sheet's: the standard supplies table when the printer answers
    // none of the supply rows.
    std::vector<StandardSupply> standard;
    PrinterQueryOptions options;
    options.port = arguments->port;
    options.trace = arguments->trace;
    options.standard = &standard;
    const std::int32_t result =
        QueryPrinterTable(arguments->community.c_str(), arguments->address.c_str(), table, options);
    for (std::size_t row = 0; row < kPrinterQueryRowCount; ++row) {
        std::cout << row << ' ' << table[row].value << ' ' << table[row].secondValue << '\n';
    }
    for (const StandardSupply& supply : standard) {
        std::cout << DescribeStandardSupply(supply) << '\n';
    }
    if (result != 0) {
        std::cout << "failed: " << result << '\n';
        return kExitFailed;
    }
    return 0;
}

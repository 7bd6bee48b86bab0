#include "snmp/PrintQueueAddress.h"

#include "snmp/DeadlineWork.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cups/cups.h>
#include <memory>

namespace orvante {

namespace {

bool equalsIgnoringCase(std::string_view left, std::string_view right) {
    return std::ranges::equal(left, right, [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

constexpr std::array<std::string_view, 6> kNetworkSchemes = {"socket", "ipp",  "ipps",
                                                             "lpd",    "http", "https"};

struct HttpClose {
    void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};

} // namespace

std::optional<std::string> NetworkHostOfDeviceUri(std::string_view uri) {
    const std::size_t schemeEnd = uri.find("://");
    if (schemeEnd == std::string_view::npos ||
        std::ranges::none_of(kNetworkSchemes, [&](std::string_view scheme) {
            return equalsIgnoringCase(uri.substr(0, schemeEnd), scheme);
        })) {
        return std::nullopt;
    }
    std::string_view authority = uri.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information may hold anything but '@' itself: the host follows the last one.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        const std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            return std::nullopt;
        }
        // A URI writes an IPv6 zone's "%" as "%25" (RFC 6874); the resolver wants it bare.
        if (const std::size_t zone = host.find("%25"); zone != std::string_view::npos) {
            return std::string(host.substr(0, zone)).append("%").append(host.substr(zone + 3));
        }
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return std::string(host);
}

std::string PrintQueueNameOf(std::string_view deviceName) {
    std::string name(deviceName);
    std::ranges::replace_if(
        name, [](char c) { return c == ' ' || c == '\t' || c == '/' || c == '#'; }, '_');
    return name;
}

namespace {

using Clock = std::chrono::steady_clock;

// The print service as the calling thread's settings name it; the look-up runs on a thread of
// its own, whose settings would be the defaults.
struct PrintService {
    std::string server;
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
};

// The look-up never prompts: a service that asks for a password gets none.
const char* noPassword(const char*, http_t*, const char*, const char*, void*) {
    return nullptr;
}

// libcups calls this whenever it has waited its timeout without a byte; past the deadline the
// request fails. A short timeout makes a service that trickles bytes no different from one
// that never answers.
int keepWaiting(http_t*, void* deadline) {
    return Clock::now() < *static_cast<const Clock::time_point*>(deadline) ? 1 : 0;
}
constexpr double kWaitSlice = 0.1;

struct Lookup {
    http_t* http;
    int port;

    std::unique_ptr<ipp_t, IppDelete> send(ipp_t* request) {
        // cupsDoRequest takes the request and frees it.
        std::unique_ptr<ipp_t, IppDelete> response(cupsDoRequest(http, request, "/"));
        if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
            response.reset();
        }
        return response;
    }

    // The device URI of the queue named name; nothing when there is no such queue (or the
    // service does not say).
    std::optional<std::string> deviceUriOf(const std::string& name) {
        std::array<char, HTTP_MAX_URI> printerUri{};
        if (httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri.data(), printerUri.size(), "ipp",
                             nullptr, "localhost", port, "/printers/%s",
                             name.c_str()) != HTTP_URI_STATUS_OK) {
            return std::nullopt;
        }
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     printerUri.data());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                     "device-uri");
        const auto response = send(request);
        ipp_attribute_t* deviceUri =
            response ? ippFindAttribute(response.get(), "device-uri", IPP_TAG_URI) : nullptr;
        const char* text = deviceUri != nullptr ? ippGetString(deviceUri, 0, nullptr) : nullptr;
        if (text == nullptr) {
            return std::nullopt;
        }
        return std::string(text);
    }

    // The name of the first queue whose description is description.
    std::optional<std::string> queueDescribedAs(const std::string& description) {
        static const char* const kAttributes[] = {"printer-name", "printer-info"};
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(std::size(kAttributes)), nullptr, kAttributes);
        const auto response = send(request);
        if (!response) {
            return std::nullopt;
        }
        // The answer lists one group of attributes per queue.
        std::optional<std::string> name;
        std::optional<std::string> info;
        for (ipp_attribute_t* attribute = ippFirstAttribute(response.get());;
             attribute = ippNextAttribute(response.get())) {
            if (attribute == nullptr || ippGetName(attribute) == nullptr) {
                if (name && info == description) {
                    return name;
                }
                name.reset();
                info.reset();
                if (attribute == nullptr) {
                    return std::nullopt;
                }
                continue;
            }
            const std::string_view attributeName = ippGetName(attribute);
            const char* text = ippGetString(attribute, 0, nullptr);
            if (text != nullptr && attributeName == "printer-name") {
                name = text;
            } else if (text != nullptr && attributeName == "printer-info") {
                info = text;
            }
        }
    }
};

// Runs on the look-up's own thread.
std::optional<std::string> askPrintService(const PrintService& service,
                                           const std::string& deviceName, Clock::time_point until) {
    cupsSetPasswordCB2(noPassword, nullptr);
    // Outlives the connection, whose timeout callback reads it.
    Clock::time_point deadline = until;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) {
        return std::nullopt;
    }
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(service.server.c_str(), service.port,
                                                         nullptr, AF_UNSPEC, service.encryption, 1,
                                                         static_cast<int>(left.count()), nullptr));
    if (!http) {
        return std::nullopt;
    }
    httpSetTimeout(http.get(), kWaitSlice, keepWaiting, &deadline);
    Lookup lookup{http.get(), service.port};

    std::optional<std::string> deviceUri = lookup.deviceUriOf(deviceName);
    if (const std::string queueName = PrintQueueNameOf(deviceName);
        !deviceUri && queueName != deviceName && Clock::now() < until) {
        deviceUri = lookup.deviceUriOf(queueName);
    }
    if (!deviceUri && Clock::now() < until) {
        if (const auto described = lookup.queueDescribedAs(deviceName);
            described && Clock::now() < until) {
            deviceUri = lookup.deviceUriOf(*described);
        }
    }
    if (!deviceUri) {
        return std::nullopt;
    }
    return NetworkHostOfDeviceUri(*deviceUri);
}

} // namespace

bool LookupPrintQueueAddress(const std::string& deviceName, std::string& address,
                             std::optional<Clock::time_point> deadline) {
    if (deviceName.empty()) {
        return false;
    }
    const Clock::time_point until =
        std::min(Clock::now() + kPrintServiceWait, deadline.value_or(Clock::time_point::max()));
    PrintService service{cupsServer(), ippPort(), cupsEncryption()};
    std::optional<std::optional<std::string>> host = RunBeforeDeadline<std::optional<std::string>>(
        [service = std::move(service), deviceName, until] {
            return askPrintService(service, deviceName, until);
        },
        until);
    if (!host || !*host) {
        return false;
    }
    address = **host;
    return true;
}

} // namespace orvante

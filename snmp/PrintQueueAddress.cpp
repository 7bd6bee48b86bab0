#include "snmp/PrintQueueAddress.h"

#include "snmp/DeadlineWork.h"
#include "snmp/TextMatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <span>

namespace orvante {

namespace {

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
            return EqualsIgnoringCase(uri.substr(0, schemeEnd), scheme);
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

// The attributes of a queue that were asked for.
using QueueAttributes = std::unique_ptr<ipp_t, IppDelete>;

struct Lookup {
    http_t* http;
    int port;
    Clock::time_point until;

    QueueAttributes send(ipp_t* request) {
        // cupsDoRequest takes the request and frees it.
        QueueAttributes response(cupsDoRequest(http, request, "/"));
        if (response && ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
            response.reset();
        }
        return response;
    }

    // The requested attributes of the queue named name; nothing when there is no such queue
    // (or the service does not say).
    QueueAttributes attributesOf(const std::string& name, std::span<const char* const> requested) {
        std::array<char, HTTP_MAX_URI> printerUri{};
        if (httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri.data(), printerUri.size(), "ipp",
                             nullptr, "localhost", port, "/printers/%s",
                             name.c_str()) != HTTP_URI_STATUS_OK) {
            return nullptr;
        }
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     printerUri.data());
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                      static_cast<int>(requested.size()), nullptr, requested.data());
        return send(request);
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

    // The queue of the printer named deviceName, in this order: the queue named exactly so,
    // the queue named PrintQueueNameOf(deviceName), a queue described as deviceName. The first
    // whose attributes are usable is the printer's.
    QueueAttributes match(const std::string& deviceName, std::span<const char* const> requested,
                          const std::function<bool(ipp_t*)>& usable) {
        const auto ask = [&](const std::string& name) {
            QueueAttributes attributes = attributesOf(name, requested);
            return attributes && usable(attributes.get()) ? std::move(attributes) : nullptr;
        };
        QueueAttributes found = ask(deviceName);
        if (const std::string queueName = PrintQueueNameOf(deviceName);
            !found && queueName != deviceName && Clock::now() < until) {
            found = ask(queueName);
        }
        if (!found && Clock::now() < until) {
            if (const auto described = queueDescribedAs(deviceName);
                described && Clock::now() < until) {
                found = ask(*described);
            }
        }
        return found;
    }
};

template <typename Result> using Question = std::function<std::optional<Result>(Lookup&)>;

// Connects to the service and asks it; runs on the look-up's own thread.
template <typename Result>
std::optional<Result> withPrintService(const PrintService& service, Clock::time_point until,
                                       const Question<Result>& ask) {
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
    Lookup lookup{http.get(), service.port, until};
    return ask(lookup);
}

// Asks the print service on a thread of its own and waits for the answer until the earlier of
// kPrintServiceWait from now and deadline.
template <typename Result>
std::optional<Result> askPrintService(std::optional<Clock::time_point> deadline,
                                      Question<Result> ask) {
    const Clock::time_point until =
        std::min(Clock::now() + kPrintServiceWait, deadline.value_or(Clock::time_point::max()));
    PrintService service{cupsServer(), ippPort(), cupsEncryption()};
    std::optional<std::optional<Result>> answer = RunBeforeDeadline<std::optional<Result>>(
        [service = std::move(service), until, ask = std::move(ask)] {
            return withPrintService<Result>(service, until, ask);
        },
        until);
    if (!answer) {
        return std::nullopt;
    }
    return std::move(*answer);
}

std::optional<std::string> deviceUriOf(ipp_t* attributes) {
    ipp_attribute_t* uri = ippFindAttribute(attributes, "device-uri", IPP_TAG_URI);
    const char* text = uri != nullptr ? ippGetString(uri, 0, nullptr) : nullptr;
    return text != nullptr ? std::optional<std::string>(text) : std::nullopt;
}

std::optional<std::int64_t> integerOf(ipp_t* attributes, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(attributes, name, IPP_TAG_INTEGER);
    if (attribute == nullptr || ippGetCount(attribute) < 1) {
        return std::nullopt;
    }
    return ippGetInteger(attribute, 0);
}

// Every value of a text attribute (name, keyword or text); an empty text for a value of
// another kind, so that the lists keep their positions.
std::vector<std::string> textsOf(ipp_t* attributes, const char* name) {
    std::vector<std::string> texts;
    ipp_attribute_t* attribute = ippFindAttribute(attributes, name, IPP_TAG_ZERO);
    const int count = attribute != nullptr ? ippGetCount(attribute) : 0;
    for (int i = 0; i < count; ++i) {
        const char* text = ippGetString(attribute, i, nullptr);
        texts.emplace_back(text != nullptr ? text : "");
    }
    return texts;
}

std::vector<std::int32_t> integersOf(ipp_t* attributes, const char* name) {
    std::vector<std::int32_t> values;
    ipp_attribute_t* attribute = ippFindAttribute(attributes, name, IPP_TAG_INTEGER);
    const int count = attribute != nullptr ? ippGetCount(attribute) : 0;
    for (int i = 0; i < count; ++i) {
        values.push_back(ippGetInteger(attribute, i));
    }
    return values;
}

} // namespace

bool LookupPrintQueueAddress(const std::string& deviceName, std::string& address,
                             std::optional<Clock::time_point> deadline) {
    if (deviceName.empty()) {
        return false;
    }
    static const char* const kRequested[] = {"device-uri"};
    std::optional<std::string> host =
        askPrintService<std::string>(deadline, [deviceName](Lookup& lookup) {
            const QueueAttributes queue =
                lookup.match(deviceName, kRequested,
                             [](ipp_t* attributes) { return !!deviceUriOf(attributes); });
            return queue ? NetworkHostOfDeviceUri(*deviceUriOf(queue.get())) : std::nullopt;
        });
    if (!host) {
        return false;
    }
    address = *host;
    return true;
}

bool LookupPrintQueueMarkers(const std::string& deviceName, PrintQueueMarkerAttributes& markers,
                             std::optional<Clock::time_point> deadline) {
    if (deviceName.empty()) {
        return false;
    }
    static const char* const kRequested[] = {
        "printer-name",  "marker-names",       "marker-colors",  "marker-types",
        "marker-levels", "marker-change-time", "printer-up-time"};
    std::optional<PrintQueueMarkerAttributes> found = askPrintService<PrintQueueMarkerAttributes>(
        deadline, [deviceName](Lookup& lookup) -> std::optional<PrintQueueMarkerAttributes> {
            // Any queue that matches is the printer's, markers or not.
            const QueueAttributes queue =
                lookup.match(deviceName, kRequested, [](ipp_t*) { return true; });
            if (!queue) {
                return std::nullopt;
            }
            PrintQueueMarkerAttributes attributes;
            const std::vector<std::string> name = textsOf(queue.get(), "printer-name");
            attributes.queue = name.empty() ? deviceName : name.front();
            attributes.names = textsOf(queue.get(), "marker-names");
            attributes.colors = textsOf(queue.get(), "marker-colors");
            attributes.types = textsOf(queue.get(), "marker-types");
            attributes.levels = integersOf(queue.get(), "marker-levels");
            attributes.changeTime = integerOf(queue.get(), "marker-change-time");
            attributes.upTime = integerOf(queue.get(), "printer-up-time");
            if (attributes.names.empty() && attributes.colors.empty() && attributes.types.empty() &&
                attributes.levels.empty()) {
                return std::nullopt;
            }
            return attributes;
        });
    if (!found) {
        return false;
    }
    markers = std::move(*found);
    return true;
}

} // namespace orvante

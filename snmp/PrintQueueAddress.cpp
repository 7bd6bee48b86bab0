#include "snmp/PrintQueueAddress.h"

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
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host.empty()) {
        return std::nullopt;
    }
    return std::string(host);
}

bool LookupPrintQueueAddress(const std::string& queueName, std::string& address) {
    if (queueName.empty()) {
        return false;
    }
    const int waitMs = static_cast<int>(kPrintServiceWait.count());
    std::unique_ptr<http_t, HttpClose> http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, waitMs, nullptr));
    if (!http) {
        return false;
    }
    // With no callback, a service that stops answering fails the request instead of holding
    // the page.
    httpSetTimeout(http.get(), waitMs / 1000.0, nullptr, nullptr);

    std::array<char, HTTP_MAX_URI> printerUri{};
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri.data(), printerUri.size(), "ipp", nullptr,
                         "localhost", ippPort(), "/printers/%s",
                         queueName.c_str()) != HTTP_URI_STATUS_OK) {
        return false;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.data());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "device-uri");
    // cupsDoRequest takes the request and frees it.
    const std::unique_ptr<ipp_t, IppDelete> response(cupsDoRequest(http.get(), request, "/"));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        return false;
    }
    ipp_attribute_t* deviceUri = ippFindAttribute(response.get(), "device-uri", IPP_TAG_URI);
    const char* text = deviceUri != nullptr ? ippGetString(deviceUri, 0, nullptr) : nullptr;
    if (text == nullptr) {
        return false;
    }
    const std::optional<std::string> host = NetworkHostOfDeviceUri(text);
    if (!host) {
        return false;
    }
    address = *host;
    return true;
}

} // namespace orvante

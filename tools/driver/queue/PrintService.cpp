/*
 * Talks to the CUPS print service over one HTTP connection, opened by the constructor with a
 * deadline, and refuses any password prompt. QueueNames and DefaultQueue list destinations.
 * ReadQueue gathers a queue's state in three passes: the -default and -supported IPP attributes of
 * the options in QueueOptionTable, then the choices and defaults of its printer description, then
 * the user's saved options. WriteUserOptions rewrites the user's saved options for one queue.
 * Every failure goes through Fail, which tells a service that did not answer apart from one that
 * answered with an error.
 */
#include "tools/driver/queue/PrintService.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <cups/ppd.h>
#include <unistd.h>

namespace orvante {

namespace {

// Lets the response be freed on every path, including the exceptions Fail throws.
struct IppDelete {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using IppResponse = std::unique_ptr<ipp_t, IppDelete>;

// A person at a desktop is never asked for a password on a terminal they cannot see.
const char* RefusePassword(const char*, http_t*, const char*, const char*, void*) {
    // Returning null tells the library there is no password, so a request that needs one fails
    // rather than waiting for input.
    return nullptr;
}

// Gives one value in the text form the option tables use. An empty result means the value cannot
// be expressed, and callers drop it. A resolution of 600 by 600 per inch gives "600dpi", 600 by
// 300 gives "600x300dpi", and any per-centimetre resolution gives empty.
std::string ValueText(ipp_attribute_t* attribute, int index) {
    switch (ippGetValueTag(attribute)) {
    case IPP_TAG_INTEGER:
    case IPP_TAG_ENUM:
        return std::to_string(ippGetInteger(attribute, index));
    case IPP_TAG_BOOLEAN:
        return ippGetBoolean(attribute, index) ? "true" : "false";
    case IPP_TAG_RESOLUTION: {
        int down = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        const int across = ippGetResolution(attribute, index, &down, &units);
        if (units != IPP_RES_PER_INCH) {
            return {};
        }
        return across == down ? std::to_string(across) + "dpi"
                              : std::to_string(across) + "x" + std::to_string(down) + "dpi";
    }
    case IPP_TAG_KEYWORD:
    case IPP_TAG_NAME:
    case IPP_TAG_NAMELANG:
    case IPP_TAG_TEXT:
    case IPP_TAG_TEXTLANG:
    case IPP_TAG_MIMETYPE: {
        const char* text = ippGetString(attribute, index, nullptr);
        return text != nullptr ? text : "";
    }
    default:
        return {};
    }
}

// A range such as 1 to 9999 is kept as a pair; any other value goes through ValueText and is kept
// only if it has text.
SupportedValues SupportedOf(ipp_attribute_t* attribute) {
    SupportedValues values;
    for (int i = 0; i < ippGetCount(attribute); ++i) {
        if (ippGetValueTag(attribute) == IPP_TAG_RANGE) {
            int upper = 0;
            const int lower = ippGetRange(attribute, i, &upper);
            values.ranges.emplace_back(lower, upper);
        } else if (std::string text = ValueText(attribute, i); !text.empty()) {
            values.texts.push_back(std::move(text));
        }
    }
    return values;
}

// The library's printer description functions are marked deprecated in favour of the
// destination functions, which give no option of a description beyond the standard ones.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
// The standard name of a printer description's page size: by its dimensions first, as the
// print service itself matches them, then by its name.
std::string StandardPageSize(ppd_file_t* ppd, const char* choice) {
    // Dimensions are converted from points to PWG units, hundredths of a millimetre: a 612 by 792
    // point size becomes 21590 by 27940 and matches the standard letter size.
    if (const ppd_size_t* size = ppdPageSize(ppd, choice); size != nullptr) {
        if (const pwg_media_t* media =
                pwgMediaForSize(PWG_FROM_POINTS(size->width), PWG_FROM_POINTS(size->length));
            media != nullptr && media->pwg != nullptr) {
            return media->pwg;
        }
    }
    // Used when the dimensions match no standard size; empty when the name matches none either.
    if (const pwg_media_t* media = pwgMediaForPPD(choice); media != nullptr && media->pwg) {
        return media->pwg;
    }
    return {};
}

#pragma GCC diagnostic pop

// Carries the count because freeing a destination list needs it; a single destination from
// cupsGetNamedDest is freed with a count of 1.
struct DestsFree {
    int count = 0;
    void operator()(cups_dest_t* dests) const { cupsFreeDests(count, dests); }
};

} // namespace

// The one connection every request of this object uses, closed when the object is destroyed.
struct PrintService::Connection {
    struct HttpClose {
        void operator()(http_t* http) const { httpClose(http); }
    };
    std::unique_ptr<http_t, HttpClose> http;
};

PrintService::PrintService(std::chrono::milliseconds wait)
    : m_server(cupsServer()), m_wait(wait), m_connection(std::make_unique<Connection>()) {
    // Set before connecting so no request made through this object can prompt.
    cupsSetPasswordCB2(RefusePassword, nullptr);
    const int waitMs = static_cast<int>(m_wait.count());
    // Blocking connection to the server cupsServer names, at the library's IPP port and encryption
    // setting, giving up after the wait.
    m_connection->http.reset(httpConnect2(m_server.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                          cupsEncryption(), 1, waitMs, nullptr));
    if (!m_connection->http) {
        // errno is read at once, before building the message can change it; 0 or ETIMEDOUT is
        // reported as no answer within the wait.
        const int cause = errno;
        throw PrintServiceUnreachable("cannot reach the print service at " + m_server + ": " +
                                      (cause == ETIMEDOUT || cause == 0
                                           ? "no answer within " + std::to_string(waitMs) + " ms"
                                           : std::strerror(cause)));
    }
    // With no callback, a request the service leaves unanswered fails at the deadline.
    httpSetTimeout(m_connection->http.get(), static_cast<double>(waitMs) / 1000.0, nullptr,
                   nullptr);
}

PrintService::~PrintService() = default;

// Never returns: it always throws, so a caller may go on using a result only on paths that did not
// call it. A socket timeout, any other socket error, or a service-unavailable status counts as
// unreachable. Otherwise the service answered and refused, which becomes a PrintServiceError
// carrying its message.
void PrintService::Fail(const std::string& what) const {
    const int cause = httpError(m_connection->http.get());
    if (cause == ETIMEDOUT || cause == EAGAIN || cause == EWOULDBLOCK) {
        throw PrintServiceUnreachable("the print service at " + m_server +
                                      " did not answer within " + std::to_string(m_wait.count()) +
                                      " ms (" + what + ")");
    }
    if (cause != 0 || cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) {
        throw PrintServiceUnreachable("the print service at " + m_server + " failed to " + what +
                                      ": " + cupsLastErrorString());
    }
    throw PrintServiceError("the print service at " + m_server + " failed to " + what + ": " +
                            cupsLastErrorString());
}

std::vector<std::string> PrintService::QueueNames() {
    cups_dest_t* list = nullptr;
    const int count = cupsGetDests2(m_connection->http.get(), &list);
    // Owned before any check so the list is freed even when Fail throws.
    const std::unique_ptr<cups_dest_t, DestsFree> dests(list, DestsFree{count});
    // Statuses above OK_CONFLICTING are errors, except NOT_FOUND, which leaves an empty list.
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        Fail("list its queues");
    }
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        // Instances (a name with an instance part) are skipped. Sorting and then removing adjacent
        // repeats leaves each queue name once, in order.
        if (list[i].instance == nullptr) {
            names.emplace_back(list[i].name);
        }
    }
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::optional<std::string> PrintService::DefaultQueue() {
    // A null name asks for the default destination.
    cups_dest_t* dest = cupsGetNamedDest(m_connection->http.get(), nullptr, nullptr);
    if (dest == nullptr) {
        // No default is no error; a service that failed to answer is one.
        if (httpError(m_connection->http.get()) != 0) {
            Fail("name the default queue");
        }
        return std::nullopt;
    }
    const std::unique_ptr<cups_dest_t, DestsFree> owned(dest, DestsFree{1});
    return std::string(dest->name);
}

QueueState PrintService::ReadQueue(const std::string& name) {
    QueueState state;
    state.name = name;

    std::array<char, HTTP_MAX_URI> printerUri{};
    // When the URI cannot be assembled, the name is refused before any request is sent.
    if (httpAssembleURIf(HTTP_URI_CODING_ALL, printerUri.data(), printerUri.size(), "ipp", nullptr,
                         "localhost", ippPort(), "/printers/%s",
                         name.c_str()) != HTTP_URI_STATUS_OK) {
        throw PrintServiceError("\"" + name + "\" is not a print queue name");
    }
    std::vector<std::string> wanted;
    for (const QueueOption& option : QueueOptionTable()) {
        if (option.name.empty()) {
            continue; // a printer description's own option: read from the description
        }
        // E.g. an option named copies asks for copies-default and copies-supported.
        wanted.push_back(std::string(option.name) + "-default");
        wanted.push_back(std::string(option.name) + "-supported");
    }
    // These point into the strings of wanted, which is not changed again, so the pointers stay
    // valid while the request is built.
    std::vector<const char*> wantedText;
    for (const std::string& attribute : wanted) {
        wantedText.push_back(attribute.c_str());
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 printerUri.data());
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                  static_cast<int>(wantedText.size()), nullptr, wantedText.data());
    // cupsDoRequest takes the request and frees it.
    const IppResponse response(cupsDoRequest(m_connection->http.get(), request, "/"));
    // Checked before the general failure so a missing queue gets its own message instead of going
    // through Fail.
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        throw PrintServiceError("there is no print queue named \"" + name +
                                "\" on the print service at " + m_server);
    }
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_CONFLICTING) {
        Fail("describe the queue \"" + name + "\"");
    }
    for (ipp_attribute_t* attribute = ippFirstAttribute(response.get()); attribute != nullptr;
         attribute = ippNextAttribute(response.get())) {
        const char* attributeName = ippGetName(attribute);
        if (attributeName == nullptr) {
            continue;
        }
        const std::string_view text(attributeName);
        // The suffixes are 8 and 10 characters long, so copies-default is stored under copies.
        // Only the first value of a default is kept, and emplace keeps the first entry if a name
        // repeats.
        if (text.ends_with("-default") && ippGetCount(attribute) > 0) {
            if (std::string value = ValueText(attribute, 0); !value.empty()) {
                state.queueDefaults.emplace(text.substr(0, text.size() - 8), std::move(value));
            }
        } else if (text.ends_with("-supported")) {
            state.supported.emplace(text.substr(0, text.size() - 10), SupportedOf(attribute));
        }
    }

    // Runs after the IPP pass, so a description default stored under the same key overwrites the
    // IPP one.
    ReadPrinterDescription(state);

    // The destination as the user has saved it; insert_or_assign keeps the last of any repeated
    // option name.
    cups_dest_t* dest = cupsGetNamedDest(m_connection->http.get(), name.c_str(), nullptr);
    if (dest == nullptr) {
        Fail("give the options of the queue \"" + name + "\"");
    }
    const std::unique_ptr<cups_dest_t, DestsFree> owned(dest, DestsFree{1});
    for (int i = 0; i < dest->num_options; ++i) {
        state.userOptions.insert_or_assign(dest->options[i].name, dest->options[i].value);
    }
    return state;
}

// As above: the printer description functions are the only way to a description's options.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void PrintService::ReadPrinterDescription(QueueState& state) {
    std::array<char, 1024> file{};
    time_t modified = 0;
    // The library copies the description into a temporary file and writes that file's name into
    // file.
    const http_status_t status = cupsGetPPD3(m_connection->http.get(), state.name.c_str(),
                                             &modified, file.data(), file.size());
    if (status == HTTP_STATUS_NOT_FOUND) {
        return; // a queue without a description: the standard names serve
    }
    if (status != HTTP_STATUS_OK) {
        Fail("give the printer description of the queue \"" + state.name + "\"");
    }
    struct Close {
        void operator()(ppd_file_t* ppd) const { ppdClose(ppd); }
    };
    // The description is parsed when opened, so the temporary file is removed at once, whether or
    // not parsing succeeded.
    const std::unique_ptr<ppd_file_t, Close> ppd(ppdOpenFile(file.data()));
    ::unlink(file.data());
    if (!ppd) {
        throw PrintServiceError("the printer description of the queue \"" + state.name +
                                "\" cannot be read");
    }
    for (const QueueOption& option : QueueOptionTable()) {
        // Options without a description keyword, and keywords this description lacks, are skipped.
        // A found option creates its entry in state.ppd even if it has no choices.
        if (option.ppd.keyword.empty()) {
            continue;
        }
        const std::string keyword(option.ppd.keyword);
        ppd_option_t* found = ppdFindOption(ppd.get(), keyword.c_str());
        if (found == nullptr) {
            continue;
        }
        std::vector<PpdChoice>& choices = state.ppd[keyword];
        for (int i = 0; i < found->num_choices; ++i) {
            const char* choice = found->choices[i].choice;
            // Only media options get the standard page-size name; the others carry an empty one.
            choices.push_back({choice, option.form == OptionForm::Media
                                           ? StandardPageSize(ppd.get(), choice)
                                           : std::string()});
        }
        // An empty default choice leaves the queue's default as it was.
        if (found->defchoice[0] != '\0') {
            state.queueDefaults.insert_or_assign(keyword, found->defchoice);
        }
    }
}
#pragma GCC diagnostic pop

void PrintService::WriteUserOptions(const std::string& name,
                                    const std::vector<UserOptionChange>& changes) {
    cups_dest_t* list = nullptr;
    // All saved destinations are read so that writing them back keeps the other queues' options.
    int count = cupsGetDests2(m_connection->http.get(), &list);
    if (cupsLastError() > IPP_STATUS_OK_CONFLICTING &&
        cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
        // Freed by hand here because the owner is only set up after cupsAddDest.
        cupsFreeDests(count, list);
        Fail("list its queues");
    }
    // Adds the queue if the user has saved nothing for it and returns the new count. The list may
    // be reallocated, so ownership is taken only afterwards with that count, and the entry is
    // looked up again.
    count = cupsAddDest(name.c_str(), nullptr, count, &list);
    const std::unique_ptr<cups_dest_t, DestsFree> dests(list, DestsFree{count});
    cups_dest_t* dest = cupsGetDest(name.c_str(), nullptr, count, list);
    if (dest == nullptr) {
        throw PrintServiceError("cannot keep options for the queue \"" + name + "\"");
    }
    for (const UserOptionChange& change : changes) {
        // A value sets or replaces the option; no value removes it.
        if (change.value) {
            dest->num_options = cupsAddOption(change.name.c_str(), change.value->c_str(),
                                              dest->num_options, &dest->options);
        } else {
            dest->num_options =
                cupsRemoveOption(change.name.c_str(), dest->num_options, &dest->options);
        }
    }
    // Cleared so that a nonzero errno after a failed write comes from the write attempt, not an
    // earlier call.
    errno = 0;
    if (cupsSetDests2(m_connection->http.get(), count, list) != 0) {
        const int cause = errno;
        const char* home = std::getenv("HOME");
        // Only for the message; with HOME unset it shows ~.
        const std::string file =
            (home != nullptr ? std::string(home) : std::string("~")) + "/.cups/lpoptions";
        if (cause != 0) {
            throw PrintServiceError("cannot write your print options to " + file + ": " +
                                    std::strerror(cause));
        }
        // A failure with errno unset is reported through Fail.
        Fail("keep your print options");
    }
}

} // namespace orvante

#pragma once

#include "tools/driver/queue/QueueOptionTable.h"

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvante {

// The print service cannot be reached, does not answer in time, has no such queue, or
// refuses a change; what() is one line for the person.
class PrintServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The print service cannot be reached or does not answer: nothing it was asked took place.
class PrintServiceUnreachable : public PrintServiceError {
public:
    using PrintServiceError::PrintServiceError;
};

// How long the print service may take to be reached, and then to answer each request.
inline constexpr std::chrono::milliseconds kPrintServiceAnswerWait{2000};

// One bounded connection to the print service the environment names (its usual socket,
// CUPS_SERVER, the client configuration). Every request fails after `wait` without an
// answer, and nothing ever asks for a password.
class PrintService {
public:
    explicit PrintService(std::chrono::milliseconds wait);
    ~PrintService();
    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    const std::string& Server() const { return m_server; }
    // The names of every queue, sorted.
    std::vector<std::string> QueueNames();
    // The queue this user prints to by default, when there is one that exists.
    std::optional<std::string> DefaultQueue();
    // The queue's defaults, what it supports, this user's options for it and, for a queue
    // with a printer description, the description's options that rows of the table name.
    QueueState ReadQueue(const std::string& name);
    // Sets or drops this user's own options for the queue, keeping every other option and
    // queue of the user's options file.
    void WriteUserOptions(const std::string& name, const std::vector<UserOptionChange>& changes);

private:
    struct Connection;
    [[noreturn]] void Fail(const std::string& what) const;
    void ReadPrinterDescription(QueueState& state);

    std::string m_server;
    std::chrono::milliseconds m_wait;
    std::unique_ptr<Connection> m_connection;
};

} // namespace orvante

#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace orvante {

// Runs work on a thread of its own and waits for its result until deadline. A library call
// that may wait without bound (a name server that never answers, a print service that trickles
// bytes) cannot hold the caller past it: the caller goes on without the result, and the thread
// finishes alone and drops it. The work must therefore own everything it touches (copy what
// it needs in). Nothing when the deadline passed first or no thread could be started.
template <typename Result>
std::optional<Result> RunBeforeDeadline(std::function<Result()> work,
                                        std::chrono::steady_clock::time_point deadline) {
    struct Shared {
        std::mutex mutex;
        std::condition_variable finished;
        std::optional<Result> result;
        bool done = false;
    };
    const auto shared = std::make_shared<Shared>();
    try {
        std::thread([shared, work = std::move(work)] {
            std::optional<Result> result;
            try {
                result.emplace(work());
            } catch (...) {
                // A failed work has no result; the waiter sees none.
            }
            const std::lock_guard lock(shared->mutex);
            shared->result = std::move(result);
            shared->done = true;
            shared->finished.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(shared->mutex);
    shared->finished.wait_until(lock, deadline, [&] { return shared->done; });
    return std::exchange(shared->result, std::nullopt);
}

} // namespace orvante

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

// Work held in reserve: a thread of its own runs it from start on, or at once when its result
// is taken earlier, unless it was called off first; its result is waited for until deadline at
// the latest. So a second source can be asked while the first still may answer, and only when
// the first has not answered by start. As with RunBeforeDeadline, the work must own everything
// it touches, since it may end after the caller stopped waiting.
template <typename Result> class StandbyWork {
public:
    using Clock = std::chrono::steady_clock;

    StandbyWork(std::function<Result()> work, Clock::time_point start, Clock::time_point deadline)
        : m_shared(std::make_shared<Shared>()), m_deadline(deadline) {
        try {
            std::thread([shared = m_shared, work = std::move(work), start] {
                {
                    std::unique_lock lock(shared->mutex);
                    shared->changed.wait_until(lock, start,
                                               [&] { return shared->calledOff || shared->wanted; });
                    if (shared->calledOff) {
                        return;
                    }
                    shared->started = true;
                }
                std::optional<Result> result;
                try {
                    result.emplace(work());
                } catch (...) {
                    // A failed work has no result.
                }
                const std::lock_guard lock(shared->mutex);
                shared->result = std::move(result);
                shared->done = true;
                shared->changed.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // Without a thread the work runs when its result is taken.
            m_inline = std::move(work);
        }
    }
    ~StandbyWork() { CallOff(); }
    StandbyWork(const StandbyWork&) = delete;
    StandbyWork& operator=(const StandbyWork&) = delete;

    // The result is not wanted: work that has not started never will.
    void CallOff() {
        const std::lock_guard lock(m_shared->mutex);
        m_shared->calledOff = true;
        m_shared->changed.notify_all();
    }

    // Starts the work now if it has not started, and waits for its result until the deadline.
    // Nothing when it was called off before it started, failed, or has not ended by then.
    std::optional<Result> Take() {
        std::unique_lock lock(m_shared->mutex);
        if (m_shared->calledOff && !m_shared->started) {
            return std::nullopt;
        }
        if (m_inline) {
            lock.unlock();
            std::optional<Result> result;
            try {
                result.emplace(std::exchange(m_inline, nullptr)());
            } catch (...) {
                // As on the thread.
            }
            return result;
        }
        m_shared->wanted = true;
        m_shared->changed.notify_all();
        m_shared->changed.wait_until(lock, m_deadline, [&] { return m_shared->done; });
        return std::exchange(m_shared->result, std::nullopt);
    }

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::optional<Result> result;
        bool calledOff = false;
        bool wanted = false;
        bool started = false;
        bool done = false;
    };
    std::shared_ptr<Shared> m_shared;
    Clock::time_point m_deadline;
    std::function<Result()> m_inline;
};

} // namespace orvante

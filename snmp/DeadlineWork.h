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

namespace detail {

// Runs work; nothing when it failed.
template <typename Result> std::optional<Result> TryWork(const std::function<Result()>& work) {
    std::optional<Result> result;
    try {
        result.emplace(work());
    } catch (...) {
        // A failed work has no result; the waiter sees none.
    }
    return result;
}

// The result of work on a thread of its own, shared with whoever waits for it: the thread may
// outlive the waiter, so both hold it.
template <typename Result> struct WorkOutcome {
    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Result> result;
    bool done = false;

    // On the work's thread: runs it and hands its result over.
    void Run(const std::function<Result()>& work) {
        std::optional<Result> ran = TryWork(work);
        const std::lock_guard lock(mutex);
        result = std::move(ran);
        done = true;
        changed.notify_all();
    }

    // Waits, with lock held on mutex, until the work is done or deadline; its result once.
    std::optional<Result> Await(std::unique_lock<std::mutex>& lock,
                                std::chrono::steady_clock::time_point deadline) {
        changed.wait_until(lock, deadline, [&] { return done; });
        return std::exchange(result, std::nullopt);
    }
};

} // namespace detail

// Runs work on a thread of its own and waits for its result until deadline. A library call
// that may wait without bound (a name server that never answers, a print service that trickles
// bytes) cannot hold the caller past it: the caller goes on without the result, and the thread
// finishes alone and drops it. The work must therefore own everything it touches (copy what
// it needs in). Nothing when the deadline passed first or no thread could be started.
template <typename Result>
std::optional<Result> RunBeforeDeadline(std::function<Result()> work,
                                        std::chrono::steady_clock::time_point deadline) {
    const auto shared = std::make_shared<detail::WorkOutcome<Result>>();
    try {
        std::thread([shared, work = std::move(work)] { shared->Run(work); }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock lock(shared->mutex);
    return shared->Await(lock, deadline);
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
                shared->Run(work);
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
            return detail::TryWork(std::exchange(m_inline, nullptr));
        }
        m_shared->wanted = true;
        m_shared->changed.notify_all();
        return m_shared->Await(lock, m_deadline);
    }

private:
    struct Shared : detail::WorkOutcome<Result> {
        bool calledOff = false;
        bool wanted = false;
        bool started = false;
    };
    std::shared_ptr<Shared> m_shared;
    Clock::time_point m_deadline;
    std::function<Result()> m_inline;
};

} // namespace orvante

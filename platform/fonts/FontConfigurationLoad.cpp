/*
 * Runs FcInit on a worker thread started by the constructor, then parks that thread until Then
 * hands it one function or Wait says none will come. The destructor calls Wait, so a started
 * thread is always joined. If the thread cannot start, Then runs its work at once on the caller's
 * thread and Wait returns immediately.
 */
#include "platform/fonts/FontConfigurationLoad.h"

#include <fontconfig/fontconfig.h>
#include <system_error>

namespace orvante {

FontConfigurationLoad::FontConfigurationLoad() {
    try {
        m_loader = std::thread([this] { Load(); });
    } catch (const std::system_error&) {
        // No thread to spare: the toolkit loads the configuration itself when it first needs it.
    }
}

FontConfigurationLoad::~FontConfigurationLoad() {
    Wait();
}

void FontConfigurationLoad::Load() {
    FcInit();
    std::function<void()> next;
    {
        std::unique_lock lock(m_mutex);
        // The predicate covers a Then or Wait that notified before this thread reached the wait,
        // and spurious wakeups.
        m_told.wait(lock, [this] { return m_next || m_noMoreWork; });
        next = std::move(m_next);
    }
    if (next) {
        next();
    }
}

void FontConfigurationLoad::Then(std::function<void()> next) {
    if (!m_loader.joinable()) {
        next();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_next = std::move(next);
    }
    m_told.notify_one();
}

void FontConfigurationLoad::Wait() {
    if (!m_loader.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_noMoreWork = true;
    }
    m_told.notify_one();
    m_loader.join();
}

} // namespace orvante

#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orvante {

// Loads the machine's font configuration (every configuration file and the font cache) on a
// thread of its own, from the moment it is made, into the process's current configuration that
// the toolkit's fonts then share. A program starts it before its slower, unrelated work (the
// window system, the bus). Text is drawn or measured only after Wait(), or by work that the work
// given to Then() starts once it is done with the fonts.
class FontConfigurationLoad {
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    // Runs next on the same thread once the configuration is loaded: work over the fonts that
    // can only start later (the toolkit's own font list, once the toolkit is up). At most once,
    // before Wait().
    void Then(std::function<void()> next);

    // Returns once the configuration is loaded and next, if any, has run.
    void Wait();

private:
    void Load();

    std::mutex m_mutex;
    std::condition_variable m_told;
    std::function<void()> m_next;
    bool m_noMoreWork = false;
    std::thread m_loader;
};

} // namespace orvante

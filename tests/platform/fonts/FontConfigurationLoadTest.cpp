// The font configuration loaded on a thread of its own, with the work that follows it there.
#include "platform/fonts/FontConfigurationLoad.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace orvante {
namespace {

using namespace std::chrono_literals;

TEST(FontConfigurationLoad, WorkThatFollowsRunsOnTheLoadingThreadAndWaitWaitsForIt) {
    std::atomic<bool> finished = false;
    std::thread::id ranOn;
    FontConfigurationLoad load;
    load.Then([&] {
        ranOn = std::this_thread::get_id();
        // Long enough that a Wait() that did not wait would be caught.
        std::this_thread::sleep_for(100ms);
        finished = true;
    });
    load.Wait();
    EXPECT_TRUE(finished);
    EXPECT_NE(ranOn, std::thread::id());
    EXPECT_NE(ranOn, std::this_thread::get_id());
    load.Wait(); // a second call returns at once
}

TEST(FontConfigurationLoad, EndsWithoutFurtherWorkWhetherWaitedForOrNot) {
    // Neither hangs: a load nobody gave more work, waited for, and one only destroyed.
    {
        FontConfigurationLoad load;
        load.Wait();
    }
    { FontConfigurationLoad load; }
    // Work given after the configuration has long been loaded still runs.
    std::atomic<bool> ran = false;
    FontConfigurationLoad load;
    std::this_thread::sleep_for(200ms);
    load.Then([&] { ran = true; });
    load.Wait();
    EXPECT_TRUE(ran);
}

} // namespace
} // namespace orvante

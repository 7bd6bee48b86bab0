#pragma once

#include <string>
#include <sys/types.h>

namespace orvante {

// An Xvfb of the test's own, started on a free display number and stopped by its pid when
// this goes (it also dies with the test). Started() is false when there is no Xvfb.
class XvfbDisplay {
public:
    // `screen` is Xvfb's screen geometry and depth, as WIDTHxHEIGHTxDEPTH.
    explicit XvfbDisplay(const std::string& screen = "800x600x24");
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Started() const { return !m_name.empty(); }
    // ":N", for DISPLAY.
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

// Runs a test program's tests on an Xvfb of its own through Qt's X11 platform: points
// DISPLAY at it and calls `run`. Without Xvfb it says so and returns the skip code 77.
int RunOnOwnDisplay(int (*run)(int argc, char** argv), int argc, char** argv,
                    const std::string& screen = "800x600x24");

} // namespace orvante

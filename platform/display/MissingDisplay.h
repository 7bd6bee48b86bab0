#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace orvante {

// dorived's exit status when it has no display to show the sheet on, so that the program that
// started it names that cause instead of a failure of its own: "service unavailable" among
// the usual exit statuses.
inline constexpr int kExitNoDisplay = 69;

// Why the toolkit would find no display, told before it is started (it ends the process when it
// finds none); nothing when it may find one. A platform named in QT_QPA_PLATFORM is the
// toolkit's to judge.
inline std::optional<std::string> MissingDisplay() {
    const auto named = [](const char* variable) {
        const char* value = std::getenv(variable);
        return value != nullptr && *value != '\0';
    };
    if (named("QT_QPA_PLATFORM") || named("DISPLAY") || named("WAYLAND_DISPLAY")) {
        return std::nullopt;
    }
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
}

} // namespace orvante

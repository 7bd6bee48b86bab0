#include "snmp/PrintQueueModule.h"

#include "platform/version/ProjectVersion.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace orvante {
namespace {

using LookupEntry = bool (*)(const std::string&, std::string&,
                             std::optional<std::chrono::steady_clock::time_point>);

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

// The entry point, or null with the reasons written to standard error.
LookupEntry LoadEntry() {
    const std::filesystem::path folder = ProgramFolder();
    std::string reasons = folder.empty() ? "the program's folder is unknown" : "";
    const std::filesystem::path candidates[] = {
        folder / kPrintQueueModuleName,
        (folder / kModuleFolderFromProgram / kPrintQueueModuleName).lexically_normal()};
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (folder.empty() || !std::filesystem::exists(candidate, error)) {
            continue;
        }
        // Never unloaded: the look-up may be asked for again.
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* entry = dlsym(module, kPrintQueueEntryName)) {
                return reinterpret_cast<LookupEntry>(entry);
            }
            reasons += candidate.string() + " has no " + kPrintQueueEntryName + "; ";
        } else {
            const char* why = dlerror();
            reasons += std::string(why ? why : candidate.c_str()) + "; ";
        }
    }
    if (reasons.empty()) {
        reasons = std::string(kPrintQueueModuleName) + " is neither in " +
                  candidates[0].parent_path().string() + " nor in " +
                  candidates[1].parent_path().string();
    }
    std::fprintf(stderr, "print queues cannot be looked up: %s\n", reasons.c_str());
    return nullptr;
}

} // namespace

bool LookupPrintQueueAddressInModule(
    const std::string& deviceName, std::string& address,
    std::optional<std::chrono::steady_clock::time_point> deadline) {
    static const LookupEntry entry = LoadEntry();
    return entry != nullptr && entry(deviceName, address, deadline);
}

} // namespace orvante

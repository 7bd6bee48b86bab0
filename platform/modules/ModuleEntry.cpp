/*
 * Opens a shared module by name, first from the program's folder and then from the module folder
 * relative to it, and returns the address of entryName from the first module that has it. Each
 * failed attempt's reason is collected; when nothing succeeds, the reasons are printed to stderr
 * after `failure` and nullptr is returned.
 */
#include "platform/modules/ModuleEntry.h"

#include "platform/version/ProjectVersion.h"

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <system_error>

namespace orvante {
namespace {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // Resolves the running executable through /proc; on error the path is empty.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

} // namespace

void* LoadModuleEntry(const char* moduleName, const char* entryName, const char* failure) {
    const std::filesystem::path folder = ProgramFolder();
    std::string reasons = folder.empty() ? "the program's folder is unknown" : "";
    const std::filesystem::path candidates[] = {
        folder / moduleName, (folder / kModuleFolderFromProgram / moduleName).lexically_normal()};
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        // With an unknown folder both candidates are skipped, so only the "unknown" reason
        // remains.
        if (folder.empty() || !std::filesystem::exists(candidate, error)) {
            continue;
        }
        // RTLD_NOW resolves every symbol now, so missing dependencies fail here and not later.
        // RTLD_LOCAL keeps the module's symbols out of later loads.
        if (void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* entry = dlsym(module, entryName)) {
                // The module stays open, since the returned address must stay valid.
                return entry;
            }
            // The module opened but lacks the entry, so the next candidate is still tried.
            reasons += candidate.string() + " has no " + entryName + "; ";
        } else {
            const char* why = dlerror();
            reasons += std::string(why ? why : candidate.c_str()) + "; ";
        }
    }
    // Empty reasons means neither candidate file existed.
    if (reasons.empty()) {
        reasons = std::string(moduleName) + " is neither in " +
                  candidates[0].parent_path().string() + " nor in " +
                  candidates[1].parent_path().string();
    }
    std::fprintf(stderr, "%s: %s\n", failure, reasons.c_str());
    return nullptr;
}

} // namespace orvante

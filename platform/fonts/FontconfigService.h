#pragma once

#include "platform/fonts/FontService.h"

#include <memory>
#include <stdexcept>
#include <string>

struct _FcConfig;

namespace orvante {

// A configuration file that fontconfig could not load.
class FontconfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The machine's fonts through fontconfig. The configuration is loaded once,
// when the service is made (the machine's is the process's current one, shared
// with whatever else draws text); each question is one FcFontList over it.
class FontconfigService : public FontService {
public:
    // The machine's configuration: the file FONTCONFIG_FILE names, else the
    // system's. A machine without a usable configuration has no fonts.
    FontconfigService();
    // A configuration of the caller's own, and nothing else. Throws
    // FontconfigError when the file cannot be read or its fonts not scanned.
    explicit FontconfigService(const std::string& configFile);
    ~FontconfigService() override;
    FontconfigService(const FontconfigService&) = delete;
    FontconfigService& operator=(const FontconfigService&) = delete;

    std::vector<std::string> TrueTypeFamilies() override;

private:
    _FcConfig* m_config = nullptr;
};

// The service the program uses: fontconfig with the machine's configuration.
std::unique_ptr<FontService> MachineFontService();

} // namespace orvante

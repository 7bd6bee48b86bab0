/*
 * Wraps CupsdFixture so a test can run a printing cupsd, add queues that write their output to
 * files, and print a file and get back the PostScript the printer would receive. Start comes
 * first. AddQueue then creates a queue whose file: device is Output(name). Print removes that
 * file, submits the job with lp, and polls lpstat until the queue is empty and the file exists. It
 * fails early when the printer reports a filter failure, or when 60 s pass.
 */
#include "tests/tools/driver/ppd/PrintingService.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace orvante {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool PrintingService::Start(std::string& error, const fs::path& modelFolder) {
    // Both settings are given before start launches cupsd.
    m_cupsd.enablePrinting();
    if (!modelFolder.empty()) {
        m_cupsd.useModelFolder(modelFolder);
    }
    return m_cupsd.start(error);
}

fs::path PrintingService::Output(const std::string& queue) const {
    // For example, queue "Q" writes to "Q.ps" in the fixture's print output folder.
    return m_cupsd.printOutput() / (queue + ".ps");
}

bool PrintingService::AddQueue(const std::string& name, const std::vector<std::string>& how,
                               std::string& error) {
    // With -p, -E enables the queue and lets it accept jobs. The caller's description arguments
    // follow.
    std::vector<std::string> arguments = {"-p", name, "-v", "file://" + Output(name).string(),
                                          "-E"};
    arguments.insert(arguments.end(), how.begin(), how.end());
    std::string words;
    if (Run("/usr/sbin/lpadmin", arguments, words) != 0) {
        error = "lpadmin " + name + ": " + words;
        return false;
    }
    return true;
}

bool PrintingService::Print(const std::string& queue, const fs::path& file,
                            const std::vector<std::string>& options, std::string& postScript,
                            std::string& error) {
    std::error_code ignored;
    // The old output is removed so that the existence check below waits for this job's file. An
    // error is ignored, since there may be no file yet.
    fs::remove(Output(queue), ignored);
    std::vector<std::string> arguments = {"-d", queue};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(file.string());
    std::string words;
    if (Run("/usr/bin/lp", arguments, words) != 0) {
        error = "lp: " + words;
        return false;
    }
    const auto deadline = Clock::now() + 60s;
    while (Clock::now() < deadline) {
        std::string pending;
        // Done only when lpstat -o lists no job left on the queue and the output file exists; each
        // try is 50 ms apart.
        if (Run("/usr/bin/lpstat", {"-o", queue}, pending) == 0 && pending.empty() &&
            fs::exists(Output(queue))) {
            postScript = ReadAll(Output(queue));
            return true;
        }
        // A filter that fails leaves the job waiting for a retry a minute later.
        std::string state;
        if (Run("/usr/bin/lpstat", {"-p", queue}, state) == 0 &&
            state.find("Filter failed") != std::string::npos) {
            error = "a filter failed:\n" + m_cupsd.log();
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    error = "the job did not end within 60 s:\n" + m_cupsd.log();
    return false;
}

} // namespace orvante

#pragma once

#include "tests/snmp/CupsdFixture.h"

#include <filesystem>
#include <string>
#include <vector>

namespace orvante {

// A print service of the test's own that really prints (CupsdFixture with printing on), with
// queues whose `file:` devices write into its output folder. Its data folder can name a folder
// of printer descriptions of the test's choosing (the model folder `lpinfo -m` lists).
class PrintingService {
public:
    // Starts cupsd and waits until it answers; false with the reason in error. modelFolder,
    // when given, is the model folder of the service's data folder.
    bool Start(std::string& error, const std::filesystem::path& modelFolder = {});

    // Adds an enabled queue NAME writing to the file Output(NAME); how is lpadmin's way of
    // naming the description ({"-P", path} or {"-m", model name}).
    bool AddQueue(const std::string& name, const std::vector<std::string>& how, std::string& error);

    // Prints the file on the queue with lp's options ({"-o", "OrvWatermark=True", "-n", "2"})
    // and waits until the queue has written it; the PostScript the printer would get.
    bool Print(const std::string& queue, const std::filesystem::path& file,
               const std::vector<std::string>& options, std::string& postScript,
               std::string& error);

    // Runs one of the print service's commands against this service (-h is added after the
    // program); its exit status, and its output in text.
    int Run(const std::string& program, std::vector<std::string> arguments,
            std::string& text) const {
        return m_cupsd.run(program, std::move(arguments), text);
    }

    std::filesystem::path Folder() const { return m_cupsd.serverRoot(); }
    std::filesystem::path Output(const std::string& queue) const;

private:
    CupsdFixture m_cupsd;
};

} // namespace orvante

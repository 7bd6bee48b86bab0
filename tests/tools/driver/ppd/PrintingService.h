#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvante {

// A print service of the test's own that really prints: cupsd in the foreground with the
// machine's filters, its configuration, spool and socket in a temporary folder, and queues
// whose `file:` devices write into that folder. Its data folder can name a folder of printer
// descriptions of the test's choosing (the model folder `lpinfo -m` lists). The destructor
// stops it by its pid and removes the folder.
class PrintingService {
public:
    PrintingService() = default;
    ~PrintingService();
    PrintingService(const PrintingService&) = delete;
    PrintingService& operator=(const PrintingService&) = delete;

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
            std::string& text) const;

    std::filesystem::path Folder() const { return m_folder; }
    std::filesystem::path Output(const std::string& queue) const;

private:
    std::string Log() const;
    std::string SocketPath() const { return (m_folder / "cups.sock").string(); }

    std::filesystem::path m_folder;
    pid_t m_pid = -1;
};

// Runs a program and waits for it; its exit status (-1 when it could not run), its output in
// text.
int RunProgram(std::vector<std::string> arguments, std::string& text);

} // namespace orvante

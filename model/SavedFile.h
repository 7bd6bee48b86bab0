#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvante {

// A file that cannot be saved or read as asked; what() is one line that names the path and
// the reason, the system's own where it gave one ("No space left on device").
class FileAccessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file written whole or not at all. The bytes go to a fresh file that this object makes
// exclusively in the target's folder under an unpredictable name (a planted file or link there
// is never opened), with the mode 0666 less the umask; Write flushes them to the disk and
// Commit renames the file over the target. A target that is a link is replaced, never
// followed; a target that is a folder, a device, a pipe or a socket is refused. Run as root,
// a path through another user's link is refused (RefuseOtherUsersLinks). Until Commit, the
// target keeps whatever it held, and a file never committed is removed.
class StagedFile {
public:
    // Throws FileAccessError when the file cannot be made.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Writes the bytes and flushes them; throws FileAccessError.
    void Write(std::span<const std::uint8_t> bytes);
    // Puts the written file in the target's place; throws FileAccessError.
    void Commit();

    const std::filesystem::path& Target() const { return m_target; }

private:
    void Discard() noexcept;

    std::filesystem::path m_target;
    std::string m_name;       // the target's name in its folder
    std::string m_stagedName; // the fresh file's name in the same folder
    int m_folder = -1;
    int m_file = -1;
    bool m_written = false;
};

// A StagedFile written and committed at once.
void SaveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);

// Run as root (effective user 0), refuses a path any of whose components is a symbolic link
// that belongs to another user: root writing or reading through it would act wherever that
// user points it. Throws FileAccessError; does nothing for another effective user.
void RefuseOtherUsersLinks(const std::filesystem::path& path);

// The whole content of a regular file or a pipe, refused (FileAccessError) when it holds more
// than maxSize bytes, so that an endless source costs no more than maxSize + 1 bytes; a
// device, a folder or a socket is refused before it is opened.
std::vector<std::uint8_t> ReadBoundedFile(const std::filesystem::path& path, std::size_t maxSize);

} // namespace orvante

#include "model/SavedFile.h"

#include "model/FileDescriptor.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace orvante {

namespace {

// Tries of fresh names before a folder full of them counts as a failure.
constexpr int kNameTries = 100;
// The target's name in the fresh file's name is cut to this, so that the whole stays within
// the 255 bytes a name may have.
constexpr std::size_t kNameKept = 200;
constexpr std::size_t kRandomLength = 12;
constexpr std::size_t kFirstReadSize = 64 * 1024;

std::string Reason(int error) {
    return std::strerror(error);
}

[[noreturn]] void Fail(const std::string& what, int error) {
    throw FileAccessError(what + ": " + Reason(error));
}

std::string RandomLetters() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    std::string letters;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        letters += kLetters[source() % (sizeof kLetters - 1)];
    }
    return letters;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISFIFO(mode)) {
        return "a pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "no regular file";
}

} // namespace

void RefuseOtherUsersLinks(const std::filesystem::path& path) {
    const uid_t self = ::geteuid();
    if (self != 0) {
        return;
    }
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) {
        return; // the open that follows names the reason
    }
    std::filesystem::path prefix;
    for (const std::filesystem::path& part : absolute) {
        prefix /= part;
        struct stat seen {};
        if (::lstat(prefix.c_str(), &seen) != 0) {
            return; // nothing further exists to point anywhere
        }
        if (S_ISLNK(seen.st_mode) && seen.st_uid != self) {
            throw FileAccessError(path.string() + ": " + prefix.string() +
                                  " is a link of another user (uid " + std::to_string(seen.st_uid) +
                                  "), which root does not follow");
        }
    }
}

StagedFile::StagedFile(std::filesystem::path target) : m_target(std::move(target)) {
    RefuseOtherUsersLinks(m_target);
    m_name = m_target.filename().string();
    if (m_name.empty() || m_name == "." || m_name == "..") {
        throw FileAccessError(m_target.string() + ": names a folder, not a file");
    }
    const std::filesystem::path folder =
        m_target.has_parent_path() ? m_target.parent_path() : std::filesystem::path(".");
    m_folder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folder < 0) {
        Fail("cannot write " + m_target.string() + ": the folder " + folder.string(), errno);
    }
    struct stat present {};
    if (::fstatat(m_folder, m_name.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(present.st_mode) && !S_ISLNK(present.st_mode)) {
        const std::string kind = KindOf(present.st_mode);
        Discard();
        throw FileAccessError("cannot write " + m_target.string() + ": it is " + kind);
    }
    std::string stem = ".";
    stem.append(m_name, 0, kNameKept).append(".");
    for (int attempt = 0; attempt < kNameTries; ++attempt) {
        std::string candidate = stem + RandomLetters();
        // O_EXCL makes a file of this call's own: whatever another process put at the name,
        // link or file, is left alone and a new name is drawn.
        const int file =
            ::openat(m_folder, candidate.c_str(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
        if (file >= 0) {
            m_file = file;
            m_stagedName = std::move(candidate);
            return;
        }
        if (errno != EEXIST) {
            const int error = errno;
            Discard();
            Fail("cannot write " + m_target.string() + ": a new file in " + folder.string(), error);
        }
    }
    Discard();
    throw FileAccessError("cannot write " + m_target.string() + ": every fresh name in " +
                          folder.string() + " is taken");
}

StagedFile::~StagedFile() {
    Discard();
}

void StagedFile::Discard() noexcept {
    if (m_file >= 0) {
        ::close(m_file);
        m_file = -1;
    }
    if (!m_stagedName.empty()) {
        ::unlinkat(m_folder, m_stagedName.c_str(), 0);
        m_stagedName.clear();
    }
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}

void StagedFile::Write(std::span<const std::uint8_t> bytes) {
    if (m_file < 0) {
        throw FileAccessError("cannot write " + m_target.string() + ": already saved");
    }
    while (!bytes.empty()) {
        const ssize_t written = ::write(m_file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write " + m_target.string(), errno);
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    // A full disk may show only here, on file systems that allocate late.
    if (::fsync(m_file) != 0) {
        Fail("cannot write " + m_target.string(), errno);
    }
    m_written = true;
}

void StagedFile::Commit() {
    if (!m_written) {
        throw FileAccessError("cannot write " + m_target.string() + ": nothing was written");
    }
    const int file = m_file;
    m_file = -1;
    if (::close(file) != 0) {
        Fail("cannot write " + m_target.string(), errno);
    }
    if (::renameat(m_folder, m_stagedName.c_str(), m_folder, m_name.c_str()) != 0) {
        Fail("cannot write " + m_target.string(), errno);
    }
    m_stagedName.clear();
    // The new name on the disk too; a file system that cannot flush a folder has saved anyway.
    ::fsync(m_folder);
    Discard();
}

void SaveFile(const std::filesystem::path& target, std::span<const std::uint8_t> bytes) {
    StagedFile file(target);
    file.Write(bytes);
    file.Commit();
}

std::vector<std::uint8_t> ReadBoundedFile(const std::filesystem::path& path, std::size_t maxSize) {
    RefuseOtherUsersLinks(path);
    // Looked at before opening: opening a device may itself act (a terminal, a tape).
    struct stat seen {};
    if (::stat(path.c_str(), &seen) != 0) {
        Fail(path.string(), errno);
    }
    if (!S_ISREG(seen.st_mode) && !S_ISFIFO(seen.st_mode)) {
        throw FileAccessError(path.string() + ": it is " + std::string(KindOf(seen.st_mode)));
    }
    // Not blocking, so that a pipe nobody writes to does not hold the open.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) {
        Fail(path.string(), errno);
    }
    struct stat opened {};
    if (::fstat(file.Get(), &opened) != 0) {
        Fail(path.string(), errno);
    }
    if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino) {
        throw FileAccessError(path.string() + ": it was replaced while being opened");
    }
    const std::string tooLarge =
        path.string() + ": larger than " + std::to_string(maxSize) + " bytes, the most it may hold";
    if (S_ISREG(opened.st_mode) && static_cast<std::uintmax_t>(opened.st_size) > maxSize) {
        throw FileAccessError(tooLarge);
    }
    if (S_ISFIFO(opened.st_mode)) {
        // A writer that is there is waited for, as for any pipe.
        ::fcntl(file.Get(), F_SETFL, ::fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    }
    // One byte beyond the bound tells a file that holds more from one that ends there; the
    // buffer grows as bytes come, so a small file costs little whatever the bound.
    const std::size_t limit = maxSize + 1;
    std::vector<std::uint8_t> bytes(std::min<std::size_t>(limit, kFirstReadSize));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (bytes.size() == limit) {
                break;
            }
            bytes.resize(std::min(limit, bytes.size() * 2));
        }
        const ssize_t got = ::read(file.Get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail(path.string(), errno);
        }
        if (got == 0) {
            break;
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > maxSize) {
        throw FileAccessError(tooLarge);
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace orvante

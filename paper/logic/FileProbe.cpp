/*
 * Checks whether a named file could be opened for reading or writing, without keeping it open, and
 * turns each failure into a FileErrorCause and a message. Probe encodes the name and opens it
 * without blocking. It then rejects folders and looks for a conflicting whole-file flock and
 * open-file-description lock. The Descriptor guard closes the file on every return. CauseFromErrno
 * maps errno to a cause, and Probe further splits ENOENT by whether the containing folder exists.
 * FileErrorMessage puts the name into a fixed English text for each cause.
 */
#include "paper/logic/FileProbe.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvante {
namespace {

// Closes the probe's descriptor whatever way the probe ends.
class Descriptor {
public:
    // Takes ownership of the result of open(); a negative value from a failed open is kept but
    // never closed.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // Copies are deleted so that two guards can never close the same descriptor.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// A missing file in an existing folder is "not found"; a missing folder on
// the way to it makes the whole path invalid.
FileErrorCause MissingCause(const QByteArray& path) {
    // The folder is everything before the last slash: "out/a.ps" gives "out", "a.ps" gives "."
    // (the working directory), and "/a.ps" gives "/".
    const qsizetype slash = path.lastIndexOf('/');
    QByteArray folder;
    if (slash < 0) {
        folder = ".";
    } else if (slash == 0) {
        folder = "/";
    } else {
        folder = path.left(slash);
    }
    struct stat info {};
    // A folder part that exists but is not a directory, such as a regular file, also counts as a
    // bad path.
    if (::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return FileErrorCause::NotFound;
    }
    return FileErrorCause::BadPath;
}

std::optional<FileErrorCause> Probe(const QString& name, bool forWriting) {
    const QByteArray path = EncodedPath(name);
    // open() would stop at an embedded NUL and probe a shorter path, so such names are refused, as
    // are empty ones.
    if (path.isEmpty() || path.contains('\0')) {
        return FileErrorCause::BadPath;
    }
    const int mode = forWriting ? O_WRONLY : O_RDONLY;
    // No O_CREAT: a write probe never creates the file, so a file that does not exist yet is
    // reported as NotFound or BadPath. O_NONBLOCK stops a FIFO or device from stalling the open.
    Descriptor fd(::open(path.constData(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // errno is saved first because MissingCause's stat may overwrite it.
        const int error = errno;
        return error == ENOENT ? MissingCause(path) : CauseFromErrno(error);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        return CauseFromErrno(errno);
    }
    // A read-only open of a directory succeeds, so it is caught here. A write open of a directory
    // fails with EISDIR, which also maps to AccessDenied.
    if (S_ISDIR(info.st_mode)) {
        return FileErrorCause::AccessDenied; // a folder is no file to read or write
    }
    // Writing wants the file to itself; reading only needs nobody writing.
    if (::flock(fd.Get(), (forWriting ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        // Any other flock failure is ignored. A lock that was taken is released when the
        // descriptor closes.
        return FileErrorCause::SharingViolation;
    }
    struct flock range {};
    range.l_type = forWriting ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET; // l_start 0 and l_len 0: the whole file
    // F_OFD_GETLK leaves l_type as F_UNLCK when no conflicting lock exists. A failing fcntl call
    // is ignored, and the probe passes.
    if (::fcntl(fd.Get(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK) {
        return FileErrorCause::LockViolation;
    }
    return std::nullopt;
}

} // namespace

// Generic and any value not named below keep the "unknown error" text.
QString FileErrorMessage(FileErrorCause cause, const QString& fileName) {
    const char* text = "An unknown error occurred while accessing %1.";
    switch (cause) {
    case FileErrorCause::Generic:
        break;
    case FileErrorCause::NotFound:
        text = "%1 was not found.";
        break;
    case FileErrorCause::BadPath:
        text = "%1 contains an invalid path.";
        break;
    case FileErrorCause::TooManyOpenFiles:
        text = "%1 could not be opened because there are too many open files.";
        break;
    case FileErrorCause::AccessDenied:
        text = "Access to %1 was denied.";
        break;
    case FileErrorCause::InvalidHandle:
        text = "An invalid file handle was associated with %1.";
        break;
    case FileErrorCause::RemoveCurrentDir:
        text = "%1 could not be removed because it is the current directory.";
        break;
    case FileErrorCause::DirectoryFull:
        text = "%1 could not be created because the directory is full.";
        break;
    case FileErrorCause::BadSeek:
        text = "Seek failed on %1";
        break;
    case FileErrorCause::HardwareIO:
        text = "A hardware I/O error was reported while accessing %1.";
        break;
    case FileErrorCause::SharingViolation:
        text = "A sharing violation occurred while accessing %1.";
        break;
    case FileErrorCause::LockViolation:
        text = "A locking violation occurred while accessing %1.";
        break;
    case FileErrorCause::DiskFull:
        text = "Disk full while accessing %1.";
        break;
    case FileErrorCause::EndOfFile:
        text = "An attempt was made to access %1 past its end.";
        break;
    }
    // Not QString::arg: a name holding "%2" must come out as typed.
    QString message = QString::fromLatin1(text);
    return message.replace(QStringLiteral("%1"), fileName);
}

// Unlike Probe, ENOENT here always means NotFound; the folder is not checked. Every unlisted errno
// gives Generic.
FileErrorCause CauseFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return FileErrorCause::NotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return FileErrorCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileErrorCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return FileErrorCause::AccessDenied;
    case ETXTBSY:
        return FileErrorCause::SharingViolation; // a running program's file
    case EAGAIN:
        return FileErrorCause::LockViolation; // a mandatory lock on the file
    case ENOSPC:
    case EDQUOT:
        return FileErrorCause::DiskFull;
    case EIO:
        return FileErrorCause::HardwareIO;
    case EBADF:
        return FileErrorCause::InvalidHandle;
    default:
        return FileErrorCause::Generic;
    }
}

// Uses Qt's local 8-bit file-name encoding, which DecodedText in the page logic reverses.
QByteArray EncodedPath(const QString& name) {
    return QFile::encodeName(name);
}

std::optional<FileErrorCause> ProbeForWriting(const QString& name) {
    return Probe(name, true);
}

std::optional<FileErrorCause> ProbeForReading(const QString& name) {
    return Probe(name, false);
}

} // namespace orvante

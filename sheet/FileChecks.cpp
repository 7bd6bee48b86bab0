/*
 * Turns a typed file name into a verdict on whether it can be read or written, and into the
 * messages the user sees. Probe encodes the name, looks at it with stat, refuses anything that is
 * not a regular file or that sits on a kernel file system, then opens it without blocking and
 * checks the open file's identity, flock locks and record locks. Failed system calls go through
 * CauseFromErrno, and MissingCause splits ENOENT into a missing file or a missing folder.
 * AcceptForWriting puts the write probe together with the user's prompts, and ChooserFilter
 * rewrites the driver's filter string for the chooser.
 */
#include "sheet/FileChecks.h"

#include "model/FileDescriptor.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace orvante {
namespace {

// A missing file in an existing folder is "not found"; a missing folder on
// the way to it makes the whole path invalid.
FileErrorCause MissingCause(const QByteArray& path) {
    // The folder is everything before the last slash. For example, "/tmp/a.ps" has its slash at 4,
    // giving "/tmp"; "a.ps" has none, giving "."; "/a.ps" has it at 0, giving "/".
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
    // stat follows links. A folder part that exists but is not a directory, such as a regular
    // file, also counts as BadPath.
    if (::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return FileErrorCause::NotFound;
    }
    return FileErrorCause::BadPath;
}

// File systems whose "files" are the kernel's views and switches, not data:
// reading one may never end, and writing one changes the system.
bool OnKernelFileSystem(const QByteArray& path) {
    struct statfs info {};
    // When the file system cannot be asked, the name is not refused here; the open that follows
    // decides.
    if (::statfs(path.constData(), &info) != 0) {
        return false;
    }
    switch (static_cast<unsigned long>(info.f_type)) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
        return true;
    default:
        return false;
    }
}

// Only ENOENT needs the folder check. Every other errno goes straight through the table.
std::optional<FileErrorCause> OpenFailure(const QByteArray& path, int error) {
    return error == ENOENT ? MissingCause(path) : CauseFromErrno(error);
}

std::optional<FileErrorCause> Probe(const QString& name, bool forWriting) {
    const QByteArray path = EncodedPath(name);
    // A NUL byte would cut the C string short, so the system calls would act on a different name
    // than the one typed.
    if (path.isEmpty() || path.contains('\0')) {
        return FileErrorCause::BadPath;
    }
    // Look before opening: opening a device or a FIFO may itself act (wait
    // for a peer, rewind a tape, take a terminal). Only a regular file holds a
    // header or takes one; a folder, a device, a FIFO or a kernel file is no
    // such file, whatever its permissions say.
    struct stat seen {};
    // stat follows symbolic links, so a link to a regular file passes this look, and the file it
    // points to is what gets checked.
    if (::stat(path.constData(), &seen) != 0) {
        return OpenFailure(path, errno);
    }
    // Files under proc or sysfs can report themselves as regular, so S_ISREG alone would let them
    // through; the statfs check catches them.
    if (!S_ISREG(seen.st_mode) || OnKernelFileSystem(path)) {
        return FileErrorCause::AccessDenied;
    }
    const int mode = forWriting ? O_WRONLY : O_RDONLY;
    // Neither O_CREAT nor O_TRUNC is given, so the file is never made or emptied. O_NONBLOCK keeps
    // the open from waiting, O_NOCTTY stops a terminal from becoming the controlling one, and
    // O_CLOEXEC keeps the descriptor out of child programs.
    FileDescriptor fd(::open(path.constData(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.Get() < 0) {
        // A file removed between the stat and the open gives ENOENT here, which is again split
        // into NotFound or BadPath.
        return OpenFailure(path, errno);
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        return CauseFromErrno(errno);
    }
    // The name was pointed elsewhere between the look and the open.
    if (opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino || !S_ISREG(opened.st_mode)) {
        return FileErrorCause::AccessDenied;
    }
    // Writing wants the file to itself; reading only needs nobody writing.
    if (::flock(fd.Get(), (forWriting ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0 &&
        errno == EWOULDBLOCK) {
        // Reached only when flock failed with EWOULDBLOCK, meaning a conflicting flock is held
        // elsewhere. Any other flock failure falls through to the record-lock check.
        return FileErrorCause::SharingViolation;
    }
    // Zero-initialised, so l_start and l_len are 0, covering the whole file, and l_pid is 0, as
    // F_OFD_GETLK requires.
    struct flock range {};
    range.l_type = forWriting ? F_WRLCK : F_RDLCK;
    range.l_whence = SEEK_SET; // l_start 0 and l_len 0: the whole file
    // F_OFD_GETLK leaves l_type as F_UNLCK when a lock of the asked type could be placed;
    // otherwise it describes a conflicting lock. If the fcntl call fails, it counts as no lock.
    if (::fcntl(fd.Get(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK) {
        return FileErrorCause::LockViolation;
    }
    return std::nullopt;
}

} // namespace

// QT_TRANSLATE_NOOP only marks the texts for translation. They are translated once, below, under
// the same "FileChecks" context.
QString FileErrorMessage(FileErrorCause cause, const QString& fileName) {
    const char* text =
        QT_TRANSLATE_NOOP("FileChecks", "An unknown error occurred while accessing %1.");
    // Generic keeps the default text set above. Every other cause replaces it.
    switch (cause) {
    case FileErrorCause::Generic:
        break;
    case FileErrorCause::NotFound:
        text = QT_TRANSLATE_NOOP("FileChecks", "%1 was not found.");
        break;
    case FileErrorCause::BadPath:
        text = QT_TRANSLATE_NOOP("FileChecks", "%1 contains an invalid path.");
        break;
    case FileErrorCause::TooManyOpenFiles:
        text = QT_TRANSLATE_NOOP("FileChecks",
                                 "%1 could not be opened because there are too many open files.");
        break;
    case FileErrorCause::AccessDenied:
        text = QT_TRANSLATE_NOOP("FileChecks", "Access to %1 was denied.");
        break;
    case FileErrorCause::InvalidHandle:
        text = QT_TRANSLATE_NOOP("FileChecks", "An invalid file handle was associated with %1.");
        break;
    case FileErrorCause::RemoveCurrentDir:
        text = QT_TRANSLATE_NOOP("FileChecks",
                                 "%1 could not be removed because it is the current directory.");
        break;
    case FileErrorCause::DirectoryFull:
        text = QT_TRANSLATE_NOOP("FileChecks",
                                 "%1 could not be created because the directory is full.");
        break;
    case FileErrorCause::BadSeek:
        text = QT_TRANSLATE_NOOP("FileChecks", "Seek failed on %1");
        break;
    case FileErrorCause::HardwareIO:
        text = QT_TRANSLATE_NOOP("FileChecks",
                                 "A hardware I/O error was reported while accessing %1.");
        break;
    case FileErrorCause::SharingViolation:
        text = QT_TRANSLATE_NOOP("FileChecks", "A sharing violation occurred while accessing %1.");
        break;
    case FileErrorCause::LockViolation:
        text = QT_TRANSLATE_NOOP("FileChecks", "A locking violation occurred while accessing %1.");
        break;
    case FileErrorCause::DiskFull:
        text = QT_TRANSLATE_NOOP("FileChecks", "Disk full while accessing %1.");
        break;
    case FileErrorCause::EndOfFile:
        text = QT_TRANSLATE_NOOP("FileChecks", "An attempt was made to access %1 past its end.");
        break;
    }
    // The name is put in after translation, so a translated text can place %1 wherever its
    // language needs it.
    return WithFileName(QCoreApplication::translate("FileChecks", text), fileName);
}

QString WithFileName(const QString& text, const QString& fileName) {
    // replace works on a copy and substitutes every %1. For example, "%1 was not found." with the
    // name "a%2.ps" gives "a%2.ps was not found.".
    return QString(text).replace(QStringLiteral("%1"), fileName);
}

// Any errno not listed below, including 0, maps to Generic.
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

QByteArray EncodedPath(const QString& name) {
    return QFile::encodeName(name);
}

// Counts bytes, not characters. Under UTF-8, "é.ps" is 4 characters but 5 bytes.
bool FitsEncoded(const QString& name, qsizetype maxBytes) {
    return EncodedPath(name).size() <= maxBytes;
}

std::optional<FileErrorCause> ProbeForWriting(const QString& name) {
    return Probe(name, true);
}

std::optional<FileErrorCause> ProbeForReading(const QString& name) {
    return Probe(name, false);
}

// Uses replace rather than arg for the same reason as WithFileName: a name holding "%2" must stay
// as typed.
QString OverwriteQuestion(const QString& name) {
    return QCoreApplication::translate("FileChecks",
                                       "File \"%1\" already exists.\nDo you wish to overwrite it?")
        .replace(QStringLiteral("%1"), name);
}

// If the probe finds nothing wrong, the file exists and can be written, so it is taken unless the
// overwrite question is asked and answered No. NotFound means the folder exists, so the file can
// be created. Any other cause is shown as a message and refused.
bool AcceptForWriting(const QString& name, bool askOverwrite, const FilePrompts& prompts) {
    const std::optional<FileErrorCause> failure = ProbeForWriting(name);
    if (!failure) {
        // askOverwrite is false when a chooser has already asked the question.
        return !askOverwrite || prompts.askOverwrite(OverwriteQuestion(name));
    }
    if (*failure == FileErrorCause::NotFound) {
        return true;
    }
    prompts.showError(FileErrorMessage(*failure, name));
    return false;
}

QString ChooserFilter(const QString& driverFilter) {
    // "text|pattern|text|pattern||": pairs up to the empty field.
    const QStringList parts = driverFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The loop stops at the first empty text or when no pattern follows it, so an unpaired
    // trailing text is dropped.
    for (qsizetype i = 0; i + 1 < parts.size() && !parts[i].isEmpty(); i += 2) {
        const QString& text = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString shown = QLatin1Char('(') + patterns + QLatin1Char(')');
        // A text that already shows its patterns, such as "PS (*.ps)", does not get them added a
        // second time.
        filters.append(text.contains(shown) ? text : text + QLatin1Char(' ') + shown);
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace orvante

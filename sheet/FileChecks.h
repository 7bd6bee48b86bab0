#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace orvante {

// Why a file could not be opened, in the causes the file-error messages name.
enum class FileErrorCause {
    Generic,
    NotFound,
    BadPath,
    TooManyOpenFiles,
    AccessDenied,
    InvalidHandle,
    RemoveCurrentDir,
    DirectoryFull,
    BadSeek,
    HardwareIO,
    SharingViolation,
    LockViolation,
    DiskFull,
    EndOfFile,
};

// The message for a cause, with the file's name in place of %1.
QString FileErrorMessage(FileErrorCause cause, const QString& fileName);

// A message text with the file's name in place of %1. Not QString::arg: a
// name holding "%2" must come out as typed.
QString WithFileName(const QString& text, const QString& fileName);

// The cause an errno value of open() stands for. ENOENT is NotFound; telling
// a missing folder from a missing file is ProbeForWriting's and
// ProbeForReading's job.
FileErrorCause CauseFromErrno(int error);

// The path bytes of a name as typed: the file-name encoding of the system.
QByteArray EncodedPath(const QString& name);
// Whether a name's path bytes fit a record field of `maxBytes` characters.
bool FitsEncoded(const QString& name, qsizetype maxBytes);

// Both probes look at the name first and refuse, as access denied, anything
// but a regular file: a folder, a FIFO, a device or a file of the kernel's
// (under /proc or /sys) is never opened.

// Opens an existing file for writing and closes it again, to learn whether it
// is there and may be written: never creates or truncates, and never blocks.
// Another program's exclusive lock on the file counts as a sharing (flock) or
// locking (record lock) violation. nullopt when the open succeeded.
std::optional<FileErrorCause> ProbeForWriting(const QString& name);

// Opens a file for reading and closes it again. A write lock held by another
// program is a sharing or locking violation, as the file could change while
// it is read. nullopt when the open succeeded.
std::optional<FileErrorCause> ProbeForReading(const QString& name);

// How a page's check of a file name ended.
enum class NameCheck {
    Emptied,   // the field was emptied: the name is cleared
    Unchanged, // the field holds the name already, or a chooser was cancelled
    Accepted,  // the field's text became the name
    Refused,   // the old name stays
};

// A file chooser as a page opens it.
struct FileChooserSetup {
    QString caption;
    QString initialName;
    QString filter; // in the chooser's own form
    QString defaultSuffix;
};

// The answers a file check may need from the user, and its messages.
struct FilePrompts {
    // The overwrite question with Yes and No; true for Yes.
    std::function<bool(const QString& question)> askOverwrite;
    // A file-error message.
    std::function<void(const QString& message)> showError;
};

// The question asked before a name of an existing file is taken for writing.
QString OverwriteQuestion(const QString& name);

// Whether `name` may be taken as the file to write to: a missing file in an
// existing folder silently; an existing one when the user answers Yes to the
// overwrite question (not asked again when a chooser asked it already);
// anything else is refused with its file-error message.
bool AcceptForWriting(const QString& name, bool askOverwrite, const FilePrompts& prompts);

// A chooser filter in the driver's "text|pattern|...||" form, as the file
// chooser takes it.
QString ChooserFilter(const QString& driverFilter);

} // namespace orvante

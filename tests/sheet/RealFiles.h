#pragma once

// Real files for the file checks' tests: writing and reading them, another
// program's locks on them, and a guard against a check that blocks.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvante::testing {

// Writes a whole file; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A temporary folder of real files. Others may pass through it, so only a file's own mode
// decides who may open it.
class FilesFolder : public QTemporaryDir {
public:
    FilesFolder() {
        if (isValid()) {
            ::chmod(QFile::encodeName(path()).constData(), 0755);
        }
    }
    // A file of the folder holding a PostScript start.
    QString Existing(const QString& name) const {
        const QString file = filePath(name);
        if (!WriteFile(file, "%!PS\n")) {
            qFatal("cannot write %s", qPrintable(file));
        }
        return file;
    }
};

// A lock held by another process on a file, for as long as this object lives.
class LockHolder {
public:
    enum class Kind { FlockExclusive, RecordWrite, RecordRead };

    LockHolder(const QString& path, Kind kind) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
            bool locked = false;
            if (kind == Kind::FlockExclusive) {
                locked = ::flock(fd, LOCK_EX) == 0;
            } else {
                struct flock range {};
                range.l_type = kind == Kind::RecordWrite ? F_WRLCK : F_RDLCK;
                range.l_whence = SEEK_SET;
                locked = ::fcntl(fd, F_SETLK, &range) == 0;
            }
            const char answer = locked ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1); // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char answer = 'n';
        m_locked = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    ~LockHolder() {
        if (m_release >= 0) {
            ::close(m_release);
        }
        if (m_pid > 0) {
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Locked() const { return m_locked; }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_locked = false;
};

// Ends the test program if a file check ever blocks, instead of hanging the run.
class HangGuard {
public:
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

} // namespace orvante::testing

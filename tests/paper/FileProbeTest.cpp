// The file checks against real files in a temporary folder: probes for
// writing and reading, the causes and their messages, and the page's two
// name checks built on them.
#include "paper/logic/FileProbe.h"

#include "paper/logic/PaperPageLogic.h"
#include "tests/paper/FileAccessAs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// PrintTo sits in Qt's namespace so that googletest finds it by argument-dependent lookup for
// QString, and failed comparisons then print the text in quotes instead of raw bytes.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvante {
namespace {

// Creates or truncates the file and writes the content. ASSERT_TRUE may be used here only because
// the function returns void; on failure it returns early and fails the current test.
void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// An unopenable file yields a marker instead of an empty array, so a content check fails visibly
// rather than matching empty content.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A lock held by another process on a file, for as long as this object lives.
class LockHolder {
public:
    // FlockExclusive takes a whole-file flock lock. The other two take fcntl record locks, which
    // are write or read.
    enum class Kind { FlockExclusive, RecordWrite, RecordRead };

    // The child opens the file, tries the lock and reports 'y' or 'n' through the ready pipe. It
    // then blocks on the release pipe until the parent closes its end, and exits, which drops the
    // lock. The parent waits for the answer, so the lock is in place before the constructor
    // returns. If a pipe cannot be made, nothing is forked and Locked() stays false.
    LockHolder(const QString& path, Kind kind) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            return;
        }
        // A separate process is needed because fcntl record locks held by the same process never
        // conflict with that process's own opens, so the probes would see no lock.
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // The file is opened read-write so that either a write lock or a read lock is allowed
            // on it. If the open fails, fd is -1, the lock call fails and the answer is 'n'.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
            bool locked = false;
            if (kind == Kind::FlockExclusive) {
                locked = ::flock(fd, LOCK_EX) == 0;
            } else {
                // Zero initialisation leaves l_start and l_len at 0, which with SEEK_SET covers
                // the whole file. F_SETLK does not wait, so a conflicting lock gives 'n' at once.
                struct flock range {};
                range.l_type = kind == Kind::RecordWrite ? F_WRLCK : F_RDLCK;
                range.l_whence = SEEK_SET;
                locked = ::fcntl(fd, F_SETLK, &range) == 0;
            }
            // One byte is enough to tell the parent whether the lock was taken.
            const char answer = locked ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char ignored;
            (void)!::read(release[0], &ignored, 1); // until the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        // The parent keeps only the write end of the release pipe. Closing it is the child's
        // signal to exit.
        m_release = release[1];
        char answer = 'n';
        // A failed fork (m_pid -1) skips the read. A child that dies before answering makes read
        // return 0, because the parent has already closed its own write end of the ready pipe.
        // Either way m_locked is false.
        m_locked = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
        ::close(ready[0]);
    }
    // Closing the release end comes first so the child's read returns and the child exits. Only
    // then does waitpid reap it, so the lock is gone before the next block of a test. The reverse
    // order would wait forever.
    ~LockHolder() {
        if (m_release >= 0) {
            ::close(m_release);
        }
        if (m_pid > 0) {
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    // A copy would close the same descriptor and wait for the same child twice.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    bool Locked() const { return m_locked; }

private:
    // -1 means no child was forked, and the destructor then waits for nothing.
    pid_t m_pid = -1;
    // -1 means no release pipe exists to close.
    int m_release = -1;
    bool m_locked = false;
};

// Ends the test program if a probe ever blocks, instead of hanging the run.
class HangGuard {
public:
    // After 20 seconds SIGALRM's default action ends the whole test process. The destructor
    // cancels the alarm once the guarded scope is left.
    HangGuard() { ::alarm(20); }
    ~HangGuard() { ::alarm(0); }
};

// Each test gets a fresh temporary folder, which is removed with the fixture.
class FileProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // Others may pass through, so only a file's own mode decides.
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 0755), 0);
    }
    // Joins the name onto the temporary folder's path.
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes the content on every call, overwriting any earlier file of that name, and returns the
    // full path.
    QString Existing(const QString& name, const QByteArray& content = "%!PS\n") const {
        WriteFile(Path(name), content);
        return Path(name);
    }
    // EXPECT rather than ASSERT because the function returns a value; on failure the test goes on
    // with a path that is not a FIFO.
    QString Fifo(const QString& name) const {
        EXPECT_EQ(::mkfifo(QFile::encodeName(Path(name)).constData(), 0644), 0);
        return Path(name);
    }

    QTemporaryDir m_dir;
};

// Every cause's message must embed the file name as given, including names containing '%'.
TEST(FileErrorMessage, EachCauseWithTheName) {
    const struct {
        FileErrorCause cause;
        const char* text;
    } cases[] = {
        {FileErrorCause::Generic, "An unknown error occurred while accessing x.ps."},
        {FileErrorCause::NotFound, "x.ps was not found."},
        {FileErrorCause::BadPath, "x.ps contains an invalid path."},
        {FileErrorCause::TooManyOpenFiles,
         "x.ps could not be opened because there are too many open files."},
        {FileErrorCause::AccessDenied, "Access to x.ps was denied."},
        {FileErrorCause::InvalidHandle, "An invalid file handle was associated with x.ps."},
        {FileErrorCause::RemoveCurrentDir,
         "x.ps could not be removed because it is the current directory."},
        {FileErrorCause::DirectoryFull, "x.ps could not be created because the directory is full."},
        {FileErrorCause::BadSeek, "Seek failed on x.ps"},
        {FileErrorCause::HardwareIO, "A hardware I/O error was reported while accessing x.ps."},
        {FileErrorCause::SharingViolation, "A sharing violation occurred while accessing x.ps."},
        {FileErrorCause::LockViolation, "A locking violation occurred while accessing x.ps."},
        {FileErrorCause::DiskFull, "Disk full while accessing x.ps."},
        {FileErrorCause::EndOfFile, "An attempt was made to access x.ps past its end."},
    };
    for (const auto& c : cases) {
        // All expected texts are plain ASCII, so Latin-1 conversion reproduces them exactly.
        EXPECT_EQ(FileErrorMessage(c.cause, QStringLiteral("x.ps")), QString::fromLatin1(c.text));
    }
    // A name that looks like a placeholder stays as typed.
    EXPECT_EQ(FileErrorMessage(FileErrorCause::NotFound, QStringLiteral("%2 100%.ps")),
              QStringLiteral("%2 100%.ps was not found."));
}

// Several errno values share a cause. Values with no specific cause, such as ENXIO, ENODEV and
// EINTR, fall back to Generic.
TEST(CauseFromErrno, OpenFailuresMapToTheirCauses) {
    const struct {
        int error;
        FileErrorCause cause;
    } cases[] = {
        {ENOENT, FileErrorCause::NotFound},          {ENOTDIR, FileErrorCause::BadPath},
        {ENAMETOOLONG, FileErrorCause::BadPath},     {ELOOP, FileErrorCause::BadPath},
        {EMFILE, FileErrorCause::TooManyOpenFiles},  {ENFILE, FileErrorCause::TooManyOpenFiles},
        {EACCES, FileErrorCause::AccessDenied},      {EPERM, FileErrorCause::AccessDenied},
        {EROFS, FileErrorCause::AccessDenied},       {EISDIR, FileErrorCause::AccessDenied},
        {ETXTBSY, FileErrorCause::SharingViolation}, {EAGAIN, FileErrorCause::LockViolation},
        {ENOSPC, FileErrorCause::DiskFull},          {EDQUOT, FileErrorCause::DiskFull},
        {EIO, FileErrorCause::HardwareIO},           {ENXIO, FileErrorCause::Generic},
        {ENODEV, FileErrorCause::Generic},           {EINTR, FileErrorCause::Generic},
    };
    for (const auto& c : cases) {
        // The errno number is printed so a failing row can be identified.
        EXPECT_EQ(CauseFromErrno(c.error), c.cause) << "errno " << c.error;
    }
}

// The writing probe must neither create a missing file nor cut an existing one. The existence
// check and the content check afterwards prove both.
TEST_F(FileProbeTest, WritingProbeNeverCreatesNorTruncates) {
    const QString missing = Path(QStringLiteral("new.ps"));
    EXPECT_EQ(ProbeForWriting(missing), FileErrorCause::NotFound);
    EXPECT_FALSE(QFile::exists(missing));

    const QString existing = Existing(QStringLiteral("old.ps"), "keep me");
    EXPECT_EQ(ProbeForWriting(existing), std::nullopt);
    EXPECT_EQ(ReadFile(existing), QByteArray("keep me"));
}

// Both probes must report the same cause for each name. A path through a regular file, a missing
// folder, a 300-character component, an empty name and a name with an embedded NUL all count as a
// bad path. The folder itself is refused as access denied.
TEST_F(FileProbeTest, CausesFromRealFiles) {
    const QString existing = Existing(QStringLiteral("a.ps"));
    const struct {
        QString name;
        std::optional<FileErrorCause> writing;
        std::optional<FileErrorCause> reading;
    } cases[] = {
        {existing, std::nullopt, std::nullopt},
        {Path(QStringLiteral("none.ps")), FileErrorCause::NotFound, FileErrorCause::NotFound},
        {Path(QStringLiteral("no/such/folder/a.ps")), FileErrorCause::BadPath,
         FileErrorCause::BadPath},
        {existing + QStringLiteral("/below.ps"), FileErrorCause::BadPath, FileErrorCause::BadPath},
        {m_dir.path(), FileErrorCause::AccessDenied, FileErrorCause::AccessDenied},
        {Path(QString(300, QLatin1Char('n'))), FileErrorCause::BadPath, FileErrorCause::BadPath},
        {QString(), FileErrorCause::BadPath, FileErrorCause::BadPath},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), FileErrorCause::BadPath,
         FileErrorCause::BadPath},
    };
    // The failing name is printed because the case table has no labels.
    for (const auto& c : cases) {
        EXPECT_EQ(ProbeForWriting(c.name), c.writing) << c.name.toStdString();
        EXPECT_EQ(ProbeForReading(c.name), c.reading) << c.name.toStdString();
    }
}

// Opening a FIFO can block while no one is at the other end. The guard turns a hang in a probe
// into a terminated run.
TEST_F(FileProbeTest, NothingButARegularFile) {
    HangGuard guard;
    const QString fifo = Fifo(QStringLiteral("pipe.ps"));
    const QString toDevice = Path(QStringLiteral("zero.ps"));
    // A link to a device must be judged by what it points to, like the device itself.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(toDevice).constData()), 0);
    const QString toFile = Path(QStringLiteral("link.ps"));
    // The target is created first, so the link resolves to a regular file.
    ASSERT_EQ(::symlink(QFile::encodeName(Existing(QStringLiteral("real.ps"))).constData(),
                        QFile::encodeName(toFile).constData()),
              0);
    const struct {
        QString name;
        std::optional<FileErrorCause> cause;
    } cases[] = {
        {fifo, FileErrorCause::AccessDenied},
        {QStringLiteral("/dev/zero"), FileErrorCause::AccessDenied},
        {QStringLiteral("/dev/null"), FileErrorCause::AccessDenied},
        {toDevice, FileErrorCause::AccessDenied},
        // Kernel files look regular but are none.
        {QStringLiteral("/proc/self/status"), FileErrorCause::AccessDenied},
        {QStringLiteral("/proc/version"), FileErrorCause::AccessDenied},
        {QStringLiteral("/sys/kernel/uevent_seqnum"), FileErrorCause::AccessDenied},
        // A link to a regular file is that file.
        {toFile, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProbeForWriting(c.name), c.cause) << c.name.toStdString();
        EXPECT_EQ(ProbeForReading(c.name), c.cause) << c.name.toStdString();
    }
    // A reader waiting on the FIFO makes no difference.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    // Once a reader holds the FIFO open, a plain write open would no longer block. The refusal
    // below therefore shows that the probe rejects the FIFO by its type, not by a failed or
    // stalled open.
    ASSERT_GE(reader, 0);
    EXPECT_EQ(ProbeForWriting(fifo), FileErrorCause::AccessDenied);
    ::close(reader);
}

// An flock lock is reported as a sharing violation and a record lock as a lock violation. Each
// holder is scoped so its lock is released before the next kind is taken.
TEST_F(FileProbeTest, AnotherProgramsLocks) {
    const QString file = Existing(QStringLiteral("locked.ps"));
    {
        LockHolder holder(file, LockHolder::Kind::FlockExclusive);
        ASSERT_TRUE(holder.Locked());
        EXPECT_EQ(ProbeForWriting(file), FileErrorCause::SharingViolation);
        EXPECT_EQ(ProbeForReading(file), FileErrorCause::SharingViolation);
    }
    {
        LockHolder holder(file, LockHolder::Kind::RecordWrite);
        ASSERT_TRUE(holder.Locked());
        EXPECT_EQ(ProbeForWriting(file), FileErrorCause::LockViolation);
        EXPECT_EQ(ProbeForReading(file), FileErrorCause::LockViolation);
    }
    {
        // Others reading do not stop a reader, but do stop a writer.
        LockHolder holder(file, LockHolder::Kind::RecordRead);
        // A read lock held elsewhere must not stop the reading probe, only the writing one.
        ASSERT_TRUE(holder.Locked());
        EXPECT_EQ(ProbeForWriting(file), FileErrorCause::LockViolation);
        EXPECT_EQ(ProbeForReading(file), std::nullopt);
    }
    // Released: both open again.
    EXPECT_EQ(ProbeForWriting(file), std::nullopt);
    // After the last holder's destructor has reaped its child, no lock remains and both probes
    // pass.
    EXPECT_EQ(ProbeForReading(file), std::nullopt);
}

// The modes are set while still the owner, before the ordinary user's access is taken, because
// only the owner may change them. Under root's access mode bits would not refuse anything.
TEST_F(FileProbeTest, PermissionsOfAnOrdinaryUser) {
    const QString readOnly = Existing(QStringLiteral("readonly.ps"));
    const QString writeOnly = Existing(QStringLiteral("writeonly.ps"));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(writeOnly).constData(), 0200), 0);
    testing::FileAccessAsNobody nobody;
    // Without an ordinary user's access these expectations cannot hold, so the test is skipped
    // rather than failed.
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    EXPECT_EQ(ProbeForWriting(readOnly), FileErrorCause::AccessDenied);
    EXPECT_EQ(ProbeForReading(readOnly), std::nullopt);
    EXPECT_EQ(ProbeForReading(writeOnly), FileErrorCause::AccessDenied);
}

// The page's checks of the two file-name fields, with their questions and
// messages recorded.
class NameCheckTest : public FileProbeTest {
protected:
    // The base SetUp runs first so the folder exists before the logic's FirstShow is called.
    void SetUp() override {
        FileProbeTest::SetUp();
        m_logic.FirstShow();
    }
    // The question callback records each question and returns the fixed answer. The error callback
    // records each message. Both capture this, so the prompts must not outlive the fixture.
    FilePrompts Prompts(bool answer) {
        return {[this, answer](const QString& question) {
                    m_questions.append(question);
                    return answer;
                },
                [this](const QString& message) { m_errors.append(message); }};
    }
    // The records the checks read and change are the app's working record.
    DriverDevMode& Record() { return m_app.WorkingRecord(); }

    // m_app is declared before m_logic so it is constructed first, since m_logic is built from it.
    CDriverUIApp m_app;
    PaperPageLogic m_logic{m_app};
    QStringList m_questions;
    QStringList m_errors;
};

// A send-to-file name is asked about only when the file exists. Non-regular files and missing
// folders are refused with a message instead of a question.
TEST_F(NameCheckTest, SendToFileNameAgainstRealFiles) {
    const QString existing = Existing(QStringLiteral("out.ps"), "old header");
    const QString missing = Path(QStringLiteral("new.ps"));
    const QString fifo = Fifo(QStringLiteral("fifo.ps"));
    const QString noFolder = Path(QStringLiteral("nowhere/new.ps"));
    struct Case {
        const char* what;
        QString typed;
        bool answer;
        NameCheck result;
        QStringList questions;
        QStringList errors;
    };
    const Case cases[] = {
        {"missing file: taken without a question", missing, true, NameCheck::Accepted, {}, {}},
        {"existing file, Yes",
         existing,
         true,
         NameCheck::Accepted,
         {QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?")
              .arg(existing)},
         {}},
        {"existing file, No",
         existing,
         false,
         NameCheck::Refused,
         {QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?")
              .arg(existing)},
         {}},
        {"folder",
         m_dir.path(),
         true,
         NameCheck::Refused,
         {},
         {QStringLiteral("Access to %1 was denied.").arg(m_dir.path())}},
        {"FIFO",
         fifo,
         true,
         NameCheck::Refused,
         {},
         {QStringLiteral("Access to %1 was denied.").arg(fifo)}},
        {"device",
         QStringLiteral("/dev/null"),
         true,
         NameCheck::Refused,
         {},
         {QStringLiteral("Access to /dev/null was denied.")}},
        {"missing folder",
         noFolder,
         true,
         NameCheck::Refused,
         {},
         {QStringLiteral("%1 contains an invalid path.").arg(noFolder)}},
    };
    // Guards the FIFO case, whose probe could otherwise block.
    HangGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh logic per case starts with no stored name. Reusing one would turn a repeat of an
        // accepted name into Unchanged, as the next test shows.
        PaperPageLogic logic(m_app);
        // The destination is set to File before each case, and must still be File afterwards
        // whether the name was accepted or refused.
        m_app.SetHeaderDestination(HeaderDestination::File);
        m_questions.clear();
        m_errors.clear();
        EXPECT_EQ(logic.CheckSendToFileName(c.typed, Prompts(c.answer)), c.result);
        // A fresh logic stored no name, so anything but Accepted leaves it empty.
        EXPECT_EQ(logic.SendToFileName(), c.result == NameCheck::Accepted ? c.typed : QString());
        EXPECT_EQ(m_questions, c.questions);
        EXPECT_EQ(m_errors, c.errors);
        EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::File);
    }
    // No check may write to or create the named file.
    EXPECT_EQ(ReadFile(existing), QByteArray("old header"));
    EXPECT_FALSE(QFile::exists(missing));
}

// Checks run against stored state on one logic. A repeat is Unchanged, a refusal keeps the prior
// name, and an empty name clears it.
TEST_F(NameCheckTest, SendToFileNameKeepsTheOldNameOrEmpties) {
    const QString first = Path(QStringLiteral("first.ps"));
    m_app.SetHeaderDestination(HeaderDestination::File);
    ASSERT_EQ(m_logic.CheckSendToFileName(first, Prompts(true)), NameCheck::Accepted);

    // The same text again asks nothing, even once the file exists.
    Existing(QStringLiteral("first.ps"));
    // Unchanged is decided from the text alone, before any file is looked at, so the now-existing
    // file raises no question.
    EXPECT_EQ(m_logic.CheckSendToFileName(first, Prompts(true)), NameCheck::Unchanged);
    EXPECT_TRUE(m_questions.isEmpty());

    // A refused name leaves the old one.
    EXPECT_EQ(m_logic.CheckSendToFileName(m_dir.path(), Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(m_logic.SendToFileName(), first);

    // Emptied: no name and back to the printer.
    EXPECT_EQ(m_logic.CheckSendToFileName(QString(), Prompts(true)), NameCheck::Emptied);
    // Emptying also switches the destination back to the printer.
    EXPECT_EQ(m_logic.SendToFileName(), QString());
    EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::Printer);
}

// Although the file exists, the lock error stops the check before the overwrite question. So the
// probe comes first and the question only after it passes.
TEST_F(NameCheckTest, SendToFileNameLockedByAnotherProgram) {
    const QString file = Existing(QStringLiteral("busy.ps"));
    LockHolder holder(file, LockHolder::Kind::FlockExclusive);
    ASSERT_TRUE(holder.Locked());
    EXPECT_EQ(m_logic.CheckSendToFileName(file, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(
        m_errors,
        QStringList{QStringLiteral("A sharing violation occurred while accessing %1.").arg(file)});
    EXPECT_TRUE(m_questions.isEmpty());
}

// A file the user cannot write is refused even though it exists and could be asked about.
TEST_F(NameCheckTest, SendToFileNameOfAReadOnlyFile) {
    const QString file = Existing(QStringLiteral("ro.ps"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    testing::FileAccessAsNobody nobody;
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    EXPECT_EQ(m_logic.CheckSendToFileName(file, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Access to %1 was denied.").arg(file)});
}

// An external header must be an existing readable regular file. No check here ever asks a
// question.
TEST_F(NameCheckTest, ExternalHeaderAgainstRealFiles) {
    const QString header = Existing(QStringLiteral("header.ps"));
    const QString unreadable = Existing(QStringLiteral("secret.ps"));
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0200), 0);
    const QString missing = Path(QStringLiteral("missing.ps"));
    const QString fifo = Fifo(QStringLiteral("fifo.ps"));
    struct Case {
        const char* what;
        QString typed;
        NameCheck result;
        QString stored;
        QStringList errors;
        // Only cases needing an ordinary user's access set this.
        bool asNobody = false;
    };
    const QString old = QStringLiteral("old.ps");
    const Case cases[] = {
        {"existing file", header, NameCheck::Accepted, header, {}},
        {"missing file",
         missing,
         NameCheck::Refused,
         old,
         {QStringLiteral("%1 was not found.").arg(missing)}},
        {"folder",
         m_dir.path(),
         NameCheck::Refused,
         old,
         {QStringLiteral("Access to %1 was denied.").arg(m_dir.path())}},
        {"FIFO",
         fifo,
         NameCheck::Refused,
         old,
         {QStringLiteral("Access to %1 was denied.").arg(fifo)}},
        {"device",
         QStringLiteral("/dev/zero"),
         NameCheck::Refused,
         old,
         {QStringLiteral("Access to /dev/zero was denied.")}},
        {"kernel file",
         QStringLiteral("/proc/self/status"),
         NameCheck::Refused,
         old,
         {QStringLiteral("Access to /proc/self/status was denied.")}},
        {"no read permission",
         unreadable,
         NameCheck::Refused,
         old,
         {QStringLiteral("Access to %1 was denied.").arg(unreadable)},
         true},
        {"same name as stored", old, NameCheck::Unchanged, old, {}},
    };
    HangGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is reset to "old.ps" with the header in use, so each refusal must leave
        // "old.ps" and the last case can match the stored name.
        Record().SetText(Field::dmExternalHeaderFile, "old.ps");
        Record().SetInt(Field::dmUseExternalHeader, 1);
        m_errors.clear();
        // The ordinary user's access is held only around the check and dropped at reset(), so the
        // later reads run with the test's own access.
        std::optional<testing::FileAccessAsNobody> nobody;
        if (c.asNobody) {
            nobody.emplace();
            if (!nobody->Active()) {
                // If that access cannot be taken, only this case is skipped.
                continue;
            }
        }
        EXPECT_EQ(m_logic.CheckExternalHeader(c.typed, Prompts(true)), c.result);
        nobody.reset();
        EXPECT_EQ(m_logic.ExternalHeaderFile(), c.stored);
        EXPECT_EQ(m_errors, c.errors);
        // Neither acceptance nor refusal changes whether the external header is used.
        EXPECT_EQ(Record().GetInt(Field::dmUseExternalHeader), 1);
    }
    EXPECT_TRUE(m_questions.isEmpty());
}

// Emptying the name both clears the stored text and turns the use flag off, without any message.
TEST_F(NameCheckTest, ExternalHeaderEmptied) {
    Record().SetText(Field::dmExternalHeaderFile, "old.ps");
    Record().SetInt(Field::dmUseExternalHeader, 1);
    EXPECT_EQ(m_logic.CheckExternalHeader(QString(), Prompts(true)), NameCheck::Emptied);
    EXPECT_EQ(Record().GetText(Field::dmExternalHeaderFile), "");
    EXPECT_EQ(Record().GetInt(Field::dmUseExternalHeader), 0);
    EXPECT_TRUE(m_errors.isEmpty());
}

// The record holds 64 bytes of a name: a name is stored whole or refused, so
// the file stored is always the file checked.
TEST_F(NameCheckTest, ExternalHeaderThatDoesNotFitIsRefused) {
    // The limit counts the whole path, folder included.
    const QString base = m_dir.path() + QLatin1Char('/');
    // é takes two bytes in UTF-8, so it adds one character but two bytes.
    const QString e = QStringLiteral("\u00e9"); // two bytes
    // Pads with 'h' until the ASCII part is `ascii` characters long, then adds the tail. For
    // example, named(62, e) is 62 ASCII characters plus é, which is 63 characters and 64 bytes, so
    // it fits. named(63, e) is 65 bytes and does not.
    auto named = [&](int ascii, const QString& tail = QString()) {
        return base + QString(ascii - base.size(), QLatin1Char('h')) + tail;
    };
    const struct {
        QString name;
        bool fits;
    } cases[] = {
        {named(63), true},     {named(64), true},    {named(65), false},
        {named(70), false},    {named(62, e), true}, // 63 characters, 64 bytes
        {named(63, e), false},                       // 64 characters, 65 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The file is created each time, so only the name's length decides acceptance.
        WriteFile(c.name, "%!PS\n");
        Record().SetText(Field::dmExternalHeaderFile, "old.ps");
        m_errors.clear();
        EXPECT_EQ(m_logic.CheckExternalHeader(c.name, Prompts(true)),
                  c.fits ? NameCheck::Accepted : NameCheck::Refused);
        EXPECT_EQ(m_logic.ExternalHeaderFile(), c.fits ? c.name : QStringLiteral("old.ps"));
        // The refusal message repeats the full name.
        const QStringList tooLong{
            c.name +
            QStringLiteral(" is too long for the external header file name: it holds 64 bytes at "
                           "most, and a character outside plain ASCII takes two to four of them.")};
        EXPECT_EQ(m_errors, c.fits ? QStringList() : tooLong);
    }
}

// What a chooser hands back goes through the typed name's checks, without a
// second overwrite question, and the field's length rather than a buffer's.
TEST_F(NameCheckTest, ChosenSendToFileName) {
    // The destination must be File before a chosen name is taken.
    m_app.SetHeaderDestination(HeaderDestination::File);
    const QString base = m_dir.path() + QLatin1Char('/');
    // Total length includes the folder and the ".ps" suffix. With a folder prefix of 20
    // characters, for example, named(30) has 7 'f's.
    auto named = [&](int length) {
        return base + QString(length - base.size() - 3, QLatin1Char('f')) + QStringLiteral(".ps");
    };
    const QString existing = Existing(QStringLiteral("old.ps"), "keep");
    const QString noFolder = Path(QStringLiteral("gone/a.ps"));
    // One character over the 260-character limit of the send-to-file field.
    const QString tooLong = named(261);
    const struct {
        QString chosen;
        NameCheck result;
        QString error;
    } cases[] = {
        {named(30), NameCheck::Accepted, {}},
        {named(260), NameCheck::Accepted, {}},
        {existing, NameCheck::Accepted, {}}, // the chooser asked already
        {tooLong, NameCheck::Refused,
         tooLong + QStringLiteral(
                       " is too long for the send to file name: it holds 260 characters at most.")},
        {noFolder, NameCheck::Refused,
         QStringLiteral("%1 contains an invalid path.").arg(noFolder)},
        {QStringLiteral("/dev/null"), NameCheck::Refused,
         QStringLiteral("Access to /dev/null was denied.")},
        {QString(), NameCheck::Unchanged, {}}, // cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        const QString before = m_logic.SendToFileName();
        m_errors.clear();
        // The prompts answer No, so an overwrite question would refuse the existing file. Its
        // acceptance, together with no recorded question, shows no question is asked.
        EXPECT_EQ(m_logic.TakeChosenSendToFile(c.chosen, Prompts(false)), c.result);
        // Refused and cancelled choices keep whatever name the previous case left.
        EXPECT_EQ(m_logic.SendToFileName(), c.result == NameCheck::Accepted ? c.chosen : before);
        EXPECT_EQ(m_errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
    EXPECT_TRUE(m_questions.isEmpty());
    // Taking a chosen name must not touch the file itself.
    EXPECT_EQ(ReadFile(existing), QByteArray("keep"));

    // A read-only file is refused.
    const QString readOnly = Existing(QStringLiteral("ro.ps"));
    // The mode is set before the ordinary user's access is taken, while the test still owns the
    // file.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    testing::FileAccessAsNobody nobody;
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    m_errors.clear();
    // Even a chosen file that the user cannot write is refused with access denied.
    EXPECT_EQ(m_logic.TakeChosenSendToFile(readOnly, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Access to %1 was denied.").arg(readOnly)});
}

// Chosen external headers get the same existence, length and permission checks as typed ones. An
// empty choice counts as cancelled.
TEST_F(NameCheckTest, ChosenExternalHeader) {
    const QString header = Existing(QStringLiteral("h.ps"));
    const QString missing = Path(QStringLiteral("none.ps"));
    const QString base = m_dir.path() + QLatin1Char('/');
    // The folder prefix plus the padding makes a path of exactly 65 ASCII bytes, one over the
    // field's 64. The file exists, so only the length refuses it.
    const QString tooLong = Existing(QString(65 - base.size(), QLatin1Char('l')));
    const QString secret = Existing(QStringLiteral("secret.ps"));
    // Write-only for the owner, so an ordinary user without ownership cannot read it.
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0200), 0);
    const struct {
        QString chosen;
        NameCheck result;
        QString error;
        bool asNobody = false;
    } cases[] = {
        {header, NameCheck::Accepted, {}},
        {missing, NameCheck::Refused, QStringLiteral("%1 was not found.").arg(missing)},
        {tooLong, NameCheck::Refused,
         tooLong + QStringLiteral(" is too long for the external header file name: it holds 64 "
                                  "bytes at most, and a character outside plain ASCII takes two "
                                  "to four of them.")},
        {secret, NameCheck::Refused, QStringLiteral("Access to %1 was denied.").arg(secret), true},
        {QString(), NameCheck::Unchanged, {}}, // cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Every case starts from "old.ps", which is what any non-accepted result must leave
        // stored.
        Record().SetText(Field::dmExternalHeaderFile, "old.ps");
        m_errors.clear();
        std::optional<testing::FileAccessAsNobody> nobody;
        if (c.asNobody) {
            nobody.emplace();
            if (!nobody->Active()) {
                // That case is skipped when an ordinary user's access cannot be taken.
                continue;
            }
        }
        EXPECT_EQ(m_logic.TakeChosenExternalHeader(c.chosen, Prompts(true)), c.result);
        // The ordinary user's access is dropped before the stored name is read.
        nobody.reset();
        EXPECT_EQ(m_logic.ExternalHeaderFile(),
                  c.result == NameCheck::Accepted ? c.chosen : QStringLiteral("old.ps"));
        EXPECT_EQ(m_errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
}

} // namespace
} // namespace orvante

// The shared file checks against real files in a temporary folder: probes
// for writing and reading, the causes and their messages, the writing check
// with its overwrite question, and the choosers' filters.
#include "sheet/FileChecks.h"

#include "tests/sheet/FileAccessAs.h"
#include "tests/sheet/TempFolderTest.h"

#include <cerrno>

namespace orvante {
namespace {

using testing::HangGuard;
using testing::LockHolder;
using testing::ReadFile;
using testing::TempFolderTest;

// The same name goes into every cause, so each expected text shows where that cause puts it:
// first, after "Access to", or mid-sentence.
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
        EXPECT_EQ(FileErrorMessage(c.cause, QStringLiteral("x.ps")), QString::fromLatin1(c.text));
    }
    // A name that looks like a placeholder stays as typed.
    EXPECT_EQ(FileErrorMessage(FileErrorCause::NotFound, QStringLiteral("%2 100%.ps")),
              QStringLiteral("%2 100%.ps was not found."));
}

// Path errors fold into BadPath, both open-file limits into TooManyOpenFiles, a read-only file
// system and a folder into AccessDenied, quota into DiskFull, and errors with no cause of their
// own, such as EINTR, into Generic.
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
        EXPECT_EQ(CauseFromErrno(c.error), c.cause) << "errno " << c.error;
    }
}

// A probe that opened with creation or truncation would leave new.ps behind or empty old.ps, so
// both files are checked after probing.
TEST_F(TempFolderTest, WritingProbeNeverCreatesNorTruncates) {
    const QString missing = Path(QStringLiteral("new.ps"));
    EXPECT_EQ(ProbeForWriting(missing), FileErrorCause::NotFound);
    EXPECT_FALSE(QFile::exists(missing));

    const QString existing = Existing(QStringLiteral("old.ps"), "keep me");
    EXPECT_EQ(ProbeForWriting(existing), std::nullopt);
    EXPECT_EQ(ReadFile(existing), QByteArray("keep me"));
}

TEST_F(TempFolderTest, CausesFromRealFiles) {
    const QString existing = Existing(QStringLiteral("a.ps"));
    // Writing and reading agree on every row: a path through a regular file and a 300-letter name,
    // past the usual 255-byte name limit, are bad paths like a missing folder, the folder itself
    // is AccessDenied, and the empty name and one holding a NUL are bad paths.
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
    for (const auto& c : cases) {
        EXPECT_EQ(ProbeForWriting(c.name), c.writing) << c.name.toStdString();
        EXPECT_EQ(ProbeForReading(c.name), c.reading) << c.name.toStdString();
    }
}

TEST_F(TempFolderTest, NothingButARegularFile) {
    HangGuard guard;
    // With no reader, a plain open of a FIFO for writing waits; the probe must still answer, and
    // with AccessDenied.
    const QString fifo = Fifo(QStringLiteral("pipe.ps"));
    const QString toDevice = Path(QStringLiteral("zero.ps"));
    // The link lives in the temporary folder, so only following it shows that it leads to a
    // device.
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(toDevice).constData()), 0);
    const QString toFile = Path(QStringLiteral("link.ps"));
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
    // O_NONBLOCK lets the read end open without a writer; once it is open, an open for writing
    // need not wait, and the probe must still refuse the FIFO.
    ASSERT_GE(reader, 0);
    EXPECT_EQ(ProbeForWriting(fifo), FileErrorCause::AccessDenied);
    ::close(reader);
}

// A whole-file flock gives SharingViolation and a write record lock gives LockViolation, for both
// probes alike.
TEST_F(TempFolderTest, AnotherProgramsLocks) {
    const QString file = Existing(QStringLiteral("locked.ps"));
    {
        // Each holder lives only to the end of its block, so the next block starts with the file
        // unlocked.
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
        ASSERT_TRUE(holder.Locked());
        // A read lock conflicts with a write lock but not with another read lock, so only the
        // writing probe reports it.
        EXPECT_EQ(ProbeForWriting(file), FileErrorCause::LockViolation);
        EXPECT_EQ(ProbeForReading(file), std::nullopt);
    }
    // Released: both open again.
    EXPECT_EQ(ProbeForWriting(file), std::nullopt);
    EXPECT_EQ(ProbeForReading(file), std::nullopt);
}

// The modes are set before the identity changes: as root the files belong to root, and nobody
// could not chmod them.
TEST_F(TempFolderTest, PermissionsOfAnOrdinaryUser) {
    const QString readOnly = Existing(QStringLiteral("readonly.ps"));
    const QString writeOnly = Existing(QStringLiteral("writeonly.ps"));
    // 0444 lets everyone read and nobody write, and 0200 lets only the owner write; so whether the
    // probe runs as the owner or as nobody, readonly.ps reads but does not write, and writeonly.ps
    // cannot be read.
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(writeOnly).constData(), 0200), 0);
    testing::FileAccessAsNobody nobody;
    // Without the switch, a root run would pass every permission check, so the test skips rather
    // than assert.
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    EXPECT_EQ(ProbeForWriting(readOnly), FileErrorCause::AccessDenied);
    EXPECT_EQ(ProbeForReading(readOnly), std::nullopt);
    EXPECT_EQ(ProbeForReading(writeOnly), FileErrorCause::AccessDenied);
}

// The writing check both pages run: no question for a missing file, the
// question for an existing one unless a chooser asked it, a message for
// everything else.
TEST_F(TempFolderTest, AcceptForWriting) {
    const QString existing = Existing(QStringLiteral("old.ps"), "keep");
    const QString missing = Path(QStringLiteral("new.ps"));
    const QString noFolder = Path(QStringLiteral("none/new.ps"));
    const QString question =
        QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?").arg(existing);
    // With askOverwrite false an existing file is accepted unasked; a folder gives its error even
    // with the answer Yes and never reaches the question; a missing folder reports even with
    // askOverwrite false.
    const struct {
        const char* what;
        QString name;
        bool askOverwrite;
        bool answer;
        bool accepted;
        QStringList questions;
        QStringList errors;
    } cases[] = {
        {"missing file", missing, true, false, true, {}, {}},
        {"existing, Yes", existing, true, true, true, {question}, {}},
        {"existing, No", existing, true, false, false, {question}, {}},
        {"existing, asked by the chooser", existing, false, false, true, {}, {}},
        {"folder",
         m_dir.path(),
         true,
         true,
         false,
         {},
         {QStringLiteral("Access to %1 was denied.").arg(m_dir.path())}},
        {"missing folder",
         noFolder,
         false,
         true,
         false,
         {},
         {QStringLiteral("%1 contains an invalid path.").arg(noFolder)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList questions;
        QStringList errors;
        // The question prompt records its text and returns the row's answer; the error prompt only
        // records.
        const FilePrompts prompts{[&](const QString& text) {
                                      questions.append(text);
                                      return c.answer;
                                  },
                                  [&](const QString& text) { errors.append(text); }};
        EXPECT_EQ(AcceptForWriting(c.name, c.askOverwrite, prompts), c.accepted);
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(errors, c.errors);
    }
    // After every row, Yes included, old.ps still reads "keep" and new.ps was never made: the
    // check only decides.
    EXPECT_EQ(ReadFile(existing), QByteArray("keep"));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(ChooserFilter, FromTheDriversForm) {
    const struct {
        const char* driver;
        const char* chooser;
    } cases[] = {
        {"PostScript Files (*.ps)|*.ps|All files (*.*)|*.*||",
         "PostScript Files (*.ps);;All files (*.*)"},
        {"Text|*.txt;*.text||", "Text (*.txt *.text)"},
        {"Encapsulaed Postscript Files (*.eps)|*.eps||", "Encapsulaed Postscript Files (*.eps)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooserFilter(QString::fromLatin1(c.driver)), QString::fromLatin1(c.chooser));
    }
}

} // namespace
} // namespace orvante

// The Paper page's two file-name checks against real files in a temporary
// folder, typed and chosen, with their questions and messages.
#include "paper/logic/PaperPageLogic.h"
#include "tests/sheet/FileAccessAs.h"
#include "tests/sheet/TempFolderTest.h"

namespace orvante {
namespace {

using testing::HangGuard;
using testing::LockHolder;
using testing::ReadFile;
using testing::WriteFile;

// The page's checks of the two file-name fields, with their questions and
// messages recorded.
class NameCheckTest : public testing::TempFolderTest {
protected:
    // Each test starts from a first showing of the page, run after the base fixture's own set-up.
    void SetUp() override {
        TempFolderTest::SetUp();
        m_logic.FirstShow();
    }
    // Builds the two callbacks the checks take. The first records each overwrite question and
    // answers it with `answer`. The second records each error message. The tests then compare both
    // lists to the exact texts.
    FilePrompts Prompts(bool answer) {
        return {[this, answer](const QString& question) {
                    m_questions.append(question);
                    return answer;
                },
                [this](const QString& message) { m_errors.append(message); }};
    }
    // The working record the page logic reads and writes, reached through the app it was built on.
    DriverDevMode& Record() { return m_app.WorkingRecord(); }

    // Declared before m_logic because m_logic takes a reference to it at construction, and members
    // are built in declaration order.
    CDriverUIApp m_app;
    PaperPageLogic m_logic{m_app};
    // Questions and errors are appended in the order they are raised; loops clear them before each
    // case.
    QStringList m_questions;
    QStringList m_errors;
};

// Each case types a name into the send-to-file field. The case states whether an overwrite
// question is asked and whether the name is stored, refused or reported with an error.
TEST_F(NameCheckTest, SendToFileNameAgainstRealFiles) {
    const QString existing = Existing(QStringLiteral("out.ps"), "old header");
    const QString missing = Path(QStringLiteral("new.ps"));
    // A FIFO at this path; the check refuses it with the same denial as a folder or a device.
    const QString fifo = Fifo(QStringLiteral("fifo.ps"));
    // The folder "nowhere" is never created, so the name is refused as an invalid path rather than
    // taken as a new file.
    const QString noFolder = Path(QStringLiteral("nowhere/new.ps"));
    struct Case {
        const char* what;
        QString typed;
        bool answer;
        NameCheck result;
        QStringList questions;
        QStringList errors;
    };
    // Only an existing regular file raises the overwrite question, and the answer alone decides
    // Accepted or Refused. Folders, FIFOs and devices are refused with an error and are never
    // asked about.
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
    HangGuard guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh logic for every case: a name equal to the stored one comes back Unchanged, so
        // reusing one logic would let an earlier accepted name change a later result.
        PaperPageLogic logic(m_app);
        m_app.SetHeaderDestination(HeaderDestination::File);
        m_questions.clear();
        m_errors.clear();
        EXPECT_EQ(logic.CheckSendToFileName(c.typed, Prompts(c.answer)), c.result);
        // The name is stored only on Accepted; otherwise the fresh logic's empty name stays.
        EXPECT_EQ(logic.SendToFileName(), c.result == NameCheck::Accepted ? c.typed : QString());
        EXPECT_EQ(m_questions, c.questions);
        EXPECT_EQ(m_errors, c.errors);
        EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::File);
    }
    // The checks only look at files: answering Yes does not truncate the existing file, and a
    // missing name is not created.
    EXPECT_EQ(ReadFile(existing), QByteArray("old header"));
    EXPECT_FALSE(QFile::exists(missing));
}

// The stored name is compared with the typed text, not with the disk, and only an empty name
// resets the destination.
TEST_F(NameCheckTest, SendToFileNameKeepsTheOldNameOrEmpties) {
    const QString first = Path(QStringLiteral("first.ps"));
    m_app.SetHeaderDestination(HeaderDestination::File);
    // ASSERT because every later step measures against this stored name.
    ASSERT_EQ(m_logic.CheckSendToFileName(first, Prompts(true)), NameCheck::Accepted);

    // The same text again asks nothing, even once the file exists.
    Existing(QStringLiteral("first.ps"));
    // The file now exists, but the text equals the stored name, so Unchanged comes back before any
    // overwrite question.
    EXPECT_EQ(m_logic.CheckSendToFileName(first, Prompts(true)), NameCheck::Unchanged);
    EXPECT_TRUE(m_questions.isEmpty());

    // A refused name leaves the old one.
    EXPECT_EQ(m_logic.CheckSendToFileName(m_dir.path(), Prompts(true)), NameCheck::Refused);
    // The folder is refused and the earlier accepted name is kept.
    EXPECT_EQ(m_logic.SendToFileName(), first);

    // Emptied: no name and back to the printer.
    EXPECT_EQ(m_logic.CheckSendToFileName(QString(), Prompts(true)), NameCheck::Emptied);
    // Emptying clears the stored name.
    EXPECT_EQ(m_logic.SendToFileName(), QString());
    // Emptying also sends the header back to the printer.
    EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::Printer);
}

// The file exists, yet no overwrite question is asked: the exclusive flock held by another
// descriptor refuses the name first, with a sharing-violation message.
TEST_F(NameCheckTest, SendToFileNameLockedByAnotherProgram) {
    const QString file = Existing(QStringLiteral("busy.ps"));
    LockHolder holder(file, LockHolder::Kind::FlockExclusive);
    // Without the lock actually held the case would prove nothing, so the test stops here.
    ASSERT_TRUE(holder.Locked());
    EXPECT_EQ(m_logic.CheckSendToFileName(file, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(
        m_errors,
        QStringList{QStringLiteral("A sharing violation occurred while accessing %1.").arg(file)});
    EXPECT_TRUE(m_questions.isEmpty());
}

// The file is made read-only with mode 0444. Root's file access ignores mode bits, so the check
// only runs under an ordinary user's access and is skipped when that cannot be taken.
TEST_F(NameCheckTest, SendToFileNameOfAReadOnlyFile) {
    const QString file = Existing(QStringLiteral("ro.ps"));
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0444), 0);
    testing::FileAccessAsNobody nobody;
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    // Refused with an access denial, not with an overwrite question.
    EXPECT_EQ(m_logic.CheckSendToFileName(file, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Access to %1 was denied.").arg(file)});
}

// The external header must name an existing, readable regular file. Both the typed and the chosen
// paths run the same table with the same outcomes, and none of them asks a question.
TEST_F(NameCheckTest, ExternalHeaderAgainstRealFiles) {
    const QString header = Existing(QStringLiteral("header.ps"));
    const QString unreadable = Existing(QStringLiteral("secret.ps"));
    // Mode 0200 leaves the owner write access only; that file is unreadable only to an ordinary
    // user, so its case sets asNobody.
    ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0200), 0);
    const QString missing = Path(QStringLiteral("missing.ps"));
    const QString fifo = Fifo(QStringLiteral("fifo.ps"));
    // The padding is 64 minus the folder path's length. Once joined to the folder and its slash,
    // the whole path is 65 ASCII bytes, one over the 64 the message names.
    const QString tooLong = Existing(QString(65 - m_dir.path().size() - 1, QLatin1Char('l')));
    struct Case {
        const char* what;
        QString typed;
        NameCheck result;
        QString stored;
        QStringList errors;
        bool asNobody = false;
    };
    // A relative name that is never checked against the disk. Each case restores it first, so a
    // refusal shows it kept, and retyping it gives Unchanged.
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
        {"too long",
         tooLong,
         NameCheck::Refused,
         old,
         {tooLong + QStringLiteral(" is too long for the external header file name: it holds 64 "
                                   "bytes at most, and a character outside plain ASCII takes two "
                                   "to four of them.")}},
        {"same name as stored", old, NameCheck::Unchanged, old, {}},
    };
    HangGuard guard;
    // Typed or picked in the chooser, a name goes through the same checks.
    for (const bool chosen : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (chosen ? ", chosen" : ", typed"));
            // The stored name and the use flag are reset before each case, so no case sees what
            // the previous one stored.
            Record().SetText(Field::dmExternalHeaderFile, "old.ps");
            Record().SetInt(Field::dmUseExternalHeader, 1);
            m_errors.clear();
            // The ordinary-user access lasts only for the one call. If it cannot be taken, only
            // that case is skipped and the others still run.
            std::optional<testing::FileAccessAsNobody> nobody;
            if (c.asNobody) {
                nobody.emplace();
                if (!nobody->Active()) {
                    continue;
                }
            }
            EXPECT_EQ(chosen ? m_logic.TakeChosenExternalHeader(c.typed, Prompts(true))
                             : m_logic.CheckExternalHeader(c.typed, Prompts(true)),
                      c.result);
            // Access is restored before the results are read and before the next case.
            nobody.reset();
            EXPECT_EQ(m_logic.ExternalHeaderFile(), c.stored);
            EXPECT_EQ(m_errors, c.errors);
            // Accepting or refusing a name never turns off the use flag; only emptying does, as
            // the next test shows.
            EXPECT_EQ(Record().GetInt(Field::dmUseExternalHeader), 1);
        }
    }
    // The external header never raises the overwrite question.
    EXPECT_TRUE(m_questions.isEmpty());
}

TEST_F(NameCheckTest, ExternalHeaderEmptied) {
    Record().SetText(Field::dmExternalHeaderFile, "old.ps");
    Record().SetInt(Field::dmUseExternalHeader, 1);
    // An empty name clears the field and turns the use flag off, with no error.
    EXPECT_EQ(m_logic.CheckExternalHeader(QString(), Prompts(true)), NameCheck::Emptied);
    EXPECT_EQ(Record().GetText(Field::dmExternalHeaderFile), "");
    EXPECT_EQ(Record().GetInt(Field::dmUseExternalHeader), 0);
    EXPECT_TRUE(m_errors.isEmpty());
}

// The record holds 64 bytes of a name: a name is stored whole or refused, so
// the file stored is always the file checked.
TEST_F(NameCheckTest, ExternalHeaderThatDoesNotFitIsRefused) {
    // `named` pads with 'h' so the ASCII part, folder path included, is exactly `ascii`
    // characters, then appends `tail`. Example: named(62, é) gives 63 characters, and é takes two
    // bytes in UTF-8, so the name is 64 bytes and fits.
    const QString base = m_dir.path() + QLatin1Char('/');
    const QString e = QStringLiteral("\u00e9"); // two bytes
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
        // Each file really exists, so its length alone decides the result.
        ASSERT_TRUE(WriteFile(c.name, "%!PS\n"));
        Record().SetText(Field::dmExternalHeaderFile, "old.ps");
        m_errors.clear();
        EXPECT_EQ(m_logic.CheckExternalHeader(c.name, Prompts(true)),
                  c.fits ? NameCheck::Accepted : NameCheck::Refused);
        // A refused name leaves "old.ps" whole rather than storing a cut-down name.
        EXPECT_EQ(m_logic.ExternalHeaderFile(), c.fits ? c.name : QStringLiteral("old.ps"));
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
    m_app.SetHeaderDestination(HeaderDestination::File);
    const QString base = m_dir.path() + QLatin1Char('/');
    // Builds a path of exactly `length` characters ending in ".ps". Example: named(260) is at the
    // 260-character limit and is taken; named(261) is one over and is refused. This field counts
    // characters, where the external header counts bytes.
    auto named = [&](int length) {
        return base + QString(length - base.size() - 3, QLatin1Char('f')) + QStringLiteral(".ps");
    };
    // The chooser's answer is taken as given: with Prompts(false), any question would refuse the
    // existing file. So its Accepted result, together with the empty question list, shows that no
    // question was asked.
    const QString existing = Existing(QStringLiteral("old.ps"), "keep");
    const QString noFolder = Path(QStringLiteral("gone/a.ps"));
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
        // The cases share one logic, so a refusal or a cancel must leave whatever the last
        // accepted case stored.
        const QString before = m_logic.SendToFileName();
        m_errors.clear();
        EXPECT_EQ(m_logic.TakeChosenSendToFile(c.chosen, Prompts(false)), c.result);
        EXPECT_EQ(m_logic.SendToFileName(), c.result == NameCheck::Accepted ? c.chosen : before);
        EXPECT_EQ(m_errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
    }
    EXPECT_TRUE(m_questions.isEmpty());
    EXPECT_EQ(ReadFile(existing), QByteArray("keep"));

    // A read-only file is refused.
    const QString readOnly = Existing(QStringLiteral("ro.ps"));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
    testing::FileAccessAsNobody nobody;
    if (!nobody.Active()) {
        GTEST_SKIP() << "cannot take an ordinary user's file access";
    }
    m_errors.clear();
    EXPECT_EQ(m_logic.TakeChosenSendToFile(readOnly, Prompts(true)), NameCheck::Refused);
    EXPECT_EQ(m_errors, QStringList{QStringLiteral("Access to %1 was denied.").arg(readOnly)});
}

TEST_F(NameCheckTest, ChosenExternalHeaderCancelled) {
    Record().SetText(Field::dmExternalHeaderFile, "old.ps");
    // A cancelled chooser returns Unchanged and keeps the name, whereas an emptied typed field
    // returns Emptied and clears it.
    EXPECT_EQ(m_logic.TakeChosenExternalHeader(QString(), Prompts(true)), NameCheck::Unchanged);
    EXPECT_EQ(m_logic.ExternalHeaderFile(), QStringLiteral("old.ps"));
    EXPECT_TRUE(m_errors.isEmpty());
}

} // namespace
} // namespace orvante

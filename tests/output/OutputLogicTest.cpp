// The Output page's rules without widgets: the lists, the output choice's two
// bytes, the activation steps, the overlays and their leave check, and the
// output file name with its choosers against real files.
#include "model/DriverDefaults.h"
#include "output/logic/OutputPageLogic.h"
#include "tests/sheet/TempFolderTest.h"

#include <string>
#include <utility>
#include <vector>

namespace orvante {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Walks a Choice array up to the row whose label is null, which ends it, and keeps each row's
// value and label.
Rows RowsOf(const Choice* table) {
    Rows rows;
    for (const Choice* row = table; row->label; ++row) {
        rows.emplace_back(row->value, row->label);
    }
    return rows;
}

// Each case starts from a record filled by ApplyDriverDefaults and adopted into the app, after the
// base's SetUp has run.
class OutputLogicTest : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        DriverSettings settings;
        ApplyDriverDefaults(settings.devMode);
        m_app.AdoptSettings(0, settings);
    }
    DriverDevMode& Record() { return m_app.WorkingRecord(); }
    // The record's integers are narrowed to int for comparison with the cases' values.
    int Get(Field field, std::size_t index = 0) {
        return static_cast<int>(Record().GetInt(field, index));
    }
    // The question callback logs each question and gives the fixed answer, and the error callback
    // logs each message, so a case can check what was asked and what was reported.
    FilePrompts Prompts(bool answer) {
        return {[this, answer](const QString& question) {
                    m_questions.append(question);
                    return answer;
                },
                [this](const QString& message) { m_errors.append(message); }};
    }
    // Overlay `number` with overlays switched on.
    void SetOverlay(int number, const char* volume, const char* name) {
        // Overlays are numbered 1 to 5 but stored from index 0, so overlay 3 lives at index 2.
        const auto index = static_cast<std::size_t>(number - 1);
        Record().SetText(Field::dmOverlayVolume, volume, index);
        Record().SetText(Field::dmOverlayName, name, index);
    }

    CDriverUIApp m_app;
    // Declared after m_app, which it is built on, so the app exists first.
    OutputPageLogic m_logic{m_app};
    QStringList m_questions;
    QStringList m_errors;
};

// Values follow list order, and the terminating row is not among the rows.
TEST(OutputChoices, ListsInTheirOrder) {
    EXPECT_EQ(RowsOf(kEodModes), (Rows{{0, "Standard"}, {1, "DOC EOD"}, {2, "PJL EOD"}}));
    EXPECT_EQ(RowsOf(kEodPositions),
              (Rows{{0, "None"}, {1, "Beginning"}, {2, "End"}, {3, "Both"}}));
}

// Any nonzero dmOutputEps shows EPS whatever the destination, as in {7, 0}; otherwise a nonzero
// destination, such as 200, shows File. Choosing writes both bytes, so Printer clears the EPS byte
// and the destination alike.
TEST_F(OutputLogicTest, OutputChoiceAndItsTwoBytes) {
    const struct {
        int eps;
        int destination;
        OutputChoice shown;
    } shown[] = {
        {0, 0, OutputChoice::Printer}, {1, 0, OutputChoice::Eps}, {0, 1, OutputChoice::File},
        {1, 1, OutputChoice::Eps},     {7, 0, OutputChoice::Eps}, {0, 200, OutputChoice::File},
    };
    for (const auto& c : shown) {
        Record().SetInt(Field::dmOutputEps, c.eps);
        Record().SetInt(Field::dmOutputDestination, c.destination);
        EXPECT_EQ(m_logic.Activate().choice, c.shown) << c.eps << "," << c.destination;
    }
    const struct {
        OutputChoice choice;
        int eps;
        int destination;
    } chosen[] = {
        {OutputChoice::Eps, 1, 0}, {OutputChoice::File, 0, 1}, {OutputChoice::Printer, 0, 0}};
    for (const auto& c : chosen) {
        m_logic.ChooseOutput(c.choice);
        EXPECT_EQ(Get(Field::dmOutputEps), c.eps);
        EXPECT_EQ(Get(Field::dmOutputDestination), c.destination);
    }
}

// A nonzero dmHasFixedDisk, even 5, makes overlays available, and a stored 9 is kept and counts as
// on. With 0 they are unavailable, and Activate also writes dmUseOverlays as 0.
TEST_F(OutputLogicTest, ActivationOverlaysNeedAFixedDisk) {
    const struct {
        int fixedDisk;
        int useOverlays;
        bool available;
        bool on;
    } cases[] = {{0, 1, false, false}, {1, 1, true, true}, {1, 0, true, false}, {5, 9, true, true}};
    for (const auto& c : cases) {
        Record().SetInt(Field::dmHasFixedDisk, c.fixedDisk);
        Record().SetInt(Field::dmUseOverlays, c.useOverlays);
        const OutputView view = m_logic.Activate();
        EXPECT_EQ(view.overlaysAvailable, c.available) << c.fixedDisk;
        EXPECT_EQ(view.useOverlays, c.on) << c.fixedDisk;
        EXPECT_EQ(Get(Field::dmUseOverlays), c.available ? c.useOverlays : 0);
    }
}

// Activate writes a stored number outside 1 to 5, such as 0, 6 or 255, back as 1.
TEST_F(OutputLogicTest, ActivationShowsTheCurrentOverlay) {
    for (const auto& [stored, shown] : std::vector<std::pair<int, int>>{
             {0, 1}, {1, 1}, {3, 3}, {5, 5}, {6, 1}, {9, 1}, {255, 1}}) {
        Record().SetInt(Field::dmOverlayNumber, stored);
        EXPECT_EQ(m_logic.Activate().overlay.number, shown) << stored;
        EXPECT_EQ(Get(Field::dmOverlayNumber), shown);
    }
    Record().SetInt(Field::dmOverlayNumber, 4);
    SetOverlay(4, "DSK2:", "LOGO.PS");
    // Overlay 4's other fields sit at index 3.
    Record().SetInt(Field::dmOverlayMapToPage, 3, 3);
    Record().SetInt(Field::dmOverlayFirst, 12, 3);
    Record().SetInt(Field::dmOverlayCycle, 34, 3);
    const struct {
        int pages;
        OverlayPlacement placement;
    } placements[] = {
        {1, OverlayPlacement::All},  {0, OverlayPlacement::First},   {2, OverlayPlacement::Odd},
        {3, OverlayPlacement::Even}, {4, OverlayPlacement::Complex}, {9, OverlayPlacement::All},
    };
    // dmOverlayPages maps 0 to First, 1 to All, 2 to Odd, 3 to Even and 4 to Complex, and any
    // other value, such as 9, to All. Unlike the overlay number, an unknown value is only shown as
    // All and stays in the record.
    for (const auto& c : placements) {
        Record().SetInt(Field::dmOverlayPages, c.pages, 3);
        const OverlayView view = m_logic.Activate().overlay;
        EXPECT_EQ(view.placement, c.placement) << c.pages;
        EXPECT_EQ(view.volume, QStringLiteral("DSK2:"));
        EXPECT_EQ(view.name, QStringLiteral("LOGO.PS"));
        EXPECT_TRUE(view.mapToPage);
        EXPECT_EQ(view.first, 12);
        EXPECT_EQ(view.cycle, 34);
        EXPECT_EQ(Get(Field::dmOverlayPages, 3), c.pages); // shown, not rewritten
    }
}

// SwitchOverlay first stores the edits' texts into the current overlay, 2 at index 1, and then
// shows the new one. "DSK12:" is kept as its first five characters, and 45 A's as 40.
TEST_F(OutputLogicTest, SwitchingOverlaysKeepsWhatWasTyped) {
    Record().SetInt(Field::dmOverlayNumber, 2);
    // Texts still in the edits belong to overlay 2, cut to what the record holds.
    OverlayView view =
        m_logic.SwitchOverlay(4, QStringLiteral("DSK12:"), QStringLiteral("A").repeated(45));
    EXPECT_EQ(view.number, 4);
    EXPECT_EQ(Record().GetText(Field::dmOverlayVolume, 1), "DSK12");
    EXPECT_EQ(Record().GetText(Field::dmOverlayName, 1), std::string(40, 'A'));
    EXPECT_EQ(view.volume, QStringLiteral("SYS:")); // overlay 4's default
    // A number outside 1 to 5 shows overlay 1.
    view = m_logic.SwitchOverlay(9, view.volume, view.name);
    EXPECT_EQ(view.number, 1);
    EXPECT_EQ(Get(Field::dmOverlayNumber), 1);
    view = m_logic.SwitchOverlay(-2, view.volume, view.name);
    EXPECT_EQ(Get(Field::dmOverlayNumber), 1);
    // Placement, mapping, First and Cycle go to the current overlay.
    m_logic.SwitchOverlay(3, view.volume, view.name);
    // After the switch to 3, the setters write index 2 only; overlay 1 keeps its dmOverlayPages of
    // 1, and Complex is stored as 4.
    m_logic.SetPlacement(OverlayPlacement::Complex);
    m_logic.SetMapToPage(false);
    m_logic.SetFirst(7);
    m_logic.SetCycle(8);
    EXPECT_EQ(Get(Field::dmOverlayPages, 2), 4);
    EXPECT_EQ(Get(Field::dmOverlayMapToPage, 2), 0);
    EXPECT_EQ(Get(Field::dmOverlayFirst, 2), 7);
    EXPECT_EQ(Get(Field::dmOverlayCycle, 2), 8);
    EXPECT_EQ(Get(Field::dmOverlayPages, 0), 1);
}

// SYS: is valid in any case, with its colon and nothing after it, and DSK needs exactly one digit
// and a colon. "XYZ", "1:" and the empty volume pass. A name passes with letters and digits and at
// most one dot, even at either end; a blank, a hyphen or a second dot fails it.
TEST(OverlayNames, VolumeAndFileRules) {
    const struct {
        const char* volume;
        bool valid;
    } volumes[] = {
        {"SYS:", true},   {"sys:", true},  {"SyS:", true},  {"SYS", false},  {"SYS:X", false},
        {"S", false},     {"DSK1:", true}, {"dsk9:", true}, {"DSK:", false}, {"DSK12", false},
        {"DSKA:", false}, {"DSK1", false}, {"XYZ", true},   {"", true},      {"1:", true},
    };
    for (const auto& c : volumes) {
        EXPECT_EQ(ValidOverlayVolume(QString::fromLatin1(c.volume)), c.valid) << c.volume;
    }
    const struct {
        const char* name;
        bool valid;
    } names[] = {
        {"LOGO.PS", true}, {"LOGO", true},    {"MY LOGO", false}, {"A.B.C", false},
        {".PS", true},     {"LOGO-1", false}, {"logo2.ps", true}, {"LOGO.", true},
    };
    for (const auto& c : names) {
        EXPECT_EQ(ValidOverlayName(QString::fromLatin1(c.name)), c.valid) << c.name;
    }
}

// CheckOverlays returns the first failing overlay with its failing part, or nullopt. Only overlay
// 3 is set by these cases; the others keep their defaults, which pass, as the first case shows.
TEST_F(OutputLogicTest, TheFirstFailingOverlayWhileOverlaysAreOn) {
    Record().SetInt(Field::dmUseOverlays, 1);
    const struct {
        const char* volume;
        const char* name;
        std::optional<OverlayProblem> problem;
    } cases[] = {
        {"DSK1:", "LOGO.PS", std::nullopt},
        {"SYS:", "LOGO.PS", std::nullopt},
        {"sys:", "LOGO.PS", std::nullopt},
        {"XYZ", "LOGO.PS", std::nullopt},
        {"DSK:", "", std::nullopt}, // no name: not checked
        {"SYS", "LOGO.PS", OverlayProblem{3, OverlayProblem::Part::Disk}},
        {"DSK:", "LOGO.PS", OverlayProblem{3, OverlayProblem::Part::Disk}},
        {"DSK:", "MY LOGO", OverlayProblem{3, OverlayProblem::Part::Disk}}, // the disk first
        {"SYS:", "MY LOGO", OverlayProblem{3, OverlayProblem::Part::File}},
        {"SYS:", "A.B.C", OverlayProblem{3, OverlayProblem::Part::File}},
    };
    for (const auto& c : cases) {
        SetOverlay(3, c.volume, c.name);
        EXPECT_EQ(m_logic.CheckOverlays(), c.problem) << c.volume << " " << c.name;
    }
    // Overlays are checked in order.
    SetOverlay(3, "DSK:", "LOGO");
    SetOverlay(5, "SYS:", "A B");
    // Overlay 3 fails on its disk and overlay 5 on its name, and 3 is reported. Once overlay 2
    // fails too, 2 is reported instead.
    EXPECT_EQ(m_logic.CheckOverlays(), (OverlayProblem{3, OverlayProblem::Part::Disk}));
    SetOverlay(2, "SYS:", "A B");
    EXPECT_EQ(m_logic.CheckOverlays(), (OverlayProblem{2, OverlayProblem::Part::File}));
    // Off, none of them is checked: their controls cannot be reached.
    Record().SetInt(Field::dmUseOverlays, 0);
    EXPECT_EQ(m_logic.CheckOverlays(), std::nullopt);
}

// Overlay 2, at index 1, holds Complex. First and Cycle need both overlays on and a Complex
// placement for the current overlay, so neither condition alone is enough.
TEST_F(OutputLogicTest, FirstAndCycleOnlyForAComplexPlacement) {
    Record().SetInt(Field::dmOverlayNumber, 2);
    Record().SetInt(Field::dmOverlayPages, 4, 1);
    EXPECT_FALSE(m_logic.OverlaysOn());
    EXPECT_FALSE(m_logic.FirstAndCycleOn());
    Record().SetInt(Field::dmUseOverlays, 1);
    EXPECT_TRUE(m_logic.FirstAndCycleOn());
    m_logic.SetPlacement(OverlayPlacement::Odd);
    EXPECT_TRUE(m_logic.OverlaysOn());
    EXPECT_FALSE(m_logic.FirstAndCycleOn());
}

// Only Printer needs no name; EPS and File both count an empty name as missing.
TEST_F(OutputLogicTest, FileNameMissingOnlyForAFile) {
    const struct {
        OutputChoice choice;
        const char* name;
        bool missing;
    } cases[] = {
        {OutputChoice::Printer, "", false},
        {OutputChoice::Eps, "", true},
        {OutputChoice::File, "", true},
        {OutputChoice::File, "out.ps", false},
    };
    for (const auto& c : cases) {
        m_logic.ChooseOutput(c.choice);
        Record().SetText(Field::dmOutputFileName, c.name);
        EXPECT_EQ(m_logic.FileNameMissing(), c.missing) << c.name;
    }
}

// With no name stored, the chooser starts on a pattern for the output kind; a stored name replaces
// the pattern as the starting name.
TEST_F(OutputLogicTest, ChoosersByOutput) {
    m_logic.ChooseOutput(OutputChoice::File);
    FileChooserSetup chooser = m_logic.Chooser();
    EXPECT_EQ(chooser.caption, QStringLiteral("Save As"));
    EXPECT_EQ(chooser.initialName, QStringLiteral("*.ps"));
    EXPECT_EQ(chooser.filter, QStringLiteral("PostScript Files (*.ps)"));
    EXPECT_EQ(chooser.defaultSuffix, QStringLiteral("ps"));
    m_logic.ChooseOutput(OutputChoice::Eps);
    chooser = m_logic.Chooser();
    EXPECT_EQ(chooser.initialName, QStringLiteral("*.eps"));
    EXPECT_EQ(chooser.filter, QStringLiteral("Encapsulaed Postscript Files (*.eps)"));
    EXPECT_EQ(chooser.defaultSuffix, QStringLiteral("eps"));
    Record().SetText(Field::dmOutputFileName, "/tmp/job.eps");
    EXPECT_EQ(m_logic.Chooser().initialName, QStringLiteral("/tmp/job.eps"));
}

// The record holds 30 bytes of the name: a name is stored whole, or refused.
TEST_F(OutputLogicTest, FileNamesThatFitAndThatDoNot) {
    // A short temporary folder under /tmp keeps the base path well under 30 characters, so names
    // of exactly 30 and 31 characters can be built in it.
    QTemporaryDir shortDir(QStringLiteral("/tmp/ol"));
    ASSERT_TRUE(shortDir.isValid());
    const QString base = shortDir.path() + QLatin1Char('/');
    const QString e = QStringLiteral("\u00e9"); // two bytes
    // named builds a path of `ascii` characters in all: the folder, then 'f' padding, then the
    // tail.
    auto named = [&](int ascii, const QString& tail = QString()) {
        return base + QString(ascii - base.size() - tail.size(), QLatin1Char('f')) + tail;
    };
    const struct {
        QString name;
        bool fits;
    } cases[] = {
        {named(30), true},
        {named(31), false},
        {named(29, e), true},  // 29 characters, 30 bytes
        {named(30, e), false}, // 30 characters, 31 bytes
    };
    // Typed and chosen names keep the same limit. The record is reset to "old.ps" each time, so a
    // refusal shows as the old name kept plus one error naming the path.
    for (const bool chosen : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            Record().SetText(Field::dmOutputFileName, "old.ps");
            m_errors.clear();
            const NameCheck result = chosen ? m_logic.TakeChosenFile(c.name, Prompts(true))
                                            : m_logic.CheckFileName(c.name, Prompts(true));
            EXPECT_EQ(result, c.fits ? NameCheck::Accepted : NameCheck::Refused);
            EXPECT_EQ(m_logic.FileName(), c.fits ? c.name : QStringLiteral("old.ps"));
            const QStringList tooLong{
                c.name + QStringLiteral(" is too long for the output file name: it holds 30 bytes "
                                        "at most, and a character outside plain ASCII takes two "
                                        "to four of them.")};
            EXPECT_EQ(m_errors, c.fits ? QStringList() : tooLong);
        }
    }
    // None of these paths exists on disk, so no overwrite question comes up.
    EXPECT_TRUE(m_questions.isEmpty());
}

TEST_F(OutputLogicTest, TypedAndChosenFileNamesAgainstRealFiles) {
    const QString existing = Existing(QStringLiteral("o.ps"));
    const QString question =
        QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?").arg(existing);
    // Typed: the overwrite question; chosen: the chooser asked it already.
    Record().SetText(Field::dmOutputFileName, "old.ps");
    // A typed name over an existing file depends on the answer to the overwrite question, and a no
    // refuses it.
    EXPECT_EQ(m_logic.CheckFileName(existing, Prompts(false)), NameCheck::Refused);
    EXPECT_EQ(m_questions, QStringList{question});
    // The chosen file is taken without asking again, even though the answer given here is no.
    EXPECT_EQ(m_logic.TakeChosenFile(existing, Prompts(false)), NameCheck::Accepted);
    EXPECT_EQ(m_questions.size(), 1);
    EXPECT_EQ(m_logic.FileName(), existing);
    // The same name again asks nothing; a cancelled chooser changes nothing.
    EXPECT_EQ(m_logic.CheckFileName(existing, Prompts(true)), NameCheck::Unchanged);
    EXPECT_EQ(m_logic.TakeChosenFile(QString(), Prompts(true)), NameCheck::Unchanged);
    EXPECT_EQ(m_questions.size(), 1);
    // Emptied: cleared without a check.
    EXPECT_EQ(m_logic.CheckFileName(QString(), Prompts(true)), NameCheck::Emptied);
    EXPECT_EQ(Record().GetText(Field::dmOutputFileName), "");
    EXPECT_TRUE(m_errors.isEmpty());
}

} // namespace
} // namespace orvante

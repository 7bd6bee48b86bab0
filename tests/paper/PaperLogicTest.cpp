// The Paper page's rules without widgets: its lists, the activation steps on
// the record, the handlers' writes, Undo's fields, the leave check, Send Now's
// packet fields and the file choosers' rules.
#include "model/DriverDefaults.h"
#include "paper/logic/PaperChoices.h"
#include "paper/logic/PaperPageLogic.h"
#include "paper/logic/PaperRules.h"
#include "tests/paper/ArrivedPaper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <utility>
#include <vector>

// Declared in Qt's own namespace so that gtest finds it by argument-dependent lookup and prints
// QString values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace orvante {
namespace {

using Rows = std::vector<std::pair<int, std::string>>;

// Walks a table up to its first row with a null label; a null table gives no rows.
Rows RowsOf(const Choice* table) {
    Rows rows;
    for (const Choice* row = table; row && row->label; ++row) {
        rows.emplace_back(row->value, row->label);
    }
    return rows;
}

// Rows are compared as vectors, so the order is checked along with the values and labels; the
// values are not sorted.
const Rows kStandard = {
    {1, "Letter 8 1/2 x 11 in"},
    {5, "Legal 8 1/2 x 14 in"},
    {7, "Executive 7 1/4 x 10 1/2 in"},
    {9, "A4 210 x 297 mm"},
    {13, "B5 (JIS) 182 x 257 mm"},
    {14, "Folio 8 1/2 x 13 in"},
    {83, "SP Folio 8.5 x 12.4 in"},
    {84, "UK Quarto 8 x 10 in"},
    {76, "Foolscap 8 x 13 in"},
    {82, "B5 ISO 176mm x 250mm"},
    {71, "Universal"},
};
const Rows kEnvelopes = {
    {27, "Envelope DL 110 x 220mm"},
    {20, "Envelope #10 4 1/8 x 9 1/2"},
    {6, "Statement 5 1/2 x 8 1/2 in"},
    {11, "A5 148 x 210 mm"},
};

// Takes the first list by value and appends the second, leaving both arguments as they were.
Rows Joined(Rows first, const Rows& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(PaperChoices, ListsInTheirOrder) {
    EXPECT_EQ(RowsOf(kStandardPaperSizes), kStandard);
    EXPECT_EQ(RowsOf(kEnvelopePaperSizes), kEnvelopes);
    EXPECT_EQ(RowsOf(kOutputBins), (Rows{{1, "Upper Tray"}}));
    EXPECT_EQ(RowsOf(kMediaTypes),
              (Rows{{0, "Plain Paper"}, {1, "Transparency"}, {3, "Thick Stock"}}));
    EXPECT_EQ(RowsOf(kPaperPolicies), (Rows{
                                          {-1, "Use printer default"},
                                          {0, "Generate error if paper not available"},
                                          {1, "Ignore the requested page size"},
                                          {3, "Nearest available size, adjust page"},
                                          {4, "Next larger available size, adjust page"},
                                          {5, "Nearest available size, no page adjust"},
                                          {6, "Next larger available size, no page adjust"},
                                      }));
}

// Only source 27, the Optional Tray, drops the envelopes. Every other source, negative ones
// included, gets the standard sizes followed by the envelopes. The Optional Tray appears as a
// source only when asked for with true.
TEST(PaperChoices, SizesBySourceAndSourcesByBin) {
    for (const int source : {0, 1, 7, 26, 28, -1}) {
        EXPECT_EQ(RowsOf(PaperSizeChoices(source)), Joined(kStandard, kEnvelopes)) << source;
    }
    EXPECT_EQ(RowsOf(PaperSizeChoices(27)), kStandard);
    EXPECT_EQ(RowsOf(SourceChoices(false)), (Rows{{7, "Match Paper Size"}, {1, "Upper Tray"}}));
    EXPECT_EQ(RowsOf(SourceChoices(true)),
              (Rows{{7, "Match Paper Size"}, {1, "Upper Tray"}, {27, "Optional Tray"}}));
    for (const auto& [value, label] : kStandard) {
        EXPECT_TRUE(IsStandardPaperSize(value)) << label;
    }
    // Envelopes, 0 and values in no list are all reported as not standard.
    for (const int value : {0, 27, 20, 6, 11, 2, 68}) {
        EXPECT_FALSE(IsStandardPaperSize(value)) << value;
    }
}

// A record as the driver might send it, with every slot of dmSourcePaperSize
// holding Letter unless a case says otherwise.
DriverDevMode Arrived(int bin, int size, int source, std::map<int, int> remembered = {}) {
    // Defaults first, so that every field the case does not set holds its default value.
    DriverDevMode devMode;
    ApplyDriverDefaults(devMode);
    test::SetArrivedPaper(devMode, bin, size, source, remembered);
    return devMode;
}

// CheckPaperSize runs before PickSource, as on activation: the size is settled first, then a
// source is picked for it.
TEST(PaperActivation, PaperSizeAndSourceSteps) {
    struct Case {
        const char* what;
        DriverDevMode in;
        int size;
        int source;
        int slot7;
    };
    // Example traces. "Envelope without the bin": size 27 with bin 0 and source 7 reads slot 7,
    // which holds 1, so size 1. "Size held by the optional tray, bin installed": the size is 9,
    // the Upper Tray holds Letter and slot 27 holds 9, so source 27. Any nonzero bin byte counts
    // as installed.
    const Case cases[] = {
        {"standard size its source holds", Arrived(0, 9, 1, {{1, 9}}), 9, 1, 1},
        {"envelope without the bin: the source's size", Arrived(0, 27, 7, {{7, 1}}), 1, 7, 1},
        {"envelope with the bin: kept, remembered by Match", Arrived(1, 27, 7, {{7, 1}}), 27, 7,
         27},
        {"custom size 0 with the bin: kept", Arrived(1, 0, 7, {{7, 9}}), 0, 7, 0},
        {"custom size 0 without the bin: the source's size", Arrived(0, 0, 7, {{7, 9}}), 9, 7, 9},
        {"optional tray without the bin, upper tray holds it", Arrived(0, 9, 27, {{1, 9}, {27, 9}}),
         9, 1, 1},
        {"optional tray without the bin, nothing holds it", Arrived(0, 9, 27, {{27, 9}}), 9, 7, 9},
        {"optional tray with the bin", Arrived(1, 9, 27, {{27, 9}}), 9, 27, 1},
        {"size held by the optional tray, bin installed", Arrived(1, 9, 7, {{27, 9}}), 9, 27, 1},
        {"size held by the optional tray, no bin", Arrived(0, 9, 7, {{27, 9}}), 9, 7, 9},
        {"upper tray wins over the optional tray", Arrived(1, 9, 7, {{1, 9}, {27, 9}}), 9, 1, 1},
        {"a source without a slot reads Match's", Arrived(0, 20, 40, {{7, 5}}), 5, 7, 5},
        {"a negative source", Arrived(0, 9, -3, {}), 9, 7, 9},
        {"bin byte 2 counts as installed", Arrived(2, 27, 7, {{7, 5}}), 27, 7, 27},
        {"bin byte 255 keeps the optional tray", Arrived(255, 9, 27, {{27, 9}}), 9, 27, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, so the const table is left untouched.
        DriverDevMode devMode = c.in;
        CheckPaperSize(devMode);
        PickSource(devMode);
        EXPECT_EQ(devMode.GetInt(Field::dmPaperSize), c.size);
        EXPECT_EQ(devMode.GetInt(Field::dmDefaultSource), c.source);
        EXPECT_EQ(devMode.GetInt(Field::dmSourcePaperSize, 7), c.slot7);
    }
}

class PaperPageLogicTest : public ::testing::Test {
protected:
    // The settings are built from the defaults, adopted into the app and shown once, so every
    // Activate call here follows a first showing.
    void SetUp() override {
        DriverSettings settings;
        ApplyDriverDefaults(settings.devMode);
        m_app.AdoptSettings(0, settings);
        m_logic.FirstShow();
    }
    DriverDevMode& Record() { return m_app.WorkingRecord(); }

    // Declared before m_logic, which holds a reference to it.
    CDriverUIApp m_app;
    PaperPageLogic m_logic{m_app};
};

TEST_F(PaperPageLogicTest, ActivationShowsTheRecord) {
    Record().SetInt(Field::dmOutputBin, 5);
    Record().SetInt(Field::dmPaperMedia, 3);
    Record().SetInt(Field::dmPaperPolicy, -1);
    Record().SetInt(Field::dmFirstPage, 1);
    Record().SetInt(Field::dmFirstPageSource, 1);
    Record().SetInt(Field::dmUseExternalHeader, 1);
    Record().SetText(Field::dmExternalHeaderFile, "/opt/head.ps");
    const PaperActivation view = m_logic.Activate();
    EXPECT_EQ(RowsOf(view.paperSizes), Joined(kStandard, kEnvelopes));
    EXPECT_EQ(view.paperSize, Record().GetInt(Field::dmPaperSize));
    EXPECT_EQ(RowsOf(view.sources), RowsOf(SourceChoices(false)));
    EXPECT_EQ(view.outputBin, 5); // no entry has it: the list shows its first
    EXPECT_EQ(view.paperMedia, 3);
    EXPECT_EQ(view.paperPolicy, -1);
    EXPECT_FALSE(view.headerPage.on);
    EXPECT_TRUE(view.firstPage.on);
    EXPECT_EQ(view.firstPage.source, 1);
    EXPECT_TRUE(view.useExternalHeader);
    EXPECT_EQ(view.externalHeaderFile, QStringLiteral("/opt/head.ps"));
}

// Activate returns source lists only after a first showing or when dmHasOptionalInputBin changed
// since the last activation; otherwise it returns null and the widget keeps its list.
TEST_F(PaperPageLogicTest, SourceListsRefillOnlyWhenTheBinChanges) {
    EXPECT_NE(m_logic.Activate().sources, nullptr); // first activation
    EXPECT_EQ(m_logic.Activate().sources, nullptr);
    Record().SetInt(Field::dmHasOptionalInputBin, 1);
    EXPECT_EQ(RowsOf(m_logic.Activate().sources), RowsOf(SourceChoices(true)));
    EXPECT_EQ(m_logic.Activate().sources, nullptr);
    Record().SetInt(Field::dmHasOptionalInputBin, 0);
    EXPECT_EQ(RowsOf(m_logic.Activate().sources), RowsOf(SourceChoices(false)));
    // A new window of the page fills them again.
    m_logic.FirstShow();
    EXPECT_NE(m_logic.Activate().sources, nullptr);
}

// Without the bin, each source field set to 27 becomes 7, Match Paper Size. Any nonzero bin byte
// keeps 27. Sources other than 27 are left alone.
TEST_F(PaperPageLogicTest, OptionalTraySourcesBecomeMatchWithoutTheBin) {
    for (const int bin : {0, 1, 2}) { // 2: a bin byte the driver set otherwise
        SCOPED_TRACE(bin);
        Record().SetInt(Field::dmHasOptionalInputBin, bin);
        for (Field field :
             {Field::dmHeaderPageSource, Field::dmFirstPageSource, Field::dmTrailerPagesSource}) {
            Record().SetInt(field, 27);
        }
        // The trailer source is set to 1 to show that fields not holding 27 are left as they are.
        Record().SetInt(Field::dmTrailerPagesSource, 1);
        // A new showing each round, so the bin change refills the lists.
        m_logic.FirstShow();
        const PaperActivation view = m_logic.Activate();
        const int expected = bin ? 27 : 7;
        EXPECT_EQ(Record().GetInt(Field::dmHeaderPageSource), expected);
        EXPECT_EQ(Record().GetInt(Field::dmFirstPageSource), expected);
        EXPECT_EQ(Record().GetInt(Field::dmTrailerPagesSource), 1);
        EXPECT_EQ(view.headerPage.source, expected);
        // Also when the lists need no refill, as after an Undo.
        Record().SetInt(Field::dmHeaderPageSource, 27);
        EXPECT_EQ(m_logic.Activate().headerPage.source, expected);
    }
}

// The new size is also stored in the slot of the current source, here 1, not in Match's slot 7,
// and all four custom dimensions are zeroed.
TEST_F(PaperPageLogicTest, PaperSizeChangeClearsTheCustomSize) {
    Record().SetInt(Field::dmPaperSize, 0);
    Record().SetInt(Field::dmDefaultSource, 1);
    for (Field field :
         {Field::dmPaperWidth, Field::dmPaperLength, Field::dmCustomWidth, Field::dmCustomLength}) {
        Record().SetInt(field, 2100);
    }
    ChangePaperSize(Record(), 9);
    EXPECT_EQ(Record().GetInt(Field::dmPaperSize), 9);
    EXPECT_EQ(Record().GetInt(Field::dmSourcePaperSize, 1), 9);
    EXPECT_NE(Record().GetInt(Field::dmSourcePaperSize, 7), 9);
    for (Field field :
         {Field::dmPaperWidth, Field::dmPaperLength, Field::dmCustomWidth, Field::dmCustomLength}) {
        EXPECT_EQ(Record().GetInt(field), 0);
    }
}

TEST_F(PaperPageLogicTest, SourceChangeRecallsTheSizeOfTheSource) {
    struct Case {
        int from;
        int to;
        SourceChange change;
        int size;
    };
    // Example traces. From 7 to 27, the size becomes slot 27's value, 5, and the size list is
    // refilled, because the Optional Tray's list has no envelopes. From 7 to 1, the size becomes 9
    // with no refill. From 7 to 7, nothing changes and 71 stays.
    const Case cases[] = {
        {7, 27, {true, true}, 5}, {27, 1, {true, true}, 9},   {7, 1, {true, false}, 9},
        {1, 7, {true, false}, 1}, {7, 7, {false, false}, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Record().SetInt(Field::dmHasOptionalInputBin, 1);
        Record().SetInt(Field::dmPaperSize, 71);
        Record().SetInt(Field::dmSourcePaperSize, 1, 7);
        Record().SetInt(Field::dmSourcePaperSize, 9, 1);
        Record().SetInt(Field::dmSourcePaperSize, 5, 27);
        Record().SetInt(Field::dmDefaultSource, c.from);
        Record().SetInt(Field::dmCustomWidth, 850);
        const SourceChange change = ChangeSource(Record(), c.to);
        EXPECT_EQ(change.changed, c.change.changed);
        EXPECT_EQ(change.refillPaperSizes, c.change.refillPaperSizes);
        EXPECT_EQ(Record().GetInt(Field::dmDefaultSource), c.to);
        EXPECT_EQ(Record().GetInt(Field::dmPaperSize), c.size);
        // Changing the source leaves the custom width alone.
        EXPECT_EQ(Record().GetInt(Field::dmCustomWidth), 850);
    }
}

// Each working byte is i*7+1 and each received byte is its complement, so the two records differ
// in every byte. The test then finds exactly which bytes Undo copied.
TEST(PaperUndo, TakesBackExactlyItsFields) {
    // Every byte differs between the two records.
    DriverDevMode::Bytes workingBytes{};
    DriverDevMode::Bytes receivedBytes{};
    for (std::size_t i = 0; i < DriverDevMode::kSize; ++i) {
        workingBytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
        receivedBytes[i] = static_cast<std::uint8_t>(~workingBytes[i]);
    }
    DriverDevMode working = DriverDevMode::FromBytes(workingBytes);
    const DriverDevMode received = DriverDevMode::FromBytes(receivedBytes);
    const DriverDevMode before = working;
    working.CopyFieldsFrom(received, kPaperUndoFields);
    // The ranges Undo restores, as offset and width.
    const std::map<std::size_t, std::size_t> restored = {
        {46, 2},  {56, 2},  {569, 2}, {646, 1}, {647, 2}, {649, 1},  {650, 2},
        {652, 1}, {653, 2}, {571, 2}, {152, 2}, {644, 1}, {579, 65},
    };
    // A byte inside any listed range must come from the received record; every other byte must
    // keep its working value.
    for (std::size_t i = 0; i < DriverDevMode::kSize; ++i) {
        bool inside = false;
        for (const auto& [offset, width] : restored) {
            inside = inside || (i >= offset && i < offset + width);
        }
        EXPECT_EQ(working.RawBytes()[i], inside ? received.RawBytes()[i] : before.RawBytes()[i])
            << "byte " << i;
    }
}

// Both Undo and a new showing put the header destination back to the printer.
TEST_F(PaperPageLogicTest, UndoAndFirstShowPutTheHeaderBackOnThePrinter) {
    m_logic.ChooseDestination(HeaderDestination::File);
    m_logic.Undo();
    EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::Printer);
    m_logic.ChooseDestination(HeaderDestination::File);
    m_logic.FirstShow();
    EXPECT_EQ(m_app.GetHeaderDestination(), HeaderDestination::Printer);
}

TEST_F(PaperPageLogicTest, DestinationButtonsOnActivation) {
    struct Case {
        HeaderDestination destination;
        bool fileShown;
        DestinationView view;
    };
    // File checks the button and enables the field. clearField is set exactly when the shown state
    // disagrees with the destination: a file name shown for the printer, or none shown for a file.
    const Case cases[] = {
        {HeaderDestination::Printer, false, {false, false, false}},
        {HeaderDestination::Printer, true, {false, true, false}},
        {HeaderDestination::File, true, {true, false, true}},
        {HeaderDestination::File, false, {true, true, true}},
    };
    for (const Case& c : cases) {
        m_app.SetHeaderDestination(c.destination);
        const DestinationView view = m_logic.Destination(c.fileShown);
        EXPECT_EQ(view.fileChecked, c.view.fileChecked);
        EXPECT_EQ(view.clearField, c.view.clearField);
        EXPECT_EQ(view.fieldEnabled, c.view.fieldEnabled);
    }
}

// Any nonzero use byte counts as on, so 2 with an empty name is missing, while 255 with a name is
// not.
TEST(PaperLeaveCheck, ExternalHeaderOnWithoutAName) {
    const struct {
        int use;
        const char* name;
        bool missing;
    } cases[] = {
        {1, "", true}, {1, "h.ps", false}, {0, "", false}, {2, "", true}, {255, "h.ps", false}};
    for (const auto& c : cases) {
        DriverDevMode devMode;
        devMode.SetInt(Field::dmUseExternalHeader, c.use);
        devMode.SetText(Field::dmExternalHeaderFile, c.name);
        EXPECT_EQ(ExternalHeaderNameMissing(devMode), c.missing) << c.use << " " << c.name;
    }
}

// The colour mode comes from slot 0 of dmColorConfig (0xFE, 254); slot 1 is ignored.
TEST_F(PaperPageLogicTest, SendNowPacketFields) {
    Record().SetText(Field::dmPrinterDestination, "LPT1:");
    Record().SetInt(Field::dmColorConfig, 0xFE, 0);
    Record().SetInt(Field::dmColorConfig, 0x55, 1);

    m_app.SetHeaderDestination(HeaderDestination::Printer);
    EXPECT_EQ(m_logic.SendNow(), (SendNowRequest{0, 254, "LPT1:"}));

    // To a file without a name: nothing to send.
    m_app.SetHeaderDestination(HeaderDestination::File);
    // A file destination with no stored name gives nothing to send.
    EXPECT_EQ(m_logic.SendNow(), std::nullopt);

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("head.ps"));
    // Default-constructed prompts are enough, because the file does not exist and so no question
    // is asked.
    ASSERT_EQ(m_logic.CheckSendToFileName(name, {}), NameCheck::Accepted);
    // The packet now carries the file name, while the record's printer destination stays "LPT1:".
    EXPECT_EQ(m_logic.SendNow(), (SendNowRequest{0, 254, name.toStdString()}));
    EXPECT_EQ(Record().GetText(Field::dmPrinterDestination), "LPT1:");
}

TEST_F(PaperPageLogicTest, ChoosersStartFromTheStoredNames) {
    // With nothing stored, each chooser starts from the pattern "*.ps".
    EXPECT_EQ(m_logic.SendToFileChooser().initialName, QStringLiteral("*.ps"));
    EXPECT_EQ(m_logic.ExternalHeaderChooser().initialName, QStringLiteral("*.ps"));
    Record().SetText(Field::dmOutputFileName, "/tmp/out.prn");
    Record().SetText(Field::dmExternalHeaderFile, "/tmp/h.ps");
    EXPECT_EQ(m_logic.SendToFileChooser().initialName, QStringLiteral("/tmp/out.prn"));
    EXPECT_EQ(m_logic.ExternalHeaderChooser().initialName, QStringLiteral("/tmp/h.ps"));
    EXPECT_EQ(m_logic.SendToFileChooser().filter,
              QStringLiteral("PostScript Files (*.ps);;All files (*.*)"));
    // The chooser itself adds the extension, so its overwrite question sees it.
    EXPECT_EQ(m_logic.SendToFileChooser().defaultSuffix, QStringLiteral("ps"));
    EXPECT_EQ(m_logic.ExternalHeaderChooser().defaultSuffix, QStringLiteral("ps"));
}

} // namespace
} // namespace orvante

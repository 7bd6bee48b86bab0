// The real Job page in the real sheet, offscreen: what activation writes and
// shows, the copies box and its leave check, the read-outs, the Layout list,
// Undo, the quick colour and watermark choices, Edit, and the Enter key.
#include "app/Pages.h"
#include "color/profiles/ColorConfigurations.h"
#include "color/profiles/ColorProfileStore.h"
#include "job/GeneralPg.h"
#include "job/PreviewPane.h"
#include "job/logic/JobPageLogic.h"
#include "job/logic/WatermarkProfiles.h"
#include "link/DriverUIApp.h"
#include "paper/logic/PaperChoices.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace orvante {

// Drives the Job tab of a real sheet through the fixture. Each slot opens the sheet with a chosen
// settings record, then checks both the working record (through Get and Record) and the widgets
// the page shows.
class JobPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    // Passing kJobTab points the fixture's helpers at this page. The catalog supplies the other
    // pages too, including the About tab, which the tests use as a place to leave to and come back
    // from.
    JobPageTest() : PageTestFixture(kJobTab, MakeDriverPageCatalog()) {}

private:
    // Starts from the driver defaults and overrides only the listed integer fields, in order, so a
    // later pair for the same field wins. For example, With({{Field::dmCopies, 0}}) gives the
    // defaults with a copy count of 0.
    static DriverSettings With(std::initializer_list<std::pair<Field, int>> fields) {
        DriverSettings settings = MakeDriverDefaultSettings();
        for (const auto& [field, value] : fields) {
            settings.devMode.SetInt(field, value);
        }
        return settings;
    }
    QLineEdit* Copies() const { return Control<QLineEdit>("copiesEdit"); }
    CChoiceCombo* Layout() const { return Control<CChoiceCombo>("layoutCombo"); }
    QCheckBox* Borders() const { return Control<QCheckBox>("bordersCheck"); }
    QString ReadOut(const char* name) const { return Control<QLabel>(name)->text(); }
    // A colour profile whose block differs from the automatic one in byte 3.
    static void StoreColorProfile(const char* name, std::uint8_t byte3) {
        RegistryStore store;
        RegistryKey key;
        QCOMPARE(store.CreateKey(kColorProfilesKey, key), RegStatus::Success);
        ColorConfigBlock block = *ReadyMadeBlock(0);
        // Byte 3 is the marker the tests read back to tell which block the page copied into the
        // record.
        block[3] = byte3;
        QCOMPARE(key.SetValue(name, RegType::Binary, block), RegStatus::Success);
    }
    // Saves a watermark profile built from the default record. First-page-only is always stored as
    // 0, so picking the profile is expected to bring that flag back to 0, as firstPageOnlySurvives
    // checks.
    static void StoreWatermark(const char* name, const char* text, int fontIndex, int style,
                               int on) {
        DriverDevMode record = MakeDriverDefaultSettings().devMode;
        record.SetText(Field::dmWatermarkName, name);
        record.SetText(Field::dmWatermarkText, text);
        record.SetInt(Field::dmWatermarkFontIndex, fontIndex);
        record.SetInt(Field::dmWatermarkStyle, style);
        record.SetInt(Field::dmWatermarkOn, on);
        record.SetInt(Field::dmWatermarkFirstPageOnly, 0);
        RegistryStore store;
        QCOMPARE(SaveWatermarkProfile(store, record), RegStatus::Success);
    }
    // Works the Edit Watermark dialog once it is up.
    void AnswerEditor(std::function<void(QDialog&)> answer) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [poll, answer] {
            // Before the dialog is up there is no active modal widget, or it is not a QDialog. The
            // cast then yields null and polling simply continues.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                // The timer is stopped before the answer runs, so that events spun by the answer's
                // own key clicks cannot fire it a second time.
                poll->stop();
                poll->deleteLater();
                answer(*dialog);
            }
        });
        poll->start(10);
    }

private slots:
    // Each row gives a count received from the driver and the count expected after activation.
    // Values below 1 become 1, values above 9999 become 9999, and values in range pass unchanged.
    // For example, 12000 shows as 9999 and -5 as 1.
    void copiesFromTheDriverAreClampedAndWrittenBack_data() {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("shown");
        QTest::newRow("0") << 0 << 1;
        QTest::newRow("-5") << -5 << 1;
        QTest::newRow("12000") << 12000 << 9999;
        QTest::newRow("9999") << 9999 << 9999;
        QTest::newRow("3") << 3 << 3;
    }
    void copiesFromTheDriverAreClampedAndWrittenBack() {
        QFETCH(int, received);
        QFETCH(int, shown);
        Open(With({{Field::dmCopies, received}}));
        QCOMPARE(Copies()->text(), QString::number(shown));
        // The record is checked right after Open, not only the box text. This shows that
        // activation writes the clamped count back into the record.
        QCOMPARE(Get(Field::dmCopies), shown);
        // Accepted untouched, the corrected count is what goes back.
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        // A hidden sheet means OK accepted without raising the leave check.
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(Get(Field::dmCopies), shown);
    }

    // Activation may change exactly two fields. Copies 0 becomes 1, and dmOrientationPrivate takes
    // the dmOrientation value. All other fields, such as collate 7 and four pages per sheet, must
    // survive as received, which the whole-record comparison proves.
    void activationWritesOnlyTheCopiesAndTheOrientationCopy() {
        DriverSettings settings = With({{Field::dmCopies, 0},
                                        {Field::dmOrientation, 3},
                                        {Field::dmOrientationPrivate, 1},
                                        {Field::dmCollateFlag, 7},
                                        {Field::dmPagesPerSheet, 4},
                                        {Field::dmPrintPageBorders, 1},
                                        {Field::dmLayoutStamp, 0}});
        Open(settings);
        DriverDevMode expected = settings.devMode;
        expected.SetInt(Field::dmCopies, 1);
        // The private copy follows dmOrientation, so 1 becomes 3 here.
        expected.SetInt(Field::dmOrientationPrivate, 3);
        QVERIFY(Record() == expected);
        // Orientation 3 is expected to check the landscape button, and collate flag 7 the collate
        // button, even though neither field is rewritten.
        QVERIFY(Control<QRadioButton>("landscapeRadio")->isChecked());
        QVERIFY(Control<QRadioButton>("collateRadio")->isChecked());
        QCOMPARE(Layout()->currentText(), QStringLiteral("4 Page Images Per Sheet"));
        // With four pages per sheet, the borders box keeps its check and stays enabled. Compare
        // layoutStampsAndEnablesTheBorders, where one page per sheet clears and disables it.
        QVERIFY(Borders()->isChecked());
        QVERIFY(Borders()->isEnabled());
        // Shown again, nothing more is written.
        Reshow();
        QVERIFY(Record() == expected);
    }

    // Each row gives the typed text, the message expected, and the value expected in dmCopies once
    // focus leaves the box. Text that is not a number stores 0 with the plain message. A number
    // out of range is stored as read; for example, "-1" stores -1.
    void typedCopiesAreCheckedOnLeaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("stored");
        QTest::newRow("abc") << "abc"
                             << "Please enter an integer." << 0;
        QTest::newRow("0") << "0"
                           << "Please enter an integer between 1 and 9999." << 0;
        QTest::newRow("-1") << "-1"
                            << "Please enter an integer between 1 and 9999." << -1;
    }
    void typedCopiesAreCheckedOnLeaving() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, stored);
        Open();
        Type(Copies(), typed);
        // Another tab is refused: the page stays with the focus in the box.
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kJobTab);
        // TakeShownMessages drains the list of shown messages. The later count of 1 after OK
        // therefore counts only the message raised by OK.
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QVERIFY(Copies()->hasFocus());
        // Leaving the box had already stored what it read.
        Focus(Control<QRadioButton>("portraitRadio"));
        // For "abc" the field holds 0 even though no number was read.
        QCOMPARE(Get(Field::dmCopies), stored);
        // OK is refused the same way.
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 1);
        QVERIFY(Copies()->hasFocus());
        // Mended, the page may be left and the count counts.
        Type(Copies(), QStringLiteral("25"));
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        // Once the count is valid, the tab change goes through and the typed 25 is in the record.
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
        QCOMPARE(Get(Field::dmCopies), 25);
    }

    // The About page's restore button writes 1 while the Job page is not active. OK must not write
    // back the 5 the copies box was left holding.
    void okKeepsACountAnotherPageRestored() {
        Open(With({{Field::dmCopies, 5}}));
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        auto* restore =
            m_sheet->Page(kAboutTab)->findChild<QPushButton*>(QStringLiteral("restoreButton"));
        QVERIFY(restore);
        restore->click();
        QCOMPARE(Get(Field::dmCopies), 1);
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(Get(Field::dmCopies), 1);
    }

    void copiesBoxTakesFourCharactersAndSteps() {
        // Opening at 9998 puts the up-down part of this test next to the top limit.
        Open(With({{Field::dmCopies, 9998}}));
        // Typing a fifth character is refused, so 10000 cannot be typed.
        Type(Copies(), QStringLiteral("10000"));
        QCOMPARE(Copies()->text(), QStringLiteral("1000"));
        // Tab out of the box stores the four characters it holds, 1000.
        QTest::keyClick(Copies(), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmCopies), 1000);
        // One typed through the context menu's paste is held by the check.
        Copies()->setText(QStringLiteral("10000"));
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kJobTab);
        QCOMPARE(UserDialogs::TakeShownMessages().value(0).text,
                 QStringLiteral("Please enter an integer between 1 and 9999."));

        // The up-down stays in 1..9999, by its arrows and by the keys.
        Copies()->setText(QStringLiteral("9998"));
        QToolButton* up = Control<CUpDown>("copiesUpDown")->UpArrow();
        QToolButton* down = Control<CUpDown>("copiesUpDown")->DownArrow();
        // Starting from 9998, the first click gives 9999 and the second stays at 9999. Each step
        // writes dmCopies at once.
        up->click();
        up->click();
        QCOMPARE(Copies()->text(), QStringLiteral("9999"));
        QCOMPARE(Get(Field::dmCopies), 9999);
        Copies()->setText(QStringLiteral("2"));
        Focus(Copies());
        // Two Down keys from 2 stop at 1.
        QTest::keyClick(Copies(), Qt::Key_Down);
        QTest::keyClick(Copies(), Qt::Key_Down);
        QCOMPARE(Copies()->text(), QStringLiteral("1"));
        QCOMPARE(Get(Field::dmCopies), 1);
        // A down click at 1 leaves the count at 1, neither 0 nor wrapped round. The Up key then
        // gives 2.
        down->click();
        QTest::keyClick(Copies(), Qt::Key_Up);
        QCOMPARE(Get(Field::dmCopies), 2);
    }

    // Each row pairs a dmPaperSize code with the name the read-out should show. Code 0 shows
    // "Custom", and a code missing from the page's list, such as 256, shows an empty label.
    void readOuts_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("sizeText");
        const std::pair<int, const char*> sizes[] = {
            {1, "Letter"},       {5, "Legal"},      {6, "Statement"},
            {7, "Executive"},    {9, "A4"},         {11, "A5"},
            {13, "B5 (JIS)"},    {14, "Folio"},     {20, "Envelope #10"},
            {27, "Envelope DL"}, {71, "Universal"}, {76, "Foolscap"},
            {82, "B5 ISO"},      {83, "SP Folio"},  {84, "UK Quarto"},
            {0, "Custom"},       {256, ""},
        };
        for (const auto& [size, text] : sizes) {
            // The format names each row by its code, for example "size 9".
            QTest::addRow("size %d", size) << size << QString::fromLatin1(text);
        }
    }
    void readOuts() {
        QFETCH(int, size);
        QFETCH(QString, sizeText);
        // Resolution is fixed at 600, so this check does not depend on the row. With the default
        // source, the bin read-out is expected to be "Upper Tray".
        Open(With({{Field::dmPaperSize, size}, {Field::dmResolution, 600}}));
        QCOMPARE(ReadOut("paperSizeValue"), sizeText);
        QCOMPARE(ReadOut("outputBinValue"), QStringLiteral("Upper Tray"));
        QCOMPARE(ReadOut("resolutionValue"), QStringLiteral("600"));
        // A change made on another page shows at the next visit.
        const std::pair<int, const char*> sources[] = {
            {7, "Match Paper Size"}, {1, "Upper Tray"}, {27, "Optional Tray"}, {3, ""}};
        // Each pass leaves to About, edits the record directly, and comes back. Nothing on the Job
        // page saw the change, so the read-outs must be refreshed on activation. Source 3 has no
        // name and empties the label.
        for (const auto& [source, text] : sources) {
            m_sheet->Tabs()->setCurrentIndex(kAboutTab);
            Record().SetInt(Field::dmDefaultSource, source);
            Record().SetInt(Field::dmResolution, 1200);
            m_sheet->Tabs()->setCurrentIndex(kJobTab);
            QCOMPARE(ReadOut("paperSourceValue"), QString::fromLatin1(text));
            QCOMPARE(ReadOut("resolutionValue"), QStringLiteral("1200"));
        }
    }

    void layoutStampsAndEnablesTheBorders() {
        // A stamp of 0 with a borders flag of 1 lets the test see activation clear the flag.
        Open(With({{Field::dmLayoutStamp, 0}, {Field::dmPrintPageBorders, 1}}));
        // One page per sheet prints no borders from the start.
        QCOMPARE(Get(Field::dmPrintPageBorders), 0);
        QVERIFY(!Borders()->isEnabled());
        auto* preview = m_sheet->Page(kJobTab)->findChild<CPreviewPane*>();
        QVERIFY(preview);
        // Keeps the preview rectangle for one page per sheet, so the change at two pages per sheet
        // can be seen.
        const PageRectangle single = preview->Rectangle();

        // The test expects pages per sheet to become 2 and the stamp to become 602. The stamp
        // value is checked exactly as given.
        Pick(Layout(), 2);
        QCOMPARE(Get(Field::dmPagesPerSheet), 2);
        QCOMPARE(Get(Field::dmLayoutStamp), 602);
        QVERIFY(Borders()->isEnabled());
        // Two pages per sheet lay the sheet sideways in the preview.
        QVERIFY(!(preview->Rectangle() == single));
        // The box was just enabled, so this click sets dmPrintPageBorders to 1.
        Borders()->click();
        QCOMPARE(Get(Field::dmPrintPageBorders), 1);

        // Going back to one page per sheet only disables the box. Its check and the record field
        // stay at 1, unlike activation, which cleared the field.
        Pick(Layout(), 1);
        QVERIFY(!Borders()->isEnabled());
        QVERIFY(Borders()->isChecked());
        QCOMPARE(Get(Field::dmPrintPageBorders), 1);
        QCOMPARE(Get(Field::dmPagesPerSheet), 1);
    }

    // Each radio button writes its field at once: uncollated 0, collated 1, landscape 2, portrait
    // 1. The orientation buttons also write the private copy.
    void collationAndOrientation() {
        Open();
        Control<QRadioButton>("uncollateRadio")->click();
        QCOMPARE(Get(Field::dmCollateFlag), 0);
        Control<QRadioButton>("landscapeRadio")->click();
        QCOMPARE(Get(Field::dmOrientation), 2);
        QCOMPARE(Get(Field::dmOrientationPrivate), 2);
        const QPixmap uncollated = Control<QLabel>("collateIcon")->pixmap();
        Control<QRadioButton>("collateRadio")->click();
        QCOMPARE(Get(Field::dmCollateFlag), 1);
        // The pixmaps are compared through toImage, so the check compares pixels and must see the
        // collate icon change.
        QVERIFY(Control<QLabel>("collateIcon")->pixmap().toImage() != uncollated.toImage());
        Control<QRadioButton>("portraitRadio")->click();
        QCOMPARE(Get(Field::dmOrientation), 1);
        QCOMPARE(Get(Field::dmOrientationPrivate), 1);
    }

    // Moves every field Undo covers away from its received value, including a colour profile, its
    // block, and a watermark that is on and first-page-only. Undo must then restore each field in
    // kJobUndoFields byte for byte, yet it leaves the watermark off and named None.
    void undoTakesBackItsFieldsAndSwitchesTheWatermarkOff() {
        DriverSettings settings = With({{Field::dmCopies, 4},
                                        {Field::dmCollateFlag, 0},
                                        {Field::dmOrientation, 2},
                                        {Field::dmPagesPerSheet, 2},
                                        {Field::dmPrintPageBorders, 1},
                                        {Field::dmColorSetup, 6},
                                        {Field::dmWatermarkOn, 1},
                                        {Field::dmWatermarkFirstPageOnly, 1}});
        settings.devMode.SetText(Field::dmColorProfile, "Received");
        settings.devMode.SetText(Field::dmWatermarkName, "DRAFT");
        // The received block has 9 in byte 3 and Vivid carries 7, so that byte shows which block
        // is in place.
        settings.devMode.FieldBytes(Field::dmColorConfig)[3] = 9;
        StoreColorProfile("Vivid", 7);
        Open(settings);
        const DriverDevMode received = m_app.ReceivedRecord();
        Type(Copies(), QStringLiteral("12"));
        Control<QRadioButton>("collateRadio")->click();
        Control<QRadioButton>("portraitRadio")->click();
        Pick(Layout(), 8);
        Borders()->click();
        CChoiceCombo* colors = Control<CChoiceCombo>("colorCombo");
        // Grayscale and then Vivid are picked, so Undo has to reverse two successive colour
        // changes.
        Pick(colors, QStringLiteral("Grayscale"));
        Pick(colors, QStringLiteral("Vivid"));
        QCOMPARE(Record().GetText(Field::dmColorProfile), std::string("Vivid"));
        QCOMPARE(Record().FieldBytes(Field::dmColorConfig)[3], 7);
        Pick(Control<CChoiceCombo>("watermarkCombo"), QStringLiteral("CONFIDENTIAL"));
        QCOMPARE(Get(Field::dmWatermarkOn), 1);

        QTest::mouseClick(m_sheet->Page(kJobTab)->UndoButton(), Qt::LeftButton);
        for (Field field : kJobUndoFields) {
            const auto bytes = Record().FieldBytes(field);
            const auto want = received.FieldBytes(field);
            // SpecOf(field).name labels the failure, so a mismatch names the field.
            QVERIFY2(std::equal(bytes.begin(), bytes.end(), want.begin(), want.end()),
                     SpecOf(field).name.data());
        }
        // The private copy matches the restored landscape orientation, 2.
        QCOMPARE(Get(Field::dmOrientationPrivate), 2);
        // The received record held DRAFT, with both flags on. After Undo the name reads "None" and
        // both flags are 0.
        QCOMPARE(Record().GetText(Field::dmWatermarkName), std::string("None"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 0);
        QCOMPARE(Copies()->text(), QStringLiteral("4"));
        QVERIFY(Control<QRadioButton>("uncollateRadio")->isChecked());
        QVERIFY(Control<QRadioButton>("landscapeRadio")->isChecked());
        QCOMPARE(Layout()->currentText(), QStringLiteral("2 Page Images Per Sheet"));
        // With the watermark off, both the first-page box and Edit are disabled.
        QVERIFY(!Control<QCheckBox>("firstPageCheck")->isEnabled());
        QVERIFY(!Control<QCheckBox>("firstPageCheck")->isChecked());
        QVERIFY(!Control<QPushButton>("editButton")->isEnabled());
        // The list shows the received choice again: the profile, listed while current.
        QCOMPARE(colors->currentText(), QStringLiteral("Received"));
        QCOMPARE(Control<CChoiceCombo>("watermarkCombo")->currentText(), QStringLiteral("None"));
    }

    // Colour picks never touch dmColor. A ready-made pick such as Grayscale writes setup 2 and
    // ready-made block 2 but keeps the profile name. A stored profile writes setup 6, its own
    // name, and its own block.
    void quickColorChoices() {
        StoreColorProfile("Vivid", 9);
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetText(Field::dmColorProfile, "Kept");
        Open(settings);
        CChoiceCombo* colors = Control<CChoiceCombo>("colorCombo");
        // "Kept" is not a stored profile and the setup is the default, so the list shows the
        // automatic entry rather than that name.
        QCOMPARE(colors->currentText(), QStringLiteral("Automatic Color Control"));
        const std::int64_t color = Get(Field::dmColor);

        Pick(colors, QStringLiteral("Grayscale"));
        QCOMPARE(Get(Field::dmColorSetup), 2);
        QVERIFY(ColorConfigOf(Record()) == *ReadyMadeBlock(2));
        QCOMPARE(Get(Field::dmColor), color);
        QCOMPARE(Record().GetText(Field::dmColorProfile), std::string("Kept"));

        // A stored profile: its name and its block.
        Pick(colors, QStringLiteral("Vivid"));
        QCOMPARE(Get(Field::dmColorSetup), 6);
        QCOMPARE(Record().GetText(Field::dmColorProfile), std::string("Vivid"));
        QCOMPARE(ColorConfigOf(Record())[3], 9);
        QCOMPARE(Get(Field::dmColor), color);
    }

    void deletedColorProfileStaysListedWhileCurrent() {
        StoreColorProfile("Vivid", 9);
        DriverSettings settings = With({{Field::dmColorSetup, 6}});
        settings.devMode.SetText(Field::dmColorProfile, "Gone");
        settings.devMode.FieldBytes(Field::dmColorConfig)[3] = 5;
        Open(settings);
        CChoiceCombo* colors = Control<CChoiceCombo>("colorCombo");
        // The current name "Gone" is not in the store, yet it is listed while current, making 8
        // entries.
        QCOMPARE(colors->currentText(), QStringLiteral("Gone"));
        const int listed = colors->count();
        QCOMPARE(listed, 8);
        // Chosen again, or left, it stays with the block as it came.
        Focus(colors);
        // Tab leaves the list, and the emitted activated signal re-picks the current entry.
        // Neither may drop "Gone" or replace the block whose byte 3 is 5.
        QTest::keyClick(colors, Qt::Key_Tab);
        emit colors->activated(colors->currentIndex());
        QCOMPARE(colors->count(), listed);
        QCOMPARE(Record().GetText(Field::dmColorProfile), std::string("Gone"));
        QCOMPARE(Record().FieldBytes(Field::dmColorConfig)[3], 5);
        // Another choice takes it away, and the choice stays selected.
        Pick(colors, QStringLiteral("Vivid"));
        // Picking a stored profile removes the "Gone" entry, one fewer than before. The later
        // Photographic pick, which writes setup 3, does not shrink the list again.
        QCOMPARE(colors->count(), listed - 1);
        QCOMPARE(colors->findText(QStringLiteral("Gone")), -1);
        QCOMPARE(colors->currentText(), QStringLiteral("Vivid"));
        QCOMPARE(Record().GetText(Field::dmColorProfile), std::string("Vivid"));
        Pick(colors, QStringLiteral("Photographic"));
        QCOMPARE(colors->currentText(), QStringLiteral("Photographic"));
        QCOMPARE(Get(Field::dmColorSetup), 3);
        QCOMPARE(colors->count(), listed - 1);
    }

    // Covers three cases: a listed name with no stored profile, None, and stored profiles. A
    // stored profile of the same name replaces the page's defaults.
    void watermarkChoices() {
        Open();
        CChoiceCombo* marks = Control<CChoiceCombo>("watermarkCombo");
        QCheckBox* firstPage = Control<QCheckBox>("firstPageCheck");
        QPushButton* edit = Control<QPushButton>("editButton");
        QCOMPARE(marks->currentText(), QStringLiteral("None"));
        QVERIFY(!firstPage->isEnabled());

        // Not stored: the page's defaults, with the name as the text.
        Pick(marks, QStringLiteral("DRAFT"));
        // For an unstored name the page fills in Courier, size 72, angle 45 and font index 2.
        QCOMPARE(Record().GetText(Field::dmWatermarkName), std::string("DRAFT"));
        QCOMPARE(Record().GetText(Field::dmWatermarkText), std::string("DRAFT"));
        QCOMPARE(Record().GetText(Field::dmWatermarkFont), std::string("Courier"));
        QCOMPARE(Get(Field::dmWatermarkOn), 1);
        QCOMPARE(Get(Field::dmWatermarkSize), 72);
        QCOMPARE(Get(Field::dmWatermarkAngle), 45);
        QCOMPARE(Get(Field::dmWatermarkFontIndex), 2);
        QVERIFY(firstPage->isEnabled());
        QVERIFY(edit->isEnabled());

        // None: no text, and nothing to edit.
        Pick(marks, QStringLiteral("None"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Record().GetText(Field::dmWatermarkText), std::string());
        QVERIFY(!firstPage->isEnabled());
        QVERIFY(!edit->isEnabled());

        // Stored: the profile, its font name rebuilt as this page names fonts.
        StoreWatermark("DRAFT", "Draft copy", 3, 1, 1);
        // One stored switched off is on once chosen.
        StoreWatermark("Quiet", "quiet", 9, 0, 0);
        // The profiles are stored while the sheet is open, and the picks that use them come after
        // a Reshow.
        Reshow();
        Pick(marks, QStringLiteral("DRAFT"));
        QCOMPARE(Record().GetText(Field::dmWatermarkText), std::string("Draft copy"));
        QCOMPARE(Record().GetText(Field::dmWatermarkFont), std::string("HelveticaBold"));
        QCOMPARE(Get(Field::dmWatermarkOn), 1);
        Pick(marks, QStringLiteral("Quiet"));
        QCOMPARE(Record().GetText(Field::dmWatermarkText), std::string("quiet"));
        QCOMPARE(Record().GetText(Field::dmWatermarkFont), std::string("Times"));
        QCOMPARE(Get(Field::dmWatermarkOn), 1);
        QVERIFY(edit->isEnabled());
        // A reshow keeps both the chosen entry and the on flag.
        Reshow();
        QCOMPARE(marks->currentText(), QStringLiteral("Quiet"));
        QCOMPARE(Get(Field::dmWatermarkOn), 1);
    }

    void unlistedWatermarkNameShowsNone() {
        DriverSettings settings = With({{Field::dmWatermarkOn, 1}});
        // "draft" differs in case from the listed DRAFT. The test expects no match, so the list
        // shows None and the on flag is cleared, while the name itself is kept.
        settings.devMode.SetText(Field::dmWatermarkName, "draft");
        Open(settings);
        QCOMPARE(Control<CChoiceCombo>("watermarkCombo")->currentText(), QStringLiteral("None"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Record().GetText(Field::dmWatermarkName), std::string("draft"));
    }

    // A first-page flag set by the user must survive a reshow, leaving the list, and Edit whether
    // cancelled or accepted. Picking another watermark and coming back to Mine reloads the stored
    // flag, which is 0.
    void firstPageOnlySurvives() {
        StoreWatermark("Mine", "mine", 2, 0, 0);
        Open();
        CChoiceCombo* marks = Control<CChoiceCombo>("watermarkCombo");
        QCheckBox* firstPage = Control<QCheckBox>("firstPageCheck");
        Pick(marks, QStringLiteral("Mine"));
        QVERIFY(!firstPage->isChecked());
        firstPage->click();
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
        // A tab switch.
        Reshow();
        QVERIFY(firstPage->isChecked());
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
        // The list's focus loss.
        Focus(marks);
        QTest::keyClick(marks, Qt::Key_Tab);
        QVERIFY(!marks->hasFocus());
        QVERIFY(firstPage->isChecked());
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
        // Edit, cancelled and accepted.
        for (const bool accept : {false, true}) {
            // AnswerEditor is armed before each click because its timer deletes itself after one
            // answer.
            AnswerEditor([accept](QDialog& dialog) { accept ? dialog.accept() : dialog.reject(); });
            Control<QPushButton>("editButton")->click();
            QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
            QVERIFY(firstPage->isChecked());
        }
        // Another watermark brings its own.
        Pick(marks, QStringLiteral("DRAFT"));
        Pick(marks, QStringLiteral("Mine"));
        QVERIFY(!firstPage->isChecked());
    }

    // The dialog changes the text by typing and the angle directly in the record. Cancelling must
    // bring back the whole record exactly as it was before the click.
    void editCancelledPutsEveryByteBack() {
        StoreWatermark("Mine", "mine", 2, 0, 0);
        Open();
        Pick(Control<CChoiceCombo>("watermarkCombo"), QStringLiteral("Mine"));
        const DriverDevMode before = Record();
        // Captures this so the answer can reach Record from inside the timer's callback.
        AnswerEditor([this](QDialog& dialog) {
            // The dialog edits the working record in place.
            auto* text = dialog.findChild<QLineEdit*>(QStringLiteral("textEdit"));
            QVERIFY(text);
            text->setFocus(Qt::OtherFocusReason);
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("changed"));
            // Tab leaves the text box, so the typed text reaches the record before the reject.
            QTest::keyClick(text, Qt::Key_Tab);
            Record().SetInt(Field::dmWatermarkAngle, 10);
            dialog.reject();
        });
        Control<QPushButton>("editButton")->click();
        QVERIFY(Record() == before);
    }

    // Delete removes Mine from the store and cancel then restores the record's bytes. The list
    // must be refilled without Mine, and because the restored name is no longer listed, the page
    // shows None and clears the on flag, while the text "mine" stays.
    void editCancelledAfterADeleteRefillsTheList() {
        StoreWatermark("Mine", "mine", 2, 0, 0);
        Open();
        CChoiceCombo* marks = Control<CChoiceCombo>("watermarkCombo");
        Pick(marks, QStringLiteral("Mine"));
        AnswerEditor([](QDialog& dialog) {
            auto* remove = dialog.findChild<QPushButton*>(QStringLiteral("deleteButton"));
            QVERIFY(remove && remove->isEnabled());
            remove->click();
            dialog.reject();
        });
        Control<QPushButton>("editButton")->click();
        // The profile is gone from the store and the list; the block came back, and
        // the name it holds is no longer listed, so the watermark is off.
        QCOMPARE(marks->findText(QStringLiteral("Mine")), -1);
        QCOMPARE(marks->currentText(), QStringLiteral("None"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Record().GetText(Field::dmWatermarkText), std::string("mine"));
        QVERIFY(!Control<QPushButton>("editButton")->isEnabled());
    }

    // A count the Layout list does not offer shows as its first entry; Enter in the list or
    // leaving it without a choice writes nothing, neither the count nor the stamp. A choice
    // made with the keys writes at once.
    void theLayoutListWritesOnlyAChoice() {
        // Three pages per sheet is not offered, so the list shows its first entry, whose data is
        // 1.
        Open(With({{Field::dmPagesPerSheet, 3}, {Field::dmLayoutStamp, 0}}));
        QCOMPARE(Layout()->currentData().toInt(), 1);
        Focus(Layout());
        // Return in the list neither accepts the sheet nor writes the count or the stamp.
        QTest::keyClick(Layout(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(Layout()->hasFocus());
        QCOMPARE(Get(Field::dmPagesPerSheet), 3);
        QCOMPARE(Get(Field::dmLayoutStamp), 0);
        // Moving focus away after no choice also writes nothing.
        Focus(Copies());
        QCOMPARE(Get(Field::dmPagesPerSheet), 3);
        QCOMPARE(Get(Field::dmLayoutStamp), 0);
        Focus(Layout());
        // Down from the first entry picks the next one, 2, and writes both the count and stamp 602
        // at once.
        QTest::keyClick(Layout(), Qt::Key_Down);
        QCOMPARE(Get(Field::dmPagesPerSheet), 2);
        QCOMPARE(Get(Field::dmLayoutStamp), 602);
    }

    // What Enter does depends on the focused control: it commits the copies box, it is kept by the
    // Layout list, and it accepts the sheet from a radio button.
    void enterCommitsAFieldOrAccepts() {
        Open();
        // In the Copies box: the count typed counts, and the sheet stays open.
        Type(Copies(), QStringLiteral("7"));
        QTest::keyClick(Copies(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(Copies()->hasFocus());
        QCOMPARE(Get(Field::dmCopies), 7);
        // In the Layout list: the list keeps the focus.
        Focus(Layout());
        Pick(Layout(), 6);
        QTest::keyClick(Layout(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(Layout()->hasFocus());
        QCOMPARE(Get(Field::dmPagesPerSheet), 6);
        // The stamp is also expected to be 602 after picking six pages per sheet.
        QCOMPARE(Get(Field::dmLayoutStamp), 602);
        // On a radio button, Enter accepts the sheet as OK does.
        Focus(Control<QRadioButton>("portraitRadio"));
        QTest::keyClick(Control<QRadioButton>("portraitRadio"), Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        // result tells an accepted close from a rejected one, so the test confirms that Enter
        // acted as OK.
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // The QApplication is created before the test object, since the fixture builds widgets. qExec
    // runs each private slot once per row of its _data table.
    QApplication app(argc, argv);
    orvante::JobPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "JobPageTest.moc"

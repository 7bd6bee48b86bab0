// The real Paper page in the real sheet, offscreen: activation rules, the
// lists' handlers, tabbing through lists, the leave check, Undo, the file
// checks against real files, the Enter key, and Send Now's packet through a
// real conversation on a private bus.
#include "paper/PaperPage.h"

#include "link/DdeServer.h"
#include "link/DriverUIApp.h"
#include "link/Packets.h"
#include "paper/logic/PaperChoices.h"
#include "paper/logic/PaperRules.h"
#include "platform/help/HelpDocument.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/UserDialogs.h"
#include "tests/link/BusTestClient.h"
#include "tests/paper/ArrivedPaper.h"
#include "tests/sheet/FileAccessAs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tests/sheet/RealFiles.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace orvante {
namespace {

using Slots = QList<QPair<int, int>>;

// Walks a Choice table up to the first row whose label is null, so every table passed here must
// end with such a row; the labels come back in table order, which is how the tests compare them
// against a combo's entries.
QStringList LabelsOf(const Choice* table) {
    QStringList labels;
    for (const Choice* row = table; row->label; ++row) {
        labels << QString::fromLatin1(row->label);
    }
    return labels;
}

// Every slot of dmSourcePaperSize holds Letter unless a case says otherwise.
DriverSettings Arrived(int bin, int size, int source, const QList<QPair<int, int>>& remembered) {
    // Starts from the driver defaults and lets SetArrivedPaper write the bin byte, size, source
    // and the per-source remembered sizes into the devMode, so that Open sees a record as if the
    // driver had just sent it.
    DriverSettings settings = MakeDriverDefaultSettings();
    test::SetArrivedPaper(settings.devMode, bin, size, source, remembered);
    return settings;
}

using testing::HangGuard;

} // namespace

// Drives the Paper page inside the real sheet; the fixture gets the Paper tab index and a catalog
// of the Paper and About page types, and the About tab is where the leave check is tried.
class PaperPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    PaperPageTest() : PageTestFixture(kPaperTab, CatalogOf<CPaperPage, CAboutPg>()) {}

private:
    // A fresh folder for each test, made in BeforeTest and dropped in AfterTest, so the real-file
    // checks never meet files left by another case.
    std::unique_ptr<testing::FilesFolder> m_dir;

    // Only builds a name inside the folder; nothing is created, which is what the "missing file"
    // cases need.
    QString Path(const QString& name) const { return m_dir->filePath(name); }
    // Used where a check must find the file already present, such as the overwrite question and
    // the header that must be readable.
    QString Existing(const QString& name) const { return m_dir->Existing(name); }
    // Clicking the file radio must switch the app's header destination at once; the send-to-file
    // field and its Browse button are only enabled after this.
    void ChooseFileDestination() {
        Control<QRadioButton>("fileRadio")->click();
        QCOMPARE(m_app.GetHeaderDestination(), HeaderDestination::File);
    }

    // A failed QVERIFY here ends the test before it runs against a missing folder.
    void BeforeTest() override {
        m_dir = std::make_unique<testing::FilesFolder>();
        QVERIFY(m_dir->isValid());
    }
    // Drains the recorded file-chooser captions so that one test's choosers are not counted by the
    // next; browseForTheSendToFileName counts exactly four of them.
    void AfterTest() override {
        m_dir.reset();
        UserDialogs::TakeFileChooserCaptions();
    }

private slots:
    // Each row gives the arrived bin byte, size, source, the remembered per-source sizes and the
    // header source, then what the record and the two lists must hold after Open. For example, in
    // "bin off" source 1 remembers size 9, so size 9 and source 1 stay and the lists show A4 and
    // Upper Tray.
    void activation_data() {
        QTest::addColumn<int>("bin");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("source");
        QTest::addColumn<Slots>("remembered");
        QTest::addColumn<int>("headerSource");
        QTest::addColumn<int>("wantSize");
        QTest::addColumn<int>("wantSource");
        QTest::addColumn<int>("wantHeaderSource");
        QTest::addColumn<QString>("shownSize");
        QTest::addColumn<QString>("shownSource");

        const QString letter = QStringLiteral("Letter 8 1/2 x 11 in");
        const QString a4 = QStringLiteral("A4 210 x 297 mm");
        const QString match = QStringLiteral("Match Paper Size");
        const QString upper = QStringLiteral("Upper Tray");
        QTest::newRow("bin off") << 0 << 9 << 1 << Slots{{1, 9}} << 7 << 9 << 1 << 7 << a4 << upper;
        QTest::newRow("bin on, optional tray")
            << 1 << 9 << 27 << Slots{{27, 9}} << 27 << 9 << 27 << 27 << a4 << "Optional Tray";
        // This row and the next differ only in whether source 1 remembers size 9: with it the
        // dropped source 27 falls back to source 1, without it the page falls back to source 7,
        // Match Paper Size.
        QTest::newRow("source 27 without the bin: upper tray holds the size")
            << 0 << 9 << 27 << Slots{{1, 9}, {27, 9}} << 7 << 9 << 1 << 7 << a4 << upper;
        QTest::newRow("source 27 without the bin: match")
            << 0 << 9 << 27 << Slots{{27, 9}} << 7 << 9 << 7 << 7 << a4 << match;
        // The header page source 27 is not listed without the bin, so it is written back as 7.
        QTest::newRow("special-page source 27 without the bin")
            << 0 << 1 << 7 << Slots{} << 27 << 1 << 7 << 7 << letter << match;
        // Size 27 with the bin off becomes size 1, Letter, taken from what slot 7 remembers; the
        // next row keeps size 27 once the bin is installed.
        QTest::newRow("envelope with source 7, bin off")
            << 0 << 27 << 7 << Slots{{7, 1}} << 7 << 1 << 7 << 7 << letter << match;
        QTest::newRow("envelope with source 7, bin on")
            << 1 << 27 << 7 << Slots{{7, 1}} << 7 << 27 << 7 << 7 << "Envelope DL 110 x 220mm"
            << match;
        // Size 0 stays 0 in the record, while the size list shows Letter.
        QTest::newRow("custom size 0 kept")
            << 1 << 0 << 7 << Slots{{7, 0}} << 7 << 0 << 7 << 7 << letter << match;
        // Any byte but 0 is an installed bin, as on the Settings page.
        QTest::newRow("bin byte 2, optional tray")
            << 2 << 9 << 27 << Slots{{27, 9}} << 27 << 9 << 27 << 27 << a4 << "Optional Tray";
        QTest::newRow("bin byte 255, envelope kept")
            << 255 << 27 << 7 << Slots{{7, 1}} << 7 << 27 << 7 << 7 << "Envelope DL 110 x 220mm"
            << match;
    }
    // After Open, three record fields and two shown texts are checked; then every source list must
    // match SourceChoices for the bin flag, and the size list must match PaperSizeChoices for the
    // source actually written, which can differ from the arrived one.
    void activation() {
        QFETCH(int, bin);
        QFETCH(int, size);
        QFETCH(int, source);
        QFETCH(Slots, remembered);
        QFETCH(int, headerSource);
        DriverSettings settings = Arrived(bin, size, source, remembered);
        settings.devMode.SetInt(Field::dmHeaderPageSource, headerSource);
        Open(settings);
        QTEST(static_cast<int>(Get(Field::dmPaperSize)), "wantSize");
        QTEST(static_cast<int>(Get(Field::dmDefaultSource)), "wantSource");
        QTEST(static_cast<int>(Get(Field::dmHeaderPageSource)), "wantHeaderSource");
        QTEST(Combo("paperSizeCombo")->currentText(), "shownSize");
        QTEST(Combo("sourceCombo")->currentText(), "shownSource");
        // bin != 0 follows the rule that any nonzero byte counts as an installed bin, which is why
        // the bytes 2 and 255 rows behave like 1.
        const QStringList sources = LabelsOf(SourceChoices(bin != 0));
        for (const char* list : {"sourceCombo", "headerPageSourceCombo", "firstPageSourceCombo",
                                 "trailerPagesSourceCombo"}) {
            QCOMPARE(Texts(Combo(list)), sources);
        }
        // Built from the source read back from the record, so a fallback source also changes which
        // sizes are offered.
        QCOMPARE(Texts(Combo("paperSizeCombo")),
                 LabelsOf(PaperSizeChoices(static_cast<int>(Get(Field::dmDefaultSource)))));
    }

    // Covers what does not depend on the arrived record: the fixed lists, the printer radio chosen
    // by default with the file field and Browse disabled, and the two edits' length limits of 260
    // and 65.
    void fixedListsAndControls() {
        Open();
        QCOMPARE(m_sheet->Tabs()->tabText(kPaperTab), QStringLiteral("Paper"));
        QCOMPARE(Texts(Combo("outputBinCombo")), LabelsOf(kOutputBins));
        QCOMPARE(Texts(Combo("mediaTypeCombo")), LabelsOf(kMediaTypes));
        QCOMPARE(Texts(Combo("policyCombo")), LabelsOf(kPaperPolicies));
        QCOMPARE(Control<QRadioButton>("printerRadio")->text(),
                 QStringLiteral("Send Internal Header to &Printer"));
        QCOMPARE(Control<QPushButton>("sendNowButton")->text(), QStringLiteral("Send &Now"));
        QVERIFY(Control<QRadioButton>("printerRadio")->isChecked());
        QVERIFY(!Edit("sendToFileEdit")->isEnabled());
        QVERIFY(!Control<QPushButton>("browseButton")->isEnabled());
        QCOMPARE(Edit("sendToFileEdit")->maxLength(), 260);
        QCOMPARE(Edit("externalHeaderEdit")->maxLength(), 65);
        QVERIFY(m_sheet->Page(kPaperTab)->UndoButton());
    }

    void optionalTrayTakesAwayTheEnvelopes() {
        // Source 1 with the bin on lists 15 sizes; slot 27 remembers 14 and slot 7 remembers 5,
        // and the picks below bring each of them back.
        Open(Arrived(1, 9, 1, {{1, 9}, {7, 5}, {27, 14}}));
        CChoiceCombo* sizes = Combo("paperSizeCombo");
        QCOMPARE(sizes->count(), 15);
        // Picking the optional tray swaps the size list for kStandardPaperSizes and writes both
        // the source and the size remembered for it, 14, shown as Folio.
        Pick(Combo("sourceCombo"), QStringLiteral("Optional Tray"));
        QCOMPARE(Texts(sizes), LabelsOf(kStandardPaperSizes));
        QCOMPARE(Get(Field::dmDefaultSource), 27);
        QCOMPARE(Get(Field::dmPaperSize), 14);
        QCOMPARE(sizes->currentText(), QStringLiteral("Folio 8 1/2 x 13 in"));
        // Back on source 7 the list has 15 entries again, and size 5, Legal, comes back from slot
        // 7.
        Pick(Combo("sourceCombo"), QStringLiteral("Match Paper Size"));
        QCOMPARE(sizes->count(), 15);
        QCOMPARE(Get(Field::dmPaperSize), 5);
        QCOMPARE(sizes->currentText(), QStringLiteral("Legal 8 1/2 x 14 in"));
        // A size picked for a source is recalled when the source comes back.
        Pick(sizes, QStringLiteral("A5 148 x 210 mm"));
        // Picking A5 writes 11 both to the paper size and to slot 7, which is what makes the
        // recall below work.
        QCOMPARE(Get(Field::dmSourcePaperSize, 7), 11);
        Pick(Combo("sourceCombo"), QStringLiteral("Upper Tray"));
        QCOMPARE(Get(Field::dmPaperSize), 9);
        Pick(Combo("sourceCombo"), QStringLiteral("Match Paper Size"));
        QCOMPARE(Get(Field::dmPaperSize), 11);
        QCOMPARE(sizes->currentText(), QStringLiteral("A5 148 x 210 mm"));
    }

    // Custom size 0 arrives with all four dimension fields at 2100; opening keeps them, and
    // picking a listed size writes 9 to the size and to slot 7, then zeroes all four.
    void listedSizeZeroesTheCustomSize() {
        DriverSettings settings = Arrived(1, 0, 7, {{7, 0}});
        for (Field field : {Field::dmPaperWidth, Field::dmPaperLength, Field::dmCustomWidth,
                            Field::dmCustomLength}) {
            settings.devMode.SetInt(field, 2100);
        }
        Open(settings);
        QCOMPARE(Get(Field::dmPaperSize), 0);
        QCOMPARE(Get(Field::dmCustomWidth), 2100);
        Pick(Combo("paperSizeCombo"), QStringLiteral("A4 210 x 297 mm"));
        QCOMPARE(Get(Field::dmPaperSize), 9);
        QCOMPARE(Get(Field::dmSourcePaperSize, 7), 9);
        for (Field field : {Field::dmPaperWidth, Field::dmPaperLength, Field::dmCustomWidth,
                            Field::dmCustomLength}) {
            QCOMPARE(Get(field), 0);
        }
    }

    // The arrived values 5, 2 and 2 are written as 1, 0 and -1 only when Tab leaves each list:
    // what gets written is the value of the entry the list shows, not the arrived byte.
    void tabbingThroughListsWritesTheShownValue() {
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetInt(Field::dmOutputBin, 5);
        settings.devMode.SetInt(Field::dmPaperMedia, 2);
        settings.devMode.SetInt(Field::dmPaperPolicy, 2);
        Open(settings);
        CChoiceCombo* bin = Combo("outputBinCombo");
        bin->setFocus(Qt::OtherFocusReason);
        // Focus changes arrive through the event loop, so the test waits before it sends keys.
        QVERIFY(QTest::qWaitFor([&] { return bin->hasFocus(); }));
        QCOMPARE(Get(Field::dmOutputBin), 5); // nothing written before leaving
        QTest::keyClick(bin, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmOutputBin), 1);
        // Tab order on the page runs from output bin to media type to policy, which the next two
        // key clicks depend on.
        QVERIFY(Combo("mediaTypeCombo")->hasFocus());
        QTest::keyClick(Combo("mediaTypeCombo"), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmPaperMedia), 0);
        QTest::keyClick(Combo("policyCombo"), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmPaperPolicy), -1);
    }

    // Each special-page box enables its own source list: first page arrives set with source 27 and
    // the header page unset, then clicks turn them over and write 1 or 0 at once.
    void specialPages() {
        DriverSettings settings = Arrived(1, 1, 7, {});
        settings.devMode.SetInt(Field::dmFirstPage, 1);
        settings.devMode.SetInt(Field::dmFirstPageSource, 27);
        Open(settings);
        QVERIFY(Control<QCheckBox>("firstPageCheck")->isChecked());
        QVERIFY(Combo("firstPageSourceCombo")->isEnabled());
        QCOMPARE(Combo("firstPageSourceCombo")->currentText(), QStringLiteral("Optional Tray"));
        QVERIFY(!Combo("headerPageSourceCombo")->isEnabled());
        Control<QCheckBox>("headerPageCheck")->click();
        QCOMPARE(Get(Field::dmHeaderPage), 1);
        QVERIFY(Combo("headerPageSourceCombo")->isEnabled());
        Pick(Combo("headerPageSourceCombo"), QStringLiteral("Upper Tray"));
        QCOMPARE(Get(Field::dmHeaderPageSource), 1);
        Control<QCheckBox>("firstPageCheck")->click();
        QCOMPARE(Get(Field::dmFirstPage), 0);
        QVERIFY(!Combo("firstPageSourceCombo")->isEnabled());
        // The bin taken away elsewhere: the lists lose the optional tray.
        Record().SetInt(Field::dmHasOptionalInputBin, 0);
        // Reshow runs activation again on the changed record, so the source lists are rebuilt
        // without the optional tray and the first-page source 27 falls back to 7.
        Reshow();
        QCOMPARE(Texts(Combo("firstPageSourceCombo")), LabelsOf(SourceChoices(false)));
        QCOMPARE(Get(Field::dmFirstPageSource), 7);
    }

    // Flag bytes the driver wrote with other values than 1 show as set, and
    // opening the tab writes nothing.
    void flagBytesOtherThanOneShowAsSet() {
        // Bin byte 3, header flag 2 and external header flag 9 are all nonzero and every source is
        // 27, which stays listed because the bin counts as installed.
        DriverSettings settings = Arrived(3, 9, 27, {{27, 9}});
        settings.devMode.SetInt(Field::dmHeaderPage, 2);
        settings.devMode.SetInt(Field::dmHeaderPageSource, 27);
        settings.devMode.SetInt(Field::dmFirstPageSource, 27);
        settings.devMode.SetInt(Field::dmTrailerPagesSource, 27);
        settings.devMode.SetInt(Field::dmUseExternalHeader, 9);
        settings.devMode.SetText(Field::dmExternalHeaderFile, "/opt/head.ps");
        Open(settings);
        QVERIFY(Control<QCheckBox>("headerPageCheck")->isChecked());
        QVERIFY(Control<QCheckBox>("externalHeaderCheck")->isChecked());
        QVERIFY(Edit("externalHeaderEdit")->isEnabled());
        QCOMPARE(Combo("sourceCombo")->currentText(), QStringLiteral("Optional Tray"));
        // The whole record must equal the arrived devMode: showing the flags as checked does not
        // rewrite 2 or 9 as 1.
        QCOMPARE(Record(), settings.devMode);
    }

    void leavingWithoutAnExternalHeaderName() {
        Open();
        QCheckBox* use = Control<QCheckBox>("externalHeaderCheck");
        QLineEdit* edit = Edit("externalHeaderEdit");
        const QString caption = QStringLiteral("Null External Header File Name");
        const QString text =
            QStringLiteral("The external header file name is empty, please enter it...");
        // The click writes the flag and enables the empty name field at once; the checks below run
        // with the name still empty.
        use->click();
        QCOMPARE(Get(Field::dmUseExternalHeader), 1);
        QVERIFY(edit->isEnabled());

        // OK refuses, and the sheet stays open with the focus in the field.
        m_sheet->OkButton()->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        // The sheet is still visible, so OK did not accept while the external header is on with no
        // name.
        QVERIFY(m_sheet->isVisible());
        ExpectMessage(QMessageBox::Warning, caption, text);
        QVERIFY(edit->hasFocus());
        // Leaving the field empty switches the external header off.
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmUseExternalHeader), 0);
        QVERIFY(!use->isChecked());
        QVERIFY(!edit->isEnabled());

        // Another tab is refused the same way.
        use->click();
        QCOMPARE(Get(Field::dmUseExternalHeader), 1);
        // A tab change asked for by index is refused too: the sheet's active page stays Paper and
        // the same warning shows.
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kPaperTab);
        ExpectMessage(QMessageBox::Warning, caption, text);
        QVERIFY(edit->hasFocus());
        // Switched off again, the page may be left.
        use->click();
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
    }

    // received is read back from the app right after Open; the page's picks and the direct Record
    // writes then change every Undo field, plus the custom width, which Undo must leave alone.
    void undoTakesBackExactlyItsFields() {
        DriverSettings settings = Arrived(1, 9, 1, {{1, 9}, {27, 14}});
        settings.devMode.SetText(Field::dmExternalHeaderFile, "/opt/received.ps");
        Open(settings);
        const DriverDevMode received = m_app.ReceivedRecord();
        Pick(Combo("sourceCombo"), QStringLiteral("Optional Tray"));
        Pick(Combo("paperSizeCombo"), QStringLiteral("Legal 8 1/2 x 14 in"));
        Record().SetInt(Field::dmCustomWidth, 1234);
        const std::pair<Field, int> changed[] = {
            {Field::dmOutputBin, 3},           {Field::dmHeaderPage, 1},
            {Field::dmHeaderPageSource, 27},   {Field::dmFirstPage, 1},
            {Field::dmFirstPageSource, 1},     {Field::dmTrailerPages, 1},
            {Field::dmTrailerPagesSource, 27}, {Field::dmPaperMedia, 1},
            {Field::dmPaperPolicy, 5},         {Field::dmUseExternalHeader, 1},
        };
        for (const auto& [field, value] : changed) {
            Record().SetInt(field, value);
        }
        Record().SetText(Field::dmExternalHeaderFile, "/opt/changed.ps");
        ChooseFileDestination();
        // Taken before Undo to prove the custom width keeps the changed value, 1234.
        const DriverDevMode before = Record();

        QTest::mouseClick(m_sheet->Page(kPaperTab)->UndoButton(), Qt::LeftButton);
        for (Field field : kPaperUndoFields) {
            const auto bytes = Record().FieldBytes(field);
            const auto want = received.FieldBytes(field);
            // Each Undo field is compared byte for byte with the received record; on failure the
            // message names the field from its spec.
            QVERIFY2(std::equal(bytes.begin(), bytes.end(), want.begin(), want.end()),
                     SpecOf(field).name.data());
        }
        // Not taken back: the sizes remembered per source and the custom size.
        QCOMPARE(Get(Field::dmSourcePaperSize, 1), 9);
        QCOMPARE(Get(Field::dmSourcePaperSize, 27), 5);
        QCOMPARE(Get(Field::dmCustomWidth), 1234);
        QCOMPARE(Get(Field::dmCustomWidth), before.GetInt(Field::dmCustomWidth));
        // Undo also puts the header destination back to Printer, with the radio and the disabled
        // file field to match.
        QCOMPARE(m_app.GetHeaderDestination(), HeaderDestination::Printer);
        QVERIFY(Control<QRadioButton>("printerRadio")->isChecked());
        QVERIFY(!Edit("sendToFileEdit")->isEnabled());
        // The controls are redrawn from the restored record: source 1 shows Upper Tray with the
        // 15-entry size list again.
        QCOMPARE(Combo("sourceCombo")->currentText(), QStringLiteral("Upper Tray"));
        QCOMPARE(Combo("paperSizeCombo")->count(), 15);
        QCOMPARE(Edit("externalHeaderEdit")->text(), QStringLiteral("/opt/received.ps"));
        QCOMPARE(Combo("headerPageSourceCombo")->currentText(), QStringLiteral("Match Paper Size"));
    }

    // Leaving a field by a click on another tab: the field's message shows under the page's
    // own tab, and the sheet then goes where the click took it.
    void aMessageOnLeavingByAnotherTabMarksThePagesOwnTab() {
        // A folder typed as the send-to-file name is denied; here the field is left by a click on
        // the Color tab in the tab bar itself, not through setCurrentIndex.
        Open();
        ChooseFileDestination();
        QLineEdit* edit = Edit("sendToFileEdit");
        Focus(edit);
        Type(edit, m_dir->path());
        QTabBar* bar = m_sheet->Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(kColorTab).center());
        // The message is shown only after the tab change, so it is read from the later list;
        // exactly one is expected, marked with the Paper tab.
        const QList<UserDialogs::Shown> shown = testing::MessagesShownLater();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front().text, QStringLiteral("Access to %1 was denied.").arg(m_dir->path()));
        QCOMPARE(shown.front().markedTab, QStringLiteral("Paper"));
        QCOMPARE(bar->currentIndex(), kColorTab);
        QCOMPARE(m_sheet->Tabs()->currentIndex(), kColorTab);
    }

    // Walks the send-to-file check through real files: a missing name is taken silently, an
    // existing one asks to overwrite, and a folder or FIFO is denied; each refusal keeps the last
    // accepted text.
    void sendToFileNameAgainstRealFiles() {
        Open();
        ChooseFileDestination();
        QLineEdit* edit = Edit("sendToFileEdit");
        QVERIFY(edit->isEnabled());

        const QString missing = Path(QStringLiteral("new.ps"));
        TypeAndLeave(edit, missing);
        QCOMPARE(edit->text(), missing);
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0);

        const QString existing = Existing(QStringLiteral("old.ps"));
        const QString question =
            QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?")
                .arg(existing);
        // The answer is queued before leaving the field; No keeps the earlier missing name, and
        // Yes takes the existing one.
        UserDialogs::SetNextAnswer(QMessageBox::No);
        TypeAndLeave(edit, existing);
        ExpectMessage(QMessageBox::Question, QStringLiteral("ORVANTE Printer Driver"), question);
        QCOMPARE(edit->text(), missing);
        UserDialogs::SetNextAnswer(QMessageBox::Yes);
        TypeAndLeave(edit, existing);
        ExpectMessage(QMessageBox::Question, QStringLiteral("ORVANTE Printer Driver"), question);
        QCOMPARE(edit->text(), existing);

        TypeAndLeave(edit, m_dir->path());
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to %1 was denied.").arg(m_dir->path()));
        QCOMPARE(edit->text(), existing);

        // The guard lives through the FIFO check, since opening a FIFO can block until its other
        // end is opened.
        HangGuard guard;
        const QString fifo = Path(QStringLiteral("fifo.ps"));
        // mkfifo returns 0 on success; a nonzero result would mean the FIFO case never ran.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        TypeAndLeave(edit, fifo);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to %1 was denied.").arg(fifo));
        QCOMPARE(edit->text(), existing);

        // Re-shown while the destination is a file: still editable.
        Reshow();
        QVERIFY(Control<QRadioButton>("fileRadio")->isChecked());
        QVERIFY(edit->isEnabled());
        QVERIFY(Control<QPushButton>("browseButton")->isEnabled());

        // Emptied: back to the printer.
        TypeAndLeave(edit, QString());
        QCOMPARE(m_app.GetHeaderDestination(), HeaderDestination::Printer);
        QVERIFY(Control<QRadioButton>("printerRadio")->isChecked());
        QVERIFY(!edit->isEnabled());
        QVERIFY(!Control<QPushButton>("browseButton")->isEnabled());
    }

    // The same kind of walk for the external header, which must exist and be readable: a missing
    // file gives "was not found", and folders, FIFOs, devices and proc files are denied.
    void externalHeaderAgainstRealFiles() {
        Open();
        Control<QCheckBox>("externalHeaderCheck")->click();
        QLineEdit* edit = Edit("externalHeaderEdit");
        const QString header = Existing(QStringLiteral("header.ps"));
        TypeAndLeave(edit, header);
        // An accepted name is stored in the record at once, as a standard string.
        QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), header.toStdString());

        const QString missing = Path(QStringLiteral("none.ps"));
        TypeAndLeave(edit, missing);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("%1 was not found.").arg(missing));
        QCOMPARE(edit->text(), header);

        TypeAndLeave(edit, m_dir->path());
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to %1 was denied.").arg(m_dir->path()));

        // Only a regular file is a header: no FIFO, device or kernel file.
        HangGuard guard;
        const QString fifo = Path(QStringLiteral("fifo.ps"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
        for (const QString& name :
             {fifo, QStringLiteral("/dev/zero"), QStringLiteral("/proc/self/status")}) {
            TypeAndLeave(edit, name);
            ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                          QStringLiteral("Access to %1 was denied.").arg(name));
            QCOMPARE(edit->text(), header);
        }

        // A name the record cannot hold whole is refused, never cut.
        const QString base = m_dir->path() + QLatin1Char('/');
        const QString e = QStringLiteral("\u00e9");
        for (const QString& name : {base + QString(65 - base.size(), QLatin1Char('n')),
                                    base + QString(63 - base.size(), QLatin1Char('m')) + e}) {
            // Each file is created first, so its length is the only reason it can be refused.
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            TypeAndLeave(edit, name);
            ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                          name + QStringLiteral(" is too long for the external header file name: "
                                                "it holds 64 bytes at most, and a character "
                                                "outside plain ASCII takes two to four of them."));
            QCOMPARE(edit->text(), header);
            QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), header.toStdString());
        }
        // One byte less fits, and is stored as it is.
        const QString fits = base + QString(62 - base.size(), QLatin1Char('m')) + e;
        QFile fitting(fits);
        QVERIFY(fitting.open(QIODevice::WriteOnly));
        fitting.close();
        TypeAndLeave(edit, fits);
        QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), fits.toStdString());
        // Puts the earlier header back, so the next refusals have a known text to keep.
        TypeAndLeave(edit, header);

        const QString secret = Existing(QStringLiteral("secret.ps"));
        // Mode 0200 leaves only write access for the owner, so reading is refused once the test
        // acts as another user.
        QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0200), 0);
        {
            // The other user's access lasts only for this block; the message is checked after it
            // ends, and the test is skipped where that access cannot be taken.
            testing::FileAccessAsNobody nobody;
            if (!nobody.Active()) {
                QSKIP("cannot take an ordinary user's file access");
            }
            TypeAndLeave(edit, secret);
        }
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to %1 was denied.").arg(secret));
        QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), header.toStdString());

        // Emptied: the external header is switched off.
        TypeAndLeave(edit, QString());
        QCOMPARE(Get(Field::dmUseExternalHeader), 0);
        QVERIFY(!Control<QCheckBox>("externalHeaderCheck")->isChecked());
        QVERIFY(!edit->isEnabled());
    }

    // Browse fills the send-to-file field from the chooser, records the chooser's caption, start
    // name, filter and default suffix, and passes the chosen name through the same checks as a
    // typed one.
    void browseForTheSendToFileName() {
        Open();
        ChooseFileDestination();
        QLineEdit* edit = Edit("sendToFileEdit");
        QPushButton* browse = Control<QPushButton>("browseButton");
        // A long folder: the name lives on the page, the record's 30 bytes
        // do not bound it.
        const QString folder = Path(QString(40, QLatin1Char('d')));
        QVERIFY(QDir().mkdir(folder));
        const QString base = folder + QLatin1Char('/');

        // Typed without an extension: the chooser itself adds it.
        UserDialogs::SetNextFileName(base + QStringLiteral("out"));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), base + QStringLiteral("out.ps"));
        const QList<UserDialogs::Chooser> choosers = UserDialogs::TakeFileChoosers();
        QCOMPARE(choosers.size(), 1);
        QCOMPARE(choosers[0].caption, QStringLiteral("Save As"));
        QCOMPARE(choosers[0].initialName, QStringLiteral("*.ps"));
        QCOMPARE(choosers[0].filter, QStringLiteral("PostScript Files (*.ps);;All files (*.*)"));
        QCOMPARE(choosers[0].defaultSuffix, QStringLiteral("ps"));

        // An existing file without an extension is that file; the chooser
        // asked about overwriting it, the page does not ask again.
        const QString existing = base + QStringLiteral("rep");
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        UserDialogs::SetNextFileName(existing);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), existing);

        // As long as the field takes, and no longer.
        const QString longest = base + QString(260 - base.size() - 3, QLatin1Char('x')) + ".ps";
        UserDialogs::SetNextFileName(longest);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), longest);
        const QString tooLong = base + QString(261 - base.size() - 3, QLatin1Char('x')) + ".ps";
        UserDialogs::SetNextFileName(tooLong);
        QTest::mouseClick(browse, Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      tooLong + QStringLiteral(" is too long for the send to file name: it holds "
                                               "260 characters at most."));
        QCOMPARE(edit->text(), longest);

        // The chosen name goes through the typed name's check.
        UserDialogs::SetNextFileName(QStringLiteral("/dev/null"));
        QTest::mouseClick(browse, Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to /dev/null was denied."));
        QCOMPARE(edit->text(), longest);
        // Four captions remain: the first chooser was taken above, and four more Browse clicks
        // followed it.
        QCOMPARE(UserDialogs::TakeFileChooserCaptions().size(), 4);
    }

    // Browse for the external header uses an Open chooser with suffix ps and stores the picked
    // file in the record at once, subject to the same length and read checks as a typed name.
    void browseForTheExternalHeader() {
        Open();
        Control<QCheckBox>("externalHeaderCheck")->click();
        QLineEdit* edit = Edit("externalHeaderEdit");
        QPushButton* browse = Control<QPushButton>("externalBrowseButton");
        const QString header = Existing(QStringLiteral("h.ps"));
        // Picked without its extension: the chooser adds it.
        UserDialogs::SetNextFileName(Path(QStringLiteral("h")));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), header);
        QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), header.toStdString());
        const QList<UserDialogs::Chooser> choosers = UserDialogs::TakeFileChoosers();
        QCOMPARE(choosers.size(), 1);
        QCOMPARE(choosers[0].caption, QStringLiteral("Open"));
        QCOMPARE(choosers[0].defaultSuffix, QStringLiteral("ps"));

        // Too long for the record: said, not dropped in silence.
        const QString base = m_dir->path() + QLatin1Char('/');
        // The folder part plus the l's make a 65-character ASCII name, one byte over the record's
        // 64.
        const QString tooLong = Existing(QString(65 - base.size(), QLatin1Char('l')));
        UserDialogs::SetNextFileName(tooLong);
        QTest::mouseClick(browse, Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      tooLong + QStringLiteral(" is too long for the external header file name: "
                                               "it holds 64 bytes at most, and a character "
                                               "outside plain ASCII takes two to four of them."));
        QCOMPARE(edit->text(), header);

        // The same read check as a typed name.
        const QString secret = Existing(QStringLiteral("secret.ps"));
        QCOMPARE(::chmod(QFile::encodeName(secret).constData(), 0200), 0);
        // The name is queued before the other user's access begins, and only the click runs under
        // it.
        UserDialogs::SetNextFileName(secret);
        {
            testing::FileAccessAsNobody nobody;
            if (!nobody.Active()) {
                QSKIP("cannot take an ordinary user's file access");
            }
            QTest::mouseClick(browse, Qt::LeftButton);
        }
        ExpectMessage(QMessageBox::Warning, QStringLiteral("ORVANTE Printer Driver"),
                      QStringLiteral("Access to %1 was denied.").arg(secret));
        QCOMPARE(edit->text(), header);
        QCOMPARE(Record().GetText(Field::dmExternalHeaderFile), header.toStdString());
    }

    // Enter in a list is handled like leaving it: the sheet stays open, the focus stays, and the
    // shown policy value -1 replaces the arrived 2.
    void enterKeepsTheFocusInAListAndAcceptsElsewhere() {
        Open();
        // The arrived value is changed through Record and Reshow, so the list shows the entry for
        // 2 before Enter is pressed.
        Record().SetInt(Field::dmPaperPolicy, 2);
        Reshow();
        CChoiceCombo* policy = Combo("policyCombo");
        policy->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return policy->hasFocus(); }));
        QTest::keyClick(policy, Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(policy->hasFocus());
        QCOMPARE(Get(Field::dmPaperPolicy), -1);

        QCheckBox* header = Control<QCheckBox>("headerPageCheck");
        header->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return header->hasFocus(); }));
        // Enter outside the page's text and list fields accepts the sheet.
        QTest::keyClick(header, Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }

    // Reads the help document named by a build macro, collects the page's own context and every
    // nonzero context found on its child widgets, and checks that each has an anchor in the
    // document.
    void everyHelpContextHasATopic() {
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        Open();
        CDriverPage* page = m_sheet->Page(kPaperTab);
        QCOMPARE(HelpContextOf(page), help::kPaperPage);
        QList<int> contexts = {help::kPaperPage};
        // Only widgets with a nonzero context count, so plain containers and labels add nothing.
        for (QWidget* widget : page->findChildren<QWidget*>()) {
            if (HelpContextOf(widget) != 0) {
                contexts.append(HelpContextOf(widget));
            }
        }
        QCOMPARE(contexts.size(), 21); // the page, its 19 controls and Undo
        for (int context : contexts) {
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(HelpTopicAnchor(context))),
                     qPrintable(HelpTopicAnchor(context)));
        }
    }

    // Starts the bus server, joins it as a test client, and sends a packet with Send Now, once for
    // the printer and once for a named file; a file destination without a name sends nothing.
    void sendNowThroughAConversation() {
        DdeServerStart();
        BusTestClient driver(QStringLiteral("paper-driver"));
        driver.Open();
        DriverSettings settings = MakeDriverDefaultSettings();
        // Sets the colour config value at index 0 to 2, which shows up as the second field of the
        // parsed packet.
        settings.devMode.SetInt(Field::dmColorConfig, 2, 0);
        settings.devMode.SetText(Field::dmPrinterDestination, "\\\\server\\printer");
        Open(settings);
        QPushButton* sendNow = Control<QPushButton>("sendNowButton");

        // To the printer: the record's destination text.
        QTest::mouseClick(sendNow, Qt::LeftButton);
        QVERIFY(DispatchUntil([&] { return driver.packets.size() == 1; }));
        const QByteArray toPrinter = driver.packets.takeFirst();
        // A byte view over the received packet, without copying it, which is the form
        // ParseSendNowPacket reads.
        const auto printerBytes = std::span(reinterpret_cast<const std::uint8_t*>(toPrinter.data()),
                                            static_cast<std::size_t>(toPrinter.size()));
        QCOMPARE(ParseSendNowPacket(printerBytes),
                 (SendNowPacket{0, 2, std::string("\\\\server\\printer")}));

        // To a file without a name: refused, nothing sent.
        ChooseFileDestination();
        QTest::mouseClick(sendNow, Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, QStringLiteral("Null Send To File Name"),
                      QStringLiteral("The send to file name is empty, please enter it..."));
        QVERIFY(Edit("sendToFileEdit")->hasFocus());
        // Pending events are dispatched first, so a packet that was queued would have arrived
        // before the count is checked.
        DispatchPending();
        QCOMPARE(driver.packets.size(), 0);

        // A 9-character name: 24 bytes.
        QVERIFY(QDir::setCurrent(m_dir->path()));
        TypeAndLeave(Edit("sendToFileEdit"), QStringLiteral("header.ps"));
        QTest::mouseClick(sendNow, Qt::LeftButton);
        QVERIFY(DispatchUntil([&] { return driver.packets.size() == 1; }));
        // The expected packet is compared whole, so any change to its layout fails here.
        const QByteArray expected("\x18\x00\x00\x00\x04\x00\x00\x00\x00\x00\x00\x00\x02\x00"
                                  "header.ps\x00",
                                  24);
        QCOMPARE(driver.packets.takeFirst(), expected);
        QVERIFY(m_sheet->isVisible());
        // Send Now neither closes the sheet nor sets a result.
        QCOMPARE(m_sheet->result(), 0);
        // Moves out of the folder before AfterTest drops it.
        QVERIFY(QDir::setCurrent(QDir::tempPath()));
        DdeServerStop();
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // Widgets need a QApplication; qExec runs each private slot as a test, feeding rows from its
    // _data partner where one exists.
    QApplication app(argc, argv);
    orvante::PaperPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PaperPageTest.moc"

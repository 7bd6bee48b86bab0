// The real Output page in the real sheet, offscreen: the output choice and
// its bytes, the overwrite check against real files, the overlays and their
// leave checks, the overlay number, the choosers, Undo, the Enter key and a
// page never shown.
#include "output/OutputPage.h"

#include "link/DriverUIApp.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "tests/sheet/FileAccessAs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tests/sheet/RealFiles.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>

namespace orvante {

// The fixture opens the sheet on kOutputTab; each private slot below is one case, and a slot
// ending in _data supplies the rows for the slot of the same name.
class OutputPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    // The catalog holds COutputPg and CAboutPg, so the sheet has a second tab;
    // aPageNeverShownChangesNothing needs it to reach OK without ever showing the Output page.
    OutputPageTest() : PageTestFixture(kOutputTab, CatalogOf<COutputPg, CAboutPg>()) {}

private:
    // Made fresh in BeforeTest and released in AfterTest, so no case sees files left by another.
    std::unique_ptr<testing::FilesFolder> m_dir;

    // The driver defaults, with a fixed disk unless a case says otherwise.
    static DriverSettings Settings(bool fixedDisk = true) {
        DriverSettings settings = MakeDriverDefaultSettings();
        // The flag becomes 1 or 0 in dmHasFixedDisk; the overlay controls depend on it, as
        // noFixedDiskWithABadOverlay and aPageNeverShownChangesNothing show.
        settings.devMode.SetInt(Field::dmHasFixedDisk, fixedDisk ? 1 : 0);
        return settings;
    }
    // Finds a radio button by object name through the fixture's Control lookup.
    QRadioButton* Radio(const char* name) const { return Control<QRadioButton>(name); }
    QString Path(const QString& name) const { return m_dir->filePath(name); }
    QString Existing(const QString& name) const { return m_dir->Existing(name); }
    // Overlays on, with overlay `number` named as given.
    static DriverSettings WithOverlay(int number, const char* volume, const char* name) {
        DriverSettings settings = Settings();
        settings.devMode.SetInt(Field::dmUseOverlays, 1);
        // Overlay numbers are 1-based on the page, but the record's per-overlay slots are 0-based,
        // so overlay 3 writes slot 2. A number of 0 would wrap to the largest size_t, so callers
        // pass 1 or more.
        const auto index = static_cast<std::size_t>(number - 1);
        // Only the volume and name are set; dmOverlayNumber keeps its default, so the page still
        // opens on overlay 1, as overlayLeaveChecks confirms.
        settings.devMode.SetText(Field::dmOverlayVolume, volume, index);
        settings.devMode.SetText(Field::dmOverlayName, name, index);
        return settings;
    }

    void BeforeTest() override {
        // A QVERIFY failing inside BeforeTest fails the case before its slot runs.
        m_dir = std::make_unique<testing::FilesFolder>();
        QVERIFY(m_dir->isValid());
    }
    void AfterTest() override {
        // Resetting the folder removes its files. Taking the recorded file choosers empties the
        // list, so each case counts its choosers from zero.
        m_dir.reset();
        UserDialogs::TakeFileChoosers();
    }

private slots:
    // Checks the tab title, both combo lists in order, the defaults shown on open, that the page
    // has an Undo button, and the DSC label with its mnemonic.
    void controlsAndLists() {
        Open(Settings());
        QCOMPARE(m_sheet->Tabs()->tabText(kOutputTab), QStringLiteral("Output"));
        QCOMPARE(Texts(Control<CChoiceCombo>("eodModeCombo")),
                 (QStringList{"Standard", "DOC EOD", "PJL EOD"}));
        QCOMPARE(Texts(Control<CChoiceCombo>("eodPositionCombo")),
                 (QStringList{"None", "Beginning", "End", "Both"}));
        // The defaults: 0 seconds, EOD at the end, to the printer.
        QCOMPARE(Edit("jobTimeoutEdit")->text(), QStringLiteral("0"));
        QCOMPARE(Control<CChoiceCombo>("eodPositionCombo")->currentText(), QStringLiteral("End"));
        QVERIFY(Radio("printerRadio")->isChecked());
        QVERIFY(Control<QCheckBox>("allowAppPostScriptCheck")->isChecked());
        QVERIFY(m_sheet->Page(kOutputTab)->UndoButton());
        // The & makes the b of Adobe the Alt mnemonic.
        QCOMPARE(Control<QCheckBox>("useDscCheck")->text(),
                 QStringLiteral("Use Ado&be Document Structuring Convention"));
    }

    // Each row names the radio to click, the two bytes it must leave in dmOutputEps and
    // dmOutputDestination, and whether the file name edit and Browse button are enabled.
    void outputChoiceSetsTwoBytesAndEnabling_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<int>("eps");
        QTest::addColumn<int>("destination");
        QTest::addColumn<bool>("fileControls");
        // Three choices map onto two bytes: EPS is eps 1 with destination 0, a device-dependent
        // file is eps 0 with destination 1, and the printer clears both.
        QTest::newRow("Encapsulated PostScript") << "epsRadio" << 1 << 0 << true;
        QTest::newRow("Device Dependent PS File") << "fileRadio" << 0 << 1 << true;
        QTest::newRow("To Printer") << "printerRadio" << 0 << 0 << false;
    }
    void outputChoiceSetsTwoBytesAndEnabling() {
        QFETCH(QString, radio);
        DriverSettings settings = Settings();
        // Starts from the other file choice, with a name kept throughout.
        settings.devMode.SetInt(Field::dmOutputEps, radio == "epsRadio" ? 0 : 1);
        // This name must survive every switch, including to the printer, where the file controls
        // are only disabled.
        settings.devMode.SetText(Field::dmOutputFileName, "/tmp/kept.ps");
        Open(settings);
        // qPrintable yields a pointer that lives until the end of the full expression, which is
        // long enough for the lookup.
        Radio(qPrintable(radio))->click();
        QTEST(int(Get(Field::dmOutputEps)), "eps");
        QTEST(int(Get(Field::dmOutputDestination)), "destination");
        QTEST(Edit("fileNameEdit")->isEnabled(), "fileControls");
        QTEST(Control<QPushButton>("browseButton")->isEnabled(), "fileControls");
        QCOMPARE(Record().GetText(Field::dmOutputFileName), std::string("/tmp/kept.ps"));
        // Shown again, the page reads the same choice back.
        QVERIFY(Leave());
        m_sheet->Tabs()->setCurrentIndex(kOutputTab);
        QVERIFY(Radio(qPrintable(radio))->isChecked());
    }

    // EPS with no file name keeps the user on the page with a warning and puts the focus in the
    // name edit. Choosing the printer removes the need for a name.
    void aFileNeedsANameToLeave() {
        Open(Settings());
        Radio("epsRadio")->click();
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, QStringLiteral("Null Output File Name"),
                      QStringLiteral("The output file name is invalid, please enter it..."));
        QVERIFY(Edit("fileNameEdit")->hasFocus());
        // Back to the printer: no name is needed.
        Radio("printerRadio")->click();
        QVERIFY(Leave());
    }

    void overwriteCheckAgainstRealFiles() {
        // QTemporaryDir adds six random characters to "/tmp/op". The path stays short because the
        // record's name holds at most 30 bytes: for example "/tmp/opAbCdEf/new.ps" is 20.
        QTemporaryDir shortDir(QStringLiteral("/tmp/op"));
        QVERIFY(shortDir.isValid());
        ::chmod(QFile::encodeName(shortDir.path()).constData(), 0755);
        const auto path = [&](const char* name) {
            return shortDir.filePath(QString::fromLatin1(name));
        };
        Open(Settings());
        Radio("fileRadio")->click();
        QLineEdit* edit = Edit("fileNameEdit");

        const QString missing = path("new.ps");
        // A name whose file does not exist is stored with no question asked. The check only looks
        // at the file and creates nothing, as the QFile::exists check confirms.
        TypeAndLeave(edit, missing);
        QCOMPARE(edit->text(), missing);
        QCOMPARE(Record().GetText(Field::dmOutputFileName), missing.toStdString());
        QVERIFY(!QFile::exists(missing));

        // Writes old.ps so the next typed name points at a real file.
        QFile existingFile(path("old.ps"));
        QVERIFY(existingFile.open(QIODevice::WriteOnly));
        existingFile.write("keep");
        existingFile.close();
        const QString existing = existingFile.fileName();
        const QString question =
            QStringLiteral("File \"%1\" already exists.\nDo you wish to overwrite it?")
                .arg(existing);
        // Queues the reply the next question box will receive.
        UserDialogs::SetNextAnswer(QMessageBox::No);
        TypeAndLeave(edit, existing);
        ExpectMessage(QMessageBox::Question, kTitle, question);
        // Answering No drops the typed name, and the edit shows the stored name, new.ps, again.
        QCOMPARE(edit->text(), missing); // the edit shows the stored name again
        UserDialogs::SetNextAnswer(QMessageBox::Yes);
        TypeAndLeave(edit, existing);
        ExpectMessage(QMessageBox::Question, kTitle, question);
        // Answering Yes stores the name of the existing file.
        QCOMPARE(edit->text(), existing);
        QCOMPARE(Record().GetText(Field::dmOutputFileName), existing.toStdString());

        // Each pair is a typed name and the warning it must raise: the folder itself, a path
        // through a missing subfolder, and a device file. After each one the edit falls back to
        // the stored old.ps.
        const QStringList refused[] = {
            {shortDir.path(), QStringLiteral("Access to %1 was denied.").arg(shortDir.path())},
            {path("none/a.ps"),
             QStringLiteral("%1 contains an invalid path.").arg(path("none/a.ps"))},
            {QStringLiteral("/dev/null"), QStringLiteral("Access to /dev/null was denied.")},
        };
        for (const QStringList& c : refused) {
            TypeAndLeave(edit, c[0]);
            ExpectMessage(QMessageBox::Warning, kTitle, c[1]);
            QCOMPARE(edit->text(), existing);
        }

        const QString readOnly = path("ro.ps");
        QFile readOnlyFile(readOnly);
        QVERIFY(readOnlyFile.open(QIODevice::WriteOnly));
        readOnlyFile.close();
        // Mode 0444 makes the file read-only; chmod returns 0 on success.
        QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0444), 0);
        {
            // The ordinary-user access lasts only until the closing brace, so the message check
            // below runs with the test's own access. If the switch cannot be made, QSKIP ends the
            // rest of this case.
            testing::FileAccessAsNobody nobody;
            if (!nobody.Active()) {
                QSKIP("cannot take an ordinary user's file access");
            }
            TypeAndLeave(edit, readOnly);
        }
        ExpectMessage(QMessageBox::Warning, kTitle,
                      QStringLiteral("Access to %1 was denied.").arg(readOnly));
        QCOMPARE(edit->text(), existing);

        // Emptied: cleared without a word; leaving then asks for a name.
        TypeAndLeave(edit, QString());
        QCOMPARE(Record().GetText(Field::dmOutputFileName), std::string());
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0);
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, QStringLiteral("Null Output File Name"),
                      QStringLiteral("The output file name is invalid, please enter it..."));
    }

    void typingStopsAtWhatTheRecordHolds() {
        // Overlays are on, so the disk edit is enabled for typing.
        Open(WithOverlay(1, "SYS:", ""));
        Radio("fileRadio")->click();
        QLineEdit* edit = Edit("fileNameEdit");
        // Of 35 letters typed, 30 are kept: the edit stops at the 30 bytes the record holds.
        Type(edit, QString(35, QLatin1Char('a')));
        QCOMPARE(edit->text(), QString(30, QLatin1Char('a')));
        const QString e = QStringLiteral("\u00e9");
        // In UTF-8 é takes two bytes. So 28 b's plus one é makes 30 bytes, and the second é, which
        // would make 32, is refused.
        Type(edit, QString(28, QLatin1Char('b')) + e + e);
        QCOMPARE(edit->text(), QString(28, QLatin1Char('b')) + e); // 30 bytes
        // The number fields stop at their widths too.
        Type(Edit("jobTimeoutEdit"), QStringLiteral("123456"));
        QCOMPARE(Edit("jobTimeoutEdit")->text(), QStringLiteral("1234"));
        Type(Edit("diskEdit"), QStringLiteral("DSK12:"));
        QCOMPARE(Edit("diskEdit")->text(), QStringLiteral("DSK12"));
        // Tabbing out of each edit commits it. The stored 1234 shows that the cut text, not the
        // typed one, is written.
        QTest::keyClick(Edit("diskEdit"), Qt::Key_Tab);
        Focus(Edit("jobTimeoutEdit"));
        QTest::keyClick(Edit("jobTimeoutEdit"), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmJobTimeout), 1234);
    }

    void chooserWithTheDefaultExtensionAndTheRecordsRoom() {
        QTemporaryDir shortDir(QStringLiteral("/tmp/oc"));
        QVERIFY(shortDir.isValid());
        const QString base = shortDir.path() + QLatin1Char('/');
        const QString e = QStringLiteral("\u00e9");
        // named(length, tail) pads with x's to exactly length characters. With base
        // "/tmp/ocAbCdEf/" at 14 characters, named(30, ".ps") has 13 x's. Characters equal bytes
        // only for ASCII: with é in the tail, 30 characters are 31 bytes.
        auto named = [&](int length, const QString& tail) {
            return base + QString(length - base.size() - tail.size(), QLatin1Char('x')) + tail;
        };
        Open(Settings());
        Radio("fileRadio")->click();
        QLineEdit* edit = Edit("fileNameEdit");
        QPushButton* browse = Control<QPushButton>("browseButton");

        // Typed without its extension: the chooser adds it.
        const QString thirty = named(30, QStringLiteral(".ps"));
        // The chooser's reply lacks ".ps"; the page adds the default suffix and so reaches the
        // 30-byte name.
        UserDialogs::SetNextFileName(thirty.chopped(3));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), thirty);
        QList<UserDialogs::Chooser> choosers = UserDialogs::TakeFileChoosers();
        QCOMPARE(choosers.size(), 1);
        // With no stored name, the chooser opens on the pattern rather than a file name.
        QCOMPARE(choosers[0].initialName, QStringLiteral("*.ps"));
        QCOMPARE(choosers[0].filter, QStringLiteral("PostScript Files (*.ps)"));
        QCOMPARE(choosers[0].defaultSuffix, QStringLiteral("ps"));

        const QString tooLongText = QStringLiteral(
            " is too long for the output file name: it holds 30 bytes at most, and a character "
            "outside plain ASCII takes two to four of them.");
        // Both names are 31 bytes, one by length and one through é. Each is refused with a
        // warning, and the edit keeps the earlier name.
        for (const QString& tooLong :
             {named(31, QStringLiteral(".ps")), named(30, e + QStringLiteral(".ps"))}) {
            UserDialogs::SetNextFileName(tooLong);
            QTest::mouseClick(browse, Qt::LeftButton);
            ExpectMessage(QMessageBox::Warning, kTitle, tooLong + tooLongText);
            QCOMPARE(edit->text(), thirty);
        }
        // 29 characters, 30 bytes: the limit exactly. The record holds the UTF-8 bytes.
        const QString accented = named(29, e + QStringLiteral(".ps")); // 30 bytes
        UserDialogs::SetNextFileName(accented);
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), accented);
        QCOMPARE(Record().GetText(Field::dmOutputFileName), accented.toUtf8().toStdString());

        // Encapsulated PostScript: its own filter and extension, from the stored name.
        Radio("epsRadio")->click();
        // In EPS mode "job" gets ".eps" instead of ".ps".
        UserDialogs::SetNextFileName(base + QStringLiteral("job"));
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(edit->text(), base + QStringLiteral("job.eps"));
        choosers = UserDialogs::TakeFileChoosers();
        // Four choosers since the last take: the two refused ones, the accented one and this one.
        // So index 3 is the EPS chooser, and it opened on the stored accented name.
        QCOMPARE(choosers.size(), 4);
        QCOMPARE(choosers[3].initialName, accented);
        QCOMPARE(choosers[3].filter, QStringLiteral("Encapsulaed Postscript Files (*.eps)"));
        QCOMPARE(choosers[3].defaultSuffix, QStringLiteral("eps"));
    }

    void overlayLeaveChecks_data() {
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("name");
        // Empty means leaving must succeed; "disk" or "file" names the field whose warning must
        // appear.
        QTest::addColumn<QString>("failing"); // "", "disk" or "file"
        QTest::newRow("DSK1: LOGO.PS") << "DSK1:"
                                       << "LOGO.PS"
                                       << "";
        QTest::newRow("SYS:") << "SYS:"
                              << "LOGO.PS"
                              << "";
        QTest::newRow("sys:") << "sys:"
                              << "LOGO.PS"
                              << "";
        QTest::newRow("XYZ not checked") << "XYZ"
                                         << "LOGO.PS"
                                         << "";
        QTest::newRow("empty name not checked") << "DSK:"
                                                << ""
                                                << "";
        // As the rows expect: a volume without its colon ("SYS") and a bare "DSK:" fail the disk
        // check, while "XYZ" and an empty file name pass. A space or two dots fail the file check.
        QTest::newRow("SYS") << "SYS"
                             << "LOGO.PS"
                             << "disk";
        QTest::newRow("DSK:") << "DSK:"
                              << "LOGO.PS"
                              << "disk";
        QTest::newRow("MY LOGO") << "SYS:"
                                 << "MY LOGO"
                                 << "file";
        QTest::newRow("A.B.C") << "DSK1:"
                               << "A.B.C"
                               << "file";
    }
    void overlayLeaveChecks() {
        QFETCH(QString, volume);
        QFETCH(QString, name);
        QFETCH(QString, failing);
        // The case is set on overlay 3 while the page shows overlay 1, so the leave check must
        // look past the overlay on screen.
        Open(WithOverlay(3, qPrintable(volume), qPrintable(name)));
        QCOMPARE(Get(Field::dmOverlayNumber), 1);
        if (failing.isEmpty()) {
            QVERIFY(Leave());
            return;
        }
        // On failure the page switches to overlay 3 and loads its number, disk and file texts, so
        // the user sees the entry to correct.
        QVERIFY(!Leave());
        // The failing overlay is shown, with the focus in the field to correct.
        QCOMPARE(Get(Field::dmOverlayNumber), 3);
        QCOMPARE(Edit("overlayNumberEdit")->text(), QStringLiteral("3"));
        QCOMPARE(Edit("diskEdit")->text(), volume);
        QCOMPARE(Edit("overlayFileEdit")->text(), name);
        if (failing == "disk") {
            ExpectMessage(QMessageBox::Warning, QStringLiteral("Invalid Overlay Disk Name"),
                          QStringLiteral("An overlay disk name is invalid, please reenter it..."));
            QVERIFY(Edit("diskEdit")->hasFocus());
        } else {
            ExpectMessage(QMessageBox::Warning, QStringLiteral("Invalid Overlay File Name"),
                          QStringLiteral("An overlay file name is invalid, please reenter it..."));
            QVERIFY(Edit("overlayFileEdit")->hasFocus());
        }
    }

    void correctedOverlayLetsThePageGo() {
        // "DSK:" on overlay 2 fails the disk check, as in the matching overlayLeaveChecks row.
        Open(WithOverlay(2, "DSK:", "LOGO"));
        QVERIFY(!Leave());
        UserDialogs::TakeShownMessages();
        TypeAndLeave(Edit("diskEdit"), QStringLiteral("DSK2:"));
        // After the failed leave, overlay 2 is on screen, so the corrected disk lands in slot 1.
        QCOMPARE(Record().GetText(Field::dmOverlayVolume, 1), std::string("DSK2:"));
        // A name typed but not yet left counts when the page is left.
        Type(Edit("overlayFileEdit"), QStringLiteral("LOGO.PS"));
        QVERIFY(Leave());
        QCOMPARE(Record().GetText(Field::dmOverlayName, 1), std::string("LOGO.PS"));
    }

    // Without a fixed disk the overlay controls cannot be reached, so nothing
    // behind them may keep the user on the page or block OK.
    void noFixedDiskWithABadOverlay() {
        // Overlay 2 carries a bad name plus Complex page settings. First 0 lies outside the 1 to
        // 99 range that complexToOddKeepsFirstAndCycle sees enforced.
        DriverSettings settings = WithOverlay(2, "DSK:", "MY LOGO");
        settings.devMode.SetInt(Field::dmHasFixedDisk, 0);
        settings.devMode.SetInt(Field::dmOverlayNumber, 2);
        settings.devMode.SetInt(Field::dmOverlayPages, 4, 1);
        settings.devMode.SetInt(Field::dmOverlayFirst, 0, 1);
        settings.devMode.SetInt(Field::dmOverlayCycle, 500, 1);
        Open(settings);
        QCheckBox* use = Control<QCheckBox>("useOverlaysCheck");
        // Without a fixed disk the box is unchecked and disabled, and dmUseOverlays reads 0
        // although the settings had 1.
        QVERIFY(!use->isChecked());
        QVERIFY(!use->isEnabled());
        QCOMPARE(Get(Field::dmUseOverlays), 0);
        for (const char* name :
             {"overlayNumberEdit", "diskEdit", "overlayFileEdit", "firstEdit", "cycleEdit"}) {
            QVERIFY2(!Edit(name)->isEnabled(), name);
        }
        QVERIFY(Leave());
        m_sheet->Tabs()->setCurrentIndex(kOutputTab);
        // OK has the focus before the click, so no field of the page holds it when the sheet
        // closes.
        m_sheet->OkButton()->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        // The overlay itself goes back as it came.
        QCOMPARE(Record().GetText(Field::dmOverlayName, 1), std::string("MY LOGO"));
        QCOMPARE(Get(Field::dmOverlayFirst, 1), 0);
    }

    void overlayNumberEditAndArrows() {
        DriverSettings settings = WithOverlay(1, "DSK1:", "ONE");
        // Overlay 1's disk is DSK1: and overlay 2's is DSK2:, so each step is visible in the disk
        // edit.
        settings.devMode.SetText(Field::dmOverlayVolume, "DSK2:", 1);
        Open(settings);
        QLineEdit* number = Edit("overlayNumberEdit");
        QLineEdit* disk = Edit("diskEdit");
        QCOMPARE(disk->text(), QStringLiteral("DSK1:"));
        // 9 shows overlay 1 and stores 1.
        TypeAndLeave(number, QStringLiteral("9"));
        QCOMPARE(Get(Field::dmOverlayNumber), 1);
        QCOMPARE(number->text(), QStringLiteral("1"));
        QCOMPARE(disk->text(), QStringLiteral("DSK1:"));
        // A Disk text still being typed belongs to the overlay it was typed for.
        Type(disk, QStringLiteral("DSK7:"));
        auto* arrows = Control<CUpDown>("overlayNumberArrows");
        QTest::mouseClick(arrows->UpArrow(), Qt::LeftButton);
        QCOMPARE(Get(Field::dmOverlayNumber), 2);
        QCOMPARE(number->text(), QStringLiteral("2"));
        QCOMPARE(disk->text(), QStringLiteral("DSK2:"));
        QCOMPARE(Record().GetText(Field::dmOverlayVolume, 0), std::string("DSK7:"));
        QTest::mouseClick(arrows->DownArrow(), Qt::LeftButton);
        // The second down arrow finds overlay 1 already shown and stays there. The disk edit now
        // shows the committed DSK7:.
        QTest::mouseClick(arrows->DownArrow(), Qt::LeftButton); // stays at 1
        QCOMPARE(Get(Field::dmOverlayNumber), 1);
        QCOMPARE(disk->text(), QStringLiteral("DSK7:"));
        // The Up key steps as the arrows do.
        Focus(number);
        QTest::keyClick(number, Qt::Key_Up);
        QCOMPARE(Get(Field::dmOverlayNumber), 2);
        // 9 typed and the page left at once: switching pages leaves the field
        // first, so overlay 1 is stored and shown, and the page may go.
        Type(number, QStringLiteral("9"));
        QVERIFY(Leave());
        QCOMPARE(Get(Field::dmOverlayNumber), 1);
        QCOMPARE(number->text(), QStringLiteral("1"));
    }

    void complexToOddKeepsFirstAndCycle() {
        DriverSettings settings = WithOverlay(2, "SYS:", "LOGO");
        settings.devMode.SetInt(Field::dmOverlayNumber, 2);
        // dmOverlayPages 4 is what checks Complex on opening; Odd Pages writes 2.
        settings.devMode.SetInt(Field::dmOverlayPages, 4, 1);
        settings.devMode.SetInt(Field::dmOverlayFirst, 5, 1);
        settings.devMode.SetInt(Field::dmOverlayCycle, 7, 1);
        Open(settings);
        QVERIFY(Radio("complexRadio")->isChecked());
        QVERIFY(Edit("firstEdit")->isEnabled());
        QVERIFY(Control<CUpDown>("cycleArrows")->isEnabled());
        // Leaving Complex disables First and Cycle but keeps 5 and 7 in the edit and the record.
        Radio("oddPagesRadio")->click();
        QCOMPARE(Get(Field::dmOverlayPages, 1), 2);
        QVERIFY(!Radio("complexRadio")->isChecked());
        QVERIFY(!Edit("firstEdit")->isEnabled());
        QVERIFY(!Edit("cycleEdit")->isEnabled());
        QVERIFY(!Control<CUpDown>("firstArrows")->isEnabled());
        QCOMPARE(Edit("firstEdit")->text(), QStringLiteral("5"));
        QCOMPARE(Get(Field::dmOverlayFirst, 1), 5);
        QCOMPARE(Get(Field::dmOverlayCycle, 1), 7);
        // Back to Complex: First and Cycle by typing and by arrows.
        Radio("complexRadio")->click();
        QCOMPARE(Get(Field::dmOverlayPages, 1), 4);
        TypeAndLeave(Edit("firstEdit"), QStringLiteral("12"));
        QCOMPARE(Get(Field::dmOverlayFirst, 1), 12);
        // One step of the up arrow takes Cycle from 7 to 8.
        QTest::mouseClick(Control<CUpDown>("cycleArrows")->UpArrow(), Qt::LeftButton);
        QCOMPARE(Get(Field::dmOverlayCycle, 1), 8);
        // Page writes dmOverlayMapToPage 1 and Sheet writes 0.
        Radio("pageRadio")->click();
        QCOMPARE(Get(Field::dmOverlayMapToPage, 1), 1);
        Radio("sheetRadio")->click();
        QCOMPARE(Get(Field::dmOverlayMapToPage, 1), 0);
        // First out of range while Complex: the range check keeps the page.
        Type(Edit("firstEdit"), QStringLiteral("0"));
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, kTitle,
                      QStringLiteral("Please enter an integer between 1 and 99."));
    }

    // Fixed disk on and overlays off by default: the box is enabled, the overlay controls are not.
    // Clicking writes 1 or 0 and switches them, with All Pages still keeping First and Cycle off.
    void useOverlaysSwitchesTheOverlayControls() {
        Open(Settings());
        QCheckBox* use = Control<QCheckBox>("useOverlaysCheck");
        QVERIFY(use->isEnabled());
        QVERIFY(!Edit("diskEdit")->isEnabled());
        QVERIFY(!Radio("allPagesRadio")->isEnabled());
        use->click();
        QCOMPARE(Get(Field::dmUseOverlays), 1);
        QVERIFY(Edit("diskEdit")->isEnabled());
        QVERIFY(Radio("allPagesRadio")->isEnabled());
        QVERIFY(Control<CUpDown>("overlayNumberArrows")->isEnabled());
        QVERIFY(!Edit("firstEdit")->isEnabled()); // All Pages: no First and Cycle
        use->click();
        QCOMPARE(Get(Field::dmUseOverlays), 0);
        QVERIFY(!Edit("overlayNumberEdit")->isEnabled());
    }

    void jobTimeoutEodAndOptions() {
        DriverSettings settings = Settings();
        // 7 has no item in a three-item list. The combo shows the first item, and the record keeps
        // 7 until the user acts.
        settings.devMode.SetInt(Field::dmEodMode, 7); // no such item
        Open(settings);
        CChoiceCombo* mode = Control<CChoiceCombo>("eodModeCombo");
        QCOMPARE(mode->currentText(), QStringLiteral("Standard"));
        QCOMPARE(Get(Field::dmEodMode), 7); // shown, not written
        // A value not in the list leaves the selection as it was.
        mode->setCurrentIndex(2);
        Record().SetInt(Field::dmEodMode, 9);
        QVERIFY(Leave());
        m_sheet->Tabs()->setCurrentIndex(kOutputTab);
        QCOMPARE(mode->currentText(), QStringLiteral("PJL EOD"));
        // Tabbing through writes the shown value.
        Focus(mode);
        // Tabbing out writes the shown index 2, replacing the 9.
        QTest::keyClick(mode, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmEodMode), 2);
        CChoiceCombo* position = Control<CChoiceCombo>("eodPositionCombo");
        // setCurrentIndex alone does not emit Qt's activated signal, so it is emitted by hand as a
        // user's pick would.
        position->setCurrentIndex(3);
        emit position->activated(3);
        QCOMPARE(Get(Field::dmEodPosition), 3);

        TypeAndLeave(Edit("jobTimeoutEdit"), QStringLiteral("300"));
        QCOMPARE(Get(Field::dmJobTimeout), 300);
        // 300 is stored. 3001 is above 3000, "ten" is not an integer, and 3000 itself is accepted.
        Type(Edit("jobTimeoutEdit"), QStringLiteral("3001"));
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, kTitle,
                      QStringLiteral("Please enter an integer between 0 and 3000."));
        Type(Edit("jobTimeoutEdit"), QStringLiteral("ten"));
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, kTitle, QStringLiteral("Please enter an integer."));
        Type(Edit("jobTimeoutEdit"), QStringLiteral("3000"));
        QVERIFY(Leave());
        QCOMPARE(Get(Field::dmJobTimeout), 3000);

        m_sheet->Tabs()->setCurrentIndex(kOutputTab);
        // DSC starts off and becomes 1; application PostScript starts on and becomes 0.
        Control<QCheckBox>("useDscCheck")->click();
        QCOMPARE(Get(Field::dmUseDsc), 1);
        Control<QCheckBox>("allowAppPostScriptCheck")->click();
        QCOMPARE(Get(Field::dmAllowAppPostScript), 0);
    }

    void undoTakesBackItsFieldsWithTheAccountingTexts() {
        DriverSettings settings = WithOverlay(4, "DSK4:", "FOUR");
        settings.devMode.SetText(Field::dmAuthor, "Ann");
        Open(settings);
        // A copy of the record as the sheet received it, used as the baseline for Undo.
        const DriverDevMode received = m_app.ReceivedRecord();
        // Edited on the Settings page and here.
        Record().SetText(Field::dmAuthor, "Bob");
        Record().SetText(Field::dmHost, "host");
        Record().SetText(Field::dmChargeNumber, "42");
        Radio("epsRadio")->click();
        TypeAndLeave(Edit("jobTimeoutEdit"), QStringLiteral("60"));
        TypeAndLeave(Edit("overlayNumberEdit"), QStringLiteral("4"));
        TypeAndLeave(Edit("diskEdit"), QStringLiteral("SYS:"));
        Radio("complexRadio")->click();
        Control<QCheckBox>("useDscCheck")->click();
        // dmScaling is another page's field, so Undo must leave 55 in place.
        Record().SetInt(Field::dmScaling, 55); // another page's field

        QTest::mouseClick(m_sheet->Page(kOutputTab)->UndoButton(), Qt::LeftButton);
        // Each field in kOutputUndoFields must match the received bytes exactly. The field's spec
        // name labels a failure.
        for (Field field : kOutputUndoFields) {
            const auto bytes = Record().FieldBytes(field);
            const auto want = received.FieldBytes(field);
            QVERIFY2(std::equal(bytes.begin(), bytes.end(), want.begin(), want.end()),
                     SpecOf(field).name.data());
        }
        QCOMPARE(Get(Field::dmScaling), 55);
        // The controls reload as well: printer, timeout 0, overlay 1 and DSC off, although overlay
        // 4 was typed.
        QVERIFY(Radio("printerRadio")->isChecked());
        QCOMPARE(Edit("jobTimeoutEdit")->text(), QStringLiteral("0"));
        QCOMPARE(Edit("overlayNumberEdit")->text(), QStringLiteral("1"));
        QVERIFY(!Control<QCheckBox>("useDscCheck")->isChecked());
    }

    // Enter in a field commits it and keeps the sheet open; anywhere else it accepts.
    void enterCommitsAFieldAndAcceptsElsewhere() {
        Open(WithOverlay(1, "SYS:", "A"));
        QLineEdit* disk = Edit("diskEdit");
        // Return in the disk edit commits DSK3: to slot 0, overlay 1, and the sheet stays open
        // with the focus in place.
        Type(disk, QStringLiteral("DSK3:"));
        QTest::keyClick(disk, Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(disk->hasFocus());
        QCOMPARE(Record().GetText(Field::dmOverlayVolume, 0), std::string("DSK3:"));

        QCheckBox* dsc = Control<QCheckBox>("useDscCheck");
        Focus(dsc);
        // On the checkbox, Return accepts the sheet, which hides it.
        QTest::keyClick(dsc, Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }

    // A page never shown sends its bytes back as they came, even ones it
    // would put right when shown.
    void aPageNeverShownChangesNothing() {
        DriverSettings settings = Settings(false);
        // Overlays on with no fixed disk and overlay 9 are values the page corrects once shown.
        settings.devMode.SetInt(Field::dmOverlayNumber, 9);
        settings.devMode.SetInt(Field::dmUseOverlays, 1);
        // OpenSheet, unlike Open, is followed straight away by the About tab, so the Output page
        // is never shown before OK.
        OpenSheet(settings);
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        m_sheet->OkButton()->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        // The whole record must equal what was received, with 9 and 1 sent back untouched.
        QVERIFY(Record() == m_app.ReceivedRecord());
        // Shown, the page puts both right.
        Open(settings);
        QCOMPARE(Get(Field::dmOverlayNumber), 1);
        QCOMPARE(Get(Field::dmUseOverlays), 0);
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // Widget tests need a QApplication before any widget is built.
    QApplication app(argc, argv);
    orvante::OutputPageTest test;
    // qExec runs every private slot, once per _data row where one exists, and returns 0 only if
    // all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "OutputPageTest.moc"

// The real Multiple Images page in the real sheet, offscreen: typing into its
// numeric fields, the leave check, the logical size per paper source, the box
// and what it enables, Undo, the Enter key, values no list offers surviving,
// and the preview following the grid.
#include "job/PreviewPane.h"
#include "link/DriverUIApp.h"
#include "model/RecordDump.h"
#include "paper/MultiImage.h"
#include "paper/PaperPage.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace orvante {
namespace {

using Typed = QList<QPair<QString, QString>>; // field's object name, text typed

// The driver defaults with the printer's grid switched on.
DriverSettings GridOn() {
    // Drives the real property sheet offscreen with the Paper, Multiple Images and About pages,
    // through the fixture's Open, Type, TypeAndLeave, Pick, ShowTab and PressOk helpers. After
    // each step it checks the shared record. Most cases open with GridOn so that the page's
    // controls start enabled. Record comparisons go through DiffRecords joined by Lines, which
    // must come out empty to show that only the expected fields changed. Messages raised by the
    // leave check are read back with UserDialogs::TakeShownMessages and compared by text and
    // caption.
    DriverSettings settings = MakeDriverDefaultSettings();
    // The flag 1 with layout mode 2 is the same pair that ticking the box writes, and 1 is the
    // only flag value that enables the page's controls.
    settings.devMode.SetInt(Field::dmNupByPrinter, 1);
    settings.devMode.SetInt(Field::dmLayoutMode, 2);
    return settings;
}

// Joining the lines of DiffRecords makes a failing QCOMPARE print every differing field; an empty
// string means the records match.
QString Lines(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) {
        joined << QString::fromStdString(line);
    }
    return joined.join(QLatin1Char('\n'));
}

} // namespace

class MultiImagePageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    // The About tab gives the tests a page to leave to, and the Paper page lets them change the
    // paper source.
    MultiImagePageTest()
        : PageTestFixture(kMultiImageTab, CatalogOf<CPaperPage, CMultiImage, CAboutPg>()) {}

private:
    QCheckBox* NupBox() const { return Control<QCheckBox>(QStringLiteral("nupCheck")); }

private slots:
    // Every field gets the same five texts, stored by the leading-integer rule: "8x" stores 8,
    // "ab" and "" store 0, and "-3" is kept as it is. The rows after the loop show each field's
    // typing width. Rows and cols take 2 characters, the spacings, first and last take 5, and the
    // border takes 4.
    void typedTextIsStoredOnLeaving_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown"); // what the typing limit lets in
        QTest::addColumn<int>("stored");
        const struct {
            const char* edit;
            Field field;
        } fields[] = {
            {"rowsEdit", Field::dmNumberOfRows},      {"colsEdit", Field::dmNumberOfCols},
            {"rowSpacingEdit", Field::dmRowSpacing},  {"colSpacingEdit", Field::dmColSpacing},
            {"firstEdit", Field::dmPageRangeFirst},   {"lastEdit", Field::dmPageRangeLast},
            {"borderEdit", Field::dmBorderThickness},
        };
        for (const auto& f : fields) {
            const auto row = [&](const char* what, const char* typed, const char* shown,
                                 int stored) {
                QTest::addRow("%s %s", f.edit, what)
                    << f.edit << int(f.field) << typed << shown << stored;
            };
            row("letters", "ab", "ab", 0);
            row("zero", "0", "0", 0);
            row("negative", "-3", "-3", -3);
            row("digits then letters", "8x", "8x", 8);
            row("empty", "", "", 0);
        }
        // Typing stops at each field's width.
        QTest::newRow("rows: 2 characters") << "rowsEdit" << int(Field::dmNumberOfRows) << "123"
                                            << "12" << 12;
        // The cut text "ab" has no leading digit, so 0 is stored.
        QTest::newRow("cols: abc is cut to ab") << "colsEdit" << int(Field::dmNumberOfCols) << "abc"
                                                << "ab" << 0;
        QTest::newRow("row spacing: 5 characters")
            << "rowSpacingEdit" << int(Field::dmRowSpacing) << "123456"
            << "12345" << 12345;
        QTest::newRow("first: 5 characters")
            << "firstEdit" << int(Field::dmPageRangeFirst) << "abcdef"
            << "abcde" << 0;
        // 32766 fits within the five characters and is stored whole.
        QTest::newRow("last: 32766") << "lastEdit" << int(Field::dmPageRangeLast) << "32766"
                                     << "32766" << 32766;
        QTest::newRow("border: 4 characters")
            << "borderEdit" << int(Field::dmBorderThickness) << "72001"
            << "7200" << 7200;
    }
    // The shown column differs from the typed one only where the field's length limit cut the
    // typing.
    void typedTextIsStoredOnLeaving() {
        QFETCH(QString, edit);
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        const DriverSettings arrived = GridOn();
        Open(arrived);
        QLineEdit* box = Edit(edit);
        Type(box, typed);
        QCOMPARE(box->text(), shown);
        // Comparing against the arrival record shows that typing alone writes nothing.
        QCOMPARE(Record(), arrived.devMode); // nothing written while typing
        // Tab leaves the field, and leaving is what stores its text.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(Get(Field(field)), stored);
        DriverDevMode expected = arrived.devMode;
        expected.SetInt(Field(field), stored);
        // The diff is empty only if the field just left is the sole change.
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
        UserDialogs::TakeShownMessages(); // leaving the page is not part of this case
    }

    // The rows show that the check follows the page's field order, not the order of typing. Cols
    // is checked before rows, col spacing before row spacing, row spacing before first, and first
    // before last. The rows also show that an out-of-range value blocks both a tab switch and OK.
    // "every bound" places each field exactly on a limit and passes.
    void leavingChecksTheFieldsInOrder_data() {
        QTest::addColumn<Typed>("typed");
        QTest::addColumn<bool>("byOk");
        QTest::addColumn<QString>("message"); // empty: the page is left
        QTest::addColumn<QString>("focus");
        const QString oneToTen = QStringLiteral("Please enter an integer between 1 and 10.");
        const QString notANumber = QStringLiteral("Please enter an integer.");
        QTest::newRow("rows 0") << Typed{{"rowsEdit", "0"}} << false << oneToTen << "rowsEdit";
        QTest::newRow("rows 0, by OK")
            << Typed{{"rowsEdit", "0"}} << true << oneToTen << "rowsEdit";
        QTest::newRow("rows abc") << Typed{{"rowsEdit", "ab"}} << false << notANumber << "rowsEdit";
        QTest::newRow("cols before rows")
            << Typed{{"rowsEdit", "0"}, {"colsEdit", "11"}} << false << oneToTen << "colsEdit";
        QTest::newRow("col spacing before row spacing")
            << Typed{{"rowSpacingEdit", "x"}, {"colSpacingEdit", "-1"}} << false
            << "Please enter an integer between 0 and 32766."
            << "colSpacingEdit";
        QTest::newRow("row spacing before first")
            << Typed{{"firstEdit", "0"}, {"rowSpacingEdit", "32767"}} << false
            << "Please enter an integer between 0 and 32766."
            << "rowSpacingEdit";
        QTest::newRow("first before last")
            << Typed{{"lastEdit", "0"}, {"firstEdit", ""}} << true << notANumber << "firstEdit";
        QTest::newRow("last 0") << Typed{{"lastEdit", "0"}} << false
                                << "Please enter an integer between 1 and 32766."
                                << "lastEdit";
        QTest::newRow("border 7201") << Typed{{"borderEdit", "7201"}} << false
                                     << "Please enter an integer between 0 and 7200."
                                     << "borderEdit";
        QTest::newRow("first above last is accepted")
            << Typed{{"firstEdit", "900"}, {"lastEdit", "2"}} << false << QString() << QString();
        QTest::newRow("every bound")
            << Typed{{"rowsEdit", "10"},          {"colsEdit", "1"},      {"rowSpacingEdit", "0"},
                     {"colSpacingEdit", "32766"}, {"firstEdit", "32766"}, {"lastEdit", "1"},
                     {"borderEdit", "7200"}}
            << true << QString() << QString();
    }
    void leavingChecksTheFieldsInOrder() {
        QFETCH(Typed, typed);
        QFETCH(bool, byOk);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Open(GridOn());
        for (const auto& [edit, text] : typed) {
            // Each text is typed and left, so it is stored before the check runs.
            TypeAndLeave(Edit(edit), text);
        }
        // The typed values are in the record already, in range or not.
        const DriverDevMode typedRecord = Record();
        // With byOk set, OK closes the sheet on success; without it, the user switches to About.
        if (byOk) {
            PressOk();
        } else {
            ShowTab(kAboutTab);
        }
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        if (message.isEmpty()) {
            QCOMPARE(shown.size(), 0);
            // With no message, OK hides the sheet while the tab switch keeps it visible, on About.
            QCOMPARE(m_sheet->isVisible(), !byOk);
            QCOMPARE(m_sheet->ActiveIndex(), byOk ? kMultiImageTab : kAboutTab);
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].text, message);
            QCOMPARE(shown[0].caption, QStringLiteral("ORVANTE Printer Driver"));
            QVERIFY(m_sheet->isVisible());
            // A failed check keeps the sheet on this page.
            QCOMPARE(m_sheet->ActiveIndex(), kMultiImageTab);
            // QTRY_COMPARE keeps processing events until the focus reaches the failing field or
            // the wait runs out.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(Edit(focus)));
        }
        // The check only reads the texts; it neither copies nor clamps anything into the record.
        QCOMPARE(Record(), typedRecord); // the check copies nothing
    }

    // A number typed and not yet left counts when the user goes to another
    // tab or presses OK with the mouse.
    void aTypedNumberCountsWhenTheUserMovesOn_data() {
        QTest::addColumn<bool>("byOk");
        QTest::newRow("another tab") << false;
        QTest::newRow("OK") << true;
    }
    void aTypedNumberCountsWhenTheUserMovesOn() {
        QFETCH(bool, byOk);
        Open(GridOn());
        // The text is typed but the field is never left, so the 6 can only be stored by the click
        // that follows.
        Type(Edit("colsEdit"), "6");
        if (byOk) {
            QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
            // Accepted also shows that 6 passed the cols check of 1 to 10.
            QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        } else {
            QTabBar* tabs = m_sheet->Tabs()->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(kAboutTab).center());
            QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
        }
        QCOMPARE(Get(Field::dmNumberOfCols), 6);
    }

    // The arrows and the Up and Down keys step within the field's range; the
    // number counts once the field is left, as a typed one does.
    void arrowsStepWithinTheRange() {
        Open(GridOn());
        QLineEdit* rows = Edit("rowsEdit");
        // The rows field's Up arrow is reached through the CUpDown companion named rowsArrows.
        QToolButton* up = Control<CUpDown>("rowsArrows")->UpArrow();
        QVERIFY(up);
        for (int i = 0; i < 12; ++i) {
            up->click();
        }
        // Twelve clicks stop at 10, the top of the rows range.
        QCOMPARE(rows->text(), QStringLiteral("10"));
        // Clicking the arrow gives the focus to the rows field.
        QVERIFY(rows->hasFocus());
        // The record still holds GridOn's value, because a stepped number, like a typed one, is
        // stored only when the field is left.
        QCOMPARE(Get(Field::dmNumberOfRows), 1);
        QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(rows->text(), QStringLiteral("9"));
        QTest::keyClick(rows, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmNumberOfRows), 9);
        QLineEdit* border = Edit("borderEdit");
        Focus(border);
        QTest::keyClick(border, Qt::Key_Down);
        // Down never takes the border below its lower bound of 0.
        QCOMPARE(border->text(), QStringLiteral("0"));
    }

    // Fields the box disables are still checked; the focus goes to the box,
    // which the user ticks to mend the field.
    void disabledFieldsAreStillChecked() {
        // The plain defaults leave the box unticked, so the rows field is disabled even though its
        // 0 fails the check.
        DriverSettings arrived = MakeDriverDefaultSettings();
        arrived.devMode.SetInt(Field::dmNumberOfRows, 0);
        Open(arrived);
        QVERIFY(!Edit("rowsEdit")->isEnabled());
        PressOk();
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Please enter an integer between 1 and 10."));
        QVERIFY(m_sheet->isVisible());
        // The disabled field cannot take the focus, so the box gets it instead.
        QTRY_VERIFY(NupBox()->hasFocus());
        // Space ticks the box and enables the rows field again, so the 0 can be mended.
        QTest::keyClick(NupBox(), Qt::Key_Space);
        QVERIFY(Edit("rowsEdit")->isEnabled());
        TypeAndLeave(Edit("rowsEdit"), "2");
        PressOk();
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        QCOMPARE(Get(Field::dmNumberOfRows), 2);
    }

    // Slot 1 holds 5, shown as Legal, and slot 7 holds 9, shown as A4. Source 300 has no slot, so
    // the list's first entry, Letter, is shown and a pick writes nothing.
    void logicalSizeFollowsTheSource_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("written");
        QTest::newRow("upper tray") << 1 << "Legal 8 1/2 x 14 in" << true;
        QTest::newRow("match paper size") << 7 << "A4 210 x 297 mm" << true;
        QTest::newRow("source 300: no slot") << 300 << "Letter 8 1/2 x 11 in" << false;
    }
    void logicalSizeFollowsTheSource() {
        QFETCH(int, source);
        QFETCH(QString, shown);
        QFETCH(bool, written);
        DriverSettings arrived = GridOn();
        arrived.devMode.SetInt(Field::dmDefaultSource, source);
        arrived.devMode.SetInt(Field::dmSourceLogicalSize, 5, 1);
        arrived.devMode.SetInt(Field::dmSourceLogicalSize, 9, 7);
        Open(arrived);
        CChoiceCombo* sizes = Combo("logicalSizeCombo");
        // The list holds fifteen sizes, with Letter first and A5 last.
        QCOMPARE(sizes->count(), 15);
        QCOMPARE(sizes->itemText(0), QStringLiteral("Letter 8 1/2 x 11 in"));
        QCOMPARE(sizes->itemText(14), QStringLiteral("A5 148 x 210 mm"));
        QCOMPARE(sizes->currentText(), shown);
        // Tabbing through shows and writes nothing new.
        Focus(sizes);
        QTest::keyClick(sizes, Qt::Key_Tab);
        // Tabbing through the combo writes nothing, not even the entry it shows.
        QCOMPARE(Record(), arrived.devMode);

        Pick(sizes, QStringLiteral("Envelope #10 4 1/8 x 9 1/2"));
        DriverDevMode expected = arrived.devMode;
        if (written) {
            // The pick stores 20 in the slot numbered by the source, and only there.
            expected.SetInt(Field::dmSourceLogicalSize, 20, static_cast<std::size_t>(source));
        }
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
    }

    // The Multiple Images page follows a source changed on the Paper page. It shows slot 1 after
    // Upper Tray is picked, and its next pick writes slot 1 while slot 7 keeps 9.
    void anotherSourceOnThePaperPageShowsItsSize() {
        DriverSettings arrived = GridOn();
        arrived.devMode.SetInt(Field::dmDefaultSource, 7);
        arrived.devMode.SetInt(Field::dmSourcePaperSize, 1, 1);
        arrived.devMode.SetInt(Field::dmSourceLogicalSize, 5, 1);
        arrived.devMode.SetInt(Field::dmSourceLogicalSize, 9, 7);
        Open(arrived);
        QCOMPARE(Combo("logicalSizeCombo")->currentText(), QStringLiteral("A4 210 x 297 mm"));
        ShowTab(kPaperTab);
        Pick(m_sheet->Page(kPaperTab)->findChild<CChoiceCombo*>("sourceCombo"),
             QStringLiteral("Upper Tray"));
        QCOMPARE(Get(Field::dmDefaultSource), 1);
        ShowTab(kMultiImageTab);
        QCOMPARE(Combo("logicalSizeCombo")->currentText(), QStringLiteral("Legal 8 1/2 x 14 in"));
        Pick(Combo("logicalSizeCombo"), QStringLiteral("A5 148 x 210 mm"));
        // A5 is stored as 11 in the new source's slot.
        QCOMPARE(Get(Field::dmSourceLogicalSize, 1), 11);
        QCOMPARE(Get(Field::dmSourceLogicalSize, 7), 9);
    }

    void theBoxWritesTwoBytesAndEnablesThePage() {
        const DriverSettings arrived = MakeDriverDefaultSettings();
        Open(arrived);
        // Each widget in this list is enabled only while the box holds the value 1. The box
        // itself, the preview group and the Undo button stay enabled in both states, as the check
        // below asserts.
        const QList<QWidget*> governed = {
            Control<QGroupBox>("numberUpGroup"),
            Control<QGroupBox>("pageLayoutGroup"),
            Control<QGroupBox>("pageRangeGroup"),
            Control<QLabel>("rowsLabel"),
            Control<QLabel>("pageOrderLabel"),
            Control<QLabel>("firstLabel"),
            Edit("rowsEdit"),
            Edit("colsEdit"),
            Edit("rowSpacingEdit"),
            Edit("colSpacingEdit"),
            Edit("firstEdit"),
            Edit("lastEdit"),
            Edit("borderEdit"),
            Combo("pageOrderCombo"),
            Combo("logicalSizeCombo"),
            Control<QCheckBox>("scaleToFitCheck"),
            Control<CUpDown>("rowsArrows")->UpArrow(),
        };
        const auto enabled = [&](bool on) {
            for (QWidget* widget : governed) {
                QVERIFY2(widget->isEnabled() == on, qPrintable(widget->objectName()));
            }
            QVERIFY(NupBox()->isEnabled());
            QVERIFY(Control<QGroupBox>("previewBox")->isEnabled());
            QVERIFY(Control<QPushButton>("undoButton")->isEnabled());
        };
        QVERIFY(!NupBox()->isChecked());
        enabled(false);
        // Only the first byte of each field is read, because ticking the box writes exactly those
        // two bytes.
        const auto bytes = [&] {
            return QPair<int, int>(Record().FieldBytes(Field::dmNupByPrinter)[0],
                                   Record().FieldBytes(Field::dmLayoutMode)[0]);
        };
        NupBox()->click();
        QCOMPARE(bytes(), (QPair<int, int>(1, 2)));
        enabled(true);
        DriverDevMode expected = arrived.devMode;
        SetNupByPrinter(expected, true);
        // The diff shows that ticking changes only the flag and the layout mode.
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
        NupBox()->click();
        QCOMPARE(bytes(), (QPair<int, int>(0, 0)));
        enabled(false);
        // Unticking brings back the arrival record exactly.
        QCOMPARE(Record(), arrived.devMode);

        // Only 1 enables the controls; a 2 from the driver shows the box
        // ticked and is kept until the box is clicked.
        Record().SetInt(Field::dmNupByPrinter, 2);
        // Leaving the page and coming back activates it again, so it rereads the 2 just placed in
        // the record.
        ShowTab(kAboutTab);
        ShowTab(kMultiImageTab);
        QVERIFY(NupBox()->isChecked());
        enabled(false);
        // Showing the page leaves the 2 as it is.
        QCOMPARE(Get(Field::dmNupByPrinter), 2);
    }

    void undoTakesBackExactlyItsFields() {
        DriverSettings arrived = GridOn();
        DriverDevMode& r = arrived.devMode;
        // The page's fields and the spare fields get distinct values from 2 to 14, in the order
        // listed. Every logical slot holds its own index, and the source is 1.
        int value = 2;
        for (Field field :
             {Field::dmNumberOfRows, Field::dmNumberOfCols, Field::dmRowSpacing,
              Field::dmColSpacing, Field::dmPageRangeFirst, Field::dmPageRangeLast,
              Field::dmBorderThickness, Field::dmPageOrder, Field::dmSpare509, Field::dmSpare511,
              Field::dmSpare513, Field::dmSpare515, Field::dmSpare517}) {
            r.SetInt(field, value++);
        }
        for (std::size_t slot = 0; slot < 29; ++slot) {
            r.SetInt(Field::dmSourceLogicalSize, static_cast<int>(slot), slot);
        }
        r.SetInt(Field::dmDefaultSource, 1);
        Open(arrived);

        // The user's changes on the page...
        NupBox()->click();
        // Two clicks leave the box ticked again, with the controls enabled for the edits that
        // follow.
        NupBox()->click();
        Control<QCheckBox>("scaleToFitCheck")->click();
        Pick(Combo("pageOrderCombo"), QStringLiteral("Up Left"));
        Pick(Combo("logicalSizeCombo"), QStringLiteral("A5 148 x 210 mm"));
        for (const char* edit : {"rowsEdit", "colsEdit", "rowSpacingEdit", "colSpacingEdit",
                                 "firstEdit", "lastEdit", "borderEdit"}) {
            TypeAndLeave(Edit(edit), "7");
        }
        NupBox()->click(); // off: the layout mode goes to 0
        // ...and elsewhere: the paper source, another logical slot, the spare
        // fields and a field of no page.
        Record().SetInt(Field::dmDefaultSource, 7);
        Record().SetInt(Field::dmSourceLogicalSize, 20, 28);
        for (Field field : {Field::dmSpare509, Field::dmSpare511, Field::dmSpare513,
                            Field::dmSpare515, Field::dmSpare517}) {
            Record().SetInt(field, -1);
        }
        Record().SetInt(Field::dmCopies, 12);
        // Layout mode 0 confirms that the last box click reached the record before Undo.
        QCOMPARE(Get(Field::dmLayoutMode), 0);

        Control<QPushButton>("undoButton")->click();
        DriverDevMode expected = arrived.devMode;
        expected.SetInt(Field::dmDefaultSource, 7);
        expected.SetInt(Field::dmCopies, 12);
        // The empty diff means Undo restored the flag, the layout mode, the page order, every
        // number field, the spare fields and all the logical slots.
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
        // The page shows what came back.
        QVERIFY(NupBox()->isChecked());
        // Rows came back as 2 and border as 8, the first and seventh values given out in the loop
        // above.
        QCOMPARE(Edit("rowsEdit")->text(), QStringLiteral("2"));
        QCOMPARE(Edit("borderEdit")->text(), QStringLiteral("8"));
        QVERIFY(!Control<QCheckBox>("scaleToFitCheck")->isChecked());
        QCOMPARE(Combo("logicalSizeCombo")->currentText(),
                 QStringLiteral("Executive 7 1/4 x 10 1/2 in"));
        // The restored flag is 1, so the controls are enabled again.
        QVERIFY(Edit("rowsEdit")->isEnabled());
    }

    // Enter in "Number of Rows" stores it and goes to "Number of Cols", and
    // back; in the other fields it stores and stays.
    void enterMovesBetweenRowsAndCols() {
        const DriverSettings arrived = GridOn();
        Open(arrived);
        QLineEdit* rows = Edit("rowsEdit");
        QLineEdit* cols = Edit("colsEdit");
        Type(rows, "3");
        // Return stores the typed 3 and moves the focus to Cols.
        QTest::keyClick(rows, Qt::Key_Return);
        QVERIFY(cols->hasFocus());
        QCOMPARE(Get(Field::dmNumberOfRows), 3);
        // Selecting all makes the typed 4 replace the text already shown.
        cols->selectAll();
        QTest::keyClicks(cols, "4");
        QTest::keyClick(cols, Qt::Key_Return);
        QVERIFY(rows->hasFocus());
        QCOMPARE(Get(Field::dmNumberOfCols), 4);
        QTest::keyClick(rows, Qt::Key_Return);
        QVERIFY(cols->hasFocus());
        for (const char* name :
             {"rowSpacingEdit", "colSpacingEdit", "firstEdit", "lastEdit", "borderEdit"}) {
            QLineEdit* edit = Edit(name);
            Type(edit, "5");
            QTest::keyClick(edit, Qt::Key_Return);
            // Return in the other fields stores the value and keeps the focus in place.
            QVERIFY2(edit->hasFocus(), name);
        }
        for (const char* name : {"pageOrderCombo", "logicalSizeCombo"}) {
            Focus(Combo(name));
            QTest::keyClick(Combo(name), Qt::Key_Return);
            QVERIFY2(Combo(name)->hasFocus(), name);
        }
        DriverDevMode expected = arrived.devMode;
        expected.SetInt(Field::dmNumberOfRows, 3);
        expected.SetInt(Field::dmNumberOfCols, 4);
        for (Field field : {Field::dmRowSpacing, Field::dmColSpacing, Field::dmPageRangeFirst,
                            Field::dmPageRangeLast, Field::dmBorderThickness}) {
            expected.SetInt(field, 5);
        }
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
        // Enter never closes the sheet from this page.
        QVERIFY(m_sheet->isVisible());
        // Anywhere else the focus goes to "Number of Rows".
        Page()->CommitField(NupBox());
        QVERIFY(rows->hasFocus());
        QCOMPARE(Lines(DiffRecords(expected, Record())), QString());
    }

    // What no list offers survives being shown, activated again and tabbed
    // through, up to the settings handed back.
    void valuesNoListOffersSurvive() {
        DriverSettings arrived = GridOn();
        arrived.devMode.SetInt(Field::dmPageOrder, 9);
        arrived.devMode.SetInt(Field::dmSourceLogicalSize, 3, 7); // no "Logical Size" entry
        arrived.devMode.SetInt(Field::dmNumberOfRows, 10);
        arrived.devMode.SetInt(Field::dmColSpacing, 32766);
        Open(arrived);
        // A page order of 9 is shown as the entry Right Down.
        QCOMPARE(Combo("pageOrderCombo")->currentText(), QStringLiteral("Right Down"));
        ShowTab(kAboutTab);
        ShowTab(kMultiImageTab);
        Focus(NupBox());
        QWidget* start = NupBox();
        int steps = 0;
        // Tab is pressed until the focus comes back to the box; the limit of 40 ends the loop if
        // it never does.
        do {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ++steps;
        } while (QApplication::focusWidget() != start && steps < 40);
        QVERIFY(steps > 11); // every control of the page, then the sheet's own
        // Showing the page, activating it again and tabbing through every control leave the record
        // as it arrived.
        QCOMPARE(Lines(DiffRecords(arrived.devMode, Record())), QString());
        PressOk();
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        // OK accepts, with rows 10 and col spacing 32766 on their bounds, and the settings handed
        // back still match the arrival record.
        QCOMPARE(Lines(DiffRecords(arrived.devMode, Record())), QString());
    }

    void thePreviewFollowsTheGrid() {
        Open(GridOn());
        auto* pane = Control<CPreviewPane>(QString());
        // The pane must be hosted by this page and sit inside the previewBox group.
        QCOMPARE(pane->Host(), PreviewHost::MultipleImagesPage);
        QCOMPARE(pane->parentWidget(), static_cast<QWidget*>(Control<QGroupBox>("previewBox")));
        // Grabbing renders the pane into an image, so comparing two grabs detects whether the
        // preview was redrawn differently.
        const auto picture = [pane] { return pane->grab().toImage(); };
        const QImage single = picture();
        TypeAndLeave(Edit("rowsEdit"), "3");
        const QImage threeRows = picture();
        // Leaving rows at 3 changes the picture from the single image.
        QVERIFY(threeRows != single);
        TypeAndLeave(Edit("colsEdit"), "2");
        const QImage grid = picture();
        QVERIFY(grid != threeRows);
        NupBox()->click();
        QCOMPARE(picture(), single); // no grid without the printer's N-up
    }
};

} // namespace orvante

// QTEST_MAIN creates the application and runs every private slot as a test case, each data slot
// feeding the rows of its test.
QTEST_MAIN(orvante::MultiImagePageTest)
#include "MultiImagePageTest.moc"

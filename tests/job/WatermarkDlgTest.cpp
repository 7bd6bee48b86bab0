// The real Edit Watermark dialog, offscreen, on a temporary registry: opening, the number
// boxes' checks, the name box, New, Delete, Default, OK, Cancel through EditWatermark,
// the Enter key and the rules every dialog keeps (help topics, buddies, names).
#include "job/WatermarkDlg.h"

#include "job/PreviewPane.h"
#include "job/logic/WatermarkProfiles.h"
#include "link/DriverUIApp.h"
#include "platform/help/HelpDocument.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/sheet/PageTestFixture.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QtTest>

namespace orvante {
namespace {} // namespace

// Each test gets a fresh RegistryStore and usually opens the dialog on a record filled by
// StartRecord. It then drives the dialog through the inherited helpers and checks three things:
// the record's fields, the widgets' state, and the messages and help pages that UserDialogs
// captured.
class WatermarkDlgTest : public testing::WindowTestFixture {
    Q_OBJECT

    std::unique_ptr<RegistryStore> m_store;
    // The dialog under test: Open replaces it, and CloseWindow destroys it.
    std::unique_ptr<CWatermarkDlg> m_dialog;

    QWidget* Root() const override { return m_dialog.get(); }
    void CloseWindow() override { m_dialog.reset(); }
    // Reads a text field of the shared record as a QString.
    QString Text(Field field) { return RecordText(Record(), field); }

    // A record whose watermark block holds no default value anywhere.
    void StartRecord(const QString& name) {
        // The record starts empty so that no field keeps a value from an earlier test. Every
        // watermark number then gets a value unlike the defaults that ExpectDefaultsOf checks
        // (size 20 against 72, angle 90 against 45, shade 2 against 50), so a test that sees the
        // defaults knows the dialog wrote them.
        Record() = DriverDevMode();
        SetRecordText(Record(), Field::dmWatermarkName, name);
        SetRecordText(Record(), Field::dmWatermarkText, QStringLiteral("old text"));
        const std::pair<Field, int> values[] = {
            {Field::dmWatermarkOn, 1},        {Field::dmWatermarkInColor, 1},
            {Field::dmWatermarkShade, 2},     {Field::dmWatermarkFontIndex, 9},
            {Field::dmWatermarkSize, 20},     {Field::dmWatermarkStyle, 1},
            {Field::dmWatermarkRelative, 1},  {Field::dmWatermarkOffsetX, 40},
            {Field::dmWatermarkOffsetY, -30}, {Field::dmWatermarkAngle, 90},
            {Field::dmWatermarkOutline, 1},   {Field::dmWatermarkBackground, 1},
        };
        for (const auto& [field, value] : values) {
            Record().SetInt(field, value);
        }
    }
    // Stores a profile made from the defaults with the given changes.
    void StoreProfile(const QString& name, std::initializer_list<std::pair<Field, int>> values) {
        DriverDevMode record;
        SetRecordText(record, Field::dmWatermarkName, name);
        ApplyWatermarkDefaults(record, WatermarkFontNames::Editor, true);
        // The changes go in after the defaults, so they win over them: {dmWatermarkSize, 120}
        // gives a stored size of 120, not 72.
        for (const auto& [field, value] : values) {
            record.SetInt(field, value);
        }
        QCOMPARE(SaveWatermarkProfile(*m_store, record), RegStatus::Success);
    }
    // True when a profile with that name loads from the store; the loaded record is discarded.
    bool Stored(const QString& name) {
        DriverDevMode record;
        return LoadWatermarkProfile(*m_store, record, name.toStdString());
    }
    // Waiting until the dialog is the active window matters: key clicks and focus checks need an
    // active window.
    void Open(const QString& name) {
        StartRecord(name);
        m_dialog = std::make_unique<CWatermarkDlg>(m_app, *m_store);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
    }
    QListWidget* Names() const { return Control<QListWidget>("nameList"); }
    void ClickEntry(const QString& name) {
        const QList<QListWidgetItem*> found = Names()->findItems(name, Qt::MatchExactly);
        // Exactly one match is required, so a name listed twice fails here rather than clicking
        // the wrong entry.
        QCOMPARE(found.size(), 1);
        const QRect rect = Names()->visualItemRect(found.front());
        // Near its start: a long name may run past the list's right edge.
        QTest::mouseClick(Names()->viewport(), Qt::LeftButton, {},
                          QPoint(rect.left() + rect.height() / 2, rect.center().y()));
    }
    // Takes every message recorded since the last take and checks that each has the dialog's
    // caption kTitle. It then compares their texts in order, so an empty list asserts that no
    // message was shown.
    void ExpectMessages(const QStringList& texts) {
        QStringList shown;
        for (const UserDialogs::Shown& message : UserDialogs::TakeShownMessages()) {
            QCOMPARE(message.caption, kTitle);
            shown << message.text;
        }
        QCOMPARE(shown, texts);
    }
    // The defaults a name falls back to are its own name as the text and Courier (font index 2) at
    // 72 points. The angle is 45, the shade 50 in gray, and the position centred. The gray box and
    // slider show 100 minus the shade, here 50, and the x box and colour list are disabled.
    void ExpectDefaultsOf(const QString& name) {
        QCOMPARE(Text(Field::dmWatermarkName), name);
        QCOMPARE(Text(Field::dmWatermarkText), name);
        QCOMPARE(Text(Field::dmWatermarkFont), QStringLiteral("Courier"));
        QCOMPARE(Get(Field::dmWatermarkSize), 72);
        QCOMPARE(Get(Field::dmWatermarkFontIndex), 2);
        QCOMPARE(Get(Field::dmWatermarkAngle), 45);
        QCOMPARE(Get(Field::dmWatermarkShade), 50);
        QCOMPARE(Get(Field::dmWatermarkInColor), 0);
        QCOMPARE(Get(Field::dmWatermarkRelative), 0);
        QCOMPARE(Edit("textEdit")->text(), name);
        QCOMPARE(Edit("sizeEdit")->text(), QStringLiteral("72"));
        QCOMPARE(Combo("fontCombo")->currentText(), QStringLiteral("Courier"));
        QCOMPARE(Edit("angleEdit")->text(), QStringLiteral("45"));
        QCOMPARE(Control<QSlider>("angleSlider")->value(), 45);
        QCOMPARE(Edit("grayEdit")->text(), QStringLiteral("50"));
        QCOMPARE(Control<QSlider>("graySlider")->value(), 50);
        QVERIFY(Control<QRadioButton>("grayRadio")->isChecked());
        QVERIFY(Control<QRadioButton>("centerRadio")->isChecked());
        QVERIFY(!Edit("xEdit")->isEnabled());
        QVERIFY(!Combo("colorCombo")->isEnabled());
    }

    // Each test gets its own store, and AfterTest drops it, so profiles stored in one test do not
    // reach the next.
    void BeforeTest() override { m_store = std::make_unique<RegistryStore>(); }
    void AfterTest() override { m_store.reset(); }

private slots:
    // Names of the full 31 characters, in wide letters, stay readable. Where the screen has the
    // room for the dialog with them, they show whole in the list and, once chosen, in the
    // field: nothing is cut and no scroll bar appears. On a narrower screen (the test's own is
    // 800 pixels wide) the list scrolls sideways to them; everywhere each entry's tooltip is
    // its whole name and the field holds it whole.
    void theLongestNamesStayReadable() {
        // Four 31-character names in wide glyphs: W, M, U+00C6 (inside Latin-1) and @.
        const QStringList names = {QString(31, QLatin1Char('W')), QString(31, QLatin1Char('M')),
                                   QString(31, QChar(0xC6)), QString(31, QLatin1Char('@'))};
        for (const QString& name : names) {
            StoreProfile(name, {});
        }
        Open(names.front());
        // Polls until the list is visible, because showing the dialog may finish after
        // qWaitForWindowActive returns.
        QTRY_VERIFY(Names()->isVisible());
        QListWidget* list = Names();
        QTest::qWait(100); // the list lays its entries out after it shows
        QLineEdit* field = Edit("nameEdit");
        // The dialog gives the list a minimum width only when its size hint fits the screen's
        // available width. The test takes a nonzero minimum as the sign of room and checks that
        // the two agree.
        const bool room = list->minimumWidth() > 0;
        QCOMPARE(room,
                 m_dialog->sizeHint().width() <= m_dialog->screen()->availableGeometry().width());
        // With room there is no sideways scrolling (a maximum of 0); without room the list must be
        // able to scroll.
        QCOMPARE(list->horizontalScrollBar()->maximum() == 0, room);
        const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.front()->toolTip(), name);
            if (room) {
                const int textWidth = list->fontMetrics().horizontalAdvance(name);
                // The whole name, measured in the list's font, must fit inside the viewport, and
                // so must the entry's rectangle.
                QVERIFY2(textWidth < list->viewport()->width(), qPrintable(name));
                QVERIFY2(list->visualItemRect(found.front()).right() < list->viewport()->width(),
                         qPrintable(name));
            }
            // Clicking an entry loads it into the name field, where it must appear whole whether
            // or not there is room.
            ClickEntry(name);
            QCOMPARE(field->text(), name);
            if (room) {
                // The edit's text area: its frame, and two pixels each side with the cursor.
                QVERIFY2(field->fontMetrics().horizontalAdvance(name) <=
                             field->width() - 2 * frame - 5,
                         qPrintable(name));
            }
        }
    }

    // The name and the text are the record's single-byte text: another character is refused
    // with a message whichever way it arrives, and a paste goes in without it.
    void theNameAndTextTakeOnlyWhatTheRecordHolds_data() {
        // Each row names the line edit and the words that OfferBeyondLatin1 receives for it.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("what");
        QTest::newRow("name") << "nameEdit"
                              << "A watermark name";
        QTest::newRow("text") << "textEdit"
                              << "The watermark text";
    }
    void theNameAndTextTakeOnlyWhatTheRecordHolds() {
        QFETCH(QString, control);
        QFETCH(QString, what);
        Open(QStringLiteral("DRAFT"));
        QLineEdit* edit = Edit(control.toLatin1().constData());
        // The offered text starts with the euro sign, outside Latin-1, and goes on with é, inside
        // it. Only the euro sign is dropped, so the field ends up holding "uro été".
        OfferBeyondLatin1(edit, what, QStringLiteral("\u20ACuro \u00E9t\u00E9"));
        QCOMPARE(edit->text(), QStringLiteral("uro \u00E9t\u00E9"));
        if (control == QLatin1String("textEdit")) {
            // Tab leaves the text box, which writes the edited text into the record's text field.
            QTest::keyClick(edit, Qt::Key_Tab);
            QCOMPARE(Text(Field::dmWatermarkText), QStringLiteral("uro \u00E9t\u00E9"));
        }
    }

    void anUnstoredDraftOpensOnItsDefaults() {
        // DRAFT is a ready-made name with no stored profile, so the dialog replaces every value
        // that StartRecord wrote with the defaults.
        Open(QStringLiteral("DRAFT"));
        ExpectDefaultsOf(QStringLiteral("DRAFT"));
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("DRAFT"));
        QCOMPARE(Names()->currentItem()->text(), QStringLiteral("DRAFT"));
        // The six ready-made names appear in alphabetical order when nothing is stored.
        QCOMPARE(Texts(Names()),
                 (QStringList{"CONFIDENTIAL", "COPY", "DRAFT", "FINAL", "ORIGINAL", "PROOF"}));
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Edit Watermark"));
        // Opening reads the store; it never creates it.
        QVERIFY(!QFile::exists(QString::fromStdString(m_store->Path().string())));
    }

    void aStoredProfileOpensAsStored() {
        StoreProfile(QStringLiteral("Alpha"), {{Field::dmWatermarkSize, 120},
                                               {Field::dmWatermarkRelative, 1},
                                               {Field::dmWatermarkOffsetX, -50}});
        // Opening on "alpha" finds the stored "Alpha": names match without regard to case, and the
        // stored spelling replaces the record's.
        Open(QStringLiteral("alpha"));
        QCOMPARE(Text(Field::dmWatermarkName), QStringLiteral("Alpha"));
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("Alpha"));
        QCOMPARE(Edit("sizeEdit")->text(), QStringLiteral("120"));
        QCOMPARE(Control<CUpDown>("sizeUpDown")->Position(), 120);
        QVERIFY(Control<QRadioButton>("relativeRadio")->isChecked());
        QCOMPARE(Edit("xEdit")->text(), QStringLiteral("-50"));
        QVERIFY(Edit("xEdit")->isEnabled());
        // Stored names sort in among the ready-made ones, so "Alpha" comes before "CONFIDENTIAL".
        QCOMPARE(Texts(Names()).indexOf(QStringLiteral("Alpha")), 0);
    }

    void theNumberBoxesCheckWhenLeft_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("expected");
        // A row gives a tag, the edit's object name, the text typed, the expected message (empty
        // for none), the field, and that field's value after leaving the edit.
        const auto row = [](const char* tag, const char* box, const char* typed,
                            const char* message, Field field, int expected) {
            QTest::newRow(tag) << box << typed << message << static_cast<int>(field) << expected;
        };
        const char* size = "Please enter an integer between 4 and 350";
        const char* gray = "Please enter an integer between 0 and 100";
        const char* angle = "Please enter an integer between 0 and 360";
        // A size outside 4..350, or letters, leaves the field at its default 72 and shows the
        // range message; the ends 4 and 350 themselves are taken.
        row("size 500", "sizeEdit", "500", size, Field::dmWatermarkSize, 72);
        row("size 3", "sizeEdit", "3", size, Field::dmWatermarkSize, 72);
        row("size abc", "sizeEdit", "abc", size, Field::dmWatermarkSize, 72);
        row("size 350", "sizeEdit", "350", "", Field::dmWatermarkSize, 350);
        row("size 4", "sizeEdit", "4", "", Field::dmWatermarkSize, 4);
        row("gray -1", "grayEdit", "-1", gray, Field::dmWatermarkShade, 50);
        row("gray 101", "grayEdit", "101", gray, Field::dmWatermarkShade, 50);
        // The gray box shows lightness, not shade: typing 30 stores shade 100 - 30 = 70, and
        // typing 0 stores 100.
        row("gray 30", "grayEdit", "30", "", Field::dmWatermarkShade, 70);
        row("gray 0", "grayEdit", "0", "", Field::dmWatermarkShade, 100);
        row("angle 361", "angleEdit", "361", angle, Field::dmWatermarkAngle, 45);
        row("angle -1", "angleEdit", "-1", angle, Field::dmWatermarkAngle, 45);
        // Unlike the size box, letters in the angle box bring no message and store 0.
        row("angle abc", "angleEdit", "abc", "", Field::dmWatermarkAngle, 0);
        row("angle 360", "angleEdit", "360", "", Field::dmWatermarkAngle, 360);
    }
    void theNumberBoxesCheckWhenLeft() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(int, field);
        QFETCH(int, expected);
        Open(QStringLiteral("DRAFT"));
        QLineEdit* edit = Edit(box.toLatin1().constData());
        // TypeAndLeave types the text and moves the focus away, which runs the box's check.
        TypeAndLeave(edit, typed);
        QCOMPARE(Get(static_cast<Field>(field)), expected);
        if (message.isEmpty()) {
            ExpectMessages({});
            QVERIFY(!edit->hasFocus());
        } else {
            ExpectMessages({message});
            // A refused value keeps the focus in its box with the whole text selected, ready to be
            // typed over.
            QVERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), typed);
        }
        if (box == QLatin1String("angleEdit")) {
            // Each box's partner control follows the field: the angle slider shows the angle, and
            // the size arrows' Position shows the size.
            QCOMPARE(Control<QSlider>("angleSlider")->value(), expected);
        } else if (box == QLatin1String("grayEdit")) {
            // The gray slider runs like its box, as 100 minus the shade: a shade of 70 puts it at
            // 30.
            QCOMPARE(Control<QSlider>("graySlider")->value(), 100 - expected);
        } else {
            QCOMPARE(Control<CUpDown>("sizeUpDown")->Position(), expected);
        }
    }

    void twoBadBoxesNeverBounce() {
        Open(QStringLiteral("DRAFT"));
        // setText fills the angle box without focusing or leaving it, so its check has not run.
        Edit("angleEdit")->setText(QStringLiteral("999"));
        TypeAndLeave(Edit("sizeEdit"), QStringLiteral("1"));
        ExpectMessages({QStringLiteral("Please enter an integer between 4 and 350")});
        QVERIFY(Edit("sizeEdit")->hasFocus());
        // Leaving for the angle box with a bad angle in it: one message for each leaving.
        Edit("angleEdit")->setFocus(Qt::MouseFocusReason);
        // The size box's check runs again and keeps the focus. The angle box therefore never gets
        // to check its 999, and its field stays 45, so the two bad boxes cannot hand the focus
        // back and forth.
        ExpectMessages({QStringLiteral("Please enter an integer between 4 and 350")});
        QVERIFY(Edit("sizeEdit")->hasFocus());
        QCOMPARE(Get(Field::dmWatermarkAngle), 45);
        // Going to Cancel checks nothing.
        Focus(Control<QPushButton>("cancelButton"));
        // Moving to Cancel runs no check, so a bad box never blocks cancelling.
        ExpectMessages({});
    }

    void theArrowsAndSlidersWriteTheirFields() {
        Open(QStringLiteral("DRAFT"));
        auto* size = Control<CUpDown>("sizeUpDown");
        // One step of the size arrows adds 1, taking 72 to 73 in both the box and the field.
        size->Step(1);
        QCOMPARE(Edit("sizeEdit")->text(), QStringLiteral("73"));
        QCOMPARE(Get(Field::dmWatermarkSize), 73);
        // Choosing a relative position enables the offset boxes and their arrows.
        Click("relativeRadio");
        QCOMPARE(Get(Field::dmWatermarkRelative), 1);
        // Offsets step in tens from 0: one step down gives -10, and Up in the y box gives 10.
        Control<CUpDown>("xUpDown")->Step(-1);
        QCOMPARE(Edit("xEdit")->text(), QStringLiteral("-10"));
        QCOMPARE(Get(Field::dmWatermarkOffsetX), -10);
        Focus(Edit("yEdit"));
        QTest::keyClick(Edit("yEdit"), Qt::Key_Up);
        QCOMPARE(Edit("yEdit")->text(), QStringLiteral("10"));
        QCOMPARE(Get(Field::dmWatermarkOffsetY), 10);
        // x typed out of the arrows' range is stored as typed.
        TypeAndLeave(Edit("xEdit"), QStringLiteral("9999"));
        QCOMPARE(Get(Field::dmWatermarkOffsetX), 9999);
        Focus(Control<QSlider>("graySlider"));
        // End takes the gray slider to its top, 100, which stores shade 0 and shows 100 in the
        // box.
        QTest::keyClick(Control<QSlider>("graySlider"), Qt::Key_End);
        QCOMPARE(Get(Field::dmWatermarkShade), 0);
        QCOMPARE(Edit("grayEdit")->text(), QStringLiteral("100"));
        Focus(Control<QSlider>("angleSlider"));
        // Home takes the angle slider to 0, and the angle box follows it.
        QTest::keyClick(Control<QSlider>("angleSlider"), Qt::Key_Home);
        QCOMPARE(Get(Field::dmWatermarkAngle), 0);
        QCOMPARE(Edit("angleEdit")->text(), QStringLiteral("0"));
        // Font and style combine into one stored font name: Helvetica with Bold gives
        // "Helvetica-Bold".
        Pick(Combo("fontCombo"), QStringLiteral("Helvetica"));
        Pick(Combo("styleCombo"), QStringLiteral("Bold"));
        QCOMPARE(Text(Field::dmWatermarkFont), QStringLiteral("Helvetica-Bold"));
        Click("outlineCheck");
        QCOMPARE(Get(Field::dmWatermarkOutline), 1);
        Click("backgroundCheck");
        QCOMPARE(Get(Field::dmWatermarkBackground), 1);
        // Default puts the font back and leaves On alone.
        Record().SetInt(Field::dmWatermarkOn, 0);
        // On was cleared just before this, so the check after Default can tell that Default left
        // it alone.
        Click("defaultButton");
        QCOMPARE(Text(Field::dmWatermarkFont), QStringLiteral("Courier"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Get(Field::dmWatermarkOutline), 0);
        QVERIFY(!Control<QCheckBox>("outlineCheck")->isChecked());
        Record().SetInt(Field::dmWatermarkOn, 1);
        ExpectDefaultsOf(QStringLiteral("DRAFT"));
    }

    void newThenMyMarkThenOkStoresAndSelectsIt() {
        Open(QStringLiteral("DRAFT"));
        // New empties the name and text, clears the list's selection and puts the focus in the
        // name box.
        Click("newButton");
        QVERIFY(Edit("nameEdit")->hasFocus());
        QVERIFY(Edit("nameEdit")->text().isEmpty());
        QVERIFY(Edit("textEdit")->text().isEmpty());
        QVERIFY(Names()->selectedItems().isEmpty());
        QTest::keyClicks(Edit("nameEdit"), QStringLiteral("MyMark"));
        // Leaving the name box with a name the list lacks fills in the defaults, with the name as
        // the text.
        QTest::keyClick(Edit("nameEdit"), Qt::Key_Tab);
        ExpectDefaultsOf(QStringLiteral("MyMark"));
        // OK stores the record's watermark block under its name and closes the dialog as Accepted.
        Click("okButton");
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QVERIFY(!m_dialog->isVisible());
        DriverDevMode stored;
        QVERIFY(LoadWatermarkProfile(*m_store, stored, "MyMark"));
        // The stored block must equal the record's block exactly.
        QCOMPARE(ReadWatermarkBlock(stored), ReadWatermarkBlock(Record()));
        // MyMark sorts in after FINAL, at index 4: CONFIDENTIAL, COPY, DRAFT, FINAL, MyMark.
        QCOMPARE(Texts(Names()).indexOf(QStringLiteral("MyMark")), 4);
        QCOMPARE(Names()->currentItem()->text(), QStringLiteral("MyMark"));
    }

    void editsSurviveTabbingThroughTheName() {
        Open(QStringLiteral("DRAFT"));
        TypeAndLeave(Edit("sizeEdit"), QStringLiteral("100"));
        TypeAndLeave(Edit("textEdit"), QStringLiteral("Not for release"));
        // Leaving the name box with the current name, or the same name in another case, keeps the
        // edits made so far. It also keeps the record's spelling "DRAFT".
        TypeAndLeave(Edit("nameEdit"), QStringLiteral("DRAFT"));
        TypeAndLeave(Edit("nameEdit"), QStringLiteral("draft"));
        QCOMPARE(Get(Field::dmWatermarkSize), 100);
        QCOMPARE(Edit("sizeEdit")->text(), QStringLiteral("100"));
        QCOMPARE(Text(Field::dmWatermarkText), QStringLiteral("Not for release"));
        QCOMPARE(Text(Field::dmWatermarkName), QStringLiteral("DRAFT"));
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("DRAFT"));
        // Another name starts from its defaults, with the name as its text.
        TypeAndLeave(Edit("nameEdit"), QStringLiteral("Internal"));
        ExpectDefaultsOf(QStringLiteral("Internal"));
        // No entry is selected for a name the list does not hold.
        QVERIFY(Names()->selectedItems().isEmpty());
    }

    void refusedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The refused names are an empty name, "None" in any case, and any name longer than 31
        // characters.
        QTest::newRow("empty") << QString() << "Please enter a name for the watermark.";
        QTest::newRow("None") << "none"
                              << "\"None\" means no watermark. Please enter another name.";
        QTest::newRow("32 characters")
            << QString(32, QLatin1Char('W')) << "A watermark name can have at most 31 characters.";
        // A character beyond Latin-1 never gets into the field (theNameAndTextTakeOnly...).
    }
    void refusedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Open(QStringLiteral("DRAFT"));
        // A size change made first must still be in the record after the name is refused.
        TypeAndLeave(Edit("sizeEdit"), QStringLiteral("99"));
        // Leaving the field tells nothing yet: the other controls can be set first.
        TypeAndLeave(Edit("nameEdit"), typed);
        ExpectMessages({});
        QVERIFY(!Edit("nameEdit")->hasFocus());
        QCOMPARE(Edit("nameEdit")->text(), typed);
        QCOMPARE(Text(Field::dmWatermarkName), QStringLiteral("DRAFT"));
        QCOMPARE(Get(Field::dmWatermarkSize), 99);
        // OK refuses the name, saves nothing and puts the focus in the field.
        Control<QPushButton>("okButton")->click();
        // The refusal comes only from OK, and its message is the one for that kind of name.
        ExpectMessages({message});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(Edit("nameEdit")->hasFocus());
        // Nothing was saved: the store's file still does not exist.
        QVERIFY(!QFile::exists(QString::fromStdString(m_store->Path().string())));
        // A 31-character name is taken.
        TypeAndLeave(Edit("nameEdit"), QString(31, QLatin1Char('W')));
        QCOMPARE(Text(Field::dmWatermarkName), QString(31, QLatin1Char('W')));
    }

    void okChecksTheSizeBeforeItSaves_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("2") << "2"
                           << "Please enter an integer between 4 and 350.";
        QTest::newRow("abc") << "abc"
                             << "Please enter an integer.";
    }
    // OK runs its own size check, with wording unlike the check on leaving: it ends with a full
    // stop, and for letters it says only "Please enter an integer."
    void okChecksTheSizeBeforeItSaves() {
        QFETCH(QString, size);
        QFETCH(QString, message);
        Open(QStringLiteral("DRAFT"));
        // setText leaves the box unchecked, since the focus never leaves it, so only OK's check
        // can catch the value.
        Edit("sizeEdit")->setText(size);
        Focus(Control<QPushButton>("okButton"));
        // Return on the focused OK presses it, just as a click would.
        QTest::keyClick(Control<QPushButton>("okButton"), Qt::Key_Return);
        ExpectMessages({message});
        QVERIFY(m_dialog->isVisible());
        QVERIFY(Edit("sizeEdit")->hasFocus());
        // The refused OK stored nothing under DRAFT.
        QVERIFY(!Stored(QStringLiteral("DRAFT")));
        // Corrected, Enter on OK saves and closes.
        Edit("sizeEdit")->setText(QStringLiteral("200"));
        Focus(Control<QPushButton>("okButton"));
        QTest::keyClick(Control<QPushButton>("okButton"), Qt::Key_Return);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        DriverDevMode stored;
        QVERIFY(LoadWatermarkProfile(*m_store, stored, "DRAFT"));
        QCOMPARE(stored.GetInt(Field::dmWatermarkSize), 200);
    }

    void aFailedSaveIsShownAndTheDialogStays() {
        // The store is dropped, the registry file named by ORVANTE_REGISTRY is overwritten with
        // text that is not the store's own, and a new store is opened on it. Saving then fails.
        m_store.reset();
        const QString file = QString::fromLocal8Bit(qgetenv("ORVANTE_REGISTRY"));
        QFile foreign(file);
        QVERIFY(foreign.open(QIODevice::WriteOnly));
        foreign.write("somebody else's notes\n");
        foreign.close();
        m_store = std::make_unique<RegistryStore>();
        Open(QStringLiteral("DRAFT"));
        Click("okButton");
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        // The message names the watermark first; the rest of the text is left free.
        QVERIFY2(shown.front().text.startsWith(
                     QStringLiteral("The watermark \"DRAFT\" could not be saved.\n")),
                 qPrintable(shown.front().text));
        QVERIFY(m_dialog->isVisible());
        // The dialog stays open with result Rejected, the value it had before OK.
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    }

    void blueThenGrayscale() {
        Open(QStringLiteral("DRAFT"));
        Click("colorRadio");
        QCOMPARE(Get(Field::dmWatermarkInColor), 1);
        QVERIFY(Combo("colorCombo")->isEnabled());
        QVERIFY(!Edit("grayEdit")->isEnabled());
        // In colour mode the shade field holds the chosen colour's index: Blue stores 3.
        Pick(Combo("colorCombo"), QStringLiteral("Blue"));
        QCOMPARE(Get(Field::dmWatermarkShade), 3);
        Click("grayRadio");
        QCOMPARE(Get(Field::dmWatermarkInColor), 0);
        // The shade is kept, and the gray controls show what it means.
        QCOMPARE(Get(Field::dmWatermarkShade), 3);
        // Back in gray, shade 3 reads as 100 - 3 = 97 in both the box and the slider.
        QCOMPARE(Edit("grayEdit")->text(), QStringLiteral("97"));
        QCOMPARE(Control<QSlider>("graySlider")->value(), 97);
        QVERIFY(!Combo("colorCombo")->isEnabled());
    }

    void loadingABlueProfileShowsBlue() {
        StoreProfile(QStringLiteral("Sky"),
                     {{Field::dmWatermarkInColor, 1}, {Field::dmWatermarkShade, 3}});
        Open(QStringLiteral("DRAFT"));
        Click("colorRadio");
        // Before any profile is chosen, colour mode shows Red for the default shade.
        QCOMPARE(Combo("colorCombo")->currentText(), QStringLiteral("Red"));
        Click("grayRadio");
        // Choosing the stored entry loads its whole block, so colour is on and shade 3 shows Blue.
        ClickEntry(QStringLiteral("Sky"));
        QCOMPARE(Text(Field::dmWatermarkName), QStringLiteral("Sky"));
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("Sky"));
        QVERIFY(Control<QRadioButton>("colorRadio")->isChecked());
        QCOMPARE(Combo("colorCombo")->currentText(), QStringLiteral("Blue"));
        // Choosing colour again keeps the stored colour.
        Click("colorRadio");
        QCOMPARE(Get(Field::dmWatermarkShade), 3);
    }

    void thePreviewShowsTheBlock() {
        Open(QStringLiteral("DRAFT"));
        // The preview pane lives inside the preview group box and is found as its child.
        auto* pane = Control<QGroupBox>("previewGroup")->findChild<CPreviewPane*>();
        QVERIFY(pane);
        QCOMPARE(pane->Host(), PreviewHost::WatermarkDialog);
        const auto bluePixels = [pane] {
            const QImage image = pane->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Only strong blue counts: blue above 200, with red and green each below 80.
                    count += c.blue() > 200 && c.red() < 80 && c.green() < 80;
                }
            }
            return count;
        };
        QCOMPARE(bluePixels(), 0);
        Click("colorRadio");
        Pick(Combo("colorCombo"), QStringLiteral("Blue"));
        // Polls until the pane shows blue, since it may repaint after the change rather than
        // during it.
        QTRY_VERIFY(bluePixels() > 0);
        // The background choice is not in the picture.
        const QImage before = pane->grab().toImage();
        Click("backgroundCheck");
        // The background choice leaves the picture unchanged, pixel for pixel.
        QCOMPARE(pane->grab().toImage(), before);
        Click("grayRadio");
        QTRY_COMPARE(bluePixels(), 0);
    }

    void deleteRemovesOnlyStoredProfiles_data() {
        QTest::addColumn<QString>("stored"); // empty: nothing stored
        QTest::addColumn<QString>("opened"); // the record's name when the dialog opens
        QTest::addColumn<QString>("typed");  // typed over the name before Delete
        QTest::addColumn<bool>("listedAfter");
        // A stored profile under its own name disappears from the list once deleted.
        QTest::newRow("stored Alpha") << "Alpha"
                                      << "Alpha"
                                      << "" << false;
        // Delete matches names without regard to case: typing ALPHA deletes the stored "alpha".
        QTest::newRow("stored alpha typed ALPHA") << "alpha"
                                                  << "DRAFT"
                                                  << "ALPHA" << false;
        // Deleting a stored copy of a ready-made name removes the profile, but the name stays
        // listed.
        QTest::newRow("stored DRAFT") << "DRAFT"
                                      << "DRAFT"
                                      << "" << true;
        // An unsaved, unlisted name has nothing to delete, and the list stays as it was.
        QTest::newRow("unsaved name") << ""
                                      << "DRAFT"
                                      << "Ghost" << false;
        // A ready-made name with nothing stored stays listed.
        QTest::newRow("unsaved ready-made name") << ""
                                                 << "FINAL"
                                                 << "" << true;
    }
    void deleteRemovesOnlyStoredProfiles() {
        QFETCH(QString, stored);
        QFETCH(QString, opened);
        QFETCH(QString, typed);
        QFETCH(bool, listedAfter);
        if (!stored.isEmpty()) {
            StoreProfile(stored, {{Field::dmWatermarkSize, 150}});
        }
        // Zed is stored in every row, to show that Delete removes only the one profile.
        StoreProfile(QStringLiteral("Zed"), {});
        Open(opened);
        const QStringList before = Texts(Names());
        if (!typed.isEmpty()) {
            Focus(Edit("nameEdit"));
            Edit("nameEdit")->selectAll();
            QTest::keyClicks(Edit("nameEdit"), typed);
        }
        Click("deleteButton");
        // With nothing typed, Delete acts on the name the dialog opened with.
        const QString deleted = typed.isEmpty() ? opened : typed;
        QVERIFY(!Stored(deleted));
        QVERIFY(Stored(QStringLiteral("Zed")));
        QStringList expected = before;
        if (!listedAfter) {
            // An entry goes when it matches the deleted name in any case.
            expected.removeIf([&](const QString& entry) {
                return entry.compare(deleted, Qt::CaseInsensitive) == 0;
            });
        }
        QCOMPARE(Texts(Names()), expected);
        // After Delete the first entry becomes current and its defaults fill the record. In the
        // "stored Alpha" row, CONFIDENTIAL moves up to row 0 and its defaults load.
        QCOMPARE(Names()->currentRow(), 0);
        ExpectDefaultsOf(expected.front());
        ExpectMessages({});
    }

    void theEnterKeyMovesTheFocus_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Enter moves to the next control in the table's order. From a check box, slider or radio
        // button it goes back to the name box.
        QTest::newRow("colour list") << "colorCombo"
                                     << "colorRadio";
        QTest::newRow("name box") << "nameEdit"
                                  << "grayRadio";
        QTest::newRow("gray box") << "grayEdit"
                                  << "graySlider";
        QTest::newRow("Text") << "textEdit"
                              << "fontCombo";
        QTest::newRow("Font") << "fontCombo"
                              << "sizeEdit";
        QTest::newRow("Size") << "sizeEdit"
                              << "styleCombo";
        QTest::newRow("Style") << "styleCombo"
                               << "centerRadio";
        QTest::newRow("x") << "xEdit"
                           << "yEdit";
        QTest::newRow("y") << "yEdit"
                           << "angleEdit";
        QTest::newRow("Angle") << "angleEdit"
                               << "angleSlider";
        QTest::newRow("check box") << "outlineCheck"
                                   << "nameEdit";
        QTest::newRow("angle slider") << "angleSlider"
                                      << "nameEdit";
        QTest::newRow("radio") << "centerRadio"
                               << "nameEdit";
    }
    void theEnterKeyMovesTheFocus() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Open(QStringLiteral("DRAFT"));
        // A relative position enables the x and y boxes, which some rows start from.
        Click("relativeRadio");
        if (from == QLatin1String("colorCombo")) {
            // The colour list is enabled only in colour mode.
            Click("colorRadio");
        }
        QWidget* start = Control<QWidget>(from.toLatin1().constData());
        Focus(start);
        QTest::keyClick(start, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), Control<QWidget>(to.toLatin1().constData()));
        // In no row does Enter close the dialog or show a message.
        QVERIFY(m_dialog->isVisible());
        ExpectMessages({});
    }

    void enterInAnOffsetBoxReadsBothOffsets() {
        Open(QStringLiteral("DRAFT"));
        Click("relativeRadio");
        Edit("xEdit")->setText(QStringLiteral("30"));
        Edit("yEdit")->setText(QStringLiteral("-20"));
        Focus(Edit("xEdit"));
        // Enter on the keypad, with the focus in the x box, stores both offsets, y included.
        QTest::keyClick(Edit("xEdit"), Qt::Key_Enter);
        QCOMPARE(Get(Field::dmWatermarkOffsetX), 30);
        QCOMPARE(Get(Field::dmWatermarkOffsetY), -20);
    }

    void theTextBoxLimitsTypingButNotTheRecord() {
        // A name no list holds keeps the record's block as it came: 63 characters of text.
        StartRecord(QStringLiteral("Long"));
        // The text field's raw bytes are filled with 't' except the last, which is set to NUL.
        // That makes the longest text the field holds: 63 characters in 64 bytes.
        const std::span<std::uint8_t> text = Record().FieldBytes(Field::dmWatermarkText);
        std::fill(text.begin(), text.end() - 1, 't');
        text.back() = 0;
        // The dialog is built by hand because Open would call StartRecord and wipe the long text.
        m_dialog = std::make_unique<CWatermarkDlg>(m_app, *m_store);
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(m_dialog.get()));
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("Long"));
        QCOMPARE(Edit("textEdit")->text(), QString(63, QLatin1Char('t')));
        Focus(Edit("textEdit"));
        // Passing through the box without typing keeps all 63 characters in the record.
        QTest::keyClick(Edit("textEdit"), Qt::Key_Tab);
        QCOMPARE(Text(Field::dmWatermarkText), QString(63, QLatin1Char('t')));
        // Typing stops at 48 characters.
        TypeAndLeave(Edit("textEdit"), QString(60, QLatin1Char('u')));
        QCOMPARE(Edit("textEdit")->text(), QString(48, QLatin1Char('u')));
        QCOMPARE(Text(Field::dmWatermarkText), QString(48, QLatin1Char('u')));
        Click("grayRadio");
        // The gray box takes three characters: "12345" becomes "123", which is then refused as
        // outside 0..100.
        TypeAndLeave(Edit("grayEdit"), QStringLiteral("12345"));
        QCOMPARE(Edit("grayEdit")->text(), QStringLiteral("123"));
        ExpectMessages({QStringLiteral("Please enter an integer between 0 and 100")});
    }

    void theNameFieldsArrowsWalkTheList() {
        StoreProfile(QStringLiteral("Alpha"), {{Field::dmWatermarkSize, 30}});
        Open(QStringLiteral("CONFIDENTIAL"));
        // With Alpha stored the list runs Alpha, CONFIDENTIAL, and so on, so CONFIDENTIAL is row
        // 1.
        QCOMPARE(Names()->currentRow(), 1);
        // Up in the name box chooses the entry above and loads its profile, which brings size 30.
        QTest::keyClick(Edit("nameEdit"), Qt::Key_Up);
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("Alpha"));
        QCOMPARE(Get(Field::dmWatermarkSize), 30);
        // Up on row 0 stays on row 0.
        QTest::keyClick(Edit("nameEdit"), Qt::Key_Up);
        QCOMPARE(Names()->currentRow(), 0);
        // Page Down lands on ORIGINAL, loading its defaults while the focus stays in the name box.
        QTest::keyClick(Edit("nameEdit"), Qt::Key_PageDown);
        QCOMPARE(Edit("nameEdit")->text(), QStringLiteral("ORIGINAL"));
        ExpectDefaultsOf(QStringLiteral("ORIGINAL"));
        QVERIFY(Edit("nameEdit")->hasFocus());
    }

    void cancelThroughEditWatermarkPutsEveryByteBack() {
        StoreProfile(QStringLiteral("Alpha"), {});
        StartRecord(QStringLiteral("DRAFT"));
        // Bytes after the texts' NULs belong to the kept block too.
        Record().FieldBytes(Field::dmWatermarkName)[20] = 0x7F;
        Record().FieldBytes(Field::dmWatermarkText)[60] = 0x11;
        const DriverDevMode before = Record();
        m_store.reset(); // the dialog opens the machine's store itself
        bool sawDialog = false;
        // With a delay of 0 the lambda runs once EditWatermark's modal dialog is waiting for
        // input. It presses Default, deletes Alpha and cancels.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CWatermarkDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            sawDialog = true;
            dialog->findChild<QPushButton*>(QStringLiteral("defaultButton"))->click();
            auto* list = dialog->findChild<QListWidget*>(QStringLiteral("nameList"));
            list->setCurrentRow(Texts(list).indexOf(QStringLiteral("Alpha")));
            dialog->findChild<QPushButton*>(QStringLiteral("deleteButton"))->click();
            dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        // On Cancel, EditWatermark returns false and puts the record back exactly as it was,
        // including the bytes after the NULs.
        QVERIFY(!EditWatermark(m_app, nullptr));
        QVERIFY(sawDialog);
        QVERIFY(Record() == before);
        // A new store reads what the dialog's own store left behind.
        m_store = std::make_unique<RegistryStore>();
        QVERIFY(!Stored(QStringLiteral("Alpha"))); // the deletion stays
    }

    void okThroughEditWatermarkKeepsTheEdits() {
        StartRecord(QStringLiteral("PROOF"));
        m_store.reset();
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CWatermarkDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton*>(QStringLiteral("okButton"))->click();
        });
        // On OK, EditWatermark returns true. PROOF had no stored profile, so its defaults replaced
        // "old text" with the name, and OK stored that.
        QVERIFY(EditWatermark(m_app, nullptr));
        QCOMPARE(Text(Field::dmWatermarkText), QStringLiteral("PROOF"));
        m_store = std::make_unique<RegistryStore>();
        QVERIFY(Stored(QStringLiteral("PROOF")));
    }

    void helpOpensTheDialogsTopics() {
        Open(QStringLiteral("DRAFT"));
        // Clears any help recorded while the dialog opened.
        UserDialogs::TakeOpenedHelp();
        // The help button opens the dialog's topic, context 172; F1 in the size box opens the size
        // box's own topic.
        Click("helpButton");
        Focus(Edit("sizeEdit"));
        QTest::keyClick(Edit("sizeEdit"), Qt::Key_F1);
        const QList<QUrl> opened = UserDialogs::TakeOpenedHelp();
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[0].fragment(), HelpTopicAnchor(172));
        QCOMPARE(opened[1].fragment(), HelpTopicAnchor(help::kWatermarkSize));

        // Without the desktop's opener, the dialog says where the document is.
        UserDialogs::SetNoHelpViewer();
        QTest::keyClick(Edit("sizeEdit"), Qt::Key_F1);
        QCOMPARE(UserDialogs::TakeOpenedHelp().size(), 0);
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("ORVANTE Printer Driver"));
        // The message has the driver's caption, not the dialog's, and its text contains the help
        // document's path.
        QVERIFY2(shown[0].text.contains(HelpDocumentPath()), qPrintable(shown[0].text));
    }

    void everyContextHasATopicAndEveryControlAName() {
        Open(QStringLiteral("DRAFT"));
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        // The dialog's own context comes first, then every child that has a nonzero context.
        QList<int> contexts = {HelpContextOf(m_dialog.get())};
        for (QWidget* widget : m_dialog->findChildren<QWidget*>()) {
            if (HelpContextOf(widget) != 0) {
                contexts.append(HelpContextOf(widget));
            }
        }
        QCOMPARE(contexts.front(), 172);
        for (int context : contexts) {
            // Each context's anchor must appear as an id attribute somewhere in the help document.
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(HelpTopicAnchor(context))),
                     qPrintable(HelpTopicAnchor(context)));
        }
        for (QLabel* label : m_dialog->findChildren<QLabel*>()) {
            // Every label needs a buddy except those reading "Black" and "360", and no label
            // carries an accessible name of its own.
            QVERIFY2(label->buddy() || label->text() == QLatin1String("Black") ||
                         label->text() == QLatin1String("360"),
                     qPrintable(label->text()));
            QVERIFY(label->accessibleName().isEmpty());
        }
        for (QWidget* widget : m_dialog->findChildren<QWidget*>()) {
            // Inner widgets are skipped: the children of scroll areas and Qt's own parts named
            // with "qt_".
            const bool inner = qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) ||
                               widget->objectName().startsWith(QLatin1String("qt_"));
            if (widget->focusPolicy() == Qt::NoFocus || inner || qobject_cast<QLabel*>(widget)) {
                continue;
            }
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                QString visible = button->text();
                // A button's accessible name must contain its visible text without the mnemonic
                // marker: "&OK" must contain "OK".
                visible.remove(QLatin1Char('&'));
                QVERIFY2(widget->accessibleName().contains(visible), qPrintable(visible));
            }
        }
    }
};

} // namespace orvante

// QTEST_MAIN creates a QApplication, which the dialog's widgets need.
QTEST_MAIN(orvante::WatermarkDlgTest)
#include "WatermarkDlgTest.moc"

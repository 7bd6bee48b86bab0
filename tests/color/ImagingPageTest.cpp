// The real Imaging page in the real sheet, offscreen: what an activation shows
// and writes, what the user's choices write, the scaling text and slider, the
// check on leaving, the lists that keep a value they lack, Undo, the Enter key
// in each field, and the preview following the changes.
#include "color/ImagePg.h"
#include "color/TickedSlider.h"
#include "color/logic/ImagingPageLogic.h"
#include "job/PreviewPane.h"
#include "link/DriverUIApp.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/UserDialogs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>
#include <functional>

namespace orvante {
namespace {

// Field (as int) and value pairs a case puts into the record the driver sends.
using FieldValues = QList<QPair<int, int>>;

// Starts from MakeDriverDefaultSettings and overwrites each listed field in order, so a later pair
// for the same field wins. An empty list gives the driver defaults unchanged, as the "driver
// defaults" row relies on.
DriverSettings Arrived(const FieldValues& values) {
    DriverSettings settings = MakeDriverDefaultSettings();
    for (const auto& [field, value] : values) {
        settings.devMode.SetInt(static_cast<Field>(field), value);
    }
    return settings;
}

// Packs the field as an int so the pair fits in FieldValues, which the QTest data columns carry;
// Arrived casts it back to Field.
QPair<int, int> Set(Field field, int value) {
    return {static_cast<int>(field), value};
}

// The warning expected whenever a scaling outside 10 to 400 meets a leave or an OK: a typed 5, 9,
// 401 or -1, or a 1000 sent by the driver.
const QString kRangeMessage = QStringLiteral("Please enter an integer between 10 and 400.");

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    // Only watches the widget through an event filter; it takes no ownership of it.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    // Returning false lets every event, paints included, go on to the widget, so counting never
    // changes what the pane draws.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++count;
        }
        return false;
    }
};

} // namespace

// The sheet holds the Imaging page and the About page, so there is always a second tab to try to
// leave to.
class ImagingPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    ImagingPageTest() : PageTestFixture(kImagingTab, CatalogOf<CImagePg, CAboutPg>()) {}

private:
    using PageTestFixture::Open;
    // The using declaration keeps the fixture's own Open overloads visible beside this one, which
    // sends the pairs through Arrived.
    void Open(const FieldValues& values) { Open(Arrived(values)); }
    QLineEdit* ScalingEdit() const { return Control<QLineEdit>("scalingEdit"); }
    TickedSlider* Slider() const { return Control<TickedSlider>("scalingSlider"); }
    // The working record but for the fields named.
    void ExpectReceivedBut(std::initializer_list<Field> fields) {
        // The named fields are copied over from the received record, so they are excused; any
        // other field the page wrote makes the comparison fail. With an empty list the whole
        // working record must match what was sent.
        DriverDevMode record = Record();
        record.CopyFieldsFrom(m_app.ReceivedRecord(), fields);
        QVERIFY(record == m_app.ReceivedRecord());
    }
    // Replaces the scaling text by typing, leaving the focus in the field.
    void TypeScaling(const QString& text) { Type(ScalingEdit(), text); }
    // Leaving the tab is refused with `message`, the focus in the scaling field.
    void ExpectLeavingRefused(const QString& message) {
        // Leave must return false and raise a warning with kTitle; the focus goes back to the
        // scaling field with its whole text selected, since selectedText must equal text.
        QVERIFY(!Leave());
        ExpectMessage(QMessageBox::Warning, kTitle, message);
        QVERIFY(ScalingEdit()->hasFocus());
        QCOMPARE(ScalingEdit()->selectedText(), ScalingEdit()->text());
    }
    QString CheckedRotation() const {
        // Gives the object name of the first checked radio among the four rotations, or an empty
        // string when none is checked.
        for (const char* name :
             {"rotation0Radio", "rotation90Radio", "rotation180Radio", "rotation270Radio"}) {
            if (Control<QRadioButton>(name)->isChecked()) {
                return QString::fromLatin1(name);
            }
        }
        return {};
    }

private slots:
    void controlsAndLists() {
        Open();
        // Checks the tab's title, both lists' items in order, the slider's range, page step and
        // ticks, the five marks, the Undo button and the help contexts.
        QCOMPARE(m_sheet->Tabs()->tabText(kImagingTab), QStringLiteral("Imaging"));
        QCOMPARE(Texts(Combo("resolutionCombo")),
                 (QStringList{"300 dpi", "600 dpi", "1200 dpi", "2400 dpi"}));
        QCOMPARE(Texts(Combo("bitsPerPixelCombo")),
                 (QStringList{"1 bpp", "2 bpp", "4 bpp", "8 bpp"}));
        QCOMPARE(Slider()->minimum(), 10);
        QCOMPARE(Slider()->maximum(), 400);
        QCOMPARE(Slider()->pageStep(), 25);
        QList<int> ticks;
        // Builds 25, 50, ..., 375, fifteen ticks; the ends 10 and 400 carry none.
        for (int tick = 25; tick <= 375; tick += 25) {
            ticks << tick;
        }
        QCOMPARE(Slider()->TickValues(), ticks);
        // The marks stand under their places on the slider, left to right.
        int previous = -1;
        for (int value : {10, 100, 200, 300, 400}) {
            auto* mark = Control<QLabel>(qPrintable(QStringLiteral("mark%1Label").arg(value)));
            QCOMPARE(mark->text(), QStringLiteral("%1%").arg(value));
            // Both the mark's centre and the slider's pixel are mapped into the page's
            // coordinates, so they are compared in one frame.
            const int centre = mark->mapTo(Page(), mark->rect().center()).x();
            QVERIFY(centre > previous);
            previous = centre;
            if (value != 10 && value != 400) { // the end marks may be held inside
                // For 100, 200 and 300 the label's centre must lie within one pixel of where the
                // slider puts that value, e.g. PixelFor(200) mapped to the page.
                const int at = Slider()->mapTo(Page(), QPoint(Slider()->PixelFor(value), 0)).x();
                QVERIFY2(qAbs(centre - at) <= 1, qPrintable(mark->text()));
            }
        }
        QVERIFY(Page()->UndoButton());
        QCOMPARE(HelpContextOf(Page()), help::kImagingPage);
        QCOMPARE(HelpContextOf(ScalingEdit()), help::kScaling);
        QCOMPARE(HelpContextOf(Control<QRadioButton>("rotation270Radio")), help::kRotation);
    }

    void activation_data() {
        // Each row gives the fields the driver sends and what the page must show for them; the
        // later columns are compared with QTEST by name.
        QTest::addColumn<FieldValues>("arrived");
        QTest::addColumn<QString>("rotation");
        QTest::addColumn<bool>("defaultMargins");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("bits");
        QTest::addColumn<bool>("smoothing");
        QTest::addColumn<bool>("negative");
        QTest::addColumn<bool>("negativeEnabled");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<QString>("scaling");
        QTest::addColumn<int>("slider");

        const QString r0 = QStringLiteral("rotation0Radio");
        QTest::newRow("driver defaults")
            << FieldValues{} << r0 << true << "600 dpi"
            << "8 bpp" << true << false << false << false << "100" << 100;
        QTest::newRow("90") << FieldValues{Set(Field::dmRotation, 90)} << "rotation90Radio" << true
                            << "600 dpi"
                            << "8 bpp" << true << false << false << false << "100" << 100;
        QTest::newRow("180") << FieldValues{Set(Field::dmRotation, 180)} << "rotation180Radio"
                             << true << "600 dpi"
                             << "8 bpp" << true << false << false << false << "100" << 100;
        QTest::newRow("270") << FieldValues{Set(Field::dmRotation, 270)} << "rotation270Radio"
                             << true << "600 dpi"
                             << "8 bpp" << true << false << false << false << "100" << 100;
        // 45 is none of 0, 90, 180 and 270, so the 0 radio shows; the activation's
        // ExpectReceivedBut proves 45 itself stays in the record.
        QTest::newRow("45 shows 0")
            << FieldValues{Set(Field::dmRotation, 45)} << r0 << true << "600 dpi"
            << "8 bpp" << true << false << false << false << "100" << 100;
        QTest::newRow("no margins, no smoothing")
            << FieldValues{Set(Field::dmDefaultMargins, 0), Set(Field::dmBitmapSmoothing, 0)} << r0
            << false << "600 dpi"
            << "8 bpp" << false << false << false << false << "100" << 100;
        QTest::newRow("1200 dpi, 2 bpp")
            << FieldValues{Set(Field::dmPrintQuality, 1200), Set(Field::dmBitsPerPixel, 2)} << r0
            << true << "1200 dpi"
            << "2 bpp" << true << false << false << false << "100" << 100;
        // 720 dpi and 3 bpp are not listed, so each list shows its first item while the record
        // keeps the values sent.
        QTest::newRow("720 dpi, 3 bpp: the first items")
            << FieldValues{Set(Field::dmPrintQuality, 720), Set(Field::dmBitsPerPixel, 3)} << r0
            << true << "300 dpi"
            << "1 bpp" << true << false << false << false << "100" << 100;
        // With colour 1 the negative check is enabled; with colour 2 it is disabled but still
        // shows the 1 that arrived.
        QTest::newRow("monochrome: negative offered")
            << FieldValues{Set(Field::dmColor, 1), Set(Field::dmNegativeImage, 1)} << r0 << true
            << "600 dpi"
            << "8 bpp" << true << true << true << false << "100" << 100;
        QTest::newRow("colour: negative kept but not offered")
            << FieldValues{Set(Field::dmColor, 2), Set(Field::dmNegativeImage, 1)} << r0 << true
            << "600 dpi"
            << "8 bpp" << true << true << false << false << "100" << 100;
        // Toner saving arrives as 1, yet the activation expects its check unchecked and disabled
        // and a 0 written.
        QTest::newRow("mirror, toner saving sent on")
            << FieldValues{Set(Field::dmMirrorImage, 1), Set(Field::dmTonerSaving, 1)} << r0 << true
            << "600 dpi"
            << "8 bpp" << true << false << false << true << "100" << 100;
        // Out-of-range scalings are shown as sent in the text, while the slider stops at its own
        // end: 5 gives 10 and 1000 gives 400.
        QTest::newRow("scaling 5")
            << FieldValues{Set(Field::dmScaling, 5)} << r0 << true << "600 dpi"
            << "8 bpp" << true << false << false << false << "5" << 10;
        QTest::newRow("scaling 1000 shown whole")
            << FieldValues{Set(Field::dmScaling, 1000)} << r0 << true << "600 dpi"
            << "8 bpp" << true << false << false << false << "1000" << 400;
    }
    void activation() {
        QFETCH(FieldValues, arrived);
        // A slider that only clamps must not count as moved, on the first
        // activation or on a later one.
        for (int shown = 0; shown < 2; ++shown) {
            if (shown == 0) {
                Open(arrived);
            } else {
                Reshow();
            }
            QTEST(CheckedRotation(), "rotation");
            QTEST(Control<QRadioButton>("defaultMarginsRadio")->isChecked(), "defaultMargins");
            QCOMPARE(Control<QRadioButton>("noMarginsRadio")->isChecked(),
                     !Control<QRadioButton>("defaultMarginsRadio")->isChecked());
            QTEST(Combo("resolutionCombo")->currentText(), "resolution");
            QTEST(Combo("bitsPerPixelCombo")->currentText(), "bits");
            QTEST(Control<QCheckBox>("bitmapSmoothingCheck")->isChecked(), "smoothing");
            QVERIFY(!Control<QCheckBox>("tonerSavingCheck")->isChecked());
            QVERIFY(!Control<QCheckBox>("tonerSavingCheck")->isEnabled());
            QTEST(Control<QCheckBox>("negativeImageCheck")->isChecked(), "negative");
            QTEST(Control<QCheckBox>("negativeImageCheck")->isEnabled(), "negativeEnabled");
            QTEST(Control<QCheckBox>("mirrorImageCheck")->isChecked(), "mirror");
            QTEST(ScalingEdit()->text(), "scaling");
            QTEST(Slider()->value(), "slider");
            // Showing writes the toner saving's 0 and nothing else.
            QCOMPARE(Get(Field::dmTonerSaving), 0);
            // Only toner saving is excused, so a slider clamped from 5 to 10 or from 1000 to 400
            // must not have written the scaling.
            ExpectReceivedBut({Field::dmTonerSaving});
        }
        UserDialogs::TakeShownMessages(); // the out-of-range scalings refuse the tab change
    }

    void choicesWriteTheirFields() {
        // Colour 1 keeps the negative check enabled, so clicking it below changes its field.
        Open({Set(Field::dmColor, 1)});
        const struct {
            const char* radio;
            Field field;
            int value;
        } radios[] = {
            {"rotation90Radio", Field::dmRotation, 90},
            {"rotation180Radio", Field::dmRotation, 180},
            {"rotation270Radio", Field::dmRotation, 270},
            {"rotation0Radio", Field::dmRotation, 0},
            {"noMarginsRadio", Field::dmDefaultMargins, 0},
            {"defaultMarginsRadio", Field::dmDefaultMargins, 1},
        };
        // Each click is read back at once. The list ends on 0 and on the default margins' 1, the
        // driver defaults seen in the "driver defaults" row, which is why the margins field is not
        // excused at the end.
        for (const auto& radio : radios) {
            Click(radio.radio);
            QCOMPARE(Get(radio.field), radio.value);
        }
        // The arrow keys move through the rotations as a user expects.
        Focus(Control<QRadioButton>("rotation0Radio"));
        // From 0, Right must land on 90, so the arrow keys follow the order 0, 90, 180, 270.
        QTest::keyClick(Control<QRadioButton>("rotation0Radio"), Qt::Key_Right);
        QCOMPARE(Get(Field::dmRotation), 90);

        const struct {
            const char* check;
            Field field;
        } checks[] = {
            {"bitmapSmoothingCheck", Field::dmBitmapSmoothing},
            {"negativeImageCheck", Field::dmNegativeImage},
            {"mirrorImageCheck", Field::dmMirrorImage},
        };
        for (const auto& check : checks) {
            const int before = Get(check.field);
            Click(check.check);
            // The three fields hold 0 or 1, so 1 - before is the flipped value.
            QCOMPARE(Get(check.field), 1 - before);
        }
        Pick(Combo("bitsPerPixelCombo"), QStringLiteral("2 bpp"));
        QCOMPARE(Get(Field::dmBitsPerPixel), 2);
        // Toner saving cannot be switched on.
        Click("tonerSavingCheck");
        // The check is disabled, as the activation case shows, so the click leaves the 0 the
        // activation wrote.
        QCOMPARE(Get(Field::dmTonerSaving), 0);
        // Toner saving is not excused, so the 0 on the page must also be what was sent; the
        // margins are back at their arrived value.
        ExpectReceivedBut({Field::dmRotation, Field::dmBitmapSmoothing, Field::dmNegativeImage,
                           Field::dmMirrorImage, Field::dmBitsPerPixel});
    }

    void resolutionChoicesAndUndo() {
        // Three different values, so each field is seen to come back on its own.
        Open({Set(Field::dmPrintQuality, 600), Set(Field::dmYResolution, 300),
              Set(Field::dmResolution, 1200)});
        for (const char* label : {"300 dpi", "1200 dpi", "2400 dpi", "600 dpi"}) {
            Pick(Combo("resolutionCombo"), QString::fromLatin1(label));
            // The text before the first space, e.g. "1200 dpi" gives 1200; each pick writes it
            // into all three fields.
            const int dpi = QString::fromLatin1(label).section(QLatin1Char(' '), 0, 0).toInt();
            QCOMPARE(Get(Field::dmPrintQuality), dpi);
            QCOMPARE(Get(Field::dmYResolution), dpi);
            QCOMPARE(Get(Field::dmResolution), dpi);
        }
        // Undo brings back 600, 300 and 1200 as sent, and the list shows 600 dpi, which matches
        // the print quality field.
        QTest::mouseClick(Page()->UndoButton(), Qt::LeftButton);
        QCOMPARE(Get(Field::dmPrintQuality), 600);
        QCOMPARE(Get(Field::dmYResolution), 300);
        QCOMPARE(Get(Field::dmResolution), 1200);
        QCOMPARE(Combo("resolutionCombo")->currentText(), QStringLiteral("600 dpi"));
    }

    void undoTakesBackExactlyItsFields() {
        // Rotation 45, scaling 80 and toner saving 1 arrive, three values the page shows
        // differently from how they are stored.
        Open({Set(Field::dmColor, 1), Set(Field::dmTonerSaving, 1), Set(Field::dmRotation, 45),
              Set(Field::dmScaling, 80)});
        Click("rotation180Radio");
        Click("noMarginsRadio");
        Pick(Combo("resolutionCombo"), QStringLiteral("2400 dpi"));
        Pick(Combo("bitsPerPixelCombo"), QStringLiteral("1 bpp"));
        for (const char* check :
             {"bitmapSmoothingCheck", "negativeImageCheck", "mirrorImageCheck"}) {
            Click(check);
        }
        TypeScaling(QStringLiteral("250"));
        // Fields of other pages stay as they are now.
        Record().SetInt(Field::dmCopies, 7);
        Record().SetInt(Field::dmColor, 2);

        QTest::mouseClick(Page()->UndoButton(), Qt::LeftButton);
        const DriverDevMode& received = m_app.ReceivedRecord();
        // Every Undo field but toner saving must again equal what was received.
        for (Field field : kImagingUndoFields) {
            if (field != Field::dmTonerSaving) {
                QVERIFY2(Record().GetInt(field) == received.GetInt(field),
                         SpecOf(field).name.data());
            }
        }
        // Copied back as 1, then cleared again by the refresh.
        QCOMPARE(Get(Field::dmTonerSaving), 0);
        QCOMPARE(Get(Field::dmCopies), 7);
        QCOMPARE(Get(Field::dmColor), 2);
        // The record has 45 again while the page, as at activation, shows the 0 radio.
        QCOMPARE(Get(Field::dmRotation), 45);
        QCOMPARE(CheckedRotation(), QStringLiteral("rotation0Radio"));
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("80"));
        QCOMPARE(Slider()->value(), 80);
        // The refresh after Undo reads the colour 2 written directly above, which disables the
        // negative check.
        QVERIFY(!Control<QCheckBox>("negativeImageCheck")->isEnabled()); // colour now
    }

    void scalingTextAndSliderWithoutAFeedbackLoop() {
        Open();
        // The spies count each text change and each slider move from here on.
        QSignalSpy texts(ScalingEdit(), &QLineEdit::textChanged);
        QSignalSpy moves(Slider(), &QSlider::valueChanged);

        // Each keystroke stores at once and moves the slider; the text is never
        // rewritten from the slider.
        TypeScaling(QStringLiteral("2"));
        QCOMPARE(Get(Field::dmScaling), 2);
        QCOMPARE(Slider()->value(), 10);
        // Appended to "2", this gives "250", stored and shown by the slider.
        QTest::keyClicks(ScalingEdit(), QStringLiteral("50"));
        QCOMPARE(Get(Field::dmScaling), 250);
        QCOMPARE(Slider()->value(), 250);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("250"));
        QCOMPARE(texts.size(), 4); // emptied, "2", "25", "250"

        // The slider moved by the user writes the text once.
        texts.clear();
        Focus(Slider());
        // PageUp adds the page step, 250 + 25 = 275, and the new value is written into the text
        // with a single change.
        QTest::keyClick(Slider(), Qt::Key_PageUp);
        QCOMPARE(Slider()->value(), 275);
        QCOMPARE(Get(Field::dmScaling), 275);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("275"));
        QCOMPARE(texts.size(), 1);
        // Left is a single step, 275 to 274; End goes to the maximum 400.
        QTest::keyClick(Slider(), Qt::Key_Left);
        QCOMPARE(Get(Field::dmScaling), 274);
        QTest::keyClick(Slider(), Qt::Key_End);
        QCOMPARE(Get(Field::dmScaling), 400);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("400"));

        // A typed 5 stays 5: the slider stops at 10 without writing anything back.
        texts.clear();
        moves.clear();
        TypeScaling(QStringLiteral("5"));
        QCOMPARE(Get(Field::dmScaling), 5);
        QCOMPARE(Slider()->value(), 10);
        // The one move is from 400 down to 10; writing nothing back keeps the text at "5".
        QCOMPARE(moves.size(), 1);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("5"));
        QCOMPARE(texts.size(), 2); // emptied, "5"
        // Leaving by Tab neither corrects nor rejects the 5; only leaving the tab or OK checks it.
        QTest::keyClick(ScalingEdit(), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmScaling), 5);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("5"));

        // No digits: 0 until the text is corrected.
        TypeScaling(QStringLiteral("abc"));
        // Text with no leading digits is stored as 0, and the slider sits at 10.
        QCOMPARE(Get(Field::dmScaling), 0);
        QCOMPARE(Slider()->value(), 10);
        // Three characters at most are typed.
        TypeScaling(QStringLiteral("1234"));
        // Three characters at most are typed, so the fourth is dropped and 123 is stored.
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("123"));
        QCOMPARE(Get(Field::dmScaling), 123);
        // A paste from the keyboard is held to them too.
        QGuiApplication::clipboard()->setText(QStringLiteral("98765"));
        ScalingEdit()->selectAll();
        QTest::keySequence(ScalingEdit(), QKeySequence::Paste);
        // With all selected, the paste of "98765" is cut to "987"; 987 is stored unchecked and the
        // slider stops at 400.
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("987"));
        QCOMPARE(Get(Field::dmScaling), 987);
        QCOMPARE(Slider()->value(), 400);
    }

    void leavingChecksTheScaling_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the tab may be left
        const QString integer = QStringLiteral("Please enter an integer.");
        // The bounds 10 and 400 pass, while 9 and 401 just outside them fail; -1 reads as an
        // integer and gets the range message, whereas "12a" and an empty field get the integer
        // message.
        QTest::newRow("5") << "5" << kRangeMessage;
        QTest::newRow("9") << "9" << kRangeMessage;
        QTest::newRow("10") << "10" << QString();
        QTest::newRow("400") << "400" << QString();
        QTest::newRow("401") << "401" << kRangeMessage;
        QTest::newRow("-1") << "-1" << kRangeMessage;
        QTest::newRow("abc") << "abc" << integer;
        QTest::newRow("12a") << "12a" << integer;
        QTest::newRow("empty") << "" << integer;
    }
    void leavingChecksTheScaling() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Open();
        TypeScaling(typed);
        // With no message expected, switching to the About tab must succeed and the case ends.
        if (message.isEmpty()) {
            m_sheet->Tabs()->setCurrentIndex(kAboutTab);
            QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
            return;
        }
        ExpectLeavingRefused(message);
        // OK is refused the same way.
        Focus(m_sheet->OkButton());
        // Return on the focused OK button must leave the sheet open with the same warning and the
        // focus back in the scaling field.
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        ExpectMessage(QMessageBox::Warning, kTitle, message);
        QVERIFY(ScalingEdit()->hasFocus());
    }

    void scalingFromTheDriverShownAndRefused() {
        // 1000 is four characters, more than typing allows, yet it is shown whole; passing through
        // the field and slider must keep it.
        Open({Set(Field::dmScaling, 1000)});
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("1000"));
        QCOMPARE(Slider()->value(), 400);
        // Going through the field and the slider changes nothing.
        Focus(ScalingEdit());
        QTest::keyClick(ScalingEdit(), Qt::Key_Tab);
        QVERIFY(Slider()->hasFocus());
        QTest::keyClick(Slider(), Qt::Key_Tab);
        QCOMPARE(Get(Field::dmScaling), 1000);
        ExpectLeavingRefused(kRangeMessage);
        QCOMPARE(Get(Field::dmScaling), 1000);
        // No fourth character is typed, but the value can be mended.
        QTest::keyClick(ScalingEdit(), Qt::Key_End);
        QTest::keyClick(ScalingEdit(), Qt::Key_5);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("1000"));
        QTest::keyClick(ScalingEdit(), Qt::Key_Backspace);
        QCOMPARE(ScalingEdit()->text(), QStringLiteral("100"));
        QCOMPARE(Get(Field::dmScaling), 100);
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
    }

    void unlistedValuesSurviveActivationAndTabbingThrough() {
        // All three resolution fields arrive as 720 and bits per pixel as 3, none of them listed.
        Open({Set(Field::dmPrintQuality, 720), Set(Field::dmYResolution, 720),
              Set(Field::dmResolution, 720), Set(Field::dmBitsPerPixel, 3)});
        QCOMPARE(Combo("resolutionCombo")->currentText(), QStringLiteral("300 dpi"));
        QCOMPARE(Combo("bitsPerPixelCombo")->currentText(), QStringLiteral("1 bpp"));
        // Round the page with Tab, from the first list back to it.
        Focus(Combo("resolutionCombo"));
        QList<QWidget*> visited;
        // Tabs until the focus returns to a widget already visited, at most 30 steps so a broken
        // chain still ends; visited then holds one round of the focus chain.
        for (int step = 0; step < 30 && !visited.contains(QApplication::focusWidget()); ++step) {
            visited << QApplication::focusWidget();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(visited.contains(Combo("bitsPerPixelCombo")));
        QVERIFY(visited.contains(ScalingEdit()));
        QVERIFY(visited.contains(Slider()));
        // Neither the round of Tabs nor the Reshow may write the shown first items over 720 and 3.
        Reshow();
        ExpectReceivedBut({});
        // Enter in the list keeps it too.
        Focus(Combo("resolutionCombo"));
        // Enter in the list keeps the sheet open and must not write its shown item either.
        QTest::keyClick(Combo("resolutionCombo"), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        ExpectReceivedBut({});
        // OK sends them as they came.
        Focus(m_sheet->OkButton());
        // OK accepts the sheet and sends 720 and 3 untouched.
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        ExpectReceivedBut({});
        // Picked, the item counts.
        Open({Set(Field::dmPrintQuality, 720), Set(Field::dmBitsPerPixel, 3)});
        Pick(Combo("resolutionCombo"), QStringLiteral("300 dpi"));
        Pick(Combo("bitsPerPixelCombo"), QStringLiteral("1 bpp"));
        QCOMPARE(Get(Field::dmResolution), 300);
        QCOMPARE(Get(Field::dmBitsPerPixel), 1);
    }

    void acceptStepForEachFocusPosition_data() {
        // Each row names the focused control, the dpi that arrives and an optional typed scaling,
        // then whether Enter accepts, the fields expected after it, and where the focus must stay.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("arrivedDpi");
        QTest::addColumn<QString>("scalingTyped"); // typed before Enter, or empty
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("scaling");
        QTest::addColumn<QString>("focusAfter");
        // OK writes nothing of what is shown but unwritten: 600, 8 and 100 stay although 1200 dpi,
        // 1 bpp and "250" are on display.
        QTest::newRow("OK") << "okButton" << 600 << "" << true << 600 << 8 << 100 << "";
        QTest::newRow("OK, scaling 5")
            << "okButton" << 600 << "5" << false << 600 << 8 << 5 << "scalingEdit";
        // Enter in a field commits only that field: the list's 1200 is written, while bits and
        // scaling keep 8 and 100 and the sheet stays open.
        QTest::newRow("Resolution: the selection is written")
            << "resolutionCombo" << 600 << "" << false << 1200 << 8 << 100 << "resolutionCombo";
        // With 720 arrived the shown item is never changed, so the commit writes nothing and 720
        // stays.
        QTest::newRow("Resolution: 720 is kept")
            << "resolutionCombo" << 720 << "" << false << 720 << 8 << 100 << "resolutionCombo";
        QTest::newRow("Bits per Pixel: nothing")
            << "bitsPerPixelCombo" << 600 << "" << false << 600 << 8 << 100 << "bitsPerPixelCombo";
        // Enter in the scaling field stores the shown "250" and does not close the sheet.
        QTest::newRow("Scaling: the text is applied")
            << "scalingEdit" << 600 << "" << false << 600 << 8 << 250 << "scalingEdit";
        // Enter on a check box closes the sheet like OK and, like OK, writes none of the shown
        // values.
        QTest::newRow("a check box: accepted as OK")
            << "mirrorImageCheck" << 600 << "" << true << 600 << 8 << 100 << "";
    }
    void acceptStepForEachFocusPosition() {
        QFETCH(QString, focus);
        QFETCH(int, arrivedDpi);
        QFETCH(QString, scalingTyped);
        QFETCH(bool, accepted);
        QFETCH(QString, focusAfter);
        Open({Set(Field::dmPrintQuality, arrivedDpi), Set(Field::dmYResolution, arrivedDpi),
              Set(Field::dmResolution, arrivedDpi)});
        if (!scalingTyped.isEmpty()) {
            TypeScaling(scalingTyped);
        }
        // "okButton" is the sheet's OK button; every other name is looked up on the page.
        QWidget* control = focus == QLatin1String("okButton") ? m_sheet->OkButton()
                                                              : Control<QWidget>(qPrintable(focus));
        Focus(control);
        // Shown but not yet written: what a field's commit has to pick up.
        const QSignalBlocker lists(Combo("resolutionCombo"));
        const QSignalBlocker bits(Combo("bitsPerPixelCombo"));
        // Only for 600 is the list moved; the 720 row keeps its shown first item.
        if (arrivedDpi == 600) {
            Combo("resolutionCombo")->setCurrentIndex(2); // 1200 dpi
        }
        Combo("bitsPerPixelCombo")->setCurrentIndex(0); // 1 bpp
        // This is not blocked, yet the OK row expects scaling 100, so text set this way is not
        // stored at once.
        ScalingEdit()->setText(QStringLiteral("250"));
        if (!scalingTyped.isEmpty()) {
            // For the "OK, scaling 5" row the 5 replaces the 250, so the refusal is about the
            // typed value.
            ScalingEdit()->setText(scalingTyped);
        }

        QTest::keyClick(control, Qt::Key_Return);
        // Accepted means the sheet is hidden and its result is Accepted; each row must agree on
        // both.
        QCOMPARE(!m_sheet->isVisible(), accepted);
        QCOMPARE(m_sheet->result() == QDialog::Accepted, accepted);
        if (!accepted && focus == QLatin1String("okButton")) {
            ExpectMessage(QMessageBox::Warning, kTitle, kRangeMessage);
        }
        QTEST(int(Get(Field::dmPrintQuality)), "dpi");
        // In every row the resolution field follows the print quality.
        QCOMPARE(Get(Field::dmResolution), Get(Field::dmPrintQuality));
        QTEST(int(Get(Field::dmBitsPerPixel)), "bits");
        QTEST(int(Get(Field::dmScaling)), "scaling");
        if (!accepted) {
            // In the rows that are not accepted, the focus stays on the control that got Enter; a
            // refused OK instead puts it in the scaling field.
            QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        }
    }

    void tonerSavingGoesBackOff() {
        // The 1 sent is already 0 after activation and is still 0 after OK; nothing else may
        // differ from what arrived.
        Open({Set(Field::dmTonerSaving, 1)});
        QCOMPARE(Get(Field::dmTonerSaving), 0);
        Focus(m_sheet->OkButton());
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        QCOMPARE(Get(Field::dmTonerSaving), 0);
        ExpectReceivedBut({Field::dmTonerSaving});
    }

    void previewFollowsTheChanges() {
        // Colour 1 keeps the negative check enabled, so its click below reaches the preview.
        Open({Set(Field::dmColor, 1)});
        CPreviewPane* pane = static_cast<CImagePg*>(Page())->PreviewPane();
        QVERIFY(pane);
        QCOMPARE(pane->Host(), PreviewHost::ImagingPage);
        QVERIFY(pane->isVisible());
        QVERIFY(Page()->findChild<QWidget*>(QStringLiteral("previewBox"))->isAncestorOf(pane));
        // Waits until the pane has a region to draw in before grabbing the upright image used as
        // the baseline.
        QTRY_VERIFY(!pane->Region().isEmpty());
        const QImage upright = pane->grab().toImage();

        PaintCounter paints(pane);
        const auto expectRepaint = [&](const char* what, const std::function<void()>& change) {
            // Waiting zero lets pending paints from earlier changes land before the count is
            // reset, so only paints caused by this change count; qWaitFor fails the case, named by
            // what, if none comes.
            QTest::qWait(0);
            paints.count = 0;
            change();
            QVERIFY2(QTest::qWaitFor([&] { return paints.count > 0; }), what);
        };
        expectRepaint("rotation", [&] { Click("rotation90Radio"); });
        // Rotation must change the pixels, not just trigger a repaint.
        QVERIFY(pane->grab().toImage() != upright);
        expectRepaint("mirror", [&] { Click("mirrorImageCheck"); });
        expectRepaint("negative", [&] { Click("negativeImageCheck"); });
        expectRepaint("typed scaling", [&] { TypeScaling(QStringLiteral("300")); });
        expectRepaint("slider", [&] {
            Focus(Slider());
            QTest::keyClick(Slider(), Qt::Key_PageDown);
        });
        // Typed 300, then PageDown subtracts the page step: 300 - 25 = 275.
        QCOMPARE(Get(Field::dmScaling), 275);
        expectRepaint("undo", [&] { QTest::mouseClick(Page()->UndoButton(), Qt::LeftButton); });
        // Undo brings back every field that arrived, so the pane must match the baseline pixel for
        // pixel.
        QCOMPARE(pane->grab().toImage(), upright);
    }
};

} // namespace orvante

// The class is declared in this file with Q_OBJECT, so the generated moc file is included here for
// its slots to run.
QTEST_MAIN(orvante::ImagingPageTest)
#include "ImagingPageTest.moc"

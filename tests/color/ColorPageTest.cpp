// The real Color page in the real sheet, offscreen, on a temporary profile
// store: the ready-made configurations, the colour model's parked values, the
// configurations to return to, Custom and its profiles, the monitor rule, the
// strength fields, driver values beyond the lists, Undo and the Enter key.
#include "color/ColorPg.h"
#include "color/profiles/ColorProfileStore.h"
#include "job/PreviewPane.h"
#include "link/DriverUIApp.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/RangeCheck.h"
#include "sheet/UpDown.h"
#include "sheet/UserDialogs.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace orvante {
namespace {

// Built once from kColorProfilesKey, so the helpers and the tests that open the store directly use
// the same key as the page.
const std::string kKey(kColorProfilesKey);

// The six ready-made blocks, written out again so a fault in the program's table shows.
const ColorConfigBlock kAutomatic = {2, 4, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
// Graphics differs from Automatic only in byte 1 (1 instead of 4). Byte 0 of every block is the
// colour model: the tests expect dmColor to equal it, with 2 for colour and 1 for grayscale.
const ColorConfigBlock kGraphics = {2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
// Gray Monochrome and All Black below are identical byte for byte, so the tests tell them apart by
// dmColorSetup (2 and 5), never by the block.
const ColorConfigBlock kGrayMonochrome = {1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1};
// Photographic differs from Automatic only in byte 2 (4 instead of 1).
const ColorConfigBlock kPhotographic = {2, 4, 4, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1};
// Text equals Gray Monochrome except for byte 0 (2, colour). Like every ready-made block it has 2
// in byte 6, which theTextHalftoneOfTheReadyMadeBlocksIsKept expects the page to keep.
const ColorConfigBlock kText = {2, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1};
const ColorConfigBlock kAllBlack = {1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1};

// Writes the block as a binary value called `name` in the user store. A failing QCOMPARE here
// returns only from this helper: Qt records the failure and the calling test goes on.
void StoreProfile(const std::string& name, const ColorConfigBlock& block) {
    RegistryStore store;
    RegistryKey key;
    // CreateKey rather than OpenKey, because in a fresh store the profiles key does not exist yet.
    QCOMPARE(store.CreateKey(kKey, key), RegStatus::Success);
    QCOMPARE(key.SetValue(name, RegType::Binary, block), RegStatus::Success);
}

// True only when both the key opens and the value reads, so a missing key or an unreadable store
// answers false, just as a missing value does.
bool Stored(const std::string& name) {
    RegistryStore store;
    RegistryKey key;
    RegValue value;
    return store.OpenKey(kKey, key) == RegStatus::Success &&
           key.ReadValue(name, value) == RegStatus::Success;
}

// The driver's defaults with a few Color page fields set.
struct Arrival {
    // dmColor: 2 is full colour and 1 is grayscale, as the model tests check.
    int color = 2;
    // 0 to 5 are Automatic, Graphics, Gray Monochrome, Photographic, Text and All Black, and 6 is
    // Custom (see the table in everyConfigurationWritesItsBlock). Other values are reset to
    // Automatic on arrival.
    int colorSetup = 0;
    // 0 shows the Images radio and 2 the Text radio. Any value above 2 also shows Text and is kept
    // as it arrived.
    int pageElement = 0;
    // The tests expect 2 to show "Apple 13'' Monitor" and 3 "Sony Trinitron". 0 and 7 match no
    // entry.
    int monitorSetup = 1;
    int negativeImage = 0;
    int separations = 0;
    // Empty means no profile. A non-empty name is matched against the stored names without regard
    // to case.
    std::string profile;
    // Left empty, the default settings' colour block stays as it is.
    std::optional<ColorConfigBlock> block;

    // Starts from the driver's full defaults, so only the listed fields differ. The block is
    // applied last, after dmColor and the other fields.
    DriverSettings Settings() const {
        DriverSettings settings = MakeDriverDefaultSettings();
        DriverDevMode& devMode = settings.devMode;
        devMode.SetInt(Field::dmColor, color);
        devMode.SetInt(Field::dmColorSetup, colorSetup);
        devMode.SetInt(Field::dmPageElement, pageElement);
        devMode.SetInt(Field::dmMonitorSetup, monitorSetup);
        devMode.SetInt(Field::dmNegativeImage, negativeImage);
        devMode.SetInt(Field::dmColorSeparations, separations);
        devMode.SetText(Field::dmColorProfile, profile);
        if (block) {
            SetColorConfig(devMode, *block);
        }
        return settings;
    }
};

} // namespace

// The sheet holds the Color page and the About page. The About tab gives
// leavingChecksBlueThenGreenThenRed a page to try to switch to.
class ColorPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    ColorPageTest() : PageTestFixture(kColorTab, CatalogOf<CColorPg, CAboutPg>()) {}

private:
    // Each call opens the sheet afresh with these settings, so one test can open it several times
    // with different arrivals.
    void Open(const Arrival& arrival = {}) { PageTestFixture::Open(arrival.Settings()); }
    QLineEdit* NameEdit() const { return Combo("nameCombo")->lineEdit(); }
    // The colour block as it now stands in the record the page edits. Tests compare it after each
    // action.
    ColorConfigBlock Block() { return ColorConfigOf(Record()); }
    // Opens the "Name" list and chooses an entry with the keyboard, as a user would.
    void ChooseFromList(const QString& name) {
        // Failing here returns from the helper with the missing name as the message.
        CChoiceCombo* combo = Combo("nameCombo");
        const int index = combo->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        // The popup appears asynchronously, hence QTRY_VERIFY, which polls until the view is
        // visible.
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        // Moves the view's current row and confirms it with Return, so the combo's activation path
        // runs as it would for a user.
        combo->view()->setCurrentIndex(combo->model()->index(index, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        QTRY_VERIFY(!combo->view()->isVisible());
        QCoreApplication::processEvents(); // the load follows the closing
        // The window is activated again and awaited, so the later key clicks reach the sheet after
        // the popup has closed.
        m_sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
    }
    // Types into "Name" key by key, as the keyboard would, characters beyond ASCII included.
    void TypeName(const QString& text) { Type(NameEdit(), text); }
    // Returns the first checked picture button, or "" when none is, as in Gray Monochrome, All
    // Black and Custom. QCOMPARE on two const char* values compares their text, not the pointers.
    const char* PressedPicture() const {
        for (const char* name :
             {"automaticButton", "graphicsButton", "photographicButton", "textButton"}) {
            if (Button(name)->isChecked()) {
                return name;
            }
        }
        return "";
    }
    // Like PressedPicture: the checked model radio, or "" when none is.
    const char* CheckedModel() const {
        for (const char* name : {"fullColorRadio", "grayscaleRadio", "allBlackRadio"}) {
            if (Button(name)->isChecked()) {
                return name;
            }
        }
        return "";
    }

private slots:
    // Clicks every configuration control in turn and checks the record, the name line and the
    // buttons after each click.
    void everyConfigurationWritesItsBlock() {
        const struct {
            const char* control;
            int setup;
            ColorConfigBlock block;
            const char* nameLine;
            const char* model;
            const char* pressed;
        } cases[] = {
            {"automaticButton", 0, kAutomatic, "Automatic Color Configuration", "fullColorRadio",
             "automaticButton"},
            {"graphicsButton", 1, kGraphics, "Graphics Color Configuration", "fullColorRadio",
             "graphicsButton"},
            {"grayscaleRadio", 2, kGrayMonochrome, "Gray Monochrome Configuration",
             "grayscaleRadio", ""},
            {"photographicButton", 3, kPhotographic, "Photographic Color Configuration",
             "fullColorRadio", "photographicButton"},
            {"textButton", 4, kText, "Text Color Configuration", "fullColorRadio", "textButton"},
            {"allBlackRadio", 5, kAllBlack, "All Colors as Black Configuration", "allBlackRadio",
             ""},
        };
        // Starting in Text makes the first click (Automatic) a real change.
        Arrival arrival;
        arrival.colorSetup = 4;
        Open(arrival);
        QCOMPARE(Block(), kText);
        QCOMPARE(PressedPicture(), "textButton");
        // The order matters. Photographic is clicked while Grayscale is on, so the case also
        // checks that a colour picture turns the model back to Full Color. Each ready-made
        // configuration must leave Custom off and Name disabled.
        for (const auto& c : cases) {
            QTest::mouseClick(Button(c.control), Qt::LeftButton);
            QCOMPARE(Get(Field::dmColorSetup), c.setup);
            QCOMPARE(Block(), c.block);
            QCOMPARE(Get(Field::dmColor), c.block[0]);
            QCOMPARE(Control<QLabel>("nameLineLabel")->text(), QString::fromLatin1(c.nameLine));
            QCOMPARE(CheckedModel(), c.model);
            QCOMPARE(PressedPicture(), c.pressed);
            QVERIFY(!Button("customCheck")->isChecked());
            QVERIFY(!Combo("nameCombo")->isEnabled());
        }
    }

    // The model radios remember the last colour configuration. For example, Photographic (3), then
    // Grayscale, then Full Color goes back to 3 with the Photographic block.
    void fullColorReturnsToTheLastColourConfiguration() {
        Open();
        Button("photographicButton")->click();
        Button("grayscaleRadio")->click();
        QCOMPARE(Block(), kGrayMonochrome);
        QCOMPARE(Get(Field::dmColor), 1);
        Button("fullColorRadio")->click();
        QCOMPARE(Get(Field::dmColorSetup), 3);
        QCOMPARE(Block(), kPhotographic);
        QCOMPARE(PressedPicture(), "photographicButton");

        // All Black picked from Gray Monochrome keeps Photographic to return to.
        Button("grayscaleRadio")->click();
        // All Black is reached from Gray Monochrome, not from a colour configuration, yet Full
        // Color still returns to 3.
        Button("allBlackRadio")->click();
        QCOMPARE(Get(Field::dmColorSetup), 5);
        Button("fullColorRadio")->click();
        QCOMPARE(Get(Field::dmColorSetup), 3);
        QCOMPARE(Block(), kPhotographic);
    }

    // Custom sets setup 6, clears the picture buttons and disables All Black. Leaving Custom
    // returns to the configuration it was ticked from: here Graphics (1).
    void customAndBack() {
        Open();
        Button("graphicsButton")->click();
        Button("customCheck")->click();
        QCOMPARE(Get(Field::dmColorSetup), 6);
        QCOMPARE(Control<QLabel>("nameLineLabel")->text(), "Custom Color Configuration");
        QCOMPARE(PressedPicture(), "");
        QVERIFY(!Button("allBlackRadio")->isEnabled());
        // Every profile control and its label must be enabled in Custom.
        for (const char* name : {"nameCombo", "halftoneCombo", "crdCombo", "saveButton",
                                 "deleteButton", "nameLabel", "halftoneLabel", "crdLabel"}) {
            QVERIFY2(Control<QWidget>(name)->isEnabled(), name);
        }
        // No profile named: the block stays Graphics.
        QCOMPARE(Block(), kGraphics);
        Button("customCheck")->click();
        QCOMPARE(Get(Field::dmColorSetup), 1);
        QCOMPARE(Block(), kGraphics);
        QCOMPARE(PressedPicture(), "graphicsButton");
        QVERIFY(Button("allBlackRadio")->isEnabled());
    }

    // Arrives in Custom with the name in another case and a Text block. The stored "Vivid" block
    // replaces it, and both the list and the record take the stored spelling.
    void aStartInCustomLoadsItsProfileAndReturnsToAutomatic() {
        const ColorConfigBlock vivid = {2, 2, 3, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0};
        StoreProfile("Vivid", vivid);
        Arrival arrival;
        arrival.colorSetup = 6;
        arrival.profile = "vIVID";
        arrival.block = kText;
        Open(arrival);
        QCOMPARE(Block(), vivid);
        QVERIFY(Button("customCheck")->isChecked());
        QCOMPARE(Combo("nameCombo")->currentText(), "Vivid");
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Vivid");
        // With byte 1 at 2, the CRD list must show Colorimetric.
        QCOMPARE(Combo("crdCombo")->currentText(), "Colorimetric");
        // Nothing chosen before Custom: leaving it goes to Automatic.
        Button("customCheck")->click();
        // The page arrived in Custom, so no earlier configuration exists: unticking Custom falls
        // back to Automatic (0).
        QCOMPARE(Get(Field::dmColorSetup), 0);
        QCOMPARE(Block(), kAutomatic);
    }

    // An empty profile name is no profile, though the store key's unnamed value holds a
    // whole block: neither a start in Custom nor ticking Custom with an empty Name loads it.
    void anEmptyProfileNameLoadsNothing() {
        const ColorConfigBlock unnamed = {2, 2, 3, 4, 1, 1, 1, 1, 1, 1, 0, 0, 0};
        // An empty name writes the key's unnamed value.
        StoreProfile("", unnamed);
        Arrival arrival;
        arrival.colorSetup = 6;
        arrival.block = kText;
        Open(arrival);
        QVERIFY(Button("customCheck")->isChecked());
        QCOMPARE(Block(), kText);
        Button("customCheck")->click(); // off, to Automatic
        QCOMPARE(Block(), kAutomatic);
        QCOMPARE(NameEdit()->text(), QString());
        // Ticking Custom again keeps the Automatic block, because an empty Name loads nothing.
        Button("customCheck")->click(); // on again, the Name still empty
        QCOMPARE(Get(Field::dmColorSetup), 6);
        QCOMPARE(Block(), kAutomatic);
    }

    // The profile's byte 0 says grayscale while dmColor arrives as colour. The radios follow the
    // block, but dmColor and the separations check stay colour until a model is clicked.
    void aProfileOfTheOtherModelLeavesDmColorUntilAModelIsClicked() {
        const ColorConfigBlock gray = {1, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        StoreProfile("Gray", gray);
        Arrival arrival;
        arrival.colorSetup = 6;
        arrival.profile = "Gray";
        Open(arrival);
        QCOMPARE(Block(), gray);
        QCOMPARE(Get(Field::dmColor), 2);
        QCOMPARE(CheckedModel(), "grayscaleRadio");
        QVERIFY(Button("separationsCheck")->isEnabled());
        // In Custom the model buttons set the model only.
        Button("fullColorRadio")->click();
        // In Custom, Full Color changes byte 0 of the block only. dmColor was already 2, and the
        // setup stays 6.
        ColorConfigBlock colour = gray;
        colour[0] = 2;
        QCOMPARE(Block(), colour);
        QCOMPARE(Get(Field::dmColor), 2);
        QCOMPARE(Get(Field::dmColorSetup), 6);
        // Grayscale then writes byte 0 and dmColor together, and disables the separations check.
        Button("grayscaleRadio")->click();
        QCOMPARE(Block(), gray);
        QCOMPARE(Get(Field::dmColor), 1);
        QVERIFY(!Button("separationsCheck")->isEnabled());
    }

    // Each model parks the other model's field. The negative image belongs to grayscale and the
    // separations to colour: each is zeroed in the record while its model is off, and restored
    // when that model is chosen again.
    void theOtherModelsValuesAreParkedBothWays() {
        // Colour at first show: the negative image is parked, and back with grayscale.
        Arrival colour;
        colour.negativeImage = 1;
        colour.separations = 1;
        Open(colour);
        QCOMPARE(Get(Field::dmNegativeImage), 0);
        QVERIFY(Button("separationsCheck")->isChecked());
        QVERIFY(Button("separationsCheck")->isEnabled());
        Button("grayscaleRadio")->click();
        QCOMPARE(Get(Field::dmNegativeImage), 1);
        QCOMPARE(Get(Field::dmColorSeparations), 0);
        QVERIFY(!Button("separationsCheck")->isChecked());
        QVERIFY(!Button("separationsCheck")->isEnabled());
        Button("fullColorRadio")->click();
        QCOMPARE(Get(Field::dmNegativeImage), 0);
        QCOMPARE(Get(Field::dmColorSeparations), 1);
        QVERIFY(Button("separationsCheck")->isChecked());

        // Grayscale at first show: the separations are parked, and back with colour.
        Arrival gray;
        // Arrives in Gray Monochrome (setup 2, dmColor 1), with both fields set to 1.
        gray.color = 1;
        gray.colorSetup = 2;
        gray.negativeImage = 1;
        gray.separations = 1;
        Open(gray);
        QCOMPARE(Get(Field::dmColorSeparations), 0);
        QCOMPARE(Get(Field::dmNegativeImage), 1);
        QVERIFY(!Button("separationsCheck")->isEnabled());
        Button("fullColorRadio")->click();
        QCOMPARE(Get(Field::dmColorSeparations), 1);
        QCOMPARE(Get(Field::dmNegativeImage), 0);
        // Back in colour, the restored separations check is enabled and a click clears it.
        Button("separationsCheck")->click();
        QCOMPARE(Get(Field::dmColorSeparations), 0);
    }

    // Arrives with monitor 3 (Sony Trinitron).
    void businessShowsSrgbAndOkKeepsTheChosenMonitor() {
        Arrival arrival;
        arrival.monitorSetup = 3;
        Open(arrival);
        CChoiceCombo* monitor = Combo("monitorCombo");
        QCOMPARE(monitor->currentText(), "Sony Trinitron");
        Button("customCheck")->click();
        // In the tests, Business sets bytes 1 and 7 to 1 and None sets both to 0. While Business
        // is chosen, the monitor list shows sRGB and it and its label are disabled.
        Pick(Combo("crdCombo"), "Business");
        QCOMPARE(Block()[1], 1);
        QCOMPARE(Block()[7], 1);
        QCOMPARE(monitor->currentText(), "sRGB");
        QVERIFY(!monitor->isEnabled());
        QVERIFY(!Control<QLabel>("monitorLabel")->isEnabled());
        // Leaving Business shows the monitor chosen before it again.
        Pick(Combo("crdCombo"), "None");
        QCOMPARE(Block()[1], 0);
        QCOMPARE(Block()[7], 0);
        QCOMPARE(monitor->currentText(), "Sony Trinitron");
        QVERIFY(monitor->isEnabled());
        // Picking Apple writes 2. Business then hides it behind sRGB once more.
        Pick(monitor, "Apple 13'' Monitor");
        QCOMPARE(Get(Field::dmMonitorSetup), 2);
        Pick(Combo("crdCombo"), "Business");
        QCOMPARE(monitor->currentText(), "sRGB");

        // OK keeps 2: the sRGB shown under Business is never written to dmMonitorSetup.
        PressOk();
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(Get(Field::dmMonitorSetup), 2);
    }

    // The Text element shows Enhanced halftone and Business CRD. Byte 6 must still hold the
    // ready-made 2 after a reshow: showing a list entry does not write it.
    void theTextHalftoneOfTheReadyMadeBlocksIsKept() {
        Open();
        Button("textRadio")->click();
        QCOMPARE(Get(Field::dmPageElement), 2);
        QCOMPARE(Combo("halftoneCombo")->currentText(), "Enhanced");
        QCOMPARE(Combo("crdCombo")->currentText(), "Business");
        Reshow();
        QCOMPARE(Block()[6], 2);
        QVERIFY(Button("textRadio")->isChecked());
        // Only a pick writes the list's value.
        Button("customCheck")->click();
        Pick(Combo("halftoneCombo"), "Enhanced");
        QCOMPARE(Block()[6], 1);
        QCOMPARE(Block()[4], 1);
    }

    // The page reads out-of-range values without rewriting them unless a rule applies.
    void driverValuesBeyondTheLists() {
        // A page element above 2 is the Text element, and never reaches past the block.
        Arrival element;
        element.pageElement = 200;
        element.colorSetup = 6;
        element.block = kAutomatic;
        Open(element);
        QVERIFY(Button("textRadio")->isChecked());
        QCOMPARE(Combo("crdCombo")->currentText(), "Business");
        // Copies the record and applies only the two block changes the Photographic pick should
        // make. The whole record is then compared, so any other change fails the test.
        DriverDevMode before = Record();
        Pick(Combo("crdCombo"), "Photographic");
        before.SetInt(Field::dmColorConfig, 4, 3);
        before.SetInt(Field::dmColorConfig, 1, 9);
        QVERIFY(Record() == before);
        // The Text radio is shown, but the arrived 200 is kept in the record.
        QCOMPARE(Get(Field::dmPageElement), 200);

        // A configuration above 6 has no rule: Automatic.
        Arrival setup;
        setup.colorSetup = 9;
        setup.block = kText;
        Open(setup);
        QCOMPARE(Get(Field::dmColorSetup), 0);
        QCOMPARE(Block(), kAutomatic);
        QCOMPARE(PressedPicture(), "automaticButton");
        QCOMPARE(Control<QLabel>("nameLineLabel")->text(), "Automatic Color Configuration");

        // A monitor no entry stands for: nothing shown, and OK gives it back unchanged.
        for (const int monitor : {0, 7}) {
            Arrival arrival;
            arrival.monitorSetup = monitor;
            Open(arrival);
            QCOMPARE(Combo("monitorCombo")->currentIndex(), -1);
            PressOk();
            QVERIFY(!m_sheet->isVisible());
            QCOMPARE(Get(Field::dmMonitorSetup), monitor);
        }
    }

    // Undo must restore the state shown at arrival. That state already had dmColor's grayscale (1)
    // written into byte 0, and kept the received block, because the profile "Missing" is not in
    // the store.
    void undoTakesTheReceivedModelBeforeTheProfile() {
        // Received: Custom with a missing profile, a block whose model byte says
        // colour while dmColor says grayscale.
        ColorConfigBlock received = kPhotographic;
        // Byte 10 is changed so the test can check that Undo keeps the received block rather than
        // a ready-made one.
        received[10] = 7;
        Arrival arrival;
        arrival.color = 1;
        arrival.colorSetup = 6;
        arrival.profile = "Missing";
        arrival.block = received;
        arrival.separations = 1;
        arrival.monitorSetup = 2;
        Open(arrival);
        // The expected block: received, with byte 0 set from dmColor (1).
        ColorConfigBlock shown = received;
        shown[0] = 1;
        QCOMPARE(Block(), shown);
        QCOMPARE(CheckedModel(), "grayscaleRadio");

        // Several edits to undo: leaving Custom, the Text picture (which sets dmColor to 2), the
        // Line Art element, another monitor and a red strength of 9.
        Button("customCheck")->click();
        Button("textButton")->click();
        Button("lineArtRadio")->click();
        Pick(Combo("monitorCombo"), "Sony Trinitron");
        TypeAndLeave(Edit("redEdit"), "9");
        QCOMPARE(Get(Field::dmColor), 2);
        QCOMPARE(Get(Field::dmColorRed), 9);

        // The page's own Undo button. Every field checked below must be back at its arrival value,
        // and the controls must show it.
        QTest::mouseClick(m_sheet->Page(kColorTab)->UndoButton(), Qt::LeftButton);
        QCOMPARE(Get(Field::dmColorSetup), 6);
        QCOMPARE(Block(), shown);
        QCOMPARE(Get(Field::dmColor), 1);
        QCOMPARE(Get(Field::dmColorSeparations), 1);
        QCOMPARE(Get(Field::dmPageElement), 0);
        QCOMPARE(Get(Field::dmMonitorSetup), 2);
        QCOMPARE(Get(Field::dmColorRed), 0);
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Missing");
        QCOMPARE(Edit("redEdit")->text(), "0");
        QCOMPARE(CheckedModel(), "grayscaleRadio");
        QVERIFY(Button("customCheck")->isChecked());
        QVERIFY(Button("imagesRadio")->isChecked());
        QCOMPARE(Combo("monitorCombo")->currentText(), "Apple 13'' Monitor");
    }

    // The strength fields accept at most two digits and write to the record only when the field is
    // left.
    void strengthFieldsTakeTwoDigitsAndWriteOnLeaving() {
        Open();
        QLineEdit* red = Edit("redEdit");
        QCOMPARE(red->text(), "0");
        // Letters and the minus sign are dropped here, and typing stops at two digits: "a-1x234"
        // leaves "12".
        TypeAndLeave(red, "a-1x234");
        QCOMPARE(red->text(), "12");
        QCOMPARE(Get(Field::dmColorRed), 12);

        // The arrows change the text only; leaving the field writes it.
        QLineEdit* green = Edit("greenEdit");
        auto* arrows = Control<CUpDown>("greenArrows");
        // Three clicks on the up arrow from 0 give "3", while the record still holds 0 until Tab
        // leaves the field.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(arrows->UpArrow(), Qt::LeftButton);
        }
        QCOMPARE(green->text(), "3");
        QCOMPARE(Get(Field::dmColorGreen), 0);
        QVERIFY(green->hasFocus());
        QTest::keyClick(green, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmColorGreen), 3);

        // Up and Down keys step too, within -50..50.
        QLineEdit* blue = Edit("blueEdit");
        // Two Down presses from -49 reach -50 and stop there: the second press stays at the lower
        // limit.
        blue->setText("-49");
        Focus(blue);
        QTest::keyClick(blue, Qt::Key_Down);
        QTest::keyClick(blue, Qt::Key_Down);
        QCOMPARE(blue->text(), "-50");
        QTest::keyClick(blue, Qt::Key_Tab);
        QCOMPARE(Get(Field::dmColorBlue), -50);

        // A text set by code is never cut by the typing limit.
        Record().SetInt(Field::dmColorRed, -45);
        Reshow();
        QCOMPARE(red->text(), "-45");
    }

    // With all three fields invalid, each attempt to switch to About is refused. It reports one
    // field, in the order blue, green, red, and puts the focus on that field. The loop fixes that
    // field before the next attempt.
    void leavingChecksBlueThenGreenThenRed() {
        Open();
        Edit("redEdit")->setText("x");
        Edit("greenEdit")->setText("99");
        Edit("blueEdit")->setText("-77");
        const struct {
            const char* field;
            QString message;
            const char* fix;
        } order[] = {
            {"blueEdit", IntegerRangeMessage(-50, 50), "-50"},
            {"greenEdit", IntegerRangeMessage(-50, 50), "50"},
            {"redEdit", IntegerMessage(), "7"},
        };
        for (const auto& step : order) {
            m_sheet->Tabs()->setCurrentIndex(kAboutTab);
            QCOMPARE(m_sheet->ActiveIndex(), kColorTab);
            ExpectMessage(QMessageBox::Warning, "ORVANTE Printer Driver", step.message);
            QVERIFY2(Edit(step.field)->hasFocus(), step.field);
            Edit(step.field)->setText(QString::fromLatin1(step.fix));
        }
        // Red is fixed but not yet left. Moving the focus to OK leaves it and writes 7. Only then
        // does the tab switch go through.
        Focus(m_sheet->OkButton()); // the red field is left: its text is written
        QCOMPARE(Get(Field::dmColorRed), 7);
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
    }

    // The profile is stored and listed only when Save succeeds. The list is kept sorted, so "Ph"
    // comes before "Photo".
    void savingListsTheNameOnlyOnceStored() {
        StoreProfile("Photo", kPhotographic);
        Open();
        CChoiceCombo* names = Combo("nameCombo");
        QCOMPARE(Texts(names), QStringList{"Photo"});
        Button("customCheck")->click();
        // Picking None makes the block differ from kPhotographic, so the overwrite below can be
        // told from the stored profile.
        Pick(Combo("crdCombo"), "None");

        TypeName("Ph");
        QTest::mouseClick(Button("saveButton"), Qt::LeftButton);
        QCOMPARE(Texts(names), (QStringList{"Ph", "Photo"}));
        QCOMPARE(names->currentIndex(), 0);
        QVERIFY(Stored("Ph"));
        // Every entry, listed or saved, carries the custom configuration's number.
        QCOMPARE(names->itemData(0).toInt(), 6);
        QCOMPARE(names->itemData(1).toInt(), 6);

        // Another spelling of a listed name asks, and keeps the stored one; what is
        // saved is the page's configuration, never the stored profile's.
        const ColorConfigBlock edited = Block();
        QVERIFY(edited != kPhotographic);
        // "photo" differs from "Photo" only in case, so saving asks to overwrite. Answered Yes,
        // the list keeps a single "Photo" and the record takes the listed spelling.
        TypeName("photo");
        UserDialogs::SetNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(Button("saveButton"), Qt::LeftButton);
        ExpectMessage(QMessageBox::Question, "Overwrite Color Profile?",
                      "Color Profile \"Photo\" already exists. Overwrite it?");
        QCOMPARE(Texts(names), (QStringList{"Ph", "Photo"}));
        QCOMPARE(names->currentText(), "Photo");
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Photo");
        QCOMPARE(Block(), edited);
        {
            // Read back under the typed spelling, the stored bytes must be the page's edited
            // block, not kPhotographic.
            RegistryStore store;
            RegistryKey key;
            RegValue value;
            QCOMPARE(store.OpenKey(kKey, key), RegStatus::Success);
            QCOMPARE(key.ReadValue("photo", value), RegStatus::Success);
            QVERIFY(value.data == std::vector<std::uint8_t>(edited.begin(), edited.end()));
        }

        // A blank name and a name starting with a backslash are refused before anything is stored,
        // and the list is unchanged.
        TypeName("");
        QTest::mouseClick(Button("saveButton"), Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, "Invalid Color Profile Name",
                      "Blank color profile names cannot be saved.");
        TypeName("\\x");
        QTest::mouseClick(Button("saveButton"), Qt::LeftButton);
        ExpectMessage(QMessageBox::Warning, "Invalid Color Profile Name",
                      "Color profile names that begin with a backslash (\\) cannot be saved.");
        QCOMPARE(Texts(names), (QStringList{"Ph", "Photo"}));

        // A store that refuses: told, and the name is not listed.
        test::WriteFile(std::getenv("ORVANTE_REGISTRY"), "not a store");
        TypeName("Later");
        QTest::mouseClick(Button("saveButton"), Qt::LeftButton);
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.startsWith("Color profile \"Later\" could not be saved: "));
        QCOMPARE(Texts(names), (QStringList{"Ph", "Photo"}));
    }

    // The store is unreadable when the page opens. One warning is shown, the list is empty, the
    // record's name is still shown, and the arrived block stays because nothing loads.
    void anUnreadableStoreIsToldOnceAndListsNothing() {
        test::WriteFile(std::getenv("ORVANTE_REGISTRY"), "not a store");
        Arrival arrival;
        arrival.colorSetup = 6;
        arrival.profile = "Soft";
        arrival.block = kGraphics;
        Open(arrival);
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QVERIFY(shown[0].text.startsWith("The color profiles cannot be read: "));
        QCOMPARE(Texts(Combo("nameCombo")), QStringList{});
        QCOMPARE(Combo("nameCombo")->currentText(), "Soft");
        QCOMPARE(Block(), kGraphics);
        // A second show must not repeat the warning.
        Reshow();
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0);
    }

    // Delete removes the named entry and its stored value, clears the name, and zeroes every byte
    // of the record's profile field, not just the first one.
    void deletingASelectedOrATypedName() {
        StoreProfile("Photo", kPhotographic);
        StoreProfile("Soft", kGraphics);
        Arrival arrival;
        arrival.colorSetup = 6;
        arrival.profile = "Soft";
        Open(arrival);
        CChoiceCombo* names = Combo("nameCombo");
        QCOMPARE(names->currentText(), "Soft");
        QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
        QCOMPARE(Texts(names), QStringList{"Photo"});
        QVERIFY(!Stored("Soft"));
        QCOMPARE(names->currentText(), "");
        const auto profile = Record().FieldBytes(Field::dmColorProfile);
        QVERIFY(std::all_of(profile.begin(), profile.end(), [](std::uint8_t b) { return b == 0; }));

        // A typed name no entry holds deletes nothing, and is cleared.
        TypeName("Nothing");
        QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
        QCOMPARE(Texts(names), QStringList{"Photo"});
        QVERIFY(Stored("Photo"));
        QCOMPARE(names->currentText(), "");

        // A delete the store refuses keeps the entry and the name.
        test::WriteFile(std::getenv("ORVANTE_REGISTRY"), "not a store");
        Pick(names, "Photo");
        QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.startsWith("Color profile \"Photo\" could not be deleted: "));
        QCOMPARE(Texts(names), QStringList{"Photo"});
        QCOMPARE(names->currentText(), "Photo");
    }

    // The administrator's profiles are listed and loaded with the user's own; deleting one
    // is refused with the reason, and its entry and name stay.
    void theMachinesProfilesAreListedAndOnlyTheAdministratorDeletesThem() {
        {
            // Written in its own scope, so the machine store and key are released before the page
            // opens. Machine profiles are listed together with the user's, in sorted order.
            RegistryStore machine(RegistryStore::SystemPath());
            RegistryKey key;
            QCOMPARE(machine.CreateKey(kKey, key), RegStatus::Success);
            QCOMPARE(key.SetValue("Office", RegType::Binary, kText), RegStatus::Success);
        }
        StoreProfile("Photo", kPhotographic);
        Arrival arrival;
        arrival.colorSetup = 6;
        Open(arrival);
        CChoiceCombo* names = Combo("nameCombo");
        QCOMPARE(Texts(names), (QStringList{"Office", "Photo"}));
        ChooseFromList("Office");
        QCOMPARE(Block(), kText);
        // Deleting a machine profile is refused with a message naming the administrator, and the
        // entry stays.
        QTest::mouseClick(Button("deleteButton"), Qt::LeftButton);
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QVERIFY2(shown[0].text.startsWith("Color profile \"Office\" could not be deleted: ") &&
                     shown[0].text.contains("only the administrator"),
                 qPrintable(shown[0].text));
        QCOMPARE(Texts(names), (QStringList{"Office", "Photo"}));
        QCOMPARE(names->currentText(), "Office");
    }

    void pickingANameLoadsItsProfile() {
        const ColorConfigBlock soft = {2, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        // "Soft" byte 1 is 3, which the CRD list must show as Printer Default.
        StoreProfile("Soft", soft);
        StoreProfile("Short", {});
        {
            RegistryStore store;
            RegistryKey key;
            QCOMPARE(store.CreateKey(kKey, key), RegStatus::Success);
            const std::uint8_t twelve[12] = {};
            // Overwrites "Short" with 12 zero bytes, fewer than the 13 values every block in this
            // file is written with.
            QCOMPARE(key.SetValue("Short", RegType::Binary, twelve), RegStatus::Success);
        }
        Open();
        Button("customCheck")->click();
        ChooseFromList("Soft");
        QCOMPARE(Block(), soft);
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Soft");
        QCOMPARE(Combo("crdCombo")->currentText(), "Printer Default");
        // A malformed profile is listed but leaves the block alone.
        ChooseFromList("Short");
        QCOMPARE(Block(), soft);
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Short");

        // Closing the list without a choice loads the name in the field, as typed.
        TypeName("sOFT");
        Combo("nameCombo")->showPopup();
        QTRY_VERIFY(Combo("nameCombo")->view()->isVisible());
        QTest::keyClick(Combo("nameCombo")->view(), Qt::Key_Escape);
        QTRY_COMPARE(Record().GetText(Field::dmColorProfile), "sOFT");
        QCOMPARE(Block(), soft);
        m_sheet->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));

        // Typing a stored name, even in another case, and leaving loads nothing.
        Pick(Combo("crdCombo"), "None");
        const ColorConfigBlock edited = Block();
        TypeName("soft");
        // Tab leaves Name, and Return goes to the next focused control. Neither loads the typed
        // name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(Block(), edited);
    }

    void theNameFieldTakes31Latin1Characters() {
        Open();
        Button("customCheck")->click();
        const QString refused = QStringLiteral(
            "A color profile name can only use Western European (Latin-1) characters.");
        // 40 letters and a euro sign: typing stops at 31 characters, and the euro sign, which is
        // not Latin-1, is refused with one warning.
        TypeName(QString(40, QLatin1Char('n')) + QStringLiteral("€"));
        QCOMPARE(NameEdit()->text(), QString(31, QLatin1Char('n')));
        // The warning is queued, so events are processed before it is expected.
        QCoreApplication::processEvents(); // the refusal is told once the key is done
        ExpectMessage(QMessageBox::Warning, "ORVANTE Printer Driver", refused);
        // "Ä" is Latin-1 and kept, "€" is refused and "b" follows: "Äb".
        TypeName(QStringLiteral("Ä€b"));
        QCOMPARE(NameEdit()->text(), QStringLiteral("Äb"));
        QCoreApplication::processEvents();
        ExpectMessage(QMessageBox::Warning, "ORVANTE Printer Driver", refused);
        QTest::keyClick(NameEdit(), Qt::Key_Tab);
        // The record holds Latin-1 bytes: 0xC4 for Ä, then "b". The literal is split because "b"
        // is a hex digit and would otherwise join the \xC4 escape.
        QCOMPARE(Record().GetText(Field::dmColorProfile), "\xC4"
                                                          "b");
    }

    // Return in these fields is handled by the page and does not close the sheet through the
    // default button.
    void enterCommitsAndMovesTheFocus() {
        Open();
        Button("customCheck")->click();
        TypeName("Typed");
        // In Name, Return writes the typed name and moves the focus to the halftone list.
        QTest::keyClick(NameEdit(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(Record().GetText(Field::dmColorProfile), "Typed");
        QVERIFY(Combo("halftoneCombo")->hasFocus());

        // In the halftone list, Return leaves the focus where it is.
        QTest::keyClick(Combo("halftoneCombo"), Qt::Key_Return);
        QVERIFY(Combo("halftoneCombo")->hasFocus());

        QLineEdit* blue = Edit("blueEdit");
        Focus(blue);
        blue->selectAll();
        // Return in a strength field writes its value (8) and keeps the focus.
        QTest::keyClicks(blue, "8");
        QTest::keyClick(blue, Qt::Key_Return);
        QVERIFY(blue->hasFocus());
        QCOMPARE(Get(Field::dmColorBlue), 8);

        // Enter in "Monitor Setup" moves the focus to "&Full Color".
        Focus(Combo("monitorCombo"));
        QTest::keyClick(Combo("monitorCombo"), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(Button("fullColorRadio")->hasFocus());
    }

    // The preview pane sits in the preview group, is hosted by the Color page and is centred in
    // its widget.
    void thePreviewShowsTheSheetOfTheCurrentSettings() {
        Open();
        auto* pane = Control<QGroupBox>("previewGroup")->findChild<CPreviewPane*>();
        QVERIFY(pane);
        QCOMPARE(pane->Host(), PreviewHost::ColorPage);
        QVERIFY(pane->isVisible());
        const QImage portrait = pane->grab().toImage();
        const PageRectangle tall = pane->Rectangle();
        // Top minus bottom exceeding right minus left means the sheet is taller than wide: the
        // default portrait.
        QVERIFY(tall.top - tall.bottom > tall.right - tall.left);
        QCOMPARE(pane->PreviewCentre(), QPoint(pane->width() / 2, pane->height() / 2));

        // Another page turns the sheet; the next visit shows it turned.
        Record().SetInt(Field::dmOrientation, 2);
        Reshow();
        const QImage landscape = pane->grab().toImage();
        const PageRectangle wide = pane->Rectangle();
        QVERIFY(wide.right - wide.left > wide.top - wide.bottom);
        QVERIFY(landscape != portrait);
    }

    // For Automatic, Photographic and Custom with a stored profile, the first show may adjust the
    // record, for example by loading Soft. Later shows must leave it byte for byte as it was.
    void showingThePageAgainChangesNothing() {
        StoreProfile("Soft", {2, 3, 3, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        for (const int setup : {0, 3, 6}) {
            Arrival arrival;
            arrival.colorSetup = setup;
            arrival.profile = "Soft";
            arrival.pageElement = 1;
            Open(arrival);
            const DriverDevMode shown = Record();
            Reshow();
            Reshow();
            QVERIFY(Record() == shown);
        }
    }
};

} // namespace orvante

// QTEST_MAIN supplies main() and runs every private slot in order. The .moc include after it is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(orvante::ColorPageTest)
#include "ColorPageTest.moc"

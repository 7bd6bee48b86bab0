// The real Fonts page in the real sheet, offscreen, on a private fontconfig
// configuration named by FONTCONFIG_FILE: the face list, the device font each
// mapping shows, what the user's picks write (and what showing writes not),
// the radio buttons, the download format, the default substitutions, Undo,
// the Enter key and what goes back to the driver.
#include "link/DriverUIApp.h"
#include "output/FontsPg.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tests/output/FontTables.h"
#include "tests/platform/fonts/FontconfigFixture.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>
#include <cstring>

namespace orvante {
namespace {

using test::FontconfigFixture;
using test::MakeFontTable;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Default settings whose font table holds the given rows, with every slot in use.
DriverSettings WithTable(const Rows& rows) {
    DriverSettings settings = MakeDriverDefaultSettings();
    settings.fontTable = MakeFontTable(rows);
    return settings;
}

} // namespace

// Each case opens the sheet on the Fonts tab, with the Fonts and About pages in its catalogue.
class FontsPageTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    FontsPageTest() : PageTestFixture(kFontsTab, CatalogOf<CFontsPg, CAboutPg>()) {}

private:
    // Made in initTestCase and dropped in cleanupTestCase, so one private fontconfig configuration
    // serves every case of the class.
    std::unique_ptr<FontconfigFixture> m_fonts;

    using PageTestFixture::Open;
    // The using declaration above keeps the base Open that takes settings visible, since this
    // overload would otherwise hide it.
    void Open(const Rows& rows) { Open(WithTable(rows)); }
    QListWidget* Faces() const { return Control<QListWidget>("faceList"); }
    QListWidget* Devices() const { return Control<QListWidget>("deviceList"); }
    CChoiceCombo* Download() const { return Control<CChoiceCombo>("downloadCombo"); }
    // A reference to the app's working table, which the page's picks write into, so the cases read
    // exactly what was written.
    FontSubstTable& Table() { return m_app.FontTable(); }
    // Nothing the page was given has changed.
    bool Untouched() {
        // Both the record and the font table are compared with the copies received from the
        // driver, so a write to either one shows.
        return Record() == m_app.ReceivedRecord() && Table() == m_app.ReceivedFontTable();
    }
    using PageTestFixture::Click;
    // A click on a list's item, as a user makes it.
    void Click(QListWidget* list, int row) {
        // The item is scrolled into view before the click so that its visual rectangle is on
        // screen. The click goes to the viewport, the widget that takes the list's mouse input.
        QListWidgetItem* item = list->item(row);
        QVERIFY(item);
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(item).center());
        // The current row must then be the clicked one, so a click that missed its item fails here
        // rather than later.
        QCOMPARE(list->currentRow(), row);
    }
    void Choose(const char* radio) {
        Click(radio);
        QVERIFY(Control<QRadioButton>(radio)->isChecked());
    }
    // The seven controls that are enabled only while the substitution table is in use; the radio
    // buttons are not among them.
    QList<QWidget*> TableControls() const {
        return {Control<QLabel>("systemFontLabel"),
                Control<QLabel>("deviceFontLabel"),
                Control<QLabel>("downloadLabel"),
                Faces(),
                Devices(),
                Download(),
                Control<QPushButton>("defaultButton")};
    }

private slots:
    void initTestCase() { m_fonts = std::make_unique<FontconfigFixture>(); }
    void cleanupTestCase() { m_fonts.reset(); }

    // Only DejaVu Sans and DejaVu Sans Mono pass the exact-name rule. The first row is current and
    // shows "Times", the device font of the first of the two DejaVu Sans entries. The device list
    // holds 13 items, from "Download as Soft Font" to "ZapfDingbats".
    void listsOnlyFacesInstalledAsTrueTypeUnderTheirExactName() {
        Open(Rows{{"Arial", "Helvetica"},
                  {"dejavu sans", "Courier"},
                  {"DejaVuSans", "Courier"},
                  {"Symbol", "Symbol"},
                  {"DejaVu Sans Mono", "Courier"},
                  {"DejaVu Sans", "Times"},
                  {"DejaVu Sans", "Palatino"}});
        QCOMPARE(Texts(Faces()), (QStringList{"DejaVu Sans", "DejaVu Sans Mono"}));
        QCOMPARE(Faces()->currentRow(), 0);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Times"));
        QCOMPARE(Devices()->count(), 13);
        QCOMPARE(Devices()->item(0)->text(), QStringLiteral("Download as Soft Font"));
        QCOMPARE(Devices()->item(12)->text(), QStringLiteral("ZapfDingbats"));
        QVERIFY(Untouched());
    }

    // Each row gives a stored device font and the item the page should show for it. A name that is
    // the beginning of no item shows "Download as Soft Font".
    void deviceFontShowsItsListPosition_data() {
        QTest::addColumn<QString>("deviceFont");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exact") << "Helvetica"
                               << "Helvetica";
        QTest::newRow("not the longer name below") << "Helvetica-Narrow"
                                                   << "Helvetica-Narrow";
        QTest::newRow("letter case") << "helvetica"
                                     << "Helvetica";
        QTest::newRow("empty") << ""
                               << "Download as Soft Font";
        QTest::newRow("longer than an item") << "Times-Roman"
                                             << "Download as Soft Font";
        QTest::newRow("unknown") << "Wingdings"
                                 << "Download as Soft Font";
        QTest::newRow("the defaults' spelling") << "AvanteGarde"
                                                << "Download as Soft Font";
    }
    void deviceFontShowsItsListPosition() {
        QFETCH(QString, deviceFont);
        QFETCH(QString, shown);
        Open(Rows{{"DejaVu Sans", deviceFont.toStdString()}});
        QCOMPARE(Devices()->currentItem()->text(), shown);
        // Shown, not stored: the table keeps the name it came with.
        QVERIFY(Untouched());
        // Showing the page again repeats the same lookup and must write nothing either.
        Reshow();
        QCOMPARE(Devices()->currentItem()->text(), shown);
        QVERIFY(Untouched());
    }

    // A pick writes the list's spelling into the 32-byte field and fills the rest with zeros. So
    // no byte of the longer "Helvetica-Condensed" survives behind "Courier", and the other entry
    // stays as received.
    void aPickWritesAZeroFilledName() {
        Open(Rows{{"Arial", "Times"}, {"DejaVu Sans", "Helvetica-Condensed"}});
        Click(Devices(), 1);
        std::array<char, 32> courier{};
        std::memcpy(courier.data(), "Courier", 7);
        QVERIFY(Table().Entry(1).deviceFont == courier);
        QCOMPARE(Table().Entry(0), m_app.ReceivedFontTable().Entry(0));

        Click(Devices(), 0); // "Download as Soft Font"
        // Row 0 writes an all-zero field, which reads back as row 0 when the page is shown again.
        QVERIFY(Table().Entry(1).deviceFont == (std::array<char, 32>{}));
        Reshow();
        QCOMPARE(Devices()->currentRow(), 0);

        // The keyboard picks as the mouse does.
        Focus(Devices());
        // Down from row 0 picks row 1, "Courier", as a click would. The record stays as received
        // because picks change only the table.
        QTest::keyClick(Devices(), Qt::Key_Down);
        QCOMPARE(Table().Entry(1).DeviceFont(), std::string("Courier"));
        QCOMPARE(Record(), m_app.ReceivedRecord());
    }

    void switchingFacesWritesNothing() {
        // Names a pick would spell otherwise, so any write shows.
        Open(Rows{{"DejaVu Sans Mono", "times"}, {"DejaVu Sans", "courier"}});
        // The faces are sorted, so row 0 is DejaVu Sans, entry 1, and row 1 is DejaVu Sans Mono,
        // entry 0. Each row shows its name in the list's capitals without writing it.
        QCOMPARE(Faces()->currentItem()->text(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Courier"));
        Click(Faces(), 1);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Times"));
        Focus(Faces());
        QTest::keyClick(Faces(), Qt::Key_Up);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Courier"));
        QVERIFY(Untouched());

        // The second face keeps the pick made for it while the first is shown.
        Click(Faces(), 1);
        // Row 8 is "Palatino", written into entry 0 for DejaVu Sans Mono. Entry 1 keeps its
        // lower-case "courier" because it was only shown.
        Click(Devices(), 8);
        Click(Faces(), 0);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Courier"));
        Click(Faces(), 1);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Palatino"));
        QCOMPARE(Table().Entry(0).DeviceFont(), std::string("Palatino"));
        QCOMPARE(Table().Entry(1).DeviceFont(), std::string("courier"));
    }

    // Each row gives the stored flag, the stored TTOption and the TTOption that opening should
    // leave. Only a flag of exactly 1 means the table.
    void openingCorrectsTTOption_data() {
        QTest::addColumn<int>("flag");
        QTest::addColumn<int>("ttOption");
        QTest::addColumn<int>("corrected");
        QTest::newRow("table, option 2") << 1 << 2 << 3;
        QTest::newRow("printer fonts, option 3") << 0 << 3 << 2;
        QTest::newRow("agreeing") << 1 << 3 << 3;
        QTest::newRow("a flag of 2 is no table") << 2 << 3 << 2;
    }
    // Opening rewrites TTOption but leaves the flag as it was, and the radio buttons and table
    // controls follow the flag.
    void openingCorrectsTTOption() {
        QFETCH(int, flag);
        QFETCH(int, ttOption);
        QFETCH(int, corrected);
        DriverSettings settings = WithTable({{"DejaVu Sans", "Courier"}});
        settings.devMode.SetInt(Field::dmUseSubstitutionTable, flag);
        settings.devMode.SetInt(Field::dmTTOption, ttOption);
        Open(settings);
        QCOMPARE(Get(Field::dmTTOption), corrected);
        QCOMPARE(Get(Field::dmUseSubstitutionTable), flag);
        QCOMPARE(Control<QRadioButton>("substitutionRadio")->isChecked(), flag == 1);
        QCOMPARE(Control<QRadioButton>("printerFontsRadio")->isChecked(), flag != 1);
        for (QWidget* control : TableControls()) {
            QVERIFY2(control->isEnabled() == (flag == 1), qPrintable(control->objectName()));
        }
    }

    // The printer-fonts button writes flag 0 and TTOption 2 and disables the table controls. The
    // substitution button stays enabled so the table can be chosen again.
    void radioButtonsSetTheFlagTTOptionAndTheTableControls() {
        Open(Rows{{"DejaVu Sans", "Courier"}});
        Choose("printerFontsRadio");
        QCOMPARE(Get(Field::dmUseSubstitutionTable), 0);
        QCOMPARE(Get(Field::dmTTOption), 2);
        for (QWidget* control : TableControls()) {
            QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
        }
        QVERIFY(Control<QRadioButton>("substitutionRadio")->isEnabled());

        // The arrow keys move between the buttons and choose as a click does.
        Focus(Control<QRadioButton>("printerFontsRadio"));
        // Down from the printer-fonts button checks the substitution button and writes flag 1 and
        // TTOption 3. Switching back and forth leaves the table as received.
        QTest::keyClick(Control<QRadioButton>("printerFontsRadio"), Qt::Key_Down);
        QVERIFY(Control<QRadioButton>("substitutionRadio")->isChecked());
        QCOMPARE(Get(Field::dmUseSubstitutionTable), 1);
        QCOMPARE(Get(Field::dmTTOption), 3);
        for (QWidget* control : TableControls()) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QCOMPARE(Table(), m_app.ReceivedFontTable());
    }

    // The stored 1 shows "Adobe (Type 1)", and picking "TrueType (Type 42)" writes 2.
    // setCurrentIndex alone does not emit activated, the signal the page's write follows, so the
    // signal is emitted by hand as a user's choice would emit it.
    void downloadFormatWritesItsValue() {
        DriverSettings settings = WithTable({{"DejaVu Sans", "Courier"}});
        settings.devMode.SetInt(Field::dmTrueTypeDownload, 1);
        Open(settings);
        QCOMPARE(Download()->currentText(), QStringLiteral("Adobe (Type 1)"));
        QCOMPARE(Download()->count(), 3);
        const int type42 = Download()->findText(QStringLiteral("TrueType (Type 42)"));
        Download()->setCurrentIndex(type42);
        emit Download()->activated(type42);
        QCOMPARE(Get(Field::dmTrueTypeDownload), 2);

        // A value the list lacks shows the first item and stays in the record.
        Record().SetInt(Field::dmTrueTypeDownload, 7);
        Reshow();
        QCOMPARE(Download()->currentText(), QStringLiteral("Bitmap (Type 3)"));
        QCOMPARE(Get(Field::dmTrueTypeDownload), 7);
    }

    // The defaults leave DejaVu Sans without a name, so it is downloaded, and give Arial
    // "Helvetica" and Century Gothic "AvanteGarde". Both listed faces then show row 0.
    void defaultSubstitutionThenUndo() {
        DriverSettings settings = WithTable({{"DejaVu Sans", "Courier"},
                                             {"Arial", "Times"},
                                             {"Century Gothic", ""},
                                             {"DejaVu Sans Mono", "Symbol"}});
        settings.devMode.SetInt(Field::dmTrueTypeDownload, 2);
        Open(settings);
        QTest::mouseClick(Control<QPushButton>("defaultButton"), Qt::LeftButton);
        QCOMPARE(Table().Entry(0).DeviceFont(), std::string()); // no default: downloaded
        QCOMPARE(Table().Entry(1).DeviceFont(), std::string("Helvetica"));
        QCOMPARE(Table().Entry(2).DeviceFont(), std::string("AvanteGarde"));
        QCOMPARE(Devices()->currentRow(), 0);
        Click(Faces(), 1);
        QCOMPARE(Devices()->currentRow(), 0);

        // Turning the table off and picking the first download format give Undo a flag, a TTOption
        // and a format to take back besides the table.
        Choose("printerFontsRadio");
        Download()->setCurrentIndex(0);
        emit Download()->activated(0);
        // Undo brings the record and table back to what was received. The current face stays
        // DejaVu Sans Mono, which shows "Symbol" again, and the radio button and combo show the
        // received flag and format 2.
        QTest::mouseClick(m_sheet->Page(kFontsTab)->UndoButton(), Qt::LeftButton);
        QVERIFY(Untouched());
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Symbol"));
        Click(Faces(), 0);
        QCOMPARE(Devices()->currentItem()->text(), QStringLiteral("Courier"));
        QVERIFY(Control<QRadioButton>("substitutionRadio")->isChecked());
        QCOMPARE(Download()->currentText(), QStringLiteral("TrueType (Type 42)"));
    }

    // With no faces there is no selection, so the device list still shows row 0 and a click on row
    // 4 writes nothing. OK still accepts the sheet.
    void anEmptyTableListsNothingAndTakesNoPick() {
        Open(Rows{});
        QCOMPARE(Faces()->count(), 0);
        QCOMPARE(Devices()->currentRow(), 0);
        Click(Devices(), 4);
        QCOMPARE(Table().Count(), 0);
        QVERIFY(Untouched());
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }

    // Arial, Wingdings and Symbol are not listed, so their entries, including the bytes planted
    // after their NULs, must come back exactly as they were. Entry 1, DejaVu Sans, is picked at
    // row 10, "Times", both before and after the defaults and Undo.
    void entriesNotInstalledComeBackByteIdentical() {
        DriverSettings settings = WithTable({{"Arial", "Helvetica"},
                                             {"DejaVu Sans", "Courier"},
                                             {"Wingdings", ""},
                                             {"Symbol", "Symbol"}});
        // Bytes after the NUL are the driver's too.
        std::memcpy(settings.fontTable.Entry(0).deviceFont.data() + 20, "left", 4);
        std::memcpy(settings.fontTable.Entry(2).trueTypeFace.data() + 12, "over", 4);
        Open(settings);
        Click(Devices(), 10);
        QTest::mouseClick(Control<QPushButton>("defaultButton"), Qt::LeftButton);
        QTest::mouseClick(m_sheet->Page(kFontsTab)->UndoButton(), Qt::LeftButton);
        Click(Devices(), 10);
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        for (int i : {0, 2, 3}) {
            QVERIFY2(Table().Entry(i) == settings.fontTable.Entry(i),
                     qPrintable(QString::number(i)));
        }
        // Only the device font of the listed entry changes; its face name keeps every byte.
        QCOMPARE(Table().Entry(1).DeviceFont(), std::string("Times"));
        QVERIFY(Table().Entry(1).trueTypeFace == settings.fontTable.Entry(1).trueTypeFace);
    }

    // Enter in a list commits nothing and keeps the sheet open; on a radio button it accepts.
    void enterInAListKeepsTheSheetAndElsewhereAccepts() {
        Open(Rows{{"DejaVu Sans", "Courier"}});
        for (QWidget* stays : {static_cast<QWidget*>(Faces()), static_cast<QWidget*>(Devices()),
                               static_cast<QWidget*>(Download())}) {
            Focus(stays);
            QTest::keyClick(stays, Qt::Key_Return);
            QVERIFY(m_sheet->isVisible());
            QVERIFY2(stays->hasFocus(), qPrintable(stays->objectName()));
        }
        // Return on the lists and the combo wrote nothing to the record or the table.
        QVERIFY(Untouched());
        QRadioButton* radio = Control<QRadioButton>("substitutionRadio");
        Focus(radio);
        QTest::keyClick(radio, Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }
};

} // namespace orvante

// A QApplication must exist before any widget. qExec runs the private slots, with initTestCase
// first and cleanupTestCase last.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvante::FontsPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "FontsPageTest.moc"

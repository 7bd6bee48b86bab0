// The real Job page in the real sheet, offscreen: what activation writes and
// shows, the copies box and its leave check, the read-outs, the Layout list,
// Undo and the Enter key.
#include "app/DriverUIApp.h"
#include "app/Pages.h"
#include "job/GeneralPg.h"
#include "job/PreviewPane.h"
#include "job/logic/JobPageLogic.h"
#include "paper/logic/PaperChoices.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/UserDialogs.h"
#include "tools/driver/DriverStandIn.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

namespace orvante {
namespace {

constexpr int kJobTab = 0;
constexpr int kAboutTab = 9;

} // namespace

class JobPageTest : public QObject {
    Q_OBJECT

private:
    CDriverUIApp m_app;
    PageCatalog m_catalog = MakeDriverPageCatalog();
    std::unique_ptr<CDriverSheet> m_sheet;

    // The sheet opens on the Job tab, as a run does.
    void Open(const DriverSettings& settings) {
        m_app.AdoptSettings(0, settings);
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowActive(m_sheet.get()));
        QCOMPARE(m_sheet->ActiveIndex(), kJobTab);
        QVERIFY(m_sheet->Page(kJobTab));
        QTRY_VERIFY(m_sheet->Page(kJobTab)->isVisible());
    }
    void Open() { Open(MakeDriverDefaultSettings()); }
    static DriverSettings With(std::initializer_list<std::pair<Field, int>> fields) {
        DriverSettings settings = MakeDriverDefaultSettings();
        for (const auto& [field, value] : fields) {
            settings.devMode.SetInt(field, value);
        }
        return settings;
    }
    template <class T> T* Control(const char* name) const {
        T* control = m_sheet->Page(kJobTab)->findChild<T*>(QString::fromLatin1(name));
        if (!control) {
            qFatal("no control %s", name);
        }
        return control;
    }
    QLineEdit* Copies() const { return Control<QLineEdit>("copiesEdit"); }
    CChoiceCombo* Layout() const { return Control<CChoiceCombo>("layoutCombo"); }
    QCheckBox* Borders() const { return Control<QCheckBox>("bordersCheck"); }
    QString ReadOut(const char* name) const { return Control<QLabel>(name)->text(); }
    DriverDevMode& Record() { return m_app.WorkingRecord(); }
    std::int64_t Get(Field field) { return Record().GetInt(field); }
    void Reshow() {
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        m_sheet->Tabs()->setCurrentIndex(kJobTab);
    }
    void Focus(QWidget* widget) {
        widget->setFocus(Qt::OtherFocusReason);
        QVERIFY(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    }
    void Type(QLineEdit* edit, const QString& text) {
        Focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void Pick(CChoiceCombo* combo, int value) {
        const int index = combo->findData(value);
        QVERIFY(index >= 0);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

private slots:
    void init() { UserDialogs::SetTestMode(true); }
    void cleanup() {
        m_sheet.reset();
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 0); // nothing unexpected shown
    }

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
        QCOMPARE(Get(Field::dmCopies), shown);
        // Accepted untouched, the corrected count is what goes back.
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(Get(Field::dmCopies), shown);
    }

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
        expected.SetInt(Field::dmOrientationPrivate, 3);
        QVERIFY(Record() == expected);
        QVERIFY(Control<QRadioButton>("landscapeRadio")->isChecked());
        QVERIFY(Control<QRadioButton>("collateRadio")->isChecked());
        QCOMPARE(Layout()->currentText(), QStringLiteral("4 Page Images Per Sheet"));
        QVERIFY(Borders()->isChecked());
        QVERIFY(Borders()->isEnabled());
        // Shown again, nothing more is written.
        Reshow();
        QVERIFY(Record() == expected);
    }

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
        const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QVERIFY(Copies()->hasFocus());
        // Leaving the box had already stored what it read.
        Focus(Control<QRadioButton>("portraitRadio"));
        QCOMPARE(Get(Field::dmCopies), stored);
        // OK is refused the same way.
        QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton);
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 1);
        QVERIFY(Copies()->hasFocus());
        // Mended, the page may be left and the count counts.
        Type(Copies(), QStringLiteral("25"));
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
        QCOMPARE(Get(Field::dmCopies), 25);
    }

    void copiesBoxTakesFourCharactersAndSteps() {
        Open(With({{Field::dmCopies, 9998}}));
        // Typing a fifth character is refused, so 10000 cannot be typed.
        Type(Copies(), QStringLiteral("10000"));
        QCOMPARE(Copies()->text(), QStringLiteral("1000"));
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
        QToolButton* up = Control<QToolButton>("copiesUpButton");
        QToolButton* down = Control<QToolButton>("copiesDownButton");
        up->click();
        up->click();
        QCOMPARE(Copies()->text(), QStringLiteral("9999"));
        QCOMPARE(Get(Field::dmCopies), 9999);
        Copies()->setText(QStringLiteral("2"));
        Focus(Copies());
        QTest::keyClick(Copies(), Qt::Key_Down);
        QTest::keyClick(Copies(), Qt::Key_Down);
        QCOMPARE(Copies()->text(), QStringLiteral("1"));
        QCOMPARE(Get(Field::dmCopies), 1);
        down->click();
        QTest::keyClick(Copies(), Qt::Key_Up);
        QCOMPARE(Get(Field::dmCopies), 2);
    }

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
            QTest::addRow("size %d", size) << size << QString::fromLatin1(text);
        }
    }
    void readOuts() {
        QFETCH(int, size);
        QFETCH(QString, sizeText);
        Open(With({{Field::dmPaperSize, size}, {Field::dmResolution, 600}}));
        QCOMPARE(ReadOut("paperSizeValue"), sizeText);
        QCOMPARE(ReadOut("outputBinValue"), QStringLiteral("Upper Tray"));
        QCOMPARE(ReadOut("resolutionValue"), QStringLiteral("600"));
        // A change made on another page shows at the next visit.
        const std::pair<int, const char*> sources[] = {
            {7, "Match Paper Size"}, {1, "Upper Tray"}, {27, "Optional Tray"}, {3, ""}};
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
        Open(With({{Field::dmLayoutStamp, 0}, {Field::dmPrintPageBorders, 1}}));
        // One page per sheet prints no borders from the start.
        QCOMPARE(Get(Field::dmPrintPageBorders), 0);
        QVERIFY(!Borders()->isEnabled());
        auto* preview = m_sheet->Page(kJobTab)->findChild<CPreviewPane*>();
        QVERIFY(preview);
        const PageRectangle single = preview->Rectangle();

        Pick(Layout(), 2);
        QCOMPARE(Get(Field::dmPagesPerSheet), 2);
        QCOMPARE(Get(Field::dmLayoutStamp), 602);
        QVERIFY(Borders()->isEnabled());
        // Two pages per sheet lay the sheet sideways in the preview.
        QVERIFY(!(preview->Rectangle() == single));
        Borders()->click();
        QCOMPARE(Get(Field::dmPrintPageBorders), 1);

        Pick(Layout(), 1);
        QVERIFY(!Borders()->isEnabled());
        QVERIFY(Borders()->isChecked());
        QCOMPARE(Get(Field::dmPrintPageBorders), 1);
        QCOMPARE(Get(Field::dmPagesPerSheet), 1);
    }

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
        QVERIFY(Control<QLabel>("collateIcon")->pixmap().toImage() != uncollated.toImage());
        Control<QRadioButton>("portraitRadio")->click();
        QCOMPARE(Get(Field::dmOrientation), 1);
        QCOMPARE(Get(Field::dmOrientationPrivate), 1);
    }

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
        settings.devMode.FieldBytes(Field::dmColorConfig)[3] = 9;
        Open(settings);
        const DriverDevMode received = m_app.ReceivedRecord();
        Type(Copies(), QStringLiteral("12"));
        Control<QRadioButton>("collateRadio")->click();
        Control<QRadioButton>("portraitRadio")->click();
        Pick(Layout(), 8);
        Borders()->click();
        Record().SetInt(Field::dmColorSetup, 2);
        Record().SetText(Field::dmColorProfile, "Other");
        Record().FieldBytes(Field::dmColorConfig)[3] = 1;

        QTest::mouseClick(m_sheet->Page(kJobTab)->UndoButton(), Qt::LeftButton);
        for (Field field : kJobUndoFields) {
            const auto bytes = Record().FieldBytes(field);
            const auto want = received.FieldBytes(field);
            QVERIFY2(std::equal(bytes.begin(), bytes.end(), want.begin(), want.end()),
                     SpecOf(field).name.data());
        }
        QCOMPARE(Get(Field::dmOrientationPrivate), 2);
        QCOMPARE(Record().GetText(Field::dmWatermarkName), std::string("None"));
        QCOMPARE(Get(Field::dmWatermarkOn), 0);
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 0);
        QCOMPARE(Copies()->text(), QStringLiteral("4"));
        QVERIFY(Control<QRadioButton>("uncollateRadio")->isChecked());
        QVERIFY(Control<QRadioButton>("landscapeRadio")->isChecked());
        QCOMPARE(Layout()->currentText(), QStringLiteral("2 Page Images Per Sheet"));
        QVERIFY(!Control<QCheckBox>("firstPageCheck")->isEnabled());
        QVERIFY(!Control<QCheckBox>("firstPageCheck")->isChecked());
        QVERIFY(!Control<QPushButton>("editButton")->isEnabled());
    }

    void firstPageOnlyFollowsTheRecord() {
        Open(With({{Field::dmWatermarkOn, 1}, {Field::dmWatermarkFirstPageOnly, 0}}));
        QCheckBox* firstPage = Control<QCheckBox>("firstPageCheck");
        QVERIFY(firstPage->isEnabled());
        firstPage->click();
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
        Reshow();
        QVERIFY(firstPage->isChecked());
        QCOMPARE(Get(Field::dmWatermarkFirstPageOnly), 1);
    }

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
        Layout()->setCurrentIndex(Layout()->findData(6));
        QTest::keyClick(Layout(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QVERIFY(Layout()->hasFocus());
        QCOMPARE(Get(Field::dmPagesPerSheet), 6);
        QCOMPARE(Get(Field::dmLayoutStamp), 602);
        // On a radio button, Enter accepts the sheet as OK does.
        Focus(Control<QRadioButton>("portraitRadio"));
        QTest::keyClick(Control<QRadioButton>("portraitRadio"), Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    orvante::JobPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "JobPageTest.moc"

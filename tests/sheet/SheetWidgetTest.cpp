// The real sheet, offscreen: tabs, pages made when first shown, the leave
// check, the accept step, Undo after a restore, context help through the
// dialogs seam, the choice list and the About page.
#include "link/DriverUIApp.h"
#include "platform/help/HelpDocument.h"
#include "sheet/AboutPg.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/FieldLeaving.h"
#include "sheet/FileChooser.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/RangeCheck.h"
#include "sheet/UserDialogs.h"
#include "tests/platform/version/VersionImages.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>

namespace orvante {
namespace {

// A page with one range-checked number, as the Imaging page's scaling.
class ScalingPage : public CDriverPage {
    Q_OBJECT
public:
    // The sheet places a page by this class name: the tests find this page at kImagingTab, just as
    // "CColorPg" lands on kColorTab and "CFontsPg" on kFontsTab.
    static constexpr const char* kClassName = "CImagePg";
    // These are the fields the page's Undo puts back from the received record. Community is not
    // among them, so Undo leaves it as Restore set it.
    static constexpr Field kFields[] = {Field::dmScaling, Field::dmRotation};

    using CDriverPage::CDriverPage;
    // This is null until the page is first shown, because the edit is only made in OnCreate.
    QLineEdit* Edit() const { return m_edit; }

    // These are counters the tests read. created must stay at 1 however often the tab is
    // reselected, refreshed grows on each activation, and finished counts accepted OKs.
    int created = 0;
    int refreshed = 0;
    int finished = 0;
    // Each control passed to OnCommitField, in order, so a test can check that Return in the edit
    // committed exactly that edit.
    QList<QWidget*> commits;

protected:
    // This runs once, when the tab is first shown. Everything goes into Content(), not onto the
    // page itself.
    void OnCreate() override {
        ++created;
        auto* layout = new QVBoxLayout(Content());
        auto* label = new QLabel(QStringLiteral("&Scaling:"), Content());
        m_edit = new QLineEdit(Content());
        m_edit->setObjectName(QStringLiteral("scalingEdit"));
        m_edit->setAccessibleName(QStringLiteral("Scaling"));
        label->setBuddy(m_edit);
        auto* slider = new QSlider(Qt::Horizontal, Content());
        slider->setObjectName(QStringLiteral("shadeSlider"));
        slider->setAccessibleName(QStringLiteral("Shade"));
        slider->setRange(0, 100);
        slider->setValue(50);
        layout->addWidget(label);
        layout->addWidget(m_edit);
        layout->addWidget(slider);
        // The page gets its own context, and the edit gets 1401 by object name. "nosuch" names no
        // child, so the page is built with a context for a control it lacks.
        SetHelpContexts(*this, help::kImagingPage, {{"scalingEdit", 1401}, {"nosuch", 1402}});
        // textEdited fires only for user input, not for setText. Each keystroke writes the record,
        // and "abc" stores 0 because of the leading-number read.
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) {
            DevMode().SetInt(Field::dmScaling, LeadingInteger(text.toStdString()));
        });
    }
    // This reloads the edit from the working record on every activation, so a change made while
    // the tab was hidden (150) shows on return.
    void OnRefresh() override {
        ++refreshed;
        m_edit->setText(QString::number(DevMode().GetInt(Field::dmScaling)));
    }
    std::span<const Field> UndoFields() const override { return kFields; }
    // The check reads the edit itself, not the record. A value set with setText is checked too,
    // and leaving is refused below 10, above 400, or for a non-number.
    std::optional<PageProblem> OnValidate() override { return CheckIntegerField(m_edit, 10, 400); }
    void OnFinish() override { ++finished; }
    // Return in a field reaches the page here with the focused control. The edit's text is written
    // to the record, since setText bypassed the textEdited handler.
    void OnCommitField(QWidget* focus) override {
        commits.append(focus);
        if (focus == m_edit) {
            DevMode().SetInt(Field::dmScaling, LeadingInteger(m_edit->text().toStdString()));
        }
    }

private:
    QLineEdit* m_edit = nullptr;
};

// A page whose check never passes: it must never run unless the page is shown.
class FailingPage : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CColorPg";
    using CDriverPage::CDriverPage;

protected:
    void OnCreate() override {}
    // The problem names no control. If the sheet ever ran this check for a page never shown, OK
    // would be refused and aPageNeverShownNeverValidates would see Rejected.
    std::optional<PageProblem> OnValidate() override {
        return PageProblem{nullptr, QStringLiteral("never valid")};
    }
};

// A page that wants more room than the sheet gives its pages.
class RoomyPage : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CFontsPg";
    // 900 is more than the available width of the test screen (asserted in the test). The sheet
    // must therefore stop growing at the screen's edge and scroll the rest.
    static constexpr int kWidth = 900;
    using CDriverPage::CDriverPage;
    using CDriverPage::Content;

protected:
    // A minimum width on the content is enough to make the tab's size hint exceed every other
    // page's.
    void OnCreate() override { Content()->setMinimumWidth(kWidth); }
};

// The regions a widget is asked to paint, from the moment this is made.
class PaintedRegions : public QObject {
public:
    // The filter is installed when this object is made. Only paints from then on are recorded, and
    // the recording ends when this object is destroyed.
    explicit PaintedRegions(QWidget& widget) { widget.installEventFilter(this); }
    QList<QRegion> regions;

protected:
    // This records the region of each paint event and passes the event on unchanged, so the widget
    // still paints.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.append(static_cast<QPaintEvent*>(event)->region());
        }
        return QObject::eventFilter(watched, event);
    }
};

// The settings the sheet receives differ from the defaults: scaling 77, rotation 90, community
// "private". Restore therefore changes them visibly (to 100 and "vomble"), and Undo can bring 77
// back.
DriverSettings Received() {
    DriverSettings settings = MakeDriverDefaultSettings();
    settings.devMode.SetInt(Field::dmScaling, 77);
    settings.devMode.SetInt(Field::dmRotation, 90);
    settings.devMode.SetText(Field::dmCommunity, "private");
    return settings;
}

} // namespace

// The sheet with a scaling page on the Imaging tab.
class SheetWidgetTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    // The catalog holds only the About, scaling and roomy pages. Every other tab keeps its empty
    // host.
    SheetWidgetTest()
        : PageTestFixture(kImagingTab, CatalogOf<CAboutPg, ScalingPage, RoomyPage>()) {}

private:
    // This is null until the Imaging tab is first shown, and also if that tab held a page of
    // another type.
    ScalingPage* Scaling() const { return qobject_cast<ScalingPage*>(m_sheet->Page(kImagingTab)); }
    // This takes every help URL opened since the last take. Anything other than exactly one gives
    // a marker like "<2 opened>", so a missing or repeated open fails the comparison with a
    // readable value.
    QString OpenedHelpFragment() {
        const QList<QUrl> opened = UserDialogs::TakeOpenedHelp();
        return opened.size() == 1 ? opened[0].fragment()
                                  : QStringLiteral("<%1 opened>").arg(opened.size());
    }

    // Before each test the app adopts the received settings, so records changed by one test do not
    // reach the next.
    void BeforeTest() override { m_app.AdoptSettings(0, Received()); }

private slots:

    void captionTabsAndButtons() {
        OpenSheet();
        QCOMPARE(m_sheet->windowTitle(), QStringLiteral("ORVANTE Printer Driver"));
        const QStringList titles = {"Job",    "Paper",       "Color", "Imaging",  "Multiple Images",
                                    "Output", "Consumables", "Fonts", "Settings", "About"};
        QCOMPARE(m_sheet->Tabs()->count(), titles.size());
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(m_sheet->Tabs()->tabText(i), titles[i]);
        }
        QCOMPARE(m_sheet->ActiveIndex(), 0);
        QCOMPARE(m_sheet->OkButton()->text().remove('&'), QStringLiteral("OK"));
        QVERIFY(m_sheet->CancelButton() && m_sheet->HelpButton());
        QVERIFY(m_sheet->OkButton()->isDefault());
        QStringList buttons;
        for (auto* b : m_sheet->findChildren<QAbstractButton*>()) {
            buttons << b->text().remove('&');
        }
        QVERIFY(!buttons.contains("Apply"));
        // A tab whose page this build lacks is honest and empty.
        QCOMPARE(m_sheet->Page(0), nullptr);
        auto* host = m_sheet->Tabs()->widget(0)->findChild<QWidget*>(QStringLiteral("CGeneralPg"));
        QVERIFY(host);
        QCOMPARE(host->findChildren<QWidget*>().size(), 0);
    }

    void pagesAreMadeWhenFirstShownAndRefreshedOnEachActivation() {
        OpenSheet();
        QCOMPARE(m_sheet->Page(kImagingTab), nullptr);
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        QVERIFY(Scaling());
        QCOMPARE(Scaling()->created, 1);
        QCOMPARE(Scaling()->refreshed, 1);
        QCOMPARE(Scaling()->Edit()->text(), QStringLiteral("77"));
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        // The record changes while the Imaging tab is hidden. Only the refresh on reactivation can
        // bring 150 into the edit.
        m_app.WorkingRecord().SetInt(Field::dmScaling, 150);
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        QCOMPARE(Scaling()->created, 1);
        QCOMPARE(Scaling()->refreshed, 2);
        QCOMPARE(Scaling()->Edit()->text(), QStringLiteral("150"));
        QVERIFY(Scaling()->UndoButton());
        // The About page gets no undo button and no logo, but it does get its own picture.
        QVERIFY(!m_sheet->Page(kAboutTab)->findChild<QPushButton*>("undoButton"));
        QVERIFY(Scaling()->findChild<QWidget*>("pageLogo"));
        QVERIFY(!m_sheet->Page(kAboutTab)->findChild<QWidget*>("pageLogo"));
        QVERIFY(m_sheet->Page(kAboutTab)->findChild<QWidget*>("aboutPicture"));
    }

    // A page made on its first show changes the size hints of what holds it, several times
    // over; the tab widget used to lay itself out and repaint all of itself each time. The
    // page's room is painted, and the frame, which stays where it was, is not (the sheet
    // already has the room the page needs, so it does not grow).
    void makingAPageRepaintsItsRoomNotTheFrame() {
        OpenSheet();
        // The sheet is made at least 640×480 so it already has the page's room and cannot grow. A
        // growing sheet would repaint its frame for a good reason.
        m_sheet->resize(m_sheet->size().expandedTo(QSize(640, 480)));
        QTabWidget* tabs = m_sheet->Tabs();
        QTest::qWait(100); // the sheet's own first layouts and paints
        // The recording starts only after the sheet's first paints, so only paints caused by
        // making the page are judged.
        const PaintedRegions painted(*tabs);
        QVERIFY(ShowTab(kImagingTab));
        QTRY_VERIFY(Scaling() && Scaling()->isVisible());
        QTest::qWait(100); // every layout and paint the new page brings about
        const QPoint page = Scaling()->rect().center();
        // The bottom-right pixel of the tab widget belongs to its frame. No paint may include it.
        const QPoint frameCorner(tabs->width() - 1, tabs->height() - 1);
        QVERIFY(!painted.regions.isEmpty());
        // At least one paint must cover the page's centre, mapped into the tab widget's
        // coordinates; otherwise the new page would never be drawn.
        QVERIFY(
            std::any_of(painted.regions.begin(), painted.regions.end(), [&](const QRegion& region) {
                return region.contains(Scaling()->mapTo(tabs, page));
            }));
        for (const QRegion& region : painted.regions) {
            QVERIFY(!region.contains(frameCorner));
        }
    }

    // The sheet makes room for a page that wants more than the others, as far as the screen
    // goes; the page wants more than this screen has, so beyond that it scrolls, whole.
    void aPageWantingMoreRoomWidensTheSheet() {
        OpenSheet();
        const QRect available = m_sheet->screen()->availableGeometry();
        // These are the test's preconditions. The sheet starts narrower than the screen, and the
        // page wants more than the screen, so both the growth and the scrolling are exercised.
        QVERIFY(m_sheet->width() < available.width());
        QVERIFY(available.width() < RoomyPage::kWidth);
        QVERIFY(ShowTab(kFontsTab));
        auto* roomy = qobject_cast<RoomyPage*>(m_sheet->Page(kFontsTab));
        QVERIFY(roomy);
        QTRY_VERIFY(roomy->Content()->width() >= RoomyPage::kWidth);
        // The frame grows to exactly the available width and stays on screen, instead of reaching
        // 900.
        QTRY_COMPARE(m_sheet->frameGeometry().width(), available.width());
        QVERIFY(available.contains(m_sheet->frameGeometry()));
        // The tab holds a scroll area around the page. Its horizontal range is positive because
        // the page is wider than the room left.
        auto* room = qobject_cast<QScrollArea*>(m_sheet->Tabs()->currentWidget());
        QVERIFY(room);
        QVERIFY(room->horizontalScrollBar()->maximum() > 0);
        // Scrolled to its end, the page's far edge shows inside the tabs.
        room->horizontalScrollBar()->setValue(room->horizontalScrollBar()->maximum());
        QVERIFY(m_sheet->Tabs()->rect().contains(
            roomy->mapTo(m_sheet->Tabs(), roomy->rect().topRight())));
    }

    void leavingKeepsAFailingPageAndFocusesTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // In each row, an out-of-range number gives the range message, while text or an empty
        // field gives the plain integer message.
        QTest::newRow("below") << "5"
                               << "Please enter an integer between 10 and 400.";
        QTest::newRow("above") << "401"
                               << "Please enter an integer between 10 and 400.";
        QTest::newRow("text") << "abc"
                              << "Please enter an integer.";
        QTest::newRow("empty") << ""
                               << "Please enter an integer.";
    }
    void leavingKeepsAFailingPageAndFocusesTheField() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        Scaling()->Edit()->setFocus();
        Scaling()->Edit()->clear();
        QTest::keyClicks(Scaling()->Edit(), typed);
        // Choosing another tab runs the leave check. A failing check keeps Imaging active, shows
        // one warning, and puts the focus back in the field.
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kImagingTab);
        const auto shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, message);
        QCOMPARE(shown[0].icon, QMessageBox::Warning);
        QCOMPARE(QApplication::focusWidget(), Scaling()->Edit());
        // The typed text comes back selected so the next keys replace it. In the empty row, both
        // sides are the empty string.
        QCOMPARE(Scaling()->Edit()->selectedText(), typed);
        // The About page is never made, because leaving the Imaging tab was refused before it was
        // shown.
        QCOMPARE(m_sheet->Page(kAboutTab), nullptr); // never made

        Scaling()->Edit()->selectAll();
        // keyClicks goes through textEdited, so 400 is already in the record when the leave check
        // passes.
        QTest::keyClicks(Scaling()->Edit(), "400");
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QCOMPARE(m_sheet->ActiveIndex(), kAboutTab);
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 400);
    }

    void okWithFocusOnOkValidatesThenFinishes() {
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        // setText skips the change handler, but OK still validates the edit's own text. 9 is below
        // 10, so the sheet stays open with one message.
        Scaling()->Edit()->setText("9");
        m_sheet->OkButton()->setFocus();
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(UserDialogs::TakeShownMessages().size(), 1);
        QCOMPARE(Scaling()->finished, 0);
        QCOMPARE(QApplication::focusWidget(), Scaling()->Edit());

        Scaling()->Edit()->setText("250");
        m_sheet->OkButton()->setFocus();
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        // With 250 the check passes: the sheet closes Accepted, and the page's finish step runs
        // exactly once.
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        QCOMPARE(Scaling()->finished, 1);
    }

    void enterInAFieldCommitsItAndKeepsTheSheetOpen() {
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        Scaling()->Edit()->setFocus();
        // Only the commit step can store 123. A record holding 123 proves that Return committed
        // the field instead of pressing OK.
        Scaling()->Edit()->setText("123"); // not through the change handler
        QTest::keyClick(Scaling()->Edit(), Qt::Key_Return);
        QVERIFY(m_sheet->isVisible());
        QCOMPARE(Scaling()->commits, QList<QWidget*>{Scaling()->Edit()});
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 123);
        QCOMPARE(QApplication::focusWidget(), Scaling()->Edit());
        QCOMPARE(Scaling()->finished, 0);
    }

    // OK keeps the default look with the focus on a page's button: Space presses the button,
    // Enter accepts the sheet. The sheet's own Cancel takes Enter while focused.
    void aPageButtonTakesSpaceAndEnterThereAccepts() {
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        QPushButton* undo = Scaling()->UndoButton();
        // The record is changed without touching the edit. Undo must take 77 from the received
        // record, not from what the page shows.
        m_app.WorkingRecord().SetInt(Field::dmScaling, 300);
        undo->setFocus(Qt::TabFocusReason);
        QVERIFY(m_sheet->OkButton()->isDefault());
        QTest::keyClick(undo, Qt::Key_Space);
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 77);
        QVERIFY(m_sheet->isVisible());
        // Return on the undo button reaches the default OK, which accepts the sheet.
        QTest::keyClick(undo, Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }
    void enterOnCancelCancels() {
        OpenSheet();
        m_sheet->CancelButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_sheet->CancelButton(), Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Rejected));
    }

    void aPageNeverShownNeverValidates() {
        // The failing page is added before the sheet is made, so its Color tab has a page type,
        // but nobody ever selects that tab.
        m_catalog.Add<FailingPage>();
        OpenSheet();
        m_sheet->OkButton()->setFocus();
        QTest::keyClick(m_sheet->OkButton(), Qt::Key_Return);
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
        QCOMPARE(m_sheet->Page(kColorTab), nullptr);
        // Accepting without any shown page leaves the working record equal to the received one.
        QCOMPARE(m_app.WorkingRecord(), m_app.ReceivedRecord());
    }

    void escapeAndCancelEndTheModalRunWithoutOk_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("escape") << true;
        QTest::newRow("cancel") << false;
    }
    void escapeAndCancelEndTheModalRunWithoutOk() {
        QFETCH(bool, escape);
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        // The zero-delay timer fires inside RunModal's own event loop, so the key or click reaches
        // the dialog while it is running.
        QTimer::singleShot(0, m_sheet.get(), [this, escape] {
            if (escape) {
                QTest::keyClick(m_sheet.get(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(m_sheet->CancelButton(), Qt::LeftButton);
            }
        });
        // Escape and Cancel both end the run with kSheetCancel.
        QCOMPARE(m_sheet->RunModal(), CDriverUIApp::kSheetCancel);
    }

    void okEndsTheModalRunWithOne() {
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        QTimer::singleShot(0, m_sheet.get(), [this] {
            QTest::mouseClick(m_sheet->OkButton(), Qt::LeftButton); // a click gives it the focus
        });
        // A mouse click moves the focus to OK before it is pressed. The run therefore ends through
        // the accept path with kSheetOk.
        QCOMPARE(m_sheet->RunModal(), CDriverUIApp::kSheetOk);
    }

    void restoreThenUndoOnAPage() {
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        auto* restore = m_sheet->Page(kAboutTab)->findChild<QPushButton*>("restoreButton");
        QVERIFY(restore);
        // Restore replaces the working record with the defaults (scaling 100, community "vomble")
        // and leaves the received record as it was.
        QTest::mouseClick(restore, Qt::LeftButton);
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 100);
        QCOMPARE(m_app.WorkingRecord().GetText(Field::dmCommunity), "vomble");
        QCOMPARE(m_app.ReceivedRecord().GetInt(Field::dmScaling), 77);

        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        QCOMPARE(Scaling()->Edit()->text(), QStringLiteral("100"));
        // Undo restores only this page's UndoFields from the received record: scaling goes back to
        // 77, and community keeps its restored value.
        QTest::mouseClick(Scaling()->UndoButton(), Qt::LeftButton);
        QCOMPARE(Scaling()->Edit()->text(), QStringLiteral("77"));
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 77);
        QCOMPARE(m_app.WorkingRecord().GetInt(Field::dmRotation), 90);
        QCOMPARE(m_app.WorkingRecord().GetText(Field::dmCommunity), "vomble"); // not this page's
    }

    void helpFollowsTheFocus() {
        OpenSheet();
        const QString document = HelpDocumentPath();
        m_sheet->HelpButton()->setFocus();
        // ShowHelp opens the help document as a local file. The first tab has no page, so the
        // fragment is empty, which stands for the index.
        m_sheet->ShowHelp();
        const QList<QUrl> opened = UserDialogs::TakeOpenedHelp();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0].toLocalFile(), document);
        QCOMPARE(opened[0].fragment(), QString()); // the empty Job tab: the index

        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        struct Case {
            QWidget* focus;
            QString fragment;
        };
        QWidget* about = m_sheet->Page(kAboutTab);
        // Each focus must give its own anchor. The tab bar has no context and gives the empty
        // fragment.
        const Case cases[] = {
            {m_sheet->HelpButton(), "context-140"},
            {m_sheet->OkButton(), "context-1"},
            {m_sheet->CancelButton(), "context-2"},
            {about->findChild<QWidget*>("restoreButton"), "context-2002"},
            {about->findChild<QWidget*>("versionText"), "context-2001"},
            {m_sheet->Tabs()->tabBar(), ""},
        };
        for (const Case& c : cases) {
            c.focus->setFocus();
            QTest::keyClick(c.focus, Qt::Key_F1);
            QCOMPARE(OpenedHelpFragment(), c.fragment);
        }
        // A control without a context of its own answers with its parent's.
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        // The inner edit has no context of its own, so the lookup climbs to its parent and answers
        // with the edit's 1401.
        auto* inner = new QLineEdit(Scaling()->Edit());
        inner->show();
        inner->setFocus();
        m_sheet->ShowHelp();
        QCOMPARE(OpenedHelpFragment(), QStringLiteral("context-1401"));
        Scaling()->Edit()->setFocus();
        m_sheet->ShowHelp();
        QCOMPARE(OpenedHelpFragment(), QStringLiteral("context-1401"));
    }

    void helpWithoutAnOpenerSaysWhereTheDocumentIs() {
        OpenSheet();
        // With no viewer, F1 opens nothing and shows a warning captioned with the sheet's title.
        UserDialogs::SetNoHelpViewer();
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        auto* restore = m_sheet->Page(kAboutTab)->findChild<QWidget*>("restoreButton");
        restore->setFocus();
        // F1 shows nothing but one warning of the sheet's.
        QString text;
        const auto pressF1 = [&] {
            QTest::keyClick(restore, Qt::Key_F1);
            const QList<UserDialogs::Shown> shown = UserDialogs::TakeShownMessages();
            QCOMPARE(UserDialogs::TakeOpenedHelp().size(), 0);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown[0].icon, QMessageBox::Warning);
            QCOMPARE(shown[0].caption, m_sheet->windowTitle());
            text = shown[0].text;
        };
        // The document is looked for beside the program, named like it: none beside this test.
        const QString document = HelpDocumentPath();
        // The document is expected beside the test program, and none is there, so the first
        // warning is the "could not be found" text.
        QVERIFY(!QFileInfo::exists(document));
        pressF1();
        QCOMPARE(text, QStringLiteral("The help document %1 could not be found.").arg(document));

        // The copy makes the document exist. The scope guard removes it even when a later QVERIFY
        // returns early.
        QVERIFY(QFile::copy(QStringLiteral(ORVANTE_HELP_DOCUMENT), document));
        const auto removeDocument = qScopeGuard([&] { QFile::remove(document); });
        text.clear();
        pressF1();
        // Once the document exists, the warning tells the user its path and names xdg-utils.
        QVERIFY2(text.contains(document + QStringLiteral(": open it in a web browser")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("xdg-utils")), qPrintable(text));
    }

    void theShippedHelpHasATopicForEveryContextInUse() {
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        // Help, OK and Cancel give 0, 1 and 2, and the undo button's context is added too. The
        // About page's own context and its controls' contexts make seven.
        QList<int> contexts = {0, 1, 2, help::kUndoButton};
        for (QWidget* widget : m_sheet->Page(kAboutTab)->findChildren<QWidget*>()) {
            if (HelpContextOf(widget) != 0) {
                contexts.append(HelpContextOf(widget));
            }
        }
        contexts.append(HelpContextOf(m_sheet->Page(kAboutTab)));
        QCOMPARE(contexts.size(), 7);
        for (int context : contexts) {
            // Every context needs a topic anchor in the shipped HTML, and every context except 0
            // must also be linked from the index.
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(HelpTopicAnchor(context))),
                     qPrintable(HelpTopicAnchor(context)));
            if (context != 0) { // and the index links to it
                QVERIFY(
                    html.contains(QStringLiteral("href=\"#%1\"").arg(HelpTopicAnchor(context))));
            }
        }
    }

    void labelsHaveBuddiesAndControlsHaveNames() {
        OpenSheet();
        for (int tab : {kImagingTab, kAboutTab}) {
            m_sheet->Tabs()->setCurrentIndex(tab);
            for (QLabel* label : m_sheet->Page(tab)->findChildren<QLabel*>()) {
                // A label with an ampersand has a mnemonic, and the mnemonic only works if the
                // label has a buddy.
                if (label->text().contains('&')) {
                    QVERIFY2(label->buddy(), qPrintable(label->text()));
                }
            }
            for (QWidget* w : m_sheet->Page(tab)->findChildren<QWidget*>()) {
                // The scroll area's viewport takes focus but is only a frame. Hidden controls are
                // skipped because they cannot be reached.
                if (w->focusPolicy() != Qt::NoFocus && !qobject_cast<QLabel*>(w) &&
                    w->objectName() != "qt_scrollarea_viewport" && w->isVisibleTo(m_sheet.get())) {
                    QVERIFY2(!QAccessible::queryAccessibleInterface(w)
                                  ->text(QAccessible::Name)
                                  .isEmpty(),
                             qPrintable(w->objectName()));
                }
            }
        }
        // The About page's mnemonic reaches its button.
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        m_app.WorkingRecord().SetInt(Field::dmScaling, 33);
        // Alt+R goes to the window as a user would press it. QTRY waits because the shortcut may
        // act after the key event returns; 33 then becomes 100 through Restore.
        QTest::keyClick(m_sheet->windowHandle(), Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(m_app.WorkingRecord().GetInt(Field::dmScaling), 100);
    }

    void pageSlidersTakeTheWheelOnlyWithFocus() {
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kImagingTab);
        auto* slider = Scaling()->findChild<QSlider*>("shadeSlider");
        QVERIFY(slider);
        const auto wheel = [slider] {
            const QPointF centre = slider->rect().center();
            // This sends one notch up (120) at the slider's centre.
            QWheelEvent event(centre, slider->mapToGlobal(centre), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(slider, &event);
        };
        Scaling()->Edit()->setFocus();
        wheel();
        // With the focus in the edit, the wheel leaves the slider at 50. Only a focused slider
        // moves.
        QCOMPARE(slider->value(), 50);
        slider->setFocus();
        wheel();
        QVERIFY(slider->value() != 50);
    }

    void theSeamAnswersWhatTheTestQueued() {
        // With no answer queued, the seam answers with the first of the buttons offered.
        QCOMPARE(UserDialogs::Message(nullptr, QMessageBox::Question, "Caption", "Text?",
                                      QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::Yes); // nothing queued: the first button
        UserDialogs::SetNextAnswer(QMessageBox::No);
        QCOMPARE(UserDialogs::Message(nullptr, QMessageBox::Question, "Caption", "Again?",
                                      QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        // The seam records both questions in order, with their icon, caption and text.
        const auto shown = UserDialogs::TakeShownMessages();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].caption, QStringLiteral("Caption"));
        QCOMPARE(shown[1].text, QStringLiteral("Again?"));
        QCOMPARE(shown[1].icon, QMessageBox::Question);

        UserDialogs::SetNextFileName("/tmp/header.ps");
        QCOMPARE(UserDialogs::OpenFileName(nullptr, "Header", "", "*.ps"),
                 QStringLiteral("/tmp/header.ps"));
        // With no name queued, the save chooser returns the empty string, as if the user had
        // cancelled. The seam still records its caption.
        QCOMPARE(UserDialogs::SaveFileName(nullptr, "Output", "", "*"), QString()); // cancelled
        QCOMPARE(UserDialogs::TakeFileChooserCaptions(), QStringList({"Header", "Output"}));

        // A queued name is what the user typed: the chooser's suffix rule applies.
        UserDialogs::SetNextFileName("/nonexistent/out");
        // The queued name has no extension and does not exist, so the default suffix "ps" is added
        // before it is returned.
        QCOMPARE(UserDialogs::SaveFileName(nullptr, "Save", "*.ps", "PS (*.ps)", "ps"),
                 QStringLiteral("/nonexistent/out.ps"));
        const QList<UserDialogs::Chooser> choosers = UserDialogs::TakeFileChoosers();
        QCOMPARE(choosers.size(), 1);
        QCOMPARE(choosers[0].initialName, QStringLiteral("*.ps"));
        QCOMPARE(choosers[0].filter, QStringLiteral("PS (*.ps)"));
        QCOMPARE(choosers[0].defaultSuffix, QStringLiteral("ps"));
    }

    void theChooserSuffixRule() {
        // "plain" is made as an existing file without an extension, so the rule can be seen
        // leaving existing names alone.
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const struct {
            QString typed;
            QString suffix;
            QString chosen;
        } cases[] = {
            {dir.filePath("out"), "ps", dir.filePath("out.ps")},
            {dir.filePath("out.eps"), "ps", dir.filePath("out.eps")},
            {dir.filePath("plain"), "ps", dir.filePath("plain")}, // exists: as it is
            {dir.path(), "ps", dir.path()},                       // a folder
            {dir.filePath("v1.0/out"), "ps", dir.filePath("v1.0/out.ps")},
            {dir.filePath("out"), "", dir.filePath("out")},
        };
        for (const auto& c : cases) {
            QCOMPARE(ChooserFileName(c.typed, c.suffix), c.chosen);
        }
    }

    // The real chooser: its own overwrite question names the file that will
    // be written, suffix included, and an existing file without an
    // extension can be chosen.
    void theChoosersOverwriteQuestionSeesTheSuffix_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("suffix added, existing") << "rep"
                                                << "rep.ps"
                                                << "rep.ps";
        QTest::newRow("existing without extension") << "plain"
                                                    << "plain"
                                                    << "plain";
        QTest::newRow("suffix added, new") << "new"
                                           << ""
                                           << "new.ps";
    }
    void theChoosersOverwriteQuestionSeesTheSuffix() {
        QFETCH(QString, typed);
        QFETCH(QString, asked);
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        // rep.ps and plain exist, so typing "rep" must ask about rep.ps, while typing "new" must
        // ask nothing.
        for (const char* name : {"rep.ps", "plain"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        FileChooser chooser(nullptr, FileChooser::Purpose::Save, "Save As", dir.path(),
                            "PostScript Files (*.ps);;All files (*.*)", "ps");
        chooser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        auto* edit = chooser.findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(edit);
        edit->setText(typed);

        // Answers the chooser's question with Yes once it shows.
        QStringList questions;
        // The overwrite question appears inside accept() in a nested loop. A repeating timer finds
        // any visible message box and presses Yes from within that loop.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(window);
                if (box && box->isVisible()) {
                    questions.append(box->text());
                    box->button(QMessageBox::Yes)->click();
                }
            }
        });
        answer.start(10);
        chooser.accept();
        answer.stop();
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QCOMPARE(chooser.Chosen(), dir.filePath(chosen));
        // A new file raises no question. An existing one raises exactly one, and its text starts
        // with the name as it will be written.
        QCOMPARE(questions.size(), asked.isEmpty() ? 0 : 1);
        if (!asked.isEmpty()) {
            QVERIFY2(questions[0].startsWith(asked + QStringLiteral(" already exists")),
                     qPrintable(questions[0]));
        }
    }

    void aboutShowsTheDriverRelease() {
        QTemporaryDir folder;
        // This builds an executable image whose version resource gives ProductVersion 1.2.2.3.
        // Written under the driver file's name, it lets the About page read a real version.
        const auto image = test_images::PeImage(
            test_images::VersionInfo(true, u"040904E4", {{u"ProductVersion", u"1.2.2.3"}}), false);
        QFile driver(folder.filePath("RIZUZ95.EVU"));
        QVERIFY(driver.open(QIODevice::WriteOnly));
        driver.write(reinterpret_cast<const char*>(image.data()), qint64(image.size()));
        driver.close();
        const QString previous = QDir::currentPath();
        // The driver file is looked for in the current folder. The folder is changed only while
        // the page is made, then set back.
        QDir::setCurrent(folder.path());
        OpenSheet();
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        QDir::setCurrent(previous);
        auto* text = m_sheet->Page(kAboutTab)->findChild<QPlainTextEdit*>("versionText");
        QVERIFY(text->isReadOnly());
        QCOMPARE(text->toPlainText(),
                 QStringLiteral("ORVANTE Windows 95 Printer Driver Release 1.2.2\n"
                                "\n"
                                "DORIVED.EXE  Release 1.2.2\n"
                                "\n"
                                "RIZUZ95.EVU  Release 1.2.2c"));
        // The CR LF pairs become plain line breaks in the text box, giving five blocks.
        QCOMPARE(text->document()->blockCount(), 5);

        // Made once, when the page is made: a driver file found later changes nothing.
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        // This new sheet makes its About page after the folder was set back. No driver file is
        // found, and the last line ends after "Release ".
        m_sheet->Tabs()->setCurrentIndex(kAboutTab);
        text = m_sheet->Page(kAboutTab)->findChild<QPlainTextEdit*>("versionText");
        QVERIFY(text->toPlainText().endsWith("\nRIZUZ95.EVU  Release "));
    }
};

// The choice list on a real combo box.
class ChoiceComboTest : public QObject {
    Q_OBJECT
private slots:
    void fillSelectsTheLastItemWithTheValueOrTheFirst() {
        constexpr Choice table[] = {
            {1, "Letter"}, {9, "A4"}, {9, "A4 Small"}, {5, "Legal"}, {0, nullptr}};
        CChoiceCombo combo;
        // The table's five rows include the null-label end row, so four items are added. The last
        // item with value 9 is selected (2, "A4 Small"); an unknown value selects item 0.
        combo.FillFromTable(table, 9);
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.GetSelection(), 2);
        QCOMPARE(combo.SelectedValue(), std::optional<int>(9));
        CChoiceCombo other;
        other.FillFromTable(table, 42);
        QCOMPARE(other.GetSelection(), 0);
        other.SetSorted(true);
        CChoiceCombo sorted;
        // Sorting set before filling still keeps the table's order. Legal stays at 3 and is
        // selected there.
        sorted.SetSorted(true);
        sorted.FillFromTable(table, 5);
        QCOMPARE(sorted.itemText(0), QStringLiteral("Letter")); // the table's order stays
        QCOMPARE(sorted.GetSelection(), 3);
    }
    void anEmptyTableSelectsNothing() {
        constexpr Choice table[] = {{3, nullptr}, {4, "never read"}};
        CChoiceCombo combo;
        // A table starting with a null label adds nothing. Selection stays -1, and SelectValue
        // cannot change that.
        combo.FillFromTable(table, 3);
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.GetSelection(), -1);
        QCOMPARE(combo.SelectedValue(), std::nullopt);
        combo.SelectValue(3);
        QCOMPARE(combo.GetSelection(), -1);
    }
    void selectValueTakesTheFirstOrFallsBackToTheFirstItem() {
        constexpr Choice table[] = {{1, "a"}, {2, "b"}, {2, "c"}, {0, nullptr}};
        CChoiceCombo combo;
        combo.FillFromTable(table, 1);
        // SelectValue takes the first item with the value (1, "b"), unlike a fill, which takes the
        // last. An unknown value falls back to item 0.
        combo.SelectValue(2);
        QCOMPARE(combo.GetSelection(), 1);
        combo.SelectValue(77);
        QCOMPARE(combo.GetSelection(), 0);
    }
    void selectOrAddText() {
        constexpr Choice table[] = {{1, "Helvetica"}, {2, "Courier"}, {3, "Times"}, {0, nullptr}};
        CChoiceCombo combo;
        combo.FillFromTable(table, 1);
        // The text is matched as a case-insensitive prefix of an item's label. A match is selected
        // without adding anything; no match appends the text and selects it.
        combo.SelectOrAddText("cour");
        QCOMPARE(combo.GetSelection(), 1);
        combo.SelectOrAddText("TIMES");
        QCOMPARE(combo.GetSelection(), 2);
        QCOMPARE(combo.count(), 3);
        combo.SelectOrAddText("Palatino");
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.GetSelection(), 3);
        QCOMPARE(combo.currentText(), QStringLiteral("Palatino"));

        CChoiceCombo sorted;
        sorted.SetSorted(true);
        // In a sorted combo, added text goes to its case-insensitive sorted place. "helvetica"
        // lands between Bookman and Times and stays selected at 1.
        sorted.SelectOrAddText("Times"); // an empty list takes the text
        sorted.SelectOrAddText("Bookman");
        sorted.SelectOrAddText("helvetica");
        QCOMPARE(sorted.itemText(0), QStringLiteral("Bookman"));
        QCOMPARE(sorted.itemText(1), QStringLiteral("helvetica"));
        QCOMPARE(sorted.itemText(2), QStringLiteral("Times"));
        QCOMPARE(sorted.GetSelection(), 1);
    }
    void theWheelChangesNothingWithoutFocus() {
        constexpr Choice table[] = {{1, "a"}, {2, "b"}, {3, "c"}, {0, nullptr}};
        QWidget window;
        auto* combo = new CChoiceCombo(&window);
        auto* other = new QLineEdit(&window);
        other->move(0, 60);
        // Value 2 selects item 1. A wheel step down would move the selection to item 2.
        combo->FillFromTable(table, 2);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        const QPoint centre = combo->rect().center();
        QWheelEvent down(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &down);
        // With the focus on the other field, the wheel leaves the selection at 1. Once the combo
        // has the focus, the same step moves it to 2.
        QCOMPARE(combo->GetSelection(), 1);
        combo->setFocus();
        QWheelEvent again(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &again);
        QCOMPARE(combo->GetSelection(), 2);
    }
};

// The one way a page or dialog learns that a field was left.
class FieldLeavingTest : public QObject {
    Q_OBJECT
private slots:
    void onlyARealLeavingCountsAndARefusalKeepsTheField() {
        const struct {
            const char* what;
            Qt::FocusReason reason;
            bool accepted;
            bool left;
            bool keepsSelection;
        } cases[] = {
            {"Tab", Qt::TabFocusReason, true, true, false},
            {"a click elsewhere", Qt::MouseFocusReason, true, true, false},
            {"refused", Qt::TabFocusReason, false, true, true},
            {"its own popup", Qt::PopupFocusReason, true, false, true},
            {"another window", Qt::ActiveWindowFocusReason, true, false, true},
        };
        for (const auto& c : cases) {
            // Each case gets a fresh field and watcher, so no selection or callback carries over
            // from the previous case.
            QLineEdit field(QStringLiteral("Mark"));
            QList<QWidget*> left;
            FieldLeaving leaving([&](QWidget* control) {
                left.append(control);
                return c.accepted;
            });
            leaving.Watch({&field});
            field.selectAll();
            // The focus-out event is sent straight to the field, so the reason it carries is the
            // only thing that differs between cases.
            QFocusEvent out(QEvent::FocusOut, c.reason);
            QApplication::sendEvent(&field, &out);
            QCOMPARE(left, c.left ? QList<QWidget*>{&field} : QList<QWidget*>{});
            QVERIFY2(field.hasSelectedText() == c.keepsSelection, c.what);
        }
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    // All three test classes share one QApplication and the same arguments. Each object is
    // destroyed in its own scope before the next class runs.
    QApplication app(argc, argv);
    int failures = 0;
    {
        orvante::SheetWidgetTest sheet;
        failures += QTest::qExec(&sheet, argc, argv);
    }
    {
        orvante::ChoiceComboTest combo;
        failures += QTest::qExec(&combo, argc, argv);
    }
    {
        orvante::FieldLeavingTest leaving;
        failures += QTest::qExec(&leaving, argc, argv);
    }
    // The failure counts from the three runs are summed. Any failure makes the program exit with
    // 1.
    return failures == 0 ? 0 : 1;
}

#include "SheetWidgetTest.moc"

// The sheet and the Edit Watermark dialog on a real X server (an Xvfb of the test's own) of a
// given screen size, at whatever font and scale the run's environment sets (a larger font with
// scaling off, 1 and 2 times): every page and the dialog fit the screen, no control is
// squeezed below its minimum or overlaps another, and everything lies inside the window. A test
// of geometry, not of pixels. Usage: app_layout_tests WIDTHxHEIGHT [Qt Test arguments].
#include "app/Pages.h"
#include "job/WatermarkDlg.h"
#include "job/logic/WatermarkProfiles.h"
#include "platform/registry/RegistryStore.h"
#include "sheet/DrawnPicture.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "tests/app/XvfbDisplay.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace orvante {
namespace {

// The screen the run was given, WIDTHxHEIGHT.
QString s_screen;

// Part of another control (a list's viewport and scroll bars, a spin box's field): the
// control is what is measured.
bool IsInnerPart(const QWidget* widget, const QWidget* root) {
    if (widget->objectName().startsWith(QLatin1String("qt_"))) {
        return true;
    }
    for (const QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget()) {
        if ((qobject_cast<const QAbstractScrollArea*>(up) &&
             !qobject_cast<const QScrollArea*>(up)) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up)) {
            return true;
        }
    }
    return false;
}

bool IsControl(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget)) {
        return !label->text().isEmpty() || !label->pixmap().isNull();
    }
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           (qobject_cast<const QAbstractSlider*>(widget) &&
            !qobject_cast<const QScrollBar*>(widget)) ||
           qobject_cast<const QProgressBar*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) || widget->inherits("orvante::CLogo") ||
           widget->inherits("orvante::CPreviewPane") || widget->inherits("orvante::CUpDown");
}

// The visible controls of a page or dialog.
QList<QWidget*> Controls(QWidget* root) {
    QList<QWidget*> controls;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(root->window()) && !IsInnerPart(widget, root) &&
            IsControl(widget)) {
            controls.append(widget);
        }
    }
    return controls;
}

// The least a control needs, as its layout grants it.
QSize Needs(const QWidget* widget) {
    QSize needs = widget->minimumSizeHint();
    const QSizePolicy policy = widget->sizePolicy();
    if (policy.horizontalPolicy() == QSizePolicy::Ignored) {
        needs.setWidth(0);
    }
    if (policy.verticalPolicy() == QSizePolicy::Ignored) {
        needs.setHeight(0);
    }
    if (widget->minimumWidth() > 0) {
        needs.setWidth(widget->minimumWidth());
    }
    if (widget->minimumHeight() > 0) {
        needs.setHeight(widget->minimumHeight());
    }
    if (widget->hasHeightForWidth()) {
        needs.setHeight(std::max(needs.height(), widget->heightForWidth(widget->width())));
    }
    return needs;
}

QString Name(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// What is wrong with the layout of `root` (a page's content or a dialog), shown in `window`:
// controls smaller than they need, controls over one another, controls outside `room` (the
// area the content is laid out in, scrolled or not) and a room outside the window.
QStringList LayoutFaults(QWidget* root, QWidget* room, QWidget* window) {
    QStringList faults;
    const QString where = Name(root) + QLatin1Char(' ');
    const QList<QWidget*> controls = Controls(root);
    if (controls.isEmpty()) {
        faults << where + QStringLiteral("shows no control");
    }
    const QRect roomRect(QPoint(0, 0), room->size());
    QHash<QWidget*, QRect> rects;
    for (QWidget* control : controls) {
        const QSize needs = Needs(control);
        if (control->width() < needs.width() || control->height() < needs.height()) {
            faults << where + QStringLiteral("%1 is %2x%3, needs %4x%5")
                                  .arg(Name(control))
                                  .arg(control->width())
                                  .arg(control->height())
                                  .arg(needs.width())
                                  .arg(needs.height());
        }
        const QRect rect(control->mapTo(room, QPoint(0, 0)), control->size());
        rects.insert(control, rect);
        if (!roomRect.contains(rect)) {
            faults << where + QStringLiteral("%1 lies outside its room").arg(Name(control));
        }
    }
    // Where the room has the width the content asks for, a drop-down list shows its entries
    // whole: it was measured once filled.
    if (room->width() >= room->sizeHint().width()) {
        for (QWidget* control : controls) {
            if (qobject_cast<QComboBox*>(control) &&
                control->width() < std::min(control->sizeHint().width(), control->maximumWidth())) {
                faults << where +
                              QStringLiteral("%1 is narrower than its entries").arg(Name(control));
            }
        }
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a)) {
                continue;
            }
            if (rects[a].intersects(rects[b])) {
                faults << where + QStringLiteral("%1 and %2 overlap").arg(Name(a), Name(b));
            }
        }
    }
    // The room itself: whole inside the window where it does not scroll, else its viewport.
    QWidget* shown = room;
    for (QWidget* up = room->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (qobject_cast<QScrollArea*>(up)) {
            shown = up;
            break;
        }
    }
    const QRect shownRect(shown->mapTo(window, QPoint(0, 0)), shown->size());
    if (!window->rect().contains(shownRect)) {
        faults << where + QStringLiteral("room lies outside the window");
    }
    return faults;
}

// The window's frame inside the screen's available area.
QString ScreenFault(QWidget* window) {
    const QRect available = window->screen()->availableGeometry();
    if (!available.contains(window->frameGeometry())) {
        return QStringLiteral("%1 at %2,%3 %4x%5 leaves the screen's %6x%7")
            .arg(Name(window))
            .arg(window->frameGeometry().x())
            .arg(window->frameGeometry().y())
            .arg(window->frameGeometry().width())
            .arg(window->frameGeometry().height())
            .arg(available.width())
            .arg(available.height());
    }
    return {};
}

// Lets pending layouts and resizes run.
void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// Whether a window is as large as its layout wants, or as the screen has room for.
bool Covers(const QWidget& window) {
    const QSize wanted = window.sizeHint().boundedTo(window.screen()->availableGeometry().size());
    return window.width() >= wanted.width() && window.height() >= wanted.height();
}

// What the run is: screen, scale and font.
QString Setting() {
    return QStringLiteral("%1 screen, scale %2, font dpi %3")
        .arg(s_screen)
        .arg(qApp->devicePixelRatio())
        .arg(QApplication::primaryScreen()->logicalDotsPerInch());
}

} // namespace

class LayoutTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    LayoutTest() : PageTestFixture(kJobTab, MakeDriverPageCatalog()) {}

private:
    void BeforeTest() override {
        m_registry = std::make_unique<test::ScopedRegistry>();
        m_app.AdoptSettings(0, MakeDriverDefaultSettings());
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        m_sheet->activateWindow(); // no window manager does it here
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
    }
    void AfterTest() override { m_registry.reset(); }

    std::unique_ptr<test::ScopedRegistry> m_registry;

private slots:
    // Every page, each made by showing its tab: the sheet grows to what the page needs, never
    // beyond the screen, and where it cannot give a page its room the page scrolls.
    void everyPageFitsTheScreenAndKeepsItsControlsWhole() {
        qInfo("%s", qPrintable(Setting()));
        QStringList faults;
        QSize before = m_sheet->size();
        for (int i = 0; i < CDriverSheet::kPageCount; ++i) {
            m_sheet->Tabs()->setCurrentIndex(i);
            Settle();
            // The sheet grows for a page once the page's wish has reached it.
            QTRY_VERIFY(Covers(*m_sheet));
            Settle();
            CDriverPage* page = m_sheet->Page(i);
            QVERIFY(page);
            const QSize now = m_sheet->size();
            if (now.width() < before.width() || now.height() < before.height()) {
                faults << QStringLiteral("the sheet shrank for %1").arg(Name(page));
            }
            before = now;
            auto* room = qobject_cast<QScrollArea*>(m_sheet->Tabs()->currentWidget());
            QVERIFY(room);
            faults += LayoutFaults(page, room->widget(), m_sheet.get());
            if (const QString fault = ScreenFault(m_sheet.get()); !fault.isEmpty()) {
                faults << fault;
            }
            const bool scrolls = room->widget()->height() > room->viewport()->height() ||
                                 room->widget()->width() > room->viewport()->width();
            qInfo("%s: sheet %dx%d%s", qPrintable(Name(page)), now.width(), now.height(),
                  scrolls ? ", page scrolls" : "");
            // Where the page scrolls the sheet has taken all the screen gives.
            const QSize screenRoom = m_sheet->screen()->availableGeometry().size();
            if (scrolls && now.width() < screenRoom.width() && now.height() < screenRoom.height()) {
                faults << QStringLiteral("%1 scrolls in a sheet that could grow").arg(Name(page));
            }
        }
        // Once every page is made, the sheet is what the largest needs, or the screen.
        if (!Covers(*m_sheet)) {
            faults << QStringLiteral("the sheet is smaller than its pages need");
        }
        // Every title shows at once where the screen is wide enough for the tab bar.
        QTabBar* bar = m_sheet->Tabs()->tabBar();
        if (bar->sizeHint().width() < m_sheet->screen()->availableGeometry().width() * 3 / 4) {
            const QRect last = bar->tabRect(bar->count() - 1);
            if (last.right() >= bar->width() || bar->tabRect(0).left() < 0) {
                faults << QStringLiteral("not every tab title shows");
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The pictures the pages draw are drawn for the screen's pixel ratio, not stretched.
    void picturesAreDrawnAtTheScreensScale() {
        int pictures = 0;
        for (int i = 0; i < CDriverSheet::kPageCount; ++i) {
            m_sheet->Tabs()->setCurrentIndex(i);
            Settle();
            for (CDrawnPicture* picture : m_sheet->Page(i)->findChildren<CDrawnPicture*>()) {
                picture->repaint();
                ++pictures;
                QCOMPARE(picture->pixmap().devicePixelRatio(), m_sheet->devicePixelRatioF());
                QCOMPARE(picture->pixmap().deviceIndependentSize().toSize(),
                         picture->pixmap().size() / m_sheet->devicePixelRatioF());
            }
        }
        QVERIFY(pictures >= 2);
    }

    // The Edit Watermark dialog over the sheet: whole on the screen with every button in view;
    // the longest names show whole where the screen has the room, and are each entry's tooltip
    // where it has not.
    void theEditWatermarkDialogFitsWithEveryButton() {
        RegistryStore store;
        const QStringList names = {QString(31, QLatin1Char('W')), QString(31, QLatin1Char('M'))};
        for (const QString& name : names) {
            DriverDevMode record;
            SetRecordText(record, Field::dmWatermarkName, name);
            ApplyWatermarkDefaults(record, WatermarkFontNames::Editor, true);
            QCOMPARE(SaveWatermarkProfile(store, record), RegStatus::Success);
        }
        CWatermarkDlg dialog(m_app, store, m_sheet.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        Settle();
        qInfo("%s: Edit Watermark %dx%d", qPrintable(Setting()), dialog.width(), dialog.height());
        QStringList faults;
        auto* room = dialog.findChild<QScrollArea*>(QStringLiteral("contentScroll"));
        QVERIFY(room);
        faults += LayoutFaults(room->widget(), room->widget(), &dialog);
        if (const QString fault = ScreenFault(&dialog); !fault.isEmpty()) {
            faults << fault;
        }
        for (const char* name : {"okButton", "cancelButton", "defaultButton", "helpButton"}) {
            auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button);
            const QRect rect(button->mapTo(&dialog, QPoint(0, 0)), button->size());
            if (!button->isVisible() || !dialog.rect().contains(rect) ||
                button->width() < button->minimumSizeHint().width() ||
                button->height() < button->minimumSizeHint().height()) {
                faults << QStringLiteral("%1 is not whole in view").arg(QLatin1String(name));
            }
        }
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("nameList"));
        const QRect available = dialog.screen()->availableGeometry();
        for (const QString& name : names) {
            const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QCOMPARE(found.front()->toolTip(), name);
            const bool whole =
                list->visualItemRect(found.front()).right() < list->viewport()->width();
            // A wide screen shows the whole name.
            if (available.width() >= 1900 / dialog.devicePixelRatioF() && !whole) {
                faults << QStringLiteral("%1 is cut on a wide screen").arg(name);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

} // namespace orvante

int main(int argc, char** argv) {
    if (argc < 2 || !QString::fromLatin1(argv[1]).contains(QLatin1Char('x'))) {
        std::fprintf(stderr, "usage: %s WIDTHxHEIGHT [test arguments]\n", argv[0]);
        return 2;
    }
    orvante::s_screen = QString::fromLatin1(argv[1]);
    const std::string screen = std::string(argv[1]) + "x24";
    // The screen's size is the program's argument, not Qt Test's.
    argv[1] = argv[0];
    return orvante::RunOnOwnDisplay(
        [](int count, char** arguments) {
            QApplication application(count, arguments);
            orvante::LayoutTest test;
            return QTest::qExec(&test, count, arguments);
        },
        argc - 1, argv + 1, screen);
}

#include "LayoutTest.moc"

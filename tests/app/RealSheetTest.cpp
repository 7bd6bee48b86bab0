// Rules every page of the real sheet keeps, whichever pages this build has:
// a help topic for every context in use, label buddies, what assistive
// technology reads, and what Enter does.
#include "app/Pages.h"
#include "link/DriverUIApp.h"
#include "platform/help/HelpDocument.h"
#include "sheet/DriverPage.h"
#include "sheet/DriverSheet.h"
#include "sheet/HelpContexts.h"
#include "sheet/UserDialogs.h"
#include "tests/sheet/PageTestFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace orvante {
namespace {

// What assistive technology reads for a widget (on Linux, what goes out to AT-SPI).
QString AccessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

// A button's text as it shows: the mnemonic's & gone, && shown as &.
QString ShownText(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

// Part of another control (a list's viewport and scroll bars, a spin box's or an editable
// combo box's text field): the control is what gets named.
bool IsInnerPart(const QWidget* widget, const QWidget* page) {
    if (widget->objectName().startsWith(QLatin1String("qt_"))) {
        return true;
    }
    for (const QWidget* up = widget->parentWidget(); up && up != page; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(up) ||
            qobject_cast<const QAbstractSpinBox*>(up) || qobject_cast<const QComboBox*>(up)) {
            return true;
        }
    }
    return false;
}

// What a screen reader, voice control and the keyboard must get from every page. A page
// breaking one of these rules fails the sheet-wide check; the rules, for whoever builds a
// page:
//  1. A button, check box or radio button is read as the text it shows (without the &):
//     its accessible name is that text and nothing more. Longer words go into the
//     accessible description, never into the name.
//  2. A label is read as its text: never give a label an accessible name (Qt then also
//     stops announcing changes of its text).
//  3. A control without text of its own (text field, list, combo box, spin box, slider,
//     progress bar) has an accessible name that tells it apart from every other control on
//     its page: a buddy label's text, or an accessibleName such as "Header Page source".
//  4. A progress bar reads its value: its accessible value is the bar's.
//  5. Enter in a text or list field commits that field and the sheet stays open; Enter with
//     the focus anywhere else on a page accepts the sheet, so a page's own push buttons are
//     never auto-default (Space presses them) and OK stays the default button (checked by
//     enterCommitsAFieldAndAcceptsTheSheetElsewhere).
QStringList AccessibilityFaults(QWidget* page) {
    QStringList faults;
    const auto fault = [&](QWidget* widget, const QString& what) {
        faults.append(
            QStringLiteral("%1 %2: %3").arg(page->objectName(), widget->objectName(), what));
    };
    QHash<QString, QWidget*> namedControls;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (IsInnerPart(widget, page)) {
            continue;
        }
        const QString name = AccessibleText(widget, QAccessible::Name);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const QString shown = ShownText(button->text());
            if (shown.isEmpty() ? name.isEmpty() : name != shown) {
                fault(widget, QStringLiteral("read as \"%1\", shows \"%2\"").arg(name, shown));
            }
            if (auto* push = qobject_cast<QPushButton*>(widget); push && push->autoDefault()) {
                fault(widget, QStringLiteral("takes Enter from OK (auto-default)"));
            }
            continue;
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (!label->accessibleName().isEmpty()) {
                fault(widget, QStringLiteral("label read as \"%1\", not as its text")
                                  .arg(label->accessibleName()));
            }
            continue;
        }
        auto* bar = qobject_cast<QProgressBar*>(widget);
        if (qobject_cast<QGroupBox*>(widget) || (widget->focusPolicy() == Qt::NoFocus && !bar)) {
            continue;
        }
        if (name.isEmpty()) {
            fault(widget, QStringLiteral("has no accessible name"));
        } else if (QWidget* other = namedControls.value(name)) {
            fault(widget, QStringLiteral("read as \"%1\" like %2").arg(name, other->objectName()));
        } else {
            namedControls.insert(name, widget);
        }
        if (bar) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
            QAccessibleValueInterface* value = face ? face->valueInterface() : nullptr;
            if (!value || value->currentValue().toInt() != bar->value() ||
                value->maximumValue().toInt() != bar->maximum()) {
                fault(widget, QStringLiteral("does not read its value"));
            }
        }
    }
    return faults;
}

// Where Enter commits a field rather than accepting the sheet.
bool IsTextOrListField(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return !edit->isReadOnly();
    }
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    return qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

} // namespace

class RealSheetTest : public testing::PageTestFixture {
    Q_OBJECT

public:
    RealSheetTest() : PageTestFixture(kJobTab, MakeDriverPageCatalog()) {}

private:
    // Every page this build has, each made by showing its tab.
    QList<CDriverPage*> AllPages() {
        QList<CDriverPage*> pages;
        for (int i = 0; i < CDriverSheet::kPageCount; ++i) {
            m_sheet->Tabs()->setCurrentIndex(i);
            if (CDriverPage* page = m_sheet->Page(i)) {
                pages.append(page);
            }
        }
        return pages;
    }

    void BeforeTest() override { OpenSheet(MakeDriverDefaultSettings()); }

private slots:

    void everyHelpContextHasATopic() {
        QFile file(QStringLiteral(ORVANTE_HELP_DOCUMENT));
        QVERIFY2(file.open(QIODevice::ReadOnly), ORVANTE_HELP_DOCUMENT);
        const QString html = QString::fromUtf8(file.readAll());
        const QList<CDriverPage*> pages = AllPages();
        QVERIFY(!pages.isEmpty());
        QList<int> contexts = {0, 1, 2};
        for (CDriverPage* page : pages) {
            QVERIFY2(HelpContextOf(page) != 0, qPrintable(page->objectName()));
            contexts.append(HelpContextOf(page));
            for (QWidget* widget : page->findChildren<QWidget*>()) {
                if (HelpContextOf(widget) != 0) {
                    contexts.append(HelpContextOf(widget));
                }
            }
        }
        for (int context : contexts) {
            const QString anchor = HelpTopicAnchor(context);
            QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(anchor)), qPrintable(anchor));
        }
    }

    void labelsHaveBuddies() {
        for (CDriverPage* page : AllPages()) {
            for (QLabel* label : page->findChildren<QLabel*>()) {
                if (label->text().contains(QRegularExpression("&[^&]"))) {
                    QVERIFY2(label->buddy(), qPrintable(page->objectName() + ": " + label->text()));
                }
            }
        }
    }

    void everyPageReadsAsItShows() {
        QStringList faults;
        for (CDriverPage* page : AllPages()) {
            faults += AccessibilityFaults(page);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A list makes its drop-down when first opened (or when its page names it). Without
    // assistive technology listening, being read, as the toolkit reads every control it shows,
    // must not make it sooner: the pages' drop-downs together cost more than a page.
    void readingAListMakesNoDropDown() {
        QVERIFY(!QAccessible::isActive());
        int unmade = 0;
        for (CDriverPage* page : AllPages()) {
            for (QComboBox* list : page->findChildren<QComboBox*>()) {
                if (list->findChild<QAbstractItemView*>()) {
                    continue;
                }
                ++unmade;
                QVERIFY(!AccessibleText(list, QAccessible::Value).isNull());
                QVERIFY2(!list->findChild<QAbstractItemView*>(), qPrintable(list->objectName()));
                // The check sees a drop-down once there is one.
                list->view();
                QVERIFY(list->findChild<QAbstractItemView*>());
            }
        }
        QVERIFY2(unmade > 10, "the lists' drop-downs were made before any was opened");
    }

    // The check itself: each kind of fault a page could make is found.
    void theCheckFindsEachFault_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("button named other than its text") << "read as \"Send the header now\"";
        QTest::newRow("check box named other than its text") << "read as \"Print a header\"";
        QTest::newRow("button named with more than its text")
            << "read as \"Browse for the output file\", shows \"Browse\"";
        QTest::newRow("auto-default push button") << "auto-default";
        QTest::newRow("named label") << "label read as";
        QTest::newRow("lists read alike") << "like sourceA";
        QTest::newRow("field without a name") << "bareEdit: has no accessible name";
        QTest::newRow("progress bar without a name") << "bareBar: has no accessible name";
    }
    void theCheckFindsEachFault() {
        QFETCH(QString, fault);
        QWidget page;
        page.setObjectName(QStringLiteral("badPage"));
        auto* layout = new QVBoxLayout(&page);
        const auto add = [&](QWidget* widget, const char* name) {
            widget->setObjectName(QLatin1String(name));
            layout->addWidget(widget);
        };
        auto* send = new QPushButton(QStringLiteral("Send &Now"));
        send->setAccessibleName(QStringLiteral("Send the header now"));
        send->setAutoDefault(false);
        add(send, "sendNow");
        auto* check = new QCheckBox(QStringLiteral("&Header Page"));
        check->setAccessibleName(QStringLiteral("Print a header"));
        add(check, "headerCheck");
        auto* browse = new QPushButton(QStringLiteral("&Browse"));
        browse->setAutoDefault(true);
        add(browse, "browse");
        auto* browseOutput = new QPushButton(QStringLiteral("Browse"));
        browseOutput->setAccessibleName(QStringLiteral("Browse for the output file"));
        browseOutput->setAutoDefault(false);
        add(browseOutput, "browseOutput");
        auto* status = new QLabel(QStringLiteral("Printer not available"));
        status->setAccessibleName(QStringLiteral("Status"));
        add(status, "status");
        for (const char* name : {"sourceA", "sourceB"}) {
            auto* source = new QComboBox;
            source->addItem(QStringLiteral("Match Paper Size"));
            add(source, name);
        }
        add(new QLineEdit, "bareEdit");
        add(new QProgressBar, "bareBar");
        const QString faults = AccessibilityFaults(&page).join(QLatin1Char('\n'));
        QVERIFY2(faults.contains(fault), qPrintable(faults));

        // Mended as the rules say, the same page passes.
        send->setAccessibleName({});
        send->setAccessibleDescription(QStringLiteral("Send the header now"));
        check->setAccessibleName({});
        browse->setAutoDefault(false);
        browseOutput->setAccessibleName({});
        browseOutput->setAccessibleDescription(QStringLiteral("Browse for the output file"));
        status->setAccessibleName({});
        status->setAccessibleDescription(QStringLiteral("Status"));
        page.findChild<QComboBox*>(QStringLiteral("sourceA"))
            ->setAccessibleName(QStringLiteral("Header Page source"));
        page.findChild<QComboBox*>(QStringLiteral("sourceB"))
            ->setAccessibleName(QStringLiteral("First Page source"));
        page.findChild<QLineEdit*>(QStringLiteral("bareEdit"))
            ->setAccessibleName(QStringLiteral("Author"));
        page.findChild<QProgressBar*>(QStringLiteral("bareBar"))
            ->setAccessibleName(QStringLiteral("Cyan"));
        QCOMPARE(AccessibilityFaults(&page), QStringList());
    }

    // Enter with the focus on every control of every page: a text or list field commits and
    // keeps the sheet open, anything else accepts it. OK is the default button throughout.
    void enterCommitsAFieldAndAcceptsTheSheetElsewhere() {
        QVERIFY(m_sheet->OkButton()->isDefault());
        int tried = 0;
        for (CDriverPage* page : AllPages()) {
            const int tab = m_sheet->TabOf(page);
            for (QWidget* control : page->findChildren<QWidget*>()) {
                if (IsInnerPart(control, page) || control->focusPolicy() == Qt::NoFocus) {
                    continue;
                }
                if (!m_sheet->isVisible()) {
                    m_sheet->show();
                    QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
                }
                m_sheet->Tabs()->setCurrentIndex(tab);
                control->setFocus(Qt::TabFocusReason);
                if (!control->hasFocus()) {
                    continue; // disabled or hidden here
                }
                ++tried;
                const QString where = page->objectName() + ": " + control->objectName();
                QVERIFY2(m_sheet->OkButton()->isDefault(), qPrintable(where));
                m_sheet->setResult(QDialog::Rejected);
                QTest::keyClick(control, Qt::Key_Return);
                const bool field = IsTextOrListField(control);
                QVERIFY2(m_sheet->isVisible() == field, qPrintable(where));
                QVERIFY2((m_sheet->result() == QDialog::Accepted) == !field, qPrintable(where));
            }
        }
        QVERIFY(tried > 0);
    }

    // Every text field whose text the record holds in its single-byte text takes only the
    // characters it can hold, whichever way they arrive: another is refused with a message,
    // a paste goes in without it, and the record holds exactly what the field shows.
    void aRecordTextFieldTakesOnlyWhatTheRecordHolds_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("what");
        const auto row = [](const char* name, int tab, Field field, const char* what) {
            QTest::newRow(name) << tab << QString::fromLatin1(name) << static_cast<int>(field)
                                << QString::fromLatin1(what);
        };
        row("nameEdit", 2, Field::dmColorProfile, "A color profile name");
        row("diskEdit", 5, Field::dmOverlayVolume, "An overlay's disk");
        row("overlayFileEdit", 5, Field::dmOverlayName, "An overlay's file name");
        row("authorEdit", 8, Field::dmAuthor, "This field");
        row("hostEdit", 8, Field::dmHost, "This field");
        row("chargeNumberEdit", 8, Field::dmChargeNumber, "This field");
    }
    void aRecordTextFieldTakesOnlyWhatTheRecordHolds() {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(int, field);
        QFETCH(QString, what);
        // Overlays on, a custom colour configuration: every field is open to typing.
        DriverSettings settings = MakeDriverDefaultSettings();
        settings.devMode.SetInt(Field::dmHasFixedDisk, 1);
        settings.devMode.SetInt(Field::dmUseOverlays, 1);
        settings.devMode.SetInt(Field::dmColorSetup, 6);
        m_sheet.reset();
        m_app.AdoptSettings(0, settings);
        m_sheet = std::make_unique<CDriverSheet>(m_app, m_catalog);
        m_sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_sheet.get()));
        m_sheet->Tabs()->setCurrentIndex(tab);
        auto* edit = m_sheet->Page(tab)->findChild<QLineEdit*>(control);
        QVERIFY(edit && edit->isEnabled());
        OfferBeyondLatin1(edit, what, QStringLiteral("\u0416uro \u00E9t\u00E9")); // Zhe, Latin-1
        Focus(edit);
        m_sheet->Tabs()->tabBar()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(QString::fromLatin1(m_app.WorkingRecord().GetText(static_cast<Field>(field))),
                 edit->text());
    }

    // Where the sheet opens the focus: Enter there accepts.
    void enterOnTheTabsAccepts() {
        m_sheet->Tabs()->tabBar()->setFocus(Qt::TabFocusReason);
        QVERIFY(m_sheet->Tabs()->tabBar()->hasFocus());
        QTest::keyClick(m_sheet->Tabs()->tabBar(), Qt::Key_Return);
        QVERIFY(!m_sheet->isVisible());
        QCOMPARE(m_sheet->result(), int(QDialog::Accepted));
    }
};

} // namespace orvante

QTEST_MAIN(orvante::RealSheetTest)
#include "RealSheetTest.moc"

#pragma once

// The one fixture of the widget tests that drive a real window of the program: the run's
// shared state, the real sheet opened on a page (or a dialog of its own), and the steps a
// user takes there.
#include "link/DriverUIApp.h"
#include "sheet/ChoiceCombo.h"
#include "sheet/DriverSheet.h"
#include "sheet/PageCatalog.h"
#include "sheet/UserDialogs.h"
#include "tests/platform/registry/ScopedRegistry.h"

#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QAbstractButton;
class QComboBox;
class QListWidget;

namespace orvante {

class CDriverPage;

namespace testing {

// The ways text reaches a field besides its keys: pasted with Ctrl+V or from the field's
// context menu (replacing the selection), and committed by an input method.
enum class TextArrives { Typed, InputMethod, PastedWithKeys, PastedFromMenu };
void Enter(QLineEdit* edit, const QString& text, TextArrives how);

// Messages shown once the edit's change is over, as a user would see them.
QList<UserDialogs::Shown> MessagesShownLater();

// Puts the focus on a control and waits until it has it.
void FocusAndWait(QWidget* widget);

// A window of the program under test, its controls found by object name. Each test is a
// run of its own: it starts with the dialogs in test mode, a fresh application object and
// empty registry stores of its own (the user's and the machine's), and ends with the window
// closed and no message left unlooked at.
//
// A test class inherits this (or PageTestFixture) and puts what it needs before and after
// each test into BeforeTest() and AfterTest(): it must not declare init() or cleanup() slots
// of its own, which would hide these. initTestCase() and cleanupTestCase() are its own.
class WindowTestFixture : public QObject {
    Q_OBJECT
public:
    // The caption of the program's message boxes.
    static inline const QString kTitle = QStringLiteral("ORVANTE Printer Driver");

protected:
    // The window whose controls Control() finds.
    virtual QWidget* Root() const = 0;
    // Closes the window while the run still exists, and puts back what it was made from.
    virtual void CloseWindow() = 0;
    virtual void BeforeTest() {}
    virtual void AfterTest() {}

    template <class T> T* Control(const QString& name) const {
        T* control = Root()->findChild<T*>(name);
        if (!control) {
            qFatal("no control %s", qPrintable(name));
        }
        return control;
    }
    QAbstractButton* Button(const QString& name) const;
    CChoiceCombo* Combo(const QString& name) const;
    QLineEdit* Edit(const QString& name) const;

    DriverDevMode& Record() { return m_app.WorkingRecord(); }
    std::int64_t Get(Field field, std::size_t index = 0) { return Record().GetInt(field, index); }

    static void Focus(QWidget* widget) { FocusAndWait(widget); }
    // Replaces a field's text by typing, as a user would, letters of any script.
    static void Type(QLineEdit* edit, const QString& text);
    // Types into a field and leaves it with `leaveBy` (Tab, or Backtab for Shift+Tab). A field
    // that refuses to be left keeps the focus and says why in a message: the test looks at
    // that message, and cleanup() fails a test that leaves one unlooked at.
    static void TypeAndLeave(QLineEdit* edit, const QString& text, Qt::Key leaveBy = Qt::Key_Tab);
    // Chooses a list's entry by its label, or by the value it stands for, as a choice of the
    // user's (the list's activated signal).
    static void Pick(CChoiceCombo* combo, const QString& label);
    static void Pick(CChoiceCombo* combo, int value);
    // A click on a button's indicator: a check box or radio button stretched by the layout
    // takes no click beyond its text.
    void Click(const QString& name) const;
    // The entries of a list as they read.
    static QStringList Texts(const QComboBox* combo);
    static QStringList Texts(const QListWidget* list);
    // The one message shown since the last look, with its icon, caption and text.
    static void ExpectMessage(QMessageBox::Icon icon, const QString& caption, const QString& text);
    // Offers a field of the record's single-byte text a character beyond Latin-1 every way
    // text arrives: typed or from an input method, it is refused and the text stays; within
    // `pasted` (Ctrl+V, the context menu), the rest goes in as far as the field holds. Each
    // way shows the one warning "WHAT can only use Western European (Latin-1) characters.".
    static void OfferBeyondLatin1(QLineEdit* edit, const QString& what, const QString& pasted);

    // The application object of the test's run, made anew for each test.
    CDriverUIApp m_app;

private slots:
    void init();
    void cleanup();

private:
    std::optional<test::ScopedRegistry> m_stores;
};

// The real sheet of the program, shown on one page: the page's tab is the fixture's
// parameter, and each test starts with the catalog of pages the test class names.
class PageTestFixture : public WindowTestFixture {
    Q_OBJECT
public:
    // The sheet's tabs, in their order.
    static constexpr int kJobTab = 0;
    static constexpr int kPaperTab = 1;
    static constexpr int kColorTab = 2;
    static constexpr int kImagingTab = 3;
    static constexpr int kMultiImageTab = 4;
    static constexpr int kOutputTab = 5;
    static constexpr int kConsumablesTab = 6;
    static constexpr int kFontsTab = 7;
    static constexpr int kSettingsTab = 8;
    static constexpr int kAboutTab = 9;

    // A catalog of only the page classes named.
    template <class... Pages> static PageCatalog CatalogOf() {
        PageCatalog catalog;
        (catalog.Add<Pages>(), ...);
        return catalog;
    }

protected:
    PageTestFixture(int tab, PageCatalog pages);

    // The page of the fixture's tab; null until it has been shown.
    CDriverPage* Page() const;
    QWidget* Root() const override;
    void CloseWindow() override;

    // Shows the sheet on the settings the run holds, as a run opens it (on the Job tab).
    void OpenSheet();
    // The driver's settings arrive, then the sheet shows.
    void OpenSheet(const DriverSettings& settings);
    // The sheet, brought to the fixture's page.
    void Open(const DriverSettings& settings);
    void Open();
    // Brings the fixture's page to the front and waits until it shows.
    void ShowPage();
    // Switches to a tab; false when the page shown kept the sheet on itself.
    bool ShowTab(int tab);
    bool Leave() { return ShowTab(kAboutTab); }
    // Shows the fixture's page again after another one.
    void Reshow();
    // The focus on OK, then a click on it.
    void PressOk();

    PageCatalog m_catalog;
    std::unique_ptr<CDriverSheet> m_sheet;

private:
    const int m_tab;
    const PageCatalog m_pages;
};

} // namespace testing
} // namespace orvante

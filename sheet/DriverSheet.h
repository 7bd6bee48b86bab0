#pragma once

#include "sheet/PageCatalog.h"

#include <QDialog>
#include <array>

class QDialogButtonBox;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace orvante {

class CDriverPage;
class CDriverUIApp;
struct PageProblem;

// The settings sheet: ten tabs, OK, Cancel and Help. A page is made the first
// time its tab is shown; a page never shown is never made, so it neither
// refreshes nor validates and its fields go back as they came.
class CDriverSheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kPageCount = 10;

    struct Tab {
        const char* className;
        const char* title;
    };
    // The tabs in their order.
    static const std::array<Tab, kPageCount> kTabs;

    CDriverSheet(CDriverUIApp& app, const PageCatalog& catalog, QWidget* parent = nullptr);
    ~CDriverSheet() override;

    // Runs the sheet modally: CDriverUIApp::kSheetOk when accepted with OK,
    // kSheetCancel otherwise.
    int RunModal();

    // The page of a tab, null while it has not been made or when this build
    // has no such page.
    CDriverPage* Page(int index) const { return m_pages[static_cast<std::size_t>(index)]; }
    int ActiveIndex() const;
    // The tab a page is on; -1 for no page of this sheet.
    int TabOf(const QWidget* page) const;
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* OkButton() const { return m_ok; }
    QPushButton* CancelButton() const { return m_cancel; }
    QPushButton* HelpButton() const { return m_help; }

    // Whether Enter with the focus on `focus` commits a field of `page` rather than accepting
    // the sheet: the focus is in one of the page's editable text fields, spin boxes, combo
    // boxes or lists.
    static bool IsEntryField(const QWidget* focus, const QWidget* page);

    // The Help command (F1, the Help button): the topic for the focus.
    void ShowHelp();
    int HelpContextForFocus() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);
    // Ctrl+Tab (1) and Ctrl+Shift+Tab (-1): the next or previous tab, round the end.
    void StepTab(int step);
    void ActivateTab(int index);
    void ShowProblem(int index, const PageProblem& problem);
    void OnOk();

    CDriverUIApp& m_app;
    const PageCatalog& m_catalog;
    QTabWidget* m_tabs = nullptr;
    std::array<QVBoxLayout*, kPageCount> m_hosts{};
    std::array<CDriverPage*, kPageCount> m_pages{};
    // Pages the sheet has been fitted to since they were made.
    std::array<bool, kPageCount> m_fitted{};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_help = nullptr;
    int m_current = -1;
    bool m_reverting = false;
};

} // namespace orvante

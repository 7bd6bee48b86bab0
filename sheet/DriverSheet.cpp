#include "sheet/DriverSheet.h"

#include "link/DriverUIApp.h"
#include "sheet/AltKeyGuard.h"
#include "sheet/ComboBoxAccessible.h"
#include "sheet/ContentScroll.h"
#include "sheet/DriverPage.h"
#include "sheet/FocusMarks.h"
#include "sheet/HelpContexts.h"
#include "sheet/ScreenFit.h"
#include "sheet/SheetTabs.h"
#include "sheet/UserDialogs.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace orvante {
namespace {

bool IsEditable(const QWidget* widget) {
    if (auto* edit = qobject_cast<const QLineEdit*>(widget)) {
        return !edit->isReadOnly();
    }
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
        return !spin->isReadOnly();
    }
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    if (auto* text = qobject_cast<const QTextEdit*>(widget)) {
        return !text->isReadOnly();
    }
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

} // namespace

bool CDriverSheet::IsEntryField(const QWidget* focus, const QWidget* page) {
    if (!focus || !page || !page->isAncestorOf(focus)) {
        return false;
    }
    // The focus may sit in a part of the field (a list's viewport).
    for (const QWidget* widget = focus; widget != page; widget = widget->parentWidget()) {
        if (IsEditable(widget)) {
            return true;
        }
    }
    return false;
}

const std::array<CDriverSheet::Tab, CDriverSheet::kPageCount> CDriverSheet::kTabs = {{
    {"CGeneralPg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Job")},
    {"CPaperPage", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Paper")},
    {"CColorPg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Color")},
    {"CImagePg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Imaging")},
    {"CMultiImage", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Multiple Images")},
    {"COutputPg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Output")},
    {"CConsumePg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Consumables")},
    {"CFontsPg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Fonts")},
    {"CSettings", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "Settings")},
    {"CAboutPg", QT_TRANSLATE_NOOP("orvante::CDriverSheet", "About")},
}};

CDriverSheet::CDriverSheet(CDriverUIApp& app, const PageCatalog& catalog, QWidget* parent)
    : QDialog(parent), m_app(app), m_catalog(catalog) {
    setObjectName(QStringLiteral("driverSheet"));
    setWindowTitle(tr("ORVANTE Printer Driver"));
    InstallComboBoxAccessible();
    InstallAltKeyGuard();
    InstallFocusMarks();
    auto* layout = new QVBoxLayout(this);

    // The buttons are made first: the focus chain runs in the order widgets are made, and
    // the pages, made later, join it at its end. So Tab follows the window: the tab bar, the
    // page's controls, then round to OK, Cancel and Help.
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_help = buttons->button(QDialogButtonBox::Help);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_help->setObjectName(QStringLiteral("helpButton"));
    // OK keeps the default look wherever the focus is: the pages' own buttons never take it
    // (Enter there accepts the sheet, Space presses them); Cancel and Help do while focused.
    m_ok->setDefault(true);

    m_tabs = new CSheetTabs(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->setAccessibleName(tr("Settings pages"));
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // A page has the room its layout asks for; where the screen cannot give it, the page
        // scrolls.
        auto* room = new CContentScroll(m_tabs);
        auto* host = new QWidget;
        host->setObjectName(QString::fromLatin1(kTabs[i].className));
        m_hosts[i] = new QVBoxLayout(host);
        m_hosts[i]->setContentsMargins(0, 0, 0, 0);
        room->setWidget(host);
        m_tabs->addTab(room, tr(kTabs[i].title));
    }
    // Every title shows at once where the screen is wide enough for the tab bar (the sheet
    // takes its width); on a narrower one the bar scrolls rather than cutting titles short.
    m_tabs->setElideMode(Qt::ElideNone);
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setCurrentIndex(0);
    layout->addWidget(m_tabs);

    layout->addWidget(buttons);
    // The sheet opens with the focus on the tab bar, first in the window's order.
    m_tabs->setFocus(Qt::OtherFocusReason);

    connect(m_ok, &QPushButton::clicked, this, &CDriverSheet::OnOk);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_help, &QPushButton::clicked, this, &CDriverSheet::ShowHelp);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &CDriverSheet::ShowHelp);
    // The tab widget changes tabs only on keys its page passes up, which lists and buttons
    // keep: as shortcuts of the sheet they work from every control.
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this);
    connect(nextTab, &QShortcut::activated, this, [this] { StepTab(1); });
    auto* previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), this);
    connect(previousTab, &QShortcut::activated, this, [this] { StepTab(-1); });
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDriverSheet::OnTabChanged);
}

CDriverSheet::~CDriverSheet() = default;

int CDriverSheet::RunModal() {
    return exec() == QDialog::Accepted ? CDriverUIApp::kSheetOk : CDriverUIApp::kSheetCancel;
}

int CDriverSheet::ActiveIndex() const {
    return m_tabs->currentIndex();
}

int CDriverSheet::TabOf(const QWidget* page) const {
    for (int i = 0; i < kPageCount; ++i) {
        if (page && Page(i) == page) {
            return i;
        }
    }
    return -1;
}

void CDriverSheet::showEvent(QShowEvent* event) {
    if (m_current < 0) {
        // The first page is made, and the sheet sized for it, before the sheet is placed.
        ActivateTab(m_tabs->currentIndex());
        FitToScreen(*this);
    }
    QDialog::showEvent(event);
}

void CDriverSheet::OnTabChanged(int index) {
    if (m_reverting) {
        return;
    }
    if (m_current >= 0 && Page(m_current)) {
        if (const std::optional<PageProblem> problem = Page(m_current)->Validate()) {
            // The page that fails its check stays in front.
            m_reverting = true;
            m_tabs->setCurrentIndex(m_current);
            m_reverting = false;
            ShowProblem(m_current, *problem);
            return;
        }
    }
    ActivateTab(index);
}

void CDriverSheet::StepTab(int step) {
    const int count = m_tabs->count();
    m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
}

void CDriverSheet::ActivateTab(int index) {
    m_current = index;
    const auto slot = static_cast<std::size_t>(index);
    if (!m_pages[slot]) {
        if (const PageCatalog::Factory* factory = m_catalog.Find(kTabs[slot].className)) {
            std::unique_ptr<CDriverPage> page = (*factory)(m_app);
            page->setObjectName(QString::fromLatin1(kTabs[slot].className) +
                                QStringLiteral("Page"));
            m_hosts[slot]->addWidget(page.get());
            m_pages[slot] = page.release(); // owned by its tab from here on
            m_pages[slot]->Create();
        }
    }
    if (CDriverPage* page = m_pages[slot]) {
        // A page made while its tab is in front would be shown and laid out only by the
        // next turn of the event loop, which a page that blocks while activating (a printer
        // check) holds back: do both now, so the page is on the screen while it works.
        if (!page->isVisible() && page->parentWidget() && page->parentWidget()->isVisible()) {
            page->show();
        }
        // A page first shown may need more room than the sheet has: the sheet grows, within
        // the screen (a page that fits moves nothing), once the page is filled. A page that
        // works as it is shown (a printer check) is in view while it does when the sheet grows
        // before too; but a drop-down list measures itself once, so a page with a list its
        // refresh fills is measured only after.
        const bool first = !m_fitted[slot];
        m_fitted[slot] = true;
        const QList<QComboBox*> lists = page->findChildren<QComboBox*>();
        const bool unfilled = std::any_of(lists.begin(), lists.end(),
                                          [](const QComboBox* list) { return list->count() == 0; });
        if (first && !unfilled) {
            FitToScreen(*this);
        } else if (QLayout* sheetLayout = layout()) {
            sheetLayout->activate();
        }
        page->Activate();
        if (first) {
            FitToScreen(*this);
        }
    }
}

void CDriverSheet::ShowProblem(int index, const PageProblem& problem) {
    UserDialogs::Message(this, problem.icon, problem.caption, problem.text);
    if (problem.field && Page(index)) {
        problem.field->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(problem.field.data())) {
            edit->selectAll();
        }
    }
}

void CDriverSheet::OnOk() {
    QWidget* focus = focusWidget();
    CDriverPage* current = m_current >= 0 ? Page(m_current) : nullptr;
    if (focus != m_ok && IsEntryField(focus, current)) {
        // Enter in a text or list field: the value typed counts, and the sheet stays open.
        // Enter anywhere else (the tabs, a check box) accepts as OK does.
        current->CommitField(focus);
        return;
    }
    std::vector<int> order{m_current};
    for (int i = 0; i < kPageCount; ++i) {
        if (i != m_current) {
            order.push_back(i);
        }
    }
    for (int i : order) {
        if (i < 0 || !Page(i)) {
            continue;
        }
        if (const std::optional<PageProblem> problem = Page(i)->Validate()) {
            if (i != m_current) {
                m_reverting = true;
                m_tabs->setCurrentIndex(i);
                m_reverting = false;
                m_current = i;
            }
            ShowProblem(i, *problem);
            return;
        }
    }
    for (int i = 0; i < kPageCount; ++i) {
        if (Page(i)) {
            Page(i)->Finish();
        }
    }
    accept();
}

int CDriverSheet::HelpContextForFocus() const {
    return orvante::HelpContextForFocus(focusWidget(), {m_help, m_ok, m_cancel},
                                        m_current >= 0 ? HelpContextOf(Page(m_current)) : 0);
}

void CDriverSheet::ShowHelp() {
    UserDialogs::ShowHelpTopic(this, windowTitle(), HelpContextForFocus());
}

} // namespace orvante

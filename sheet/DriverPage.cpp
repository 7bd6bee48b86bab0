#include "sheet/DriverPage.h"

#include "sheet/ChoiceCombo.h"
#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/Logo.h"
#include "sheet/RangeCheck.h"
#include "sheet/ScreenFit.h"
#include "sheet/UserDialogs.h"
#include "sheet/WheelGuard.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvante {

CDriverPage::CDriverPage(CDriverUIApp& app, QWidget* parent)
    : QWidget(parent), m_app(app), m_leaving([this](QWidget* control) {
          // A focus-out while a message shows, or while the page fills its fields (one
          // disabled under the focus), is none of the user's.
          if (!m_prompting && !m_refreshing) {
              OnFieldLeft(control);
          }
          return true;
      }) {}

CDriverPage::~CDriverPage() = default;

void CDriverPage::Create() {
    if (m_created) {
        return;
    }
    // The page's own controls on the left; the logo at the top right and the
    // Undo button at the bottom right, the same on every page.
    auto* layout = new QGridLayout(this);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("pageContent"));
    layout->addWidget(m_content, 0, 0, 2, 1);
    if (ShowsLogo()) {
        auto* logo = new CLogo(CLogo::Size::Small, this);
        layout->addWidget(logo, 0, 1, Qt::AlignTop | Qt::AlignRight);
    }
    OnCreate();
    if (HasUndo()) {
        // Made after the page's controls, so it comes last in the tab order.
        m_undoButton = new QPushButton(tr("&Undo"), this);
        m_undoButton->setObjectName(QStringLiteral("undoButton"));
        m_undoButton->setAccessibleDescription(tr("Undo the changes on this page"));
        SetHelpContext(*m_undoButton, help::kUndoButton);
        layout->addWidget(m_undoButton, 1, 1, Qt::AlignBottom | Qt::AlignRight);
        connect(m_undoButton, &QPushButton::clicked, this, &CDriverPage::Undo);
    }
    layout->setColumnStretch(0, 1);
    // Enter on a page's own button accepts the sheet and OK keeps the default look; Space
    // presses the button.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->window() == window()) {
            button->setAutoDefault(false);
        }
    }
    GuardWheelOnChildren(*this);
    KeepMinimumSizes(*this);
    m_created = true;
}

void CDriverPage::Activate() {
    m_refreshing = true;
    OnRefresh();
    m_refreshing = false;
}

std::optional<PageProblem> CDriverPage::Validate() {
    return m_created ? OnValidate() : std::nullopt;
}

void CDriverPage::Undo() {
    // Undo by its mnemonic leaves the focus where it was, in a control the refresh may disable.
    QWidget* before = QApplication::focusWidget();
    const QPointer<QWidget> focus = isAncestorOf(before) ? before : nullptr;
    DevMode().CopyFieldsFrom(m_app.ReceivedRecord(), UndoFields());
    OnUndo();
    Activate();
    if (focus && !isAncestorOf(QApplication::focusWidget())) {
        KeepFocusNear(*focus);
    }
}

void CDriverPage::KeepFocusNear(QWidget& lost) {
    // The next control of the page in the tab order that can take the focus now; Undo itself
    // is always one.
    for (QWidget* next = lost.nextInFocusChain(); next != &lost; next = next->nextInFocusChain()) {
        if (isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

std::optional<PageProblem> CDriverPage::CheckIntegerField(QLineEdit* field, int low, int high) {
    if (std::optional<QString> message =
            IntegerFieldProblem(field->text().toStdString(), low, high)) {
        return PageProblem{field, *message};
    }
    return std::nullopt;
}

void CDriverPage::CommitOnFocusOut(std::initializer_list<QWidget*> controls) {
    m_leaving.Watch(controls);
}

FilePrompts CDriverPage::Prompts() {
    const auto show = [this](QMessageBox::Icon icon, const QString& text,
                             QMessageBox::StandardButtons buttons) {
        m_prompting = true;
        const QMessageBox::StandardButton answer =
            UserDialogs::Message(this, icon, PageProblem{}.caption, text, buttons);
        m_prompting = false;
        return answer;
    };
    return {
        [show](const QString& question) {
            return show(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No) ==
                   QMessageBox::Yes;
        },
        [show](const QString& message) { show(QMessageBox::Warning, message, QMessageBox::Ok); }};
}

void CDriverPage::WriteSelected(const CChoiceCombo* combo, Field field) {
    if (const std::optional<int> value = combo->SelectedValue()) {
        DevMode().SetInt(field, *value);
    }
}

} // namespace orvante

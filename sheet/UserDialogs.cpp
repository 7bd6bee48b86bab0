/*
 * Sends the sheet's message boxes, file choosers, help requests and modal dialogs through one set
 * of static entry points, so that two pieces of process-wide state can steer them. s_runEnded is
 * set by EndRun and cleared by BeginRun. While it is set, each entry answers like a cancel without
 * opening anything, and a dialog that was open when it was set returns a cancel too. The TestState
 * singleton, when on, replaces real dialogs with queued answers and records what would have shown,
 * for the Take functions to read back.
 */
#include "sheet/UserDialogs.h"

#include "platform/help/HelpDocument.h"
#include "sheet/FileChooser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QQueue>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>

namespace orvante {
namespace {

// Set when the run ended under the open sheet; no dialog opens until the next run.
bool s_runEnded = false;

// Test-mode state; the program never turns test mode on.
struct TestState {
    bool on = false;
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileNames;
    QList<UserDialogs::Shown> shown;
    QList<QUrl> help;
    // Cleared by SetNoHelpViewer, so OpenHelp fails in test mode and ShowHelpTopic goes on to its
    // warning.
    bool helpViewer = true;
    QList<UserDialogs::Chooser> fileChoosers;
};

TestState& State() {
    static TestState state;
    return state;
}

QMessageBox::StandardButton FirstButton(QMessageBox::StandardButtons buttons) {
    // StandardButton values are single bits, so the lowest set bit wins. Ok|Cancel gives Ok,
    // because 0x400 comes before 0x400000; an empty set gives NoButton.
    for (int bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<QMessageBox::StandardButton>(1u << bit);
        if (buttons.testFlag(button)) {
            return button;
        }
    }
    return QMessageBox::NoButton;
}

// What a message box answers when it is dismissed without a choice.
QMessageBox::StandardButton CancelAnswer(QMessageBox::StandardButtons buttons) {
    // Cancel is tried before No: Yes|No|Cancel answers Cancel, Yes|No answers No, and Ok alone
    // falls through to Ok.
    for (const QMessageBox::StandardButton button : {QMessageBox::Cancel, QMessageBox::No}) {
        if (buttons.testFlag(button)) {
            return button;
        }
    }
    return FirstButton(buttons);
}

QString ChooseFile(QWidget* parent, FileChooser::Purpose purpose,
                   const UserDialogs::Chooser& setup) {
    if (s_runEnded) {
        return QString();
    }
    // Test mode records the chooser's setup and passes the next queued name through
    // ChooserFileName; an empty queue answers like a cancelled chooser.
    if (State().on) {
        State().fileChoosers.append(setup);
        return State().fileNames.isEmpty()
                   ? QString()
                   : ChooserFileName(State().fileNames.dequeue(), setup.defaultSuffix);
    }
    FileChooser chooser(parent, purpose, setup.caption, setup.initialName, setup.filter,
                        setup.defaultSuffix);
    // Reading s_runEnded after exec turns a chooser that EndRun closed, or one accepted as the run
    // ended, into an empty name.
    const bool chosen = chooser.exec() == QDialog::Accepted && !s_runEnded;
    return chosen ? chooser.Chosen() : QString();
}

// Marks the tab of the page a message comes from for as long as the message shows, and then
// puts back the tab the bar was moved to. The tab widget is not told: it goes on to the tab
// it was going to.
class OwnTabMark {
public:
    explicit OwnTabMark(QWidget* parent) {
        // The first ancestor whose parent is a QStackedWidget inside a QTabWidget is taken as the
        // page; with nested tab widgets, the innermost one is marked.
        for (QWidget* widget = parent; widget && !widget->isWindow();
             widget = widget->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (!tabs) {
                continue;
            }
            m_own = tabs->indexOf(widget);
            m_bar = tabs->tabBar();
            m_moved = m_bar->currentIndex();
            if (m_own >= 0 && m_moved != m_own) {
                // Blocking the bar's signals keeps the tab widget from switching pages, so only
                // the bar's highlight moves.
                const QSignalBlocker quiet(m_bar);
                m_bar->setCurrentIndex(m_own);
            }
            return;
        }
    }
    ~OwnTabMark() {
        // The moved-to tab comes back only if the bar still shows the marked one, so a change made
        // while the message was open stands. The QPointer covers a bar destroyed in the meantime.
        if (m_bar && m_own >= 0 && m_moved != m_own && m_bar->currentIndex() == m_own) {
            const QSignalBlocker quiet(m_bar.data());
            m_bar->setCurrentIndex(m_moved);
        }
    }
    OwnTabMark(const OwnTabMark&) = delete;
    OwnTabMark& operator=(const OwnTabMark&) = delete;

    QString Marked() const { return m_bar ? m_bar->tabText(m_bar->currentIndex()) : QString(); }

private:
    QPointer<QTabBar> m_bar;
    int m_own = -1;
    int m_moved = -1;
};

} // namespace

QMessageBox::StandardButton UserDialogs::Message(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    if (s_runEnded) {
        return CancelAnswer(buttons);
    }
    // The mark is made before the test branch and lasts until Message returns, so a recorded
    // message carries the tab title of its page.
    const OwnTabMark mark(parent);
    if (State().on) {
        State().shown.append({icon, caption, text, mark.Marked()});
        return State().answers.isEmpty() ? FirstButton(buttons) : State().answers.dequeue();
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // Once EndRun has run, whatever exec returned is replaced by the dismissal answer for these
    // buttons.
    return s_runEnded ? CancelAnswer(buttons) : answer;
}

QString UserDialogs::OpenFileName(QWidget* parent, const QString& caption,
                                  const QString& initialName, const QString& filter,
                                  const QString& defaultSuffix) {
    return ChooseFile(parent, FileChooser::Purpose::Open,
                      {caption, initialName, filter, defaultSuffix});
}

QString UserDialogs::SaveFileName(QWidget* parent, const QString& caption,
                                  const QString& initialName, const QString& filter,
                                  const QString& defaultSuffix) {
    return ChooseFile(parent, FileChooser::Purpose::Save,
                      {caption, initialName, filter, defaultSuffix});
}

bool UserDialogs::OpenHelp(const QUrl& url) {
    if (State().on) {
        if (!State().helpViewer) {
            return false;
        }
        State().help.append(url);
        return true;
    }
    // A missing local file fails here without asking the desktop, so ShowHelpTopic can say the
    // document was not found.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void UserDialogs::ShowHelpTopic(QWidget* parent, const QString& caption, int context) {
    const QString document = HelpDocumentPath();
    if (OpenHelp(HelpTopicUrl(document, context))) {
        return;
    }
    // Without the desktop's opener the document is still there to read: say where.
    const QString text =
        QFileInfo::exists(document)
            ? QCoreApplication::translate(
                  "UserDialogs", "No program to show the help was found (xdg-open, from the "
                                 "package xdg-utils). The help document is %1: open it in a "
                                 "web browser.")
            : QCoreApplication::translate("UserDialogs",
                                          "The help document %1 could not be found.");
    Message(parent, QMessageBox::Warning, caption, text.arg(document));
}

int UserDialogs::Run(QDialog& dialog) {
    if (s_runEnded) {
        return QDialog::Rejected;
    }
    const int result = dialog.exec();
    return s_runEnded ? int(QDialog::Rejected) : result;
}

void UserDialogs::EndRun() {
    s_runEnded = true;
    // A context menu or an open list first.
    for (QWidget* popup = QApplication::activePopupWidget(); popup;) {
        popup->close();
        QWidget* next = QApplication::activePopupWidget();
        popup = next != popup ? next : nullptr;
    }
    // Innermost first: a dialog's own question (a chooser's overwrite question) ends
    // before the dialog that asked it. Each nested loop returns once control is back in it.
    QList<QPointer<QDialog>> open;
    // Rejecting hides the active modal dialog, so the one beneath it surfaces next. A modal widget
    // that is not a QDialog, or one still active after rejection, ends the walk.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog || open.contains(dialog)) {
            break;
        }
        open.append(dialog);
        dialog->reject();
    }
    // Visible dialogs that were not the active modal one, modeless ones included, are rejected as
    // well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && !open.contains(dialog)) {
            dialog->reject();
        }
    }
}

void UserDialogs::BeginRun() {
    s_runEnded = false;
}

bool UserDialogs::RunEnded() {
    return s_runEnded;
}

void UserDialogs::SetTestMode(bool on) {
    // Every queue and record, and the help-viewer flag, start afresh whether test mode is turned
    // on or off.
    State() = TestState{};
    State().on = on;
}

void UserDialogs::SetNextAnswer(QMessageBox::StandardButton answer) {
    State().answers.enqueue(answer);
}

void UserDialogs::SetNextFileName(const QString& fileName) {
    State().fileNames.enqueue(fileName);
}

void UserDialogs::SetNoHelpViewer() {
    State().helpViewer = false;
}

QList<UserDialogs::Shown> UserDialogs::TakeShownMessages() {
    // std::exchange hands back what was collected and leaves an empty list, so each Take reports
    // only what came since the previous call.
    return std::exchange(State().shown, {});
}

QList<QUrl> UserDialogs::TakeOpenedHelp() {
    return std::exchange(State().help, {});
}

QStringList UserDialogs::TakeFileChooserCaptions() {
    QStringList captions;
    // Goes through TakeFileChoosers, so the chooser setups are consumed along with their captions.
    for (const Chooser& chooser : TakeFileChoosers()) {
        captions.append(chooser.caption);
    }
    return captions;
}

QList<UserDialogs::Chooser> UserDialogs::TakeFileChoosers() {
    return std::exchange(State().fileChoosers, {});
}

} // namespace orvante

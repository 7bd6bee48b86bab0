#include "sheet/UserDialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QQueue>

namespace orvante {
namespace {

// Test-mode state; the program never turns test mode on.
struct TestState {
    bool on = false;
    QQueue<QMessageBox::StandardButton> answers;
    QQueue<QString> fileNames;
    QList<UserDialogs::Shown> shown;
    QList<QUrl> help;
    QStringList fileChoosers;
};

TestState& State() {
    static TestState state;
    return state;
}

QMessageBox::StandardButton FirstButton(QMessageBox::StandardButtons buttons) {
    for (int bit = 0; bit < 32; ++bit) {
        const auto button = static_cast<QMessageBox::StandardButton>(1u << bit);
        if (buttons.testFlag(button)) {
            return button;
        }
    }
    return QMessageBox::NoButton;
}

QString TestFileName(const QString& caption) {
    State().fileChoosers.append(caption);
    return State().fileNames.isEmpty() ? QString() : State().fileNames.dequeue();
}

} // namespace

QMessageBox::StandardButton UserDialogs::Message(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& caption, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
    if (State().on) {
        State().shown.append({icon, caption, text});
        return State().answers.isEmpty() ? FirstButton(buttons) : State().answers.dequeue();
    }
    QMessageBox box(icon, caption, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString UserDialogs::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter) {
    if (State().on) {
        return TestFileName(caption);
    }
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString UserDialogs::SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                  const QString& filter) {
    if (State().on) {
        return TestFileName(caption);
    }
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

bool UserDialogs::OpenHelp(const QUrl& url) {
    if (State().on) {
        State().help.append(url);
        return true;
    }
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        return false;
    }
    return QDesktopServices::openUrl(url);
}

void UserDialogs::SetTestMode(bool on) {
    State() = TestState{};
    State().on = on;
}

void UserDialogs::SetNextAnswer(QMessageBox::StandardButton answer) {
    State().answers.enqueue(answer);
}

void UserDialogs::SetNextFileName(const QString& fileName) {
    State().fileNames.enqueue(fileName);
}

QList<UserDialogs::Shown> UserDialogs::TakeShownMessages() {
    return std::exchange(State().shown, {});
}

QList<QUrl> UserDialogs::TakeOpenedHelp() {
    return std::exchange(State().help, {});
}

QStringList UserDialogs::TakeFileChooserCaptions() {
    return std::exchange(State().fileChoosers, {});
}

} // namespace orvante

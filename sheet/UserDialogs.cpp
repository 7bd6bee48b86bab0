#include "sheet/UserDialogs.h"

#include "platform/help/HelpDocument.h"
#include "sheet/FileChooser.h"

#include <QCoreApplication>
#include <QDesktopServices>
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
    bool helpViewer = true;
    QList<UserDialogs::Chooser> fileChoosers;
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

QString ChooseFile(QWidget* parent, FileChooser::Purpose purpose,
                   const UserDialogs::Chooser& setup) {
    if (State().on) {
        State().fileChoosers.append(setup);
        return State().fileNames.isEmpty()
                   ? QString()
                   : ChooserFileName(State().fileNames.dequeue(), setup.defaultSuffix);
    }
    FileChooser chooser(parent, purpose, setup.caption, setup.initialName, setup.filter,
                        setup.defaultSuffix);
    return chooser.exec() == QDialog::Accepted ? chooser.Chosen() : QString();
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

void UserDialogs::SetNoHelpViewer() {
    State().helpViewer = false;
}

QList<UserDialogs::Shown> UserDialogs::TakeShownMessages() {
    return std::exchange(State().shown, {});
}

QList<QUrl> UserDialogs::TakeOpenedHelp() {
    return std::exchange(State().help, {});
}

QStringList UserDialogs::TakeFileChooserCaptions() {
    QStringList captions;
    for (const Chooser& chooser : TakeFileChoosers()) {
        captions.append(chooser.caption);
    }
    return captions;
}

QList<UserDialogs::Chooser> UserDialogs::TakeFileChoosers() {
    return std::exchange(State().fileChoosers, {});
}

} // namespace orvante

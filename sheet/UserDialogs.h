#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDialog;
class QWidget;

namespace orvante {

// The one way the program shows message boxes, asks for file names and opens
// help. Normally these are the real dialogs; in test mode nothing is shown:
// each call takes the answer a test queued (or a default), and what would have
// been shown is kept for the test to read.
class UserDialogs {
public:
    struct Shown {
        QMessageBox::Icon icon;
        QString caption;
        QString text;
        // The tab the window's tab bar marked while the message showed; empty when the
        // message came from no tabbed window's page.
        QString markedTab;
    };
    // A file chooser as it was opened.
    struct Chooser {
        QString caption;
        QString initialName;
        QString filter;
        QString defaultSuffix;
    };

    // While a message from a page of a tabbed window shows, the tab bar marks that page's
    // tab: a click on another tab moves the bar before the page it leaves has had its say.
    static QMessageBox::StandardButton
    Message(QWidget* parent, QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // The chosen file, or an empty text when the user cancelled. A name typed
    // without an extension gets `defaultSuffix` from the chooser itself
    // (FileChooser), so the save chooser's overwrite question sees it.
    static QString OpenFileName(QWidget* parent, const QString& caption, const QString& initialName,
                                const QString& filter, const QString& defaultSuffix = QString());
    static QString SaveFileName(QWidget* parent, const QString& caption, const QString& initialName,
                                const QString& filter, const QString& defaultSuffix = QString());
    // Shows a help document at a topic; false when no viewer could open it.
    static bool OpenHelp(const QUrl& url);
    // Shows the help document at a help context's topic; when it cannot be shown, a
    // message with `caption` says why and where the document is.
    static void ShowHelpTopic(QWidget* parent, const QString& caption, int context);

    // Runs one of the sheet's own dialogs (the Edit Watermark dialog) modally; also in test
    // mode, where tests drive it. Rejected when the run has ended, however it was closed.
    static int Run(QDialog& dialog);

    // The run ends under the open sheet (the driver left): every dialog on screen, the sheet
    // and the dialogs it opened with their own questions, ends at once as if cancelled, and
    // from now until BeginRun none opens: a message answers as cancelled (Cancel, else No,
    // else its only button), a chooser gives no name, Run gives Rejected.
    static void EndRun();
    // A run's sheet is about to open: dialogs show again.
    static void BeginRun();
    static bool RunEnded();

    // Test mode. A message box without a queued answer answers with the first
    // of its buttons; a file chooser without a queued name is cancelled, and
    // one with a queued name answers as if the name was typed into it.
    static void SetTestMode(bool on);
    static void SetNextAnswer(QMessageBox::StandardButton answer);
    static void SetNextFileName(const QString& fileName);
    // The desktop has no opener for documents: help opens nothing, as then.
    static void SetNoHelpViewer();
    static QList<Shown> TakeShownMessages();
    static QList<QUrl> TakeOpenedHelp();
    static QStringList TakeFileChooserCaptions();
    static QList<Chooser> TakeFileChoosers();
};

} // namespace orvante

#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QDialog;
class QTimer;
class QWidget;

namespace orvante {

// A stand-in for the person at the screen, for end-to-end tests, benchmarks
// and the demo's picture: when the environment variable ORVANTE_SCRIPTED_USER
// holds a script, its steps run once the dialog is first shown. Steps, comma
// separated:
//   report=FILE  append "shown <ns>" to FILE (CLOCK_MONOTONIC nanoseconds)
//   wait=MS      let the dialog run MS milliseconds
//   await=FILE   let the dialog run until FILE exists (a test's cue; 60 s at most)
//   tab=N        bring tab N of the sheet to the front (ignored elsewhere); with a
//                report file, "tabN <ns>" is appended just before
//   drawn        go on once the page the last tab step brought to the front has been
//                painted, as a person waits to see it (at once if it has been already or
//                where there are no tabs; after kDrawnWaitMs at most)
//   click=NAME   click the button with that object name, if there is one
//   choose=NAME:TEXT  pick the entry TEXT of the list with that object name,
//                as a person does: the list takes the focus, then the entry; TEXT may
//                be a list label in English, whatever language the sheet speaks
//   type=NAME:TEXT  focus the field with that object name, select its text
//                and type TEXT over it, key by key
//   grab=FILE    save a PNG picture of the dialog
//   ok           focus the OK button and press it; with a report file,
//                "ok <ns>" is appended just before
//   cancel       press Escape
// A click that closes the dialog ends its steps. A script may hold parts separated by ';':
// a dialog plays the first; orvante-driver edit --queue moves on to the next each time it
// opens the sheet again.
// Without the variable nothing happens: people are never scripted.
class ScriptedUser : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kVariable = "ORVANTE_SCRIPTED_USER";

    // Watches `dialog`; does nothing when the variable is unset or empty.
    static void AttachFromEnvironment(QDialog& dialog);

    static constexpr int kDrawnWaitMs = 2000;

    ScriptedUser(QDialog& dialog, const QString& script, int drawnWaitMs = kDrawnWaitMs);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RunNext();
    void Report(const char* what) const;
    // Notes from now on whether `page` is painted.
    void WatchPage(QWidget* page);

    QDialog& m_dialog;
    QStringList m_steps;
    QString m_reportFile;
    bool m_started = false;
    static constexpr int kActivationWaits = 250;
    static constexpr int kActivationWaitMs = 20;
    int m_activationWaits = 0;
    static constexpr int kAwaitPolls = 3000;
    static constexpr int kAwaitPollMs = 20;
    int m_awaitPolls = 0;
    // The page the last tab step brought to the front; whether it has been painted since;
    // whether a `drawn` step waits for that, and the bound of its wait.
    QPointer<QWidget> m_watchedPage;
    bool m_pagePainted = false;
    bool m_awaitingPaint = false;
    QTimer* m_drawnBound = nullptr;
    int m_drawnWaitMs;
};

} // namespace orvante

/*
 * Plays a dialog from a comma-separated script of steps. The constructor keeps only the script
 * part before the first ';' and filters the dialog's events. The first Show queues RunNext.
 * RunNext consumes steps in a loop until one must wait. A waiting step arms a timer, sometimes
 * after putting itself back at the front, and returns, so the loop resumes later from the event
 * loop. The same eventFilter sees paint events of the page the last tab step chose, which release
 * a pending drawn step. A single-shot timer bounds that wait.
 */
#include "app/ScriptedUser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <ctime>

namespace orvante {

void ScriptedUser::AttachFromEnvironment(QDialog& dialog) {
    const QString script = qEnvironmentVariable(kVariable);
    if (!script.isEmpty()) {
        // Not held anywhere: the dialog, as QObject parent, deletes it along with itself.
        new ScriptedUser(dialog, script);
    }
}

ScriptedUser::ScriptedUser(QDialog& dialog, const QString& script, int drawnWaitMs)
    : QObject(&dialog), m_dialog(dialog),
      m_steps(script.section(QLatin1Char(';'), 0, 0).split(QLatin1Char(','), Qt::SkipEmptyParts)),
      m_drawnBound(new QTimer(this)), m_drawnWaitMs(drawnWaitMs) {
    dialog.installEventFilter(this);
    m_drawnBound->setSingleShot(true);
    // The page was not painted within the bound, so the script goes on regardless.
    connect(m_drawnBound, &QTimer::timeout, this, [this] {
        m_awaitingPaint = false;
        RunNext();
    });
}

bool ScriptedUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedPage && event->type() == QEvent::Paint) {
        m_pagePainted = true;
        if (m_awaitingPaint) {
            // Goes on once this paint is over.
            m_awaitingPaint = false;
            // Stopped so its timeout cannot run RunNext a second time for the same step.
            m_drawnBound->stop();
            QTimer::singleShot(0, this, &ScriptedUser::RunNext);
        }
    }
    // m_started keeps a later Show of the dialog from starting the script again.
    if (watched == &m_dialog && event->type() == QEvent::Show && !m_started) {
        m_started = true;
        // After the show has been painted, from the dialog's own loop.
        QTimer::singleShot(0, this, &ScriptedUser::RunNext);
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void ScriptedUser::Report(const char* what) const {
    if (m_reportFile.isEmpty()) {
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    QFile file(m_reportFile);
    // The file is opened for each line; if it cannot be opened, the line is dropped.
    if (file.open(QIODevice::Append)) {
        // Example: tv_sec 5 and tv_nsec 250 give 5000000250.
        const qint64 ns = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
        file.write(QByteArray(what) + ' ' + QByteArray::number(ns) + '\n');
    }
}

void ScriptedUser::WatchPage(QWidget* page) {
    if (m_watchedPage) {
        m_watchedPage->removeEventFilter(this);
    }
    m_watchedPage = page;
    m_pagePainted = false;
    if (page) {
        page->installEventFilter(this);
    }
}

void ScriptedUser::RunNext() {
    while (!m_steps.isEmpty()) {
        const QString step = m_steps.takeFirst().trimmed();
        const QString name = step.section(QLatin1Char('='), 0, 0);
        // The argument is everything after the first '=', so "grab=a=b.png" saves to "a=b.png". A
        // step without '=' gets an empty argument.
        const QString argument = step.section(QLatin1Char('='), 1);
        if (name == QLatin1String("report")) {
            m_reportFile = argument;
            Report("shown");
        } else if (name == QLatin1String("wait")) {
            QTimer::singleShot(argument.toInt(), this, &ScriptedUser::RunNext);
            return;
        } else if (name == QLatin1String("await")) {
            // Another process's turn: polled, as no signal tells of a file made elsewhere.
            if (!QFileInfo::exists(argument) && m_awaitPolls < kAwaitPolls) {
                ++m_awaitPolls;
                m_steps.prepend(step);
                QTimer::singleShot(kAwaitPollMs, this, &ScriptedUser::RunNext);
                return;
            }
            // Reset so the next await step gets its full allowance.
            m_awaitPolls = 0;
        } else if (name == QLatin1String("tab")) {
            // Without a tab widget the step does nothing. A non-numeric argument selects tab 0.
            if (auto* tabs = m_dialog.findChild<QTabWidget*>()) {
                Report(QByteArray("tab" + argument.toLatin1()).constData());
                // Watched before it comes to the front: a page may be painted meanwhile.
                WatchPage(tabs->widget(argument.toInt()));
                tabs->setCurrentIndex(argument.toInt());
            }
        } else if (name == QLatin1String("drawn")) {
            // With no tab step before it, or a page already painted, the script goes on at once.
            if (m_watchedPage && !m_pagePainted) {
                m_awaitingPaint = true;
                m_drawnBound->start(m_drawnWaitMs);
                return;
            }
        } else if (name == QLatin1String("click")) {
            if (auto* button = m_dialog.findChild<QAbstractButton*>(argument)) {
                button->click();
                // A hidden dialog means the click accepted or rejected it.
                if (!m_dialog.isVisible()) {
                    // The click answered the dialog: no later step may answer it again.
                    m_steps.clear();
                    return;
                }
            }
        } else if (name == QLatin1String("choose")) {
            auto* list = m_dialog.findChild<QComboBox*>(argument.section(QLatin1Char(':'), 0, 0));
            const QString text = argument.section(QLatin1Char(':'), 1);
            // An exact label match is tried first; the translated label is tried only when that
            // fails.
            int entry = list ? list->findText(text) : -1;
            if (list && entry < 0) {
                // A script names a choice by its English label, which it reads in any language.
                entry = list->findText(QCoreApplication::translate("Choice", text.toUtf8()));
            }
            if (entry >= 0) {
                list->setFocus();
                list->setCurrentIndex(entry);
                // setCurrentIndex does not emit activated, which the combo box sends only on user
                // choice, so it is emitted here for handlers connected to it.
                emit list->activated(entry);
            }
        } else if (name == QLatin1String("type")) {
            // Keys and focus changes reach only the active window, which the dialog may not
            // be yet when it is first shown.
            if (!m_dialog.isActiveWindow() && m_activationWaits < kActivationWaits) {
                ++m_activationWaits;
                m_dialog.activateWindow();
                m_steps.prepend(step);
                QTimer::singleShot(kActivationWaitMs, this, &ScriptedUser::RunNext);
                return;
            }
            if (auto* field =
                    m_dialog.findChild<QLineEdit*>(argument.section(QLatin1Char(':'), 0, 0))) {
                field->setFocus();
                field->selectAll();
                for (const QChar character : argument.section(QLatin1Char(':'), 1)) {
                    // Digits and capitals have their own character as key code.
                    QKeyEvent press(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier,
                                    QString(character));
                    QCoreApplication::sendEvent(field, &press);
                }
            }
        } else if (name == QLatin1String("grab")) {
            // A failed save is not reported, and the script continues.
            m_dialog.grab().save(argument, "PNG");
        } else if (name == QLatin1String("ok")) {
            for (auto* button : m_dialog.findChildren<QPushButton*>()) {
                if (button->isDefault()) {
                    button->setFocus();
                    // Reported before the click, so the time marks the press rather than its
                    // handling. Without a default button the step does nothing.
                    Report("ok");
                    button->click();
                    return;
                }
            }
        } else if (name == QLatin1String("cancel")) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&m_dialog, &escape);
            // Escape makes the dialog reject. No step after this one, or after ok, is run from
            // here.
            return;
        }
    }
}

} // namespace orvante

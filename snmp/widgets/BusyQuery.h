#pragma once

#include <functional>

class QWidget;

namespace orvante {

class PrinterCommunication;

// Runs work (a printer look-up or query, which owns everything it touches) on a worker thread
// while this thread keeps dispatching events, so the sheet keeps painting, timers run and the
// driver's conversation goes on. Meanwhile the wait cursor shows and the user's input is
// dropped, not delivered later, except what ends the sheet: its Cancel button, Escape and the
// window's close button. When page's window closes meanwhile (by any of them, or because the
// driver hung up), the wait ends at once and returns false: the worker ends alone, by its
// work's deadline. Returns true when the work finished.
bool RunBusy(const std::function<void()>& work, QWidget* page);

// Makes every look-up and check of printer run through RunBusy for page.
void UseBusyQueries(PrinterCommunication& printer, QWidget& page);

} // namespace orvante

#pragma once

#include <cstdint>
#include <functional>

namespace orvante {

class PrinterCommunication;

// Runs a printer query on a worker thread while this thread keeps dispatching events, so
// the sheet keeps painting, timers run and the driver's conversation goes on. Meanwhile
// the wait cursor shows and no user input is taken: clicks, keys, wheel turns and the
// window's close button are dropped, not delivered later. Returns the query's result.
std::int32_t RunQueryBusy(const std::function<std::int32_t()>& query);

// Makes every check of printer run its query through RunQueryBusy.
void UseBusyQueries(PrinterCommunication& printer);

} // namespace orvante

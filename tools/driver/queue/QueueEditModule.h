#pragma once

#include "tools/driver/queue/QueueEdit.h"

namespace orvante {

// `orvante-driver edit --queue` runs from a module (orvante-driver-queue.so): the print
// service's client library and the widgets of the queue chooser bring two thirds of the
// shared libraries the program would load, and a driver's plain edit needs none of them.
inline constexpr char kQueueEditModuleName[] = "orvante-driver-queue.so";
inline constexpr char kQueueEditEntryName[] = "orvante_run_queue_edit";
// The entry point's type: RunQueueEdit's.
using QueueEditEntry = int (*)(int& argc, char** argv, const QueueEditOptions& options);

} // namespace orvante

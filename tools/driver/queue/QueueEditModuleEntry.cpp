// The entry point of the queue module: RunQueueEdit under a C name, so that orvante-driver
// finds it with dlsym. Everything else in the module stays hidden.
#include "tools/driver/queue/QueueEditModule.h"

extern "C" __attribute__((visibility("default"))) int
orvante_run_queue_edit(int& argc, char** argv, const orvante::QueueEditOptions& options) {
    return orvante::RunQueueEdit(argc, argv, options);
}

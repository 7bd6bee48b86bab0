#pragma once

#include <string>

namespace orvante {

// The file name of the module that holds the print-service look-up, and the C name of its
// entry point: bool (const std::string& queueName, std::string& address).
inline constexpr char kPrintQueueModuleName[] = "orvante-print-queue.so";
inline constexpr char kPrintQueueEntryName[] = "orvante_lookup_print_queue_address";

// LookupPrintQueueAddress, run from its module: the print service's client library brings
// a third of the program's shared libraries and their start-up work, and most runs never
// look a queue up, so the module is loaded the first time one is and kept from then on. The
// module is looked for beside the program, then in the installed module folder. When it
// cannot be loaded, the look-up fails as it does without a print service, and the reason is
// written once to standard error.
bool LookupPrintQueueAddressInModule(const std::string& queueName, std::string& address);

} // namespace orvante

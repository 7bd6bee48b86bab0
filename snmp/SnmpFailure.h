#pragma once

#include <stdexcept>

namespace orvante {

// A failed step of the SNMP layer. what() is the step's tag text ("SnmpMgrOpen",
// "SnmpMgrRequest", "SnmpMgrStrToOid", "SnmpUtilMemAlloc"); the numeric code is the thread's
// last error (SnmpLastError.h).
class SnmpFailure : public std::runtime_error {
public:
    explicit SnmpFailure(const char* tag) : std::runtime_error(tag) {}
};

} // namespace orvante

/*
 * Keeps one failure code per thread, starting at 0, behind a getter and setter.
 */
#include "snmp/SnmpLastError.h"

namespace orvante {

namespace {
thread_local std::int32_t t_lastError = 0;
}

std::int32_t SnmpGetLastError() {
    return t_lastError;
}

void SnmpSetLastError(std::int32_t code) {
    t_lastError = code;
}

} // namespace orvante

/*
 * Empties the binding list and asks the vector to return its storage.
 */
#include "snmp/SnmpBindingList.h"

namespace orvante {

void SnmpBindingList::release() {
    m_bindings.clear();
    m_bindings.shrink_to_fit();
}

} // namespace orvante

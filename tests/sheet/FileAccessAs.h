#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

namespace orvante::testing {

// Makes this thread's file accesses those of an ordinary user while it lives,
// so permission checks bite even when the tests run as root. Only the file
// system identity changes (and with it the capability to override file
// modes); the process stays root and gets it back at the end.
class FileAccessAsNobody {
public:
    static constexpr uid_t kNobody = 65534;

    FileAccessAsNobody() {
        if (::geteuid() != 0) {
            m_active = true; // an ordinary user already
            return;
        }
        ::setfsgid(kNobody);
        ::setfsuid(kNobody);
        // setfs*id report the previous value; asking again reads the current.
        m_active = static_cast<uid_t>(::setfsuid(kNobody)) == kNobody;
        m_changed = true;
    }
    ~FileAccessAsNobody() {
        if (m_changed) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    FileAccessAsNobody(const FileAccessAsNobody&) = delete;
    FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

    // False when the identity could not be changed; the caller then skips.
    bool Active() const { return m_active; }

private:
    bool m_active = false;
    bool m_changed = false;
};

} // namespace orvante::testing

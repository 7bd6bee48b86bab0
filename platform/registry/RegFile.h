#pragma once

#include "platform/registry/RegistryTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvante {

class RegistryStore;

// REGEDIT4 text, the administrator's way in and out of the store.
//
// Reading: the "REGEDIT4" line; [HKEY_LOCAL_MACHINE\...] creates a key and
// [-HKEY_LOCAL_MACHINE\...] deletes it with everything below; value lines
// "name"="text", "name"=dword:0000000a, "name"=hex:0c,01,... (lines ending in '\'
// continue), "name"=hex(7):... for other types, "name"=- to delete, @ for the unnamed
// value; ';' starts a comment line. Quoted text escapes only \\ and \".
//
// Writing gives text that reads back into exactly the same keys and values: strings that
// the quoted form cannot carry (no terminating NUL, or NUL inside) are written as hex(1).
class RegFile {
public:
    // A value line: set the value, or delete it ("name"=-).
    struct ValueChange {
        std::string name;
        bool deletion = false;
        RegValue value;
    };

    // A [key] line with the value lines that follow it.
    struct Section {
        int line = 0;
        bool deletion = false;
        std::string path; // below HKEY_LOCAL_MACHINE
        std::vector<ValueChange> values;
    };

    struct Error {
        int line = 0;
        std::string message;
    };

    // Reads the whole text; on the first fault returns false with its line, keeping no
    // changes. Keys over RegistryPath::MaxKeyDepth levels or with names over
    // RegistryPath::MaxKeyNameChars characters are such faults.
    bool parse(std::string_view text, Error& error);
    const std::vector<Section>& sections() const { return m_sections; }

    // Applies every change in one transaction, so a failure leaves the store as it was.
    // Deleting a key or value that does not exist is no error. Each key is opened once
    // for all its values, so the time grows with the size of the text, not with the depth
    // of a key times its values.
    RegStatus apply(RegistryStore& store) const;

    // The key at path with every key and value below it; the empty path gives the whole
    // store. FileNotFound when the key does not exist.
    static RegStatus write(RegistryStore& store, std::string_view path, std::string& text);

    // One value as its line of text, without the line end.
    static std::string formatValue(std::string_view name, const RegValue& value);

private:
    std::vector<Section> m_sections;
};

} // namespace orvante

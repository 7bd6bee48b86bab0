#pragma once

#include "platform/registry/RegistryTypes.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

class RegistryStore;

// .reg files, the administrator's way in and out of the store.
//
// Two formats: REGEDIT4, Windows-1252 text, and "Windows Registry Editor Version 5.00",
// UTF-16LE text with its byte-order mark. Names and strings are converted to and from the
// store's UTF-8; so is the data of the string types written as hex (hex(1), hex(2) and
// hex(7)): Windows-1252 bytes in REGEDIT4, UTF-16LE in Version 5.00.
//
// Read also: a file with a UTF-8 or UTF-16LE byte-order mark in that character set, a
// Version 5.00 file without a mark as UTF-8, and a REGEDIT4 file that is valid UTF-8 beyond
// ASCII (as earlier versions exported) as UTF-8; a REGEDIT4 file read as UTF-8 keeps the
// hex data of its strings as the store's bytes.
//
// Reading: the header line (blanks before it are skipped); [HKEY_LOCAL_MACHINE\...]
// creates a key and [-HKEY_LOCAL_MACHINE\...] deletes it with everything below (a trailing
// \ is dropped); value lines "name"="text", "name"=dword:0000000a, "name"=hex:0c,01,...
// (a line ending in \ continues the list, a list may end with a comma), "name"=hex(7):...
// for other types, "name"=- to delete, @ for the unnamed value. ';' and '#' start a
// comment on a line of its own, after a value or after a \ that continues a list; blank
// and comment lines may sit inside a continued list. CR, LF and CRLF end lines. Quoted text
// escapes only \\ and \".
//
// Writing gives text that reads back into exactly the same keys and values: strings that
// the quoted form cannot carry on one line (no terminating NUL, NUL inside, a line break or
// other control character) are written as hex(1).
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

    enum class Format {
        Regedit4, // "REGEDIT4", Windows-1252 text with LF line ends
        Unicode,  // "Windows Registry Editor Version 5.00", UTF-16LE with CRLF line ends
    };

    // A name or string that the format's character set cannot hold.
    struct WriteFault {
        std::string key;        // the full key name
        bool inValue = false;   // false: the key's name holds the character
        std::string valueName;  // when inValue; "" is the unnamed value
        bool inData = false;    // the value's data holds it, not the value's name
        char32_t character = 0; // the first such character
    };

    // The bytes of a file, read from its start as often as asked: once to learn its
    // character set and check it whole, then again to take it in.
    class Source {
    public:
        virtual ~Source() = default;
        // Goes back to the first byte.
        virtual bool Rewind() = 0;
        // Up to size bytes; got 0 at the end. False when the bytes cannot be read; the
        // source then knows the message.
        virtual bool Read(char* buffer, std::size_t size, std::size_t& got) = 0;
    };

    // Checks the whole file, then applies each key and value as it is read, in one
    // transaction, so that memory grows with the largest line or value, not with the file.
    // A fault in the file gives InvalidParameter with error filled and nothing changed; a
    // source that cannot be read gives InvalidParameter with error.line 0. Otherwise the
    // store's status, as Apply gives it.
    static RegStatus Import(Source& source, RegistryStore& store, Error& error);

    // Reads a whole file in either format; on the first fault (a format it does not read
    // among them, named in the message) returns false with its line, keeping no changes. Keys over
    // RegistryPath::kMaxKeyDepth levels or with names over RegistryPath::kMaxKeyNameChars
    // characters are such faults.
    bool Parse(std::string_view text, Error& error);
    // Checks the first bytes of a file (at least its first line, or all there is) before
    // the rest is read: false with the fault when they hold no header line of a format
    // read here, so that no input that is not a .reg file is read further.
    static bool CheckStart(std::string_view start, Error& error);
    // How many bytes CheckStart needs at most: a header line with blanks and a mark.
    static constexpr std::size_t kStartBytes = 4096;

    const std::vector<Section>& Sections() const { return m_sections; }
    Format FileFormat() const { return m_format; }

    // Applies every change in one transaction, so a failure leaves the store as it was.
    // Deleting a key or value that does not exist is no error. Each key is opened once
    // for all its values, so the time grows with the size of the text, not with the depth
    // of a key times its values.
    RegStatus Apply(RegistryStore& store) const;

    // The key at path with every key and value below it; the empty path gives the whole
    // store, as a file of the format. FileNotFound when the key does not exist;
    // InvalidParameter, with fault filled when given, when a name or string holds a
    // character the format cannot hold (only REGEDIT4 cannot hold some). With damage, a
    // damaged store gives every key and value that can still be read, and damage what could
    // not (RegistryStore::VisitReadable).
    static RegStatus Write(RegistryStore& store, std::string_view path, std::string& file,
                           Format format = Format::Regedit4, WriteFault* fault = nullptr,
                           StoreDamage* damage = nullptr);

    // One value as its line of UTF-8 text, without the line end, for showing: names and
    // strings as the store holds them, hex data as the store's bytes.
    static std::string FormatValue(std::string_view name, const RegValue& value);

private:
    std::vector<Section> m_sections;
    Format m_format = Format::Regedit4;
};

} // namespace orvante

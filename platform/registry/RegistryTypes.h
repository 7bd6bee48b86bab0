#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace orvante {

// Results of registry operations. The numbers are the Windows system error codes, so
// callers that pass a registry failure on return the number their callers know.
enum class RegStatus : std::int32_t {
    Success = 0,
    FileNotFound = 2,        // no such key or value
    AccessDenied = 5,        // writing through a key opened for query only
    InvalidHandle = 6,       // the key is not open
    InvalidParameter = 87,   // a malformed key path or value name
    MoreData = 234,          // the value is longer than the caller's buffer
    NoMoreItems = 259,       // enumeration index past the last item
    StoreUnavailable = 1009, // the store file cannot be opened, is foreign or damaged
    KeyDeleted = 1018,       // the key was deleted while it was open
};

// Value types. Any other number is stored and exported as given.
enum class RegType : std::uint32_t {
    Sz = 1,
    Binary = 3,
    Dword = 4,
};

struct RegValue {
    RegType type = RegType::Binary;
    std::vector<std::uint8_t> data;

    bool operator==(const RegValue&) const = default;
};

// What could not be read of a damaged store when the rest was read past the damage.
struct StoreDamage {
    // Parts of the key table on damaged pages, as ranges of key ids; a last id of 0 means to
    // the table's end. Each range holds at most last - first + 1 keys.
    std::vector<std::pair<std::int64_t, std::int64_t>> lostKeyIds;
    // Keys that were read but lie below a key that was lost.
    std::size_t orphanedKeys = 0;
    // Keys whose values could be read only in part (full names).
    std::vector<std::string> cutKeys;

    bool Any() const { return !lostKeyIds.empty() || orphanedKeys != 0 || !cutKeys.empty(); }
};

} // namespace orvante

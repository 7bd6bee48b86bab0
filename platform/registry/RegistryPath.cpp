/*
 * Implements the naming rules: splitting and checking key paths, folding names for comparison,
 * counting UTF-8 characters for the length limits, and converting between full names under
 * HKEY_LOCAL_MACHINE and root-relative paths. Every function is a plain string operation with no
 * shared state.
 */
#include "platform/registry/RegistryPath.h"

namespace orvante {

namespace {

// Only A to Z are folded; bytes of 0x80 and above stay as they are, so non-ASCII letters compare
// with their case.
char FoldChar(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldChar(a[i]) != FoldChar(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool RegistryPath::Split(std::string_view path, std::vector<std::string_view>& names) {
    return Check(path, names) == Fault::None;
}

RegistryPath::Fault RegistryPath::Check(std::string_view path,
                                        std::vector<std::string_view>& names) {
    names.clear();
    // The empty path yields no names, meaning the root.
    if (path.empty()) {
        return Fault::None;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('\\', start);
        // The names are views into path and stay valid only as long as its characters do.
        const std::string_view name = path.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches a leading, trailing or doubled backslash, each of which leaves an empty name
        // between separators.
        if (name.empty()) {
            return Fault::EmptyName;
        }
        if (CharCount(name) > kMaxKeyNameChars) {
            return Fault::LongName;
        }
        for (const char c : name) {
            if (static_cast<unsigned char>(c) < 0x20) {
                return Fault::ControlCharacter;
            }
        }
        // Checked before the push, so 512 names pass and a 513th is refused; on any fault names
        // keeps the names accepted so far.
        if (names.size() == kMaxKeyDepth) {
            return Fault::TooDeep;
        }
        names.push_back(name);
        if (end == std::string_view::npos) {
            return Fault::None;
        }
        start = end + 1;
    }
}

std::string RegistryPath::Describe(Fault fault) {
    switch (fault) {
    case Fault::None:
        // None falls through to the empty string.
        break;
    case Fault::EmptyName:
        return "a key name is empty";
    case Fault::LongName:
        return "a key name has over " + std::to_string(kMaxKeyNameChars) + " characters";
    case Fault::ControlCharacter:
        return "a key name holds a control character";
    case Fault::TooDeep:
        return "the key lies over " + std::to_string(kMaxKeyDepth) + " levels deep";
    }
    return {};
}

bool RegistryPath::IsValidValueName(std::string_view name) {
    // Length is counted in characters, not bytes, and the empty name passes.
    return name.find('\0') == std::string_view::npos && CharCount(name) <= kMaxValueNameChars;
}

std::string RegistryPath::Fold(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        c = FoldChar(c);
    }
    return folded;
}

std::size_t RegistryPath::CharCount(std::string_view text) {
    // Count every byte that does not continue a multi-byte sequence.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // A byte of the form 10xxxxxx is skipped only after a byte of 0x80 or above. Example: "aé"
        // as 61 C3 A9 counts 2, while a lone A9 at the start counts 1.
        const bool continuation =
            (c & 0xC0) == 0x80 && i > 0 && static_cast<unsigned char>(text[i - 1]) >= 0x80;
        if (!continuation) {
            ++count;
        }
    }
    return count;
}

bool RegistryPath::FromFullName(std::string_view fullName, std::string& path) {
    // Each root must match as a case-insensitive prefix followed by nothing or a backslash, so
    // "HKLMX" is refused.
    for (const std::string_view root : {kRootName, std::string_view("HKLM")}) {
        if (fullName.size() < root.size() || !EqualsFolded(fullName.substr(0, root.size()), root)) {
            continue;
        }
        const std::string_view rest = fullName.substr(root.size());
        if (rest.empty()) {
            path.clear();
            return true;
        }
        if (rest.front() == '\\') {
            path = rest.substr(1);
            return true;
        }
    }
    return false;
}

std::string RegistryPath::FullName(std::string_view path) {
    std::string name(kRootName);
    if (!path.empty()) {
        name += '\\';
        name += path;
    }
    return name;
}

} // namespace orvante

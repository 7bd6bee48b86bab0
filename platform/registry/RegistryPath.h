#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvante {

// The naming rules of the store: key paths below HKEY_LOCAL_MACHINE are names joined
// by '\'; names compare without regard to the case of ASCII letters.
class RegistryPath {
public:
    static constexpr std::string_view kRootName = "HKEY_LOCAL_MACHINE";
    static constexpr std::size_t kMaxKeyNameChars = 255;
    static constexpr std::size_t kMaxValueNameChars = 260;
    // Levels of keys below HKEY_LOCAL_MACHINE.
    static constexpr std::size_t kMaxKeyDepth = 512;

    enum class Fault { None, EmptyName, LongName, ControlCharacter, TooDeep };

    // Splits a path into key names; the empty path is the root. False when a name is
    // empty, longer than kMaxKeyNameChars or holds a control character, or when there are
    // more than kMaxKeyDepth names.
    static bool Split(std::string_view path, std::vector<std::string_view>& names);
    // The same, saying what is wrong with a refused path.
    static Fault Check(std::string_view path, std::vector<std::string_view>& names);
    // What is wrong, as the end of a sentence: "a key name is empty".
    static std::string Describe(Fault fault);

    // Any character but NUL, at most kMaxValueNameChars; the empty name is the unnamed value.
    static bool IsValidValueName(std::string_view name);

    // The form names are compared in: ASCII letters in lower case, other bytes as they are.
    static std::string Fold(std::string_view name);

    // Characters of UTF-8 text; a byte that is not valid UTF-8 counts as one.
    static std::size_t CharCount(std::string_view text);

    // "HKEY_LOCAL_MACHINE\a\b" (or "HKLM\a\b", any case) to "a\b"; false for another root.
    static bool FromFullName(std::string_view fullName, std::string& path);
    static std::string FullName(std::string_view path);
};

} // namespace orvante

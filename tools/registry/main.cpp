// orvante-reg: the administrator's command for the registry store.

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Utf8.h"
#include "platform/version/StandardOptions.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace orvante;

namespace {

constexpr const char* Usage =
    "usage: orvante-reg [--system] path\n"
    "       orvante-reg [--system] import FILE        (FILE - reads standard input)\n"
    "       orvante-reg [--system] export [--unicode] [KEY]\n"
    "       orvante-reg [--system] query KEY [VALUE]\n"
    "       orvante-reg [--system] set KEY VALUE sz|binary|dword DATA\n"
    "       orvante-reg [--system] delete KEY [VALUE]\n"
    "       orvante-reg --help | --version\n"
    "KEY is HKEY_LOCAL_MACHINE\\... (or HKLM\\...); VALUE \"\" is the key's unnamed value.\n"
    "DATA: sz text; binary hex bytes such as 0c,01,ff; dword a number (0x for hex).\n"
    "Without --system: your store over the machine store, writing yours (export: yours\n"
    "alone); with --system: the machine store alone, for every user (the administrator's).\n"
    "Files: REGEDIT4 (Windows-1252) is read and written; Windows Registry Editor Version\n"
    "5.00 (UTF-16LE) is read, and written by export --unicode.\n";

constexpr int ExitFailure = 1;
constexpr int ExitUsage = 2;

int usage() {
    std::cerr << Usage;
    return ExitUsage;
}

int fail(const std::string& message) {
    std::cerr << "orvante-reg: " << message << '\n';
    return ExitFailure;
}

// One line for a failed store operation: what the status means for this command.
int failStatus(const RegistryStore& store, RegStatus status, const std::string& key,
               const std::string& value = {}) {
    switch (status) {
    case RegStatus::StoreUnavailable:
    case RegStatus::AccessDenied: // a name only the machine store holds
        return fail(store.problem());
    case RegStatus::FileNotFound:
        return fail(value.empty() ? "no such key: " + key
                                  : "no such value in " + key + ": \"" + value + '"');
    case RegStatus::InvalidParameter: {
        if (!value.empty()) {
            return fail("invalid value name (NUL or over 260 characters)");
        }
        std::string path;
        std::vector<std::string_view> names;
        RegistryPath::fromFullName(key, path);
        const std::string why = RegistryPath::describe(RegistryPath::check(path, names));
        return fail("invalid key" + (why.empty() ? "" : " (" + why + ")") + ": " + key);
    }
    default:
        return fail("registry error " + std::to_string(static_cast<int>(status)));
    }
}

bool keyPath(std::string_view argument, std::string& path) {
    if (RegistryPath::fromFullName(argument, path)) {
        return true;
    }
    fail("a key must begin with HKEY_LOCAL_MACHINE: " + std::string(argument));
    return false;
}

bool writeOut(const std::string& text) {
    std::cout << text;
    std::cout.flush();
    return static_cast<bool>(std::cout);
}

int commandImport(RegistryStore& store, const std::string& file) {
    std::string text;
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), {});
    } else {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return fail("cannot read " + file + ": " + std::strerror(errno));
        }
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (in.bad()) {
            return fail("cannot read " + file + ": " + std::strerror(errno));
        }
    }
    RegFile regFile;
    RegFile::Error error;
    if (!regFile.parse(text, error)) {
        return fail(file + ":" + std::to_string(error.line) + ": " + error.message +
                    "; nothing imported");
    }
    const RegStatus status = regFile.apply(store);
    if (status == RegStatus::StoreUnavailable && store.problem().ends_with("nothing changed")) {
        return fail(store.problem());
    }
    if (status != RegStatus::Success) {
        return fail((status == RegStatus::StoreUnavailable || status == RegStatus::AccessDenied
                         ? store.problem()
                         : "registry error " + std::to_string(static_cast<int>(status))) +
                    "; nothing imported");
    }
    return 0;
}

// "U+2603 ☃" for a message.
std::string describeCharacter(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    std::string text = code;
    if (character >= 0x20 && !(character >= 0x7F && character <= 0x9F)) {
        text += " \"";
        AppendUtf8(text, character);
        text += '"';
    }
    return text;
}

int commandExport(RegistryStore& store, const std::vector<std::string>& args) {
    RegFile::Format format = RegFile::Format::Regedit4;
    std::string key(RegistryPath::RootName);
    bool keyGiven = false;
    for (const std::string& arg : args) {
        if (arg == "--unicode") {
            format = RegFile::Format::Unicode;
        } else if (!keyGiven && !arg.starts_with("--")) {
            key = arg;
            keyGiven = true;
        } else {
            return usage();
        }
    }
    std::string path;
    if (!keyPath(key, path)) {
        return ExitFailure;
    }
    std::string text;
    RegFile::WriteFault fault;
    const RegStatus status = RegFile::write(store, path, text, format, &fault);
    if (status == RegStatus::InvalidParameter && fault.character != 0) {
        std::string where = fault.key;
        if (fault.inValue) {
            where += ", value " + (fault.valueName.empty() ? "@" : '"' + fault.valueName + '"');
        }
        return fail(where + ": its " + (fault.inData ? "data holds " : "name holds ") +
                    describeCharacter(fault.character) +
                    ", which REGEDIT4 files cannot hold (they are Windows-1252 text); nothing "
                    "written (export --unicode writes every character)");
    }
    if (status != RegStatus::Success) {
        return failStatus(store, status, key);
    }
    return writeOut(text) ? 0 : fail("cannot write to standard output");
}

int commandQuery(RegistryStore& store, const std::string& key,
                 const std::vector<std::string>& value) {
    std::string path;
    if (!keyPath(key, path)) {
        return ExitFailure;
    }
    // Names are shown as the store spells them, whatever the case typed.
    RegistryKey handle;
    RegStatus status = store.spelledPath(path, path);
    if (status == RegStatus::Success) {
        status = store.openKey(path, handle);
    }
    if (status != RegStatus::Success) {
        return failStatus(store, status, key);
    }
    std::string text;
    std::string name;
    if (!value.empty()) {
        RegValue data;
        status = handle.readValue(value[0], data);
        if (status != RegStatus::Success) {
            return failStatus(store, status, key, value[0].empty() ? "@" : value[0]);
        }
        const std::string wanted = RegistryPath::fold(value[0]);
        std::string shown = value[0];
        for (std::uint32_t i = 0; handle.enumValue(i, name) == RegStatus::Success; ++i) {
            if (RegistryPath::fold(name) == wanted) {
                shown = name;
                break;
            }
        }
        text = RegFile::formatValue(shown, data) + '\n';
        return writeOut(text) ? 0 : fail("cannot write to standard output");
    }
    // The key's values, then its subkeys as [key] lines.
    for (std::uint32_t i = 0; (status = handle.enumValue(i, name)) == RegStatus::Success; ++i) {
        RegValue data;
        status = handle.readValue(name, data);
        if (status == RegStatus::FileNotFound) {
            continue; // deleted meanwhile
        }
        if (status != RegStatus::Success) {
            return failStatus(store, status, key);
        }
        text += RegFile::formatValue(name, data) + '\n';
    }
    if (status != RegStatus::NoMoreItems) {
        return failStatus(store, status, key);
    }
    for (std::uint32_t i = 0; (status = handle.enumKey(i, name)) == RegStatus::Success; ++i) {
        text += '[' + RegistryPath::fullName(path.empty() ? name : path + '\\' + name) + "]\n";
    }
    if (status != RegStatus::NoMoreItems) {
        return failStatus(store, status, key);
    }
    return writeOut(text) ? 0 : fail("cannot write to standard output");
}

bool parseData(const std::string& type, const std::string& text, RegValue& value) {
    if (type == "sz") {
        value.type = RegType::Sz;
        value.data.assign(text.begin(), text.end());
        value.data.push_back(0);
        return true;
    }
    if (type == "dword") {
        std::string_view digits = text;
        int base = 10;
        if (digits.starts_with("0x") || digits.starts_with("0X")) {
            digits.remove_prefix(2);
            base = 16;
        }
        std::uint32_t number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
            return false;
        }
        value.type = RegType::Dword;
        value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                      static_cast<std::uint8_t>(number >> 16),
                      static_cast<std::uint8_t>(number >> 24)};
        return true;
    }
    if (type == "binary") {
        value.type = RegType::Binary;
        value.data.clear();
        if (text.empty()) {
            return true;
        }
        std::stringstream bytes(text);
        std::string byte;
        while (std::getline(bytes, byte, ',')) {
            unsigned number = 0;
            const auto [end, error] =
                std::from_chars(byte.data(), byte.data() + byte.size(), number, 16);
            if (byte.empty() || byte.size() > 2 || error != std::errc() ||
                end != byte.data() + byte.size()) {
                return false;
            }
            value.data.push_back(static_cast<std::uint8_t>(number));
        }
        return !text.ends_with(',');
    }
    return false;
}

int commandSet(RegistryStore& store, const std::vector<std::string>& args) {
    const std::string& key = args[0];
    const std::string& value = args[1];
    std::string path;
    if (!keyPath(key, path)) {
        return ExitFailure;
    }
    RegValue data;
    if (!parseData(args[2], args[3], data)) {
        return fail("bad " + args[2] + " data: " + args[3] +
                    (args[2] == "sz" || args[2] == "binary" || args[2] == "dword"
                         ? ""
                         : " (the type must be sz, binary or dword)"));
    }
    if (!RegistryPath::isValidValueName(value)) {
        return failStatus(store, RegStatus::InvalidParameter, key, value);
    }
    std::vector<std::string_view> names;
    if (!RegistryPath::split(path, names)) {
        return failStatus(store, RegStatus::InvalidParameter, key);
    }
    // One transaction: a value that cannot be written leaves no new key behind.
    bool keyFailed = false;
    const RegStatus status = store.transaction([&] {
        RegistryKey handle;
        RegStatus step = store.createKey(path, handle);
        keyFailed = step != RegStatus::Success;
        if (!keyFailed) {
            step = handle.setValue(value, data.type, data.data);
        }
        return step;
    });
    if (status == RegStatus::Success) {
        return 0;
    }
    return keyFailed ? failStatus(store, status, key) : failStatus(store, status, key, value);
}

int commandDelete(RegistryStore& store, const std::string& key,
                  const std::vector<std::string>& value) {
    std::string path;
    if (!keyPath(key, path)) {
        return ExitFailure;
    }
    if (value.empty()) {
        if (path.empty()) {
            return fail("HKEY_LOCAL_MACHINE itself cannot be deleted");
        }
        const RegStatus status = store.deleteKeyTree(path);
        return status == RegStatus::Success ? 0 : failStatus(store, status, key);
    }
    const RegStatus status = store.deleteValue(path, value[0]);
    if (status == RegStatus::Success) {
        return 0;
    }
    RegistryKey handle;
    if (status == RegStatus::InvalidParameter ||
        (status == RegStatus::FileNotFound && store.openKey(path, handle) != RegStatus::Success)) {
        return failStatus(store, status, key); // the key is invalid or missing
    }
    return failStatus(store, status, key, value[0].empty() ? "@" : value[0]);
}

} // namespace

int main(int argc, char** argv) {
    if (const auto answered = AnswerStandardOption(argc, argv, "orvante-reg", Usage)) {
        return *answered;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    // The machine store alone, or the user's store over it.
    const bool system = !args.empty() && args[0] == "--system";
    if (system) {
        args.erase(args.begin());
    }
    if (args.empty()) {
        return usage();
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // An export gives one store, so that importing it gives that store back and a user's
    // copy never takes the machine's values along; everything else works on what the
    // programs see, the user's store over the machine store.
    std::optional<RegistryStore> opened;
    if (system) {
        opened.emplace(RegistryStore::systemPath());
    } else if (command == "export") {
        opened.emplace(RegistryStore::defaultPath());
    } else {
        opened.emplace();
    }
    RegistryStore& store = *opened;
    if (command == "path" && rest.empty()) {
        return writeOut(store.path().string() + '\n') ? 0 : ExitFailure;
    }
    if (command == "import" && rest.size() == 1) {
        return commandImport(store, rest[0]);
    }
    if (command == "export" && rest.size() <= 2) {
        return commandExport(store, rest);
    }
    if (command == "query" && (rest.size() == 1 || rest.size() == 2)) {
        return commandQuery(store, rest[0], {rest.begin() + 1, rest.end()});
    }
    if (command == "set" && rest.size() == 4) {
        return commandSet(store, rest);
    }
    if (command == "delete" && (rest.size() == 1 || rest.size() == 2)) {
        return commandDelete(store, rest[0], {rest.begin() + 1, rest.end()});
    }
    return usage();
}

// orvante-reg: the administrator's command for the registry store.

#include "platform/registry/RegFile.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryPath.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/Utf8.h"
#include "platform/version/StandardOptions.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace orvante;

namespace {

// Usage text. Each command takes a fixed number of arguments, as RunCommand checks, and "--system"
// is recognised only as the first argument.
constexpr const char* kUsage =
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

// Status 1 when an operation fails, 2 for a command line that cannot be used.
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Returns the usage status so that callers can end with return Usage().
int Usage() {
    std::cerr << kUsage;
    return kExitUsage;
}

// Every failure is one line on standard error with the tool's prefix, and the return value is the
// failure status.
int Fail(const std::string& message) {
    std::cerr << "orvante-reg: " << message << '\n';
    return kExitFailure;
}

// One line for a failed store operation: what the status means for this command.
int FailStatus(const RegistryStore& store, RegStatus status, const std::string& key,
               const std::string& value = {}) {
    switch (status) {
    case RegStatus::StoreUnavailable:
    case RegStatus::AccessDenied: // a name only the machine store holds
        return Fail(store.Problem());
    case RegStatus::FileNotFound:
        // Callers pass "@" for the unnamed value, so an empty value here always means the key
        // itself is missing: for HKLM\A and "B" the message is: no such value in HKLM\A: "B".
        return Fail(value.empty() ? "no such key: " + key
                                  : "no such value in " + key + ": \"" + value + '"');
    case RegStatus::InvalidParameter: {
        // A value name given with this status puts the fault on the name rather than the key.
        if (!value.empty()) {
            return Fail("invalid value name (NUL or over 260 characters)");
        }
        // The key is converted and checked again only to learn why it is invalid; when Describe
        // gives no reason, the message is just "invalid key: KEY".
        std::string path;
        std::vector<std::string_view> names;
        RegistryPath::FromFullName(key, path);
        const std::string why = RegistryPath::Describe(RegistryPath::Check(path, names));
        return Fail("invalid key" + (why.empty() ? "" : " (" + why + ")") + ": " + key);
    }
    default:
        // Any other status is shown by its number.
        return Fail("registry error " + std::to_string(static_cast<int>(status)));
    }
}

// Turns a full key name into a store path, the root key giving an empty path. On failure the
// message is printed here, so callers only return the failure status.
bool KeyPath(std::string_view argument, std::string& path) {
    if (RegistryPath::FromFullName(argument, path)) {
        return true;
    }
    Fail("a key must begin with HKEY_LOCAL_MACHINE: " + std::string(argument));
    return false;
}

// Writes all of data to fd; on failure, the system's reason (such as a full disk).
std::optional<std::string> WriteAll(int fd, const char* data, std::size_t size) {
    // Loops because write may take only part of the data; an interrupted call is retried, and a
    // call that writes nothing counts as a failure so the loop cannot spin.
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return written < 0 ? std::strerror(errno) : "nothing written";
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

// Writes text to standard output; the failure names the reason.
int Output(const std::string& text) {
    if (const auto reason = WriteAll(STDOUT_FILENO, text.data(), text.size())) {
        return Fail("cannot write to standard output: " + *reason);
    }
    return 0;
}

// The input of an import, read from its start again for each pass over it.
class ImportSource : public RegFile::Source {
public:
    explicit ImportSource(std::string name) : m_name(std::move(name)) {}
    // Standard input is never closed, since m_owned is false for it; the spool is still open here
    // only when Open failed before handing it over.
    ~ImportSource() override {
        if (m_fd >= 0 && m_owned) {
            ::close(m_fd);
        }
        if (m_spool >= 0) {
            ::close(m_spool);
        }
    }
    // Copies are refused because the object owns descriptors that its destructor closes.
    ImportSource(const ImportSource&) = delete;
    ImportSource& operator=(const ImportSource&) = delete;

    // Opens the input. Its first line is checked before anything more is read, so that a
    // device or an endless stream that is no .reg file is refused at once. A stream that
    // cannot be read twice (a pipe) is kept in an unnamed temporary file, so that memory
    // does not grow with it.
    bool Open(const std::string& file, std::string& problem) {
        // "-" reads standard input; any other name is opened read-only and owned by this object.
        m_fd = file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        m_owned = file != "-";
        if (m_fd < 0) {
            problem = "cannot read " + file + ": " + std::strerror(errno);
            return false;
        }
        struct stat info {};
        // Character and block devices are refused before a byte is read. A failed fstat leaves
        // info zeroed, so the input is then treated as a stream and spooled.
        if (::fstat(m_fd, &info) == 0 && (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) {
            problem = m_name + " is a device, not a .reg file; nothing imported";
            return false;
        }
        // Only a regular file is rewound, and to the offset it stood at, so standard input
        // redirected from a file part-way through is read from that point. Pipes, FIFOs and
        // sockets get -1 and are spooled.
        m_start = S_ISREG(info.st_mode) ? ::lseek(m_fd, 0, SEEK_CUR) : -1;
        const bool seekable = m_start >= 0;
        // The spool is made before reading, so every chunk read below can also be kept in it.
        if (!seekable && !MakeSpool(problem)) {
            return false;
        }
        std::string start;
        char buffer[65536];
        bool checked = false;
        while (true) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                problem = "cannot read " + m_name + ": " + std::strerror(errno);
                return false;
            }
            // Bytes are gathered until the first line ends, the input ends, or kStartBytes have
            // come, and then CheckStart runs once; for a regular file the first read usually
            // settles it.
            if (!checked) {
                start.append(buffer, static_cast<std::size_t>(got));
                if (got == 0 || start.size() >= RegFile::kStartBytes ||
                    start.find_first_of("\r\n") != std::string::npos) {
                    RegFile::Error error;
                    if (!RegFile::CheckStart(start, error)) {
                        problem = m_name + ":" + std::to_string(error.line) + ": " + error.message +
                                  "; nothing imported";
                        return false;
                    }
                    checked = true;
                    // The gathered bytes are not needed after the check and are released.
                    start = {};
                }
            }
            // A seekable input needs only the check here; Rewind later goes back to m_start for
            // each pass.
            if (seekable && checked) {
                break;
            }
            if (got == 0) {
                break;
            }
            // For a stream, each chunk, the ones read before the check passed included, is copied
            // to the spool, so the spool holds the input from its first byte.
            if (!seekable && !Spool(buffer, static_cast<std::size_t>(got), problem)) {
                return false;
            }
        }
        // The spool becomes the input, owned and starting at offset 0; m_spool is reset so that
        // the destructor closes that descriptor only once.
        if (!seekable) {
            if (m_owned) {
                ::close(m_fd);
            }
            m_fd = std::exchange(m_spool, -1);
            m_owned = true;
            m_start = 0;
        }
        return true;
    }

    // The interface returns only a bool, so the reason is kept in m_problem for CommandImport to
    // report.
    bool Rewind() override {
        if (::lseek(m_fd, m_start, SEEK_SET) < 0) {
            m_problem = "cannot read " + m_name + ": " + std::strerror(errno);
            return false;
        }
        return true;
    }

    // Gives 0 bytes at the end of the input; interrupted reads are retried.
    bool Read(char* buffer, std::size_t size, std::size_t& got) override {
        while (true) {
            const ssize_t read = ::read(m_fd, buffer, size);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read < 0) {
                m_problem = "cannot read " + m_name + ": " + std::strerror(errno);
                return false;
            }
            got = static_cast<std::size_t>(read);
            return true;
        }
    }

    const std::string& Problem() const { return m_problem; }

private:
    // The spool goes in TMPDIR, or /tmp when that is unset or empty; mkostemp fills in the XXXXXX
    // part of the pattern.
    bool MakeSpool(std::string& problem) {
        const char* folder = std::getenv("TMPDIR");
        std::string pattern =
            std::string(folder && *folder ? folder : "/tmp") + "/orvante-reg-import-XXXXXX";
        m_spool = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_spool < 0) {
            problem = "cannot keep " + m_name + " in a temporary file: " + std::strerror(errno) +
                      "; nothing imported";
            return false;
        }
        ::unlink(pattern.c_str()); // gone with the descriptor, whatever happens
        return true;
    }

    // WriteAll's reason, such as a full disk, is passed on in the message.
    bool Spool(const char* data, std::size_t size, std::string& problem) {
        if (const auto reason = WriteAll(m_spool, data, size)) {
            problem =
                "cannot keep " + m_name + " in a temporary file: " + *reason + "; nothing imported";
            return false;
        }
        return true;
    }

    std::string m_name;
    int m_fd = -1;
    bool m_owned = false;
    off_t m_start = -1; // where the file's bytes begin
    int m_spool = -1;
    std::string m_problem;
};

// Maps the outcome of the import to one message; every failure says that nothing was imported.
int CommandImport(RegistryStore& store, const std::string& file) {
    ImportSource source(file == "-" ? "standard input" : file);
    std::string problem;
    if (!source.Open(file, problem)) {
        return Fail(problem);
    }
    RegFile::Error error;
    const RegStatus status = RegFile::Import(source, store, error);
    // An invalid-parameter status with no line number and a message from the source means reading
    // the input failed, not that its text was wrong.
    if (status == RegStatus::InvalidParameter && error.line == 0 && !source.Problem().empty()) {
        return Fail(source.Problem() + "; nothing imported");
    }
    // A text error names the file as typed, so standard input shows as "-:LINE: ...".
    if (status == RegStatus::InvalidParameter && !error.message.empty()) {
        return Fail(file + ":" + std::to_string(error.line) + ": " + error.message +
                    "; nothing imported");
    }
    // The store's message already ends with "nothing changed", so nothing more is appended.
    if (status == RegStatus::StoreUnavailable && store.Problem().ends_with("nothing changed")) {
        return Fail(store.Problem());
    }
    if (status != RegStatus::Success) {
        return Fail((status == RegStatus::StoreUnavailable || status == RegStatus::AccessDenied
                         ? store.Problem()
                         : "registry error " + std::to_string(static_cast<int>(status))) +
                    "; nothing imported");
    }
    return 0;
}

// "U+2603 ☃" for a message.
std::string DescribeCharacter(char32_t character) {
    // U+ and at least four hex digits: 0x41 gives U+0041 "A". Control characters, below 0x20 and
    // 0x7F to 0x9F, are shown by their code alone.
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

// What an export of a damaged store could not read, in one line.
std::string DescribeDamage(const std::string& file, const StoreDamage& damage) {
    std::vector<std::string> parts;
    // A range whose last id is 0 runs to the end of the key table; the range 5 to 9 reads "up to 5
    // keys (key ids 5 to 9)".
    for (const auto& [first, last] : damage.lostKeyIds) {
        parts.push_back(last == 0
                            ? "the keys from key id " + std::to_string(first) +
                                  " to the end of the key table"
                            : "up to " + std::to_string(last - first + 1) + " keys (key ids " +
                                  std::to_string(first) + " to " + std::to_string(last) + ")");
    }
    if (damage.orphanedKeys != 0) {
        parts.push_back(std::to_string(damage.orphanedKeys) + " keys below keys that were lost");
    }
    if (!damage.cutKeys.empty()) {
        // The first few name the place; the count says how much.
        constexpr std::size_t kNamed = 3;
        // With five cut keys a to e this gives "values of 5 keys (a, b, c and 2 more)".
        std::string keys = "values of " + std::to_string(damage.cutKeys.size()) +
                           (damage.cutKeys.size() == 1 ? " key (" : " keys (");
        for (std::size_t i = 0; i < damage.cutKeys.size() && i < kNamed; ++i) {
            keys += (i ? ", " : "") + damage.cutKeys[i];
        }
        if (damage.cutKeys.size() > kNamed) {
            keys += " and " + std::to_string(damage.cutKeys.size() - kNamed) + " more";
        }
        parts.push_back(keys + ")");
    }
    // The parts are joined with "; " after the file's name.
    std::string message = file + " is damaged: everything else was exported; not read: ";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        message += (i ? "; " : "") + parts[i];
    }
    return message;
}

int CommandExport(RegistryStore& store, const std::vector<std::string>& args) {
    // REGEDIT4 and the whole root are the defaults; "--unicode" may come more than once, but a
    // second key or any other option gives the usage.
    RegFile::Format format = RegFile::Format::Regedit4;
    std::string key(RegistryPath::kRootName);
    bool keyGiven = false;
    for (const std::string& arg : args) {
        if (arg == "--unicode") {
            format = RegFile::Format::Unicode;
        } else if (!keyGiven && !arg.starts_with("--")) {
            key = arg;
            keyGiven = true;
        } else {
            return Usage();
        }
    }
    std::string path;
    if (!KeyPath(key, path)) {
        return kExitFailure;
    }
    std::string text;
    RegFile::WriteFault fault;
    // The first write collects no damage; when the store reports itself damaged, the export is
    // written again, this time collecting what could not be read.
    RegStatus status = RegFile::Write(store, path, text, format, &fault);
    // A damaged store: everything that can still be read is saved, past the damage.
    std::optional<StoreDamage> damage;
    if (status == RegStatus::StoreUnavailable &&
        store.Problem().find(" is damaged") != std::string::npos) {
        damage.emplace();
        status = RegFile::Write(store, path, text, format, &fault, &*damage);
    }
    // A character REGEDIT4 cannot encode: the message names the key, and the value ("@" for the
    // unnamed one) when the fault lies in a value's name or data.
    if (status == RegStatus::InvalidParameter && fault.character != 0) {
        std::string where = fault.key;
        if (fault.inValue) {
            where += ", value " + (fault.valueName.empty() ? "@" : '"' + fault.valueName + '"');
        }
        return Fail(where + ": its " + (fault.inData ? "data holds " : "name holds ") +
                    DescribeCharacter(fault.character) +
                    ", which REGEDIT4 files cannot hold (they are Windows-1252 text); nothing "
                    "written (export --unicode writes every character)");
    }
    if (status != RegStatus::Success) {
        return FailStatus(store, status, key);
    }
    const int written = Output(text);
    // The text is written even when the store is damaged; a damage report then follows on standard
    // error with status 1. A failed write returns its own status first.
    if (written != 0 || !damage || !damage->Any()) {
        return written;
    }
    return Fail(DescribeDamage(store.Path().string(), *damage));
}

int CommandQuery(RegistryStore& store, const std::string& key,
                 const std::vector<std::string>& value) {
    std::string path;
    if (!KeyPath(key, path)) {
        return kExitFailure;
    }
    // Names are shown as the store spells them, whatever the case typed.
    RegistryKey handle;
    // The path is rewritten in place to the store's own spelling, so that the [key] lines below
    // show the stored case whatever case was typed.
    RegStatus status = store.SpelledPath(path, path);
    if (status == RegStatus::Success) {
        status = store.OpenKey(path, handle);
    }
    if (status != RegStatus::Success) {
        return FailStatus(store, status, key);
    }
    std::string text;
    std::string name;
    if (!value.empty()) {
        RegValue data;
        // The value is read by the name as typed; only its shown spelling is looked up afterwards.
        status = handle.ReadValue(value[0], data);
        if (status != RegStatus::Success) {
            return FailStatus(store, status, key, value[0].empty() ? "@" : value[0]);
        }
        // Names are compared folded, and the first match gives the stored spelling; with no match
        // the name is shown as typed.
        const std::string wanted = RegistryPath::Fold(value[0]);
        std::string shown = value[0];
        for (std::uint32_t i = 0; handle.EnumValue(i, name) == RegStatus::Success; ++i) {
            if (RegistryPath::Fold(name) == wanted) {
                shown = name;
                break;
            }
        }
        text = RegFile::FormatValue(shown, data) + '\n';
        return Output(text);
    }
    // The key's values, then its subkeys as [key] lines.
    for (std::uint32_t i = 0; (status = handle.EnumValue(i, name)) == RegStatus::Success; ++i) {
        RegValue data;
        status = handle.ReadValue(name, data);
        if (status == RegStatus::FileNotFound) {
            continue; // deleted meanwhile
        }
        if (status != RegStatus::Success) {
            return FailStatus(store, status, key);
        }
        text += RegFile::FormatValue(name, data) + '\n';
    }
    if (status != RegStatus::NoMoreItems) {
        return FailStatus(store, status, key);
    }
    // At the root the path is empty, so a subkey's name stands alone before being made a full
    // name.
    for (std::uint32_t i = 0; (status = handle.EnumKey(i, name)) == RegStatus::Success; ++i) {
        text += '[' + RegistryPath::FullName(path.empty() ? name : path + '\\' + name) + "]\n";
    }
    if (status != RegStatus::NoMoreItems) {
        return FailStatus(store, status, key);
    }
    return Output(text);
}

bool ParseData(const std::string& type, const std::string& text, RegValue& value) {
    // The text's bytes are stored with one NUL after them, so "" becomes a single zero byte.
    if (type == "sz") {
        value.type = RegType::Sz;
        value.data.assign(text.begin(), text.end());
        value.data.push_back(0);
        return true;
    }
    if (type == "dword") {
        std::string_view digits = text;
        int base = 10;
        // "0x" or "0X" selects hex. A bare "0x", a sign, trailing characters or a number above
        // 0xFFFFFFFF are refused by the checks below.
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
        // The four bytes are stored least significant first: 0x12345678 becomes 78,56,34,12.
        value.data = {static_cast<std::uint8_t>(number), static_cast<std::uint8_t>(number >> 8),
                      static_cast<std::uint8_t>(number >> 16),
                      static_cast<std::uint8_t>(number >> 24)};
        return true;
    }
    if (type == "binary") {
        value.type = RegType::Binary;
        value.data.clear();
        // An empty text gives a binary value with no bytes.
        if (text.empty()) {
            return true;
        }
        std::stringstream bytes(text);
        std::string byte;
        // Each comma-separated piece must be one or two hex digits, so "c" is 0x0c, while
        // "0c,,ff", "100" and " 0c" are refused.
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
        // getline yields no empty piece after a final comma, so "0c,01," would pass the loop; the
        // text is refused here instead.
        return !text.ends_with(',');
    }
    return false;
}

// RunCommand has checked that args holds exactly key, value name, type and data.
int CommandSet(RegistryStore& store, const std::vector<std::string>& args) {
    const std::string& key = args[0];
    const std::string& value = args[1];
    std::string path;
    if (!KeyPath(key, path)) {
        return kExitFailure;
    }
    RegValue data;
    // The type hint is added only when the type itself is unknown; otherwise the data was at
    // fault.
    if (!ParseData(args[2], args[3], data)) {
        return Fail("bad " + args[2] + " data: " + args[3] +
                    (args[2] == "sz" || args[2] == "binary" || args[2] == "dword"
                         ? ""
                         : " (the type must be sz, binary or dword)"));
    }
    // The value name and the key's names are checked before the store is touched, so a bad
    // argument changes nothing.
    if (!RegistryPath::IsValidValueName(value)) {
        return FailStatus(store, RegStatus::InvalidParameter, key, value);
    }
    std::vector<std::string_view> names;
    if (!RegistryPath::Split(path, names)) {
        return FailStatus(store, RegStatus::InvalidParameter, key);
    }
    // One transaction: a value that cannot be written leaves no new key behind.
    bool keyFailed = false;
    // keyFailed records whether the key or the value failed, so the message below is about the
    // right one.
    const RegStatus status = store.Transaction([&] {
        RegistryKey handle;
        RegStatus step = store.CreateKey(path, handle);
        keyFailed = step != RegStatus::Success;
        if (!keyFailed) {
            step = handle.SetValue(value, data.type, data.data);
        }
        return step;
    });
    if (status == RegStatus::Success) {
        return 0;
    }
    return keyFailed ? FailStatus(store, status, key) : FailStatus(store, status, key, value);
}

int CommandDelete(RegistryStore& store, const std::string& key,
                  const std::vector<std::string>& value) {
    std::string path;
    if (!KeyPath(key, path)) {
        return kExitFailure;
    }
    if (value.empty()) {
        // The empty path is the root key, which is refused.
        if (path.empty()) {
            return Fail("HKEY_LOCAL_MACHINE itself cannot be deleted");
        }
        const RegStatus status = store.DeleteKeyTree(path);
        return status == RegStatus::Success ? 0 : FailStatus(store, status, key);
    }
    const RegStatus status = store.DeleteValue(path, value[0]);
    if (status == RegStatus::Success) {
        return 0;
    }
    // A missing key and a missing value both report FileNotFound, so the key is opened to tell
    // them apart; an invalid key path is reported as the key's fault.
    RegistryKey handle;
    if (status == RegStatus::InvalidParameter ||
        (status == RegStatus::FileNotFound && store.OpenKey(path, handle) != RegStatus::Success)) {
        return FailStatus(store, status, key); // the key is invalid or missing
    }
    return FailStatus(store, status, key, value[0].empty() ? "@" : value[0]);
}

// A command with the wrong number of arguments falls through to the usage; export takes up to two,
// "--unicode" and a key.
int RunCommand(RegistryStore& store, const std::string& command,
               const std::vector<std::string>& rest) {
    if (command == "path" && rest.empty()) {
        return Output(store.Path().string() + '\n');
    }
    if (command == "import" && rest.size() == 1) {
        return CommandImport(store, rest[0]);
    }
    if (command == "export" && rest.size() <= 2) {
        return CommandExport(store, rest);
    }
    if (command == "query" && (rest.size() == 1 || rest.size() == 2)) {
        return CommandQuery(store, rest[0], {rest.begin() + 1, rest.end()});
    }
    if (command == "set" && rest.size() == 4) {
        return CommandSet(store, rest);
    }
    if (command == "delete" && (rest.size() == 1 || rest.size() == 2)) {
        return CommandDelete(store, rest[0], {rest.begin() + 1, rest.end()});
    }
    return Usage();
}

} // namespace

int main(int argc, char** argv) {
    // "--help" and "--version" are answered first, with their own status.
    if (const auto answered = AnswerStandardOption(argc, argv, "orvante-reg", kUsage)) {
        return *answered;
    }
    std::vector<std::string> args(argv + 1, argv + argc);
    // The machine store alone, or the user's store over it.
    const bool system = !args.empty() && args[0] == "--system";
    if (system) {
        args.erase(args.begin());
    }
    if (args.empty()) {
        return Usage();
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // An export gives one store, so that importing it gives that store back and a user's
    // copy never takes the machine's values along; everything else works on what the
    // programs see, the user's store over the machine store.
    std::optional<RegistryStore> opened;
    if (system) {
        // Three stores: the machine store for --system, the user's store alone for export, and the
        // default-constructed store for every other command.
        opened.emplace(RegistryStore::SystemPath());
    } else if (command == "export") {
        opened.emplace(RegistryStore::DefaultPath());
    } else {
        opened.emplace();
    }
    RegistryStore& store = *opened;
    // Without --system the umask is left unchanged and nothing is reported about files being made.
    if (!system) {
        return RunCommand(store, command, rest);
    }
    // Every user reads the machine store, whatever the administrator's umask: what is made
    // here can be read by all, and only its owner writes it.
    const mode_t mask = ::umask(0);
    ::umask(mask & ~(S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH));
    // Whether the machine store's folder and file existed beforehand is noted, so that each one
    // the command makes is reported afterwards, whatever the command's result.
    const std::filesystem::path file = store.Path();
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // A store path with no folder part counts as having its folder already.
    const bool hadFolder = folder.empty() || std::filesystem::exists(folder, error);
    const bool hadFile = std::filesystem::exists(file, error);
    const int result = RunCommand(store, command, rest);
    if (!hadFolder && std::filesystem::exists(folder, error)) {
        std::cerr << "orvante-reg: made the folder " << folder.string()
                  << " for the machine store; every user can read it\n";
    }
    if (!hadFile && std::filesystem::exists(file, error)) {
        std::cerr << "orvante-reg: made the machine store " << file.string()
                  << "; every user can read it\n";
    }
    return result;
}

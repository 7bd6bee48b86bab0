// orvante-reg as an administrator runs it: a real process on a temporary store.

#include "tests/platform/registry/RunProgram.h"
#include "tests/platform/registry/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using orvante::test::ExpectOneLineFailure;
using orvante::test::ReadFile;
using orvante::test::TempDir;
using orvante::test::WriteFile;
using Result = orvante::test::ProgramResult;

namespace {

// Each test gets a fresh temporary folder. m_store is the user's store and m_machine the machine
// store, and neither exists until a command writes one. Some tests point m_store elsewhere partway
// through, to import into a second store.
class OrvanteRegTest : public ::testing::Test {
protected:
    TempDir m_dir;
    std::filesystem::path m_store = m_dir / "store/registry.sqlite3";
    std::filesystem::path m_machine = m_dir / "machine/registry.sqlite3";

    // Runs the program with the given arguments. RunProgram also receives the user store path, the
    // working folder, text for standard input and the machine store path. The result holds the
    // exit code, output, error text and peak memory.
    Result Run(const std::vector<std::string>& args, const std::string& input = {}) {
        std::vector<std::string> argv = {ORVANTE_REG_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        return orvante::test::RunProgram(argv, m_store, m_dir.Path(), input, m_machine);
    }

    // Exports the whole user store. A non-zero exit is recorded as a test failure, but whatever
    // was printed is still returned.
    std::string ExportAll() {
        const Result result = Run({"export"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
};

// Asking for the path makes no store, and not even its folder.
TEST_F(OrvanteRegTest, PathNamesTheStoreInUse) {
    const Result result = Run({"path"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, m_store.string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_store.parent_path()));
}

TEST_F(OrvanteRegTest, TheSystemOptionWorksOnTheMachineStoreThatEveryUserReads) {
    const Result path = Run({"--system", "path"});
    EXPECT_EQ(path.exitCode, 0);
    EXPECT_EQ(path.out, m_machine.string() + "\n");

    // The administrator sets a printer's address for everyone.
    const std::string printer = "HKLM\\System\\Printers\\ORVANTE Office";
    const std::string port = "HKLM\\System\\Ports\\NET1:";
    ASSERT_EQ(Run({"--system", "set", printer, "Port", "sz", "NET1:"}).exitCode, 0);
    ASSERT_EQ(Run({"--system", "set", printer, "Shared", "dword", "1"}).exitCode, 0);
    ASSERT_EQ(Run({"--system", "set", port, "IPAddress", "sz", "192.168.20.7"}).exitCode, 0);
    // A user who never saved anything cannot delete it, and gets no store of their own.
    ExpectOneLineFailure(Run({"delete", port, "IPAddress"}), "only the administrator");
    EXPECT_FALSE(std::filesystem::exists(m_store));
    // Value names match regardless of letter case, and the answer spells the name as it was
    // stored.
    Result result = Run({"query", port, "ipaddress"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"IPAddress\"=\"192.168.20.7\"\n");

    // A user's value wins for that user only; each name is listed once.
    ASSERT_EQ(Run({"set", printer, "port", "sz", "NET2:"}).exitCode, 0);
    ASSERT_EQ(Run({"set", printer, "Own", "sz", "mine"}).exitCode, 0);
    // The listing merges both stores. The user's port replaces the machine's Port, Own comes from
    // the user and Shared from the machine. Names are sorted without regard to case.
    result = Run({"query", printer});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"Own\"=\"mine\"\n"
                          "\"port\"=\"NET2:\"\n"
                          "\"Shared\"=dword:00000001\n");
    // An export gives one store: what importing it gives back.
    EXPECT_EQ(ExportAll(), "REGEDIT4\n\n"
                           "[HKEY_LOCAL_MACHINE\\System]\n\n"
                           "[HKEY_LOCAL_MACHINE\\System\\Printers]\n\n"
                           "[HKEY_LOCAL_MACHINE\\System\\Printers\\ORVANTE Office]\n"
                           "\"Own\"=\"mine\"\n"
                           "\"port\"=\"NET2:\"\n\n");
    // With --system, export shows the machine store's contents instead.
    EXPECT_NE(Run({"--system", "export"}).out.find("\"IPAddress\"=\"192.168.20.7\""),
              std::string::npos);
    // A byte copy of the machine store, compared after the refused user commands to show they
    // wrote nothing to it.
    const std::string machineBefore = ReadFile(m_machine);
    // The machine's own view still has Port, capitalised and holding NET1:, untouched by the
    // user's override.
    result = Run({"--system", "query", printer});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"Port\"=\"NET1:\"\n"
                          "\"Shared\"=dword:00000001\n");

    // What only the machine store holds is the administrator's to delete.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"delete", printer, "Shared"}, {"delete", port}}) {
        SCOPED_TRACE(args[1]);
        const Result refused = Run(args);
        // Both a value and a whole key held only by the machine store are refused, and the message
        // names the machine store's path.
        ExpectOneLineFailure(refused, "belongs to the machine store " + m_machine.string());
        EXPECT_NE(refused.err.find("only the administrator"), std::string::npos) << refused.err;
    }
    // A .reg file that deletes a machine key; the import is refused as a whole.
    WriteFile(m_dir / "delete.reg", "REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\System\\Ports]\n");
    ExpectOneLineFailure(Run({"import", (m_dir / "delete.reg").string()}), "nothing imported");
    EXPECT_TRUE(ReadFile(m_machine) == machineBefore) << "a user changed the machine store";
    EXPECT_EQ(Run({"query", port, "IPAddress"}).exitCode, 0);

    // Deleting the user's own value shows the machine's again; the administrator deletes theirs.
    EXPECT_EQ(Run({"delete", printer, "PORT"}).exitCode, 0);
    // Deleting the override, named here in another letter case, brings the machine's Port back.
    EXPECT_EQ(Run({"query", printer, "Port"}).out, "\"Port\"=\"NET1:\"\n");
    EXPECT_EQ(Run({"--system", "delete", port}).exitCode, 0);
    // Once the administrator deletes the key, no store holds it.
    ExpectOneLineFailure(Run({"query", port}), "no such key");
    // --system with no command is a usage error, exit code 2.
    EXPECT_EQ(Run({"--system"}).exitCode, 2);
}

TEST_F(OrvanteRegTest, SetQueryAndDeleteValues) {
    const std::string key = "HKEY_LOCAL_MACHINE\\System\\Printers\\Office";
    EXPECT_EQ(Run({"set", key, "Port", "sz", "NET1:"}).exitCode, 0);
    // The key path is given in lower case and the data as 0x hex; both land in the same key as
    // above.
    EXPECT_EQ(Run({"set", "hklm\\system\\printers\\office", "n", "dword", "0x1A"}).exitCode, 0);
    // 4294967295 is the largest accepted dword; 4294967296 is refused further down.
    EXPECT_EQ(Run({"set", key, "d", "dword", "4294967295"}).exitCode, 0);
    // Binary data is comma-separated hex of one or two digits per byte, so 1 prints as 01.
    EXPECT_EQ(Run({"set", key, "b", "binary", "0c,1,ff"}).exitCode, 0);
    // An empty value name is the unnamed value, printed as @.
    EXPECT_EQ(Run({"set", key, "", "sz", "unnamed"}).exitCode, 0);
    // A backslash is allowed in a value name and is doubled in output; empty binary data prints as
    // hex: with nothing after it.
    EXPECT_EQ(Run({"set", key, "Sub\\Name", "binary", ""}).exitCode, 0);
    // Makes a subkey, which a query of the parent lists after the values as a bracketed line.
    EXPECT_EQ(Run({"set", key + "\\Child", "x", "sz", ""}).exitCode, 0);

    Result result = Run({"query", key, "PORT"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "\"Port\"=\"NET1:\"\n");
    result = Run({"query", key});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // @ comes first, then names in case-insensitive order, then the subkeys.
    EXPECT_EQ(result.out, "@=\"unnamed\"\n"
                          "\"b\"=hex:0c,01,ff\n"
                          "\"d\"=dword:ffffffff\n"
                          "\"n\"=dword:0000001a\n"
                          "\"Port\"=\"NET1:\"\n"
                          "\"Sub\\\\Name\"=hex:\n"
                          "[HKEY_LOCAL_MACHINE\\System\\Printers\\Office\\Child]\n");

    EXPECT_EQ(Run({"delete", key, "port"}).exitCode, 0);
    ExpectOneLineFailure(Run({"query", key, "Port"}), "no such value");
    ExpectOneLineFailure(Run({"delete", key, "Port"}), "no such value");
    ExpectOneLineFailure(Run({"delete", key + "\\Missing", "x"}), "no such key");
    ExpectOneLineFailure(Run({"query", key + "\\Missing"}), "no such key");
    // Deleting a key removes every key below it, so the export that follows holds only the header.
    EXPECT_EQ(Run({"delete", "HKLM\\System"}).exitCode, 0);
    ExpectOneLineFailure(Run({"query", key}), "no such key");
    EXPECT_EQ(ExportAll(), "REGEDIT4\n\n");
}

TEST_F(OrvanteRegTest, BadArgumentsAreRefused) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"frobnicate"},
                                               {"path", "extra"},
                                               {"set", "HKLM\\A", "x", "sz"},
                                               {"query"},
                                               {"import"}}) {
        // Wrong argument counts and unknown commands exit with code 2 and print a usage text.
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
    // dword data must fit in 32 unsigned bits, so both -1 and 2^32 fail. The binary cases fail on
    // a trailing comma and on a byte of three digits.
    ExpectOneLineFailure(Run({"set", "HKLM\\A", "x", "dword", "-1"}), "bad dword data");
    ExpectOneLineFailure(Run({"set", "HKLM\\A", "x", "dword", "4294967296"}), "bad dword data");
    ExpectOneLineFailure(Run({"set", "HKLM\\A", "x", "binary", "0c,"}), "bad binary data");
    ExpectOneLineFailure(Run({"set", "HKLM\\A", "x", "binary", "100"}), "bad binary data");
    ExpectOneLineFailure(Run({"set", "HKLM\\A", "x", "qword", "1"}), "sz, binary or dword");
    // Only HKEY_LOCAL_MACHINE is accepted as the root, in full or as HKLM.
    ExpectOneLineFailure(Run({"set", "HKEY_CURRENT_USER\\A", "x", "sz", "1"}),
                         "must begin with HKEY_LOCAL_MACHINE");
    // An empty key name between two backslashes is invalid, and 261 characters is too long for a
    // value name.
    ExpectOneLineFailure(Run({"set", "HKLM\\A\\\\B", "x", "sz", "1"}), "invalid key");
    ExpectOneLineFailure(Run({"set", "HKLM\\A", std::string(261, 'n'), "sz", "1"}),
                         "invalid value name");
    // The root itself can't be deleted.
    ExpectOneLineFailure(Run({"delete", "HKLM"}), "cannot be deleted");
    // None of the refused commands made a user store.
    EXPECT_FALSE(std::filesystem::exists(m_store));
}

TEST_F(OrvanteRegTest, ImportOfAnExportGivesTheSameStore) {
    const std::string text = "REGEDIT4\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\A]\n"
                             "\"Port\"=\"NET1:\"\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\A\\B]\n"
                             "\"x\"=hex:01,02\n"
                             "\"y\"=dword:00000010\n"
                             "\n";
    WriteFile(m_dir / "in.reg", text);
    Result result = Run({"import", (m_dir / "in.reg").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(result.out.empty() && result.err.empty());
    // Import and export round-trip byte for byte, with one blank line after each key's section.
    EXPECT_EQ(ExportAll(), text);

    // One key's export, read from standard input into another store.
    const std::string branch = Run({"export", "hklm\\a\\b"}).out;
    // An export of one key gives that key and the keys below it, with no section for its parents.
    EXPECT_EQ(branch.find("[HKEY_LOCAL_MACHINE\\A]"), std::string::npos);
    m_store = m_dir / "other.sqlite3";
    // The commands from here on use a fresh store, and - reads the import from standard input.
    result = Run({"import", "-"}, branch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(Run({"export", "HKLM\\A\\B"}).out, branch);
    ExpectOneLineFailure(Run({"export", "HKLM\\Missing"}), "no such key");
    ExpectOneLineFailure(Run({"import", (m_dir / "missing.reg").string()}), "cannot read");
}

TEST_F(OrvanteRegTest, AMalformedFileImportsNothing) {
    ASSERT_EQ(Run({"set", "HKLM\\Keep", "x", "sz", "kept"}).exitCode, 0);
    const std::string before = ExportAll();
    // The sixth line's dword data is not hex. The lines before it, a key deletion and a hex value
    // continued with a backslash, parse, yet none of them may take effect.
    WriteFile(m_dir / "bad.reg", "REGEDIT4\n"
                                 "[-HKEY_LOCAL_MACHINE\\Keep]\n"
                                 "[HKEY_LOCAL_MACHINE\\New]\n"
                                 "\"a\"=hex:01,\\\n"
                                 "  02,03\n"
                                 "\"b\"=dword:xyz\n");
    const Result result = Run({"import", (m_dir / "bad.reg").string()});
    ExpectOneLineFailure(result, "bad.reg:6:");
    EXPECT_NE(result.err.find("nothing imported"), std::string::npos);
    // Keep is still there, because the whole file is one transaction.
    EXPECT_EQ(ExportAll(), before);
}

// Builds HKEY_LOCAL_MACHINE followed by levels copies of a backslash and name, so DeepKey(2) is
// HKEY_LOCAL_MACHINE\k\k.
std::string DeepKey(std::size_t levels, const std::string& name = "k") {
    std::string key = "HKEY_LOCAL_MACHINE";
    for (std::size_t i = 0; i < levels; ++i) {
        key += "\\" + name;
    }
    return key;
}

TEST_F(OrvanteRegTest, KeysDeeperThan512LevelsOrWithLongNamesAreRefused) {
    struct Case {
        std::string key;
        std::string why;
    };
    // The limits are 512 levels below the root and 255 characters per key name; 513 levels and a
    // 256-character name are the first values over them.
    const Case cases[] = {
        {DeepKey(600), "the key lies over 512 levels deep"},
        {DeepKey(513), "the key lies over 512 levels deep"},
        {DeepKey(3) + "\\" + std::string(256, 'n'), "a key name has over 255 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A valid key comes first, so the error must point at the sixth line, and the earlier key
        // must not be kept.
        WriteFile(m_dir / "deep.reg", "REGEDIT4\n"
                                      "\n"
                                      "[HKEY_LOCAL_MACHINE\\Fine]\n"
                                      "\"x\"=dword:00000001\n"
                                      "; the next key is refused\n"
                                      "[" +
                                          c.key +
                                          "]\n"
                                          "\"y\"=dword:00000002\n");
        const Result imported = Run({"import", (m_dir / "deep.reg").string()});
        ExpectOneLineFailure(imported, "deep.reg:6: " + c.why + "; nothing imported");
        // The set command gives the same reason, followed by the key path.
        ExpectOneLineFailure(Run({"set", c.key, "y", "dword", "2"}),
                             "invalid key (" + c.why + "): HKEY_LOCAL_MACHINE\\");
        // Neither the refused import nor the refused set left a store behind.
        EXPECT_FALSE(std::filesystem::exists(m_store));
    }
}

TEST_F(OrvanteRegTest, AKey512LevelsDeepGoesOutAndBackIn) {
    const std::string deepest = DeepKey(512, "Level");
    ASSERT_EQ(Run({"set", deepest, "at the bottom", "sz", "here"}).exitCode, 0);
    // A second key halfway down the same path, so the export must hold a section for every level
    // in between.
    ASSERT_EQ(Run({"set", DeepKey(256, "Level"), "half way", "dword", "256"}).exitCode, 0);
    const std::string text = ExportAll();
    EXPECT_NE(text.find("[" + deepest + "]\n\"at the bottom\"=\"here\"\n"), std::string::npos);

    // Re-importing into a new store must give back the same export text, and case-insensitive
    // value lookup must still work at full depth.
    m_store = m_dir / "copy.sqlite3";
    const Result imported = Run({"import", "-"}, text);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(ExportAll(), text);
    const Result query = Run({"query", deepest, "AT THE BOTTOM"});
    EXPECT_EQ(query.out, "\"at the bottom\"=\"here\"\n") << query.err;
}

// A command is one transaction: when its value cannot be written, its key is not made.
TEST_F(OrvanteRegTest, AFailedSetLeavesNoKeyBehind) {
    ASSERT_EQ(Run({"set", "HKLM\\Kept", "x", "sz", "kept"}).exitCode, 0);
    const std::string before = ExportAll();
    // The key's table takes the new key, the values' table refuses every row: the store
    // is whole, only writing a value fails.
    sqlite3* db = nullptr;
    // Opens the store directly with SQLite to add a trigger, which relies on the store having a
    // reg_value table.
    ASSERT_EQ(sqlite3_open(m_store.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_values BEFORE INSERT ON reg_value BEGIN"
                           " SELECT RAISE(ABORT, 'values are refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // The set fails with the trigger's message, and New, the parent key it would have made, is
    // absent.
    ExpectOneLineFailure(Run({"set", "HKLM\\New\\Key", "x", "sz", "lost"}), "values are refused");
    ExpectOneLineFailure(Run({"query", "HKLM\\New"}), "no such key");
}

TEST_F(OrvanteRegTest, AForeignStoreIsNamedAndLeftAlone) {
    std::filesystem::create_directories(m_store.parent_path());
    const std::string content = "somebody's notes, not a registry\n";
    // A file at the store path that is not a SQLite database.
    WriteFile(m_store, content);
    WriteFile(m_dir / "in.reg", "REGEDIT4\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=\"y\"\n");
    const std::vector<std::vector<std::string>> commands = {
        {"export"},
        {"query", "HKLM\\A"},
        {"set", "HKLM\\A", "x", "sz", "y"},
        {"delete", "HKLM\\A"},
        {"delete", "HKLM\\A", "x"},
        {"import", (m_dir / "in.reg").string()},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        // Every command that reads or writes the store names the file and refuses.
        ExpectOneLineFailure(Run(command), m_store.string() + " is not a SQLite database");
    }
    // The foreign file's bytes are unchanged.
    EXPECT_EQ(ReadFile(m_store), content);
}

// The files are in their own character sets; the command's arguments and output, UTF-8.
TEST_F(OrvanteRegTest, FilesAreWindows1252OrUnicode) {
    // "Ärger ñ"="Größe" in a key "Café", as an editor writes it: Windows-1252, CRLF.
    WriteFile(m_dir / "ansi.reg", "REGEDIT4\r\n"
                                  "\r\n"
                                  "[HKEY_LOCAL_MACHINE\\Caf\xE9]\r\n"
                                  "\"\xC4rger \xF1\"=\"Gr\xF6\xDF"
                                  "e\" ; a comment\r\n"
                                  "\"note\"=hex(1):61,0d,0a,e9,00\r\n");
    // Imports the CRLF, Windows-1252 file, in which a comment after a value is skipped.
    Result result = Run({"import", (m_dir / "ansi.reg").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The same names, written in UTF-8 as arguments, find what the Windows-1252 file made.
    result = Run({"query", "HKLM\\Caf\xC3\xA9", "\xC3\x84rger \xC3\xB1"});
    EXPECT_EQ(result.out, "\"\xC3\x84rger \xC3\xB1\"=\"Gr\xC3\xB6\xC3\x9F"
                          "e\"\n")
        << result.err;
    result = Run({"query", "HKLM\\Caf\xC3\xA9", "note"});
    // hex(1) data is converted like text: the file's e9 comes back as c3,a9, the UTF-8 for é,
    // while 0d,0a and the trailing 00 are kept.
    EXPECT_EQ(result.out, "\"note\"=hex(1):61,0d,0a,c3,a9,00\n") << result.err;

    const std::string ansi = "REGEDIT4\n"
                             "\n"
                             "[HKEY_LOCAL_MACHINE\\Caf\xE9]\n"
                             "\"note\"=hex(1):61,0d,0a,e9,00\n"
                             "\"\xC4rger \xF1\"=\"Gr\xF6\xDF"
                             "e\"\n"
                             "\n";
    // A plain export is REGEDIT4 in Windows-1252 with LF line ends, and the hex(1) data turned
    // back into e9.
    EXPECT_EQ(ExportAll(), ansi);
    // Latin-1 text as UTF-16LE.
    const auto utf16 = [](std::string_view latin1) {
        std::string bytes;
        for (const char c : latin1) {
            bytes += std::string{c, '\0'};
        }
        return bytes;
    };
    // An FF FE byte order mark, then the Version 5.00 header with CRLF line ends.
    const std::string unicode =
        "\xFF\xFE" +
        utf16("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Caf\xE9]\r\n");
    // --unicode is accepted before or after the key, and the key matches in any letter case.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"export", "--unicode"},
                                               {"export", "--unicode", "HKLM\\Caf\xC3\xA9"},
                                               {"export", "hklm\\caf\xC3\xA9", "--unicode"}}) {
        result = Run(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with(unicode)) << testing::PrintToString(result.out);
        EXPECT_NE(result.out.find(utf16("\"\xC4rger \xF1\"=\"Gr\xF6\xDF"
                                        "e\"\r\n")),
                  std::string::npos);
    }

    // The Unicode export read back into an empty store gives the same store.
    const std::string exported = Run({"export", "--unicode"}).out;
    m_store = m_dir / "copy.sqlite3";
    // The UTF-16LE export, read through standard input into a new store, gives back the same ANSI
    // export.
    result = Run({"import", "-"}, exported);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ExportAll(), ansi);
}

TEST_F(OrvanteRegTest, AnExportREGEDIT4CannotHoldWritesNothing) {
    ASSERT_EQ(Run({"set", "HKLM\\Fonts", "a", "sz", "fine \xC3\xA9"}).exitCode, 0);
    // A value named U+4E2D, a character Windows-1252 cannot hold.
    ASSERT_EQ(Run({"set", "HKLM\\Fonts", "\xE4\xB8\xAD", "sz", "x"}).exitCode, 0);
    // The error names the key, the value and the character that cannot be written.
    ExpectOneLineFailure(Run({"export"}), "HKEY_LOCAL_MACHINE\\Fonts, value \"\xE4\xB8\xAD\": "
                                          "its name holds U+4E2D \"\xE4\xB8\xAD\", which "
                                          "REGEDIT4 files cannot hold");
    const Result failed = Run({"export", "HKLM\\Fonts"});
    ExpectOneLineFailure(failed, "nothing written");
    // The failure suggests --unicode.
    EXPECT_NE(failed.err.find("--unicode"), std::string::npos);
    // Overwriting, then deleting, that value removes the bad name. The unnamed value then gets
    // U+2603 in its data, which is refused as well.
    ASSERT_EQ(Run({"set", "HKLM\\Fonts", "\xE4\xB8\xAD", "sz", "snow \xE2\x98\x83"}).exitCode, 0);
    ASSERT_EQ(Run({"delete", "HKLM\\Fonts", "\xE4\xB8\xAD"}).exitCode, 0);
    ASSERT_EQ(Run({"set", "HKLM\\Fonts", "", "sz", "snow \xE2\x98\x83"}).exitCode, 0);
    ExpectOneLineFailure(Run({"export"}), "HKEY_LOCAL_MACHINE\\Fonts, value @: its data holds "
                                          "U+2603");
    // --unicode has no such limit.
    EXPECT_EQ(Run({"export", "--unicode"}).exitCode, 0);
}

TEST_F(OrvanteRegTest, AFileInAnotherFormatIsNamed) {
    struct Case {
        std::string content;
        std::string why;
    };
    // UTF-16 big-endian is known by its byte order mark and a binary hive by its regf signature;
    // the two headers of other formats each get their own message.
    const Case cases[] = {
        {std::string("\xFE\xFF\0W\0i", 6), "in.reg:1: the file is UTF-16 big-endian text"},
        {std::string("regf\x01\0\0\0", 8), "in.reg:1: the file is a binary registry hive"},
        {"Windows Registry Editor Version 6.00\n", "Version 6.00 file, a format not read"},
        {"REGEDIT\n", "REGEDIT file of the older kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        WriteFile(m_dir / "in.reg", c.content);
        const Result result = Run({"import", (m_dir / "in.reg").string()});
        ExpectOneLineFailure(result, c.why);
        EXPECT_NE(result.err.find("; nothing imported"), std::string::npos);
    }
    // --utf8 is no option, and export takes at most one key.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"export", "--utf8"}, {"export", "HKLM\\A", "HKLM\\B"}, {"export", "a", "b", "c"}}) {
        const Result result = Run(args);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("usage:"), std::string::npos);
    }
}

// Input that is no .reg file is refused before more of it is read: a device at once, a
// stream when its first line is no header. An endless one would otherwise fill the memory.
TEST_F(OrvanteRegTest, AnImportThatIsNoRegFileIsRefusedAtOnce) {
    for (const char* device : {"/dev/zero", "/dev/urandom"}) {
        // Devices are refused for what they are, before anything is read from them.
        ExpectOneLineFailure(Run({"import", device}), "is a device, not a .reg file");
    }
    const std::string program = ORVANTE_REG_PROGRAM;
    struct Case {
        const char* feed;
        const char* words;
    };
    // Endless streams: NULs from the start, and endless lines that aren't the REGEDIT4 header, the
    // last looking like a key line.
    const Case cases[] = {
        {"cat /dev/zero", "the file holds a NUL character"},
        {"yes", "the first line must be REGEDIT4"},
        {"yes '[HKEY_LOCAL_MACHINE\\Test]'", "the first line must be REGEDIT4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // Runs through a shell pipe, so the program's standard input is a pipe and not a file;
        // once the program exits, the writer ends on the broken pipe and the run returns.
        const Result result = orvante::test::RunProgram(
            {"/bin/sh", "-c", std::string(c.feed) + " | '" + program + "' import -"}, m_store,
            m_dir.Path(), {}, m_machine);
        ExpectOneLineFailure(result, c.words);
        // Errors in standard input are labelled as such, on its first line.
        EXPECT_NE(result.err.find("standard input:1:"), std::string::npos) << result.err;
    }
    // Refused input never makes a store.
    EXPECT_FALSE(std::filesystem::exists(m_store));
}

// An import reads its input piece by piece, from a path or from a pipe: its memory grows
// with its largest line, not with the file, and every key arrives.
TEST_F(OrvanteRegTest, AnImportsMemoryDoesNotGrowWithTheFile) {
    // 156 bytes of 5a per value, so each hex list is 156 × 2 + 155 = 467 characters.
    std::string hex;
    for (int i = 0; i < 156; ++i) {
        hex += (i ? "," : "") + std::string("5a");
    }
    // Writes the given number of keys with ten such values each; 5000 keys make a file over 20
    // MiB, which the ASSERT below checks.
    const auto write = [&](const std::filesystem::path& file, int keys) {
        std::ofstream out(file, std::ios::binary);
        out << "REGEDIT4\n\n";
        for (int key = 0; key < keys; ++key) {
            out << "[HKEY_LOCAL_MACHINE\\Big\\Key " << key << "]\n";
            for (int value = 0; value < 10; ++value) {
                out << "\"value " << value << "\"=hex:" << hex << "\n";
            }
            out << "\n";
        }
    };
    const std::filesystem::path small = m_dir / "small.reg", big = m_dir / "big.reg";
    write(small, 100);
    constexpr int kBigKeys = 5000;
    write(big, kBigKeys);
    const long bigKb = static_cast<long>(std::filesystem::file_size(big) / 1024);
    ASSERT_GT(bigKb, 20 * 1024);

    // The address sanitizer keeps freed memory aside up to a fixed amount; that is no
    // memory the import holds.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Appends to any existing options so other sanitizer settings are kept. Restore puts the old
    // value back, or unsets it, whenever the test returns, including through a failed ASSERT.
    const std::string saved = options ? options : "";
    ::setenv("ASAN_OPTIONS", (saved + ":quarantine_size_mb=0").c_str(), 1);
    struct Restore {
        const std::string& saved;
        bool had;
        ~Restore() {
            had ? ::setenv("ASAN_OPTIONS", saved.c_str(), 1) : ::unsetenv("ASAN_OPTIONS");
        }
    } restore{saved, options != nullptr};

    // The small import sets the baseline peak, so the fixed costs of the program and the database
    // cancel out.
    const Result baseline = Run({"import", small.string()});
    ASSERT_EQ(baseline.exitCode, 0) << baseline.err;
    const std::string program = ORVANTE_REG_PROGRAM;
    const Result fromPath = Run({"import", big.string()});
    ASSERT_EQ(fromPath.exitCode, 0) << fromPath.err;
    // Reading the whole file would hold it at least once more than the baseline.
    EXPECT_LT(fromPath.peakKb - baseline.peakKb, bigKb / 2)
        << "peak " << fromPath.peakKb << " KiB against " << baseline.peakKb << " KiB";
    // Finding the last key shows the import read to the end.
    Result last = Run({"query", "HKLM\\Big\\Key " + std::to_string(kBigKeys - 1), "value 9"});
    EXPECT_EQ(last.exitCode, 0) << last.err;

    // A pipe cannot be read twice: it is kept on disk, not in memory.
    ASSERT_EQ(Run({"delete", "HKLM\\Big"}).exitCode, 0);
    const Result fromPipe = orvante::test::RunProgram(
        {"/bin/sh", "-c", "cat '" + big.string() + "' | '" + program + "' import -"}, m_store,
        m_dir.Path(), {}, m_machine);
    ASSERT_EQ(fromPipe.exitCode, 0) << fromPipe.err;
    // The shell's figure is the largest of its own and its children's.
    EXPECT_LT(fromPipe.peakKb - baseline.peakKb, bigKb / 2)
        << "peak " << fromPipe.peakKb << " KiB against " << baseline.peakKb << " KiB";
    last = Run({"query", "HKLM\\Big\\Key " + std::to_string(kBigKeys - 1), "value 9"});
    EXPECT_EQ(last.exitCode, 0) << last.err;
    // The value's data came through whole.
    EXPECT_TRUE(last.out.starts_with("\"value 9\"=hex:5a,") && last.out.ends_with(",5a\n"))
        << last.out;
}

// A full disk is named as the reason an export could not be written.
TEST_F(OrvanteRegTest, AnExportToAFullDiskSaysTheDiskIsFull) {
    ASSERT_EQ(Run({"set", "HKLM\\Test", "v", "sz", "x"}).exitCode, 0);
    const std::string program = ORVANTE_REG_PROGRAM;
    // /dev/full fails every write for lack of space, and the message must carry the system's text
    // for that.
    ExpectOneLineFailure(
        orvante::test::RunProgram({"/bin/sh", "-c", "'" + program + "' export > /dev/full"},
                                  m_store, m_dir.Path(), {}, m_machine),
        "cannot write to standard output: No space left on device");
}

// The administrator's umask does not keep the machine store from the users who read it.
TEST_F(OrvanteRegTest, TheMachineStoreIsMadeForEveryUserToRead) {
    // A umask of 077 would make new files private. The folder must still come out 0755 and the
    // store 0644, and the old umask is restored right after the one command.
    const mode_t before = ::umask(077);
    const Result result = Run({"--system", "set", "HKLM\\Test", "v", "sz", "x"});
    ::umask(before);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Both creations are announced on standard error.
    EXPECT_EQ(result.err, "orvante-reg: made the folder " + m_machine.parent_path().string() +
                              " for the machine store; every user can read it\n"
                              "orvante-reg: made the machine store " +
                              m_machine.string() + "; every user can read it\n");
    // Keeps the permission bits, setuid, setgid and sticky among them, and masks off the file
    // type.
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(m_machine.parent_path()), 0755u);
    EXPECT_EQ(mode(m_machine), 0644u);
    // Said once: the next write makes nothing.
    EXPECT_EQ(Run({"--system", "set", "HKLM\\Test", "w", "sz", "y"}).err, "");
}

// sudo -E passes a user's ORVANTE_REGISTRY on; through a link of theirs the administrator
// would make a store of any file the user chose.
TEST_F(OrvanteRegTest, TheAdministratorFollowsNoLinkOfAnotherUser) {
    // Skipped unless run as root, since giving a link to another user needs it.
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs the administrator";
    }
    const std::filesystem::path target = m_dir / "roots-file";
    WriteFile(target, "");
    std::filesystem::create_directories(m_store.parent_path());
    std::filesystem::create_symlink(target, m_store);
    // lchown changes the owner of the link itself, not of its target, to an id other than root's.
    ASSERT_EQ(::lchown(m_store.c_str(), 65534, 65534), 0);
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"set", "HKLM\\Test", "v", "sz", "x"},
          std::vector<std::string>{"query", "HKLM\\Test"}}) {
        // Both a write and a read are refused.
        ExpectOneLineFailure(Run(command), "a link owned by another user");
    }
    // The target was not written.
    EXPECT_EQ(std::filesystem::file_size(target), 0u);
    // A link of the administrator's own is followed.
    std::filesystem::remove(m_store);
    // A link made by root is owned by the running user, so it is followed.
    std::filesystem::create_symlink(target, m_store);
    EXPECT_EQ(Run({"set", "HKLM\\Test", "v", "sz", "x"}).exitCode, 0);
    EXPECT_GT(std::filesystem::file_size(target), 0u);
}

} // namespace

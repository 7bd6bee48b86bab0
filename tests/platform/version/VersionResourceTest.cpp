// Reading the product version from small PE and NE images built here, byte by
// byte, and the search for the driver file.
#include "platform/version/VersionResource.h"

#include "tests/platform/version/VersionImages.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvante {
namespace {

using namespace test_images;
using Bytes = test_images::Bytes;
// The query walks three backslash-separated steps: the StringFileInfo block, the table named
// 040904E4, then the key inside it.
constexpr const char* kProductVersion = "\\StringFileInfo\\040904E4\\ProductVersion";

// Any form other than "NE" becomes a PE image of the wide version block, with the flag set only
// for "PE32+"; an NE image carries the narrow block instead, so each test builds both blocks from
// the same strings and the form picks one.
Bytes Image(const std::string& form, const Bytes& wideVersion, const Bytes& narrowVersion) {
    if (form == "NE") {
        return NeImage(narrowVersion);
    }
    return PeImage(wideVersion, form == "PE32+");
}

class EachImageForm : public testing::TestWithParam<std::string> {};

TEST_P(EachImageForm, FindsProductVersionOfEnglishTable) {
    const auto strings = std::vector<std::pair<std::u16string, std::u16string>>{
        {u"CompanyName", u"ORVANTE"}, {u"FileVersion", u"9.9"}, {u"ProductVersion", u"1.2.2.3"}};
    const Bytes image = Image(GetParam(), VersionInfo(true, u"040904E4", strings),
                              VersionInfo(false, u"040904E4", strings));
    EXPECT_EQ(QueryVersionString(image, kProductVersion), "1.2.2.3");
    // Matching ignores case in every step, the table name's hex letters and the key included, so
    // this spelling finds the same value.
    EXPECT_EQ(QueryVersionString(image, "\\stringfileinfo\\040904e4\\PRODUCTVERSION"), "1.2.2.3");
    EXPECT_EQ(QueryVersionString(image, "\\StringFileInfo\\040904E4\\CompanyName"), "ORVANTE");
    // A key the table lacks gives nullopt, not an empty string; EmptyValueIsEmpty below shows that
    // a present but empty value stays distinct.
    EXPECT_EQ(QueryVersionString(image, "\\StringFileInfo\\040904E4\\LegalCopyright"),
              std::nullopt);
}

TEST_P(EachImageForm, OtherLanguageTableOnlyGivesNothing) {
    const auto strings =
        std::vector<std::pair<std::u16string, std::u16string>>{{u"ProductVersion", u"1.2.2.3"}};
    const Bytes image = Image(GetParam(), VersionInfo(true, u"040904B0", strings),
                              VersionInfo(false, u"040904B0", strings));
    // The only table here is 040904B0, so the query for 040904E4 finds nothing: no other table
    // stands in for the one asked.
    EXPECT_EQ(QueryVersionString(image, kProductVersion), std::nullopt);
}

TEST_P(EachImageForm, EmptyValueIsEmpty) {
    const auto strings =
        std::vector<std::pair<std::u16string, std::u16string>>{{u"ProductVersion", u""}};
    const Bytes image = Image(GetParam(), VersionInfo(true, u"040904E4", strings),
                              VersionInfo(false, u"040904E4", strings));
    EXPECT_EQ(QueryVersionString(image, kProductVersion), "");
}

// Every cut of the file and every single damaged byte must end cleanly: the
// sanitizers catch any read past the bytes given.
TEST_P(EachImageForm, TruncatedOrDamagedImagesAreSafe) {
    const auto strings =
        std::vector<std::pair<std::u16string, std::u16string>>{{u"ProductVersion", u"4.0"}};
    const Bytes image = Image(GetParam(), VersionInfo(true, u"040904E4", strings),
                              VersionInfo(false, u"040904E4", strings));
    // Every strict prefix, from the empty one at cut 0 up to size-1 bytes, must give nullopt, so
    // an image of n bytes is parsed n times here.
    for (std::size_t cut = 0; cut < image.size(); ++cut) {
        const Bytes part(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(QueryVersionString(part, kProductVersion), std::nullopt) << "cut at " << cut;
    }
    for (std::size_t at = 0; at < image.size(); ++at) {
        // Each offset is overwritten in turn with 0, 0x7F and 0xFF, three parses per byte; the
        // answer is ignored, and the parse only has to return.
        for (std::uint8_t value : {std::uint8_t{0}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            Bytes damaged = image;
            damaged[at] = value;
            (void)QueryVersionString(damaged, kProductVersion);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(VersionResource, EachImageForm, testing::Values("PE32", "PE32+", "NE"));

// U+00DF becomes the two UTF-8 bytes C3 9F and U+20AC the three bytes E2 82 AC, so each wide
// character is converted whole.
TEST(VersionResource, WideTextBecomesUtf8) {
    const Bytes image =
        PeImage(VersionInfo(true, u"040904E4", {{u"ProductVersion", u"2.0 \u00DF\u20AC"}}), false);
    EXPECT_EQ(QueryVersionString(image, kProductVersion), "2.0 \xC3\x9F\xE2\x82\xAC");
}

// None of these is an image: no bytes at all, 200 bytes with no MZ signature at the start, and the
// two stubs noted beside them; each must give nullopt.
TEST(VersionResource, NonImagesGiveNothing) {
    const std::vector<Bytes> inputs = {
        {},
        Bytes(200, 'x'),
        DosStub(0x40, 0x80),        // MZ, but nothing at the header offset
        DosStub(0xFFFFFFF0u, 0x80), // header offset far past the end
    };
    for (const Bytes& input : inputs) {
        EXPECT_EQ(QueryVersionString(input, kProductVersion), std::nullopt);
    }
}

// Owns a fresh folder for one test: mkdtemp replaces XXXXXX in the writable buffer with a unique
// suffix and creates the folder, and the destructor removes it with everything written inside.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "versionXXXXXX").string();
        m_path = mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Write(const std::string& sub, const std::string& name,
                                const Bytes& bytes) const {
        std::filesystem::create_directories(m_path / sub);
        const auto file = m_path / sub / name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }

private:
    std::filesystem::path m_path;
};

TEST(VersionResource, ReadsFileAndMissingFileGivesNothing) {
    TemporaryFolder folder;
    const auto file = folder.Write(
        "bin", "RIZUZ95.EVU",
        PeImage(VersionInfo(true, u"040904E4", {{u"ProductVersion", u"1.2.2.0"}}), false));
    EXPECT_EQ(QueryFileVersionString(file, kProductVersion), "1.2.2.0");
    // A path that does not exist and a path that is a folder both give nullopt.
    EXPECT_EQ(QueryFileVersionString(folder.Path() / "missing", kProductVersion), std::nullopt);
    EXPECT_EQ(QueryFileVersionString(folder.Path(), kProductVersion), std::nullopt);
}

// Beside the program first, then the current folder, then PATH.
TEST(DriverFileSearch, ProgramFolderThenCurrentFolderThenPath) {
    TemporaryFolder folder;
    // path2, current and program each hold the driver name and path1 only an unrelated file, so
    // which copy comes back shows which place answered.
    const auto inPath = folder.Write("path2", "RIZUZ95.EVU", {1});
    folder.Write("path1", "other", {1});
    const auto inCurrent = folder.Write("current", "RIZUZ95.EVU", {1});
    const auto besideProgram = folder.Write("program", "RIZUZ95.EVU", {1});
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const auto oldCurrent = std::filesystem::current_path();
    // The doubled colon leaves an empty entry between path1 and path2; the search must still reach
    // path2 behind it.
    setenv("PATH",
           ((folder.Path() / "path1").string() + "::" + (folder.Path() / "path2").string()).c_str(),
           1);

    std::filesystem::current_path(folder.Path() / "current");
    // The program folder holds a copy, so it wins although the current folder holds one too.
    auto found = FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "program");
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::filesystem::equivalent(*found, besideProgram));
    found = FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "nothing-here");
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::filesystem::equivalent(*found, inCurrent));
    // With path1 as current folder, neither the program folder nor the current one has the file,
    // and path1 on PATH holds only "other", so path2 answers.
    std::filesystem::current_path(folder.Path() / "path1");
    found = FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "nothing-here");
    ASSERT_TRUE(found);
    EXPECT_TRUE(std::filesystem::equivalent(*found, inPath));
    EXPECT_EQ(FindBesideProgramOrOnPath("NOSUCH.EVU", folder.Path() / "program"), std::nullopt);

    std::filesystem::current_path(oldCurrent);
    setenv("PATH", oldPath.c_str(), 1);
}

// An installed driver's folder comes last: any copy in the earlier places wins.
TEST(DriverFileSearch, InstalledFolderAfterPath) {
    TemporaryFolder folder;
    const auto installed = folder.Write("lib/orvante", "RIZUZ95.EVU", {1});
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const auto oldCurrent = std::filesystem::current_path();
    // The current folder holds only sub-folders and PATH names a folder not yet made, so the
    // installed folder is the only place that can answer.
    std::filesystem::current_path(folder.Path());
    setenv("PATH", (folder.Path() / "path").string().c_str(), 1);

    const auto found = FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "bin",
                                                 folder.Path() / "lib" / "orvante");
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, installed);
    // Once PATH's folder holds a copy, in lower case, it wins over the installed folder, and the
    // path comes back with the name as it is on disk.
    const auto onPath = folder.Write("path", "rizuz95.evu", {1});
    EXPECT_EQ(FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "bin",
                                        folder.Path() / "lib" / "orvante"),
              onPath);
    EXPECT_EQ(FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / "bin"), onPath);

    std::filesystem::current_path(oldCurrent);
    setenv("PATH", oldPath.c_str(), 1);
}

// The installer may have written the driver file's name in any case.
TEST(DriverFileSearch, NameMatchesIgnoringAsciiCase) {
    TemporaryFolder folder;
    const auto lower = folder.Write("lower", "rizuz95.evu", {1});
    const auto mixed = folder.Write("mixed", "Rizuz95.Evu", {1});
    // 'R' sorts before 'r', so Rizuz95.Evu is first in name order and is the one expected.
    folder.Write("mixed", "rIZUZ95.EVU", {1}); // later in name order
    // The exact spelling is expected over Rizuz95.evu; it is also first in name order, as 'I'
    // sorts before 'i'.
    const auto exact = folder.Write("both", "RIZUZ95.EVU", {1});
    folder.Write("both", "Rizuz95.evu", {1});
    std::filesystem::create_directories(folder.Path() / "folder-only" / "rizuz95.evu");
    // One name has a suffix added and one is a letter short; neither may match, so the whole name
    // is compared.
    folder.Write("near-miss", "RIZUZ95.EVU.bak", {1});
    folder.Write("near-miss", "RIZUZ95.EV", {1});

    const auto foundIn = [&](const char* sub) {
        return FindBesideProgramOrOnPath("RIZUZ95.EVU", folder.Path() / sub);
    };
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // PATH is emptied and the current folder holds only sub-folders, so each lookup can find only
    // what the given program folder holds.
    setenv("PATH", "", 1);
    const auto oldCurrent = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    ASSERT_TRUE(foundIn("lower"));
    EXPECT_EQ(*foundIn("lower"), lower);
    ASSERT_TRUE(foundIn("mixed"));
    EXPECT_EQ(*foundIn("mixed"), mixed);
    ASSERT_TRUE(foundIn("both"));
    EXPECT_EQ(*foundIn("both"), exact);
    EXPECT_EQ(foundIn("folder-only"), std::nullopt); // a folder is no driver file
    EXPECT_EQ(foundIn("near-miss"), std::nullopt);
    std::filesystem::current_path(oldCurrent);
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
} // namespace orvante

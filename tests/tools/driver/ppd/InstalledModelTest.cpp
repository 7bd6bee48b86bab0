// The printer description as `cmake --install` leaves it, found by a print service whose data
// folder holds the installed files, and a queue made from it by its model name.
#include "tests/tools/driver/ppd/PrintingService.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace orvante {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh root directory with the build installed into it and removed afterwards.
class InstalledModel : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "installed-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the created directory's path.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The print service's helpers read the installed files as the service's own user.
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        std::string words;
        // DESTDIR puts every installed path under the temporary root while --prefix keeps them as
        // /usr paths, so the description lands at m_root/usr/share/ppd/orvante.
        ASSERT_EQ(RunProgram({"env", "DESTDIR=" + m_root.string(), "cmake", "--install",
                              ORVANTE_BUILD_DIR, "--prefix", "/usr"},
                             words),
                  0)
            << words;
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing during teardown.
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
};

TEST_F(InstalledModel, ThePrintServiceListsItAndMakesAQueueWithIt) {
    const fs::path ppd = m_root / "usr/share/ppd/orvante/orvante-ps-laser.ppd";
    ASSERT_TRUE(fs::is_regular_file(ppd));
    std::string words;
    EXPECT_EQ(RunProgram({"cupstestppd", ppd.string()}, words), 0) << words;

    PrintingService service;
    std::string error;
    // The service is pointed at the installed model folder, so lpinfo -m can list the model from
    // the installed files.
    ASSERT_TRUE(service.Start(error, m_root / "usr/share/cups/model")) << error;
    ASSERT_EQ(service.Run("/usr/sbin/lpinfo", {"-m"}, words), 0) << words;
    EXPECT_NE(words.find("orvante/orvante-ps-laser.ppd ORVANTE PS Laser 1200"), std::string::npos)
        << words;

    // The queue is made with -m, by the name lpinfo listed, not by a file path.
    ASSERT_TRUE(service.AddQueue("Office", {"-m", "orvante/orvante-ps-laser.ppd"}, error)) << error;
    const fs::path document = service.Folder() / "out/page.ps";
    std::ofstream(document) << "%!PS-Adobe-3.0\n%%Pages: 1\n%%EndComments\n%%Page: 1 1\n"
                               "100 100 20 20 rectfill showpage\n%%EOF\n";
    std::string postScript;
    ASSERT_TRUE(service.Print("Office", document,
                              {"-o", "OrvWatermark=True", "-o", "OrvWmText=Custom.OK"}, postScript,
                              error))
        << error;
    // Custom.OK sets a custom text value; the feature block must carry that text after its marker.
    EXPECT_NE(postScript.find("%%BeginFeature: *CustomOrvWmText True\n(OK)"), std::string::npos);
}

} // namespace
} // namespace orvante

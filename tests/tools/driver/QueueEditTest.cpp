// orvante-driver edit --queue against a print service of the test's own, with dorived's
// scripted user working the sheet. The programs, lpoptions and lp are pointed at that
// service and at scratch folders through the environment; the machine's own print service
// and files are never touched.
#include "model/SettingsFile.h"
#include "tests/snmp/CupsdFixture.h"
#include "tools/driver/DriverStandIn.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cups/cups.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvante {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Finished {
    int status = -1; // exit status; -1 when killed at the deadline
    std::string out;
    std::string err;
};

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a program with the variables given over the test's own, its outputs into files, and
// kills it, by its pid, if it has not ended within the deadline.
Finished RunProgram(const std::vector<std::string>& arguments,
                    const std::vector<std::pair<std::string, std::string>>& variables,
                    const fs::path& scratch, std::chrono::seconds deadline = 90s) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        if (std::ranges::none_of(variables, [&](const auto& v) { return v.first == name; })) {
            environment.push_back(text);
        }
    }
    for (const auto& [name, value] : variables) {
        environment.push_back(name + "=" + value);
    }
    std::vector<char*> argv;
    std::vector<std::string> argumentCopies = arguments;
    for (std::string& argument : argumentCopies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    const fs::path out = scratch / "run.out";
    const fs::path err = scratch / "run.err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (std::freopen(out.c_str(), "w", stdout) && std::freopen(err.c_str(), "w", stderr)) {
            ::execve(argv[0], argv.data(), envp.data());
        }
        ::_exit(127);
    }
    Finished finished;
    int status = 0;
    const auto end = Clock::now() + deadline;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > end) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            finished.out = Slurp(out);
            finished.err = Slurp(err) + "\n(killed at the deadline)";
            return finished;
        }
        std::this_thread::sleep_for(20ms);
    }
    finished.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    finished.out = Slurp(out);
    finished.err = Slurp(err);
    return finished;
}

// The job's attributes, as the print service keeps them, by the job's number.
std::map<std::string, std::string> JobAttributes(const std::string& server, int job) {
    std::map<std::string, std::string> attributes;
    http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (http == nullptr) {
        return attributes;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute != nullptr;
         attribute = ippNextAttribute(response)) {
        if (ippGetName(attribute) != nullptr) {
            std::array<char, 1024> text{};
            ippAttributeString(attribute, text.data(), text.size());
            attributes[ippGetName(attribute)] = text.data();
        }
    }
    ippDelete(response);
    httpClose(http);
    return attributes;
}

class QueueEditTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // dorived is orphaned if its driver is killed: adopt it, to reap it.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        s_cupsd = std::make_unique<CupsdFixture>();
        if (s_cupsd->start(s_error)) {
            s_cupsd->addQueue("Laser", "socket://192.0.2.10:9100", ORVANTE_TEST_PPD, s_error) &&
                s_cupsd->addQueue("Plain", "socket://192.0.2.11:9100", s_error);
        }
    }
    static void TearDownTestSuite() { s_cupsd.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_error.empty()) << s_error;
        std::string pattern = (fs::temp_directory_path() / "queue-edit-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        fs::create_directories(m_scratch / "home");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }

    std::vector<std::pair<std::string, std::string>> Environment(const std::string& script) const {
        return {{"CUPS_SERVER", s_cupsd->socketPath()},
                {"CUPS_SERVERROOT", s_cupsd->serverRoot()},
                {"HOME", (m_scratch / "home").string()},
                {"XDG_CONFIG_HOME", (m_scratch / "config").string()},
                {"ORVANTE_SCRIPTED_USER", script},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    Finished Edit(const std::string& queue, const std::string& script) const {
        return RunProgram({ORVANTE_DRIVER, "edit", "--queue", queue, "--program", ORVANTE_DORIVED},
                          Environment(script), m_scratch);
    }

    Finished Command(std::vector<std::string> arguments) const {
        return RunProgram(arguments, Environment(""), m_scratch);
    }

    fs::path SavedRecord(const std::string& queue) const {
        return m_scratch / "config/orvante/queues" / (queue + ".settings");
    }
    fs::path UserOptions() const { return m_scratch / "home/.cups/lpoptions"; }

    // The queue's options as lpoptions shows them to this user.
    std::string ShownOptions(const std::string& queue) const {
        const Finished shown = Command({"/usr/bin/lpoptions", "-p", queue});
        EXPECT_EQ(shown.status, 0) << shown.err;
        return " " + shown.out.substr(0, shown.out.find('\n')) + " ";
    }

    static std::unique_ptr<CupsdFixture> s_cupsd;
    static std::string s_error;
    fs::path m_scratch;
};

std::unique_ptr<CupsdFixture> QueueEditTest::s_cupsd;
std::string QueueEditTest::s_error;

TEST_F(QueueEditTest, OptionsSetWithLpoptionsArriveInTheRecord) {
    const Finished set =
        Command({"/usr/bin/lpoptions",
                 "-p",
                 "Laser",
                 "-o",
                 "copies=3",
                 "-o",
                 "media=A5",
                 "-o",
                 "orientation-requested=4",
                 "-o",
                 "number-up=4",
                 "-o",
                 "print-color-mode=monochrome",
                 "-o",
                 "printer-resolution=1200dpi",
                 "-o",
                 "media-source=tray-2",
                 "-o",
                 "page-border=single",
                 "-o",
                 "mirror=true",
                 "-o",
                 "multiple-document-handling=separate-documents-uncollated-copies"});
    ASSERT_EQ(set.status, 0) << set.err;

    const Finished edit = Edit("Laser", "ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetText(Field::dmDeviceName), "Laser");
    EXPECT_EQ(record.GetInt(Field::dmCopies), 3);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 11);
    EXPECT_EQ(record.GetInt(Field::dmOrientation), 2);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 4);
    EXPECT_EQ(record.GetInt(Field::dmColor), 1);
    EXPECT_EQ(record.GetInt(Field::dmColorConfig, 0), 1);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 1200);
    EXPECT_EQ(record.GetInt(Field::dmDefaultSource), 27);
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 1);
    EXPECT_EQ(record.GetInt(Field::dmMirrorImage), 1);
    EXPECT_EQ(record.GetInt(Field::dmCollateFlag), 0);
}

TEST_F(QueueEditTest, ValuesTheQueueDoesNotSupportAreNotRead) {
    const Finished set =
        Command({"/usr/bin/lpoptions", "-p", "Laser", "-o", "media=na_foolscap_8.5x13in", "-o",
                 "printer-resolution=2400dpi", "-o", "number-up=16"});
    ASSERT_EQ(set.status, 0) << set.err;
    const Finished edit = Edit("Laser", "ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 1);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 600);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 1);
}

TEST_F(QueueEditTest, TheSavedRecordOpensTheNextEditUnderTheQueueOptions) {
    DriverSettings saved = MakeDriverDefaultSettings();
    saved.devMode.SetInt(Field::dmScaling, 150);
    saved.devMode.SetInt(Field::dmCopies, 5);
    fs::create_directories(SavedRecord("Laser").parent_path());
    WriteSettingsFile(SavedRecord("Laser"), saved);
    ASSERT_EQ(Command({"/usr/bin/lpoptions", "-p", "Laser", "-o", "copies=3"}).status, 0);

    const Finished edit = Edit("Laser", "ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetInt(Field::dmScaling), 150);
    EXPECT_EQ(record.GetInt(Field::dmCopies), 3);
}

// What another hand planted in the record's folder: a link at the name the record was once
// staged under, and the record itself a link to an endless device. The edit reads no endless
// record, writes through neither link, and keeps the record.
TEST_F(QueueEditTest, PlantedLinksAreNeitherReadNorWrittenThrough) {
    const fs::path record = SavedRecord("Laser");
    fs::create_directories(record.parent_path());
    const fs::path victim = record.parent_path() / "victim";
    std::ofstream(victim) << "precious";
    const fs::path staged = record.string() + ".new";
    fs::create_symlink(victim, staged);
    fs::create_symlink("/dev/zero", record);

    const Finished edit = Edit("Laser", "ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_NE(
        edit.err.find("the saved settings are left aside: " + record.string() + ": it is a device"),
        std::string::npos)
        << edit.err;
    EXPECT_FALSE(fs::is_symlink(record));
    EXPECT_EQ(ReadSettingsFile(record).devMode.GetText(Field::dmDeviceName), "Laser");
    EXPECT_EQ(Slurp(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(staged));
}

// Paper A4, landscape, two copies, two pages a sheet: what a person picks on the Job and
// Paper tabs.
constexpr const char* kChoice = "tab=0,click=landscapeRadio,type=copiesEdit:2,"
                                "choose=layoutCombo:2 Page Images Per Sheet,tab=1,"
                                "choose=paperSizeCombo:A4 210 x 297 mm,ok";

class QueueChoiceTest : public QueueEditTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QueueChoiceTest, AChoiceInTheSheetReachesTheUsersOptionsAndTheNextJob) {
    const std::string queue = GetParam();
    const Finished edit = Edit(queue, kChoice);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;

    const std::string shown = ShownOptions(queue);
    for (const char* option :
         {" copies=2 ", " media=iso_a4_210x297mm ", " number-up=2 ", " orientation-requested=4 "}) {
        EXPECT_NE(shown.find(option), std::string::npos) << option << " not in" << shown;
    }

    const fs::path document = m_scratch / "page.txt";
    std::ofstream(document) << "one page\n";
    // Held, so that it stays with its attributes whatever the printer does; raw, since the
    // service of the test has no filters.
    const Finished submitted =
        Command({"/usr/bin/lp", "-d", queue, "-H", "hold", "-o", "raw", document.string()});
    ASSERT_EQ(submitted.status, 0) << submitted.err;
    const std::size_t dash = submitted.out.find(queue + "-");
    ASSERT_NE(dash, std::string::npos) << submitted.out;
    const int job = std::atoi(submitted.out.c_str() + dash + queue.size() + 1);
    const std::map<std::string, std::string> attributes = JobAttributes(s_cupsd->socketPath(), job);
    EXPECT_EQ(attributes.count("copies") ? attributes.at("copies") : "", "2");
    EXPECT_EQ(attributes.count("media") ? attributes.at("media") : "", "iso_a4_210x297mm");
    EXPECT_EQ(attributes.count("number-up") ? attributes.at("number-up") : "", "2");
    EXPECT_EQ(attributes.count("orientation-requested") ? attributes.at("orientation-requested")
                                                        : "",
              "landscape");
}

// A queue with a printer description of the project's own, and one with none.
INSTANTIATE_TEST_SUITE_P(Queues, QueueChoiceTest, ::testing::Values("Laser", "Plain"));

TEST_F(QueueEditTest, AValueTheQueueDoesNotSupportIsNotWritten) {
    // 8 pages a sheet, Folio paper and 2400 dpi: none of them on this queue.
    const Finished edit = Edit("Laser", "tab=0,click=landscapeRadio,"
                                        "choose=layoutCombo:8 Page Images Per Sheet,tab=1,"
                                        "choose=paperSizeCombo:Folio 8 1/2 x 13 in,tab=3,"
                                        "choose=resolutionCombo:2400 dpi,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    // The sheet took the choices; the record keeps them for the next edit.
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 8);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 14);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 2400);
    const std::string shown = ShownOptions("Laser");
    EXPECT_NE(shown.find(" orientation-requested=4 "), std::string::npos) << shown;
    EXPECT_EQ(shown.find(" number-up=8 "), std::string::npos) << shown;
    EXPECT_EQ(shown.find("foolscap"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("2400dpi"), std::string::npos) << shown;
    EXPECT_EQ(Slurp(UserOptions()), "Dest Laser orientation-requested=4\n");
}

TEST_F(QueueEditTest, WithoutANameTheUsersDefaultQueueOpensAndStaysTheDefault) {
    ASSERT_EQ(Command({"/usr/bin/lpoptions", "-d", "Plain"}).status, 0);
    const Finished edit =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "--program", ORVANTE_DORIVED},
                   Environment("tab=0,click=landscapeRadio,ok"), m_scratch);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(ReadSettingsFile(SavedRecord("Plain")).devMode.GetText(Field::dmDeviceName), "Plain");
    const std::string options = Slurp(UserOptions());
    EXPECT_NE(options.find("Default Plain"), std::string::npos) << options;
    EXPECT_NE(options.find("orientation-requested=4"), std::string::npos) << options;
}

TEST_F(QueueEditTest, WithNoDefaultAndSeveralQueuesTheChosenOneOpens) {
    // The scripted user presses OK in the chooser, on the first queue, then in the sheet.
    const Finished edit =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "--program", ORVANTE_DORIVED},
                   Environment("tab=0,click=landscapeRadio,ok"), m_scratch);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(ReadSettingsFile(SavedRecord("Laser")).devMode.GetText(Field::dmDeviceName), "Laser");
    EXPECT_EQ(Slurp(UserOptions()), "Dest Laser orientation-requested=4\n");
}

TEST_F(QueueEditTest, CancelInTheChooserWritesNothing) {
    const Finished edit =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "--program", ORVANTE_DORIVED},
                   Environment("cancel"), m_scratch);
    EXPECT_EQ(edit.status, 1) << edit.out << edit.err;
    EXPECT_EQ(edit.out, "cancelled\n");
    EXPECT_FALSE(fs::exists(m_scratch / "home/.cups"));
    EXPECT_FALSE(fs::exists(m_scratch / "config"));
}

TEST_F(QueueEditTest, CancelWritesNothing) {
    const Finished edit = Edit("Laser", "tab=0,click=landscapeRadio,type=copiesEdit:2,cancel");
    EXPECT_EQ(edit.status, 1) << edit.out << edit.err;
    EXPECT_FALSE(fs::exists(m_scratch / "home/.cups")) << Slurp(UserOptions());
    EXPECT_FALSE(fs::exists(m_scratch / "config"));
}

TEST_F(QueueEditTest, AMissingQueueSaysSoAndWritesNothing) {
    const Finished edit = Edit("Nowhere", "ok");
    EXPECT_EQ(edit.status, 2) << edit.out << edit.err;
    EXPECT_NE(edit.err.find("there is no print queue named \"Nowhere\""), std::string::npos)
        << edit.err;
    EXPECT_FALSE(fs::exists(m_scratch / "home/.cups"));
    EXPECT_FALSE(fs::exists(m_scratch / "config"));
}

TEST_F(QueueEditTest, ASilentPrintServiceSaysSoAndWritesNothing) {
    // A socket that takes connections into its queue and never answers.
    const fs::path socketPath = m_scratch / "silent.sock";
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);

    std::vector<std::pair<std::string, std::string>> environment = Environment("ok");
    environment.front().second = socketPath.string();
    const Finished edit =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "Laser", "--program", ORVANTE_DORIVED},
                   environment, m_scratch, 60s);
    ::close(listener);
    EXPECT_EQ(edit.status, 2) << edit.out << edit.err;
    EXPECT_NE(edit.err.find("did not answer within"), std::string::npos) << edit.err;
    EXPECT_FALSE(fs::exists(m_scratch / "home/.cups"));
    EXPECT_FALSE(fs::exists(m_scratch / "config"));
}

TEST_F(QueueEditTest, AnOptionsFileThatCannotBeWrittenKeepsNothing) {
    // Where the options folder should be, a file.
    std::ofstream(m_scratch / "home/.cups") << "in the way\n";
    const Finished edit = Edit("Laser", "tab=0,click=landscapeRadio,ok");
    EXPECT_EQ(edit.status, 2) << edit.out << edit.err;
    EXPECT_NE(edit.err.find("cannot write your print options"), std::string::npos) << edit.err;
    EXPECT_FALSE(fs::exists(SavedRecord("Laser")));
    EXPECT_TRUE(fs::is_empty(SavedRecord("Laser").parent_path()));
}

} // namespace
} // namespace orvante

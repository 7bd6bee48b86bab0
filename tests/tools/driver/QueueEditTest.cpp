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
#include <cmath>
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

// The outcome of RunProgram: both outputs are read back from the files the child wrote.
struct Finished {
    int status = -1; // exit status; -1 when killed at the deadline
    std::string out;
    std::string err;
};

// Reads a whole file as text; a missing file gives an empty string.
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
    // Inherited variables whose name is also given are dropped, so each given value replaces the
    // test's own rather than being appended after it.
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
    // The argument and environment strings are built before fork, so the child only redirects its
    // outputs and calls execve.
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
    // Both outputs go to fixed names inside scratch. Two programs running at once therefore need
    // separate scratch folders, as the concurrent tests below use.
    const fs::path out = scratch / "run.out";
    const fs::path err = scratch / "run.err";
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Exit code 127 means the redirection or execve failed.
        if (std::freopen(out.c_str(), "w", stdout) && std::freopen(err.c_str(), "w", stderr)) {
            ::execve(argv[0], argv.data(), envp.data());
        }
        ::_exit(127);
    }
    Finished finished;
    int status = 0;
    const auto end = Clock::now() + deadline;
    // Polls every 20 ms. At the deadline the program is killed, its partial outputs are kept, and
    // the status stays -1.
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
    // The server is the test service's socket path. A failed connection gives an empty map, so
    // every lookup below finds nothing.
    http_t* http = httpConnect2(server.c_str(), ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_NEVER, 1, 5000, nullptr);
    if (http == nullptr) {
        return attributes;
    }
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    // The job is named by a job URI built from its number.
    const std::string uri = "ipp://localhost/jobs/" + std::to_string(job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ipp_t* response = cupsDoRequest(http, request, "/");
    // Each named attribute is rendered as text into a 1024-byte buffer; longer values are cut to
    // fit.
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
    // One print service serves every test in the suite. The queues are added with && so the first
    // failure stops the rest and leaves its message in s_error, and SetUp then fails each test
    // with that message.
    static void SetUpTestSuite() {
        // dorived is orphaned if its driver is killed: adopt it, to reap it.
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        s_cupsd = std::make_unique<CupsdFixture>();
        s_cupsd->enablePrinting();
        if (s_cupsd->start(s_error)) {
            // Laser and Printed use the test PPD, Orvante the installed one, and Plain has no PPD.
            // Printed and Orvante write their jobs to files that the tests can read.
            s_cupsd->addQueue("Laser", "socket://192.0.2.10:9100", ORVANTE_TEST_PPD, s_error) &&
                s_cupsd->addQueue("Plain", "socket://192.0.2.11:9100", s_error) &&
                s_cupsd->addQueue("Printed", "file://" + PrintedFile().string(), ORVANTE_TEST_PPD,
                                  s_error) &&
                s_cupsd->addQueue("Orvante", "file://" + OrvanteFile().string(),
                                  ORVANTE_INSTALLED_PPD, s_error);
        }
    }
    static void TearDownTestSuite() { s_cupsd.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_error.empty()) << s_error;
        // mkdtemp replaces the trailing XXXXXX in place, so each test gets a fresh folder holding
        // the user's options and record.
        std::string pattern = (fs::temp_directory_path() / "queue-edit-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_scratch = pattern;
        fs::create_directories(m_scratch / "home");
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_scratch, ignored);
    }

    // What the queue Printed writes, each job over the last.
    static fs::path PrintedFile() { return s_cupsd->printOutput() / "printed.ps"; }
    // What the queue Orvante, made with the installed printer description, writes.
    static fs::path OrvanteFile() { return s_cupsd->printOutput() / "orvante.ps"; }

    std::vector<std::pair<std::string, std::string>> Environment(const std::string& script) const {
        return EnvironmentFor(*s_cupsd, script);
    }
    std::vector<std::pair<std::string, std::string>>
    EnvironmentFor(const CupsdFixture& cupsd, const std::string& script) const {
        // CUPS_SERVER must stay first: the silent-service test replaces the front entry to point
        // the programs at its own socket.
        return {{"CUPS_SERVER", cupsd.socketPath()},
                {"CUPS_SERVERROOT", cupsd.serverRoot()},
                {"HOME", (m_scratch / "home").string()},
                {"XDG_CONFIG_HOME", (m_scratch / "config").string()},
                {"ORVANTE_SCRIPTED_USER", script},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    Finished Edit(const std::string& queue, const std::string& script) const {
        // The edit runs with the scripted user's script, and it fails the test through the
        // caller's assertion rather than here.
        return RunProgram({ORVANTE_DRIVER, "edit", "--queue", queue, "--program", ORVANTE_DORIVED},
                          Environment(script), m_scratch);
    }

    Finished Command(std::vector<std::string> arguments) const {
        return RunProgram(arguments, Environment(""), m_scratch);
    }

    fs::path SavedRecord(const std::string& queue) const {
        // The record's place follows from XDG_CONFIG_HOME in Environment; the options file's place
        // follows from HOME.
        return m_scratch / "config/orvante/queues" / (queue + ".settings");
    }
    fs::path UserOptions() const { return m_scratch / "home/.cups/lpoptions"; }

    void SetOptions(const std::string& queue, const std::vector<std::string>& options) const {
        std::vector<std::string> arguments = {"/usr/bin/lpoptions", "-p", queue};
        for (const std::string& option : options) {
            // Each option is passed as its own -o, so lpoptions stores all of them for the one
            // queue.
            arguments.insert(arguments.end(), {"-o", option});
        }
        const Finished set = Command(arguments);
        ASSERT_EQ(set.status, 0) << set.err;
    }

    // Prints a document on a queue with the user's options, as lp does, and gives what the
    // queue wrote once the job has ended.
    std::string Print(const std::string& queue, const std::string& postscript,
                      const fs::path& output = PrintedFile()) const {
        const fs::path document = m_scratch / "job.ps";
        std::ofstream(document) << postscript;
        std::error_code ignored;
        // The old output is removed first, so what is read back belongs to this job alone.
        fs::remove(output, ignored);
        const Finished submitted = Command({"/usr/bin/lp", "-d", queue, document.string()});
        EXPECT_EQ(submitted.status, 0) << submitted.err;
        // The job number follows "<queue>-" in lp's answer; in "request id is Printed-7 (1
        // file(s))" it reads 7.
        const std::size_t dash = submitted.out.find(queue + "-");
        if (dash == std::string::npos) {
            ADD_FAILURE() << submitted.out;
            return {};
        }
        const int job = std::atoi(submitted.out.c_str() + dash + queue.size() + 1);
        // A bound for a stuck job, not a measure: the filters may take long on a busy machine.
        const auto end = Clock::now() + 120s;
        std::string state;
        // The loop ends on any terminal state, so a failed job is reported at once. The
        // expectation below then names the state it ended in.
        while (Clock::now() < end) {
            const std::map<std::string, std::string> attributes =
                JobAttributes(s_cupsd->socketPath(), job);
            state = attributes.count("job-state") ? attributes.at("job-state") : "";
            if (state == "completed" || state == "aborted" || state == "canceled" ||
                state == "processing-stopped") {
                break;
            }
            std::this_thread::sleep_for(50ms);
        }
        EXPECT_EQ(state, "completed") << "job " << job;
        return Slurp(output);
    }

    // The text of each page of a PostScript file, in order, as Ghostscript draws it.
    std::string PageTexts(const std::string& postscript) const {
        // A scratch copy, separate from the queue's own output file, is written for Ghostscript to
        // read.
        const fs::path file = m_scratch / "printed.ps";
        std::ofstream(file) << postscript;
        const Finished rendered = Command({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                           "-sDEVICE=txtwrite", "-sOutputFile=-", file.string()});
        EXPECT_EQ(rendered.status, 0) << rendered.err;
        std::string words;
        std::istringstream in(rendered.out);
        // Every run of whitespace becomes one space after each word, so two pages give "PAGEONE
        // PAGETWO ".
        for (std::string word; in >> word;) {
            words += word + " ";
        }
        return words;
    }

    // The queue's options as lpoptions shows them to this user.
    std::string ShownOptions(const std::string& queue) const {
        const Finished shown = Command({"/usr/bin/lpoptions", "-p", queue});
        EXPECT_EQ(shown.status, 0) << shown.err;
        // Only the first line is kept. Spaces on both ends let " option " match the first and last
        // options as whole words.
        return " " + shown.out.substr(0, shown.out.find('\n')) + " ";
    }

    static std::unique_ptr<CupsdFixture> s_cupsd;
    static std::string s_error;
    fs::path m_scratch;
};

std::unique_ptr<CupsdFixture> QueueEditTest::s_cupsd;
std::string QueueEditTest::s_error;

TEST_F(QueueEditTest, OptionsSetWithLpoptionsArriveInTheRecord) {
    // Sets, on the user's options for Laser, one value of every kind the sheet reads, then opens
    // the sheet and presses OK unchanged.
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
    // The record holds each option translated into the driver's own fields; media=A5, for
    // instance, stores the same paper size that the Paper-tab test below pairs with A5.
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetText(Field::dmDeviceName), "Laser");
    EXPECT_EQ(record.GetInt(Field::dmCopies), 3);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 11);
    EXPECT_EQ(record.GetInt(Field::dmOrientation), 2);
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 4);
    EXPECT_EQ(record.GetInt(Field::dmColor), 1);
    EXPECT_EQ(record.GetInt(Field::dmColorConfig, 0), 1);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 1200);
    // The optional tray only where the record has the optional input bin.
    EXPECT_EQ(record.GetInt(Field::dmDefaultSource), 7);
    EXPECT_EQ(record.GetInt(Field::dmPrintPageBorders), 1);
    EXPECT_EQ(record.GetInt(Field::dmMirrorImage), 1);
    EXPECT_EQ(record.GetInt(Field::dmCollateFlag), 0);
}

TEST_F(QueueEditTest, ValuesTheQueueDoesNotSupportAreNotRead) {
    // Foolscap paper, 2400 dpi and 16 pages a sheet are all set by lpoptions. The record should
    // hold what it holds without them.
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
    // The record says 5 copies and scaling 150, while the queue options say 3 copies. Scaling has
    // no queue option, so it comes from the record; copies follow the queue options.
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
    // The staged name is the record's name with ".new" appended.
    const fs::path staged = record.string() + ".new";
    fs::create_symlink(victim, staged);
    fs::create_symlink("/dev/zero", record);

    const Finished edit = Edit("Laser", "ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_NE(
        edit.err.find("the saved settings are left aside: " + record.string() + ": it is a device"),
        std::string::npos)
        << edit.err;
    // Afterwards the record is a regular file holding the edit's settings, the victim still says
    // "precious" and the staged link is left where it was.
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

// Runs the same choice on a queue with a printer description and on one without.
class QueueChoiceTest : public QueueEditTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(QueueChoiceTest, AChoiceInTheSheetReachesTheUsersOptionsAndTheNextJob) {
    const std::string queue = GetParam();
    const Finished edit = Edit(queue, kChoice);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;

    // A queue with a printer description gets its own name for the size, which the
    // service applies; one without gets the standard name.
    const bool described = queue == "Laser";
    const std::string shown = ShownOptions(queue);
    for (const char* option :
         {" copies=2 ", described ? " PageSize=A4 " : " media=iso_a4_210x297mm ", " number-up=2 ",
          " orientation-requested=4 ",
          " multiple-document-handling=separate-documents-collated-copies "}) {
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
    // orientation-requested was stored by lpoptions as 4, but the job attribute reads back as its
    // keyword text.
    const std::map<std::string, std::string> attributes = JobAttributes(s_cupsd->socketPath(), job);
    EXPECT_EQ(attributes.count("copies") ? attributes.at("copies") : "", "2");
    if (described) {
        EXPECT_EQ(attributes.count("PageSize") ? attributes.at("PageSize") : "", "A4");
    } else {
        EXPECT_EQ(attributes.count("media") ? attributes.at("media") : "", "iso_a4_210x297mm");
    }
    EXPECT_EQ(attributes.count("number-up") ? attributes.at("number-up") : "", "2");
    EXPECT_EQ(attributes.count("orientation-requested") ? attributes.at("orientation-requested")
                                                        : "",
              "landscape");
}

// A queue with a printer description of the project's own, and one with none.
INSTANTIATE_TEST_SUITE_P(Queues, QueueChoiceTest, ::testing::Values("Laser", "Plain"));

TEST_F(QueueEditTest, WhatTheQueueCannotPrintIsSaidAndTheRestSavedWhenAsked) {
    // 8 pages a sheet, Folio paper and 2400 dpi: none of them on this queue. The person
    // answers the message with "Save the Rest".
    const Finished edit = Edit("Laser", "tab=0,click=landscapeRadio,"
                                        "choose=layoutCombo:8 Page Images Per Sheet,tab=1,"
                                        "choose=paperSizeCombo:Folio 8 1/2 x 13 in,tab=3,"
                                        "choose=resolutionCombo:2400 dpi,click=saveRestButton,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    // Each choice the queue lacks is named in standard error.
    for (const char* said : {"\"Laser\" cannot print Layout: 8 Page Images Per Sheet",
                             "\"Laser\" cannot print Paper Size: Folio 8 1/2 x 13 in",
                             "\"Laser\" cannot print Resolution: 2400 dpi"}) {
        EXPECT_NE(edit.err.find(said), std::string::npos) << said << " not in " << edit.err;
    }
    // The sheet took the choices; the record keeps them for the next edit.
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Laser")).devMode;
    EXPECT_EQ(record.GetInt(Field::dmPagesPerSheet), 8);
    EXPECT_EQ(record.GetInt(Field::dmPaperSize), 14);
    EXPECT_EQ(record.GetInt(Field::dmResolution), 2400);
    // Only the landscape choice the queue can print reaches the options file; the three refused
    // choices are kept in the record alone.
    EXPECT_EQ(Slurp(UserOptions()), "Dest Laser orientation-requested=4\n");
}

// The same answers in German: the message speaks German, but standard error, the record
// and the options written are byte for byte those of the English run.
TEST_F(QueueEditTest, CannotPrintInGermanWritesWhatEnglishWrites) {
    const std::string script = "tab=0,click=landscapeRadio,"
                               "choose=layoutCombo:8 Page Images Per Sheet,tab=1,"
                               "choose=paperSizeCombo:Folio 8 1/2 x 13 in,tab=3,"
                               "choose=resolutionCombo:2400 dpi,click=saveRestButton,ok";
    struct Run {
        std::string err;
        std::string record;
        std::string options;
    };
    std::vector<Run> runs;
    // The English run goes first with LANGUAGE empty and LANG=C; the German run follows.
    for (const char* language : {"", "de"}) {
        std::vector<std::pair<std::string, std::string>> environment = Environment(script);
        environment.emplace_back("LANGUAGE", language);
        environment.emplace_back("LANG", *language == '\0' ? "C" : "de_DE.UTF-8");
        const Finished edit =
            RunProgram({ORVANTE_DRIVER, "edit", "--queue", "Laser", "--program", ORVANTE_DORIVED},
                       environment, m_scratch);
        ASSERT_EQ(edit.status, 0) << language << edit.out << edit.err;
        runs.push_back({edit.err, Slurp(SavedRecord("Laser")), Slurp(UserOptions())});
        // Both the config folder and the options file are cleared between runs, so the German run
        // starts from the same state as the English one.
        fs::remove_all(m_scratch / "config");
        fs::remove(UserOptions());
    }
    EXPECT_EQ(runs[1].err, runs[0].err);
    EXPECT_NE(runs[1].err.find("\"Laser\" cannot print Paper Size: Folio 8 1/2 x 13 in"),
              std::string::npos)
        << runs[1].err;
    EXPECT_EQ(runs[1].record, runs[0].record);
    EXPECT_EQ(runs[1].options, runs[0].options);
    EXPECT_EQ(runs[1].options, "Dest Laser orientation-requested=4\n");
}

TEST_F(QueueEditTest, BackToTheSheetAfterAChoiceTheQueueCannotPrint) {
    // The first time the person picks 8 pages a sheet and takes the message's default, back
    // to the sheet, which shows 8 still; then 4.
    const Finished edit =
        Edit("Laser", "tab=0,choose=layoutCombo:8 Page Images Per Sheet,ok;"
                      "tab=0,click=landscapeRadio,choose=layoutCombo:4 Page Images Per Sheet,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_NE(edit.err.find("cannot print Layout: 8 Page Images Per Sheet"), std::string::npos)
        << edit.err;
    EXPECT_EQ(ReadSettingsFile(SavedRecord("Laser")).devMode.GetInt(Field::dmPagesPerSheet), 4);
    // Only the second pass's 4 pages a sheet and landscape reach the options file.
    EXPECT_EQ(Slurp(UserOptions()), "Dest Laser number-up=4 orientation-requested=4\n");
}

// One option set with lpoptions before the edit, and the script that opens the sheet and presses
// OK without touching it.
struct KeptCase {
    const char* queue;
    const char* option;
    const char* script;
};

class KeptOptionTest : public QueueEditTest, public ::testing::WithParamInterface<KeptCase> {};

// What the person did not change stays in the user's options byte for byte, whether the
// sheet shows it or has no item for it.
TEST_P(KeptOptionTest, OkKeepsTheUsersOptionsByteForByte) {
    // SetOptions asserts on its own; its failure ends only that helper, which is why the option's
    // presence is asserted again below.
    SetOptions(GetParam().queue, {GetParam().option});
    const std::string before = Slurp(UserOptions());
    ASSERT_NE(before.find(GetParam().option), std::string::npos) << before;
    const Finished edit = Edit(GetParam().queue, GetParam().script);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(Slurp(UserOptions()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Options, KeptOptionTest,
    ::testing::Values(
        // Sizes the Paper page offers with the envelopes: looked at, then OK.
        KeptCase{"Laser", "media=A5", "tab=1,drawn,ok"},
        KeptCase{"Laser", "media=EnvDL", "tab=1,drawn,ok"},
        KeptCase{"Laser", "media=Env10", "tab=1,drawn,ok"},
        // Values the sheet has no item for.
        KeptCase{"Laser", "number-up=16", "ok"}, KeptCase{"Laser", "number-up=9", "ok"},
        KeptCase{"Laser", "orientation-requested=5", "ok"},
        KeptCase{"Laser", "orientation-requested=6", "ok"},
        KeptCase{"Laser", "multiple-document-handling=single-document", "ok"},
        KeptCase{"Laser", "page-border=double", "ok"},
        KeptCase{"Laser", "media=custom_100x150mm", "tab=1,drawn,ok"},
        KeptCase{"Laser", "media=na_foolscap_8.5x13in", "tab=1,drawn,ok"},
        KeptCase{"Laser", "media-source=tray-2", "tab=1,drawn,ok"},
        KeptCase{"Laser", "InputSlot=Tray2", "tab=1,drawn,ok"},
        // A queue without a printer description: nothing the person did not choose.
        KeptCase{"Plain", "number-up=16", "tab=1,drawn,tab=3,drawn,ok"},
        KeptCase{"Plain", "copies=2", "tab=1,drawn,tab=3,drawn,ok"}));

TEST_F(QueueEditTest, TheSizeLookedAtOnThePaperTabStaysInTheRecord) {
    for (const auto& [option, size] :
         std::vector<std::pair<std::string, int>>{{"media=A5", 11}, {"media=EnvDL", 27}}) {
        SetOptions("Laser", {option});
        const Finished edit = Edit("Laser", "tab=1,drawn,ok");
        ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
        EXPECT_EQ(ReadSettingsFile(SavedRecord("Laser")).devMode.GetInt(Field::dmPaperSize), size)
            << option;
    }
}

TEST_F(QueueEditTest, ARawQueueGetsNothingThePersonDidNotChoose) {
    const Finished edit = Edit("Plain", "tab=1,drawn,tab=3,drawn,tab=0,click=landscapeRadio,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(Slurp(UserOptions()), "Dest Plain orientation-requested=4\n");
}

TEST_F(QueueEditTest, AnOptionChangedElsewhereWhileTheSheetIsOpenSurvivesOk) {
    SetOptions("Laser", {"media=A5"});
    const fs::path shown = m_scratch / "shown";
    const fs::path goOn = m_scratch / "go-on";
    Finished edit;
    // The edit runs on its own thread. The script writes the report file once the sheet shows,
    // then waits for the go-on file before pressing OK.
    std::thread person([&] {
        edit = Edit("Laser", "report=" + shown.string() +
                                 ",tab=0,type=copiesEdit:2,await=" + goOn.string() + ",ok");
    });
    // Waits at most 60 s for the sheet; if it never shows, the assertion after the join reports
    // the edit's outputs.
    const auto end = Clock::now() + 60s;
    while (!fs::exists(shown) && Clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    // Another program, or a second sheet, changes the user's options meanwhile.
    fs::create_directories(m_scratch / "side");
    // The scratch folder "side" keeps this run's outputs from overwriting the edit's run.out and
    // run.err, which are being written at the same time.
    const Finished elsewhere =
        RunProgram({"/usr/bin/lpoptions", "-p", "Laser", "-o", "number-up=4"}, Environment(""),
                   m_scratch / "side");
    std::ofstream(goOn) << "\n";
    // The join makes the edit's result, written on the other thread, safe to read.
    person.join();
    ASSERT_TRUE(fs::exists(shown)) << edit.out << edit.err;
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    // The result merges the options file: the copies the person typed plus the collation that goes
    // with them, media=A5 left from before, and number-up=4 set by the other program while the
    // sheet was open.
    EXPECT_EQ(Slurp(UserOptions()),
              "Dest Laser copies=2 media=A5 multiple-document-handling=separate-documents-"
              "collated-copies number-up=4\n");
}

// Two pages, each with its name on it.
constexpr const char* kTwoPages = "%!PS\n/Helvetica findfont 24 scalefont setfont\n"
                                  "72 72 moveto (PAGEONE) show showpage\n"
                                  "72 72 moveto (PAGETWO) show showpage\n";

TEST_F(QueueEditTest, CopiesArePrintedCollatedAsChosen) {
    const Finished edit = Edit("Printed", "tab=0,type=copiesEdit:3,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(Slurp(UserOptions()),
              "Dest Printed copies=3 "
              "multiple-document-handling=separate-documents-collated-copies\n");
    EXPECT_EQ(PageTexts(Print("Printed", kTwoPages)),
              "PAGEONE PAGETWO PAGEONE PAGETWO PAGEONE PAGETWO ");

    const Finished uncollated = Edit("Printed", "tab=0,click=uncollateRadio,ok");
    ASSERT_EQ(uncollated.status, 0) << uncollated.out << uncollated.err;
    EXPECT_EQ(Slurp(UserOptions()),
              "Dest Printed copies=3 "
              "multiple-document-handling=separate-documents-uncollated-copies\n");
}

TEST_F(QueueEditTest, SourceAndResolutionReachThePrintedJob) {
    const Finished edit = Edit("Printed", "tab=1,choose=sourceCombo:Upper Tray,tab=3,"
                                          "choose=resolutionCombo:1200 dpi,ok");
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(Slurp(UserOptions()), "Dest Printed InputSlot=Upper Resolution=1200dpi\n");
    const std::string printed = Print("Printed", kTwoPages);
    // The printer description's setup code for each choice, in the job's setup.
    for (const char* code : {"%%BeginFeature: *InputSlot Upper\n"
                             "<</ManualFeed false/MediaPosition 0>>setpagedevice",
                             "%%BeginFeature: *Resolution 1200dpi\n"
                             "<</HWResolution[1200 1200]>>setpagedevice"}) {
        EXPECT_NE(printed.find(code), std::string::npos) << code;
    }
    EXPECT_EQ(printed.find("*InputSlot Auto"), std::string::npos);
    EXPECT_EQ(PageTexts(printed), "PAGEONE PAGETWO ");
}

TEST_F(QueueEditTest, APrintServiceGoneAtOkKeepsTheRecordAndOffersItAgain) {
    // A print service of this test's own, so it can be stopped while the suite's service keeps
    // running.
    auto gone = std::make_unique<CupsdFixture>();
    std::string error;
    ASSERT_TRUE(gone->start(error)) << error;
    ASSERT_TRUE(gone->addQueue("Laser", "socket://192.0.2.10:9100", ORVANTE_TEST_PPD, error))
        << error;
    const fs::path shown = m_scratch / "shown";
    const fs::path goOn = m_scratch / "go-on";
    Finished edit;
    std::thread person([&] {
        edit = RunProgram(
            {ORVANTE_DRIVER, "edit", "--queue", "Laser", "--program", ORVANTE_DORIVED},
            EnvironmentFor(*gone, "report=" + shown.string() +
                                      ",tab=0,type=copiesEdit:3,await=" + goOn.string() + ",ok"),
            m_scratch);
    });
    const auto end = Clock::now() + 60s;
    while (!fs::exists(shown) && Clock::now() < end) {
        std::this_thread::sleep_for(20ms);
    }
    // Stopping the service only after the sheet has shown makes it vanish between the opening and
    // OK.
    gone->stop();
    std::ofstream(goOn) << "\n";
    person.join();
    EXPECT_EQ(edit.status, 2) << edit.out << edit.err;
    EXPECT_NE(edit.err.find("The print service could not be reached"), std::string::npos)
        << edit.err;
    EXPECT_NE(edit.err.find("will be offered again"), std::string::npos) << edit.err;
    EXPECT_FALSE(fs::exists(UserOptions()));
    // Exit code 2: the options file was never written, but the record kept the 3 copies for the
    // next edit to offer.
    EXPECT_EQ(ReadSettingsFile(SavedRecord("Laser")).devMode.GetInt(Field::dmCopies), 3);

    // The next edit, with the service back, offers them again, and OK writes them.
    CupsdFixture back;
    ASSERT_TRUE(back.start(error)) << error;
    ASSERT_TRUE(back.addQueue("Laser", "socket://192.0.2.10:9100", ORVANTE_TEST_PPD, error))
        << error;
    const Finished again =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "Laser", "--program", ORVANTE_DORIVED},
                   EnvironmentFor(back, "ok"), m_scratch);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_EQ(Slurp(UserOptions()),
              "Dest Laser copies=3 "
              "multiple-document-handling=separate-documents-collated-copies\n");
    // replace_extension turns "Laser.settings" into "Laser.unsent"; that file must be gone once
    // the offered options are written.
    EXPECT_FALSE(fs::exists(SavedRecord("Laser").replace_extension(".unsent")));
}

TEST_F(QueueEditTest, WithoutANameTheUsersDefaultQueueOpensAndStaysTheDefault) {
    // Makes Plain the user's default queue through the user's options file.
    ASSERT_EQ(Command({"/usr/bin/lpoptions", "-d", "Plain"}).status, 0);
    // "--queue" is given with no name, so the edit takes the user's default.
    const Finished edit =
        RunProgram({ORVANTE_DRIVER, "edit", "--queue", "--program", ORVANTE_DORIVED},
                   Environment("tab=0,click=landscapeRadio,ok"), m_scratch);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    EXPECT_EQ(ReadSettingsFile(SavedRecord("Plain")).devMode.GetText(Field::dmDeviceName), "Plain");
    const std::string options = Slurp(UserOptions());
    // The file keeps the Default line beside the new option.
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
    // Cancel gives exit code 1 and the word "cancelled" on standard output. Neither the options
    // folder nor the config folder is created.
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
    // An unknown queue gives exit code 2 before any sheet opens.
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
    // The socket is bound and listened on but never accepted. Connections complete into its
    // backlog of 8, and no request is ever answered.
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);

    std::vector<std::pair<std::string, std::string>> environment = Environment("ok");
    // The front entry is CUPS_SERVER, now pointed at the silent socket. The run's deadline is cut
    // to 60 s.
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
    // Neither the options nor the record are written: the config folder stays absent.
    EXPECT_FALSE(fs::exists(m_scratch / "config"));
}

// Printed pages as Ghostscript sees them: each page's texts where they stand (points from the
// top left corner of the sheet), and the share of each page that is dark.
struct PrintedText {
    // The texts and darkness of the printed pages as Ghostscript reads them back.
    std::string text;
    double x = 0; // left end of the text's box
    double y = 0; // its baseline
};
struct PrintedPages {
    // One list of texts per page, in the order Ghostscript reports them.
    std::vector<std::vector<PrintedText>> texts;
    // For each page, the share of its pixels that are dark, from 0 to 1.
    std::vector<double> black;

    // Returns the first text on the page equal to the given one, or null when the page or the text
    // is missing.
    const PrintedText* Find(std::size_t page, const std::string& text) const {
        if (page >= texts.size()) {
            return nullptr;
        }
        const auto found = std::ranges::find(texts[page], text, &PrintedText::text);
        return found == texts[page].end() ? nullptr : &*found;
    }
};

// Four pages: each with its name near the top left, and the marks AA and BB at (100, 100) and
// (400, 600) from the bottom left, 583 points apart.
// Its page comments let the print service pick and place the pages.
std::string FourPages() {
    // The DSC page comments let the print service pick pages by number and place several on one
    // sheet.
    std::string document = "%!PS-Adobe-3.0\n%%Pages: 4\n%%EndComments\n";
    for (int page = 1; page <= 4; ++page) {
        const std::string number = std::to_string(page);
        document += "%%Page: " + number + " " + number +
                    "\n/Helvetica findfont 24 scalefont setfont 72 720 moveto (PAGE" + number +
                    ") show 100 100 moveto (AA) show 400 600 moveto (BB) show showpage\n";
    }
    return document + "%%EOF\n";
}

double Distance(const PrintedText& a, const PrintedText& b) {
    // The straight-line distance in points. Unscaled, AA and BB are hypot(300, 500) ≈ 583.1 apart.
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct PrintedCase {
    const char* name;
    const char* script;
    // Options that must appear as whole words in the user's options file.
    std::vector<std::string> options;                     // in the user's options file
    // Fields and values the record must hold when the sheet is reopened from the queue options
    // alone.
    std::vector<std::pair<Field, std::int64_t>> readBack; // record values of the next opening
    // Checks the rendered pages of the printed four-page job.
    void (*check)(const PrintedPages& pages);
};

class PrintedChoiceTest : public QueueEditTest, public ::testing::WithParamInterface<PrintedCase> {
protected:
    PrintedPages Render(const std::string& postscript) const {
        const fs::path file = m_scratch / "rendered.ps";
        std::ofstream(file) << postscript;
        PrintedPages pages;
        // In points, whatever resolution the job asks for.
        const Finished text = Command({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                       "-r72", "-dFIXEDRESOLUTION", "-sDEVICE=txtwrite",
                                       "-dTextFormat=0", "-sOutputFile=-", file.string()});
        EXPECT_EQ(text.status, 0) << text.err;
        std::istringstream lines(text.out);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("<page")) {
                pages.texts.emplace_back();
            } else if (line.starts_with("<span bbox=\"") && !pages.texts.empty()) {
                // The text after `<span bbox="` starts with the box's left edge, its y and its
                // right edge; only the first two are kept.
                std::istringstream box(line.substr(12));
                PrintedText span;
                double right = 0;
                box >> span.x >> span.y >> right;
                pages.texts.back().push_back(span);
            } else if (const std::size_t c = line.find(" c=\""); c != std::string::npos &&
                                                                 !pages.texts.empty() &&
                                                                 !pages.texts.back().empty()) {
                // Each character's value between c=" and the next quote is appended to the last
                // span. A line holding c="A" adds "A".
                pages.texts.back().back().text += line.substr(c + 4, line.find('"', c + 4) - c - 4);
            }
        }
        // Each page as 8-bit gray pixels at 9 dots per inch, in binary PGM files.
        const fs::path gray = m_scratch / "page%d.pgm";
        const Finished drawn = Command({"/usr/bin/gs", "-q", "-dNOPAUSE", "-dBATCH", "-dSAFER",
                                        "-r9", "-dFIXEDRESOLUTION", "-sDEVICE=pgmraw",
                                        "-sOutputFile=" + gray.string(), file.string()});
        EXPECT_EQ(drawn.status, 0) << drawn.err;
        // Pages are read until a file is missing or its header is not a four-word binary PGM,
        // which ends the loop.
        for (int page = 1;; ++page) {
            std::ifstream in(m_scratch / ("page" + std::to_string(page) + ".pgm"),
                             std::ios::binary);
            // The header's words, with its comment lines left out.
            std::vector<std::string> header;
            // The header is read line by line, dropping comments, until magic, width, height and
            // maximum gray are collected. The pixel bytes start right after.
            for (std::string line; header.size() < 4 && std::getline(in, line);) {
                std::istringstream words(line.substr(0, line.find('#')));
                for (std::string word; words >> word;) {
                    header.push_back(word);
                }
            }
            if (header.size() != 4 || header[0] != "P5") {
                break;
            }
            const int width = std::atoi(header[1].c_str());
            const int height = std::atoi(header[2].c_str());
            std::string pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                               '\0');
            in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
            // A pixel darker than mid-gray (below 128) counts as dark.
            const auto dark = std::ranges::count_if(
                pixels, [](char pixel) { return static_cast<unsigned char>(pixel) < 128; });
            pages.black.push_back(static_cast<double>(dark) / static_cast<double>(pixels.size()));
        }
        return pages;
    }
};

// The scripted user picks in the sheet, OK; a job printed on the queue shows the choice on
// paper, and a sheet opened afresh on the queue reads it back.
TEST_P(PrintedChoiceTest, TheChoiceIsOnPaperAndReadBack) {
    const PrintedCase& c = GetParam();
    const Finished edit = Edit("Orvante", c.script);
    ASSERT_EQ(edit.status, 0) << edit.out << edit.err;
    const std::string options = Slurp(UserOptions());
    // Padding and turning newlines into spaces let each option match as a whole word anywhere in
    // the file.
    std::string words = " " + options;
    std::ranges::replace(words, '\n', ' ');
    for (const std::string& option : c.options) {
        EXPECT_NE(words.find(" " + option + " "), std::string::npos) << options;
    }
    const PrintedPages pages = Render(Print("Orvante", FourPages(), OrvanteFile()));
    c.check(pages);

    // Without the saved record the sheet opens with the queue's options alone.
    fs::remove(SavedRecord("Orvante"));
    const Finished reopen = Edit("Orvante", "ok");
    ASSERT_EQ(reopen.status, 0) << reopen.out << reopen.err;
    // Pressing OK on an unchanged sheet leaves the options file exactly as the first edit wrote
    // it.
    EXPECT_EQ(Slurp(UserOptions()), options) << "an unchanged sheet writes nothing";
    const DriverDevMode record = ReadSettingsFile(SavedRecord("Orvante")).devMode;
    for (const auto& [field, value] : c.readBack) {
        EXPECT_EQ(record.GetInt(field), value) << SpecOf(field).name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Choices, PrintedChoiceTest,
    ::testing::Values(
        PrintedCase{"WatermarkOnTheFirstPageOnly",
                    "tab=0,choose=watermarkCombo:DRAFT,click=firstPageCheck,ok",
                    {"OrvWatermark=True", "OrvWmFirstPage=True"},
                    {{Field::dmWatermarkOn, 1}, {Field::dmWatermarkFirstPageOnly, 1}},
                    [](const PrintedPages& pages) {
                        // The watermark text is found only on the first of the four pages.
                        ASSERT_EQ(pages.texts.size(), 4U);
                        EXPECT_NE(pages.Find(0, "DRAFT"), nullptr);
                        for (std::size_t page = 1; page < 4; ++page) {
                            EXPECT_EQ(pages.Find(page, "DRAFT"), nullptr) << page;
                        }
                    }},
        PrintedCase{"NegativeImage",
                    // Only a gray page can be printed as its negative.
                    "tab=2,click=grayscaleRadio,tab=3,click=negativeImageCheck,ok",
                    {"OrvNegative=True"},
                    {{Field::dmNegativeImage, 1}},
                    [](const PrintedPages& pages) {
                        ASSERT_EQ(pages.black.size(), 4U);
                        for (double dark : pages.black) {
                            // A page that is mostly white comes out more than 80% dark once
                            // inverted.
                            EXPECT_GT(dark, 0.8); // a white page, inverted
                        }
                    }},
        PrintedCase{"ScalingInPercent",
                    "tab=3,type=scalingEdit:60,ok",
                    {"OrvScaling=Custom.60"},
                    {{Field::dmScaling, 60}},
                    [](const PrintedPages& pages) {
                        const PrintedText* a = pages.Find(0, "AA");
                        const PrintedText* b = pages.Find(0, "BB");
                        ASSERT_TRUE(a != nullptr && b != nullptr);
                        // Scaling by 60% shrinks the 583.1-point distance to about 349.9, within 4
                        // points.
                        EXPECT_NEAR(Distance(*a, *b), 0.6 * std::hypot(300.0, 500.0), 4.0);
                    }},
        PrintedCase{"RotationHalfATurn",
                    "tab=3,click=rotation180Radio,ok",
                    {"OrvRotation=180"},
                    {{Field::dmRotation, 180}},
                    [](const PrintedPages& pages) {
                        const PrintedText* a = pages.Find(0, "AA");
                        const PrintedText* b = pages.Find(0, "BB");
                        ASSERT_TRUE(a != nullptr && b != nullptr);
                        // AA was low on the left, BB high on the right: now the other way.
                        EXPECT_GT(a->x, b->x + 200);
                        EXPECT_LT(a->y, b->y - 400);
                    }},
        PrintedCase{
            "PageRange",
            "tab=4,click=nupCheck,type=firstEdit:2,type=lastEdit:3,ok",
            {"page-ranges=2-3"},
            {{Field::dmNupByPrinter, 1}, {Field::dmPageRangeFirst, 2}, {Field::dmPageRangeLast, 3}},
            [](const PrintedPages& pages) {
                // Only pages 2 and 3 are printed, each on a sheet of its own.
                ASSERT_EQ(pages.texts.size(), 2U);
                EXPECT_NE(pages.Find(0, "PAGE2"), nullptr);
                EXPECT_NE(pages.Find(1, "PAGE3"), nullptr);
            }},
        PrintedCase{"PrinterNupInTheChosenOrder",
                    "tab=4,click=nupCheck,type=rowsEdit:2,type=colsEdit:2,"
                    "choose=pageOrderCombo:Left Down,ok",
                    {"number-up=4", "number-up-layout=rltb"},
                    // Four images a sheet come back as the sheet's own layout.
                    {{Field::dmPagesPerSheet, 4}, {Field::dmPageOrder, 2}},
                    [](const PrintedPages& pages) {
                        // Four pages on one sheet. y grows downward, so the third page below the
                        // first has the larger y.
                        ASSERT_EQ(pages.texts.size(), 1U);
                        const PrintedText* one = pages.Find(0, "PAGE1");
                        const PrintedText* two = pages.Find(0, "PAGE2");
                        const PrintedText* three = pages.Find(0, "PAGE3");
                        ASSERT_TRUE(one != nullptr && two != nullptr && three != nullptr);
                        // Left Down: the first page top right, the second left of it, the
                        // third under the first.
                        EXPECT_GT(one->x, two->x + 100);
                        EXPECT_NEAR(one->y, two->y, 4.0);
                        EXPECT_GT(three->y, one->y + 100);
                        EXPECT_NEAR(three->x, one->x, 4.0);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace orvante

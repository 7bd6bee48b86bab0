#include "snmp/PrintQueueAddress.h"

#include "snmp/PrintQueueModule.h"
#include "snmp/PrinterAddress.h"
#include "snmp/PrinterCommunication.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/snmp/CupsdFixture.h"
#include "tests/snmp/SnmpdFixture.h"
#include "tests/snmp/StallingService.h"
#include "tests/snmp/TerminalRun.h"

#include <chrono>
#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvante {
namespace {

struct UriCase {
    const char* uri;
    std::optional<std::string> host;
};

class DeviceUriTest : public ::testing::TestWithParam<UriCase> {};

TEST_P(DeviceUriTest, GivesTheNetworkHost) {
    EXPECT_EQ(NetworkHostOfDeviceUri(GetParam().uri), GetParam().host) << GetParam().uri;
}

INSTANTIATE_TEST_SUITE_P(
    Uris, DeviceUriTest,
    ::testing::Values(UriCase{"socket://192.0.2.10", "192.0.2.10"},
                      UriCase{"socket://192.0.2.10:9100", "192.0.2.10"},
                      UriCase{"SOCKET://printer.example:9100/", "printer.example"},
                      UriCase{"ipp://printer.example/ipp/print", "printer.example"},
                      UriCase{"ipp://[2001:db8::7]:631/ipp/print", "2001:db8::7"},
                      UriCase{"ipps://[fe80::1%25eth0]/ipp", "fe80::1%eth0"},
                      UriCase{"lpd://10.1.2.3/queue?reserve=none", "10.1.2.3"},
                      UriCase{"http://10.9.8.7:631/printers/x", "10.9.8.7"},
                      UriCase{"https://user:pass@word@h.example:443/x", "h.example"},
                      UriCase{"ipp://h.example?waitjob=false", "h.example"},
                      // Nothing to ask over the network.
                      UriCase{"usb://Maker/Model?serial=1", std::nullopt},
                      UriCase{"dnssd://Office._ipp._tcp.local/", std::nullopt},
                      UriCase{"file:///dev/null", std::nullopt}, UriCase{"socket://", std::nullopt},
                      UriCase{"socket://:9100", std::nullopt},
                      UriCase{"ipp://[2001:db8::7", std::nullopt},
                      UriCase{"ipp://[2001:db8::7]x/", std::nullopt},
                      UriCase{"192.0.2.10", std::nullopt}, UriCase{"", std::nullopt}));

// One print service for the whole suite, reached the way the program reaches one: through the
// server named in the environment.
class PrintQueueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_cupsd = std::make_unique<CupsdFixture>();
        for (const CupsdFixture::PresetQueue& queue : kMarkerQueues) {
            s_cupsd->presetQueue(queue);
        }
        if (!s_cupsd->start(s_error, true)) {
            return;
        }
        ::setenv("CUPS_SERVER", s_cupsd->socketPath().c_str(), 1);
        cupsSetServer(nullptr);
        for (const Queue& queue : kQueues) {
            if (!s_cupsd->addQueue(queue.name, queue.uri, s_error, queue.options)) {
                return;
            }
        }
    }
    static void TearDownTestSuite() { s_cupsd.reset(); }

    void SetUp() override { ASSERT_TRUE(s_error.empty()) << s_error; }

    static std::optional<std::string> lookup(const std::string& queue) {
        std::string address = "unchanged";
        if (!LookupPrintQueueAddress(queue, address)) {
            EXPECT_EQ(address, "unchanged");
            return std::nullopt;
        }
        return address;
    }

    struct Queue {
        const char* name;
        const char* uri;
        std::vector<std::string> options;
    };
    static inline const Queue kQueues[] = {
        {"Socket", "socket://192.0.2.10:9100", {}},
        {"Ipp6", "ipp://[2001:db8::7]:631/ipp/print", {}},
        {"Ipps", "ipps://printer.example/ipp/print", {}},
        {"Lpd", "lpd://10.1.2.3/queue", {}},
        {"Http", "http://10.9.8.7:631/printers/x", {}},
        {"Https", "https://h.example/", {}},
        {"Usb", "usb://Maker/Model?serial=1", {}},
        {"Dnssd", "dnssd://Office._ipp._tcp.local/", {}},
        {"Shared", "socket://192.0.2.99", {}},
        // The print service refuses the default device name's spaces as a queue name.
        {"ORVANTE_PS_Laser_1200", "socket://192.0.2.12", {}},
        {"Desk7", "socket://192.0.2.17", {"-D", "Reception Laser"}},
        // The exact name wins over a description, and the queue name over a description.
        {"Impostor", "socket://192.0.2.98", {"-D", "Shared"}},
        {"Front_Desk_2", "socket://192.0.2.21", {}},
        {"Lobby", "socket://192.0.2.22", {"-D", "Front Desk/2"}},
        // Its attributes only for a password.
        {"Secret", "socket://192.0.2.50", {"-o", "printer-op-policy=password"}},
    };

    // Queues whose backends reported the printers' supplies. The first as the printer
    // reports them; the second with amounts that are no number, kinds the page has no gauge
    // for, more toners than gauges and no time of its last report, on a printer without a
    // network address.
    static inline const CupsdFixture::PresetQueue kMarkerQueues[] = {
        {"Q",
         "socket://192.0.2.5:9100",
         {{"marker-colors", "#00FFFF,#FF00FF,#FFFF00,#000000,none"},
          {"marker-levels", "80,60,40,20,70"},
          {"marker-names", "Cyan Toner,Magenta Toner,Yellow Toner,Black Toner,Waste Toner Box"},
          {"marker-types", "toner,toner,toner,toner,waste-toner"},
          {"marker-change-time", "1765600000"}}},
        {"Odd_Laser",
         "usb://Maker/Model?serial=7",
         {{"marker-colors", "#00FFFF,#00FFFF,none,none,none,none,#00FFFF#FF00FF#FFFF00"},
          {"marker-levels", "-3,50,-2,10,-1,30,5"},
          {"marker-names", "Cyan,Cyan Spare,Black Toner,Staples,Drum,Fuser,Tri-colour"},
          {"marker-types", "toner,toner,toner,staples,opc,fuser,mystery-part"}}},
    };

    static std::unique_ptr<CupsdFixture> s_cupsd;
    static std::string s_error;
    test::ScopedRegistry m_registry;
};

std::unique_ptr<CupsdFixture> PrintQueueTest::s_cupsd;
std::string PrintQueueTest::s_error;

TEST_F(PrintQueueTest, EachNetworkQueueGivesItsHost) {
    EXPECT_EQ(lookup("Socket"), "192.0.2.10");
    EXPECT_EQ(lookup("Ipp6"), "2001:db8::7");
    EXPECT_EQ(lookup("Ipps"), "printer.example");
    EXPECT_EQ(lookup("Lpd"), "10.1.2.3");
    EXPECT_EQ(lookup("Http"), "10.9.8.7");
    EXPECT_EQ(lookup("Https"), "h.example");
    // Queue names compare without regard to case, as the print service's do.
    EXPECT_EQ(lookup("socket"), "192.0.2.10");
}

TEST_F(PrintQueueTest, AQueueIsMatchedByNameThenQueueNameThenDescription) {
    EXPECT_EQ(PrintQueueNameOf("ORVANTE PS Laser 1200"), "ORVANTE_PS_Laser_1200");
    EXPECT_EQ(PrintQueueNameOf("a b\tc/d#e"), "a_b_c_d_e");
    EXPECT_EQ(PrintQueueNameOf("Plain-Name_1"), "Plain-Name_1");

    // The default device name finds the usual queue.
    EXPECT_EQ(lookup("ORVANTE PS Laser 1200"), "192.0.2.12");
    EXPECT_EQ(FindPrinterAddress("", "ORVANTE PS Laser 1200").origin,
              PrinterAddressOrigin::PrintQueue);
    EXPECT_EQ(lookup("Reception Laser"), "192.0.2.17");
    EXPECT_EQ(lookup("Shared"), "192.0.2.99");
    EXPECT_EQ(lookup("Front Desk/2"), "192.0.2.21");
    // A description is compared exactly.
    EXPECT_EQ(lookup("Reception"), std::nullopt);
}

TEST_F(PrintQueueTest, QueuesWithoutANetworkHostAndMissingQueuesGiveNothing) {
    EXPECT_EQ(lookup("Usb"), std::nullopt);
    EXPECT_EQ(lookup("Dnssd"), std::nullopt);
    EXPECT_EQ(lookup("Nowhere"), std::nullopt);
    // A record's device name that no queue could carry.
    EXPECT_EQ(lookup("ORVANTE Office/2"), std::nullopt);
    EXPECT_EQ(lookup(""), std::nullopt);
}

TEST_F(PrintQueueTest, TheTypedAddressThenTheRegistryWinOverTheQueue) {
    const FoundPrinterAddress fromQueue = FindPrinterAddress("", "Shared");
    EXPECT_EQ(fromQueue.address, "192.0.2.99");
    EXPECT_EQ(fromQueue.origin, PrinterAddressOrigin::PrintQueue);

    ASSERT_TRUE(test::SetRegistryText("System\\CurrentControlSet\\Control\\Print\\Printers\\Shared",
                                      "Port", "NET1:"));
    ASSERT_TRUE(test::SetRegistryText(
        "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\NET1:",
        "IPAddress", "10.0.0.5"));
    const FoundPrinterAddress fromRegistry = FindPrinterAddress("", "Shared");
    EXPECT_EQ(fromRegistry.address, "10.0.0.5");
    EXPECT_EQ(fromRegistry.origin, PrinterAddressOrigin::Registry);

    const FoundPrinterAddress typed = FindPrinterAddress("10.0.0.9", "Shared");
    EXPECT_EQ(typed.address, "10.0.0.9");
    EXPECT_EQ(typed.origin, PrinterAddressOrigin::Record);
}

TEST_F(PrintQueueTest, NoQueueAndNoRegistryEntryGiveNoAddress) {
    const FoundPrinterAddress none = FindPrinterAddress("", "Nowhere");
    EXPECT_EQ(none.address, "");
    EXPECT_EQ(none.origin, PrinterAddressOrigin::None);
    // A registry entry whose port has no address falls through to the queue.
    ASSERT_TRUE(test::SetRegistryText("System\\CurrentControlSet\\Control\\Print\\Printers\\Socket",
                                      "Port", "LPT1:"));
    EXPECT_EQ(FindPrinterAddress("", "Socket").address, "192.0.2.10");
}

// A queue whose printer is on an IPv6 address: the check asks it there.
TEST_F(PrintQueueTest, AQueueOnAnIpv6PrinterIsChecked) {
    SnmpdFixture agent("vomble", {{".1.3.6.1.4.1.480.2.1.3.1.0", "integer", "3"}}, Loopback::Ipv6);
    std::string error;
    ASSERT_TRUE(agent.start(error)) << error;
    ASSERT_TRUE(s_cupsd->addQueue("Ipv6Laser", "socket://[::1]:9100", error)) << error;
    const FoundPrinterAddress found = FindPrinterAddress("", "Ipv6Laser");
    ASSERT_EQ(found.address, "::1");
    PrinterCommunication printer;
    printer.SetAgentPort(agent.port());
    EXPECT_EQ(printer.Check("vomble", found.address), BidiEstablished);
    EXPECT_EQ(printer.Table()[0].value, 3);
}

// Over TCP the service asks for a password, which the look-up never gives, nor asks anyone for.
TEST_F(PrintQueueTest, AQueueThatWantsAPasswordGivesNoAddress) {
    cupsSetServer(s_cupsd->tcpServer().c_str());
    EXPECT_EQ(lookup("Socket"), "192.0.2.10");
    EXPECT_EQ(lookup("Secret"), std::nullopt);
    EXPECT_EQ(FindPrinterAddress("", "Secret").origin, PrinterAddressOrigin::None);
    cupsSetServer(s_cupsd->socketPath().c_str());
}

// A program that looks up a printer as the pages do, run under a terminal of the test's own
// in the foreground and in the background: it ends without a prompt, and is never stopped
// for reading the terminal.
TEST_F(PrintQueueTest, ALookUpThatWantsAPasswordNeverPrompts) {
    const std::string server = s_cupsd->tcpServer();
    for (const bool background : {false, true}) {
        const TerminalRun run = RunUnderTerminal({ORVANTE_PRINT_QUEUE_PROBE, "Secret"},
                                                 {"CUPS_SERVER=" + server}, background);
        EXPECT_TRUE(run.ended) << (background ? "background: " : "foreground: ") << run.output;
        EXPECT_FALSE(run.stopped) << "stopped by the terminal: " << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("assword"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("none"), std::string::npos) << run.output;
    }
    // The same program finds a queue that needs no password.
    const TerminalRun found =
        RunUnderTerminal({ORVANTE_PRINT_QUEUE_PROBE, "Socket"}, {"CUPS_SERVER=" + server}, true);
    EXPECT_NE(found.output.find("192.0.2.10"), std::string::npos) << found.output;
}

TEST_F(PrintQueueTest, AQueueGivesItsMarkers) {
    PrintQueueMarkerAttributes markers;
    ASSERT_TRUE(LookupPrintQueueMarkers("Q", markers));
    EXPECT_EQ(markers.queue, "Q");
    EXPECT_EQ(markers.names,
              (std::vector<std::string>{"Cyan Toner", "Magenta Toner", "Yellow Toner",
                                        "Black Toner", "Waste Toner Box"}));
    EXPECT_EQ(markers.colors,
              (std::vector<std::string>{"#00FFFF", "#FF00FF", "#FFFF00", "#000000", "none"}));
    EXPECT_EQ(markers.types,
              (std::vector<std::string>{"toner", "toner", "toner", "toner", "waste-toner"}));
    EXPECT_EQ(markers.levels, (std::vector<std::int32_t>{80, 60, 40, 20, 70}));
    EXPECT_EQ(markers.changeTime, 1765600000);
    // The service's up-time is its clock, on which the change lies in the past.
    ASSERT_TRUE(markers.upTime);
    EXPECT_GE(*markers.upTime, 1765600000);

    // Matched as the address is: here by the queue name the printer's name makes. The queue
    // is on no network, and still reports its printer's supplies.
    PrintQueueMarkerAttributes odd;
    ASSERT_TRUE(LookupPrintQueueMarkers("Odd Laser", odd));
    EXPECT_EQ(odd.queue, "Odd_Laser");
    EXPECT_EQ(odd.levels, (std::vector<std::int32_t>{-3, 50, -2, 10, -1, 30, 5}));
    EXPECT_EQ(odd.changeTime, 0);
}

TEST_F(PrintQueueTest, QueuesWithoutMarkersAndMissingQueuesGiveNone) {
    PrintQueueMarkerAttributes markers;
    markers.queue = "unchanged";
    EXPECT_FALSE(LookupPrintQueueMarkers("Socket", markers));
    EXPECT_FALSE(LookupPrintQueueMarkers("Nowhere", markers));
    EXPECT_FALSE(LookupPrintQueueMarkers("", markers));
    EXPECT_EQ(markers.queue, "unchanged");
    EXPECT_EQ(LookupPrintQueueSuppliesInModule("Nowhere"), std::nullopt);
}

// What the check gets through the module: the markers on their gauges, and when the queue
// last heard from the printer.
TEST_F(PrintQueueTest, TheModuleGivesTheSuppliesTheGaugesShow) {
    const auto before = std::chrono::system_clock::now();
    const std::optional<PrintQueueSupplies> q = LookupPrintQueueSuppliesInModule("Q");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->queue, "Q");
    ASSERT_EQ(q->markers.size(), 5u);
    EXPECT_EQ(q->markers[0],
              (PrintQueueMarker{"Cyan Toner", "#00FFFF", "toner", 80, PrinterRow::Cyan}));
    EXPECT_EQ(q->markers[3].gaugeRow, PrinterRow::Black);
    EXPECT_EQ(q->markers[4].gaugeRow, PrinterRow::WasteTonerBottle);
    ASSERT_TRUE(q->reportedAt);
    EXPECT_LT(*q->reportedAt, before);

    const std::optional<PrintQueueSupplies> odd = LookupPrintQueueSuppliesInModule("Odd_Laser");
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->markers.size(), 7u);
    const std::optional<std::size_t> none;
    const std::vector<std::optional<std::size_t>> rows = {PrinterRow::Cyan,
                                                          none,
                                                          PrinterRow::Black,
                                                          none,
                                                          PrinterRow::OpcCartridge,
                                                          PrinterRow::FuserCleaningRoller,
                                                          none};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(odd->markers[i].gaugeRow, rows[i]) << odd->markers[i].name;
    }
    EXPECT_EQ(odd->reportedAt, std::nullopt);
}

// orvante-query --queue prints what the sheet would show, under a terminal and without
// prompting.
TEST_F(PrintQueueTest, TheQueryToolPrintsAQueuesSupplies) {
    const std::vector<std::string> environment = {"CUPS_SERVER=" + s_cupsd->socketPath(), "TZ=UTC"};
    const TerminalRun q =
        RunUnderTerminal({ORVANTE_QUERY_PROGRAM, "--queue", "Q"}, environment, true);
    EXPECT_TRUE(q.ended && !q.stopped) << q.output;
    EXPECT_EQ(q.exitCode, 0) << q.output;
    for (const char* line :
         {"queue Q\r\n", "marker 1 toner \"Cyan Toner\" color #00FFFF level 80% gauge Cyan\r\n",
          "marker 5 waste-toner \"Waste Toner Box\" color none level 70% gauge Waste Toner "
          "Bottle\r\n",
          "reported 20"}) {
        EXPECT_NE(q.output.find(line), std::string::npos) << line << " in " << q.output;
    }
    const TerminalRun odd =
        RunUnderTerminal({ORVANTE_QUERY_PROGRAM, "--queue", "Odd Laser"}, environment, true);
    EXPECT_EQ(odd.exitCode, 0) << odd.output;
    for (const char* line :
         {"marker 1 toner \"Cyan\" color #00FFFF level some remaining gauge Cyan",
          "marker 2 toner \"Cyan Spare\" color #00FFFF level 50% gauge none",
          "marker 7 mystery-part \"Tri-colour\" color #00FFFF#FF00FF#FFFF00 "
          "level 5% gauge none",
          "reported unknown"}) {
        EXPECT_NE(odd.output.find(line), std::string::npos) << line << " in " << odd.output;
    }
    const TerminalRun none =
        RunUnderTerminal({ORVANTE_QUERY_PROGRAM, "--queue", "Socket"}, environment, true);
    EXPECT_EQ(none.exitCode, 1) << none.output;
    EXPECT_NE(none.output.find("failed: no print queue supplies"), std::string::npos)
        << none.output;
}

TEST_F(PrintQueueTest, NoPrintServiceGivesNoAddress) {
    const std::string missing = s_cupsd->socketPath() + ".gone";
    cupsSetServer(missing.c_str());
    EXPECT_EQ(lookup("Socket"), std::nullopt);
    EXPECT_EQ(FindPrinterAddress("", "Socket").origin, PrinterAddressOrigin::None);
    cupsSetServer(s_cupsd->socketPath().c_str());
    EXPECT_EQ(lookup("Socket"), "192.0.2.10");
}

// Print services that accept the connection and then hold it: one never answers, one sends
// a byte every 1.5 s. Either way the look-up ends by its deadline.
TEST(PrintServiceDeadlineTest, AServiceThatHoldsTheLookUpIsLeftAtTheDeadline) {
    using namespace std::chrono_literals;
    for (const auto trickle : {std::optional<std::chrono::milliseconds>(),
                               std::optional<std::chrono::milliseconds>(1500ms)}) {
        StallingService service(trickle);
        ASSERT_NE(service.port(), 0);
        const std::string server = "127.0.0.1:" + std::to_string(service.port());
        cupsSetServer(server.c_str());
        // Far shorter than the service's own wait, which the look-up may never reach.
        const auto bound = 500ms;
        const auto start = std::chrono::steady_clock::now();
        std::string address = "unchanged";
        EXPECT_FALSE(LookupPrintQueueAddress("Socket", address, start + bound));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(address, "unchanged");
        EXPECT_TRUE(service.connected()) << "the look-up never reached the service";
        // A generous bound: the deadline and a second for a loaded machine.
        EXPECT_LT(took, bound + 1s) << (trickle ? "trickling" : "silent") << " service held "
                                    << std::chrono::duration<double>(took).count() << " s";
        // Without a deadline of the caller's, the print service's own wait is the bound.
        const auto unbounded = std::chrono::steady_clock::now();
        EXPECT_FALSE(LookupPrintQueueAddress("Socket", address));
        EXPECT_LT(std::chrono::steady_clock::now() - unbounded, kPrintServiceWait + 1s);
    }
    cupsSetServer(nullptr);
}

} // namespace
} // namespace orvante

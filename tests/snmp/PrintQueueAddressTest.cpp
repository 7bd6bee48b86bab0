#include "snmp/PrintQueueAddress.h"

#include "snmp/PrinterAddress.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/snmp/CupsdFixture.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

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
                      UriCase{"ipps://[fe80::1%25eth0]/ipp", "fe80::1%25eth0"},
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
        if (!s_cupsd->start(s_error)) {
            return;
        }
        ::setenv("CUPS_SERVER", s_cupsd->socketPath().c_str(), 1);
        cupsSetServer(nullptr);
        for (const auto& [name, uri] : kQueues) {
            if (!s_cupsd->addQueue(name, uri, s_error)) {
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

    static constexpr std::pair<const char*, const char*> kQueues[] = {
        {"Socket", "socket://192.0.2.10:9100"},
        {"Ipp6", "ipp://[2001:db8::7]:631/ipp/print"},
        {"Ipps", "ipps://printer.example/ipp/print"},
        {"Lpd", "lpd://10.1.2.3/queue"},
        {"Http", "http://10.9.8.7:631/printers/x"},
        {"Https", "https://h.example/"},
        {"Usb", "usb://Maker/Model?serial=1"},
        {"Dnssd", "dnssd://Office._ipp._tcp.local/"},
        {"Shared", "socket://192.0.2.99"},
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

TEST_F(PrintQueueTest, NoPrintServiceGivesNoAddress) {
    const std::string missing = s_cupsd->socketPath() + ".gone";
    cupsSetServer(missing.c_str());
    EXPECT_EQ(lookup("Socket"), std::nullopt);
    EXPECT_EQ(FindPrinterAddress("", "Socket").origin, PrinterAddressOrigin::None);
    cupsSetServer(s_cupsd->socketPath().c_str());
    EXPECT_EQ(lookup("Socket"), "192.0.2.10");
}

} // namespace
} // namespace orvante

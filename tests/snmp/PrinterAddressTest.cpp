/*
 * Tests LookupPrinterAddress against a fresh registry store. Each printer's entry names its port
 * under the Printers key, and the port's address is read from the first monitor's port key (value
 * IPAddress), then from the second monitor's (value TCP/IP Address). Every case starts the address
 * at "unchanged", so the tests show that each failure returns a code and leaves the address as it
 * was. A value in the user's own layer wins over the same value written in the machine layer. The
 * parameterized cases and the length test together pin down the longest port name and address that
 * fit.
 */
#include "snmp/PrinterAddress.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/ScopedRegistry.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace orvante {
namespace {

const std::string kPrinters = "System\\CurrentControlSet\\Control\\Print\\Printers\\";
const std::string kTalvik =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\";
const std::string kOrvante =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Orvante Network Port\\Ports\\";

// Failure codes the look-up returns; a found address comes back with 0.
constexpr std::int32_t kFileNotFound = 2;
constexpr std::int32_t kMoreData = 234;

// A fresh store named by ORVANTE_REGISTRY, as the program finds it.
class PrinterAddressTest : public ::testing::Test {
protected:
    static void setText(const std::string& path, const std::string& name, const std::string& text) {
        ASSERT_TRUE(test::SetRegistryText(path, name, text)) << path;
    }

    // The look-up with an address that is not empty beforehand, to see that failures keep it.
    static std::pair<std::int32_t, std::string> lookup(const std::string& printer) {
        // The seed is not empty, so a failed look-up that still wrote an empty string would show
        // up as a mismatch.
        std::string address = "unchanged";
        const std::int32_t result = LookupPrinterAddress(printer, address);
        return {result, address};
    }

private:
    // A member, so every test in the fixture gets a new store and no entry carries over to the
    // next test.
    test::ScopedRegistry m_registry;
};

TEST_F(PrinterAddressTest, APortOfTheFirstMonitorGivesItsIpAddress) {
    setText(kPrinters + "ORVANTE Office", "Port", "NET1:");
    setText(kTalvik + "NET1:", "IPAddress", "192.168.20.7");
    EXPECT_EQ(lookup("ORVANTE Office"), std::make_pair(0, std::string("192.168.20.7")));
    // Names compare without regard to case.
    EXPECT_EQ(lookup("orvante office"), std::make_pair(0, std::string("192.168.20.7")));
}

// The machine layer stands for what an administrator writes; the plain setText calls write the
// user's layer.
TEST_F(PrinterAddressTest, AnAddressTheAdministratorSetIsFoundByEveryUserUnlessTheirOwnWins) {
    ASSERT_TRUE(
        test::SetRegistryText(kPrinters + "ORVANTE Office", "Port", "NET1:", test::Layer::Machine));
    ASSERT_TRUE(test::SetRegistryText(kOrvante + "NET1:", "TCP/IP Address", "192.168.20.7",
                                      test::Layer::Machine));
    EXPECT_EQ(lookup("ORVANTE Office"), std::make_pair(0, std::string("192.168.20.7")));
    // A user's own entry for the port wins for that user.
    setText(kOrvante + "NET1:", "TCP/IP Address", "10.0.0.9");
    EXPECT_EQ(lookup("ORVANTE Office"), std::make_pair(0, std::string("10.0.0.9")));
}

TEST_F(PrinterAddressTest, APortOfTheSecondMonitorGivesItsTcpIpAddress) {
    setText(kPrinters + "Lab", "Port", "NET2:");
    setText(kOrvante + "NET2:", "TCP/IP Address", "printer.lab");
    EXPECT_EQ(lookup("Lab"), std::make_pair(0, std::string("printer.lab")));
}

// Both monitors hold the port here, and only the first one's address comes back.
TEST_F(PrinterAddressTest, ThePortIsReadFromTheFirstMonitorWhenBothKnowIt) {
    setText(kPrinters + "Lab", "Port", "NET3:");
    setText(kTalvik + "NET3:", "IPAddress", "10.0.0.1");
    setText(kOrvante + "NET3:", "TCP/IP Address", "10.0.0.2");
    EXPECT_EQ(lookup("Lab"), std::make_pair(0, std::string("10.0.0.1")));
}

// The first monitor has a key for the port but no IPAddress in it, and the look-up stops there
// with kFileNotFound. It does not go on to the second monitor's valid address.
TEST_F(PrinterAddressTest, AFirstMonitorEntryWithoutItsValueFails) {
    setText(kPrinters + "Lab", "Port", "NET4:");
    setText(kTalvik + "NET4:", "TCP/IP Address", "10.0.0.1");
    setText(kOrvante + "NET4:", "TCP/IP Address", "10.0.0.2");
    EXPECT_EQ(lookup("Lab"), std::make_pair(kFileNotFound, std::string("unchanged")));
}

struct Failure {
    const char* name;
    std::string port;
    std::string address;
    std::int32_t code;
};

class PrinterAddressFailureTest : public PrinterAddressTest,
                                  public ::testing::WithParamInterface<Failure> {};

TEST_P(PrinterAddressFailureTest, LeavesTheAddressAsItWas) {
    const Failure& failure = GetParam();
    // With no port, the printer's key still exists through another value, so the failure comes
    // from the missing Port value and not from a missing printer.
    if (!failure.port.empty()) {
        setText(kPrinters + "Lab", "Port", failure.port);
    } else {
        setText(kPrinters + "Lab", "Comment", "no port");
    }
    // With no address, no monitor entry is written: LPT1: then has a port but no monitor key,
    // which gives kFileNotFound.
    if (!failure.address.empty()) {
        setText(kOrvante + failure.port, "TCP/IP Address", failure.address);
    }
    EXPECT_EQ(lookup("Lab"), std::make_pair(failure.code, std::string("unchanged")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterAddressFailureTest,
    ::testing::Values(Failure{"NoPortValue", "", "", kFileNotFound},
                      Failure{"LocalPort", "LPT1:", "", kFileNotFound},
                      Failure{"PortNameOf31", std::string(31, 'P'), "10.0.0.1", kMoreData},
                      Failure{"AddressOf64", "NET5:", std::string(64, 'a'), kMoreData}),
    [](const auto& info) { return std::string(info.param.name); });

// This is the other side of the kMoreData cases. A 30-character port and a 63-character address
// are found, while 31 and 64 fail, so the limits are 30 and 63 characters.
TEST_F(PrinterAddressTest, TheLongestNamesFit) {
    const std::string port(30, 'P');
    const std::string address(63, 'a');
    setText(kPrinters + "Lab", "Port", port);
    setText(kOrvante + port, "TCP/IP Address", address);
    EXPECT_EQ(lookup("Lab"), std::make_pair(0, address));
}

TEST_F(PrinterAddressTest, APrinterWithoutAnEntryFindsNothing) {
    // Also on a store that was never written.
    EXPECT_EQ(lookup("Nowhere"), std::make_pair(kFileNotFound, std::string("unchanged")));
    // An entry for another printer does not change the result for "Nowhere".
    setText(kPrinters + "Lab", "Port", "NET1:");
    EXPECT_EQ(lookup("Nowhere"), std::make_pair(kFileNotFound, std::string("unchanged")));
}

} // namespace
} // namespace orvante

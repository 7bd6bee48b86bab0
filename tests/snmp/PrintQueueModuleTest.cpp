#include "snmp/PrintQueueModule.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace orvante {
namespace {

// Whether a shared library whose file name contains `name` is mapped into this process.
bool Mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The print service's client library and the many libraries it needs arrive with the
// first queue look-up, not with the program: most runs never look a queue up.
TEST(PrintQueueModuleTest, ThePrintServiceLibraryArrivesWithTheFirstLookup) {
    EXPECT_FALSE(Mapped("libcups.so"));
    EXPECT_FALSE(Mapped(kPrintQueueModuleName));

    // The tests' print service is a socket that does not exist: the look-up fails.
    std::string address = "unchanged";
    EXPECT_FALSE(LookupPrintQueueAddressInModule("Office", address));
    EXPECT_EQ(address, "unchanged");
    EXPECT_TRUE(Mapped(kPrintQueueModuleName));
    EXPECT_TRUE(Mapped("libcups.so"));

    // Loaded once: a second look-up finds the module in place.
    EXPECT_FALSE(LookupPrintQueueAddressInModule("", address));
    EXPECT_EQ(address, "unchanged");
}

} // namespace
} // namespace orvante

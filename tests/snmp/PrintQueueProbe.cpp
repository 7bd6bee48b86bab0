// Looks up the address of the printer named on the command line as the pages do (registry,
// then print queue) and prints it, or "none".
#include "snmp/PrinterAddress.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: PrintQueueProbe PRINTER\n", stderr);
        return 2;
    }
    const orvante::FoundPrinterAddress found = orvante::FindPrinterAddress("", argv[1]);
    std::printf("%s\n", found.address.empty() ? "none" : found.address.c_str());
    return 0;
}

// The Settings page's rules on a record, checking against a scripted agent.
#include "snmp/widgets/logic/SettingsPageRules.h"

#include "model/DriverDefaults.h"
#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/ScopedRegistry.h"
#include "tests/snmp/FakeAgent.h"
#include "tests/snmp/SnmpdFixture.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvante {
namespace {

const std::string kPrinterKey = "System\\CurrentControlSet\\Control\\Print\\Printers\\Office Laser";
const std::string kPortKey =
    "System\\CurrentControlSet\\Control\\Print\\Monitors\\Talvik Port\\Ports\\NET1:";

const SnmpOid kInputBinOid{1, 3, 6, 1, 4, 1, 480, 1, 304, 1002, 1, 5};
const SnmpOid kFixedDiskOid{1, 3, 6, 1, 4, 1, 480, 1, 1, 1010, 0};

// The page's rules over the run's real printer communication, a scripted agent on
// 127.0.0.1 and a registry store of the test's own, in which the printer "Office Laser" is on
// a port whose address is the agent's.
class SettingsPageRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetText(kPrinterKey, "Port", "NET1:");
        SetLookedUpAddress("127.0.0.1");
        ApplyDriverDefaults(m_devMode);
        m_devMode.SetText(Field::dmDeviceName, "Office Laser");
        m_printer.SetAgentPort(m_agent.port());
        // What the status line showed when each query began.
        m_printer.SetBackgroundRunner([this](const std::function<void()>& work) {
            m_shownAtQuery.push_back(m_shown);
            work();
            return true;
        });
    }
    static void SetText(const std::string& path, const std::string& name, const std::string& text) {
        ASSERT_TRUE(test::SetRegistryText(path, name, text)) << path;
    }
    static void SetLookedUpAddress(const std::string& address) {
        SetText(kPortKey, "IPAddress", address);
    }

    // The rules as the page makes them when it is first shown.
    SettingsPageRules& MakeRules() {
        m_rules = std::make_unique<SettingsPageRules>(m_app);
        m_rules->SetStatusChangedHandler([this] { m_shown = m_rules->StatusText(); });
        return *m_rules;
    }
    int Queries() const { return m_printer.QueryCount(); }
    std::string LastCommunity() const {
        const std::vector<FakeAgent::Request> requests = m_agent.requests();
        return requests.empty() ? std::string() : requests.back().community;
    }
    // The agent stops answering these with an INTEGER.
    void Unanswered(std::vector<SnmpOid> oids) {
        const std::lock_guard lock(m_mutex);
        m_unanswered = std::move(oids);
    }

    CDriverUIApp m_app;
    DriverDevMode& m_devMode = m_app.WorkingRecord();
    PrinterCommunication& m_printer = m_app.Printer();
    std::string m_shown;
    std::vector<std::string> m_shownAtQuery;
    std::unique_ptr<SettingsPageRules> m_rules;

private:
    // Every object answers 1, except the unanswered ones, which get "noSuchName".
    std::vector<FakeAgent::Reply> Answer(const FakeAgent::Request& request) {
        const std::lock_guard lock(m_mutex);
        if (std::find(m_unanswered.begin(), m_unanswered.end(), request.name) !=
            m_unanswered.end()) {
            return {{FakeAgent::agentError(request, 2, 1)}};
        }
        return {{FakeAgent::answer(request, 1)}};
    }

    test::ScopedRegistry m_registry;
    std::mutex m_mutex;
    std::vector<SnmpOid> m_unanswered;
    FakeAgent m_agent{[this](const FakeAgent::Request& request, int) { return Answer(request); }};
};

TEST(SettingsStatusTextTest, EachStatusHasItsText) {
    EXPECT_EQ(SettingsStatusText(BidiChecking),
              "Checking bi-directional printer communication availability.");
    EXPECT_EQ(SettingsStatusText(BidiEstablished),
              "Bi-directional printer communication is established.");
    EXPECT_EQ(SettingsStatusText(BidiUnavailable),
              "Bi-directional printer communication is not available.");
}

TEST_F(SettingsPageRulesTest, FirstActivationLooksUpTheAddressShowsItAndChecksOnce) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();

    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(LastCommunity(), "vomble");
    // The look-up of the address and then the check ran in the background; the line said
    // "checking" before the check began, and the result after it.
    EXPECT_EQ(m_shownAtQuery,
              (std::vector<std::string>{"", std::string(SettingsStatusText(BidiChecking))}));
    EXPECT_EQ(m_shown, SettingsStatusText(BidiEstablished));
    EXPECT_EQ(rules.ShownAddress(), "127.0.0.1");
    // Shown, not stored: the driver keeps looking the address up.
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "");
    EXPECT_TRUE(rules.SetvaneEnabled());
}

TEST_F(SettingsPageRulesTest, ATypedAddressIsUsedWithoutALookup) {
    SetLookedUpAddress("no.such.printer.invalid");
    m_devMode.SetText(Field::dmPrinterAddress, "localhost");
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_EQ(rules.ShownAddress(), "localhost");
    EXPECT_EQ(rules.Status(), BidiEstablished);
}

TEST_F(SettingsPageRulesTest, ASecondActivationMakesNoCheck) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    rules.Activate();
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(m_shown, SettingsStatusText(BidiEstablished));
}

// A check made before the page was made (on the Consumables page) holds for the community
// and address it was made with, and for no other.
TEST_F(SettingsPageRulesTest, ACheckMadeBeforeThePageHoldsOnlyForItsCommunityAndAddress) {
    struct Case {
        const char* name;
        std::string community; // of the earlier check
        std::string address;
        bool checksAgain;
    };
    const Case cases[] = {
        {"the same community and address", "vomble", "127.0.0.1", false},
        {"another community, restored since", "public", "127.0.0.1", true},
        {"another address", "vomble", "localhost", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDriverUIApp app;
        app.WorkingRecord() = m_devMode;
        app.Printer().SetAgentPort(m_printer.AgentPort());
        app.WorkingRecord().SetText(Field::dmCommunity, c.community);
        EXPECT_EQ(app.CheckPrinterCommunication(c.address), BidiEstablished);
        app.WorkingRecord().SetText(Field::dmCommunity, "vomble"); // the driver defaults
        SettingsPageRules rules(app);
        rules.Activate();
        EXPECT_EQ(app.Printer().QueryCount(), c.checksAgain ? 2 : 1);
        EXPECT_EQ(app.Printer().CheckedCommunity(), "vomble");
        EXPECT_EQ(app.Printer().CheckedAgent(), "127.0.0.1");
        EXPECT_EQ(rules.Status(), BidiEstablished);
    }
}

TEST_F(SettingsPageRulesTest, AChangedCommunityChecksAtOnceAndNotAgainAfterComingBack) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_FALSE(rules.CommunityLeft("vomble")); // unchanged: nothing
    EXPECT_EQ(Queries(), 1);

    EXPECT_TRUE(rules.CommunityLeft("private"));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), "private");
    EXPECT_EQ(Queries(), 2);
    EXPECT_EQ(LastCommunity(), "private");
    EXPECT_EQ(m_shownAtQuery.back(), SettingsStatusText(BidiChecking));
    EXPECT_EQ(m_shown, SettingsStatusText(BidiEstablished));

    rules.Activate();
    EXPECT_EQ(Queries(), 2);
}

TEST_F(SettingsPageRulesTest, ACommunityChangedOnAnotherPageChecksOnActivation) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    m_devMode.SetText(Field::dmCommunity, "public"); // as the driver defaults would
    rules.Activate();
    EXPECT_EQ(Queries(), 2);
    EXPECT_EQ(LastCommunity(), "public");
}

TEST_F(SettingsPageRulesTest, AClearedCommunityAsksNothingAndIsUnavailable) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.CommunityLeft(""));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), "");
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(rules.Status(), BidiUnavailable);
    EXPECT_EQ(m_shown, SettingsStatusText(BidiUnavailable));
    EXPECT_FALSE(rules.SetvaneEnabled());
}

TEST_F(SettingsPageRulesTest, ALongCommunityIsCutTo31Characters) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    const std::string typed(40, 'c');
    EXPECT_TRUE(rules.CommunityLeft(typed));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), typed.substr(0, 31));
    EXPECT_EQ(LastCommunity(), typed.substr(0, 31));
}

TEST_F(SettingsPageRulesTest, LeavingALookedUpAddressStoresItAndChecksAgain) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.AddressLeft(rules.ShownAddress()));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "127.0.0.1");
    EXPECT_EQ(Queries(), 2);
    // Now the field shows the stored address: leaving it again changes nothing.
    EXPECT_FALSE(rules.AddressLeft(rules.ShownAddress()));
    EXPECT_EQ(Queries(), 2);
}

TEST_F(SettingsPageRulesTest, ATwentyCharacterAddressIsStoredAndCheckedAsItsFirst15) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    // The first 15 characters are 127.0.0.1 written out in full.
    EXPECT_TRUE(rules.AddressLeft("127.000.000.00112345"));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "127.000.000.001");
    EXPECT_EQ(rules.ShownAddress(), "127.000.000.001");
    EXPECT_EQ(Queries(), 2);
    EXPECT_EQ(rules.Status(), BidiEstablished);
    // The field shows the stored 15 characters, which no longer differ.
    EXPECT_FALSE(rules.AddressLeft(rules.ShownAddress()));
}

// The record holds 15 characters: a longer looked-up address is shown and checked whole, and
// leaving the field as it shows it stores nothing (its first 15 would name another printer)
// and checks nothing again.
TEST_F(SettingsPageRulesTest, ALookedUpAddressTooLongForTheRecordStaysLookedUp) {
    SetLookedUpAddress("127.000.000.0001"); // 16 characters, the agent's address
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_EQ(rules.ShownAddress(), "127.000.000.0001");
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(rules.Status(), BidiEstablished);
    EXPECT_FALSE(rules.AddressLeft(rules.ShownAddress()));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "");
    EXPECT_EQ(Queries(), 1);
    EXPECT_EQ(rules.Status(), BidiEstablished);
    // One that fits is stored as before.
    SetLookedUpAddress("127.0.00.01");
    rules.Activate();
    EXPECT_EQ(Queries(), 2); // the looked-up address changed
    EXPECT_TRUE(rules.AddressLeft(rules.ShownAddress()));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "127.0.00.01");
}

TEST_F(SettingsPageRulesTest, ClearingTheAddressGoesBackToTheLookup) {
    m_devMode.SetText(Field::dmPrinterAddress, "localhost");
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.AddressLeft(""));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "");
    EXPECT_EQ(rules.ShownAddress(), "127.0.0.1");
    EXPECT_EQ(Queries(), 2);
}

TEST_F(SettingsPageRulesTest, ALookedUpAddressThatChangedCountsAsAChange) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    SetLookedUpAddress("localhost"); // the port now names another address
    rules.Activate();
    EXPECT_EQ(Queries(), 2);
    EXPECT_EQ(rules.ShownAddress(), "localhost");
}

TEST_F(SettingsPageRulesTest, NoAddressFoundAsksNothingAndIsUnavailable) {
    SetText(kPrinterKey, "Port", "LPT1:"); // a local port: no monitor knows it
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_EQ(Queries(), 0);
    EXPECT_EQ(rules.ShownAddress(), "");
    EXPECT_EQ(m_shown, SettingsStatusText(BidiUnavailable));
    EXPECT_FALSE(rules.SetvaneEnabled());
}

// The print queue's supplies are the Consumables page's; two-way communication is the
// printer's alone.
TEST_F(SettingsPageRulesTest, AQueuesSuppliesLeaveTheCommunicationUnavailable) {
    PrintQueueSupplies queue;
    queue.queue = "Office_Laser";
    queue.markers = MakePrintQueueMarkers({}, {}, std::vector<std::string>{"opc"},
                                          std::vector<std::int32_t>{40});
    m_printer.SetQueueSuppliesLookup(
        [queue](const std::string&, PrinterCommunication::Clock::time_point) { return queue; });
    // A printer that refuses, and one without an address.
    m_printer.SetAgentPort(FreeLoopbackUdpPort());
    for (const bool withAddress : {true, false}) {
        if (!withAddress) {
            SetText(kPrinterKey, "Port", "LPT1:");
        }
        SettingsPageRules& rules = MakeRules();
        rules.Activate();
        EXPECT_EQ(m_printer.QueueSupplies(), queue);
        EXPECT_EQ(rules.Status(), BidiUnavailable);
        EXPECT_EQ(m_shown, SettingsStatusText(BidiUnavailable));
        EXPECT_FALSE(rules.SetvaneEnabled());
        EXPECT_FALSE(rules.Setvane());
        EXPECT_EQ(Queries(), 1);
    }
}

TEST_F(SettingsPageRulesTest, AccountingTextsAreCutTo63Characters) {
    SettingsPageRules& rules = MakeRules();
    const std::string typed(70, 'a');
    for (Field field : {Field::dmAuthor, Field::dmHost, Field::dmChargeNumber}) {
        rules.AccountingTextLeft(field, typed);
        EXPECT_EQ(m_devMode.GetText(field), typed.substr(0, 63));
    }
    rules.AccountingTextLeft(Field::dmHost, "");
    EXPECT_EQ(m_devMode.GetText(Field::dmHost), "");
    EXPECT_EQ(Queries(), 0);
}

TEST_F(SettingsPageRulesTest, PassingThroughAnAccountingFieldChangesNoByte) {
    SettingsPageRules& rules = MakeRules();
    // A stored text with bytes after its end, as another program may leave it.
    DriverDevMode::Bytes bytes = m_devMode.RawBytes();
    const FieldSpec& author = SpecOf(Field::dmAuthor);
    const std::string stored("Zoe\0left", 8);
    std::copy(stored.begin(), stored.end(), bytes.begin() + author.offset);
    m_devMode = DriverDevMode::FromBytes(bytes);
    rules.AccountingTextLeft(Field::dmAuthor, "Zoe");
    EXPECT_EQ(m_devMode.RawBytes(), bytes);
    rules.AccountingTextLeft(Field::dmAuthor, "Zoey");
    EXPECT_EQ(m_devMode.GetText(Field::dmAuthor), "Zoey");
}

struct SetvaneCase {
    bool inputBinAnswered;
    bool fixedDiskAnswered;
};

class SetvaneTest : public SettingsPageRulesTest,
                    public ::testing::WithParamInterface<SetvaneCase> {};

TEST_P(SetvaneTest, AnAnsweredRowMeansInstalled) {
    const SetvaneCase& c = GetParam();
    std::vector<SnmpOid> unanswered;
    if (!c.inputBinAnswered) {
        unanswered.push_back(kInputBinOid);
    }
    if (!c.fixedDiskAnswered) {
        unanswered.push_back(kFixedDiskOid);
    }
    Unanswered(unanswered);
    // The opposite of the expected bytes, so every byte must be written.
    m_devMode.SetInt(Field::dmHasOptionalInputBin, c.inputBinAnswered ? 0 : 1);
    m_devMode.SetInt(Field::dmHasFixedDisk, c.fixedDiskAnswered ? 0 : 1);
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.Setvane());
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasOptionalInputBin), c.inputBinAnswered ? 1 : 0);
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasFixedDisk), c.fixedDiskAnswered ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetvaneTest,
                         ::testing::Values(SetvaneCase{false, true}, SetvaneCase{true, false},
                                           SetvaneCase{true, true}, SetvaneCase{false, false}));

TEST_F(SettingsPageRulesTest, SetvaneDoesNothingWithoutEstablishedCommunication) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    ASSERT_TRUE(rules.CommunityLeft("")); // unavailable; the table keeps its answers
    EXPECT_FALSE(rules.Setvane());
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasOptionalInputBin), 0);
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasFixedDisk), 0);
}

TEST(PrinterOptionListsTest, EachOptionIsListedByItsByteInAlphabeticalOrder) {
    DriverDevMode devMode;
    PrinterOptionLists lists = ListPrinterOptions(devMode);
    ASSERT_EQ(lists.available.size(), 2u);
    EXPECT_EQ(lists.available[0]->label, "Fixed Disk Drive");
    EXPECT_EQ(lists.available[1]->label, "Optional Input Bin");
    EXPECT_TRUE(lists.installed.empty());

    // Any nonzero byte counts as set.
    devMode.SetInt(Field::dmHasOptionalInputBin, 2);
    lists = ListPrinterOptions(devMode);
    ASSERT_EQ(lists.installed.size(), 1u);
    EXPECT_EQ(lists.installed[0]->field, Field::dmHasOptionalInputBin);
    ASSERT_EQ(lists.available.size(), 1u);
    EXPECT_EQ(lists.available[0]->field, Field::dmHasFixedDisk);

    SetPrinterOptionInstalled(devMode, Field::dmHasFixedDisk, true);
    SetPrinterOptionInstalled(devMode, Field::dmHasOptionalInputBin, false);
    EXPECT_EQ(devMode.GetInt(Field::dmHasFixedDisk), 1);
    EXPECT_EQ(devMode.GetInt(Field::dmHasOptionalInputBin), 0);
}

TEST(SettingsAcceptFocusTest, OnlyInstalledOptionsAndTheEditsKeepTheFocus) {
    const std::pair<SettingsControl, bool> cases[] = {
        {SettingsControl::AccountingEdit, true},    {SettingsControl::CommunityEdit, true},
        {SettingsControl::AddressEdit, true},       {SettingsControl::InstalledOptions, true},
        {SettingsControl::AvailableOptions, false}, {SettingsControl::Other, false},
    };
    for (const auto& [control, keeps] : cases) {
        EXPECT_EQ(KeepsFocusOnAccept(control), keeps) << static_cast<int>(control);
    }
}

} // namespace
} // namespace orvante

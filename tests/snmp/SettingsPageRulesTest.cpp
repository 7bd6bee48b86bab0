// The Settings page's rules on a record, with a link that records each check and a
// lookup that records each question.
#include "snmp/SettingsPageRules.h"

#include "model/DriverDefaults.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orvante {
namespace {

class RecordingLink : public SettingsPrinterLink {
public:
    struct CheckCall {
        std::string community;
        std::string agent;
        BidiStatus statusShownBefore;
    };

    BidiStatus Status() const override { return m_status; }
    void SetStatus(BidiStatus status) override { m_status = status; }
    BidiStatus Check(const std::string& community, const std::string& agent) override {
        checks.push_back({community, agent, shownStatus});
        m_status = answer;
        return m_status;
    }
    std::int32_t RowValue(std::size_t row) const override {
        const auto found = rows.find(row);
        return found == rows.end() ? -1 : found->second;
    }

    BidiStatus answer = BidiEstablished;
    std::map<std::size_t, std::int32_t> rows;
    std::vector<CheckCall> checks;
    // What the page's status line shows, as the status handler last set it.
    BidiStatus shownStatus = BidiUnavailable;

private:
    BidiStatus m_status = BidiChecking;
};

class SettingsPageRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ApplyDriverDefaults(m_devMode);
        m_devMode.SetText(Field::dmDeviceName, "Office Laser");
    }

    // The rules as the page makes them when it is first shown.
    SettingsPageRules& MakeRules() {
        m_rules = std::make_unique<SettingsPageRules>(m_devMode, m_link,
                                                      [this](const std::string& printer) {
                                                          m_lookups.push_back(printer);
                                                          return m_lookedUp;
                                                      });
        m_rules->SetStatusChangedHandler([this] { m_link.shownStatus = m_rules->Status(); });
        return *m_rules;
    }

    DriverDevMode m_devMode;
    RecordingLink m_link;
    std::string m_lookedUp = "192.0.2.7";
    std::vector<std::string> m_lookups;
    std::unique_ptr<SettingsPageRules> m_rules;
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

    EXPECT_EQ(m_lookups, std::vector<std::string>{"Office Laser"});
    ASSERT_EQ(m_link.checks.size(), 1u);
    EXPECT_EQ(m_link.checks[0].community, "vomble");
    EXPECT_EQ(m_link.checks[0].agent, "192.0.2.7");
    // The line said "checking" before the check blocked, and the result after it.
    EXPECT_EQ(m_link.checks[0].statusShownBefore, BidiChecking);
    EXPECT_EQ(m_link.shownStatus, BidiEstablished);
    EXPECT_EQ(rules.RememberedAddress(), "192.0.2.7");
    EXPECT_EQ(rules.RememberedCommunity(), "vomble");
    // Shown, not stored: the driver keeps looking the address up.
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "");
    EXPECT_TRUE(rules.SetvaneEnabled());
}

TEST_F(SettingsPageRulesTest, ATypedAddressIsUsedWithoutALookup) {
    m_devMode.SetText(Field::dmPrinterAddress, "10.1.2.3");
    MakeRules().Activate();
    EXPECT_TRUE(m_lookups.empty());
    ASSERT_EQ(m_link.checks.size(), 1u);
    EXPECT_EQ(m_link.checks[0].agent, "10.1.2.3");
}

TEST_F(SettingsPageRulesTest, ASecondActivationMakesNoCheck) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    rules.PageLeft(rules.RememberedCommunity(), rules.RememberedAddress());
    rules.Activate();
    EXPECT_EQ(m_link.checks.size(), 1u);
    EXPECT_EQ(m_link.shownStatus, BidiEstablished);
}

TEST_F(SettingsPageRulesTest, AStatusSetElsewhereIsNotCheckedAgain) {
    m_link.SetStatus(BidiUnavailable); // the Consumables page checked first
    MakeRules().Activate();
    EXPECT_TRUE(m_link.checks.empty());
    EXPECT_EQ(m_link.shownStatus, BidiUnavailable);
}

TEST_F(SettingsPageRulesTest, AChangedCommunityChecksAtOnceAndNotAgainAfterComingBack) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_FALSE(rules.CommunityLeft("vomble")); // unchanged: nothing
    EXPECT_EQ(m_link.checks.size(), 1u);

    m_link.answer = BidiUnavailable;
    EXPECT_TRUE(rules.CommunityLeft("private"));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), "private");
    ASSERT_EQ(m_link.checks.size(), 2u);
    EXPECT_EQ(m_link.checks[1].community, "private");
    EXPECT_EQ(m_link.checks[1].statusShownBefore, BidiChecking);
    EXPECT_EQ(m_link.shownStatus, BidiUnavailable);
    EXPECT_FALSE(rules.SetvaneEnabled());

    rules.PageLeft("private", rules.RememberedAddress());
    rules.Activate();
    EXPECT_EQ(m_link.checks.size(), 2u);
}

TEST_F(SettingsPageRulesTest, ACommunityChangedOnAnotherPageChecksOnActivation) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    rules.PageLeft(rules.RememberedCommunity(), rules.RememberedAddress());
    m_devMode.SetText(Field::dmCommunity, "public"); // as the driver defaults would
    rules.Activate();
    ASSERT_EQ(m_link.checks.size(), 2u);
    EXPECT_EQ(m_link.checks[1].community, "public");
    EXPECT_EQ(rules.RememberedCommunity(), "public");
}

TEST_F(SettingsPageRulesTest, AClearedCommunityIsStoredAndPassedToTheCheck) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.CommunityLeft(""));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), "");
    ASSERT_EQ(m_link.checks.size(), 2u);
    EXPECT_EQ(m_link.checks[1].community, "");
}

TEST_F(SettingsPageRulesTest, ALongCommunityIsCutTo31Characters) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    const std::string typed(40, 'c');
    EXPECT_TRUE(rules.CommunityLeft(typed));
    EXPECT_EQ(m_devMode.GetText(Field::dmCommunity), typed.substr(0, 31));
    EXPECT_EQ(m_link.checks.back().community, typed.substr(0, 31));
}

TEST_F(SettingsPageRulesTest, LeavingALookedUpAddressStoresItAndChecksAgain) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.AddressLeft(rules.RememberedAddress()));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "192.0.2.7");
    EXPECT_EQ(m_link.checks.size(), 2u);
    EXPECT_EQ(m_lookups.size(), 1u);
    // Now the field shows the stored address: leaving it again changes nothing.
    EXPECT_FALSE(rules.AddressLeft(rules.RememberedAddress()));
    EXPECT_EQ(m_link.checks.size(), 2u);
}

TEST_F(SettingsPageRulesTest, ATwentyCharacterAddressIsStoredAndCheckedAsItsFirst15) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.AddressLeft("printer.example.org1"));
    EXPECT_EQ(m_devMode.GetText(Field::dmPrinterAddress), "printer.example");
    EXPECT_EQ(rules.RememberedAddress(), "printer.example");
    EXPECT_EQ(m_link.checks.back().agent, "printer.example");
    // The field shows the stored 15 characters, which no longer differ.
    EXPECT_FALSE(rules.AddressLeft(rules.RememberedAddress()));
}

TEST_F(SettingsPageRulesTest, ClearingTheAddressGoesBackToTheLookup) {
    m_devMode.SetText(Field::dmPrinterAddress, "10.1.2.3");
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.AddressLeft(""));
    EXPECT_EQ(m_lookups.size(), 1u);
    EXPECT_EQ(m_link.checks.back().agent, "192.0.2.7");
    EXPECT_EQ(rules.RememberedAddress(), "192.0.2.7");
}

TEST_F(SettingsPageRulesTest, ALookedUpAddressThatChangedCountsAsAChange) {
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    rules.PageLeft(rules.RememberedCommunity(), rules.RememberedAddress());
    m_lookedUp = "192.0.2.8"; // the port now names another printer
    rules.Activate();
    ASSERT_EQ(m_link.checks.size(), 2u);
    EXPECT_EQ(m_link.checks[1].agent, "192.0.2.8");
}

TEST_F(SettingsPageRulesTest, NoAddressFoundStillAsksTheCheckWhichReportsUnavailable) {
    m_lookedUp.clear();
    m_link.answer = BidiUnavailable;
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    ASSERT_EQ(m_link.checks.size(), 1u);
    EXPECT_EQ(m_link.checks[0].agent, "");
    EXPECT_EQ(rules.RememberedAddress(), "");
    EXPECT_FALSE(rules.SetvaneEnabled());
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
    EXPECT_TRUE(m_link.checks.empty());
}

struct SetvaneCase {
    std::int32_t row13;
    std::int32_t row14;
    std::uint8_t inputBin;
    std::uint8_t fixedDisk;
};

class SetvaneTest : public SettingsPageRulesTest,
                    public ::testing::WithParamInterface<SetvaneCase> {};

TEST_P(SetvaneTest, AnyIntegerAnswerMeansInstalled) {
    const SetvaneCase& c = GetParam();
    // The opposite of the expected bytes, so every byte must be written.
    m_devMode.SetInt(Field::dmHasOptionalInputBin, c.inputBin ? 0 : 1);
    m_devMode.SetInt(Field::dmHasFixedDisk, c.fixedDisk ? 0 : 1);
    m_link.rows = {{13, c.row13}, {14, c.row14}};
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
    EXPECT_TRUE(rules.Setvane());
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasOptionalInputBin), c.inputBin);
    EXPECT_EQ(m_devMode.GetInt(Field::dmHasFixedDisk), c.fixedDisk);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetvaneTest,
                         ::testing::Values(SetvaneCase{-1, 0, 0, 1}, SetvaneCase{7, -1, 1, 0},
                                           SetvaneCase{0, -5, 1, 1}, SetvaneCase{-1, -1, 0, 0}));

TEST_F(SettingsPageRulesTest, SetvaneDoesNothingWithoutEstablishedCommunication) {
    m_link.answer = BidiUnavailable;
    m_link.rows = {{13, 1}, {14, 1}};
    SettingsPageRules& rules = MakeRules();
    rules.Activate();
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

    SetPrinterOptionInstalled(devMode, *FindPrinterOption("Fixed Disk Drive"), true);
    SetPrinterOptionInstalled(devMode, *FindPrinterOption("Optional Input Bin"), false);
    EXPECT_EQ(devMode.GetInt(Field::dmHasFixedDisk), 1);
    EXPECT_EQ(devMode.GetInt(Field::dmHasOptionalInputBin), 0);
    EXPECT_EQ(FindPrinterOption("Fixed Disk"), nullptr);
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

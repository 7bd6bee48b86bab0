// The colour profile store on a temporary registry store: listing, loading only
// whole 13-byte binary values, saving with its messages and the overwrite
// question, deleting, a store file that is not one, and names as the store
// compares them.
#include "color/profiles/ColorProfileStore.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"
#include "tests/platform/registry/ScopedRegistry.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace orvante {
namespace {

// kKey copies kColorProfilesKey into a std::string so every helper below opens the same key that
// the profile functions under test read and write.
const std::string kKey(kColorProfilesKey);

// Bytes(13, 7) gives thirteen bytes of 7. A record built by RecordWithBlock(7) should be stored as
// exactly those bytes, which is how the tests compare a save with the raw store.
std::vector<std::uint8_t> Bytes(std::size_t count, std::uint8_t fill) {
    return std::vector<std::uint8_t>(count, fill);
}

// Store writes straight into the user's store and bypasses the profile code, so a test can plant
// values of any type, length or name. ASSERT_EQ in a void helper only returns from this helper on
// failure; the calling test goes on.
void Store(const std::string& name, RegType type, const std::vector<std::uint8_t>& data) {
    RegistryStore store;
    RegistryKey key;
    ASSERT_EQ(store.CreateKey(kKey, key), RegStatus::Success);
    ASSERT_EQ(key.SetValue(name, type, data), RegStatus::Success);
}

// Stored reads one value back without interpretation. A missing key and a missing value both give
// nullopt, so comparing the result with a RegValue fails instead of matching.
std::optional<RegValue> Stored(const std::string& name) {
    RegistryStore store;
    RegistryKey key;
    RegValue value;
    if (store.OpenKey(kKey, key) != RegStatus::Success ||
        key.ReadValue(name, value) != RegStatus::Success) {
        return std::nullopt;
    }
    return value;
}

// The stored names exactly as spelled.
std::vector<std::string> StoredNames() {
    RegistryStore store;
    RegistryKey key;
    std::vector<std::string> names;
    if (store.OpenKey(kKey, key) == RegStatus::Success) {
        std::string name;
        // Enumeration runs from index 0 and stops at the first index that does not return Success.
        // Unlike ListColorProfiles, nothing is filtered or sorted, so tests see the raw contents.
        for (std::uint32_t i = 0; key.EnumValue(i, name) == RegStatus::Success; ++i) {
            names.push_back(name);
        }
    }
    return names;
}

// KeyExists shows whether the profile key has been created. The tests use it to check that listing
// and loading never create the key.
bool KeyExists() {
    RegistryStore store;
    RegistryKey key;
    return store.OpenKey(kKey, key) == RegStatus::Success;
}

// A record whose block is recognisable.
DriverDevMode RecordWithBlock(std::uint8_t fill) {
    // The record keeps its other defaults; only its 13-byte colour block is set to fill. Saving it
    // should therefore store Bytes(13, fill), and loading into it can be detected by the fill
    // changing.
    DriverDevMode devMode;
    ColorConfigBlock block;
    block.fill(fill);
    SetColorConfig(devMode, block);
    return devMode;
}

// Answers the overwrite question and keeps every message shown.
struct Answers {
    // yes is what every overwrite question is answered with. Its default of true lets a save go
    // ahead unless a test sets it to false.
    bool yes = true;
    std::vector<ProfileMessage> questions;
    std::vector<ProfileMessage> warnings;

    // The first callback records the question and returns yes; the second records a warning. Both
    // capture this, so the Answers object must outlive every use of the returned prompts.
    ProfilePrompts Prompts() {
        return {[this](const ProfileMessage& question) {
                    questions.push_back(question);
                    return yes;
                },
                [this](const ProfileMessage& message) { warnings.push_back(message); }};
    }
};

class ColorProfileStoreTest : public ::testing::Test {
protected:
    test::ScopedRegistry m_registry;
};

// The block starts as 0xEE in all 13 bytes, so each expected row only matches if
// ApplyReadyMadeBlock writes every byte for setups 0 to kReadyMadeCount - 1.
TEST(ReadyMadeColorConfigs, TableAndApply) {
    const ColorConfigBlock expected[] = {
        {2, 4, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1}, {2, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
        {1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1}, {2, 4, 4, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
        {2, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1}, {1, 0, 0, 0, 1, 1, 2, 0, 0, 0, 1, 1, 1},
    };
    for (int setup = 0; setup < kReadyMadeCount; ++setup) {
        DriverDevMode devMode = RecordWithBlock(0xEE);
        EXPECT_TRUE(ApplyReadyMadeBlock(devMode, setup));
        EXPECT_EQ(ColorConfigOf(devMode), expected[setup]) << setup;
    }
    DriverDevMode devMode = RecordWithBlock(0xEE);
    // Both refusals return false, and the 0xEE block checked below shows that a refused setup
    // writes nothing.
    EXPECT_FALSE(ApplyReadyMadeBlock(devMode, kCustomColorSetup));
    EXPECT_FALSE(ApplyReadyMadeBlock(devMode, -1));
    ColorConfigBlock untouched;
    untouched.fill(0xEE);
    EXPECT_EQ(ColorConfigOf(devMode), untouched);
    // A value beyond the six and Custom has no rule: it counts as Automatic.
    EXPECT_EQ(EffectiveColorSetup(6), 6);
    EXPECT_EQ(EffectiveColorSetup(7), 0);
    EXPECT_EQ(EffectiveColorSetup(255), 0);
}

// On the first run, listing an absent key gives no names and no problem, and it does not create
// the key. The first save then creates the key, asks nothing, stores 13 bytes of 7 as Binary and
// writes the name into dmColorProfile.
TEST_F(ColorProfileStoreTest, FirstRunListsNothingAndTheFirstSaveCreatesTheKey) {
    const ProfileListing listing = ListColorProfiles();
    EXPECT_TRUE(listing.names.isEmpty());
    EXPECT_TRUE(listing.problem.isEmpty());
    EXPECT_FALSE(KeyExists()) << "listing only reads";

    DriverDevMode devMode = RecordWithBlock(7);
    Answers answers;
    // {} is the list of names the page already knows. With no key there is nothing to clash with,
    // so no question is expected.
    const ProfileSave saved = SaveColorProfile(devMode, "Photo", {}, answers.Prompts());
    EXPECT_EQ(saved.result, ProfileSaveResult::Saved);
    EXPECT_EQ(saved.name, "Photo");
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_TRUE(answers.warnings.empty());
    EXPECT_EQ(Stored("Photo"), (RegValue{RegType::Binary, Bytes(13, 7)}));
    EXPECT_EQ(ListColorProfiles().names, QStringList{"Photo"});
    EXPECT_EQ(devMode.GetText(Field::dmColorProfile), "Photo");
}

// Each name here is refused with exactly one warning captioned "Invalid Color Profile Name": an
// empty name, one led by a backslash, and a lone backslash.
TEST_F(ColorProfileStoreTest, InvalidNamesAreRefusedWithTheirMessage) {
    const struct {
        QString name;
        const char* message;
    } cases[] = {
        {"", kBlankProfileNameText},
        {"\\Photo", kBackslashProfileNameText},
        {"\\", kBackslashProfileNameText},
    };
    for (const auto& c : cases) {
        DriverDevMode devMode = RecordWithBlock(7);
        Answers answers;
        const ProfileSave saved = SaveColorProfile(devMode, c.name, {}, answers.Prompts());
        EXPECT_EQ(saved.result, ProfileSaveResult::Refused) << c.name.toStdString();
        ASSERT_EQ(answers.warnings.size(), 1u);
        EXPECT_EQ(answers.warnings[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(answers.warnings[0].caption, "Invalid Color Profile Name");
        // Refusing a name does not reset the record: dmColorProfile still holds the name that was
        // typed. Afterwards nothing at all has been stored.
        EXPECT_EQ(devMode.GetText(Field::dmColorProfile), c.name.toStdString());
    }
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(ColorProfileStoreTest, SavingOverANameInAnotherCaseAsksAndKeepsTheStoredSpelling) {
    // The body runs twice, answering yes and then no. Each pass gets its own ScopedRegistry, so
    // the first pass's save cannot leak into the second.
    for (const bool yes : {true, false}) {
        test::ScopedRegistry fresh;
        Store("Photo", RegType::Binary, Bytes(13, 1));
        DriverDevMode devMode = RecordWithBlock(9);
        Answers answers;
        answers.yes = yes;
        const ProfileSave saved =
            SaveColorProfile(devMode, "photo", ListColorProfiles().names, answers.Prompts());
        ASSERT_EQ(answers.questions.size(), 1u);
        EXPECT_EQ(answers.questions[0].text,
                  "Color Profile \"Photo\" already exists. Overwrite it?");
        EXPECT_EQ(answers.questions[0].caption, "Overwrite Color Profile?");
        EXPECT_EQ(saved.name, "Photo");
        // With either answer exactly one value, spelled "Photo", remains. A yes therefore
        // overwrites in place rather than adding a second value called "photo".
        EXPECT_EQ(StoredNames(), std::vector<std::string>{"Photo"});
        if (yes) {
            EXPECT_EQ(saved.result, ProfileSaveResult::Saved);
            EXPECT_EQ(Stored("Photo")->data, Bytes(13, 9));
            EXPECT_EQ(devMode.GetText(Field::dmColorProfile), "Photo");
        } else {
            // Declining keeps the old bytes of 1. Only the yes branch checks that the record's
            // name was set.
            EXPECT_EQ(saved.result, ProfileSaveResult::Declined);
            EXPECT_EQ(Stored("Photo")->data, Bytes(13, 1));
        }
    }
}

TEST_F(ColorProfileStoreTest, ANameSavedMeanwhileByAnotherRunIsAskedFor) {
    Store("Photo", RegType::Binary, Bytes(13, 1));
    DriverDevMode devMode = RecordWithBlock(9);
    Answers answers;
    answers.yes = false;
    // The page listed its names before the other run saved "Photo".
    const ProfileSave saved = SaveColorProfile(devMode, "PHOTO", {}, answers.Prompts());
    // The known-names list passed in is empty, yet the save still asks and matches "PHOTO" to the
    // stored "Photo". Answering no leaves the other run's bytes of 1.
    EXPECT_EQ(saved.result, ProfileSaveResult::Declined);
    EXPECT_EQ(answers.questions.size(), 1u);
    EXPECT_EQ(Stored("Photo")->data, Bytes(13, 1));
}

// "Ph" is compared as a whole name, not as a prefix of "Photo". So no question is asked and a
// second value is stored alongside the first.
TEST_F(ColorProfileStoreTest, APrefixOfAStoredNameIsANewName) {
    Store("Photo", RegType::Binary, Bytes(13, 1));
    DriverDevMode devMode = RecordWithBlock(9);
    Answers answers;
    const ProfileSave saved =
        SaveColorProfile(devMode, "Ph", ListColorProfiles().names, answers.Prompts());
    EXPECT_EQ(saved.result, ProfileSaveResult::Saved);
    EXPECT_TRUE(answers.questions.empty());
    // The listing returns both names, and the old value keeps its bytes of 1 while the new one
    // holds 9s.
    EXPECT_EQ(ListColorProfiles().names, (QStringList{"Ph", "Photo"}));
    EXPECT_EQ(Stored("Photo")->data, Bytes(13, 1));
    EXPECT_EQ(Stored("Ph")->data, Bytes(13, 9));
}

// Four values are planted: Binary of 13, 12 and 14 bytes, and an Sz value of 13 bytes. Only
// "Exact" loads, also under "EXACT". Every NotLoaded case must leave the 0xEE block as it was.
TEST_F(ColorProfileStoreTest, OnlyAWholeBinaryValueOf13BytesLoads) {
    Store("Exact", RegType::Binary, Bytes(13, 5));
    Store("Short", RegType::Binary, Bytes(12, 5));
    Store("Long", RegType::Binary, Bytes(14, 5));
    Store("Text", RegType::Sz, Bytes(13, 'a'));
    const struct {
        QString name;
        ProfileLoad result;
        std::uint8_t fill;
    } cases[] = {
        {"Exact", ProfileLoad::Loaded, 5},       {"EXACT", ProfileLoad::Loaded, 5},
        {"Short", ProfileLoad::NotLoaded, 0xEE}, {"Long", ProfileLoad::NotLoaded, 0xEE},
        {"Text", ProfileLoad::NotLoaded, 0xEE},  {"Missing", ProfileLoad::NotLoaded, 0xEE},
    };
    for (const auto& c : cases) {
        DriverDevMode devMode = RecordWithBlock(0xEE);
        // LoadColorProfile finds the value by the name held in the record, so the name is set on a
        // fresh record for each case.
        SetColorProfileName(devMode, c.name);
        EXPECT_EQ(LoadColorProfile(devMode), c.result) << c.name.toStdString();
        ColorConfigBlock expected;
        expected.fill(c.fill);
        EXPECT_EQ(ColorConfigOf(devMode), expected) << c.name.toStdString();
    }
    // Every one is listed all the same.
    EXPECT_EQ(ListColorProfiles().names, (QStringList{"Exact", "Long", "Short", "Text"}));
}

// The key's unnamed value is no profile: an empty name loads nothing, even when that value
// is a whole 13-byte block.
TEST_F(ColorProfileStoreTest, AnEmptyNameLoadsNothing) {
    // An empty name writes the key's unnamed value. The backslash-led value is planted too, to
    // show that such a name loads nothing even when it is stored.
    Store("", RegType::Binary, Bytes(13, 5));
    Store("\\Backslash", RegType::Binary, Bytes(13, 5));
    // QString() is the empty name. Neither name loads, and the empty listing below shows neither
    // is listed.
    for (const QString& name : {QString(), QStringLiteral("\\Backslash")}) {
        DriverDevMode devMode = RecordWithBlock(0xEE);
        SetColorProfileName(devMode, name);
        EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::NotLoaded) << name.toStdString();
        EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(0xEE)));
    }
    EXPECT_EQ(ListColorProfiles().names, QStringList());
}

// With no key at all, the result is NotLoaded rather than StoreUnavailable. The block is unchanged
// and the key is still not created afterwards.
TEST_F(ColorProfileStoreTest, LoadingFromAStoreWithoutTheKeyChangesNothing) {
    DriverDevMode devMode = RecordWithBlock(0xEE);
    SetColorProfileName(devMode, "Photo");
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::NotLoaded);
    EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(0xEE)));
    EXPECT_FALSE(KeyExists());
}

TEST_F(ColorProfileStoreTest, DeleteRemovesTheValueAndAMissingOneIsNoError) {
    Store("Photo", RegType::Binary, Bytes(13, 1));
    Store("Graphics", RegType::Binary, Bytes(13, 2));
    // "PHOTO" deletes "Photo", so delete matches names ignoring case; "Graphics" is untouched.
    // Deleting the now-missing name still reports deleted with empty failure text.
    EXPECT_TRUE(DeleteColorProfile("PHOTO").deleted);
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"Graphics"});
    const ProfileDelete missing = DeleteColorProfile("Photo");
    EXPECT_TRUE(missing.deleted);
    EXPECT_TRUE(missing.failure.text.isEmpty());
}

// Profiles the administrator keeps for every user: listed and loaded with the user's own,
// saved over only in the user's store, and not the user's to delete.
TEST_F(ColorProfileStoreTest, TheMachinesProfilesAreSharedAndOnlyTheAdministratorDeletesThem) {
    {
        // RegistryStore on SystemPath writes the machine store directly. The block ends the store
        // and key before any profile call runs.
        RegistryStore machine(RegistryStore::SystemPath());
        RegistryKey key;
        ASSERT_EQ(machine.CreateKey(kKey, key), RegStatus::Success);
        ASSERT_EQ(key.SetValue("Office", RegType::Binary, Bytes(13, 7)), RegStatus::Success);
        ASSERT_EQ(key.SetValue("Photo", RegType::Binary, Bytes(13, 8)), RegStatus::Success);
    }
    const std::string machineFile = RegistryStore::SystemPath().string();
    // The machine file's bytes are kept here so the last check can show that nothing done as the
    // user changed them.
    const std::string machineBefore = test::ReadFile(machineFile);
    // Before the user saved anything: listed, not the user's to delete, and no store of
    // theirs is made to say so.
    EXPECT_EQ(ListColorProfiles().names, QStringList({"Office", "Photo"}));
    EXPECT_FALSE(DeleteColorProfile("Office").deleted);
    // ORVANTE_REGISTRY holds the path of the user's store file. The refused delete must not create
    // that file.
    EXPECT_FALSE(std::filesystem::exists(std::getenv("ORVANTE_REGISTRY")));
    Store("Mine", RegType::Binary, Bytes(13, 1));
    // Once the user has a store, listing merges both stores into one sorted list.
    EXPECT_EQ(ListColorProfiles().names, QStringList({"Mine", "Office", "Photo"}));

    DriverDevMode devMode = RecordWithBlock(0);
    SetColorProfileName(devMode, "OFFICE");
    // "OFFICE" loads the machine's "Office" block of 7s, ignoring case just as a user profile
    // would.
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::Loaded);
    EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(7)));

    // Saving under a machine profile's name asks first, then keeps the user's own copy.
    Answers answers;
    devMode = RecordWithBlock(9);
    const ProfileSave saved =
        SaveColorProfile(devMode, "photo", ListColorProfiles().names, answers.Prompts());
    EXPECT_EQ(saved.result, ProfileSaveResult::Saved);
    // The save asks once and uses the machine's spelling "Photo". The reload below shows the copy
    // landed in the user's store.
    EXPECT_EQ(saved.name, "Photo");
    EXPECT_EQ(answers.questions.size(), 1u);
    SetColorProfileName(devMode, "Photo");
    // The block is reset to 0s so the next load has to write 9s. That shows the user's copy is
    // read before the machine's 8s.
    SetColorConfig(devMode, ColorConfigOf(RecordWithBlock(0)));
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::Loaded);
    EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(9)));
    // Although "Photo" now exists in both stores, it is listed once.
    EXPECT_EQ(ListColorProfiles().names, QStringList({"Mine", "Office", "Photo"}));

    const ProfileDelete refused = DeleteColorProfile("Office");
    EXPECT_FALSE(refused.deleted);
    // The refusal names the profile, mentions the administrator and includes the machine file's
    // path.
    EXPECT_TRUE(refused.failure.text.startsWith("Color profile \"Office\" could not be deleted: "))
        << refused.failure.text.toStdString();
    EXPECT_TRUE(refused.failure.text.contains("only the administrator"))
        << refused.failure.text.toStdString();
    EXPECT_TRUE(refused.failure.text.contains(QString::fromStdString(machineFile)));
    // Deleting the user's copy shows the administrator's again.
    EXPECT_TRUE(DeleteColorProfile("Photo").deleted);
    SetColorProfileName(devMode, "Photo");
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::Loaded);
    // With the user's copy gone, the machine's 8s load again and the list is unchanged.
    EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(8)));
    EXPECT_EQ(ListColorProfiles().names, QStringList({"Mine", "Office", "Photo"}));
    EXPECT_TRUE(test::ReadFile(machineFile) == machineBefore) << "a user changed the machine store";
}

// The user's store file holds plain text. Listing reports a problem naming the path, loading gives
// StoreUnavailable, saving fails with one warning and deleting fails. The last check shows the
// file's text was never overwritten.
TEST_F(ColorProfileStoreTest, AForeignStoreFileIsToldAndNeverWritten) {
    const std::string path = std::getenv("ORVANTE_REGISTRY");
    test::WriteFile(path, "not a registry store, just text\n");

    const ProfileListing listing = ListColorProfiles();
    EXPECT_TRUE(listing.names.isEmpty());
    EXPECT_TRUE(listing.problem.contains(QString::fromStdString(path)))
        << listing.problem.toStdString();
    // UnreadableProfilesMessage puts the user-facing prefix before the listing's problem text.
    EXPECT_TRUE(UnreadableProfilesMessage(listing.problem)
                    .startsWith("The color profiles cannot be read: "));

    DriverDevMode devMode = RecordWithBlock(3);
    SetColorProfileName(devMode, "Photo");
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::StoreUnavailable);

    Answers answers;
    const ProfileSave saved = SaveColorProfile(devMode, "Photo", {}, answers.Prompts());
    EXPECT_EQ(saved.result, ProfileSaveResult::Failed);
    ASSERT_EQ(answers.warnings.size(), 1u);
    EXPECT_TRUE(answers.warnings[0].text.startsWith("Color profile \"Photo\" could not be saved: "))
        << answers.warnings[0].text.toStdString();

    const ProfileDelete deleted = DeleteColorProfile("Photo");
    EXPECT_FALSE(deleted.deleted);
    EXPECT_TRUE(deleted.failure.text.startsWith("Color profile \"Photo\" could not be deleted: "));
    EXPECT_EQ(test::ReadFile(path), "not a registry store, just text\n");
}

// "Ä" and "ä" are saved without a question and listed as two names, so case is not folded for
// these letters. SameProfileName below confirms this, while still folding the ASCII letters in
// "PhotoÄ".
TEST_F(ColorProfileStoreTest, NamesDifferingInANonAsciiLetterAreTwoProfiles) {
    DriverDevMode devMode = RecordWithBlock(1);
    Answers answers;
    EXPECT_EQ(SaveColorProfile(devMode, QStringLiteral("Ä"), {}, answers.Prompts()).result,
              ProfileSaveResult::Saved);
    SetColorConfig(devMode, ColorConfigOf(RecordWithBlock(2)));
    EXPECT_EQ(
        SaveColorProfile(devMode, QStringLiteral("ä"), ListColorProfiles().names, answers.Prompts())
            .result,
        ProfileSaveResult::Saved);
    EXPECT_TRUE(answers.questions.empty());
    EXPECT_EQ(ListColorProfiles().names.size(), 2);
    // The record holds the name in its single-byte form, and loads the right one.
    EXPECT_EQ(devMode.GetText(Field::dmColorProfile), "\xE4");
    SetColorProfileName(devMode, QStringLiteral("Ä"));
    EXPECT_EQ(LoadColorProfile(devMode), ProfileLoad::Loaded);
    // Loading by "Ä" brings back the block of 1s, not the 2s saved under "ä".
    EXPECT_EQ(ColorConfigOf(devMode), ColorConfigOf(RecordWithBlock(1)));
    EXPECT_FALSE(SameProfileName(QStringLiteral("Ä"), QStringLiteral("ä")));
    EXPECT_TRUE(SameProfileName(QStringLiteral("PhotoÄ"), QStringLiteral("pHOTOÄ")));
}

TEST_F(ColorProfileStoreTest, NamesNoRecordCanCarryAreNotListed) {
    // 31 characters is the longest name listed. The 32-character name, the backslash-led name, the
    // empty name and the escaped byte string are all stored but left out, while "b" is kept.
    const std::string longest(31, 'x');
    for (const std::string& name : {longest, longest + "y", std::string("\\Photo"), std::string(),
                                    std::string("\xE2\x82\xAC"
                                                "uro"),
                                    std::string("b")}) {
        Store(name, RegType::Binary, Bytes(13, 1));
    }
    EXPECT_EQ(ListColorProfiles().names, (QStringList{"b", QString::fromStdString(longest)}));
}

TEST_F(ColorProfileStoreTest, ListingSortsWithoutRegardToCase) {
    for (const char* name : {"delta", "Alpha", "charlie", "Bravo"}) {
        Store(name, RegType::Binary, Bytes(13, 1));
    }
    // Names planted out of order come back in this order.
    EXPECT_EQ(ListColorProfiles().names, (QStringList{"Alpha", "Bravo", "charlie", "delta"}));
}

TEST_F(ColorProfileStoreTest, ARecordNameIsCutTo31Characters) {
    DriverDevMode devMode;
    // A 40-character name reads back as its first 31 characters, the same limit that decides which
    // stored names are listed.
    SetColorProfileName(devMode, QString(40, QLatin1Char('n')));
    EXPECT_EQ(ColorProfileName(devMode), QString(31, QLatin1Char('n')));
}

} // namespace
} // namespace orvante

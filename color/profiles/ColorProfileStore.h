#pragma once

#include "color/profiles/ColorConfigurations.h"
#include "model/DriverDevMode.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <string_view>

namespace orvante {

// Named colour configurations kept for every user of the machine: one binary
// value of exactly 13 bytes (a dmColorConfig block) per profile under one key of
// the registry store (the user's store over the machine store, as RegistryStore
// finds them). Every operation opens the store and the key and closes them again.
//
// Names compare as the store compares them: ASCII letters without regard to
// case, every other character as it is ("Ä" and "ä" are two names). A name
// travels in dmColorProfile as single-byte Latin-1 text of at most 31
// characters, and is stored as UTF-8.

// The key below HKEY_LOCAL_MACHINE.
inline constexpr std::string_view kColorProfilesKey =
    "System\\CurrentControlSet\\Control\\Print\\ORVANTE\\Color Profiles";
// The most characters a profile name has (dmColorProfile with its NUL).
inline constexpr int kColorProfileNameChars = 31;

// A message to show, with its caption.
struct ProfileMessage {
    QString text;
    QString caption;
};

// The store's names as a list shows them: alphabetical, letter case ignored.
// Names no record can carry (empty, over 31 characters, beginning with a
// backslash, or with a character outside Latin-1) are left out, since cut or
// converted into dmColorProfile they would load or delete another profile.
// problem is empty unless the store could not be read; a missing store or key
// lists nothing and is no problem.
struct ProfileListing {
    QStringList names;
    QString problem;
};
ProfileListing ListColorProfiles();

// Whether a name found in the store can be listed (see ProfileListing).
bool IsListableProfileName(const QString& name);

// The name dmColorProfile holds, and a name stored into it (cut to 31
// characters; a character outside Latin-1 becomes '?').
QString ColorProfileName(const DriverDevMode& devMode);
void SetColorProfileName(DriverDevMode& devMode, const QString& name);

// Names as the store compares them.
bool SameProfileName(const QString& a, const QString& b);
// The position of the entry naming the same profile as name, or -1.
qsizetype FindProfileName(const QStringList& names, const QString& name);

enum class ProfileLoad {
    Loaded,          // the 13 bytes are in dmColorConfig
    NotLoaded,       // no such value, or not binary, or not 13 bytes: the block is unchanged
    StoreUnavailable // the store could not be read: the block is unchanged
};
// Loads the profile dmColorProfile names into dmColorConfig. Callers refresh
// what they show unless the store was unavailable. A name no list shows (an
// empty one above all, which would name the key's unnamed value) loads nothing.
ProfileLoad LoadColorProfile(DriverDevMode& devMode);

// The user's answers a save may need, and its messages (warning icon).
struct ProfilePrompts {
    // The overwrite question with Yes and No (question icon); true for Yes.
    std::function<bool(const ProfileMessage& question)> askOverwrite;
    std::function<void(const ProfileMessage& message)> warn;
};

enum class ProfileSaveResult {
    Refused,  // a blank name or one beginning with a backslash: told, nothing written
    Declined, // the name exists and the user did not answer Yes: nothing written
    Saved,    // written; name is the spelling to list and select
    Failed,   // the store refused: told, nothing written
};
struct ProfileSave {
    ProfileSaveResult result = ProfileSaveResult::Refused;
    QString name;
};
// Saves dmColorConfig under fieldName (the Name field's text), as the Color
// page's "&Save" does: the name goes into dmColorProfile first; a name the
// listed entries or the store already hold (another run may have saved it)
// asks before it is replaced, and keeps its stored spelling, which then is
// dmColorProfile too.
ProfileSave SaveColorProfile(DriverDevMode& devMode, const QString& fieldName,
                             const QStringList& listed, const ProfilePrompts& prompts);

// Deletes the named profile; a missing one is no error. When the store
// refuses, deleted is false and failure is the message to show.
struct ProfileDelete {
    bool deleted = false;
    ProfileMessage failure;
};
ProfileDelete DeleteColorProfile(const QString& name);

// The messages and captions of the store's operations.
inline constexpr const char* kInvalidProfileNameCaption =
    QT_TRANSLATE_NOOP("ColorProfiles", "Invalid Color Profile Name");
inline constexpr const char* kBlankProfileNameText =
    QT_TRANSLATE_NOOP("ColorProfiles", "Blank color profile names cannot be saved.");
inline constexpr const char* kBackslashProfileNameText = QT_TRANSLATE_NOOP(
    "ColorProfiles", "Color profile names that begin with a backslash (\\) cannot be saved.");
inline constexpr const char* kOverwriteProfileCaption =
    QT_TRANSLATE_NOOP("ColorProfiles", "Overwrite Color Profile?");
inline constexpr const char* kProfileStoreCaption =
    QT_TRANSLATE_NOOP("orvante::CDriverSheet", "ORVANTE Printer Driver");
// The overwrite question for a name.
QString OverwriteProfileQuestion(const QString& name);
// The message shown when the store could not be read to list the profiles.
QString UnreadableProfilesMessage(const QString& problem);

} // namespace orvante

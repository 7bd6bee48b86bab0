/*
 * Keeps named colour configurations as 13-byte binary values under one registry key and ties them
 * to the record's dmColorProfile and dmColorConfig fields. Listing reads every value name and
 * drops names a record could not carry. Loading copies the value named by dmColorProfile into
 * dmColorConfig. Saving writes dmColorConfig under a name, asking before an overwrite through
 * caller-supplied prompts. Each operation builds its own RegistryStore, and names are matched with
 * Folded, which lowers ASCII letters only, so lookups agree with the store's comparison.
 */
#include "color/profiles/ColorProfileStore.h"

#include "platform/registry/RegistryKey.h"
#include "platform/registry/RegistryStore.h"

#include <QCoreApplication>
#include <algorithm>
#include <string>

namespace orvante {
namespace {

// QString::toStdString gives UTF-8, which is how names are stored.
std::string StoreName(const QString& name) {
    return name.toStdString();
}

// Decodes a stored name from UTF-8.
QString FromStore(const std::string& name) {
    return QString::fromStdString(name);
}

// Why a store operation failed, in a few words.
QString Problem(const RegistryStore& store, RegStatus status) {
    // Gives the short reason placed after a colon in the save, delete and listing messages; an
    // unrecognised status shows its number.
    switch (status) {
    case RegStatus::StoreUnavailable:
        return QString::fromStdString(store.Problem());
    case RegStatus::AccessDenied: // a profile only the machine store holds
        // An empty store problem gets a generic read-only text, so the message never ends in an
        // empty reason.
        return store.Problem().empty()
                   ? QCoreApplication::translate("ColorProfiles", "the registry store is read-only")
                   : QString::fromStdString(store.Problem());
    case RegStatus::InvalidParameter:
        return QCoreApplication::translate("ColorProfiles",
                                           "the name is not valid in the registry store");
    case RegStatus::KeyDeleted:
        return QCoreApplication::translate("ColorProfiles",
                                           "the color profiles were deleted meanwhile");
    default:
        return QCoreApplication::translate("ColorProfiles", "registry error %1")
            .arg(static_cast<int>(status));
    }
}

// Every value name of the key, as stored; FileNotFound is a missing key.
RegStatus ReadNames(RegistryStore& store, std::vector<std::string>& names) {
    RegistryKey key;
    RegStatus status = store.OpenKey(kColorProfilesKey, key);
    if (status != RegStatus::Success) {
        return status;
    }
    std::string name;
    // Asks for index 0, 1, 2 and so on until EnumValue fails. NoMoreItems is the normal end and
    // becomes Success; any other failure is returned with the names read so far.
    for (std::uint32_t index = 0; (status = key.EnumValue(index, name)) == RegStatus::Success;
         ++index) {
        names.push_back(name);
    }
    return status == RegStatus::NoMoreItems ? RegStatus::Success : status;
}

bool IsLatin1(const QString& text) {
    // Each character must fit in one byte so that the name passes through the Latin-1 record field
    // unchanged.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
}

// The store folds ASCII letters only.
QString Folded(const QString& name) {
    QString folded = name;
    for (QChar& c : folded) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            // Example: 'Q' (0x51) becomes 'q' (0x71), while 'Ä' stays as it is, so "Ä" and "ä"
            // remain different names.
            c = QChar(c.unicode() + ('a' - 'A'));
        }
    }
    return folded;
}

} // namespace

bool IsListableProfileName(const QString& name) {
    // A name over 31 characters would be cut in the record and then name another value, so it is
    // left out.
    return !name.isEmpty() && name.size() <= kColorProfileNameChars &&
           !name.startsWith(QLatin1Char('\\')) && IsLatin1(name);
}

ProfileListing ListColorProfiles() {
    ProfileListing listing;
    RegistryStore store;
    std::vector<std::string> names;
    const RegStatus status = ReadNames(store, names);
    // A missing key means no profile was ever saved: empty names and an empty problem.
    if (status == RegStatus::FileNotFound) {
        return listing;
    }
    if (status != RegStatus::Success) {
        listing.problem = Problem(store, status);
        return listing;
    }
    listing.names.reserve(static_cast<qsizetype>(names.size()));
    for (const std::string& stored : names) {
        QString name = FromStore(stored);
        if (IsListableProfileName(name)) {
            listing.names.append(std::move(name));
        }
    }
    // Stable, so names that compare equal without regard to case, such as "Photo" and "photo",
    // keep the store's order.
    std::stable_sort(listing.names.begin(), listing.names.end(),
                     [](const QString& a, const QString& b) {
                         return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                     });
    return listing;
}

QString ColorProfileName(const DriverDevMode& devMode) {
    // Each byte of the field becomes one Latin-1 character.
    return QString::fromLatin1(devMode.GetText(Field::dmColorProfile));
}

void SetColorProfileName(DriverDevMode& devMode, const QString& name) {
    // Cut to 31 characters before conversion so that the text and its NUL fit the field.
    devMode.SetText(Field::dmColorProfile,
                    name.left(kColorProfileNameChars).toLatin1().toStdString());
}

bool SameProfileName(const QString& a, const QString& b) {
    // Equal when only ASCII letter case differs: "Blue" matches "BLUE" but not "Blüe".
    return a.size() == b.size() && Folded(a) == Folded(b);
}

qsizetype FindProfileName(const QStringList& names, const QString& name) {
    // Folds the sought name once and each entry as it is reached; the first match wins, so
    // duplicates return the lower index.
    const QString folded = Folded(name);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].size() == name.size() && Folded(names[i]) == folded) {
            return i;
        }
    }
    return -1;
}

ProfileLoad LoadColorProfile(DriverDevMode& devMode) {
    // An empty name would read the key's unnamed value, which is no profile.
    if (!IsListableProfileName(ColorProfileName(devMode))) {
        return ProfileLoad::NotLoaded;
    }
    RegistryStore store;
    RegistryKey key;
    RegStatus status = store.OpenKey(kColorProfilesKey, key);
    // StoreUnavailable is reported on its own so callers keep what they show; any other open
    // failure, such as a missing key, counts as NotLoaded.
    if (status == RegStatus::StoreUnavailable) {
        return ProfileLoad::StoreUnavailable;
    }
    if (status != RegStatus::Success) {
        return ProfileLoad::NotLoaded;
    }
    // Read into a buffer of its own: the block changes only when all 13 bytes came.
    ColorConfigBlock block{};
    RegType type = RegType::Binary;
    std::size_t size = 0;
    status = key.QueryValue(StoreName(ColorProfileName(devMode)), block, &type, &size);
    if (status == RegStatus::StoreUnavailable) {
        return ProfileLoad::StoreUnavailable;
    }
    // A value of another type, or of any size but 13, is ignored and dmColorConfig stays as it
    // was.
    if (status != RegStatus::Success || type != RegType::Binary || size != block.size()) {
        return ProfileLoad::NotLoaded;
    }
    SetColorConfig(devMode, block);
    return ProfileLoad::Loaded;
}

QString OverwriteProfileQuestion(const QString& name) {
    return QCoreApplication::translate("ColorProfiles",
                                       "Color Profile \"%1\" already exists. Overwrite it?")
        .arg(name);
}

QString UnreadableProfilesMessage(const QString& problem) {
    return QCoreApplication::translate("ColorProfiles", "The color profiles cannot be read: %1.")
        .arg(problem);
}

ProfileSave SaveColorProfile(DriverDevMode& devMode, const QString& fieldName,
                             const QStringList& listed, const ProfilePrompts& prompts) {
    const QString invalidCaption =
        QCoreApplication::translate("ColorProfiles", kInvalidProfileNameCaption);
    // Written before the checks, so the record carries the name even when the save is refused or
    // declined. Reading it back applies the cut and the conversion: a 40-character text is saved
    // under its first 31 characters.
    SetColorProfileName(devMode, fieldName);
    // What the record holds is what later loads and deletes: save under that.
    QString name = ColorProfileName(devMode);
    if (name.isEmpty()) {
        prompts.warn(
            {QCoreApplication::translate("ColorProfiles", kBlankProfileNameText), invalidCaption});
        return {ProfileSaveResult::Refused, {}};
    }
    if (name.startsWith(QLatin1Char('\\'))) {
        prompts.warn({QCoreApplication::translate("ColorProfiles", kBackslashProfileNameText),
                      invalidCaption});
        return {ProfileSaveResult::Refused, {}};
    }

    RegistryStore store;
    // The list may be older than the store: another run may have saved the name since.
    QString existing;
    // The listed names are searched first. The store is read only when they lack the name, and a
    // store that cannot be read there counts as holding no such name.
    if (const qsizetype entry = FindProfileName(listed, name); entry >= 0) {
        existing = listed[entry];
    } else {
        std::vector<std::string> stored;
        if (ReadNames(store, stored) == RegStatus::Success) {
            const QStringList storedNames = [&] {
                QStringList names;
                for (const std::string& one : stored) {
                    names.append(FromStore(one));
                }
                return names;
            }();
            if (const qsizetype found = FindProfileName(storedNames, name); found >= 0) {
                existing = storedNames[found];
            }
        }
    }
    if (!existing.isEmpty()) {
        if (!prompts.askOverwrite(
                {OverwriteProfileQuestion(existing),
                 QCoreApplication::translate("ColorProfiles", kOverwriteProfileCaption)})) {
            return {ProfileSaveResult::Declined, existing};
        }
        // The stored spelling replaces the typed one: "blue" typed over an existing "Blue" writes
        // to "Blue", and dmColorProfile becomes "Blue".
        name = existing;
        SetColorProfileName(devMode, name);
    }

    // Read after the prompts, so the block saved is the record's block at the moment of writing.
    const ColorConfigBlock block = ColorConfigOf(devMode);
    RegistryKey key;
    // CreateKey lets the first save make the key as well.
    RegStatus status = store.CreateKey(kColorProfilesKey, key);
    if (status == RegStatus::Success) {
        status = key.SetValue(StoreName(name), RegType::Binary, block);
    }
    if (status != RegStatus::Success) {
        prompts.warn({QCoreApplication::translate("ColorProfiles",
                                                  "Color profile \"%1\" could not be saved: %2.")
                          .arg(name, Problem(store, status)),
                      QCoreApplication::translate("orvante::CDriverSheet", kProfileStoreCaption)});
        return {ProfileSaveResult::Failed, name};
    }
    return {ProfileSaveResult::Saved, name};
}

ProfileDelete DeleteColorProfile(const QString& name) {
    RegistryStore store;
    const RegStatus status = store.DeleteValue(kColorProfilesKey, StoreName(name));
    // A value that is already gone counts as deleted.
    if (status == RegStatus::Success || status == RegStatus::FileNotFound) {
        return {true, {}};
    }
    return {false,
            {QCoreApplication::translate("ColorProfiles",
                                         "Color profile \"%1\" could not be deleted: %2.")
                 .arg(name, Problem(store, status)),
             QCoreApplication::translate("orvante::CDriverSheet", kProfileStoreCaption)}};
}

} // namespace orvante

#pragma once

#include "model/DriverDevMode.h"

#include <functional>
#include <string>
#include <vector>

namespace orvante {

class RegistryStore;

// The Job page's watermark list and its rules on the record's watermark block.
class JobWatermark {
public:
    JobWatermark(RegistryStore& store, DriverDevMode& devMode)
        : m_store(store), m_devMode(devMode) {}

    // The list's names, refilled from the store.
    const std::vector<std::string>& Names() const { return m_names; }
    void Refill();
    // The entry that reads exactly as the record's name, or -1.
    int RecordEntry() const;
    int NoneEntry() const;

    // Activation: refills the list, loads the named profile (or the page's
    // defaults), and says which entry to select. A name the list lacks
    // switches the watermark off and shows "None".
    int Activate();
    // The user chose the entry at `index` (-1: nothing selected); returns the
    // entry to show.
    int Choose(int index);
    // "Edit": runs the Edit Watermark dialog (which puts the block back itself
    // when cancelled), then refills the list, as the dialog may have added or
    // deleted profiles, and returns the record's entry, or "None" with the
    // watermark off. The user's First Page Only stays while the dialog ends on
    // the same watermark: the dialog reloads the profile's own.
    int Edit(const std::function<void()>& runDialog);

    bool On() const;

private:
    // Loads name's profile, or the page's defaults when it cannot be read.
    void Load(const std::string& name);

    RegistryStore& m_store;
    DriverDevMode& m_devMode;
    std::vector<std::string> m_names;
};

} // namespace orvante

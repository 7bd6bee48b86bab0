/*
 * Builds the Quick Color Setup entries and maps the user's choice back onto the record's colour
 * fields. Fill rebuilds the whole list, resets the temporary and removed markers, and picks the
 * selection. Choose writes dmColorSetup first, then applies either the ready-made block or the
 * named profile. It removes the temporary entry once the user moves off it. Insert is the only
 * path by which profile names enter, placed by SortedPosition over the current labels.
 */
#include "job/logic/QuickColorList.h"

#include "color/profiles/ColorConfigurations.h"
#include "color/profiles/ColorProfileStore.h"
#include "job/logic/JobPageLogic.h"
#include "sheet/ChoiceTable.h"

#include <QCoreApplication>
#include <algorithm>

namespace orvante {

int QuickColorList::Insert(const QString& text, int value) {
    QStringList labels;
    for (const Entry& entry : m_entries) {
        labels << entry.text;
    }
    const int at = choice_rules::SortedPosition(labels, text);
    m_entries.insert(at, {text, value});
    return at;
}

void QuickColorList::Fill(const DriverDevMode& devMode, const QStringList& profileNames) {
    m_entries.clear();
    m_temporary = -1;
    m_removed = -1;
    for (const Choice* row = kQuickColorChoices; row->label; ++row) {
        m_entries.append({QCoreApplication::translate("Choice", row->label), row->value});
    }
    for (const QString& name : profileNames) {
        Insert(name, kColorSetupProfile);
    }
    const int setup = static_cast<int>(devMode.GetInt(Field::dmColorSetup));
    if (setup != kColorSetupProfile) {
        QList<int> values;
        for (const Entry& entry : m_entries) {
            values << entry.value;
        }
        // std::max turns a negative position from FirstWithValue into the first entry.
        m_selected = std::max(0, choice_rules::FirstWithValue(values, setup));
        return;
    }
    const QString profile = ColorProfileName(devMode);
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].value == kColorSetupProfile && m_entries[i].text == profile) {
            m_selected = static_cast<int>(i);
            return;
        }
    }
    // The record names a profile the store does not list, so that profile gets a temporary entry
    // at its sorted place, which is selected.
    m_temporary = Insert(profile, kColorSetupProfile);
    m_selected = m_temporary;
}

void QuickColorList::Choose(int index, DriverDevMode& devMode) {
    m_removed = -1;
    if (index < 0 || index >= m_entries.size()) {
        return;
    }
    const Entry chosen = m_entries[index];
    devMode.SetInt(Field::dmColorSetup, chosen.value);
    const bool onTemporary = index == m_temporary;
    if (m_temporary >= 0 && !onTemporary) {
        m_entries.removeAt(m_temporary);
        m_removed = m_temporary;
        // With the temporary entry at 3, choosing entry 5 removes it: Removed() reads 3 and
        // Selected() 4.
        if (index > m_temporary) {
            --index;
        }
        m_temporary = -1;
    }
    m_selected = index;
    if (chosen.value != kColorSetupProfile) {
        ApplyReadyMadeBlock(devMode, chosen.value);
        return;
    }
    // The temporary entry already carries the record's own profile name, so nothing is loaded.
    if (onTemporary) {
        return;
    }
    SetColorProfileName(devMode, chosen.text);
    LoadColorProfile(devMode);
}

} // namespace orvante

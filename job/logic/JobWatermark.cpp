/*
 * Keeps the Job page's watermark list in step with the stored profiles and applies the page's
 * rules to the record's watermark block. RecordEntry and NoneEntry search m_names, so they only
 * mean something after Refill. Activate, Choose and Edit each return the entry the page should
 * select. They switch dmWatermarkOn off whenever that entry is "None" or the record's name is not
 * listed. Load is where a profile or the page's defaults reach the record.
 */
#include "job/logic/JobWatermark.h"

#include "job/logic/WatermarkProfiles.h"

#include <algorithm>

namespace orvante {

void JobWatermark::Refill() {
    m_names = ListWatermarkProfiles(m_store);
}

int JobWatermark::RecordEntry() const {
    // An exact, case-sensitive comparison: a name that differs only in letter case is not found.
    const std::string name = m_devMode.GetText(Field::dmWatermarkName);
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    return found == m_names.end() ? -1 : static_cast<int>(found - m_names.begin());
}

int JobWatermark::NoneEntry() const {
    const auto found = std::find(m_names.begin(), m_names.end(), kNoWatermarkName);
    return found == m_names.end() ? -1 : static_cast<int>(found - m_names.begin());
}

bool JobWatermark::On() const {
    return m_devMode.GetInt(Field::dmWatermarkOn) == 1;
}

void JobWatermark::Load(const std::string& name) {
    // The user's First Page Only stays while the same watermark is chosen again
    // (focus loss, Edit, the next visit); only another watermark brings its own.
    const bool same = m_devMode.GetText(Field::dmWatermarkName) == name;
    const std::int64_t firstPageOnly = m_devMode.GetInt(Field::dmWatermarkFirstPageOnly);
    // If the profile cannot be read, the record still takes the name. The defaults are told
    // whether the list holds that name.
    if (!LoadWatermarkProfile(m_store, m_devMode, name)) {
        m_devMode.SetText(Field::dmWatermarkName, name);
        ApplyWatermarkDefaults(m_devMode, WatermarkFontNames::JobPage, RecordEntry() >= 0);
    }
    if (same) {
        m_devMode.SetInt(Field::dmWatermarkFirstPageOnly, firstPageOnly);
    }
}

int JobWatermark::Activate() {
    Refill();
    const int entry = RecordEntry();
    // A record name the list lacks turns the watermark off. The returned entry is -1 when the list
    // has no "None" either.
    if (entry < 0) {
        m_devMode.SetInt(Field::dmWatermarkOn, 0);
        return NoneEntry();
    }
    // The name is copied out of the list before Load writes to the record.
    const std::string name = m_names[static_cast<std::size_t>(entry)];
    Load(name);
    m_devMode.SetInt(Field::dmWatermarkOn, name == kNoWatermarkName ? 0 : 1);
    return entry;
}

int JobWatermark::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(m_names.size())) {
        m_devMode.SetInt(Field::dmWatermarkOn, 0);
        return NoneEntry();
    }
    const std::string name = m_names[static_cast<std::size_t>(index)];
    // "None" loads no profile: the name is written, printing stops and the text is emptied.
    if (name == kNoWatermarkName) {
        m_devMode.SetText(Field::dmWatermarkName, name);
        m_devMode.SetInt(Field::dmWatermarkOn, 0);
        m_devMode.SetText(Field::dmWatermarkText, "");
        return index;
    }
    Load(name);
    // A chosen watermark prints, whatever a stored profile said: the next visit
    // would switch it on anyway.
    m_devMode.SetInt(Field::dmWatermarkOn, 1);
    BuildWatermarkFontName(m_devMode, WatermarkFontNames::JobPage);
    return index;
}

int JobWatermark::Edit(const std::function<void()>& runDialog) {
    const std::string name = m_devMode.GetText(Field::dmWatermarkName);
    const std::int64_t firstPageOnly = m_devMode.GetInt(Field::dmWatermarkFirstPageOnly);
    runDialog();
    // The dialog may have ended on another watermark. Only when the name is unchanged does the
    // First Page Only from before the dialog go back.
    if (m_devMode.GetText(Field::dmWatermarkName) == name) {
        m_devMode.SetInt(Field::dmWatermarkFirstPageOnly, firstPageOnly);
    }
    Refill();
    const int entry = RecordEntry();
    if (entry >= 0) {
        return entry;
    }
    m_devMode.SetInt(Field::dmWatermarkOn, 0);
    return NoneEntry();
}

} // namespace orvante

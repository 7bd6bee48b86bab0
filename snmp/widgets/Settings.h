#pragma once

#include "sheet/DriverPage.h"
#include "snmp/widgets/logic/SettingsPageRules.h"

#include <memory>

class QListWidget;

namespace Ui {
class Settings;
}

namespace orvante {

// The "Settings" tab: accounting data, the printer's installed options and how the printer
// is reached. A text field is stored when it loses the focus; the community and the address
// are then checked with the printer at once.
class CSettings : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CSettings";

    explicit CSettings(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CSettings() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;
    void OnCommitField(QWidget* focus) override;
    // The focus-loss handler of the five edits.
    void OnFieldLeft(QWidget* edit) override;

private:
    // The address, the status line and "&Setvane" as the last check left them, painted at
    // once: a check may be about to block the event loop.
    void ShowCheckState();
    void FillOptionLists();
    void OptionSelected(QListWidget* list);
    void MoveSelectedOption(QListWidget* from, bool install);
    void Setvane();

    std::unique_ptr<Ui::Settings> m_ui;
    SettingsPageRules m_rules;
};

} // namespace orvante

#pragma once

#include "sheet/DriverPage.h"

#include <memory>

namespace Ui {
class AboutPg;
}

namespace orvante {

// The last tab: which releases are in use, and the reset to the driver's
// defaults. It shows no record field, so it has no refresh and no Undo.
class CAboutPg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CAboutPg";

    explicit CAboutPg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CAboutPg() override;

    bool ShowsLogo() const override { return false; }

protected:
    void OnCreate() override;

private:
    std::unique_ptr<Ui::AboutPg> m_ui;
};

} // namespace orvante

#pragma once

#include "sheet/DriverPage.h"

#include <array>
#include <cstddef>
#include <memory>

class QLabel;
class QProgressBar;

namespace Ui {
class ConsumePg;
}

namespace orvante {

// The Consumables tab: the printer's supplies and maintenance counters as ten gauges, read
// over the network, or from the printer's print queue when the printer gives no SNMP answer
// (a line under the gauges then says so). It edits nothing. Each activation and "&Refresh"
// runs the check when the printer has not been checked since the community or address
// changed, then redraws the gauges from the answers the run holds.
class CConsumePg : public CDriverPage {
    Q_OBJECT
public:
    static constexpr const char* kClassName = "CConsumePg";
    static constexpr std::size_t kGaugeCount = 10;

    explicit CConsumePg(CDriverUIApp& app, QWidget* parent = nullptr);
    ~CConsumePg() override;

protected:
    void OnCreate() override;
    void OnRefresh() override;

private:
    struct Gauge {
        QProgressBar* bar;
        std::array<QLabel*, 3> labels;
        std::size_t row;
    };

    void Update();
    void ShowGauges();

    std::unique_ptr<Ui::ConsumePg> m_ui;
    std::array<Gauge, kGaugeCount> m_gauges{};
};

} // namespace orvante

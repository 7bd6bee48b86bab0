/*
 * Shows ten consumable gauges for the printer and refreshes them on page activation and on the
 * refresh button. OnCreate must run first: it builds the widgets and fills m_gauges, which pairs
 * each progress bar and its three labels with a printer row. Update finds the printer's address
 * and, under the same deadline, rechecks communication only when the run's last check used a
 * different community or address. It then calls ShowGauges, which draws every gauge from the print
 * queue's supplies when the printer has any, or else from the queried table and standard supplies.
 */
#include "snmp/widgets/ConsumePg.h"

#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "snmp/ConsumableGauge.h"
#include "snmp/PrinterAddress.h"
#include "snmp/widgets/BusyQuery.h"
#include "snmp/widgets/ConsumeHelpIds.h"
#include "ui_ConsumePg.h"

#include <QLabel>
#include <QProgressBar>

namespace orvante {

// m_ui starts empty; none of its widget pointers exist until OnCreate calls setupUi.
CConsumePg::CConsumePg(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::ConsumePg>()) {}

CConsumePg::~CConsumePg() = default;

void CConsumePg::OnCreate() {
    // This must come before everything below, which reads the widget pointers that setupUi fills
    // in.
    m_ui->setupUi(Content());
    Ui::ConsumePg& ui = *m_ui;
    // Each entry holds a bar, its name, low and high labels, and the row it shows, drawn in this
    // order. The count must match kGaugeCount. More entries do not compile; fewer leave
    // value-initialized entries whose null pointers ShowGauges would use.
    m_gauges = {{
        {ui.cyanGauge, {ui.cyanLabel, ui.cyanLowLabel, ui.cyanHighLabel}, PrinterRow::Cyan},
        {ui.magentaGauge,
         {ui.magentaLabel, ui.magentaLowLabel, ui.magentaHighLabel},
         PrinterRow::Magenta},
        {ui.yellowGauge,
         {ui.yellowLabel, ui.yellowLowLabel, ui.yellowHighLabel},
         PrinterRow::Yellow},
        {ui.blackGauge, {ui.blackLabel, ui.blackLowLabel, ui.blackHighLabel}, PrinterRow::Black},
        {ui.pm20kGauge,
         {ui.pm20kLabel, ui.pm20kLowLabel, ui.pm20kHighLabel},
         PrinterRow::PageCount20K},
        {ui.pm120kGauge,
         {ui.pm120kLabel, ui.pm120kLowLabel, ui.pm120kHighLabel},
         PrinterRow::PageCount120K},
        {ui.opcGauge, {ui.opcLabel, ui.opcLowLabel, ui.opcHighLabel}, PrinterRow::OpcCartridge},
        {ui.wasteTonerGauge,
         {ui.wasteTonerLabel, ui.wasteTonerLowLabel, ui.wasteTonerHighLabel},
         PrinterRow::WasteTonerBottle},
        {ui.fuserOilGauge,
         {ui.fuserOilLabel, ui.fuserOilLowLabel, ui.fuserOilHighLabel},
         PrinterRow::FuserOil},
        {ui.fuserRollerGauge,
         {ui.fuserRollerLabel, ui.fuserRollerLowLabel, ui.fuserRollerHighLabel},
         PrinterRow::FuserCleaningRoller},
    }};
    SetHelpContexts(*this, help::kConsumablesPage,
                    {{"tonerGroup", help::kConsumablesToner},
                     {"maintenanceGroup", help::kConsumablesMaintenance},
                     {"partsGroup", help::kConsumablesParts},
                     {"refreshButton", help::kConsumablesRefresh}});
    // Queries started from this page wait while the page keeps painting and takes no input.
    UseBusyQueries(App().Printer(), *this);
    // The button takes the same path as an activation, so a manual refresh also rechecks only when
    // the check is stale.
    connect(ui.refreshButton, &QPushButton::clicked, this, &CConsumePg::Update);
}

void CConsumePg::OnRefresh() {
    Update();
}

void CConsumePg::Update() {
    // One deadline for the look-up of the address and the check with the printer.
    const auto deadline = PrinterCommunication::Clock::now() + kPrinterQueryBound;
    // Without an address the check reports the printer unavailable.
    const std::optional<FoundPrinterAddress> found =
        FindPrinterAddressInBackground(App().Printer(), DevMode().GetText(Field::dmPrinterAddress),
                                       DevMode().GetText(Field::dmDeviceName), deadline);
    if (!found) {
        // The sheet is closing.
        return;
    }
    // A check made before the community or address changed (on any page) holds no more.
    if (App().Printer().ForgetCheckMadeWithOthers(DevMode().GetText(Field::dmCommunity),
                                                  found->address) == BidiChecking) {
        // The check reuses the look-up's deadline, so time spent finding the address counts
        // against kPrinterQueryBound.
        App().CheckPrinterCommunication(found->address, deadline);
    }
    // ShowGauges is reached whether or not a check ran; with no new check it redraws from the
    // answers already held.
    ShowGauges();
}

namespace {

// The gauges' worded states (snmp/ConsumableGauge.cpp), in the reader's language; a level
// ("75%") shows as it is.
QString GaugeText(std::string_view text) {
    // The texts are marked for translation but compared untranslated, so they must match
    // ConsumableGauge's output exactly. A worded state missing here shows untranslated.
    static constexpr const char* kWorded[] = {
        QT_TRANSLATE_NOOP("orvante::CConsumePg", "Some remaining"),
        QT_TRANSLATE_NOOP("orvante::CConsumePg", "No limit"),
        QT_TRANSLATE_NOOP("orvante::CConsumePg", "Level unknown"),
        QT_TRANSLATE_NOOP("orvante::CConsumePg", "Capacity unknown"),
    };
    for (const char* worded : kWorded) {
        if (text == worded) {
            // CConsumePg::tr uses the context "orvante::CConsumePg", the same one the entries
            // above are marked with.
            return CConsumePg::tr(worded);
        }
    }
    // Anything not worded, such as "75%", is passed through as UTF-8 unchanged.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void CConsumePg::ShowGauges() {
    const PrinterCommunication& printer = App().Printer();
    // The printer's own answers, or else what its print queue reports.
    const std::optional<PrintQueueSupplies>& queue = printer.QueueSupplies();
    // The source line has text only when queue supplies exist; otherwise it is cleared and hidden.
    m_ui->queueSourceText->setText(queue ? QString::fromStdString(PrintQueueSourceText(*queue))
                                         : QString());
    m_ui->queueSourceText->setVisible(queue.has_value());
    for (const Gauge& gauge : m_gauges) {
        // The source is chosen once for all rows: with queue supplies, even a row the queue does
        // not report takes its gauge from the queue.
        const ConsumableGauge shown =
            queue ? MakePrintQueueGauge(queue->markers, gauge.row)
                  : MakeRowGauge(printer.Table(), printer.StandardSupplies(), gauge.row);
        gauge.bar->setFormat(GaugeText(shown.text));
        // An empty text hides the bar's label rather than showing Qt's default percentage.
        gauge.bar->setTextVisible(!shown.text.empty());
        // The range first, so that the position always lies within it.
        gauge.bar->setRange(0, shown.maximum);
        gauge.bar->setValue(shown.position);
        // An unknown gauge greys out its bar and all three of its labels together.
        gauge.bar->setEnabled(shown.known);
        for (QLabel* label : gauge.labels) {
            label->setEnabled(shown.known);
        }
    }
}

} // namespace orvante

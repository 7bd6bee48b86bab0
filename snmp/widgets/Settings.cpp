/*
 * Ties the Settings page's widgets to SettingsPageRules. On each activation it fills the
 * accounting edits and community from the working record and rebuilds both option lists. Typing is
 * limited to Latin-1 and to each field's record length. When an edit loses focus, or OK is pressed
 * while it has focus, its text goes to the rules, which store it and, for the community or
 * address, run the address-and-check step. Both the rules and the printer's check-started signal
 * call ShowCheckState, which paints the address, status line and Setvane button at once. Adding,
 * removing or Setvane writes the record's option bytes and refills both lists.
 */
#include "snmp/widgets/Settings.h"

#include "sheet/HelpContexts.h"
#include "sheet/HelpIds.h"
#include "sheet/TypingLimit.h"
#include "snmp/widgets/BusyQuery.h"
#include "ui_Settings.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <utility>

namespace orvante {
namespace {

// The page's control numbers, from its block 1900 (sheet/HelpIds.h).
constexpr int kAuthorEdit = 1901;
constexpr int kHostEdit = 1902;
constexpr int kChargeNumberEdit = 1903;
constexpr int kAvailableList = 1904;
constexpr int kAddButton = 1905;
constexpr int kRemoveButton = 1906;
constexpr int kConfigureButton = 1907;
constexpr int kInstalledList = 1908;
constexpr int kCommunityEdit = 1909;
constexpr int kAddressEdit = 1910;
constexpr int kStatusText = 1911;
constexpr int kSetvaneButton = 1912;

// Record texts are single-byte: a character outside Latin-1 is stored as '?'.
std::string ToRecord(const QString& text) {
    return text.toLatin1().toStdString();
}

QString FromRecord(std::string_view text) {
    // Each byte becomes the character with the same code, so a stored text read and left unchanged
    // converts back to the same bytes. AccountingTextLeft's equality check depends on that.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Each list item stores its option's record Field here as an int; MoveSelectedOption reads it
// back.
constexpr int kOptionByteRole = Qt::UserRole;

} // namespace

// The rules object reads the working record's address at construction, before the page is created.
CSettings::CSettings(CDriverUIApp& app, QWidget* parent)
    : CDriverPage(app, parent), m_ui(std::make_unique<Ui::Settings>()), m_rules(app) {}

// Only the printer's handler needs clearing; the status handler lives in m_rules, which is
// destroyed with the page.
CSettings::~CSettings() {
    // The check may not call back into a page that is going.
    App().Printer().SetCheckStartedHandler({});
}

void CSettings::OnCreate() {
    m_ui->setupUi(Content());
    SetHelpContexts(*this, help::kSettingsPage,
                    {{"authorEdit", kAuthorEdit},
                     {"hostEdit", kHostEdit},
                     {"chargeNumberEdit", kChargeNumberEdit},
                     {"availableList", kAvailableList},
                     {"addButton", kAddButton},
                     {"removeButton", kRemoveButton},
                     {"configureButton", kConfigureButton},
                     {"installedList", kInstalledList},
                     {"communityEdit", kCommunityEdit},
                     {"addressEdit", kAddressEdit},
                     {"statusText", kStatusText},
                     {"setvaneButton", kSetvaneButton}});

    // These are the five edits that OnFieldLeft tells apart; an edit added here also needs a
    // branch there.
    CommitOnFocusOut({m_ui->authorEdit, m_ui->hostEdit, m_ui->chargeNumberEdit, m_ui->communityEdit,
                      m_ui->addressEdit});
    // Typing stops at what the record holds, in the characters it holds; a longer text from
    // the driver or the look-up is shown whole.
    for (const auto& [edit, field] :
         {std::pair{m_ui->authorEdit, Field::dmAuthor}, std::pair{m_ui->hostEdit, Field::dmHost},
          std::pair{m_ui->chargeNumberEdit, Field::dmChargeNumber},
          std::pair{m_ui->communityEdit, Field::dmCommunity},
          std::pair{m_ui->addressEdit, Field::dmPrinterAddress}}) {
        // The limit counts characters, not bytes; that matches the record because each accepted
        // Latin-1 character is stored as one byte.
        LimitTyping(edit, static_cast<int>(SpecOf(field).maxChars), TypingUnit::Characters,
                    TypingAccepts::Latin1);
    }
    // Selecting in either list routes through OptionSelected, which keeps only one list selected.
    connect(m_ui->availableList, &QListWidget::itemSelectionChanged, this,
            [this] { OptionSelected(m_ui->availableList); });
    connect(m_ui->installedList, &QListWidget::itemSelectionChanged, this,
            [this] { OptionSelected(m_ui->installedList); });
    // Add moves from Available and installs; Remove moves from Installed and uninstalls.
    connect(m_ui->addButton, &QPushButton::clicked, this,
            [this] { MoveSelectedOption(m_ui->availableList, true); });
    connect(m_ui->removeButton, &QPushButton::clicked, this,
            [this] { MoveSelectedOption(m_ui->installedList, false); });
    connect(m_ui->setvaneButton, &QPushButton::clicked, this, &CSettings::Setvane);

    // Checks from this page wait as the Consumables page's do: painting, taking no input.
    UseBusyQueries(App().Printer(), *this);
    // The rules call this before and after their own checks, so "checking" is painted while a
    // check blocks.
    m_rules.SetStatusChangedHandler([this] { ShowCheckState(); });
    // A check started through the printer from anywhere also updates this page's status.
    App().Printer().SetCheckStartedHandler([this] { ShowCheckState(); });
}

void CSettings::OnRefresh() {
    // Refilling drops every selection, so all three buttons are disabled to match.
    FillOptionLists();
    m_ui->addButton->setEnabled(false);
    m_ui->removeButton->setEnabled(false);
    m_ui->configureButton->setEnabled(false);
    const DriverDevMode& devMode = DevMode();
    m_ui->authorEdit->setText(FromRecord(devMode.GetText(Field::dmAuthor)));
    m_ui->hostEdit->setText(FromRecord(devMode.GetText(Field::dmHost)));
    m_ui->chargeNumberEdit->setText(FromRecord(devMode.GetText(Field::dmChargeNumber)));
    // The record's community, so that one restored on another page shows here rather than
    // being written back when the field is left.
    m_ui->communityEdit->setText(FromRecord(devMode.GetText(Field::dmCommunity)));
    // The address edit is not set here: Activate's check step sets it through ShowCheckState from
    // ShownAddress.
    m_rules.Activate();
}

void CSettings::OnCommitField(QWidget* focus) {
    SettingsControl control = SettingsControl::Other;
    // Widgets not listed below stay Other, and OK then moves the focus to the available list.
    if (focus == m_ui->authorEdit || focus == m_ui->hostEdit || focus == m_ui->chargeNumberEdit) {
        control = SettingsControl::AccountingEdit;
    } else if (focus == m_ui->communityEdit) {
        control = SettingsControl::CommunityEdit;
    } else if (focus == m_ui->addressEdit) {
        control = SettingsControl::AddressEdit;
    } else if (focus == m_ui->installedList) {
        control = SettingsControl::InstalledOptions;
    } else if (focus == m_ui->availableList) {
        control = SettingsControl::AvailableOptions;
    }
    // This holds for the accounting, community and address edits and the installed list; the list
    // has no text to store, so it is skipped.
    if (KeepsFocusOnAccept(control)) {
        // A text typed without leaving its field counts as if the field had been left.
        if (control != SettingsControl::InstalledOptions) {
            OnFieldLeft(focus);
        }
    } else {
        m_ui->availableList->setFocus(Qt::OtherFocusReason);
    }
}

void CSettings::OnFieldLeft(QWidget* edit) {
    if (edit == m_ui->authorEdit) {
        m_rules.AccountingTextLeft(Field::dmAuthor, ToRecord(m_ui->authorEdit->text()));
    } else if (edit == m_ui->hostEdit) {
        m_rules.AccountingTextLeft(Field::dmHost, ToRecord(m_ui->hostEdit->text()));
    } else if (edit == m_ui->chargeNumberEdit) {
        m_rules.AccountingTextLeft(Field::dmChargeNumber, ToRecord(m_ui->chargeNumberEdit->text()));
    } else if (edit == m_ui->communityEdit) {
        // The returned "stored" flag is not needed here: a stored change already repaints the page
        // through the status handler.
        m_rules.CommunityLeft(ToRecord(m_ui->communityEdit->text()));
    } else if (edit == m_ui->addressEdit) {
        m_rules.AddressLeft(ToRecord(m_ui->addressEdit->text()));
    }
}

void CSettings::ShowCheckState() {
    const QString address = FromRecord(m_rules.ShownAddress());
    // setText is skipped when nothing changed, so a matching address does not reset the edit's
    // cursor and undo history.
    if (m_ui->addressEdit->text() != address) {
        m_ui->addressEdit->setText(address);
    }
    // The text comes from SettingsStatusText, marked under "orvante::CSettings", the context
    // CSettings::tr uses.
    m_ui->statusText->setText(tr(m_rules.StatusText().data()));
    m_ui->setvaneButton->setEnabled(m_rules.SetvaneEnabled());
    // repaint paints at once, before a blocking check can hold the event loop; a hidden page is
    // not painted.
    if (isVisible()) {
        // Paints every pending change of the window, "&Setvane" too.
        m_ui->communicationGroup->repaint();
    }
}

void CSettings::FillOptionLists() {
    // The blockers keep clear() and the new items from firing itemSelectionChanged into
    // OptionSelected.
    const QSignalBlocker blockAvailable(m_ui->availableList);
    const QSignalBlocker blockInstalled(m_ui->installedList);
    m_ui->availableList->clear();
    m_ui->installedList->clear();
    const PrinterOptionLists lists = ListPrinterOptions(DevMode());
    for (const auto& [list, options] : {std::pair{m_ui->availableList, &lists.available},
                                        std::pair{m_ui->installedList, &lists.installed}}) {
        for (const PrinterOption* option : *options) {
            // The list owns each item; items are added in kPrinterOptions order, which is
            // alphabetical.
            auto* item = new QListWidgetItem(tr(option->label.data()), list);
            item->setData(kOptionByteRole, static_cast<int>(option->field));
        }
    }
}

void CSettings::OptionSelected(QListWidget* list) {
    // A selection that is only cleared leaves the buttons as they are.
    if (list->selectedItems().isEmpty()) {
        return;
    }
    // One selection on the page at a time, so that the enabled button always names the
    // list it acts on.
    QListWidget* other = list == m_ui->availableList ? m_ui->installedList : m_ui->availableList;
    {
        // Blocking keeps the cleared selection from calling OptionSelected again for the other
        // list.
        const QSignalBlocker block(other);
        other->clearSelection();
    }
    m_ui->addButton->setEnabled(list == m_ui->availableList);
    m_ui->removeButton->setEnabled(list == m_ui->installedList);
    m_ui->configureButton->setEnabled(false);
}

void CSettings::MoveSelectedOption(QListWidget* from, bool install) {
    const QList<QListWidgetItem*> selected = from->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    // Only the first selected item is moved.
    const auto optionByte = static_cast<Field>(selected.front()->data(kOptionByteRole).toInt());
    SetPrinterOptionInstalled(DevMode(), optionByte, install);
    FillOptionLists();
    // When removing, the selection was in the installed list, so OptionSelected had already
    // disabled Add.
    if (install) {
        m_ui->addButton->setEnabled(false);
    }
    m_ui->removeButton->setEnabled(false);
}

void CSettings::Setvane() {
    // The rules act only when communication is established, marking an option installed wherever
    // its query row's value is not -1; only then are the lists rebuilt.
    if (m_rules.Setvane()) {
        FillOptionLists();
        m_ui->addButton->setEnabled(false);
        m_ui->removeButton->setEnabled(false);
    }
}

} // namespace orvante

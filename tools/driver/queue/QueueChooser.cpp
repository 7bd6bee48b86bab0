#include "tools/driver/queue/QueueChooser.h"

#include "app/ScriptedUser.h"
#include "ui_QueueChooser.h"

#include <QPushButton>

namespace orvante {

QueueChooser::QueueChooser(const QStringList& queues, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::QueueChooser>()) {
    m_ui->setupUi(this);
    m_ui->queueList->addItems(queues);
    m_ui->queueList->setCurrentRow(0);
    m_ui->queueList->setFocus();
    QPushButton* ok = m_ui->buttons->button(QDialogButtonBox::Ok);
    ok->setEnabled(!queues.isEmpty());
    // Enter, or a double click (or a single one, where the style activates on one).
    connect(m_ui->queueList, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(this, &QDialog::accepted, this, [this] {
        if (const QListWidgetItem* item = m_ui->queueList->currentItem()) {
            m_chosen = item->text();
        }
    });
}

QueueChooser::~QueueChooser() = default;

QString QueueChooser::Chosen() const {
    return m_chosen;
}

std::optional<QString> QueueChooser::Ask(const QStringList& queues) {
    QueueChooser chooser(queues);
    // The tests' stand-in for the person works the chooser as it does the sheet.
    ScriptedUser::AttachFromEnvironment(chooser);
    if (chooser.exec() != QDialog::Accepted || chooser.Chosen().isEmpty()) {
        return std::nullopt;
    }
    return chooser.Chosen();
}

} // namespace orvante

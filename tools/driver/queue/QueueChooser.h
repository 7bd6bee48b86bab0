#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace Ui {
class QueueChooser;
}

namespace orvante {

// Asks which print queue to open when the user has no default and there are several.
// A double click or Enter on a queue, or OK, chooses it; Cancel and Escape choose none.
class QueueChooser : public QDialog {
    Q_OBJECT
public:
    explicit QueueChooser(const QStringList& queues, QWidget* parent = nullptr);
    ~QueueChooser() override;

    // The queue chosen; empty until the dialog is accepted.
    QString Chosen() const;

    // Runs the chooser and gives the queue chosen, nullopt when none was.
    static std::optional<QString> Ask(const QStringList& queues);

private:
    std::unique_ptr<Ui::QueueChooser> m_ui;
    QString m_chosen;
};

} // namespace orvante

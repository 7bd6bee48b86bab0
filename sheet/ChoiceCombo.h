#pragma once

#include "sheet/ChoiceTable.h"

#include <QComboBox>
#include <optional>

namespace orvante {

// A drop-down list whose items each carry an int value. It takes the mouse
// wheel only while it has the focus.
class CChoiceCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CChoiceCombo(QWidget* parent = nullptr);

    // A list that sorts puts texts added by SelectOrAddText at their sorted
    // place; FillFromTable always keeps the table's order.
    void SetSorted(bool sorted) { m_sorted = sorted; }
    bool IsSorted() const { return m_sorted; }

    // Appends the table's items in its order, then selects the last item
    // carrying `value`, or the first item when none does.
    void FillFromTable(const Choice* table, int value);
    // Selects the first item carrying `value`, or the first item.
    void SelectValue(int value);
    // Selects the first item that begins with `text` (letter case ignored);
    // when none does, adds `text` and selects it.
    void SelectOrAddText(const QString& text);
    // The selected position, -1 when nothing is selected.
    int GetSelection() const { return currentIndex(); }
    // The selected item's value; nullopt when nothing is selected.
    std::optional<int> SelectedValue() const;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QList<int> Values() const;
    QStringList Labels() const;

    bool m_sorted = false;
};

} // namespace orvante

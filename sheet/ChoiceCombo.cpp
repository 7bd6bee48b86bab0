/*
 * A drop-down whose items carry int values as item data. Each selecting method copies the values
 * or labels into plain lists, asks choice_rules for a position, and selects it. When no item
 * matches, it falls back to the first item, or to -1 on an empty list. Wheel turns pass to the
 * parent while the list lacks focus.
 */
#include "sheet/ChoiceCombo.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace orvante {

CChoiceCombo::CChoiceCombo(QWidget* parent) : QComboBox(parent) {
    // Strong focus takes focus by tab and click but not by wheel, so scrolling over the list never
    // focuses it and wheelEvent lets the page scroll instead.
    setFocusPolicy(Qt::StrongFocus);
}

QList<int> CChoiceCombo::Values() const {
    QList<int> values;
    for (int i = 0; i < count(); ++i) {
        // An item without int data reads as 0.
        values.append(itemData(i).toInt());
    }
    return values;
}

QStringList CChoiceCombo::Labels() const {
    QStringList labels;
    for (int i = 0; i < count(); ++i) {
        labels.append(itemText(i));
    }
    return labels;
}

void CChoiceCombo::FillFromTable(const Choice* table, int value) {
    // A null table adds nothing; the row with a null label ends the table.
    for (const Choice* row = table; row && row->label; ++row) {
        // Labels are translated where the table marks them (context "Choice"); a table of
        // names (fonts) has no translations, so they show as they are.
        addItem(QCoreApplication::translate("Choice", row->label), row->value);
    }
    // Duplicates differ from SelectValue: for values {1,2,1} and value 1 this selects position 2,
    // SelectValue position 0.
    const int last = choice_rules::LastWithValue(Values(), value);
    setCurrentIndex(last >= 0 ? last : (count() > 0 ? 0 : -1));
}

void CChoiceCombo::SelectValue(int value) {
    const int first = choice_rules::FirstWithValue(Values(), value);
    setCurrentIndex(first >= 0 ? first : (count() > 0 ? 0 : -1));
}

void CChoiceCombo::SelectOrAddText(const QString& text) {
    const QStringList labels = Labels();
    // Case-insensitive prefix: "ari" selects an existing "Arial" instead of adding. Empty text
    // matches the first item.
    int index = choice_rules::FirstWithPrefix(labels, text);
    if (index < 0) {
        // An unsorted list appends the text at its end.
        index = m_sorted ? choice_rules::SortedPosition(labels, text) : count();
        // The added item carries 0, which SelectedValue then reports.
        insertItem(index, text, 0);
    }
    setCurrentIndex(index);
}

std::optional<int> CChoiceCombo::SelectedValue() const {
    if (currentIndex() < 0) {
        return std::nullopt;
    }
    return currentData().toInt();
}

void CChoiceCombo::wheelEvent(QWheelEvent* event) {
    // An ignored wheel event goes on to the parent widget.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace orvante

/*
 * Looks up labels in Choice tables ended by a null label, and keeps the choice list's position
 * rules on plain lists so they run without a widget. Each rule returns a position or -1.
 */
#include "sheet/ChoiceTable.h"

namespace orvante {

const char* LabelForValue(const Choice* table, int value) {
    // A null table gives null, as does a table without the value.
    for (const Choice* row = table; row && row->label; ++row) {
        if (row->value == value) {
            return row->label;
        }
    }
    return nullptr;
}

namespace choice_rules {

int LastWithValue(const QList<int>& values, int value) {
    // -1 when the value is absent.
    return static_cast<int>(values.lastIndexOf(value));
}

int FirstWithValue(const QList<int>& values, int value) {
    return static_cast<int>(values.indexOf(value));
}

int FirstWithPrefix(const QStringList& labels, const QString& text) {
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Empty text matches every label, so it gives 0 for any non-empty list.
        if (labels[i].startsWith(text, Qt::CaseInsensitive)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int SortedPosition(const QStringList& labels, const QString& text) {
    for (qsizetype i = 0; i < labels.size(); ++i) {
        // Strictly greater, so text equal to a label (ignoring case) goes after it: labels {"a",
        // "b"} with "A" give 1.
        if (QString::compare(labels[i], text, Qt::CaseInsensitive) > 0) {
            return static_cast<int>(i);
        }
    }
    // Text sorting after every label goes at the end.
    return static_cast<int>(labels.size());
}

} // namespace choice_rules
} // namespace orvante

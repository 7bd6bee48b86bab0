#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvante {

// One row of a choice table: the value a list item carries and its label.
// Tables end with a row whose label is null.
struct Choice {
    int value;
    const char* label;
};

// The label of the first row carrying `value`, or null when none does.
const char* LabelForValue(const Choice* table, int value);

// The choice list's rules on plain item data, so they are checked without a
// widget. Each returns an item position, or -1 for none.
namespace choice_rules {

int LastWithValue(const QList<int>& values, int value);
int FirstWithValue(const QList<int>& values, int value);
// The first label that begins with `text`, letter case ignored.
int FirstWithPrefix(const QStringList& labels, const QString& text);
// Where `text` goes in a list kept sorted without regard to letter case: before
// the first label that sorts after it.
int SortedPosition(const QStringList& labels, const QString& text);

} // namespace choice_rules
} // namespace orvante

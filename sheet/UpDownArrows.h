#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvante {

// Up and down arrows beside a text field: each click, and the Up and Down keys
// in the field, put the field's number (its leading integer) one step up or
// down into the field, kept within the range. Only the field's text changes;
// the page writes its record field when the field loses the focus.
class CUpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit CUpDownArrows(QWidget* parent = nullptr);

    // The field the arrows step, and the range. The arrows are named after
    // the field's accessible name.
    void SetBuddy(QLineEdit* field, int low, int high);
    void Step(int steps);

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
    QLineEdit* m_field = nullptr;
    int m_low = 0;
    int m_high = 0;
};

} // namespace orvante

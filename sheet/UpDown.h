#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvante {

// An up-down control: two arrows beside a number box (its buddy). A click, or the Up and
// Down keys in the box, starts from the box's number when it is a whole number in range,
// steps, stays within the range and writes the box; a number outside the range steps to
// the nearer end, and a box without a number steps from the last position. The arrows
// never take the focus and are named after the box for assistive technology.
class CUpDown : public QWidget {
    Q_OBJECT
public:
    explicit CUpDown(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    void SetRange(int low, int high);
    // Both at once.
    void Attach(QLineEdit* buddy, int low, int high);
    void SetStep(int step) { m_step = step; }
    // Sets the position from code; the box is left as it is.
    void SetPosition(int position);
    int Position() const { return m_position; }
    int Low() const { return m_low; }
    int High() const { return m_high; }
    QToolButton* UpArrow() const { return m_up; }
    QToolButton* DownArrow() const { return m_down; }

    // One step up (+1) or down (-1), as a click does.
    void Step(int direction);

signals:
    // The user stepped: the box shows the new position.
    void Stepped(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_low = 0;
    int m_high = 100;
    int m_step = 1;
    int m_position = 0;
};

} // namespace orvante

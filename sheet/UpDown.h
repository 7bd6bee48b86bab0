#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace orvante {

// The arrows beside a number edit: each click steps the edit's number by one
// within a range and reports the new position. The Up and Down keys in the
// edit do the same. The edit keeps whatever text is typed into it; only a
// step writes a number into it.
class CUpDown : public QWidget {
    Q_OBJECT
public:
    explicit CUpDown(QWidget* parent = nullptr);

    // The edit the arrows step, and their range. The arrows are named after
    // the edit for assistive technology.
    void Attach(QLineEdit* buddy, int low, int high);
    QToolButton* UpArrow() const { return m_up; }
    QToolButton* DownArrow() const { return m_down; }

signals:
    // The user stepped to `position`; the edit shows it already.
    void Stepped(int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step(int delta);

    QLineEdit* m_buddy = nullptr;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_low = 0;
    int m_high = 0;
};

} // namespace orvante

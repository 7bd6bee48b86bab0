/*
 * Steps an integer position with two stacked arrow buttons and mirrors it into an attached line
 * edit. Clicks and the buddy's Up and Down keys, caught by the filter SetBuddy installs, all go
 * through Step. Step reads the buddy's text with the RangeCheck parsers to choose where to start,
 * clamps the result to m_low..m_high, writes it back and emits Stepped. SetRange and SetPosition
 * keep m_position inside the range. SetBuddy copies the buddy's accessible name into the arrows'
 * names, so that name must be set before SetBuddy is called.
 */
#include "sheet/UpDown.h"

#include "sheet/RangeCheck.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvante {

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Builds one arrow; direction is captured by value, so each button's clicked connection calls
    // Step with its own +1 or -1.
    const auto arrow = [this, layout](Qt::ArrowType type, const QString& name, int direction) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setAccessibleName(name);
        // The two share the box's height, however small a text-sized tool button would be.
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
        button->setFixedWidth(16);
        layout->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, direction] { Step(direction); });
        return button;
    };
    m_up = arrow(Qt::UpArrow, tr("Increase"), 1);
    m_down = arrow(Qt::DownArrow, tr("Decrease"), -1);
}

void CUpDown::SetBuddy(QLineEdit* buddy) {
    // Removing the old buddy's filter stops its arrow keys from stepping this control after a
    // replacement; a null buddy leaves the control unattached.
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
    m_buddy = buddy;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
        setMinimumHeight(m_buddy->minimumSizeHint().height());
        setMaximumHeight(m_buddy->sizeHint().height());
        m_up->setAccessibleName(m_buddy->accessibleName() + tr(" up"));
        m_down->setAccessibleName(m_buddy->accessibleName() + tr(" down"));
    }
}

void CUpDown::Attach(QLineEdit* buddy, int low, int high) {
    SetRange(low, high);
    SetBuddy(buddy);
}

void CUpDown::SetRange(int low, int high) {
    // Arguments in either order give the same range, so SetRange(10, 1) is taken as 1..10.
    m_low = std::min(low, high);
    m_high = std::max(low, high);
    m_position = std::clamp(m_position, m_low, m_high);
}

void CUpDown::SetPosition(int position) {
    m_position = std::clamp(position, m_low, m_high);
}

void CUpDown::Step(int direction) {
    if (!isEnabled()) {
        return;
    }
    int from = m_position;
    if (m_buddy) {
        const std::string text = m_buddy->text().toStdString();
        const std::optional<int> typed = WholeInteger(text);
        const int leading = LeadingInteger(text);
        // With range 1..10: "7" starts from 7. "25" starts from 10 with no step, so either arrow
        // gives 10. "abc" and "5x" fail WholeInteger and start from m_position.
        if (typed && *typed >= m_low && *typed <= m_high) {
            from = *typed;
        } else if (typed && (leading < m_low || leading > m_high)) {
            // A number outside the range steps to the nearer end.
            from = std::clamp(leading, m_low, m_high);
            direction = 0;
        }
    }
    // Computed in long long, so a large m_step added near INT_MAX clamps to m_high instead of
    // overflowing int.
    const long long next =
        static_cast<long long>(from) + static_cast<long long>(direction) * m_step;
    m_position = static_cast<int>(std::clamp<long long>(next, m_low, m_high));
    if (m_buddy) {
        m_buddy->setText(QString::number(m_position));
    }
    emit Stepped(m_position);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the current buddy count; returning true keeps the edit from also
    // handling the arrow keys.
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvante

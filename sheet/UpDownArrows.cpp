/*
 * Steps the number in one line edit with two arrow buttons and keeps no value of its own: the
 * field's text is its only state. Button clicks and the field's Up and Down keys, caught by the
 * filter SetBuddy installs, call Step. Step reads the field's leading integer, adds the step,
 * clamps it to the range and writes the result back selected. Until SetBuddy is called, Step does
 * nothing.
 */
#include "sheet/UpDownArrows.h"

#include "sheet/RangeCheck.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvante {

CUpDownArrows::CUpDownArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setArrowType(arrow == m_up ? Qt::UpArrow : Qt::DownArrow);
        // The field keeps the keyboard; the arrows are for the mouse.
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
        arrow->setFixedSize(16, 11);
        layout->addWidget(arrow);
    }
    m_up->setObjectName(QStringLiteral("up"));
    m_down->setObjectName(QStringLiteral("down"));
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDownArrows::SetBuddy(QLineEdit* field, int low, int high) {
    m_field = field;
    m_low = low;
    m_high = high;
    field->installEventFilter(this);
    m_up->setAccessibleName(field->accessibleName() + tr(" up"));
    m_down->setAccessibleName(field->accessibleName() + tr(" down"));
}

void CUpDownArrows::Step(int steps) {
    if (!m_field || !m_field->isEnabled()) {
        return;
    }
    // The field gets the focus, so that leaving it later writes the value.
    if (!m_field->hasFocus()) {
        m_field->setFocus(Qt::OtherFocusReason);
    }
    // Trailing text is dropped: "12px" stepped up becomes "13", and a field with no digits steps
    // from 0.
    const int value = LeadingInteger(m_field->text().toStdString());
    // The long long sum keeps INT_MAX plus one from overflowing before the clamp.
    const long long next =
        std::clamp<long long>(static_cast<long long>(value) + steps, m_low, m_high);
    m_field->setText(QString::number(next));
    // Selecting the new text lets the next typed digit replace it.
    m_field->selectAll();
}

bool CUpDownArrows::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvante

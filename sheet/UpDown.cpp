#include "sheet/UpDown.h"

#include "sheet/RangeCheck.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace orvante {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // A click steps the number and leaves the focus where the user typed.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    button->setFixedWidth(16);
    return button;
}

} // namespace

CUpDown::CUpDown(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up = MakeArrow(this, Qt::UpArrow);
    m_down = MakeArrow(this, Qt::DownArrow);
    m_up->setObjectName(QStringLiteral("upArrow"));
    m_down->setObjectName(QStringLiteral("downArrow"));
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    connect(m_up, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CUpDown::Attach(QLineEdit* buddy, int low, int high) {
    m_buddy = buddy;
    m_low = low;
    m_high = high;
    buddy->installEventFilter(this);
    // As tall as the edit, the two arrows sharing its height.
    setFixedHeight(buddy->sizeHint().height());
    m_up->setAccessibleName(buddy->accessibleName() + tr(" up"));
    m_down->setAccessibleName(buddy->accessibleName() + tr(" down"));
}

void CUpDown::Step(int delta) {
    if (!m_buddy) {
        return;
    }
    const int current = LeadingInteger(m_buddy->text().toStdString());
    // A number outside the range steps from the nearer end.
    const int position = std::clamp(std::clamp(current, m_low, m_high) +
                                        (current < m_low || current > m_high ? 0 : delta),
                                    m_low, m_high);
    m_buddy->setText(QString::number(position));
    emit Stepped(position);
}

bool CUpDown::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvante

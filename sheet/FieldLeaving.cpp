/*
 * Filters the focus-out events of watched controls and passes each to the handler, except when the
 * focus went to a popup or the window lost activation.
 */
#include "sheet/FieldLeaving.h"

#include <QFocusEvent>
#include <QWidget>
#include <utility>

namespace orvante {

FieldLeaving::FieldLeaving(Handler left) : m_left(std::move(left)) {}

void FieldLeaving::Watch(std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        control->installEventFilter(this);
    }
}

bool FieldLeaving::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A false answer from the handler swallows the focus-out, so the control never receives
        // it.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            !m_left(static_cast<QWidget*>(watched))) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvante

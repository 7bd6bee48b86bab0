#include "sheet/WheelGuard.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

namespace orvante {

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->hasFocus()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void GuardWheelOnChildren(QWidget& root) {
    auto* guard = new WheelGuard(&root);
    const auto guardEach = [guard](const auto& widgets) {
        for (QWidget* widget : widgets) {
            // Scroll bars belong to the view they scroll, which they may keep
            // scrolling under the wheel; they change no setting.
            if (qobject_cast<QScrollBar*>(widget)) {
                continue;
            }
            widget->setFocusPolicy(Qt::StrongFocus);
            widget->installEventFilter(guard);
        }
    };
    guardEach(root.findChildren<QComboBox*>());
    guardEach(root.findChildren<QAbstractSlider*>());
    guardEach(root.findChildren<QAbstractSpinBox*>());
}

} // namespace orvante

#pragma once

#include <QObject>

class QWidget;

namespace orvante {

// Lets lists, sliders and spin boxes take the mouse wheel only while they have
// the keyboard focus, so scrolling over a page never changes a setting.
class WheelGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installs one guard on every such control inside `root`.
void GuardWheelOnChildren(QWidget& root);

} // namespace orvante

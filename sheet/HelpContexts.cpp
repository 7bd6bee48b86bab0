#include "sheet/HelpContexts.h"

#include <QVariant>
#include <QWidget>

namespace orvante {
namespace {

constexpr const char* kProperty = "orvanteHelpContext";

} // namespace

void SetHelpContext(QWidget& widget, int context) {
    widget.setProperty(kProperty, context);
}

void SetHelpContexts(QWidget& page, int pageContext, std::initializer_list<HelpControl> controls) {
    SetHelpContext(page, pageContext);
    for (const HelpControl& control : controls) {
        if (auto* widget = page.findChild<QWidget*>(QString::fromLatin1(control.objectName))) {
            SetHelpContext(*widget, control.context);
        }
    }
}

int HelpContextOf(const QWidget* widget) {
    return widget ? widget->property(kProperty).toInt() : 0;
}

} // namespace orvante

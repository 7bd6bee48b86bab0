#pragma once

#include <initializer_list>

class QWidget;

namespace orvante {

// A control of a page, by its object name in the page's .ui, and its context.
struct HelpControl {
    const char* objectName;
    int context;
};

// Gives a page its help context and each listed control its own. A control the
// page does not have is skipped.
void SetHelpContexts(QWidget& page, int pageContext, std::initializer_list<HelpControl> controls);
void SetHelpContext(QWidget& widget, int context);

// A widget's help context, 0 when it has none.
int HelpContextOf(const QWidget* widget);

} // namespace orvante

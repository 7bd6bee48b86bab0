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

// A window's Help, OK and Cancel buttons.
struct HelpButtons {
    const QWidget* help;
    const QWidget* ok;
    const QWidget* cancel;
};

// What the Help command opens in a window whose focus is `focus` (ChooseHelpContext):
// activeContext for the Help button, OK's and Cancel's own numbers, else the focused
// control's context or its parent's, parentFallback standing for a parent without one.
int HelpContextForFocus(const QWidget* focus, const HelpButtons& buttons, int activeContext,
                        int parentFallback = 0);

} // namespace orvante

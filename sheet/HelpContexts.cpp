/*
 * Keeps help contexts as a dynamic property on widgets and reads them back. HelpContextForFocus
 * sorts the focused widget against the window's buttons into a HelpFocusState and leaves the
 * choice to ChooseHelpContext.
 */
#include "sheet/HelpContexts.h"

#include "sheet/HelpContextChoice.h"

#include <QVariant>
#include <QWidget>

namespace orvante {
namespace {

// Both the setter and the reader use this one property name.
constexpr const char* kProperty = "orvanteHelpContext";

} // namespace

void SetHelpContext(QWidget& widget, int context) {
    widget.setProperty(kProperty, context);
}

void SetHelpContexts(QWidget& page, int pageContext, std::initializer_list<HelpControl> controls) {
    SetHelpContext(page, pageContext);
    for (const HelpControl& control : controls) {
        // findChild searches all descendants by object name, not only direct children.
        if (auto* widget = page.findChild<QWidget*>(QString::fromLatin1(control.objectName))) {
            SetHelpContext(*widget, control.context);
        }
    }
}

int HelpContextOf(const QWidget* widget) {
    // A widget that was never given a context has no such property, and an empty QVariant converts
    // to 0.
    return widget ? widget->property(kProperty).toInt() : 0;
}

int HelpContextForFocus(const QWidget* focus, const HelpButtons& buttons, int activeContext,
                        int parentFallback) {
    HelpFocusState state;
    state.activePageContext = activeContext;
    if (!focus) {
        state.focus = HelpFocus::Nothing;
    } else if (focus == buttons.help) {
        state.focus = HelpFocus::HelpButton;
    } else if (focus == buttons.ok) {
        state.focus = HelpFocus::OkButton;
    } else if (focus == buttons.cancel) {
        state.focus = HelpFocus::CancelButton;
    } else {
        state.focus = HelpFocus::Control;
        state.focusedContext = HelpContextOf(focus);
        state.parentContext = HelpContextOf(focus->parentWidget());
        // For example, with a parent that has no context and parentFallback 131, the parent
        // context becomes 131. It is used only when the focused control's own context is 0.
        if (!state.parentContext) {
            state.parentContext = parentFallback;
        }
    }
    return ChooseHelpContext(state);
}

} // namespace orvante

/*
 * Turns a focus state into one help context number, where 0 stands for the help index.
 */
#include "sheet/HelpContextChoice.h"

namespace orvante {

int ChooseHelpContext(const HelpFocusState& state) {
    switch (state.focus) {
    case HelpFocus::Nothing:
        return 0;
    case HelpFocus::HelpButton:
        return state.activePageContext;
    case HelpFocus::OkButton:
        return kHelpContextOk;
    case HelpFocus::CancelButton:
        return kHelpContextCancel;
    case HelpFocus::Control:
        // A control with context 0 falls back to its parent's context, which may itself be 0.
        return state.focusedContext != 0 ? state.focusedContext : state.parentContext;
    }
    return 0;
}

} // namespace orvante

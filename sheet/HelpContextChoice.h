#pragma once

namespace orvante {

// What the Help command knows about the keyboard focus when it is asked.
enum class HelpFocus { Nothing, HelpButton, OkButton, CancelButton, Control };

struct HelpFocusState {
    HelpFocus focus = HelpFocus::Nothing;
    int activePageContext = 0; // the active page's own context
    int focusedContext = 0;    // the focused control's context, 0 for none
    int parentContext = 0;     // its parent's context, 0 for none
};

// The OK and Cancel buttons answer with their own numbers.
inline constexpr int kHelpContextOk = 1;
inline constexpr int kHelpContextCancel = 2;

// The help context to open: the active page's for the Help button, 1 or 2 for
// OK or Cancel, else the focused control's or, lacking one, its parent's. 0
// means the help index; so does no focus at all.
int ChooseHelpContext(const HelpFocusState& state);

} // namespace orvante

#pragma once

#include "sheet/ChoiceCombo.h"

namespace orvante {

// The Color page's "Name": an editable list that says when its drop-down list
// closes, whether an entry was chosen or not, once the choice is in place.
// Typing, or Enter in the text, is no closing: a typed name that matches an
// entry must not load that profile over the configuration about to be saved.
class CProfileNameCombo : public CChoiceCombo {
    Q_OBJECT
public:
    explicit CProfileNameCombo(QWidget* parent = nullptr);

    void hidePopup() override;

signals:
    void closedUp();
};

} // namespace orvante

#include "color/ProfileNameCombo.h"

#include <QAbstractItemView>

namespace orvante {

CProfileNameCombo::CProfileNameCombo(QWidget* parent) : CChoiceCombo(parent) {}

void CProfileNameCombo::hidePopup() {
    const bool wasOpen = view()->isVisible();
    CChoiceCombo::hidePopup();
    if (wasOpen) {
        // The list hides before it hands over the chosen entry: report after that.
        QMetaObject::invokeMethod(this, &CProfileNameCombo::closedUp, Qt::QueuedConnection);
    }
}

} // namespace orvante

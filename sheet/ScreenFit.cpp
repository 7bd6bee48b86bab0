#include "sheet/ScreenFit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orvante {
namespace {

class FitOnShow : public QObject {
public:
    explicit FitOnShow(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            // Seen before the window's own handling of the show, which places it.
            KeepMinimumSizes(*static_cast<QWidget*>(watched));
            FitToScreen(*static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void LayOutNow() {
    // Each round lets one more level of parents hear of a change below it.
    constexpr int kLevels = 8;
    for (int level = 0; level < kLevels; ++level) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

void FitToScreen(QWidget& window) {
    QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    // A page or text just made has told its parents of its new wish only in posted events:
    // they all hear it before the window's wish is read.
    LayOutNow();
    const QRect available = screen->availableGeometry();
    // The window manager's frame, once the window has one, is inside the area too.
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    const QSize room = available.size() - frame;
    const QSize wanted = window.sizeHint().expandedTo(window.minimumSizeHint());
    const QSize size = window.size().expandedTo(wanted).boundedTo(room);
    if (size != window.size()) {
        window.resize(size);
    }
    if (window.isVisible()) {
        QRect placed = window.frameGeometry();
        placed.moveRight(std::min(placed.right(), available.right()));
        placed.moveBottom(std::min(placed.bottom(), available.bottom()));
        placed.moveLeft(std::max(placed.left(), available.left()));
        placed.moveTop(std::max(placed.top(), available.top()));
        if (placed.topLeft() != window.frameGeometry().topLeft()) {
            window.move(placed.topLeft());
        }
    }
}

void KeepMinimumSizes(QWidget& root) {
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        const QSize needs = widget->minimumSizeHint();
        QSize most = widget->maximumSize();
        // A control given a fixed size (its least is its most) keeps it: that is its design.
        if (widget->minimumWidth() == 0 && most.width() < needs.width()) {
            most.setWidth(needs.width());
        }
        if (widget->minimumHeight() == 0 && most.height() < needs.height()) {
            most.setHeight(needs.height());
        }
        if (most != widget->maximumSize()) {
            widget->setMaximumSize(most);
        }
    }
}

void FitToScreenOnShow(QWidget& window) {
    new FitOnShow(window);
}

} // namespace orvante

#include "sheet/FocusMarks.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

namespace orvante {
namespace {

class FocusMarkStyle : public QProxyStyle {
public:
    // A base of the same kind as the program's style (the proxy owns its base).
    explicit FocusMarkStyle(const QString& base) : QProxyStyle(base) {}

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Like the style's own marks, only once the keyboard has moved the focus.
        const State focused = State_HasFocus | State_KeyboardFocusChange;
        if ((option->state & focused) != focused) {
            return;
        }
        if (element == CE_ShapedFrame && (qobject_cast<const QAbstractScrollArea*>(widget) ||
                                          qobject_cast<const QLabel*>(widget))) {
            DrawMark(option->rect, option->palette, painter);
        } else if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
                   element == CE_PushButton && button &&
                   (button->features & QStyleOptionButton::DefaultButton)) {
            DrawMark(subElementRect(SE_PushButtonFocusRect, option, widget), option->palette,
                     painter);
        }
    }

private:
    static void DrawMark(const QRect& rect, const QPalette& palette, QPainter* painter) {
        constexpr int kWidth = 2;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(palette.color(QPalette::Highlight), kWidth));
        // A pen straddles its line: inset by half its width so the whole mark shows.
        painter->drawRect(rect.adjusted(kWidth / 2, kWidth / 2, -kWidth / 2, -kWidth / 2));
        painter->restore();
    }
};

} // namespace

void InstallFocusMarks() {
    if (!dynamic_cast<FocusMarkStyle*>(QApplication::style())) {
        QApplication::setStyle(new FocusMarkStyle(QApplication::style()->name()));
    }
}

} // namespace orvante

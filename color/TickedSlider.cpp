#include "color/TickedSlider.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

namespace orvante {
namespace {

constexpr int kTickLength = 4;

} // namespace

TickedSlider::TickedSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    // Room below the groove as the style keeps it for its own ticks; they are
    // drawn here instead.
    setTickPosition(QSlider::TicksBelow);
}

void TickedSlider::SetTickValues(QList<int> values) {
    m_tickValues = std::move(values);
    update();
}

int TickedSlider::PixelFor(int value) const {
    // Where the style puts the handle for that value, whatever the style.
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = value;
    option.sliderValue = value;
    return style()
        ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this)
        .center()
        .x();
}

void TickedSlider::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    painter.drawComplexControl(QStyle::CC_Slider, option);

    painter.setPen(palette().color(QPalette::WindowText));
    const int bottom = height() - 1;
    for (int value : m_tickValues) {
        const int x = PixelFor(value);
        painter.drawLine(x, bottom - kTickLength + 1, x, bottom);
    }
}

} // namespace orvante

#pragma once

#include <QList>
#include <QSlider>

namespace orvante {

// A horizontal slider with tick marks below it at chosen values, where QSlider
// can only mark every n-th value counted from its minimum.
class TickedSlider : public QSlider {
    Q_OBJECT
public:
    explicit TickedSlider(QWidget* parent = nullptr);

    void SetTickValues(QList<int> values);
    const QList<int>& TickValues() const { return m_tickValues; }
    // The x of the handle's centre when the slider stands at value, in the
    // slider's own coordinates; marks under it line up with this.
    int PixelFor(int value) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<int> m_tickValues;
};

} // namespace orvante

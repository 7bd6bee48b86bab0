#pragma once

#include <QWidget>

namespace orvante {

// The ORVANTE mark, drawn rather than loaded: small at the top right of every
// page, large as the About page's picture.
class CLogo : public QWidget {
    Q_OBJECT
public:
    enum class Size { Small, Large };
    explicit CLogo(QWidget* parent = nullptr) : CLogo(Size::Large, parent) {}
    CLogo(Size size, QWidget* parent);
    QSize sizeHint() const override;

    // The colours it paints with against the window behind it: the name, the line below it
    // and the rim of the mark.
    QColor NameColour() const;
    QColor LineColour() const;
    QColor RimColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Size m_size;
};

} // namespace orvante

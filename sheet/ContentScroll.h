#pragma once

#include <QScrollArea>

namespace orvante {

// The room of a window's contents (a sheet's page, a dialog's controls). It wants the whole
// size its content's layout asks for, so the window takes that size where the screen has it;
// where the window must be smaller, the content scrolls rather than its controls being
// squeezed below what they need. It draws no frame or background of its own.
class CContentScroll : public QScrollArea {
    Q_OBJECT
public:
    explicit CContentScroll(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
};

} // namespace orvante

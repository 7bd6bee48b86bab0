#pragma once

#include <QObject>
#include <functional>
#include <initializer_list>

class QWidget;

namespace orvante {

// What every page and dialog does when the user leaves a field: `left` runs when one of the
// watched controls loses the focus, but not to its own list popup or to another window,
// which are no leaving. `left` answers false when the control refused to be left and took
// the focus back; its focus-out then goes no further, so the control keeps its selection.
// A window keeps it as a member, so that it is gone before the window's controls are and no
// control's last focus-out reaches a window half destroyed.
class FieldLeaving : public QObject {
public:
    using Handler = std::function<bool(QWidget* control)>;

    explicit FieldLeaving(Handler left);
    void Watch(std::initializer_list<QWidget*> controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_left;
};

} // namespace orvante

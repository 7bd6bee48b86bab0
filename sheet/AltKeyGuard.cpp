#include "sheet/AltKeyGuard.h"

#include <QApplication>
#include <QKeyEvent>

namespace orvante {
namespace {

// A mnemonic is taken as a shortcut before any widget sees the key; an Alt+key press that
// reaches a widget matched none.
class AltKeyGuard : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers held =
                key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
            // Only keys that would type: Alt+Down still opens a list.
            if (held == Qt::AltModifier && !key->text().isEmpty() &&
                key->text().front().isPrint()) {
                key->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void InstallAltKeyGuard() {
    const QString name = QStringLiteral("altKeyGuard");
    if (!qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        auto* guard = new AltKeyGuard(qApp);
        guard->setObjectName(name);
        qApp->installEventFilter(guard);
    }
}

} // namespace orvante

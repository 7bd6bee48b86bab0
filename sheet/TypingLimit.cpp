#include "sheet/TypingLimit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

namespace orvante {
namespace {

class TypingLimit : public QObject {
public:
    TypingLimit(QLineEdit& edit, int maxChars) : QObject(&edit), m_edit(edit), m_max(maxChars) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &m_edit) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                Insert(QGuiApplication::clipboard()->text());
                return true;
            }
            const bool command =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!command && !key->text().isEmpty() && key->text().front().isPrint() &&
                Room() < key->text().size()) {
                Insert(key->text());
                return true;
            }
        } else if (event->type() == QEvent::ContextMenu) {
            // The standard menu, with its Paste kept within the limit.
            QMenu* menu = m_edit.createStandardContextMenu();
            if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
                disconnect(paste, &QAction::triggered, nullptr, nullptr);
                connect(paste, &QAction::triggered, &m_edit,
                        [this] { Insert(QGuiApplication::clipboard()->text()); });
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        return false;
    }

private:
    // Characters that still fit when the selection is replaced.
    qsizetype Room() const {
        return std::max<qsizetype>(0,
                                   m_max - (m_edit.text().size() - m_edit.selectedText().size()));
    }
    // Inserts as much of text as fits, in place of the selection.
    void Insert(const QString& text) {
        if (m_edit.isReadOnly()) {
            return;
        }
        QString single = text;
        single.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        const QString fits = single.left(Room());
        if (!fits.isEmpty() || m_edit.hasSelectedText()) {
            m_edit.insert(fits);
        }
    }

    QLineEdit& m_edit;
    int m_max;
};

} // namespace

void LimitTyping(QLineEdit& edit, int maxChars) {
    edit.setAcceptDrops(false);
    edit.installEventFilter(new TypingLimit(edit, maxChars));
}

} // namespace orvante

#include "sheet/ComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <algorithm>

namespace orvante {
namespace {

// The closed drop-down's item view marks the current item as selected, so that a screen
// reader walking the list's items finds the item the list shows. The combo box does that only
// when it opens its drop-down; while the drop-down is open its highlight is the user's own.
// Nothing is marked while no assistive technology listens: asking for the view makes the
// drop-down, which the combo box otherwise makes only when it first opens.
void MarkCurrentItem(QComboBox* combo) {
    if (!QAccessible::isActive()) {
        return;
    }
    QAbstractItemView* view = combo->view();
    QItemSelectionModel* selection = view ? view->selectionModel() : nullptr;
    if (!selection || view->isVisible()) {
        return;
    }
    const QModelIndex current =
        combo->model()->index(combo->currentIndex(), combo->modelColumn(), combo->rootModelIndex());
    if (!current.isValid()) {
        if (selection->hasSelection() || selection->currentIndex().isValid()) {
            selection->clear();
        }
    } else if (selection->currentIndex() != current || !selection->isSelected(current) ||
               selection->selectedIndexes().size() != 1) {
        selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    }
}

// The drop-down list as its first child and, when it can be typed into, the text field as
// its second, like Qt's own. The name is the list's label; the current item is its value and
// its text (AT-SPI carries a text, not a value, for a list), and the drop-down's item of it
// is marked selected.
class ComboBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ComboBoxAccessible(QComboBox* combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox) {
        // Changes made with the list's signals held (a page filling it) are marked when a
        // reader next asks; every other change at once.
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                         [combo] { MarkCurrentItem(combo); });
        MarkCurrentItem(combo);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Asked by the bridge for every change the list reports, also one made with its
        // signals held.
        MarkCurrentItem(Combo());
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return CurrentText();
        }
        const QString own = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && own.isEmpty()) {
            return text(QAccessible::Value);
        }
        return own;
    }

    // The text: the current item, read only.
    QString text(int startOffset, int endOffset) const override {
        const QString current = CurrentText();
        const int start = std::clamp(startOffset, 0, int(current.size()));
        const int end =
            endOffset < 0 ? int(current.size()) : std::clamp(endOffset, start, int(current.size()));
        return current.mid(start, end - start);
    }
    int characterCount() const override { return int(CurrentText().size()); }
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return {};
    }

    int childCount() const override { return Combo()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        MarkCurrentItem(Combo());
        if (index == 0) {
            return QAccessible::queryAccessibleInterface(Combo()->view());
        }
        if (index == 1 && Combo()->isEditable()) {
            return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
        }
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child->object() == Combo()->view()) {
            return 0;
        }
        if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) {
            return 1;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (Combo()->isEditable() && Combo()->lineEdit()->rect().contains(x, y)) {
            return child(1);
        }
        return nullptr;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
        } else if (Combo()->view()->isVisible()) {
            Combo()->hidePopup();
        } else {
            Combo()->showPopup();
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == showMenuAction() || action == pressAction()) {
            return {};
        }
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    QString CurrentText() const {
        return Combo()->isEditable() ? Combo()->lineEdit()->text() : Combo()->currentText();
    }
};

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object) {
    // Asked for each class of an object from the most derived up: taking the plain class
    // name covers every derived list too.
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType()) {
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

} // namespace

void InstallComboBoxAccessible() {
    // Factories installed later are asked first, so this one comes before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(ComboBoxFactory);
        return true;
    }();
    (void)installed;
}

} // namespace orvante

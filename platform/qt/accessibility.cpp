#include "platform/qt/accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace platform::qt {

namespace {

// An action may open a modal dialog, whose loop would hold back the answer to the caller
// until the dialog closed: it runs once the caller has its answer.
template <class W, class F>
void Later(W* widget, F&& run) {
    QMetaObject::invokeMethod(
        widget,
        [w = QPointer<W>(widget), run = std::forward<F>(run)] {
            if (w && w->isEnabled()) run(*w);
        },
        Qt::QueuedConnection);
}

// A picture button of the toolbar: a push button named by its tooltip, shown pressed while
// its command is checked; Press runs the command, as a click does.
class PictureButton : public QAccessibleWidget {
public:
    explicit PictureButton(QToolButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->toolTip();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.pressed = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction()) Later(button(), [](QToolButton& b) { b.click(); });
    }

private:
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

// A menu button of the command bar: Press and ShowMenu both open its menu.
class MenuButton : public QAccessibleWidget {
public:
    explicit MenuButton(QToolButton* button) : QAccessibleWidget(button, QAccessible::ButtonMenu) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && button()->accessibleName().isEmpty()) return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.hasPopup = true;
        s.expanded = button()->menu() && button()->menu()->isVisible();
        s.collapsed = !s.expanded;
        return s;
    }
    QStringList actionNames() const override { return {pressAction(), showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == showMenuAction())
            Later(button(), [](QToolButton& b) { b.showMenu(); });
    }

private:
    QToolButton* button() const { return static_cast<QToolButton*>(widget()); }
};

// A drop-down list or combo box: named by its label, as every control (Qt's own names it
// by its current text on this desktop, which says nothing of what it is for, or nothing
// at all while it is empty); what it shows is its value. Press and ShowMenu drop its list.
class ComboBox : public QAccessibleWidget {
public:
    explicit ComboBox(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value || (t == QAccessible::Name && combo()->accessibleName().isEmpty()))
            return combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        s.expanded = combo()->view()->isVisible();
        s.collapsed = !s.expanded;
        s.editable = combo()->isEditable();
        return s;
    }
    // Its list, then its edit where it takes typing.
    int childCount() const override { return combo()->lineEdit() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override {
        if (index == 0) return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->lineEdit()) return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        if (child->object() == combo()->view()) return 0;
        return child->object() && child->object() == combo()->lineEdit() ? 1 : -1;
    }
    QAccessibleInterface* focusChild() const override {
        return combo()->lineEdit() ? QAccessible::queryAccessibleInterface(combo()->lineEdit()) : nullptr;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() || action == showMenuAction()) Later(combo(), [](QComboBox& c) { c.showPopup(); });
    }

private:
    QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
};

// A dialog's surface: its controls, less those hidden (a list the program only sorts
// with), which a user can neither see nor reach.
class Surface : public QAccessibleWidget {
public:
    explicit Surface(QWidget* surface) : QAccessibleWidget(surface, QAccessible::Client) {}

    int childCount() const override { return static_cast<int>(Shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> shown = Shown();
        return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? static_cast<int>(Shown().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> Shown() const {
        QList<QWidget*> shown;
        for (QObject* o : widget()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->isHidden()) shown.append(w);
        return shown;
    }
};

QAccessibleInterface* Interface(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QString name = widget->objectName();
    if (auto* button = qobject_cast<QToolButton*>(widget)) {
        if (name.startsWith(QStringLiteral("command-"))) return new PictureButton(button);
        if (name.startsWith(QStringLiteral("menu-"))) return new MenuButton(button);
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && name.startsWith(QStringLiteral("control-")))
        return new ComboBox(combo);
    if (name == QStringLiteral("dialog-surface")) return new Surface(widget);
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(Interface);
        return true;
    }();
    (void)installed;
}

}  // namespace platform::qt

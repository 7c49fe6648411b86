// The widgets of one open dialog's controls: made from the template, kept in step with
// the model when the program changes it, and turning the user's input into the dialog's
// User... calls. One widget per control; placeholders have none.
#pragma once

#include <QPointer>
#include <QWidget>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/ui/control_state.h"
#include "platform/ui/dialog_view.h"

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QTreeView;
class QTreeWidgetItem;

namespace platform {
class Dialog;
}

namespace platform::qt {

class ControlWidgets {
public:
    ControlWidgets(Dialog& dialog, QWidget& surface, int scale);
    ControlWidgets(const ControlWidgets&) = delete;
    ControlWidgets& operator=(const ControlWidgets&) = delete;

    void Create();  // every control of the template, in template order
    void Changed(const ControlState& control, Change change, int index);
    void FocusChanged(int controlId);
    // The control whose widget (or a part of it) this is; null for others.
    const ControlState* ControlOf(const QWidget* widget) const;
    QWidget* WidgetOf(int controlId) const;
    // Fits the figures set before the window shows; called as it is shown. Until then a
    // figure's text and area may still change (a template's sample figure is replaced at
    // initialisation), and only the one shown is worth the fonts of a fit.
    void FitFigures();

private:
    QWidget* Make(const ControlState& c);
    void Connect(const ControlState& c, QWidget* w);
    void SyncAll(const ControlState& c, QWidget* w);
    void SyncText(const ControlState& c, QWidget* w);
    void SyncGeometry(const ControlState& c, QWidget* w);
    void SyncColors(const ControlState& c, QWidget* w);
    void SyncCombo(const ControlState& c, QWidget* w, Change change, int index);
    void SyncList(const ControlState& c, QWidget* w, Change change, int index);
    void SyncTree(const ControlState& c, QWidget* w, Change change, int index);
    void SyncListSelection(const ControlState& c, QTreeView* list);
    void SyncDate(const ControlState& c, QWidget* w);
    void GroupRadioButtons();
    static void SetTabStop(QButtonGroup& group);
    void SetChecked(const ControlState& c, QAbstractButton* button);
    void SyncChart(const ControlState& c, QWidget* w);
    void SyncName(const ControlState& c, QWidget* w);
    void Fit(QLabel& figure);
    QRect Scaled(const Rect& r) const;
    // Runs the program's change on a widget without taking it for the user's input.
    template <class F>
    void Quietly(F&& f) {
        ++m_syncing;
        f();
        --m_syncing;
    }

    Dialog& m_dialog;
    QWidget& m_surface;
    int m_scale;
    int m_syncing = 0;
    std::unordered_map<const ControlState*, QPointer<QWidget>> m_widgets;
    // What a screen reader calls each control (platform/ui/spoken_name.h).
    std::unordered_map<const ControlState*, std::u16string> m_names;
    std::vector<QPointer<QLabel>> m_unfitted;  // figures waiting for the window to show
    // Tree items by handle, per tree control.
    std::unordered_map<const ControlState*, std::map<int, QTreeWidgetItem*>> m_treeItems;
    // Lists whose appended rows wait for the view, with their flush already asked for.
    std::unordered_set<const QTreeView*> m_flushQueued;
};

}  // namespace platform::qt

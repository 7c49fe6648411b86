#include "platform/qt/control_widgets.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>
#include <QTreeWidget>
#include <memory>
#include <utility>

#include "platform/qt/artwork.h"
#include "platform/qt/chart_module.h"
#include "platform/qt/list_model.h"
#include "platform/qt/qt_text.h"
#include "platform/text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/radio_group.h"
#include "platform/ui/spoken_name.h"

namespace platform::qt {

namespace {

// A picture control: the bitmap at its own size from the top-left corner, not stretched.
class PictureWidget : public QWidget {
public:
    PictureWidget(int bitmap, int scale, QWidget* parent) : QWidget(parent), m_bitmap(bitmap), m_scale(scale) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(m_scale, m_scale);
        Artwork::Draw(p, m_bitmap, QRectF(QPointF(0, 0), QSizeF(Artwork::SizeOf(m_bitmap))));
    }

private:
    int m_bitmap;
    int m_scale;
};

// Enter in a multi-line edit that does not want it presses the dialog's default button,
// as on the handheld; Enter or a double-click on a list's row or a tree's item activates
// it; a click on the empty part of a list clears its selection.
class InputFilter : public QObject {
public:
    InputFilter(Dialog& dialog, const ControlWidgets& widgets, QObject* parent)
        : QObject(parent), m_dialog(dialog), m_widgets(widgets) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!m_dialog.IsOpen() || m_dialog.HasEnded()) return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (auto* radio = qobject_cast<QRadioButton*>(watched)) return Arrow(*radio, *key);
            if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
            if (qobject_cast<QPlainTextEdit*>(watched)) {
                m_dialog.UserEnter();
                return true;
            }
            auto* view = qobject_cast<QTreeView*>(watched);
            return view && view->currentIndex().isValid() && Activate(view);
        }
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick) return false;
        auto* viewport = qobject_cast<QWidget*>(watched);
        auto* view = viewport ? qobject_cast<QTreeView*>(viewport->parent()) : nullptr;
        if (!view) return false;
        const bool onItem = view->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid();
        if (event->type() == QEvent::MouseButtonPress && !onItem) {
            view->clearSelection();
            // A list keeps no row drawn as current without it being chosen.
            if (!qobject_cast<QTreeWidget*>(view)) view->selectionModel()->clearCurrentIndex();
        }
        if (event->type() == QEvent::MouseButtonDblClick && onItem &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            Activate(view);
        return false;
    }

private:
    // The arrows move through a radio group in its order, round from the last to the
    // first, and check the button they reach, whatever the buttons' places on the screen.
    static bool Arrow(QRadioButton& radio, const QKeyEvent& key) {
        const bool back = key.key() == Qt::Key_Up || key.key() == Qt::Key_Left;
        const bool on = key.key() == Qt::Key_Down || key.key() == Qt::Key_Right;
        if ((!back && !on) || (key.modifiers() & ~Qt::KeypadModifier) || !radio.group()) return false;
        const QList<QAbstractButton*> buttons = radio.group()->buttons();
        const qsizetype n = buttons.size();
        qsizetype at = buttons.indexOf(&radio);
        for (qsizetype step = 1; step < n; ++step) {
            QAbstractButton* next = buttons[(at + (back ? n - step : step)) % n];
            if (!next->isEnabled() || !next->isVisible()) continue;
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            next->click();
            break;
        }
        return true;
    }

    bool Activate(QTreeView* view) {
        const ControlState* c = m_widgets.ControlOf(view);
        return c && c->Id() != kNoId && m_dialog.UserActivated(c->Id());
    }

    Dialog& m_dialog;
    const ControlWidgets& m_widgets;
};

// A date picker that Tab and Shift+Tab leave like any other control: its month, day and
// year are reached with the arrow keys, or by typing a separator, never by Tab, so a user
// tabbing through a screen does not type into the date by mistake. Entered from either
// side it starts on its first part, so typing a whole date reads it in its own order; F4
// and Alt+Down open the calendar, as they open a drop-down list.
class DatePickerWidget : public QDateEdit {
public:
    explicit DatePickerWidget(QWidget* parent) : QDateEdit(parent) { lineEdit()->installEventFilter(this); }

    void OpenCalendar() {
        // The calendar opens as a press on the drop-down arrow opens it.
        QStyleOptionComboBox combo;
        combo.initFrom(this);
        combo.editable = true;
        combo.subControls = QStyle::SC_All;
        const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, this);
        const QPointF at = arrow.center();
        QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        mousePressEvent(&press);
    }

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(e);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                QWidget::focusNextPrevChild(forward);
                return true;
            }
            const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
            if ((altDown || (key->key() == Qt::Key_F4 && !key->modifiers())) && isEnabled() && !isReadOnly()) {
                OpenCalendar();
                return true;
            }
            // A part filled moves on to the next by itself; the separator typed after it
            // (10/01/26) is the one already passed, not a step to the part after.
            const bool separator =
                key->text().size() == 1 && !key->text().front().isLetterOrNumber() && key->text().front().isPrint();
            const bool advanced = std::exchange(m_advanced, false);
            if (separator && advanced) return true;
            if (key->text().size() == 1 && key->text().front().isDigit()) {
                const int section = currentSectionIndex();
                const bool handled = QDateEdit::event(e);
                m_advanced = currentSectionIndex() == section + 1;
                return handled;
            }
        }
        return QDateEdit::event(e);
    }

    // A click on a part chooses the whole part, so that typing replaces it rather than
    // adding digits to it.
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!lineEdit()->hasSelectedText()) setSelectedSection(currentSection());
                },
                Qt::QueuedConnection);
        }
        return QDateEdit::eventFilter(watched, e);
    }

    void focusInEvent(QFocusEvent* e) override {
        if (e->reason() == Qt::BacktabFocusReason) {
            QFocusEvent forward(QEvent::FocusIn, Qt::TabFocusReason);
            QDateEdit::focusInEvent(&forward);
            return;
        }
        QDateEdit::focusInEvent(e);
    }

private:
    bool m_advanced = false;  // the last key filled a part and moved on to the next
};

QString ObjectName(const ControlState& c, size_t index) {
    // A painted area is not a control of the window, only what a screen reader says of it.
    if (c.Kind() == ControlKind::Placeholder) return QStringLiteral("painted-%1").arg(c.Id());
    return c.Id() != kNoId ? QStringLiteral("control-%1").arg(c.Id()) : QStringLiteral("control-static-%1").arg(index);
}

// The multi-line edit's text in the model keeps the handheld's line breaks.
std::u16string ToModelText(const QString& shown) {
    std::u16string text;
    for (QChar ch : shown) {
        if (ch == QChar(u'\n')) text += u'\r';
        text += static_cast<char16_t>(ch.unicode());
    }
    return text;
}

std::u16string UpperCase(std::u16string text) {
    for (char16_t& ch : text) ch = FoldCase(ch);
    return text;
}

}  // namespace

ControlWidgets::ControlWidgets(Dialog& dialog, QWidget& surface, int scale)
    : m_dialog(dialog), m_surface(surface), m_scale(scale) {}

void ControlWidgets::Create() {
    const auto& controls = m_dialog.Controls();
    auto* filter = new InputFilter(m_dialog, *this, &m_surface);
    for (size_t i = 0; i < controls.size(); ++i) {
        const ControlState& c = controls[i];
        m_names[&c] = SpokenName(m_dialog.Template(), i);
        QWidget* w = Make(c);
        if (!w) continue;
        w->setObjectName(ObjectName(c, i));
        m_widgets[&c] = w;
        Quietly([&] { SyncAll(c, w); });
        Connect(c, w);
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w); edit && !c.Has(kWantReturn))
            edit->installEventFilter(filter);
        if (qobject_cast<QRadioButton*>(w)) w->installEventFilter(filter);
        if (auto* view = qobject_cast<QTreeView*>(w)) {
            view->installEventFilter(filter);
            view->viewport()->installEventFilter(filter);
        }
    }
    GroupRadioButtons();
    // Group boxes are frames behind the controls they hold, whatever the template order.
    for (auto& [control, widget] : m_widgets)
        if (control->Kind() == ControlKind::GroupBox && widget) widget->lower();

    QObject::connect(qApp, &QApplication::focusChanged, &m_surface, [this](QWidget*, QWidget* now) {
        if (auto* ring = m_surface.findChild<QWidget*>(QStringLiteral("focus-ring"), Qt::FindDirectChildrenOnly))
            ring->update();  // the focus ring follows
        if (m_syncing || !m_dialog.IsOpen() || m_dialog.HasEnded()) return;
        const ControlState* c = ControlOf(now);
        if (c && c->Id() != kNoId && c->Id() != m_dialog.Focus()) m_dialog.UserFocus(c->Id());
    });
}

QWidget* ControlWidgets::Make(const ControlState& c) {
    QWidget* parent = &m_surface;
    switch (c.Kind()) {
    case ControlKind::Static: {
        auto* label = new QLabel(parent);
        label->setTextFormat(Qt::PlainText);
        // A figure aligned right (the dashboard's distances) stays on one line.
        label->setWordWrap(!c.Has(kAlignRight));
        const Qt::Alignment h = c.Has(kAlignRight)    ? Qt::AlignRight
                                : c.Has(kAlignCenter) ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
        label->setAlignment(h | Qt::AlignTop);
        if (c.Has(kBorder)) label->setFrameStyle(QFrame::Box | QFrame::Plain);
        return label;
    }
    case ControlKind::Edit:
        if (c.Has(kMultiLine)) {
            auto* edit = new QPlainTextEdit(parent);
            edit->setReadOnly(c.Has(kReadOnly));
            edit->setVerticalScrollBarPolicy(c.Has(kVScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            edit->setTabChangesFocus(true);
            // A box the program writes lays its lines out in columns with tabs (the
            // dashboard's custom reminders): a line is never broken, so the columns hold.
            if (c.Has(kReadOnly)) edit->setLineWrapMode(QPlainTextEdit::NoWrap);
            return edit;
        } else {
            auto* edit = new QLineEdit(parent);
            edit->setReadOnly(c.Has(kReadOnly));
            if (c.Has(kDigitsOnly))
                edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
            return edit;
        }
    case ControlKind::Button: {
        auto* button = new QPushButton(parent);
        button->setAutoDefault(false);
        button->setDefault(c.Has(kDefaultButton));
        return button;
    }
    case ControlKind::RadioButton: return new QRadioButton(parent);
    case ControlKind::CheckBox: return new QCheckBox(parent);
    case ControlKind::GroupBox: return new QGroupBox(parent);
    case ControlKind::DropDownList:
    case ControlKind::DropDownCombo: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(c.Kind() == ControlKind::DropDownCombo);
        if (combo->lineEdit()) combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setMaxVisibleItems(10);
        return combo;
    }
    case ControlKind::DatePicker: {
        auto* date = new DatePickerWidget(parent);
        date->setCalendarPopup(true);
        date->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        return date;
    }
    case ControlKind::ListView: {
        // A view over a model that reads the control's rows: no item per row, however long.
        auto* list = new QTreeView(parent);
        list->setModel(new ListModel(c, m_scale, list));
        list->setRootIsDecorated(false);
        list->setIndentation(0);
        list->setUniformRowHeights(true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setAllColumnsShowFocus(true);
        list->setHeaderHidden(c.Has(kNoHeader));
        list->header()->setSectionsClickable(false);
        list->header()->setStretchLastSection(false);
        // The program's widths hold, however narrow (a column of small images only).
        list->header()->setMinimumSectionSize(0);
        list->setIconSize(QSize(16, 16) * m_scale);
        if (c.Has(kReadOnly)) {
            // A table to read: no row to pick, and without the focus no current row is
            // drawn nor a focus ring around it, so it does not look like an input.
            list->setSelectionMode(QAbstractItemView::NoSelection);
            list->setFocusPolicy(Qt::NoFocus);
        }
        return list;
    }
    case ControlKind::TreeView: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        tree->setIconSize(QSize(16, 16) * m_scale);
        tree->setIndentation(12 * m_scale);
        return tree;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Picture: return new PictureWidget(c.tmpl->bitmap, m_scale, parent);
    case ControlKind::Chart: {
        std::string error;
        if (const ChartModule* charts = LoadChartModule(error)) return charts->makeWidget(m_scale, parent);
        // The screen still opens, its other controls whole, and says why its charts are missing.
        auto* missing =
            new QLabel(QStringLiteral("The charts cannot be shown: ") + QString::fromStdString(error), parent);
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        return missing;
    }
    case ControlKind::Placeholder: {
        // What the dialog paints there (a light, the odometer) is told to a screen reader
        // by an empty label over it, which the pen passes through.
        if (m_names[&c].empty()) return nullptr;
        auto* painted = new QLabel(parent);
        painted->setAttribute(Qt::WA_TransparentForMouseEvents);
        return painted;
    }
    }
    return nullptr;
}

void ControlWidgets::Connect(const ControlState& c, QWidget* w) {
    const int id = c.Id();
    const ControlState* state = &c;
    auto live = [this] { return !m_syncing && m_dialog.IsOpen() && !m_dialog.HasEnded(); };

    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        // Any change of the text counts, not only keystrokes: a value set through the
        // accessibility interface or by another tool is the user's too.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [this, id, state, edit, live](const QString& shown) {
            if (!live() || id == kNoId) return;
            std::u16string text = FromQString(shown);
            // The limit refuses typing only: a longer text stored elsewhere is shown whole,
            // can be shortened, and is named by the dialog's check at Save.
            if (state->maxLength > 0 && text.size() > static_cast<size_t>(state->maxLength) &&
                text.size() >= state->text.size()) {
                const int cursor = edit->cursorPosition() - static_cast<int>(text.size() - state->text.size());
                Quietly([&] {
                    edit->setText(ToQString(state->text));
                    edit->setCursorPosition(std::max(0, cursor));
                });
                return;
            }
            if (state->Has(kUpperCase)) {
                const std::u16string upper = UpperCase(text);
                if (upper != text) {
                    const int cursor = edit->cursorPosition();
                    Quietly([&] {
                        edit->setText(ToQString(upper));
                        edit->setCursorPosition(cursor);
                    });
                    text = upper;
                }
            }
            m_dialog.UserTyped(id, text);
        });
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this, id, state, edit, live] {
            if (!live() || id == kNoId) return;
            std::u16string text = ToModelText(edit->toPlainText());
            if (state->Has(kUpperCase)) text = UpperCase(text);
            if (state->maxLength > 0 && text.size() > static_cast<size_t>(state->maxLength)) {
                // Refused, as the handheld's edit refuses typing beyond its limit.
                Quietly([&] { SyncText(*state, edit); });
                edit->moveCursor(QTextCursor::End);
                return;
            }
            m_dialog.UserTyped(id, text);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // A check set without a press (through the accessibility interface, or the arrows'
        // choice in a radio group made by a tool) is a click all the same; a press is
        // answered once, by its click.
        auto pressing = std::make_shared<bool>(false);
        QObject::connect(button, &QAbstractButton::pressed, button, [pressing] { *pressing = true; });
        QObject::connect(button, &QAbstractButton::released, button, [pressing] { *pressing = false; });
        QObject::connect(button, &QAbstractButton::toggled, button, [this, id, state, live, pressing](bool checked) {
            if (*pressing || !live() || id == kNoId || checked == (state->check != 0)) return;
            if (state->Kind() == ControlKind::RadioButton && !checked) return;  // the group unchecks it
            m_dialog.UserClicked(id);
        });
        QObject::connect(button, &QAbstractButton::clicked, button, [this, id, state, button, live, pressing] {
            *pressing = false;
            if (!live() || id == kNoId) return;
            m_dialog.UserClicked(id);
            // The model decides the check state; the widget may have toggled on its own.
            if (button->isCheckable()) Quietly([&] { SetChecked(*state, button); });
        });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        QObject::connect(combo, &QComboBox::activated, combo, [this, id, live](int index) {
            if (live() && id != kNoId) m_dialog.UserPicked(id, index);
        });
        if (combo->lineEdit()) {
            QObject::connect(combo->lineEdit(), &QLineEdit::textChanged, combo,
                             [this, id, state, combo, live](const QString& shown) {
                                 if (!live() || id == kNoId) return;
                                 // An item picked from the list puts its text here first; the pick itself
                                 // follows and is the program's news, not an edit.
                                 const int index = combo->currentIndex();
                                 if (index != state->selection && index >= 0 && shown == combo->itemText(index)) return;
                                 m_dialog.UserTyped(id, FromQString(shown));
                             });
        }
    } else if (auto* date = qobject_cast<QDateEdit*>(w)) {
        QObject::connect(date, &QDateEdit::dateChanged, date, [this, id, live](QDate d) {
            if (live() && id != kNoId) m_dialog.UserSetDate(id, d.year(), d.month(), d.day());
        });
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this, id, live](QTreeWidgetItem* item) {
            if (live() && id != kNoId) m_dialog.UserPicked(id, item ? item->data(0, Qt::UserRole).toInt() : 0);
        });
    } else if (auto* list = qobject_cast<QTreeView*>(w)) {
        QItemSelectionModel* selection = list->selectionModel();
        // A row is drawn as current only when it is the row chosen: the view makes the first
        // row current, unchosen, when it takes the focus, and Edit would find no row there.
        // The arrows then choose from the first row on.
        QObject::connect(selection, &QItemSelectionModel::currentChanged, list,
                         [selection, list](const QModelIndex& now) {
                             if (now.isValid() && list->selectionMode() != QAbstractItemView::NoSelection &&
                                 !selection->isRowSelected(now.row(), {}))
                                 selection->clearCurrentIndex();
                         });
        QObject::connect(selection, &QItemSelectionModel::selectionChanged, list, [this, id, selection, live] {
            if (!live() || id == kNoId) return;
            const QModelIndexList rows = selection->selectedRows();
            m_dialog.UserPicked(id, rows.isEmpty() ? -1 : rows.front().row());
        });
    }
}

// The buttons of each radio group are one exclusive group in Qt too: the arrows choose
// within it, and it is one stop of Tab, the checked button's.
void ControlWidgets::GroupRadioButtons() {
    const auto& controls = m_dialog.Controls();
    for (size_t first = 0; first < controls.size(); ++first) {
        if (controls[first].Kind() != ControlKind::RadioButton || RadioGroupStart(controls, first) != first) continue;
        auto* group = new QButtonGroup(&m_surface);
        for (size_t i = first; i < RadioGroupEnd(controls, first); ++i)
            if (auto* button = qobject_cast<QAbstractButton*>(m_widgets[&controls[i]].data())) group->addButton(button);
        SetTabStop(*group);
    }
}

void ControlWidgets::SetTabStop(QButtonGroup& group) {
    const QList<QAbstractButton*> buttons = group.buttons();
    QAbstractButton* stop = group.checkedButton() ? group.checkedButton() : buttons.value(0);
    for (QAbstractButton* button : buttons) button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void ControlWidgets::SetChecked(const ControlState& c, QAbstractButton* button) {
    QButtonGroup* group = button->group();
    // An exclusive group keeps its checked button checked; the program may clear it all the same.
    if (group && c.check == 0) group->setExclusive(false);
    button->setChecked(c.check != 0);
    if (group) {
        group->setExclusive(true);
        SetTabStop(*group);
    }
}

const ControlState* ControlWidgets::ControlOf(const QWidget* widget) const {
    for (const QWidget* w = widget; w && w != &m_surface; w = w->parentWidget())
        for (const auto& [control, candidate] : m_widgets)
            if (candidate == w) return control;
    return nullptr;
}

QWidget* ControlWidgets::WidgetOf(int controlId) const {
    const ControlState* c = m_dialog.FindControl(controlId);
    if (!c) return nullptr;
    auto it = m_widgets.find(c);
    return it == m_widgets.end() ? nullptr : it->second.data();
}

void ControlWidgets::FocusChanged(int controlId) {
    QWidget* w = WidgetOf(controlId);
    if (!w || !w->isEnabled() || !w->isVisible()) return;
    Quietly([&] {
        w->setFocus(Qt::OtherFocusReason);
        // As the handheld's edit does when the dialog opens on it or a failed check sends
        // the user back to it, the whole text is selected, ready to be typed over.
        if (auto* edit = qobject_cast<QLineEdit*>(w)) edit->selectAll();
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) combo->lineEdit()->selectAll();
        // A date, its first part, so that a date typed whole reads in its own order.
        if (auto* date = qobject_cast<QDateEdit*>(w)) date->setSelectedSection(date->sectionAt(0));
    });
}

}  // namespace platform::qt

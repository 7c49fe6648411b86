// Keeping the widgets in step with the model when the program changes a control.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <algorithm>
#include <utility>

#include "platform/qt/artwork.h"
#include "platform/qt/chart_module.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/file_icons.h"
#include "platform/qt/list_model.h"
#include "platform/qt/qt_text.h"
#include "platform/time_locale.h"
#include "platform/ui/control_text.h"
#include "platform/ui/dialog.h"
#include "platform/ui/spoken_name.h"

namespace platform::qt {

namespace {

QString ShownMultiLine(const std::u16string& text) {
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) shown += text[i];
    return ToQString(shown);
}

QIcon ImageIcon(const std::vector<int>& images, int index, int scale) {
    if (index < 0 || index >= static_cast<int>(images.size())) return {};
    return Artwork::Icon(images[index], QSize(16, 16), scale);
}

// A caption broken into lines at blanks so that each fits the width, for push buttons
// whose caption may take several lines.
QString WrapToWidth(const QString& text, const QFont& font, int width) {
    const QFontMetrics metrics(font);
    QString wrapped, line;
    for (const QString& word : text.split(QChar(u' '), Qt::SkipEmptyParts)) {
        const QString candidate = line.isEmpty() ? word : line + QChar(u' ') + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            wrapped += line + QChar(u'\n');
            line = word;
        } else {
            line = candidate;
        }
    }
    return wrapped + line;
}

// The first tab stop of a box laid out in columns: past the widest text before a tab on
// any line, so that the second column starts at one place on every line whatever the
// widths of the letters before it.
qreal FirstColumnWidth(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    qreal widest = 0;
    for (const QString& line : text.split(QChar(u'\n'))) {
        const qsizetype tab = line.indexOf(QChar(u'\t'));
        if (tab >= 0) widest = std::max(widest, metrics.horizontalAdvance(line.left(tab)));
    }
    return widest + metrics.horizontalAdvance(QChar(u' '));
}

// A one-line figure too long for its area is written smaller rather than cut or run
// over its neighbour; the blanks it starts with are room, not text.
void FitOneLine(QLabel& label, QFont font, int scale) {
    QString shown = label.text();
    while (!shown.isEmpty() && shown.front() == QChar(u' ')) shown.remove(0, 1);
    int size = font.pixelSize();
    while (size > 6 * scale && QFontMetrics(font).horizontalAdvance(shown) > label.width()) font.setPixelSize(--size);
    label.setFont(font);
}

QDate ToQDate(std::time_t moment) {
    const CalendarTime t = LocalCalendar(moment);
    return QDate(t.year, t.month, t.day);
}

// The handheld's date pictures use Qt's own letters (d M y and quoted text).
QString DateFormat(const ControlState& c) {
    return c.Has(kLongDate) ? QStringLiteral("dddd, MMMM d, yyyy") : ToQString(UserLocale().shortDatePicture);
}

// A placeholder is never shown, but the empty label that tells a screen reader what is
// painted there must be, or the reader passes it by.
bool Shown(const ControlState& c) { return c.visible || c.Kind() == ControlKind::Placeholder; }

}  // namespace

QRect ControlWidgets::Scaled(const Rect& r) const {
    return QRect(r.x * m_scale, r.y * m_scale, r.width * m_scale, r.height * m_scale);
}

void ControlWidgets::Changed(const ControlState& c, Change change, int index) {
    auto it = m_widgets.find(&c);
    if (it == m_widgets.end() || !it->second) return;
    QWidget* w = it->second;
    Quietly([&] {
        switch (change) {
        case Change::Text: SyncText(c, w); break;
        case Change::Check:
            if (auto* b = qobject_cast<QAbstractButton*>(w)) SetChecked(c, b);
            break;
        case Change::Enabled: w->setEnabled(c.enabled); break;
        case Change::Visible: w->setVisible(Shown(c)); break;
        case Change::Geometry:
            SyncGeometry(c, w);
            if (qobject_cast<QLabel*>(w)) SyncText(c, w);  // a figure fitted to its area again
            break;
        case Change::Limit:
            // A line edit's limit is kept on typing (control_widgets.cpp), not by Qt, which
            // would cut a longer text that the program shows.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                combo->lineEdit()->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
            break;
        case Change::Colors: SyncColors(c, w); break;
        case Change::Date: SyncDate(c, w); break;
        case Change::Progress:
            if (auto* bar = qobject_cast<QProgressBar*>(w)) {
                bar->setRange(c.rangeMin, c.rangeMax);
                bar->setValue(c.position);
            }
            break;
        default:
            if (qobject_cast<QComboBox*>(w)) SyncCombo(c, w, change, index);
            else if (c.Kind() == ControlKind::ListView) SyncList(c, w, change, index);
            else if (c.Kind() == ControlKind::TreeView) SyncTree(c, w, change, index);
            else if (c.Kind() == ControlKind::Chart) SyncChart(c, w);
            break;
        }
    });
}

void ControlWidgets::SyncColors(const ControlState& c, QWidget* w) {
    QPalette palette = m_surface.palette();
    if (c.textColor) {
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, ToQColor(*c.textColor));
    }
    if (c.backColor) {
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            palette.setColor(role, ToQColor(*c.backColor));
    }
    w->setPalette(palette);
    // A static text without a background of its own lets the dialog's painting show through.
    w->setAutoFillBackground(c.backColor.has_value() && qobject_cast<QLabel*>(w));
}

void ControlWidgets::SyncAll(const ControlState& c, QWidget* w) {
    SyncGeometry(c, w);
    if (c.textColor || c.backColor) SyncColors(c, w);
    w->setEnabled(c.enabled);
    w->setVisible(Shown(c));
    SyncText(c, w);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (c.Kind() == ControlKind::RadioButton || c.Kind() == ControlKind::CheckBox) b->setCheckable(true);
        SetChecked(c, b);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->lineEdit()) combo->lineEdit()->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
        SyncCombo(c, w, Change::Items, -1);
    }
    if (c.Kind() == ControlKind::ListView) {
        SyncList(c, w, Change::Columns, -1);
        SyncList(c, w, Change::Items, -1);
    }
    if (c.Kind() == ControlKind::TreeView) SyncTree(c, w, Change::Items, -1);
    if (c.Kind() == ControlKind::DatePicker) SyncDate(c, w);
    if (c.Kind() == ControlKind::Chart) SyncChart(c, w);
    if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        bar->setRange(c.rangeMin, c.rangeMax);
        bar->setValue(c.position);
    }
}

void ControlWidgets::SyncName(const ControlState& c, QWidget* w) {
    const std::u16string& name = m_names[&c];
    switch (c.Kind()) {
    case ControlKind::Static:
    case ControlKind::Placeholder:
        // A figure is said with what it shows, or a screen reader hears a bare "15.00 MPG".
        if (!name.empty()) w->setAccessibleName(ToQString(SpokenFigure(name, c.text)));
        break;
    case ControlKind::Chart: w->setAccessibleName(ToQString(name.empty() ? c.chart.title : name)); break;
    default:
        if (!name.empty()) w->setAccessibleName(ToQString(name));
        break;
    }
}

void ControlWidgets::SyncText(const ControlState& c, QWidget* w) {
    SyncName(c, w);
    // A chart has no text (its stand-in keeps its reason); a painted area shows none.
    if (c.Kind() == ControlKind::Chart || c.Kind() == ControlKind::Placeholder) return;
    const QString text = ToQString(c.text);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(ToQString(ShownCaption(c.text)));
        if (c.Has(kAlignRight)) Fit(*label);
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(ToQString(ShownCaption(c.text)));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // Qt reads '&' as the handheld does: "&&" is one ampersand.
        button->setText(c.Has(kMultiLine) ? WrapToWidth(text, button->font(), button->width() - 6 * m_scale) : text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        const QString shown = ShownMultiLine(c.text);
        if (c.Has(kReadOnly)) edit->setTabStopDistance(FirstColumnWidth(shown, edit->font()));
        if (edit->toPlainText() != shown) edit->setPlainText(shown);
    } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
        if (combo->currentText() != text) combo->setEditText(text);
    }
}

void ControlWidgets::SyncGeometry(const ControlState& c, QWidget* w) {
    QRect r = Scaled(c.rect);
    // A combo box's template height includes its dropped list; closed it is one line high.
    if (qobject_cast<QComboBox*>(w)) r.setHeight(std::min(r.height(), 20 * m_scale));
    w->setGeometry(r);
}

void ControlWidgets::SyncCombo(const ControlState& c, QWidget* w, Change change, int index) {
    auto* combo = static_cast<QComboBox*>(w);
    switch (change) {
    case Change::ItemInserted: combo->insertItem(index, ToQString(c.items[index].text)); break;
    case Change::ItemRemoved: combo->removeItem(index); break;
    case Change::Items:
    case Change::ItemChanged: {
        combo->clear();
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(c.items.size()));
        for (const ComboItem& item : c.items) texts << ToQString(item.text);
        combo->addItems(texts);
        break;
    }
    default: break;
    }
    combo->setCurrentIndex(c.selection);
    if (combo->isEditable() && combo->currentText() != ToQString(c.text)) combo->setEditText(ToQString(c.text));
}

void ControlWidgets::Fit(QLabel& figure) {
    if (m_surface.isVisible()) {
        FitOneLine(figure, m_surface.font(), m_scale);
    } else if (std::find(m_unfitted.begin(), m_unfitted.end(), &figure) == m_unfitted.end()) {
        m_unfitted.emplace_back(&figure);
    }
}

void ControlWidgets::FitFigures() {
    for (const QPointer<QLabel>& figure : std::exchange(m_unfitted, {}))
        if (figure) FitOneLine(*figure, m_surface.font(), m_scale);
}

void ControlWidgets::SyncChart(const ControlState& c, QWidget* w) {
    SyncName(c, w);
    // Without the chart library the control is the label that says so, and stays it.
    std::string error;
    if (const ChartModule* charts = LoadChartModule(error)) charts->setChart(*w, c.chart);
}

void ControlWidgets::SyncList(const ControlState& c, QWidget* w, Change change, int index) {
    auto* list = static_cast<QTreeView*>(w);
    auto* model = static_cast<ListModel*>(list->model());
    model->Follow(change, index);
    if (change == Change::Columns || change == Change::Images || change == Change::Items) {
        // A reset of the model sets the header back to its default widths.
        for (int col = 0; col < model->columnCount(); ++col) list->setColumnWidth(col, c.columns[col].width * m_scale);
        // The reset forgets the sections' resize modes too: a list that fills its width
        // has its columns after the first share the room again.
        if (c.Has(kFillColumns))
            for (int col = 1; col < model->columnCount(); ++col)
                list->header()->setSectionResizeMode(col, QHeaderView::Stretch);
    }
    // Appended rows reach the view together once the program's work is done, or at once
    // when the selection needs one of them.
    if (model->Pending() && (change == Change::Selection || c.selection >= model->rowCount())) model->Flush();
    if (model->Pending() && !m_flushQueued.contains(list)) {
        m_flushQueued.insert(list);
        QTimer::singleShot(0, list, [this, &c, list, model] {
            m_flushQueued.erase(list);
            Quietly([&] {
                model->Flush();
                SyncListSelection(c, list);
            });
        });
    }
    SyncListSelection(c, list);
}

// One whole row selected and current, as the model says, scrolled into view once shown.
void ControlWidgets::SyncListSelection(const ControlState& c, QTreeView* list) {
    QItemSelectionModel* selection = list->selectionModel();
    if (c.selection >= 0 && c.selection < list->model()->rowCount()) {
        const QModelIndex row = list->model()->index(c.selection, 0);
        if (list->currentIndex() != row || !selection->isRowSelected(c.selection, {})) list->setCurrentIndex(row);
    } else if (selection->hasSelection() || selection->currentIndex().isValid()) {
        // No row chosen: none drawn as current either.
        list->clearSelection();
        selection->clearCurrentIndex();
    }
}

void ControlWidgets::SyncTree(const ControlState& c, QWidget* w, Change change, int index) {
    auto* tree = static_cast<QTreeWidget*>(w);
    auto& items = m_treeItems[&c];
    auto iconOf = [&](const TreeItem& t) {
        QIcon icon = ImageIcon(c.images, t.image, m_scale);
        if (t.selectedImage >= 0 && t.selectedImage < static_cast<int>(c.images.size()))
            icon.addPixmap(Artwork::Pixmap(c.images[t.selectedImage], QSize(16, 16), m_scale), QIcon::Selected);
        return icon;
    };
    auto add = [&](const TreeItem& t) {
        auto parent = items.find(t.parent);
        auto* item = parent != items.end() ? new QTreeWidgetItem(parent->second) : new QTreeWidgetItem(tree);
        item->setText(0, ToQString(t.text));
        item->setIcon(0, iconOf(t));
        item->setData(0, Qt::UserRole, t.handle);
        items[t.handle] = item;
        item->setExpanded(t.expanded);
    };
    switch (change) {
    case Change::ItemInserted:
        for (const TreeItem& t : c.treeItems)
            if (t.handle == index) add(t);
        break;
    case Change::ItemChanged:
    case Change::Images:
        for (const TreeItem& t : c.treeItems) {
            if (change == Change::ItemChanged && t.handle != index) continue;
            if (auto it = items.find(t.handle); it != items.end()) {
                it->second->setText(0, ToQString(t.text));
                it->second->setIcon(0, iconOf(t));
                it->second->setExpanded(t.expanded);
            }
        }
        break;
    case Change::Items:
        tree->clear();
        items.clear();
        for (const TreeItem& t : c.treeItems) add(t);
        break;
    default: break;
    }
    auto selected = items.find(c.selection);
    if (selected != items.end()) tree->setCurrentItem(selected->second);
    else tree->clearSelection();
}

void ControlWidgets::SyncDate(const ControlState& c, QWidget* w) {
    auto* date = qobject_cast<QDateEdit*>(w);
    if (!date) return;
    // Each setting is made only when it differs: setting any of them again puts the user's
    // cursor back on the first part and forgets the digits typed so far.
    const QString format = DateFormat(c);
    if (date->displayFormat() != format) date->setDisplayFormat(format);
    const QDate least = c.minDate ? ToQDate(*c.minDate) : QDate(1753, 1, 1);
    const QDate most = c.maxDate ? ToQDate(*c.maxDate) : QDate(9999, 12, 31);
    if (date->minimumDate() != least || date->maximumDate() != most) date->setDateRange(least, most);
    const QDate shown = ToQDate(c.date);
    if (date->date() != shown) date->setDate(shown);
}

}  // namespace platform::qt

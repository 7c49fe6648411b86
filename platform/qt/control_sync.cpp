// Keeping the widgets in step with the model when the program changes a control.
#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include "platform/qt/artwork.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/file_icons.h"
#include "platform/qt/qt_text.h"
#include "platform/time_locale.h"
#include "platform/ui/control_text.h"
#include "platform/ui/dialog.h"

namespace platform::qt {

namespace {

QString ShownMultiLine(const std::u16string& text) {
    std::u16string shown;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')) shown += text[i];
    return ToQString(shown);
}

Qt::Alignment ColumnAlignment(HAlign a) {
    return (a == HAlign::Right ? Qt::AlignRight : a == HAlign::Center ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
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

QDate ToQDate(std::time_t moment) {
    const CalendarTime t = LocalCalendar(moment);
    return QDate(t.year, t.month, t.day);
}

// The handheld's date pictures use Qt's own letters (d M y and quoted text).
QString DateFormat(const ControlState& c) {
    return c.Has(kLongDate) ? QStringLiteral("dddd, MMMM d, yyyy") : ToQString(UserLocale().shortDatePicture);
}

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
            if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setChecked(c.check != 0);
            break;
        case Change::Enabled: w->setEnabled(c.enabled); break;
        case Change::Visible: w->setVisible(c.visible); break;
        case Change::Geometry: SyncGeometry(c, w); break;
        case Change::Limit:
            if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                combo->lineEdit()->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
            break;
        case Change::Colors: SyncColors(c, w); break;
        case Change::Date:
            SyncDate(c, w);
            break;
        case Change::Progress:
            if (auto* bar = qobject_cast<QProgressBar*>(w)) {
                bar->setRange(c.rangeMin, c.rangeMax);
                bar->setValue(c.position);
            }
            break;
        default:
            if (qobject_cast<QComboBox*>(w))
                SyncCombo(c, w, change, index);
            else if (c.Kind() == ControlKind::ListView)
                SyncList(c, w, change, index);
            else if (c.Kind() == ControlKind::TreeView)
                SyncTree(c, w, change, index);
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
    w->setVisible(c.visible);
    SyncText(c, w);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        if (c.Kind() == ControlKind::RadioButton || c.Kind() == ControlKind::CheckBox) b->setCheckable(true);
        b->setChecked(c.check != 0);
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setMaxLength(c.maxLength > 0 ? c.maxLength : 32767);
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
    if (auto* bar = qobject_cast<QProgressBar*>(w)) {
        bar->setRange(c.rangeMin, c.rangeMax);
        bar->setValue(c.position);
    }
}

void ControlWidgets::SyncText(const ControlState& c, QWidget* w) {
    const QString text = ToQString(c.text);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(ToQString(ShownCaption(c.text)));
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        group->setTitle(ToQString(ShownCaption(c.text)));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        // Qt reads '&' as the handheld does: "&&" is one ampersand.
        button->setText(c.Has(kMultiLine) ? WrapToWidth(text, button->font(), button->width() - 6 * m_scale) : text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != text) edit->setText(text);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        const QString shown = ShownMultiLine(c.text);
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
    case Change::ItemInserted:
        combo->insertItem(index, ToQString(c.items[index].text));
        break;
    case Change::ItemRemoved:
        combo->removeItem(index);
        break;
    case Change::Items:
    case Change::ItemChanged: {
        combo->clear();
        QStringList texts;
        texts.reserve(static_cast<qsizetype>(c.items.size()));
        for (const ComboItem& item : c.items) texts << ToQString(item.text);
        combo->addItems(texts);
        break;
    }
    default:
        break;
    }
    combo->setCurrentIndex(c.selection);
    if (combo->isEditable() && combo->currentText() != ToQString(c.text)) combo->setEditText(ToQString(c.text));
}

void ControlWidgets::FillListRow(const ControlState& c, QTreeWidgetItem* item, int row) {
    const ListRow& r = c.rows[row];
    const int columns = static_cast<int>(std::max(c.columns.size(), r.cells.size()));
    for (int col = 0; col < columns; ++col) {
        item->setText(col, col < static_cast<int>(r.cells.size()) ? ToQString(r.cells[col]) : QString());
        if (col < static_cast<int>(c.columns.size())) item->setTextAlignment(col, ColumnAlignment(c.columns[col].align));
        item->setBackground(col, r.backColor ? QBrush(ToQColor(*r.backColor)) : QBrush());
        item->setForeground(col, r.textColor ? QBrush(ToQColor(*r.textColor)) : QBrush());
    }
    item->setIcon(0, c.fileIcons ? FileIconAt(r.image) : ImageIcon(c.images, r.image, m_scale));
}

void ControlWidgets::SyncList(const ControlState& c, QWidget* w, Change change, int index) {
    auto* list = static_cast<QTreeWidget*>(w);
    switch (change) {
    case Change::Columns: {
        list->setColumnCount(static_cast<int>(c.columns.size()));
        QTreeWidgetItem* header = list->headerItem();
        for (int col = 0; col < static_cast<int>(c.columns.size()); ++col) {
            const ListColumn& column = c.columns[col];
            header->setText(col, ToQString(column.text));
            header->setTextAlignment(col, ColumnAlignment(column.align));
            header->setIcon(col, ImageIcon(c.headerImages, column.headerImage, m_scale));
            list->setColumnWidth(col, column.width * m_scale);
        }
        break;
    }
    case Change::ItemInserted: {
        auto* item = new QTreeWidgetItem;
        FillListRow(c, item, index);
        list->insertTopLevelItem(index, item);
        break;
    }
    case Change::ItemRemoved:
        delete list->takeTopLevelItem(index);
        break;
    case Change::ItemChanged:
        if (QTreeWidgetItem* item = list->topLevelItem(index)) FillListRow(c, item, index);
        break;
    case Change::Images:
        SyncList(c, w, Change::Columns, -1);
        [[fallthrough]];
    case Change::Items: {
        list->clear();
        QList<QTreeWidgetItem*> items;
        items.reserve(static_cast<qsizetype>(c.rows.size()));
        for (int row = 0; row < static_cast<int>(c.rows.size()); ++row) {
            auto* item = new QTreeWidgetItem;
            FillListRow(c, item, row);
            items << item;
        }
        list->addTopLevelItems(items);
        break;
    }
    default:
        break;
    }
    QTreeWidgetItem* selected = c.selection >= 0 ? list->topLevelItem(c.selection) : nullptr;
    if (selected) {
        list->setCurrentItem(selected);
    } else {
        list->clearSelection();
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
    default:
        break;
    }
    auto selected = items.find(c.selection);
    if (selected != items.end())
        tree->setCurrentItem(selected->second);
    else
        tree->clearSelection();
}

void ControlWidgets::SyncDate(const ControlState& c, QWidget* w) {
    auto* date = qobject_cast<QDateEdit*>(w);
    if (!date) return;
    date->setDisplayFormat(DateFormat(c));
    date->setDateRange(c.minDate ? ToQDate(*c.minDate) : QDate(1753, 1, 1),
                       c.maxDate ? ToQDate(*c.maxDate) : QDate(9999, 12, 31));
    date->setDate(ToQDate(c.date));
}

}  // namespace platform::qt

/*
 * Gives each file name an index into one program-wide icon collection. The MIME type guessed from
 * the name's extension is looked up in a type-to-index map, and an icon is made and appended only
 * the first time that type is seen. FileIconAt reads the collection back by index. Entries are
 * only ever appended, so an index once returned keeps naming the same icon.
 */
#include "platform/qt/file_icons.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QStyle>
#include <map>
#include <vector>

#include "platform/qt/qt_text.h"

namespace platform::qt {

namespace {

struct Collection {
    std::vector<QIcon> icons;
    std::map<QString, int> byType;
};

Collection& Icons() {
    static Collection c;
    return c;
}

QIcon IconForType(const QMimeType& type) {
    // A session without a desktop sets no icon theme; the common freedesktop theme is
    // taken then, where it is installed.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor")) {
        // The static initialiser makes the theme switch happen at most once per process, however
        // often this branch runs.
        static const bool themed = [] {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return true;
        }();
        (void)themed;
    }
    for (const QString& name : {type.iconName(), type.genericIconName(), QStringLiteral("text-x-generic")}) {
        if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    }
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
}

}  // namespace

int FileIconIndex(std::u16string_view fileName) {
    static const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForFile(ToQString(fileName), QMimeDatabase::MatchExtension);
    Collection& c = Icons();
    auto it = c.byType.find(type.name());
    if (it != c.byType.end()) return it->second;
    c.icons.push_back(IconForType(type));
    const int index = static_cast<int>(c.icons.size() - 1);
    c.byType.emplace(type.name(), index);
    return index;
}

QIcon FileIconAt(int index) {
    const Collection& c = Icons();
    return index >= 0 && index < static_cast<int>(c.icons.size()) ? c.icons[index] : QIcon();
}

}  // namespace platform::qt

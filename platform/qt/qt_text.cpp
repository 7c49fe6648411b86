#include "platform/qt/qt_text.h"

#include <QFontMetrics>

namespace platform::qt {

QFont DialogFont(int scale) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    // Eight dialog units down are one line of the dialog font: a label of that height
    // shows its letters whole, descenders included, whichever face the desktop supplies
    // (some are taller than others at one pixel size).
    const int line = 13 * scale;
    int size = 11 * scale;
    font.setPixelSize(size);
    while (size > 8 * scale && QFontMetrics(font).height() > line) font.setPixelSize(--size);
    return font;
}

}  // namespace platform::qt

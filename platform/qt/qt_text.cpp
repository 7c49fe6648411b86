#include "platform/qt/qt_text.h"

namespace platform::qt {

QFont DialogFont(int scale) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11 * scale);
    return font;
}

}  // namespace platform::qt

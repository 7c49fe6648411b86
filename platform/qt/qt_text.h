// Conversions between the model's values and Qt's, and the dialog font.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

namespace platform::qt {

inline QString ToQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string FromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size()));
}

inline QColor ToQColor(Color c) { return QColor(c.red, c.green, c.blue); }

// The handheld's dialog font at a scale: a narrow sans-serif about 11 pixels high at
// scale 1, whose line fits the 13 pixels of eight dialog units.
QFont DialogFont(int scale = 1);

}  // namespace platform::qt

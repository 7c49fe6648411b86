// The contrast ratio of two colours by their relative luminance, as the accessibility
// guidelines define it: 1 for the same colour, 21 for black on white; a focus indicator
// needs at least 3.
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

inline double Luminance(QColor c) {
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double Contrast(QColor a, QColor b) {
    const double x = Luminance(a), y = Luminance(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

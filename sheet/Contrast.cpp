/*
 * Computes the contrast ratio of two colours from their relative luminance, and keeps a wanted
 * colour only when its ratio against the background reaches kReadableContrast.
 */
#include "sheet/Contrast.h"

#include <algorithm>
#include <cmath>

namespace orvante {
namespace {

double Linear(double channel) {
    // Undoes the sRGB curve on a channel from 0 to 1; up to 0.04045 the curve is a straight line.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // Lighter over darker, each plus 0.05: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, const QColor& fallback) {
    return ContrastRatio(wanted, background) >= kReadableContrast ? wanted : fallback;
}

} // namespace orvante

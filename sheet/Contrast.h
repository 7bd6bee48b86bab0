#pragma once

#include <QColor>

namespace orvante {

// The contrast a reader needs between text or a picture's lines and what is behind them.
inline constexpr double kReadableContrast = 4.5;

// The contrast ratio of two colours, 1 (the same light) to 21 (black on white), from their
// relative luminance as the accessibility guidelines define it.
double ContrastRatio(const QColor& a, const QColor& b);

// `wanted` when it keeps kReadableContrast against `background`, else `fallback` (a palette's
// text colour, which its theme keeps readable).
QColor ReadableOn(const QColor& wanted, const QColor& background, const QColor& fallback);

} // namespace orvante

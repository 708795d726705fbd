#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

namespace app {

// Colour contrast as accessibility guidelines measure it: the ratio of the relative luminances
// of two sRGB colours, each plus 0.05, the lighter over the darker; 1 for equal colours, 21 for
// black against white.
[[nodiscard]] double RelativeLuminance(const QColor& colour);
[[nodiscard]] double ContrastRatio(const QColor& first, const QColor& second);

// Black or white, whichever stands out more against the background; either way at least 4.58:1.
[[nodiscard]] QColor ContrastingInk(const QColor& background);

// A mid shade of that ink for a control's outline: at least 3:1 against the background (the
// floor for a control's boundary), lighter than text so that the outline does not read as one.
[[nodiscard]] QColor OutlineInk(const QColor& background);

// The text contrast that the window keeps while the desktop asks for high contrast.
inline constexpr double kHighContrastText = 7.0;

// The palette with each of its texts at least kHighContrastText against the background it is
// drawn on (window, base, button, highlight and tool tip, in every colour group): a pair that
// falls short takes black or white text, and where even that is short, black and white. Where
// `dark` is given and the palette's window is the other way round (a desktop that asks for light
// text on dark but whose palette Qt does not read), it is white on black, or black on white.
[[nodiscard]] QPalette HighContrastColours(const QPalette& palette, std::optional<bool> dark);

} // namespace app

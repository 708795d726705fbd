#pragma once

#include <QColor>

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

} // namespace app

#pragma once

#include <QPoint>
#include <QRect>

namespace app {

// Where a window whose outer frame is `frame` goes so that it lies wholly within `available`:
// its own place when it fits, otherwise moved by as little as it takes, and along a side where
// it is larger than the screen, cut to the available length from the start of `available`
// (the window's scroll bars then show the rest).
[[nodiscard]] QRect PlacedOnScreen(const QRect& frame, const QRect& available);

} // namespace app

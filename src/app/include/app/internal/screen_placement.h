#pragma once

#include <QPoint>
#include <QRect>

namespace app {

// Where a window whose outer frame is `frame` goes so that it lies wholly within `available`:
// its own position when it fits, otherwise moved by as little as it takes, and to the top-left
// corner of `available` along a side where it is larger than the screen. Never resized: a
// smaller window would hide controls behind scroll bars.
[[nodiscard]] QPoint PlacedOnScreen(const QRect& frame, const QRect& available);

} // namespace app

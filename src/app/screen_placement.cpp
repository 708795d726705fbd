#include "app/internal/screen_placement.h"

#include <algorithm>

namespace app {

namespace {

int PlacedAlong(int start, int length, int availableStart, int availableLength) {
    if (length >= availableLength)
        return availableStart;
    return std::clamp(start, availableStart, availableStart + availableLength - length);
}

} // namespace

QPoint PlacedOnScreen(const QRect& frame, const QRect& available) {
    return {PlacedAlong(frame.x(), frame.width(), available.x(), available.width()),
            PlacedAlong(frame.y(), frame.height(), available.y(), available.height())};
}

} // namespace app

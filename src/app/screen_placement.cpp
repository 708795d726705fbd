/*
 * Moves a window frame just far enough to lie inside the available area, shrinking it only along a
 * side that is too long.
 */
#include "app/internal/screen_placement.h"

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The start and length along one side.
std::pair<int, int> PlacedAlong(int start, int length, int availableStart, int availableLength) {
    if (length >= availableLength)
        return {availableStart, availableLength};
    // The length is below the available one here, so the clamp's bounds are in order: start 1000,
    // length 400 within 0 to 1280 gives 880.
    return {std::clamp(start, availableStart, availableStart + availableLength - length), length};
}

} // namespace

QRect PlacedOnScreen(const QRect& frame, const QRect& available) {
    const auto [x, width] = PlacedAlong(frame.x(), frame.width(), available.x(), available.width());
    const auto [y, height] =
        PlacedAlong(frame.y(), frame.height(), available.y(), available.height());
    return {x, y, width, height};
}

} // namespace app

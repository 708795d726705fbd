#pragma once

#include <QMargins>

class QWindow;

namespace app {

// The borders that the platform counts in a window's outer edge beyond the frame that Qt reports,
// in logical pixels: Windows' left, right and bottom borders, which Qt leaves out as Windows 10
// draws them invisible, though the window's outer rectangle (what a Windows program's position
// names) holds them; none elsewhere.
[[nodiscard]] QMargins BordersBeyondQtFrame(const QWindow& window);

} // namespace app

#include "app/internal/outer_frame.h"

#include <QWindow>

#include <windows.h>

namespace app {

// The outer rectangle less the client area, both as Windows has them for the window's handle,
// in device pixels, less Qt's own frame.
QMargins BordersBeyondQtFrame(const QWindow& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    RECT outer{};
    RECT client{};
    POINT origin{};
    if (!GetWindowRect(handle, &outer) || !GetClientRect(handle, &client) ||
        !ClientToScreen(handle, &origin))
        return {};
    const qreal ratio = window.devicePixelRatio();
    const QMargins frame(qRound((origin.x - outer.left) / ratio),
                         qRound((origin.y - outer.top) / ratio),
                         qRound((outer.right - origin.x - client.right) / ratio),
                         qRound((outer.bottom - origin.y - client.bottom) / ratio));
    return frame - window.frameMargins();
}

} // namespace app

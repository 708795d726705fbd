/*
 * Reports no borders beyond Qt's own frame, whatever the window.
 */
#include "app/internal/outer_frame.h"

namespace app {

QMargins BordersBeyondQtFrame(const QWindow&) {
    return {};
}

} // namespace app

#include "app/disabled_windows.h"

#include <QApplication>

namespace app {

DisabledWindows::DisabledWindows(QWidget* spared) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window == spared || !window->isVisible() || !window->isEnabled())
            continue;
        stopped_.push_back({window, window->focusWidget()});
        window->setEnabled(false);
    }
    // Disabling a window disables its child windows too.
    if (spared)
        spared->setEnabled(true);
}

DisabledWindows::~DisabledWindows() {
    for (const Stopped& stopped : stopped_) {
        if (!stopped.window)
            continue;
        stopped.window->setEnabled(true);
        // As when the user comes back to the window: the control gets the focus back, it does
        // not receive it anew (an edit keeps its caret and selection).
        if (stopped.focus && stopped.focus->isEnabled())
            stopped.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
}

} // namespace app

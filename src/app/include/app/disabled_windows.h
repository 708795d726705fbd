#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

namespace app {

// Disables every visible window of the program but one for as long as it lives, the way a modal
// box stops the window it belongs to. Qt's modality only filters mouse and key events; a
// disabled control also refuses the actions of accessibility clients, and shows that it is
// insensitive. At the end each window is enabled again, with the focus back on the control that
// had it (disabling a window takes the focus away from it).
class DisabledWindows {
public:
    // `spared` stays usable, even where it is a child window of one that is disabled.
    explicit DisabledWindows(QWidget* spared);
    ~DisabledWindows();
    DisabledWindows(const DisabledWindows&) = delete;
    DisabledWindows& operator=(const DisabledWindows&) = delete;

private:
    struct Stopped {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    std::vector<Stopped> stopped_;
};

} // namespace app

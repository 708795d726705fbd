#pragma once

#include <QPointer>
#include <QWidget>

#include <vector>

// Disables every visible window of the program but one for as long as it lives, the way a modal
// box stops the window it belongs to. Qt's modality only filters mouse and key events; a
// disabled control also refuses the actions of accessibility clients, and shows that it is
// insensitive. At the end each window is enabled again, with the focus back on the control that
// had it (disabling a window takes the focus away from it).
class TDisabledWindows {
public:
    // `spared` stays usable, even where it is a child window of one that is disabled.
    explicit TDisabledWindows(QWidget* spared);
    ~TDisabledWindows();
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    struct Stopped {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    std::vector<Stopped> stopped_;
};

#include "app/internal/termination_signal.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <cstdio>

#include <windows.h>

// Windows ends a session with WM_ENDSESSION to every top-level window and may end the process
// as soon as the message is answered (Wine's session end does at once), so the windows are
// closed while it is being handled, before Qt's own handling answers it, and the program then
// ends itself with the status of a normal end rather than be killed at a random point of Qt's
// shutdown. Nothing is left to save once the windows are closed.
namespace app {

class TerminationSignal::EndSessionFilter : public QAbstractNativeEventFilter {
public:
    explicit EndSessionFilter(TerminationSignal* owner) : owner_(owner) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam != 0 && !requested_) {
            // Once for the session, though every top-level window receives the message.
            requested_ = true;
            emit owner_->Requested();
            std::fflush(nullptr);
            TerminateProcess(GetCurrentProcess(), 0);
        }
        return false;
    }

private:
    TerminationSignal* owner_;
    bool requested_ = false;
};

TerminationSignal::TerminationSignal(QObject* parent)
    : QObject(parent), filter_(std::make_unique<EndSessionFilter>(this)) {
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
}

TerminationSignal::~TerminationSignal() {
    QCoreApplication::instance()->removeNativeEventFilter(filter_.get());
}

} // namespace app

#include "app/internal/termination_signal.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

// The handler may only call async-signal-safe functions: it writes one byte, which the event
// loop reads. [0] is written by the handler, [1] read by the notifier.
int wakeUp[2] = {-1, -1};
struct sigaction previousAction {};

extern "C" void OnTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeUp[0], &byte, 1);
}

void SetHandler() {
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &previousAction);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeUp) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignal::Drain);
    SetHandler();
}

TerminationSignal::~TerminationSignal() {
    if (notifier_ == nullptr)
        return;
    ::sigaction(SIGTERM, &previousAction, nullptr);
    for (int& end : wakeUp) {
        ::close(end);
        end = -1;
    }
}

void TerminationSignal::Drain() {
    char bytes[16];
    while (::read(wakeUp[1], bytes, sizeof bytes) > 0) {
    }
    emit Requested();
}

} // namespace app

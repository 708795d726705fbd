#pragma once

#include <QObject>

#include <memory>

class QSocketNotifier;

namespace app {

// Turns SIGTERM, which a session sends its programs when the user logs out and a service
// manager sends to stop one, into a Qt signal delivered by the event loop, so that the program
// can close its windows and end with status 0 instead of dying mid-event. One instance at a
// time; destroying it gives SIGTERM back the action it had before. On Windows the session's end
// is WM_ENDSESSION instead, and the instance needs the application object.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void Requested();

private:
#ifdef Q_OS_WIN
    class EndSessionFilter;
    std::unique_ptr<EndSessionFilter> filter_;
#else
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
#endif
};

} // namespace app

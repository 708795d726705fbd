#pragma once

#include <QObject>

class QSocketNotifier;

namespace app {

// Turns SIGTERM, which a session sends its programs when the user logs out and a service
// manager sends to stop one, into a Qt signal delivered by the event loop, so that the program
// can close its windows and end with status 0 instead of dying mid-event. One instance at a
// time; destroying it gives SIGTERM back the action it had before.
class TerminationSignal : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

signals:
    void Requested();

private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace app

#pragma once

#include <QObject>

class QSocketNotifier;

namespace platform {

// Turns SIGTERM and SIGINT into a Qt signal on the thread that made this object, so that the
// program can end the way it ends when its window is closed. The handler itself only writes the
// signal's number into a pipe, the one thing a handler may safely do; the event loop reads it.
// A signal the program was started with ignored stays ignored. One object at a time; the
// handlers that were there before come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void received(int signalNumber);

private:
    void readPending();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace platform

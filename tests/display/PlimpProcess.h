#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// plimp in a process of its own, with a home of its own and no sound device, under the X
// server of the benchmark; the status lines it writes are read as they come.
class PlimpProcess : public QObject {
public:
    PlimpProcess(const QString& program, const QStringList& arguments);
    ~PlimpProcess() override;

    bool running() const { return process_.state() == QProcess::Running; }
    qint64 pid() const { return process_.processId(); }
    qint64 millisecondsSinceLaunch() const { return launched_.elapsed(); }
    // The text of the last status line, without its time.
    const QString& lastStatus() const { return status_; }
    // User and system time so far, from /proc.
    double cpuSeconds() const;
    double residentMebibytes() const;

private:
    void readStatusLines();

    QTemporaryDir home_;
    QProcess process_;
    QElapsedTimer launched_;
    QByteArray unreadLine_;
    QString status_;
};

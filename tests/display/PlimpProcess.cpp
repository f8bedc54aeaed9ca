/*
 * Runs a program in a child process with a replaced environment, keeps the text of its last status
 * line and ends the process on destruction. Status text arrives through a signal, so a caller must
 * let the Qt event loop run between two looks at it.
 */
#include "tests/display/PlimpProcess.h"

#include "tests/support/ProcessTimes.h"

#include <QProcessEnvironment>

PlimpProcess::PlimpProcess(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home_.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home_.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    process_.setProcessEnvironment(environment);
    connect(&process_, &QProcess::readyReadStandardError, this, &PlimpProcess::readStatusLines);
    // The clock starts before the process does, so measured times include creating it.
    launched_.start();
    process_.start(program, arguments);
    process_.waitForStarted();
}

PlimpProcess::~PlimpProcess() {
    process_.terminate();
    // A program that ignores the request for ten seconds is killed. Both waits come before home_
    // is removed with the members.
    if (!process_.waitForFinished(10000)) {
        process_.kill();
        process_.waitForFinished();
    }
}

void PlimpProcess::readStatusLines() {
    static const QByteArray kStatus = "Status: ";
    unreadLine_ += process_.readAllStandardError();
    // A read can stop in mid-line; the tail stays in unreadLine_ until its newline comes. Of
    // several status lines the last wins.
    for (qsizetype end = unreadLine_.indexOf('\n'); end >= 0; end = unreadLine_.indexOf('\n')) {
        const QByteArray line = unreadLine_.left(end);
        unreadLine_.remove(0, end + 1);
        const qsizetype at = line.indexOf(kStatus);
        if (at >= 0) {
            status_ = QString::fromUtf8(line.mid(at + kStatus.size()));
        }
    }
}

double PlimpProcess::cpuSeconds() const {
    return cpuSecondsOf(pid());
}

double PlimpProcess::residentMebibytes() const {
    return residentMebibytesOf(pid());
}

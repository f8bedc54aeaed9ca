#pragma once

#include <QFile>
#include <QList>
#include <QString>
#include <unistd.h>

// What another process has cost so far, read from /proc: benchmarks of the real program.

// User and system time in seconds; 0 when the process is gone.
inline double cpuSecondsOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // The fields after the command name, which is in parentheses and may hold blanks.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    constexpr int kUserTime = 11; // utime is field 14 of the line, stime 15
    const double ticks =
        fields.value(kUserTime).toDouble() + fields.value(kUserTime + 1).toDouble();
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Resident memory in MiB; 0 when the process is gone.
inline double residentMebibytesOf(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

/*
 * Turns the seed functions of all targets into files that a fuzzer can start from. The exit code
 * is 2 for a wrong call, 1 when a folder or file cannot be written, and 0 otherwise.
 */
#include "tests/fuzz/FuzzTargets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

// fuzz-seeds FOLDER: writes each target's seeds into FOLDER/<target>/seed-<n>.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz-seeds FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    zorbel::fuzz::prepareFuzzEnvironment();
    for (const zorbel::fuzz::FuzzTarget& target : zorbel::fuzz::fuzzTargets()) {
        QDir dir(folder + u'/' + QString::fromUtf8(target.name.data(), target.name.size()));
        // Clears seeds of an earlier run, which might have had more of them; anything else kept in
        // this folder is lost too.
        dir.removeRecursively();
        if (!QDir().mkpath(dir.path())) {
            std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.path()));
            return 1;
        }
        int number = 0;
        for (const QByteArray& seed : target.seeds()) {
            QFile file(dir.filePath(QStringLiteral("seed-%1").arg(++number)));
            // A write that stores fewer bytes than the seed has counts as failed.
            if (!file.open(QIODevice::WriteOnly) || file.write(seed) != seed.size()) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    }
    return 0;
}

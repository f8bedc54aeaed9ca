/*
 * Reads a script and a list of files into memory, has them serialised as one package and writes
 * the result to disk. All input is read before the output is opened, so an unreadable file ends
 * the command with the old package untouched. Each failure is printed where it is noticed and
 * returned as Failure.
 */
#include "installer/package/PackageError.h"
#include "installer/package/PackageWriter.h"
#include "tools/kospack/Commands.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace kospack {
namespace {

// Prints its own message, so callers only have to return; bytes stays as it was when the file
// can't be opened.
bool readWhole(const QString& path, QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
        return false;
    }
    bytes = file.readAll();
    return true;
}

} // namespace

void printError(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

int buildPackage(const QString& outputPath, const QString& scriptPath,
                 const std::vector<PackagedFile>& files) {
    installer::package::PackageElement program{"program", {}, {}};
    QByteArray script;
    if (!readWhole(scriptPath, script))
        return Failure;
    program.attributes.push_back({"text", script});

    installer::package::PackageElement binfiles{"binfiles", {}, {}};
    for (const PackagedFile& file : files) {
        QByteArray content;
        if (!readWhole(file.path, content))
            return Failure;
        // Elements follow the order of the list, and equal ids are not looked for here.
        binfiles.children.push_back({"file", {{"id", file.id.toUtf8()}, {"bin", content}}, {}});
    }

    QByteArray package;
    try {
        package = installer::package::writePackage({{"xml", {}, {program, binfiles}}});
    } catch (const installer::package::PackageError& error) {
        printError(QString::fromUtf8(error.what()));
        return Failure;
    }
    // QSaveFile writes to a temporary file and puts it in place only in commit(), so a short write
    // leaves an existing package as it was.
    QSaveFile output(outputPath);
    if (!output.open(QIODevice::WriteOnly) || output.write(package) != package.size() ||
        !output.commit()) {
        printError(QStringLiteral("Das Paket %1 kann nicht geschrieben werden.").arg(outputPath));
        return Failure;
    }
    return Success;
}

} // namespace kospack

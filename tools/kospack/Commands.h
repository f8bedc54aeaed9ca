#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kospack {

// Exit codes of every command.
enum ExitCode { Success = 0, Failure = 1, BadArguments = 2 };

struct PackagedFile {
    QString id;
    QString path;
};

int buildPackage(const QString& outputPath, const QString& scriptPath,
                 const std::vector<PackagedFile>& files);
int listPackage(const QString& packagePath);
// Tokenize, parse and check; with run set, also run main with the console host.
int checkScript(const QString& path, bool run);

// Messages of the tool itself, on stderr.
void printError(const QString& text);

} // namespace kospack

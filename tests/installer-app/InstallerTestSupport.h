#pragma once

#include "installer/app/InstallerWindow.h"
#include "installer/script/MessageBox.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

// Records the installer's message boxes instead of showing them; askYesNo gets answer.
class MessageRecorder {
public:
    explicit MessageRecorder(bool answer = true);
    ~MessageRecorder();

    const std::vector<installer::script::Message>& boxes() const { return boxes_; }

private:
    std::vector<installer::script::Message> boxes_;
};

using PackagedFiles = std::vector<std::pair<QByteArray, QByteArray>>;

// A package with xml.program.text = script and one binfiles.file per (id, bytes) pair.
QByteArray installerPackage(const QByteArray& script, const PackagedFiles& files = {});
void writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// An installer start-up on a package written into folder as "setup.kosp", its program file
// being "setup.run".
std::unique_ptr<installer::app::InstallerWindow>
startInstaller(const QString& folder, const QByteArray& script, const PackagedFiles& files = {});

// Lets the start timer fire at once and waits until the program is to end.
void runMainToEnd(installer::app::InstallerWindow& form);

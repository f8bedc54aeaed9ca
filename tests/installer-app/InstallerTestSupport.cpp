/*
 * Gives the installer tests their common tools: building a small package around a script, opening
 * an installer window on it, running it to its end and catching its message boxes. startInstaller
 * packs, writes and opens in that order, and runMainToEnd then needs a window in the Ready state.
 */
#include "tests/installer-app/InstallerTestSupport.h"

#include "installer/package/PackageWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

MessageRecorder::MessageRecorder(bool answer) {
    // The function keeps a pointer to this recorder, so the destructor has to take it out again.
    // Boxes without a yes-or-no choice always get true.
    installer::script::setMessageBoxFunction(
        [this, answer](const installer::script::Message& message) {
            boxes_.push_back(message);
            return message.buttons == installer::script::MessageButtons::YesNo ? answer : true;
        });
}

MessageRecorder::~MessageRecorder() {
    installer::script::setMessageBoxFunction({});
}

QByteArray installerPackage(const QByteArray& script, const PackagedFiles& files) {
    installer::package::PackageElement binfiles{"binfiles", {}, {}};
    for (const auto& [id, bytes] : files)
        binfiles.children.push_back({"file", {{"id", id}, {"bin", bytes}}, {}});
    const installer::package::PackageElement program{"program", {{"text", script}}, {}};
    return installer::package::writePackage({{"xml", {}, {program, binfiles}}});
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<installer::app::InstallerWindow>
startInstaller(const QString& folder, const QByteArray& script, const PackagedFiles& files) {
    // The package must be on disk before the window is made; the window gets the neighbouring
    // "setup.run" path, which is not written here.
    writeFile(folder + "/setup.kosp", installerPackage(script, files));
    return std::make_unique<installer::app::InstallerWindow>(folder + "/setup.run");
}

void runMainToEnd(installer::app::InstallerWindow& form) {
    ASSERT_EQ(form.state(), installer::app::InstallerWindow::State::Ready);
    form.startTimer().setInterval(0); // no need to wait out the start window
    // Makes a script that hangs fail after a minute.
    const QDeadlineTimer deadline(60000);
    while (form.state() != installer::app::InstallerWindow::State::Ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(form.state(), installer::app::InstallerWindow::State::Ended);
}

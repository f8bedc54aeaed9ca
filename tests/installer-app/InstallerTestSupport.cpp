#include "tests/installer-app/InstallerTestSupport.h"

#include "installer/package/PackageWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

MessageRecorder::MessageRecorder(bool answer) {
    installer::setMessageBoxFunction([this, answer](const installer::Message& message) {
        boxes_.push_back(message);
        return message.buttons == installer::MessageButtons::YesNo ? answer : true;
    });
}

MessageRecorder::~MessageRecorder() {
    installer::setMessageBoxFunction({});
}

QByteArray installerPackage(const QByteArray& script, const PackagedFiles& files) {
    installer::PackageElement binfiles{"binfiles", {}, {}};
    for (const auto& [id, bytes] : files)
        binfiles.children.push_back({"file", {{"id", id}, {"bin", bytes}}, {}});
    const installer::PackageElement program{"program", {{"text", script}}, {}};
    return installer::writePackage({{"xml", {}, {program, binfiles}}});
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<installer::InstallerWindow> startInstaller(const QString& folder, const QByteArray& script,
                                                  const PackagedFiles& files) {
    writeFile(folder + "/setup.kosp", installerPackage(script, files));
    return std::make_unique<installer::InstallerWindow>(folder + "/setup.run");
}

void runMainToEnd(installer::InstallerWindow& form) {
    ASSERT_EQ(form.state(), installer::InstallerWindow::State::Ready);
    form.startTimer().setInterval(0); // no need to wait out the start window
    const QDeadlineTimer deadline(60000);
    while (form.state() != installer::InstallerWindow::State::Ended && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(form.state(), installer::InstallerWindow::State::Ended);
}

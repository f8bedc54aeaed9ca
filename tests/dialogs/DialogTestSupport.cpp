/*
 * Lets tests drive dialogs that block while they are open, and gives each test a fresh start.
 * Message boxes are replaced by a recorder that answers from a queue. Work for a modal dialog is
 * put on a timer first and then runs inside the dialog's own event loop.
 */
#include "tests/dialogs/DialogTestSupport.h"

#include "game/store/DataFolder.h"
#include "game/ui/dialogs/MessageBox.h"
#include "platform/RegistryHive.h"
#include "widgets/Button.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTimer>

MessageBoxRecorder::MessageBoxRecorder() {
    // The function holds a pointer to this recorder, so the destructor has to take it out again.
    zorbel::ui::dialogs::setMessageBoxFunction(
        [this](QWidget*, const QString& text, const QString& caption,
               zorbel::core::MessageIcon icon, zorbel::core::MessageButtons buttons) {
            boxes.push_back({text, caption, icon, buttons});
            if (answers.empty())
                return buttons == zorbel::core::MessageButtons::YesNo
                           ? zorbel::core::MessageAnswer::Yes
                           : zorbel::core::MessageAnswer::Ok;
            const zorbel::core::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        });
}

MessageBoxRecorder::~MessageBoxRecorder() {
    zorbel::ui::dialogs::setMessageBoxFunction({});
}

void whenModal(std::function<void(QWidget& dialog)> inside) {
    // A timer of zero fires on the next pass of the event loop, so call this before the dialog is
    // run. Anything the callback holds by reference must live until then.
    QTimer::singleShot(0, [inside = std::move(inside)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        inside(*modal);
        // The callback may have closed the dialog or left another one on top; in both cases it is
        // not rejected.
        if (auto* dialog = qobject_cast<QDialog*>(modal);
            dialog && dialog->isVisible() && QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
}

void clickButton(QWidget& dialog, const char* name) {
    auto* button = dialog.findChild<widgets::Button*>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

void FreshDialogTest::SetUp() {
    // The result is ignored, as there may be no file to remove.
    QFile::remove(platform::registryFilePath(platform::RootKey::CurrentUser));
    QDir(zorbel::store::dataFolder()).removeRecursively();
    ASSERT_TRUE(folder_.isValid());
}

QString FreshDialogTest::writePicture(const QString& fileName, QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    painter.end();
    const QString path = folder_.filePath(fileName);
    EXPECT_TRUE(image.save(path, "BMP")) << path.toStdString();
    return path;
}

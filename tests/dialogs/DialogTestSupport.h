#pragma once

#include "game/core/Message.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

class QWidget;

// Answers the dialogs' message boxes from a queue (Ok or Yes when empty) and records them.
class MessageBoxRecorder {
public:
    struct Box {
        QString text;
        QString caption;
        zorbel::core::MessageIcon icon;
        zorbel::core::MessageButtons buttons;
    };

    MessageBoxRecorder();
    ~MessageBoxRecorder();

    std::vector<Box> boxes;
    std::deque<zorbel::core::MessageAnswer> answers;
};

// Runs `inside` once the next modal dialog runs, then closes that dialog if `inside` left it
// open, so a failing test cannot hang in exec().
void whenModal(std::function<void(QWidget& dialog)> inside);

// Clicks the dialog's child button with this object name.
void clickButton(QWidget& dialog, const char* name);

// Every case starts with an empty settings store and no data folder.
class FreshDialogTest : public testing::Test {
protected:
    void SetUp() override;

    // A picture file in the test's own folder.
    QString writePicture(const QString& fileName, QSize size, const QColor& colour);

    QTemporaryDir folder_;
    MessageBoxRecorder boxes_;
};

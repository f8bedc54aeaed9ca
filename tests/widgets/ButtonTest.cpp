#include "widgets/Button.h"

#include "tests/widgets/WidgetTestSupport.h"
#include "widgets/CheckBox.h"
#include "widgets/LineEdit.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class DialogKeys : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w :
             std::initializer_list<QWidget*>{plainEdit, hintEdit, checkbox, ok, cancel, help})
            layout->addWidget(w);
        ok->setDefault(true);
        cancel->setCancel(true);
        hintEdit->completions().addAll({QStringLiteral("Anna"), QStringLiteral("Bernd")});
        showActive(dialog);
    }

    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }

    QDialog dialog;
    QLineEdit* plainEdit = new QLineEdit;
    LineEdit* hintEdit = new LineEdit;
    CheckBox* checkbox = new CheckBox(QStringLiteral("Sound"));
    Button* ok = new Button(QStringLiteral("OK"));
    Button* cancel = new Button(QStringLiteral("Abbruch"));
    Button* help = new Button(QStringLiteral("&Hilfe"));
    QSignalSpy okClicks{ok, &Button::clicked};
    QSignalSpy cancelClicks{cancel, &Button::clicked};
    QSignalSpy helpClicks{help, &Button::clicked};
};

} // namespace

TEST_F(DialogKeys, EnterPressesTheDefaultButtonFromOtherControls) {
    press(plainEdit, Qt::Key_Return);
    press(checkbox, Qt::Key_Return);
    press(help, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okClicks.count(), 3);
    EXPECT_EQ(cancelClicks.count(), 0);
    EXPECT_EQ(helpClicks.count(), 0);
    EXPECT_FALSE(ok->isDown());
}

TEST_F(DialogKeys, EscapePressesTheCancelButton) {
    press(plainEdit, Qt::Key_Escape);
    press(hintEdit, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.count(), 2);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogKeys, ModifiedEnterAndEscapeDoNothing) {
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        press(plainEdit, Qt::Key_Return, modifier);
        press(plainEdit, Qt::Key_Escape, modifier);
    }
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_EQ(cancelClicks.count(), 0);
}

TEST_F(DialogKeys, EnterInAHintEditNeverReachesTheDefaultButton) {
    press(hintEdit, Qt::Key_Return);
    QTest::keyClicks(hintEdit, QStringLiteral("an"));
    ASSERT_TRUE(hintEdit->isHintShown());
    press(hintEdit, Qt::Key_Return);
    EXPECT_EQ(hintEdit->text(), QStringLiteral("Anna"));
    EXPECT_EQ(okClicks.count(), 0);
    // After leaving the field the default button is reached again.
    press(plainEdit, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 1);
}

TEST_F(DialogKeys, ButtonsThatCannotTakeTheFocusIgnoreTheirKeys) {
    ok->setEnabled(false);
    cancel->hide();
    press(plainEdit, Qt::Key_Return);
    press(plainEdit, Qt::Key_Escape);
    EXPECT_EQ(okClicks.count(), 0);
    EXPECT_EQ(cancelClicks.count(), 0);
}

TEST_F(DialogKeys, ClearingDefaultAndCancelReleasesTheKeys) {
    ok->setDefault(false);
    cancel->setCancel(false);
    press(plainEdit, Qt::Key_Return);
    EXPECT_EQ(okClicks.count(), 0);
    press(checkbox, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks.count(), 0);
}

TEST_F(DialogKeys, SpaceClicksTheFocusedButtonOnRelease) {
    help->setFocus();
    QTest::keyPress(help, Qt::Key_Space);
    EXPECT_TRUE(help->isDown());
    EXPECT_EQ(helpClicks.count(), 0);
    QTest::keyRelease(help, Qt::Key_Space);
    EXPECT_FALSE(help->isDown());
    EXPECT_EQ(helpClicks.count(), 1);
}

TEST_F(DialogKeys, AcceleratorClicksTheButton) {
    press(plainEdit, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(helpClicks.count(), 1);
    EXPECT_EQ(okClicks.count(), 0);
}

TEST_F(DialogKeys, MouseClickFocusesAndClicks) {
    plainEdit->setFocus();
    QTest::mouseClick(help, Qt::LeftButton);
    EXPECT_EQ(helpClicks.count(), 1);
    EXPECT_TRUE(help->hasFocus());
}

TEST_F(DialogKeys, PressesOutsideTheCapsuleDoNotCount) {
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier,
                      QPoint(help->width() - 1, help->height() / 2));
    EXPECT_EQ(helpClicks.count(), 0);
    QTest::mouseClick(help, Qt::LeftButton, Qt::NoModifier, QPoint(4, help->height() / 2));
    EXPECT_EQ(helpClicks.count(), 1);
}

TEST_F(DialogKeys, MovingOffWhilePressedEndsThePressedLookWithoutAClick) {
    const QPoint inside = help->rect().center();
    const QPoint outside(help->width() + 20, inside.y());
    QTest::mousePress(help, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(help->isDown());
    QMouseEvent move(QEvent::MouseMove, QPointF(outside), help->mapToGlobal(QPointF(outside)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(help, &move);
    EXPECT_FALSE(help->isDown());
    QTest::mouseRelease(help, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(helpClicks.count(), 0);
}

TEST_F(DialogKeys, DisabledButtonDoesNotClick) {
    help->setEnabled(false);
    QTest::mouseClick(help, Qt::LeftButton);
    help->keyClick();
    press(plainEdit, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(helpClicks.count(), 0);
}

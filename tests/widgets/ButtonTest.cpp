/*
 * Checks how buttons in a dialog react to keys, accelerators and the mouse. The fixture lays out
 * two edits, a check box and three buttons, with OK as the default and Abbruch as the cancel
 * button, and a signal spy counts the clicks of each button. Tests send input through press or
 * QTest and then compare the counts, so a click that lands on the wrong button shows up as well as
 * one that is lost.
 */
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
        auto* layout = new QVBoxLayout(&dialog_);
        // Adding the widgets to the layout makes them children of dialog_, which then deletes
        // them.
        for (QWidget* w :
             std::initializer_list<QWidget*>{plainEdit_, hintEdit_, checkbox_, ok_, cancel_, help_})
            layout->addWidget(w);
        ok_->setDefault(true);
        cancel_->setCancel(true);
        // These entries are what makes the typed "an" bring up a hint for "Anna" later on.
        hintEdit_->completions().addAll({QStringLiteral("Anna"), QStringLiteral("Bernd")});
        showActive(dialog_);
    }

    // The focus moves first, since the tests are about which control has it when the key comes.
    // The dialog must already be shown and active.
    void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }

    QDialog dialog_;
    QLineEdit* plainEdit_ = new QLineEdit;
    widgets::LineEdit* hintEdit_ = new widgets::LineEdit;
    widgets::CheckBox* checkbox_ = new widgets::CheckBox(QStringLiteral("Sound"));
    widgets::Button* ok_ = new widgets::Button(QStringLiteral("OK"));
    widgets::Button* cancel_ = new widgets::Button(QStringLiteral("Abbruch"));
    widgets::Button* help_ = new widgets::Button(QStringLiteral("&Hilfe"));
    // The spies must stay below the buttons: members are initialised in the order of declaration,
    // and each spy connects to its button at once.
    QSignalSpy okClicks_{ok_, &widgets::Button::clicked};
    QSignalSpy cancelClicks_{cancel_, &widgets::Button::clicked};
    QSignalSpy helpClicks_{help_, &widgets::Button::clicked};
};

} // namespace

TEST_F(DialogKeys, EnterPressesTheDefaultButtonFromOtherControls) {
    press(plainEdit_, Qt::Key_Return);
    press(checkbox_, Qt::Key_Return);
    // The keypad key has its own key code and modifier. It still goes to the default button,
    // although another button has the focus.
    press(help_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(okClicks_.count(), 3);
    EXPECT_EQ(cancelClicks_.count(), 0);
    EXPECT_EQ(helpClicks_.count(), 0);
    EXPECT_FALSE(ok_->isDown());
}

TEST_F(DialogKeys, EscapePressesTheCancelButton) {
    press(plainEdit_, Qt::Key_Escape);
    press(hintEdit_, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks_.count(), 2);
    EXPECT_EQ(okClicks_.count(), 0);
    // A plain QDialog closes on Escape. Here the key ends as a click on the cancel button, and
    // since nothing is connected to close the dialog, it stays open.
    EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(DialogKeys, ModifiedEnterAndEscapeDoNothing) {
    // Three modifiers with two keys each make six presses, and none may click.
    for (const auto modifier : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
        press(plainEdit_, Qt::Key_Return, modifier);
        press(plainEdit_, Qt::Key_Escape, modifier);
    }
    EXPECT_EQ(okClicks_.count(), 0);
    EXPECT_EQ(cancelClicks_.count(), 0);
}

TEST_F(DialogKeys, EnterInAHintEditNeverReachesTheDefaultButton) {
    // This first Return comes while the field is empty and no hint has been asked for; it must not
    // reach OK either.
    press(hintEdit_, Qt::Key_Return);
    QTest::keyClicks(hintEdit_, QStringLiteral("an"));
    ASSERT_TRUE(hintEdit_->isHintShown());
    press(hintEdit_, Qt::Key_Return);
    // Return takes the hint with its own spelling, so "an" becomes "Anna" with a capital letter.
    EXPECT_EQ(hintEdit_->text(), QStringLiteral("Anna"));
    EXPECT_EQ(okClicks_.count(), 0);
    // After leaving the field the default button is reached again.
    press(plainEdit_, Qt::Key_Return);
    EXPECT_EQ(okClicks_.count(), 1);
}

TEST_F(DialogKeys, ButtonsThatCannotTakeTheFocusIgnoreTheirKeys) {
    // The two buttons are put out of reach in different ways, one disabled and one hidden, so both
    // conditions are covered.
    ok_->setEnabled(false);
    cancel_->hide();
    press(plainEdit_, Qt::Key_Return);
    press(plainEdit_, Qt::Key_Escape);
    EXPECT_EQ(okClicks_.count(), 0);
    EXPECT_EQ(cancelClicks_.count(), 0);
}

TEST_F(DialogKeys, ClearingDefaultAndCancelReleasesTheKeys) {
    ok_->setDefault(false);
    cancel_->setCancel(false);
    press(plainEdit_, Qt::Key_Return);
    EXPECT_EQ(okClicks_.count(), 0);
    press(checkbox_, Qt::Key_Escape);
    EXPECT_EQ(cancelClicks_.count(), 0);
}

TEST_F(DialogKeys, SpaceClicksTheFocusedButtonOnRelease) {
    help_->setFocus();
    // Press and release are sent apart to see the state between them: down, but not yet clicked.
    QTest::keyPress(help_, Qt::Key_Space);
    EXPECT_TRUE(help_->isDown());
    EXPECT_EQ(helpClicks_.count(), 0);
    QTest::keyRelease(help_, Qt::Key_Space);
    EXPECT_FALSE(help_->isDown());
    EXPECT_EQ(helpClicks_.count(), 1);
}

TEST_F(DialogKeys, AcceleratorClicksTheButton) {
    // The ampersand in "&Hilfe" makes Alt+H the accelerator, which works while an edit has the
    // focus.
    press(plainEdit_, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(helpClicks_.count(), 1);
    EXPECT_EQ(okClicks_.count(), 0);
}

TEST_F(DialogKeys, MouseClickFocusesAndClicks) {
    // The focus starts elsewhere, so the last check proves that the click moved it.
    plainEdit_->setFocus();
    QTest::mouseClick(help_, Qt::LeftButton);
    EXPECT_EQ(helpClicks_.count(), 1);
    EXPECT_TRUE(help_->hasFocus());
}

TEST_F(DialogKeys, PressesOutsideTheCapsuleDoNotCount) {
    // The clickable shape is smaller than the widget's rectangle: the corner and the last column
    // at half height miss it, while a point 4 pixels in from the left at half height hits.
    QTest::mouseClick(help_, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseClick(help_, Qt::LeftButton, Qt::NoModifier,
                      QPoint(help_->width() - 1, help_->height() / 2));
    EXPECT_EQ(helpClicks_.count(), 0);
    QTest::mouseClick(help_, Qt::LeftButton, Qt::NoModifier, QPoint(4, help_->height() / 2));
    EXPECT_EQ(helpClicks_.count(), 1);
}

TEST_F(DialogKeys, MovingOffWhilePressedEndsThePressedLookWithoutAClick) {
    const QPoint inside = help_->rect().center();
    const QPoint outside(help_->width() + 20, inside.y());
    QTest::mousePress(help_, Qt::LeftButton, Qt::NoModifier, inside);
    EXPECT_TRUE(help_->isDown());
    // A move has no button of its own, so the held left button is given only in the set of pressed
    // buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(outside), help_->mapToGlobal(QPointF(outside)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(help_, &move);
    EXPECT_FALSE(help_->isDown());
    QTest::mouseRelease(help_, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_EQ(helpClicks_.count(), 0);
}

TEST_F(DialogKeys, DisabledButtonDoesNotClick) {
    help_->setEnabled(false);
    QTest::mouseClick(help_, Qt::LeftButton);
    // Mouse, direct keyClick call and accelerator are separate ways to a click, and being disabled
    // must stop all three.
    help_->keyClick();
    press(plainEdit_, Qt::Key_H, Qt::AltModifier);
    EXPECT_EQ(helpClicks_.count(), 0);
}

// The screen-covering window behind the main window.

#include "game/display/BackgroundCover.h"

#include "game/display/BoardPicture.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zorbel {
namespace {

class BackgroundCoverTest : public testing::Test {
protected:
    QWidget mainWindow;
    BackgroundCover cover{&mainWindow};
    int chooserCalls = 0;

    void answerWith(std::optional<QColor> answer) {
        cover.setColourChooser([this, answer](const QColor&, QWidget*) {
            ++chooserCalls;
            return answer;
        });
    }
    QColor shownColour() const { return cover.coverWindow()->palette().color(QPalette::Window); }
};

TEST_F(BackgroundCoverTest, ToggleShowsADisabledScreenSizedWindowAndHidesIt) {
    EXPECT_FALSE(cover.shown());
    cover.ToggleBackgroundCover();
    ASSERT_TRUE(cover.shown());
    QWidget* window = cover.coverWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->geometry(), mainWindow.screen()->geometry());
    EXPECT_EQ(shownColour(), QColor(0, 0, 255)); // default blue

    cover.ToggleBackgroundCover();
    EXPECT_FALSE(cover.shown());
    EXPECT_EQ(cover.coverWindow(), nullptr);
}

TEST_F(BackgroundCoverTest, ChosenColourRecoloursTheVisibleCover) {
    cover.ToggleBackgroundCover();
    answerWith(QColor(0, 128, 0));
    cover.ChooseBackgroundColour();
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(cover.colour(), 0x008000u);
    EXPECT_EQ(shownColour(), QColor(0, 128, 0));
}

TEST_F(BackgroundCoverTest, ColourChosenWhileHiddenIsOnlyStored) {
    answerWith(QColor(255, 0, 0));
    cover.ChooseBackgroundColour();
    EXPECT_FALSE(cover.shown());
    EXPECT_EQ(cover.colour(), 0x0000FFu);
    cover.ToggleBackgroundCover();
    EXPECT_EQ(shownColour(), QColor(255, 0, 0));
}

TEST_F(BackgroundCoverTest, CancellingChangesNothing) {
    cover.setColour(0x123456);
    cover.ToggleBackgroundCover();
    answerWith(std::nullopt);
    cover.ChooseBackgroundColour();
    EXPECT_EQ(cover.colour(), 0x123456u);
    EXPECT_EQ(shownColour(), FromColorRef(0x123456));
}

} // namespace
} // namespace zorbel

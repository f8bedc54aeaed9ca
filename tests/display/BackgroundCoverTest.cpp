// The screen-covering window behind the main window.

#include "game/display/BackgroundCover.h"

#include "game/display/BoardPicture.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace zorbel {
namespace {

// The cover keeps working with the main window it was given, so mainWindow_ is declared first and
// outlives it.
class BackgroundCoverTest : public testing::Test {
protected:
    QWidget mainWindow_;
    display::BackgroundCover cover_{&mainWindow_};
    int chooserCalls_ = 0;

    // Replaces the colour dialog by a fixed answer and counts the calls. An empty optional plays
    // the user cancelling.
    void answerWith(std::optional<QColor> answer) {
        cover_.setColourChooser([this, answer](const QColor&, QWidget*) {
            ++chooserCalls_;
            return answer;
        });
    }
    // Valid only while the cover is shown, because coverWindow() is null otherwise.
    QColor shownColour() const { return cover_.coverWindow()->palette().color(QPalette::Window); }
};

TEST_F(BackgroundCoverTest, ToggleShowsADisabledScreenSizedWindowAndHidesIt) {
    EXPECT_FALSE(cover_.shown());
    cover_.toggleBackgroundCover();
    // An ASSERT, as the lines below dereference the window, which exists only after the toggle.
    ASSERT_TRUE(cover_.shown());
    QWidget* window = cover_.coverWindow();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window->geometry(), mainWindow_.screen()->geometry());
    EXPECT_EQ(shownColour(), QColor(0, 0, 255)); // default blue

    cover_.toggleBackgroundCover();
    EXPECT_FALSE(cover_.shown());
    EXPECT_EQ(cover_.coverWindow(), nullptr);
}

TEST_F(BackgroundCoverTest, ChosenColourRecoloursTheVisibleCover) {
    cover_.toggleBackgroundCover();
    answerWith(QColor(0, 128, 0));
    cover_.chooseBackgroundColour();
    EXPECT_EQ(chooserCalls_, 1);
    EXPECT_EQ(cover_.colour(), 0x008000u);
    EXPECT_EQ(shownColour(), QColor(0, 128, 0));
}

TEST_F(BackgroundCoverTest, ColourChosenWhileHiddenIsOnlyStored) {
    answerWith(QColor(255, 0, 0));
    cover_.chooseBackgroundColour();
    EXPECT_FALSE(cover_.shown());
    // Red sits in the lowest byte, so QColor(255, 0, 0) is kept as 0x0000FF.
    EXPECT_EQ(cover_.colour(), 0x0000FFu);
    // The window is created only now and must take up the colour stored while there was none.
    cover_.toggleBackgroundCover();
    EXPECT_EQ(shownColour(), QColor(255, 0, 0));
}

TEST_F(BackgroundCoverTest, CancellingChangesNothing) {
    // An unusual colour, so that a fall back to the default blue would be noticed.
    cover_.setColour(0x123456);
    cover_.toggleBackgroundCover();
    answerWith(std::nullopt);
    cover_.chooseBackgroundColour();
    EXPECT_EQ(cover_.colour(), 0x123456u);
    EXPECT_EQ(shownColour(), display::fromColorRef(0x123456));
}

} // namespace
} // namespace zorbel

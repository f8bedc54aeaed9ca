// The view draws what stands still once into an off-screen buffer and per frame only what moves on
// top. Its picture must be the one a full redraw gives: two views, one with the cache and one
// without, get the same calls and must show the same pixels after every frame. Both draw with the
// same matrices, states and order of primitives into buffers of one format, so the pictures are
// compared exactly. The cached view is on the screen, where only what changed is copied into its
// window: the screen must show its frame too.

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "tests/display/GameStates.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace zorbel {
namespace {

constexpr QSize kViewSize(680, 610);
// The figures' hop height alternates about every 400 ms while they wait for a click.
constexpr int kFramesPerHop = 13;

using display::BoardView;

class FrameCache : public testing::Test {
protected:
    core::GameState state_;
    BoardView cached_{state_};
    BoardView full_{state_};

    void SetUp() override {
        for (BoardView* view : {&cached_, &full_}) {
            view->resize(kViewSize);
            view->setUpScene(display::GradientColours{});
            view->placeAllFigures();
        }
        full_.setFrameCache(false);
        ASSERT_TRUE(cached_.frameCache());
        cached_.move(0, 0);
        cached_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&cached_));
    }

    void onBoth(const std::function<void(BoardView&)>& step) {
        step(cached_);
        step(full_);
    }

    static void expectSamePixels(const QImage& shown, const QImage& expected,
                                 const std::string& what) {
        ASSERT_EQ(shown.size(), expected.size()) << what;
        int differing = 0;
        std::ostringstream first;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = shown.pixel(x, y) | 0xFF000000u;
                const QRgb b = expected.pixel(x, y) | 0xFF000000u;
                if (a != b && differing++ == 0) {
                    first << " first at " << x << "," << y << ": " << std::hex << a
                          << " instead of " << b;
                }
            }
        }
        EXPECT_EQ(differing, 0) << what << first.str();
    }

    // In the game's frames, as a figure steps aside or back.
    void slide(int player, int figure, float dx, float dz) {
        const glm::vec3 from = cached_.figurePos(player, figure);
        for (int frame = 1; frame <= BoardView::kSlideFrames; ++frame) {
            const float part = static_cast<float>(frame) / BoardView::kSlideFrames;
            const glm::vec3 at = from + glm::vec3(dx, 0, dz) * part;
            onBoth([&](BoardView& view) { view.placeFigure(player, figure, at, false); });
            expectSamePicture("slide frame " + std::to_string(frame));
        }
    }

    // Draws a frame in both views and compares them, and the screen with the cached one.
    // The window system's answers to a change of size come as events first.
    void expectSamePicture(const std::string& when) {
        QTest::qWait(0);
        const QImage cached = cached_.grabFramebuffer();
        const QImage full = full_.grabFramebuffer();
        ASSERT_EQ(cached.size(), kViewSize) << when;
        expectSamePixels(cached, full, when);
        const QPoint at = cached_.mapToGlobal(QPoint(0, 0));
        const QImage screen =
            QGuiApplication::primaryScreen()
                ->grabWindow(0, at.x(), at.y(), kViewSize.width(), kViewSize.height())
                .toImage();
        expectSamePixels(screen, cached, when + " on the screen");
    }

    // A game of two with figures on the first three fields of yellow's way from its start.
    int wayField(int step) const {
        int field = startFieldOf(state_.board, 1);
        for (int i = 0; i < step; ++i) {
            field = state_.board[field].next[1];
        }
        return field;
    }
    void startGameOfTwo(std::initializer_list<std::array<int, 3>> placements) {
        awaitEntryOfTwoPlayerGame(state_, 1);
        state_.moving = true; // a figure is on its way: no arrows
        for (const auto& [player, figure, field] : placements) {
            state_.players[player].figures[figure] = field;
        }
        onBoth([](BoardView& view) {
            view.hideAllFigures();
            view.placeGameFigures();
        });
        expectSamePicture("game set up");
    }

    // Field by field, in 20 frames each, as the game shows a move.
    void hop(int player, int figure, int from, int to) {
        const core::BoardField& a = state_.board[from];
        const core::BoardField& b = state_.board[to];
        for (int frame = 1; frame <= 20; ++frame) {
            const int x = a.x + (b.x - a.x) * frame / 20;
            const int y = a.y + (b.y - a.y) * frame / 20;
            onBoth([&](BoardView& view) { view.showFigureHop(player, figure, frame * 5, x, y); });
            expectSamePicture("hop frame " + std::to_string(frame) + " to field " +
                              std::to_string(to));
        }
    }

    void showOnField(int player, int figure, int field) {
        const core::BoardField& f = state_.board[field];
        onBoth([&](BoardView& view) { view.showFigureHop(player, figure, 0, f.x, f.y); });
    }
};

TEST_F(FrameCache, RestingBoardStaysTheSameWhileItsFiguresComeToRest) {
    for (int frame = 0; frame <= display::SceneView::kRestFrames + 2; ++frame) {
        expectSamePicture("frame " + std::to_string(frame));
    }
}

TEST_F(FrameCache, BobbingFiguresAndTheirArrows) {
    awaitEntryOfTwoPlayerGame(state_, 1);
    const int stillScenes = cached_.stillFrameCount();
    constexpr int kFrames = 3 * kFramesPerHop;
    for (int frame = 0; frame < kFrames; ++frame) {
        const int hop = frame / kFramesPerHop % 2 + 1;
        onBoth([&](BoardView& view) {
            for (int tick = 0; tick < 3; ++tick) {
                view.advanceArrowPhase();
            }
            for (int figure = 1; figure <= state_.board.figureCount; ++figure) {
                const core::BoardField& home = state_.board[state_.players[1].figures[figure]];
                view.showFigureHop(1, figure, hop, home.x, home.y);
            }
        });
        expectSamePicture("bobbing frame " + std::to_string(frame));
    }
    // Once when the figures start to bob, once when the others have come to rest.
    EXPECT_LE(cached_.stillFrameCount() - stillScenes, 2);
}

TEST_F(FrameCache, HopOverOtherFigures) {
    startGameOfTwo({{1, 1, wayField(0)}, {2, 1, wayField(1)}, {2, 2, wayField(2)}});
    hop(1, 1, wayField(0), wayField(1));
    hop(1, 1, wayField(1), wayField(2));
    hop(1, 1, wayField(2), wayField(3));
}

TEST_F(FrameCache, CaptureSendsTheFigureHome) {
    startGameOfTwo({{1, 1, wayField(0)}, {2, 1, wayField(2)}});
    hop(1, 1, wayField(0), wayField(1));
    hop(1, 1, wayField(1), wayField(2));
    state_.players[2].figures[1] = 0;
    placeFiguresAtHome(state_);
    showOnField(2, 1, state_.players[2].figures[1]);
    expectSamePicture("captured figure at home");
}

TEST_F(FrameCache, FigurePushedAsideAndBack) {
    startGameOfTwo({{1, 1, wayField(0)}, {2, 1, wayField(1)}});
    const core::BoardField& passed = state_.board[wayField(1)];
    const float dx = BoardView::kSidestep * float(passed.sideX);
    const float dz = BoardView::kSidestep * float(passed.sideY);
    slide(2, 1, dx, dz);
    hop(1, 1, wayField(0), wayField(1));
    hop(1, 1, wayField(1), wayField(2));
    slide(2, 1, -dx, -dz);
}

TEST_F(FrameCache, KeyboardHighlightOverAFigureAtRest) {
    onBoth([](BoardView& view) { view.setKeyboardHighlight(2, 3); });
    for (int frame = 0; frame <= display::SceneView::kRestFrames + 2; ++frame) {
        expectSamePicture("highlighted, frame " + std::to_string(frame));
    }
    onBoth([](BoardView& view) { view.clearKeyboardHighlight(); });
    expectSamePicture("highlight gone");
}

// Whatever the still scene shows is drawn again when it changes, and only then.
TEST_F(FrameCache, StillSceneIsDrawnAgainOnlyWhenItChanges) {
    expectSamePicture("before");
    const std::pair<const char*, std::function<void(BoardView&)>> changes[] = {
        {"camera height",
         [](BoardView& view) {
             view.setEyeY(930);
         }},
        {"camera distance",
         [](BoardView& view) {
             view.setDistance(154);
         }},
        {"light",
         [](BoardView& view) {
             view.setDiffuse(0.6);
         }},
        {"board picture",
         [&](BoardView& view) {
             state_.variant = core::Variant::Quick3;
             buildBoard(state_.board, state_.variant);
             view.showBoardPicture(display::GradientColours{});
         }},
        {"window size",
         [](BoardView& view) {
             view.resize(800, 500);
             view.rebuildAfterResize(display::GradientColours{});
             view.resize(kViewSize);
         }},
    };
    for (const auto& [name, change] : changes) {
        const int before = cached_.stillFrameCount();
        expectSamePicture(std::string("unchanged before ") + name);
        EXPECT_EQ(cached_.stillFrameCount(), before) << name;
        onBoth(change);
        expectSamePicture(name);
        EXPECT_EQ(cached_.stillFrameCount(), before + 1) << name;
    }
}

} // namespace
} // namespace zorbel

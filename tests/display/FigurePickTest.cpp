// Clicks on rendered frames pick what the pointer is on: a figure's cone, ball or arrow picks the
// figure (the nearest to the eye where several overlap), a field without a figure in front of it
// picks the field, and a click on nothing misses as it always did. What a point shows is read
// from the rendered frame itself.

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/display/BoardView.h"
#include "tests/display/GameStates.h"
#include "tests/display/Hues.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

using display::BoardView;

constexpr QSize kViewSize(680, 610);
constexpr float kBallLift = 46;
constexpr float kConeMiddle = 20;

class FigurePick : public testing::Test {
protected:
    core::GameState state_;
    BoardView scene_{state_};

    void SetUp() override {
        scene_.resize(kViewSize);
        scene_.setUpScene(display::GradientColours{});
        scene_.placeAllFigures();
    }

    // A game of four with the current player's figures spread over the track and the others at
    // home, or where the test puts them.
    void startGameOfFour(std::initializer_list<std::array<int, 3>> placements) {
        state_.playerCount = 4;
        state_.running = true;
        state_.currentPlayer = 1;
        state_.phase = core::TurnPhase::AwaitMove;
        state_.clickMode = core::ClickMode::Move;
        state_.dice = 3;
        for (const auto& [player, figure, field] : placements) {
            state_.players[player].figures[figure] = field;
        }
        scene_.hideAllFigures();
        scene_.placeGameFigures();
        frame_ = scene_.grabFramebuffer();
    }
    int wayField(int step) const {
        int field = startFieldOf(state_.board, 1);
        for (int i = 0; i < step; ++i) {
            field = state_.board[field].next[1];
        }
        return field;
    }
    int fieldOf(int player, int figure) const { return state_.players[player].figures[figure]; }
    QPoint windowPointOf(glm::vec3 point) const { return scene_.projectPoint(point); }
    QPoint partOf(int player, int figure, float height) const {
        return windowPointOf(scene_.figurePos(player, figure) + glm::vec3(0, height, 0));
    }
    QPoint footOf(int player, int figure) const {
        glm::vec3 foot = scene_.figurePos(player, figure);
        foot.y = 0;
        return windowPointOf(foot);
    }
    Hue shownAt(QPoint point) const { return hueOf(frame_.pixelColor(point)); }
    int clickedField(QPoint point) const {
        const QPoint board = scene_.pickClickPoint(point.x(), point.y());
        return fieldAt(state_.board, board.x(), board.y());
    }

    QImage frame_;
};

TEST_F(FigurePick, HeadBodyAndFootOfEverySelectableFigurePickTheFigure) {
    startGameOfFour(
        {{1, 1, wayField(0)}, {1, 2, wayField(5)}, {1, 3, wayField(10)}, {1, 4, wayField(15)}});
    int selectable = 0;
    for (int figure = 1; figure <= state_.board.figureCount; ++figure) {
        if (!isClickable(state_, figure)) {
            continue;
        }
        ++selectable;
        const struct {
            const char* name;
            QPoint point;
        } parts[] = {{"head", partOf(1, figure, kBallLift)},
                     {"body", partOf(1, figure, kConeMiddle)},
                     {"foot", footOf(1, figure)}};
        for (const auto& [name, point] : parts) {
            SCOPED_TRACE(std::string(name) + " of figure " + std::to_string(figure));
            ASSERT_EQ(shownAt(point), Hue::Yellow);
            EXPECT_EQ(scene_.pickFigure(point.x(), point.y()), (BoardView::FigureId{1, figure}));
            EXPECT_EQ(clickedField(point), fieldOf(1, figure));
        }
    }
    EXPECT_EQ(selectable, 4);
}

// Seen from the camera the head of a figure lies over the field behind it, which the board plane
// alone would answer with.
TEST_F(FigurePick, HeadOverAFieldBehindPicksTheFigureNotThatField) {
    startGameOfFour({{1, 1, wayField(2)}});
    const QPoint head = partOf(1, 1, kBallLift + 10);
    const QPoint board = scene_.pickBoardPoint(head.x(), head.y());
    ASSERT_NE(fieldAt(state_.board, board.x(), board.y()), fieldOf(1, 1));
    EXPECT_EQ(clickedField(head), fieldOf(1, 1));
}

// Two fields one behind the other, as seen from the camera, a figure on each.
TEST_F(FigurePick, FigureInFrontOfAnotherIsPickedWhereItCoversTheOther) {
    int front = 0;
    int back = 0;
    for (int a = 1; a <= state_.board.fieldCount && !front; ++a) {
        for (int b = 1; b <= state_.board.fieldCount; ++b) {
            const core::BoardField& fa = state_.board[a];
            const core::BoardField& fb = state_.board[b];
            if (!isKind(state_.board, a, core::FieldKind::Track) ||
                !isKind(state_.board, b, core::FieldKind::Track) || fa.x != fb.x ||
                fa.y - fb.y <= 0 || fa.y - fb.y > 90) {
                continue;
            }
            front = a;
            back = b;
            break;
        }
    }
    ASSERT_NE(front, 0);
    startGameOfFour({{2, 1, front}, {3, 1, back}});

    // The back figure's foot and the lower part of its body are behind the front figure.
    for (const QPoint hidden : {footOf(3, 1), partOf(3, 1, 10)}) {
        ASSERT_EQ(shownAt(hidden), Hue::Green);
        EXPECT_EQ(scene_.pickFigure(hidden.x(), hidden.y()), (BoardView::FigureId{2, 1}));
        EXPECT_EQ(clickedField(hidden), front);
    }
    // Its head still shows above the front figure, and picks it.
    const QPoint head = partOf(3, 1, kBallLift + 10);
    ASSERT_EQ(shownAt(head), Hue::Red);
    EXPECT_EQ(scene_.pickFigure(head.x(), head.y()), (BoardView::FigureId{3, 1}));
    EXPECT_EQ(clickedField(head), back);
    // The point a click on the back figure's field means shows the back figure.
    const QPoint chosen = scene_.windowPointForField(back);
    EXPECT_EQ(shownAt(chosen), Hue::Red);
    EXPECT_EQ(clickedField(chosen), back);
}

TEST_F(FigurePick, FieldsAndNothingPickAsTheBoardDoes) {
    startGameOfFour({{1, 1, wayField(0)}});
    // The near edge of the figure's own field, in front of its cone.
    const core::BoardField& own = state_.board[fieldOf(1, 1)];
    const QPoint edge =
        windowPointOf({BoardView::sceneX(own.x), 0, BoardView::sceneZ(own.y + own.radius * 0.8)});
    EXPECT_EQ(scene_.pickFigure(edge.x(), edge.y()), std::nullopt);
    EXPECT_EQ(clickedField(edge), fieldOf(1, 1));
    // An empty field.
    const core::BoardField& empty = state_.board[wayField(7)];
    const QPoint middle =
        windowPointOf({BoardView::sceneX(empty.x), 0, BoardView::sceneZ(empty.y)});
    EXPECT_EQ(clickedField(middle), wayField(7));
    // Nothing at all.
    EXPECT_EQ(scene_.pickFigure(2, 2), std::nullopt);
    EXPECT_EQ(scene_.pickClickPoint(2, 2), BoardView::kMissedBoardPoint);
}

// The keyboard's choice shows as a white wire frame over the figure, and goes again.
TEST_F(FigurePick, KeyboardHighlightShowsOnTheFigureOnly) {
    startGameOfFour({{1, 1, wayField(0)}, {1, 2, wayField(5)}});
    const auto whitePixels = [](const QImage& image) {
        int white = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                white += c.red() > 220 && c.green() > 220 && c.blue() > 220 ? 1 : 0;
            }
        }
        return white;
    };
    const QImage plain = scene_.grabFramebuffer();
    ASSERT_EQ(whitePixels(plain), 0);

    scene_.setKeyboardHighlight(1, 2);
    EXPECT_EQ(scene_.keyboardHighlight(), (BoardView::FigureId{1, 2}));
    const QImage marked = scene_.grabFramebuffer();
    EXPECT_GT(whitePixels(marked), 50);
    const QPoint ball = partOf(1, 2, kBallLift);
    // The figure and its arrow, which points at it from the upper left.
    const QRect around(ball - QPoint(80, 90), ball + QPoint(40, 50));
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            if (marked.pixel(x, y) != plain.pixel(x, y)) {
                ASSERT_TRUE(around.contains(x, y)) << x << "," << y;
            }
        }
    }

    scene_.clearKeyboardHighlight();
    EXPECT_EQ(scene_.keyboardHighlight(), std::nullopt);
    EXPECT_EQ(scene_.grabFramebuffer(), plain);
}

} // namespace
} // namespace zorbel

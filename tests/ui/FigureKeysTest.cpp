// Choosing a figure with the keyboard, with real key events on the 3D view: number keys, the
// highlight moved with Tab and the arrow keys, Enter and Space, and keys that must do nothing.

#include "game/core/Board.h"
#include "game/core/ComputerPlayer.h"
#include "game/core/Figures.h"
#include "game/core/Participant.h"
#include "game/display/BoardView.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace uitest;
using zorbel::core::ClickMode;
using zorbel::core::GameState;
using zorbel::core::TurnPhase;
using zorbel::display::BoardView;

namespace {

// The figures that began a move, as the session reports them.
class MovesSeen : public zorbel::core::EventObserver {
public:
    // In the order the moves began. Tests clear the list right before a key, so that its size then
    // counts the moves this key caused.
    std::vector<BoardView::FigureId> figures;

    void onEvent(const zorbel::core::GameEvent& event) override {
        // get_if gives null for the other kinds of event, which are passed over.
        if (const auto* began = std::get_if<zorbel::core::event::MoveBegan>(&event))
            figures.push_back({began->player, began->figure});
    }
};

// A seat's player that rolls but keeps its figure choice to itself, as another copy or a
// thinking computer would: the choice stays open for the test's keys.
class UnansweringSeat : public zorbel::core::Participant {
public:
    // Of the participant's calls just this one is overridden, and the roll is made in the seat's
    // own name.
    void rollDue(zorbel::core::GameSession& session, int) override { session.roll(*this); }
};

// A flat snapshot, seat by seat, for comparing the whole position before and after a key. With
// four figures a seat, figure 3 of seat 2 is at index 4 + 2 = 6.
std::vector<int> figureFields(const GameState& state) {
    std::vector<int> fields;
    for (int player = 1; player <= state.playerCount; ++player) {
        for (int figure = 1; figure <= state.board.figureCount; ++figure)
            fields.push_back(state.players[player].figures[figure]);
    }
    return fields;
}

// Some of the current player's figures may be chosen, and at least one may not.
bool someChoosableSomeNot(const GameState& state, std::size_t leastChoosable) {
    // With four figures and leastChoosable 3, exactly three choosable figures pass: two are too
    // few, and four would leave none that may not move.
    const std::size_t choosable = choosableFigures(state).size();
    return choosable >= leastChoosable &&
           choosable < static_cast<std::size_t>(state.board.figureCount);
}

// Relies on Qt's digit keys having consecutive codes: figure 4 gives Key_4. It holds for a single
// digit.
Qt::Key numberKey(int figure) {
    return static_cast<Qt::Key>(Qt::Key_0 + figure);
}

class FigureKeys : public testing::Test {
protected:
    void SetUp() override {
        window_ = makeWindow(3);
        // Something beside the board that takes the focus, so that a Tab Qt handles moves it.
        focusProbe_ = new QLineEdit(window_->centralWidget());
        // A child added to a parent that is already visible stays hidden until shown, and a hidden
        // widget could not take the focus.
        focusProbe_->show();
        window_->session().events().addObserver(moves_);
    }
    // Unregistered while both the window and the observer still exist.
    void TearDown() override { window_->session().events().removeObserver(moves_); }

    const GameState& state() { return window_->state(); }
    BoardView* view() { return window_->scene(); }

    // The key goes to the view itself, whichever widget has the focus. Settling and handling the
    // pending events afterwards lets the move, its messages and the highlight reach their final
    // state before the test looks. A failed ASSERT here ends this helper, not the calling test.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(activate(*window_));
        QTest::keyClick(view(), key, modifiers);
        ASSERT_TRUE(settle(*window_));
        QApplication::processEvents();
    }

    // A game running before is given up: its question is answered and forgotten.
    void startTwoPeople(int variant = 0) {
        startGame(*window_, robot_, {"Anna", "Bert"}, {false, false}, variant);
        ASSERT_TRUE(state().running);
        robot_.messages.clear();
    }

    // Compares the objects' addresses: a seat belongs to the person when its participant is the
    // session's one person object. With two people playing, both seats pass; a seat given to
    // unanswering_ does not.
    bool personInTurn() {
        return &window_->session().participant(state().currentPlayer) ==
               &window_->session().person();
    }

    bool choiceOpen() { return state().phase == TurnPhase::AwaitMove && !state().moveDone; }

    // Plays on with the keys until the moment comes: the person rolls with W and makes the
    // choices the computer would make, by number key.
    bool playUntil(const std::function<bool()>& moment) {
        // The condition handed to tickUntil also plays: it looks at the game between ticks,
        // presses at most one key and returns false to ask for more ticks. It gives true just for
        // the moment looked for, so a game that ends first never satisfies it.
        return tickUntil(*window_, [&] {
            const GameState& now = state();
            if (!now.running || window_->session().busy())
                return false;
            // Asked before any key is pressed; otherwise the very choice the test waits for would
            // be played away.
            if (moment())
                return true;
            // Other seats are left to their own participants, so the ticks alone must carry them
            // on.
            if (!personInTurn())
                return false;
            if (!activate(*window_))
                return false;
            // Both are needed, since the roll can be due before the dice window is on the screen.
            if (now.diceArmed && window_->diceDialog()->isVisible()) {
                QTest::keyClick(view(), Qt::Key_W);
            } else if (choiceOpen()) {
                // The computer's answer is a field, not a figure, so the current player's figure
                // on that field is looked up to find its number key.
                const int field = zorbel::core::computerClickField(now, window_->rules());
                QTest::keyClick(view(),
                                numberKey(zorbel::core::figureOn(now, now.currentPlayer, field)));
            }
            return false;
        });
    }

    // The person is to choose a figure, and the choice fits.
    bool playUntilChoice(const std::function<bool(const GameState&)>& fits) {
        // `fits` comes last so that it is asked just when the person has a choice open.
        return playUntil([&] { return personInTurn() && choiceOpen() && fits(state()); });
    }

    bool playUntilRollOfThePerson() {
        return playUntil([&] {
            return personInTurn() && state().diceArmed && window_->diceDialog()->isVisible();
        });
    }

    // Seat 2 is played by a computer or by another copy, and is to choose its figure.
    bool playUntilChoiceOfSeatTwo(bool computer) {
        // The seat's participant is replaced once the game has started. Seat 1 is then played by
        // keys, while seat 2 rolls for itself and stops at its first choice. The flag changes the
        // seat's name and kind, not who answers for it.
        startGame(*window_, robot_, {"Anna", computer ? "Robo" : "Bert"}, {false, computer});
        window_->session().setParticipant(2, &unanswering_);
        return playUntil([&] { return state().currentPlayer == 2 && choiceOpen(); });
    }

    // window_ is declared after the robot, the observer and the seat's player, so it is destroyed
    // before them and its session never outlives what it was given.
    Robot robot_;
    MovesSeen moves_;
    UnansweringSeat unanswering_;
    std::unique_ptr<zorbel::ui::MainWindow> window_;
    QLineEdit* focusProbe_ = nullptr;
};

// --- Number keys ------------------------------------------------------------------------------

struct NumberKeyCase {
    const char* name;
    int variant;
    int figure;
    Qt::KeyboardModifiers modifiers;
};

// The highest number of each board's figures, and a key of the number pad.
const NumberKeyCase kNumberKeyCases[] = {
    {"Classic, figure 4", 0, 4, Qt::NoModifier},
    {"Ostrak 5, figure 5", 1, 5, Qt::NoModifier},
    {"Dreier-Quickie, figure 1 on the number pad", 3, 1, Qt::KeypadModifier},
};

// The first choice of a new game is to bring a figure in, which the check of the click mode
// confirms. The figures are then at home and free to choose, so the key's number alone decides
// which one moves to the start field.
TEST_F(FigureKeys, NumberKeyMovesThatFigureOfThePlayer) {
    for (const NumberKeyCase& c : kNumberKeyCases) {
        SCOPED_TRACE(c.name);
        startTwoPeople(c.variant);
        ASSERT_TRUE(playUntilChoice([](const GameState&) { return true; }));
        ASSERT_EQ(state().clickMode, ClickMode::Enter);
        const int player = state().currentPlayer;
        // Moves from the way to this choice must not be counted with the key's own.
        moves_.figures.clear();
        press(numberKey(c.figure), c.modifiers);
        ASSERT_EQ(moves_.figures.size(), 1u);
        EXPECT_EQ(moves_.figures[0], (BoardView::FigureId{player, c.figure}));
        EXPECT_EQ(state().players[player].figures[c.figure],
                  zorbel::core::startFieldOf(state().board, player));
        EXPECT_TRUE(robot_.messages.empty());
    }
}

struct RefusalCase {
    const char* name;
    ClickMode mode;
    const char* refusal; // before the player's name
};

// The whole message is the refusal, the player's name and an exclamation mark, such as "Du musst
// eine neue Figur setzen, Anna!".
const RefusalCase kRefusalCases[] = {
    {"a figure out while one must be brought in", ClickMode::Enter,
     "Du musst eine neue Figur setzen, "},
    {"a figure the roll cannot move", ClickMode::Move, "Diese Figur kannst Du nicht setzen, "},
    {"a figure off the start field while it must be cleared", ClickMode::ClearStart,
     "Du musst jetzt Dein Startfeld räumen, "},
};

// The key gets the refusal a click on the figure gets, and the choice stays open.
TEST_F(FigureKeys, NumberKeyOfAFigureThatMayNotMoveIsRefusedLikeAClick) {
    // One game serves the three cases. A refusal leaves the choice open, and the next search for a
    // fitting choice goes on from there, answering the open one if it does not fit.
    startTwoPeople();
    for (const RefusalCase& c : kRefusalCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(playUntilChoice([&](const GameState& now) {
            return now.clickMode == c.mode && someChoosableSomeNot(now, 1);
        }));
        const int player = state().currentPlayer;
        const std::vector<int> choosable = choosableFigures(state());
        // The lowest number that is not choosable: with 1 and 3 choosable it is 2. The condition
        // above guarantees that there is one, so the search ends within the board's figures.
        int stuck = 1;
        while (std::find(choosable.begin(), choosable.end(), stuck) != choosable.end())
            ++stuck;
        const std::vector<int> before = figureFields(state());
        robot_.messages.clear();
        moves_.figures.clear();

        press(numberKey(stuck));
        const std::string expected = c.refusal + state().players[player].name + "!";
        ASSERT_EQ(robot_.messages.size(), 1u);
        EXPECT_EQ(robot_.messages[0].text.toStdString(), expected);
        EXPECT_EQ(robot_.messages[0].caption, QStringLiteral("Hinweis"));
        EXPECT_TRUE(moves_.figures.empty());
        EXPECT_EQ(figureFields(state()), before);
        EXPECT_EQ(state().phase, TurnPhase::AwaitMove);
        EXPECT_FALSE(state().moveDone);

        // The click aims at the field the same figure stands on, so key and mouse ask for the same
        // move.
        const QPoint figurePoint =
            view()->windowPointForField(state().players[player].figures[stuck]);
        QTest::mousePress(view(), Qt::LeftButton, {}, figurePoint);
        // press() does this for keys; after a mouse click the test has to do it itself.
        ASSERT_TRUE(settle(*window_));
        QApplication::processEvents();
        ASSERT_EQ(robot_.messages.size(), 2u);
        EXPECT_EQ(robot_.messages[1].text, robot_.messages[0].text) << "a click says the same";

        // A number beyond the board's figures means nothing.
        press(numberKey(state().board.figureCount + 1));
        // Still the two messages from before: such a number is ignored, not refused.
        EXPECT_EQ(robot_.messages.size(), 2u);
        EXPECT_TRUE(moves_.figures.empty());
        EXPECT_EQ(figureFields(state()), before);
    }
}

// --- The highlight ----------------------------------------------------------------------------

struct KeyPress {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Names the key in a failure's trace, with its modifiers.
std::string nameOf(const KeyPress& press) {
    return QKeySequence(press.key | press.modifiers).toString().toStdString();
}

struct StepKeyCase {
    KeyPress press;
    int step;
};

// The step is counted in the list of choosable figures, not in figure numbers. Qt reports Shift
// and Tab together as Backtab, hence that entry.
const StepKeyCase kStepKeys[] = {
    {{Qt::Key_Tab}, 1},   {{Qt::Key_Right}, 1},
    {{Qt::Key_Down}, 1},  {{Qt::Key_Backtab, Qt::ShiftModifier}, -1},
    {{Qt::Key_Left}, -1}, {{Qt::Key_Up}, -1},
};

TEST_F(FigureKeys, TabAndArrowsGoRoundTheChoosableFiguresOnly) {
    startTwoPeople();
    // Three choosable figures make forward and backward distinguishable, and one that is not
    // choosable must be there to be skipped.
    ASSERT_TRUE(playUntilChoice([](const GameState& now) { return someChoosableSomeNot(now, 3); }));
    const int player = state().currentPlayer;
    const std::vector<int> choosable = choosableFigures(state());
    const int count = static_cast<int>(choosable.size());
    const std::vector<int> before = figureFields(state());
    moves_.figures.clear();
    ASSERT_EQ(view()->keyboardHighlight(), std::nullopt);
    ASSERT_TRUE(activate(*window_));
    ASSERT_TRUE(view()->hasFocus());

    // With nothing highlighted, the first Tab chooses the first entry of the list, so `at` starts
    // at 0. It then carries on from key to key without a reset.
    press(Qt::Key_Tab);
    int at = 0;
    EXPECT_EQ(view()->keyboardHighlight(), (BoardView::FigureId{player, choosable[0]}));
    for (const StepKeyCase& c : kStepKeys) {
        SCOPED_TRACE(nameOf(c.press));
        // Once round and one more, past the wrap-around.
        for (int presses = 0; presses <= count; ++presses) {
            press(c.press.key, c.press.modifiers);
            // Adding count keeps the index from going negative: with three figures, a step back
            // from 0 gives (0 - 1 + 3) % 3 = 2.
            at = (at + c.step + count) % count;
            ASSERT_EQ(view()->keyboardHighlight(), (BoardView::FigureId{player, choosable[at]}))
                << "press " << presses;
        }
    }
    // The line edit beside the board would have the focus now if Qt had handled a Tab.
    EXPECT_TRUE(view()->hasFocus()) << "Tab stayed on the board";
    EXPECT_TRUE(moves_.figures.empty());
    EXPECT_EQ(figureFields(state()), before);
    EXPECT_TRUE(robot_.messages.empty());
}

// Qt tells the main Return key from the Enter key of the number pad, so both are listed.
const KeyPress kTakeKeys[] = {
    {Qt::Key_Return},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Space},
};

// One choice after the other in one game, each taken with its key.
TEST_F(FigureKeys, EnterAndSpaceTakeTheHighlightedFigure) {
    startTwoPeople();
    for (const KeyPress& take : kTakeKeys) {
        SCOPED_TRACE(nameOf(take));
        // At least two, so that the second can be highlighted and a key that simply took the first
        // would be noticed.
        ASSERT_TRUE(playUntilChoice(
            [](const GameState& now) { return choosableFigures(now).size() >= 2; }));
        const int player = state().currentPlayer;
        const int second = choosableFigures(state())[1];
        moves_.figures.clear();
        // Without a highlight the key takes nothing.
        press(take.key, take.modifiers);
        EXPECT_TRUE(moves_.figures.empty());

        // The first Tab highlights the first choosable figure, the second moves on to the one
        // expected.
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        ASSERT_EQ(view()->keyboardHighlight(), (BoardView::FigureId{player, second}));
        press(take.key, take.modifiers);
        ASSERT_EQ(moves_.figures.size(), 1u);
        EXPECT_EQ(moves_.figures[0], (BoardView::FigureId{player, second}));
        EXPECT_EQ(view()->keyboardHighlight(), std::nullopt) << "the move took the highlight";
        EXPECT_TRUE(robot_.messages.empty());
    }
}

// `end` brings the choice to its end; the test does the settling and the checks. The robot is
// passed along for the case that starts a game.
struct ChoiceEndCase {
    const char* name;
    std::function<void(zorbel::ui::MainWindow&, Robot&)> end;
};

// Clicks the field of the figure, independent of the highlight. The robot is unused and there to
// fit the signature of ChoiceEndCase.
void clickLastChoosable(zorbel::ui::MainWindow& window, Robot&) {
    const GameState& state = window.state();
    const int figure = choosableFigures(state).back();
    const QPoint point =
        window.scene()->windowPointForField(state.players[state.currentPlayer].figures[figure]);
    QTest::mousePress(window.scene(), Qt::LeftButton, {}, point);
}

const ChoiceEndCase kChoiceEnds[] = {
    {"the move begins with a click", clickLastChoosable},
    {"the game is aborted",
     [](zorbel::ui::MainWindow& window, Robot&) {
         window.abortOrQuit();
     }},
    {"a new game starts",
     [](zorbel::ui::MainWindow& window, Robot& robot) {
         // Starts over the game still running, with other names, so the highlight must not live on
         // into the new game.
         startGame(window, robot, {"Carla", "Dora"}, {false, false});
     }},
};

TEST_F(FigureKeys, HighlightGoesWhenTheChoiceEnds) {
    for (const ChoiceEndCase& c : kChoiceEnds) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game, as the one before may have left its game moved on, aborted or
        // replaced.
        startTwoPeople();
        ASSERT_TRUE(playUntilChoice([](const GameState&) { return true; }));
        press(Qt::Key_Right);
        ASSERT_NE(view()->keyboardHighlight(), std::nullopt);
        c.end(*window_, robot_);
        ASSERT_TRUE(settle(*window_));
        QApplication::processEvents();
        EXPECT_EQ(view()->keyboardHighlight(), std::nullopt);
        // No choice is open until the game asks again.
        press(Qt::Key_Tab);
        // A highlight that had merely been hidden, or a choice still thought open, would show up
        // again with this Tab.
        EXPECT_EQ(view()->keyboardHighlight(), std::nullopt);
    }
}

// --- Keys that must do nothing ----------------------------------------------------------------

enum class Moment { NoGameYet, RollOfThePerson, ChoiceOfAComputer, ChoiceOfAnotherCopy };

struct NotAskedCase {
    const char* name;
    Moment moment;
};

// The case without a game must stay first: it starts nothing itself, and the others leave a
// running game behind.
const NotAskedCase kNotAsked[] = {
    {"no game yet", Moment::NoGameYet},
    {"the person is to roll", Moment::RollOfThePerson},
    {"a computer seat is to choose", Moment::ChoiceOfAComputer},
    {"a seat another copy plays is to choose", Moment::ChoiceOfAnotherCopy},
};

// Includes figure 5, which the classic board does not have, and both ways to confirm, so that
// neither digits, steps nor confirming keys may act out of turn.
const KeyPress kEveryChoiceKey[] = {
    {Qt::Key_1},
    {Qt::Key_2},
    {Qt::Key_3},
    {Qt::Key_4},
    {Qt::Key_5},
    {Qt::Key_Tab},
    {Qt::Key_Backtab, Qt::ShiftModifier},
    {Qt::Key_Right},
    {Qt::Key_Left},
    {Qt::Key_Up},
    {Qt::Key_Down},
    {Qt::Key_Return},
    {Qt::Key_Enter, Qt::KeypadModifier},
    {Qt::Key_Space},
};

// Tab too: outside a choice it is left to the window, which must stand it.
TEST_F(FigureKeys, KeysChooseNothingUnlessThePersonIsToChoose) {
    for (const NotAskedCase& c : kNotAsked) {
        SCOPED_TRACE(c.name);
        switch (c.moment) {
        case Moment::NoGameYet:
            break;
        case Moment::RollOfThePerson:
            startTwoPeople();
            ASSERT_TRUE(playUntilRollOfThePerson());
            break;
        case Moment::ChoiceOfAComputer:
            ASSERT_TRUE(playUntilChoiceOfSeatTwo(true));
            break;
        case Moment::ChoiceOfAnotherCopy:
            ASSERT_TRUE(playUntilChoiceOfSeatTwo(false));
            break;
        }
        // Taken after the moment is reached and before the first key, so any effect of the keys
        // shows as a difference.
        const std::vector<int> before = figureFields(state());
        const TurnPhase phase = state().phase;
        const bool running = state().running;
        robot_.messages.clear();
        moves_.figures.clear();
        // The focus has to start on the board for the following Tab to show that it moves on to
        // the line edit. In a choice the same key would keep it on the board.
        view()->setFocus();
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), focusProbe_) << "Tab is the window's here";
        for (const KeyPress& key : kEveryChoiceKey) {
            // Reaches the view although the focus has gone elsewhere, so the keys are really tried
            // there.
            press(key.key, key.modifiers);
            EXPECT_EQ(view()->keyboardHighlight(), std::nullopt) << nameOf(key);
        }
        EXPECT_TRUE(moves_.figures.empty());
        EXPECT_EQ(figureFields(state()), before);
        // A confirming key that rolled for the person, or chose for the waiting seat, would show
        // in the phase even if no figure had moved yet.
        EXPECT_EQ(state().phase, phase);
        EXPECT_EQ(state().running, running);
        // Outside the person's choice a key is ignored silently, without the refusal that a wrong
        // figure gets during a choice.
        EXPECT_TRUE(robot_.messages.empty());
    }
}

} // namespace

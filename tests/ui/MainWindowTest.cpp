/*
 * Drives a whole main window through its methods and through simulated mouse and key presses, then
 * checks what it shows, asks and stores. The fixture empties the data folder and resets settings
 * before it makes the window, because the window reads them at its start. Tests move the game on
 * with tickUntil and settle, while the Robot records message boxes, file dialogs and placings and
 * supplies the answers. A game has to be started and a roll made before a press on a figure counts
 * as a move. References to the window's state follow the running game, so a test that compares
 * with an earlier moment takes a copy.
 */
#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/core/MoveRules.h"
#include "game/display/BoardView.h"
#include "game/store/DataFolder.h"
#include "game/store/DialogMemory.h"
#include "game/store/HighScores.h"
#include "game/store/SettingsStore.h"
#include "game/store/Statistics.h"
#include "game/ui/HelpWindow.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "game/ui/dialogs/SettingsDialog.h"
#include "game/ui/dialogs/StatisticsDialog.h"
#include "tests/ui/UiTestSupport.h"
#include "widgets/ToolStripButton.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace uitest;
using zorbel::core::TurnPhase;

namespace {

class MainWindowTest : public testing::Test {
protected:
    // The order matters: the folder and the settings are reset first and the window is made last,
    // so that it starts without the values an earlier test wrote at its close.
    void SetUp() override {
        // Tests that count need this, such as the one that expects exactly one game in the
        // statistics of its player.
        QDir(zorbel::store::dataFolder()).removeRecursively();
        zorbel::store::SettingsStore settings;
        for (const char* name : {"kamerahoehe", "width", "height", "spieler1", "spieler2",
                                 "spieler3", "spieler4", "spieler1comp", "spieler2comp",
                                 "spieler3comp", "spieler4comp", "spielart", "Animationen"})
            settings.write(QString::fromLatin1(name), QString());
        window_ = makeWindow();
    }

    // Rolls for the current (human) player until the turn engine asks for a figure click.
    bool rollUntilClickWanted() {
        // The condition does the work itself: each time it is asked it rolls if the die is armed,
        // and it ends once a figure is wanted. It looks only at the die, so with two people it
        // rolls for whoever has the turn. The result is false when tickUntil gives up first.
        return tickUntil(*window_, [&] {
            zorbel::core::GameState& state = window_->state();
            if (state.phase == TurnPhase::AwaitMove)
                return true;
            if (state.diceArmed)
                window_->rollClick();
            return false;
        });
    }

    // The window point of the view where a figure of the scene stands.
    QPoint figurePoint(int player, int figure) {
        // The tick comes first so that the position is taken from an updated scene. The position
        // is a local copy; setting its height to 0 aims at the figure's foot on the board and
        // moves nothing in the scene.
        zorbel::display::BoardView* scene = window_->scene();
        scene->tick();
        glm::vec3 position = scene->figurePos(player, figure);
        position.y = 0;
        return scene->projectPoint(position);
    }

    // Takes the x and y of a board field; the board's y becomes the depth z in the scene, and the
    // height is 0.
    QPoint boardPoint(int x, int y) {
        window_->scene()->tick();
        return window_->scene()->projectPoint(
            {zorbel::display::BoardView::sceneX(x), 0, zorbel::display::BoardView::sceneZ(y)});
    }

    // Declared before the window, so it is made earlier and destroyed later and can answer for the
    // whole of the window's life.
    Robot robot_;
    std::unique_ptr<zorbel::ui::MainWindow> window_;
};

TEST_F(MainWindowTest, StartsWithWelcomeAndPlaceholderSeats) {
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zorbel "));
    EXPECT_EQ(window_->statusText(), QStringLiteral("Herzlich Willkommen zu >>Zorbel<<"));
    EXPECT_EQ(window_->size(), QSize(680, 610));
    // The two rows together cover every combination of marks: seat 1 has only the computer mark,
    // seat 2 only the remote mark, seat 3 both and seat 4 none. Seats count from 1, the arrays
    // from 0.
    const bool computer[] = {true, false, true, false};
    const bool remote[] = {false, true, true, false};
    for (int seat = 1; seat <= 4; ++seat) {
        SCOPED_TRACE(seat);
        zorbel::ui::SeatPanel* panel = window_->seatPanel(seat);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_TRUE(panel->caption().endsWith(QStringLiteral(" : 0")));
        EXPECT_EQ(panel->computerMarkShown(), computer[seat - 1]);
        EXPECT_EQ(panel->remoteMarkShown(), remote[seat - 1]);
        EXPECT_FALSE(panel->isCurrent());
    }
    EXPECT_FALSE(window_->state().running);
    EXPECT_EQ(window_->state().variant, zorbel::core::Variant::Classic);
    // Every figure stands at home, on its home field.
    const zorbel::core::Board& board = window_->state().board;
    for (int player = 1; player <= 4; ++player) {
        for (int figure = 1; figure <= board.figureCount; ++figure) {
            const int field = window_->state().players[player].figures[figure];
            // An assertion that stops the test, because the field number is used as an index into
            // the board right after.
            ASSERT_TRUE(zorbel::core::isKind(board, field, zorbel::core::FieldKind::Home));
            const glm::vec3 shown = window_->scene()->figurePos(player, figure);
            EXPECT_FLOAT_EQ(shown.x, zorbel::display::BoardView::sceneX(board[field].x));
        }
    }
    EXPECT_TRUE(robot_.messages.empty());
    // Within the first three seconds a new size does not rebuild the view; the abort button
    // keeps to the right edge.
    window_->resize(720, 600);
    // Lets the resize take effect before the button's position is read.
    QApplication::processEvents();
    widgets::ToolStripButton* abort = window_->toolButton(6);
    // The gap to the right edge is 5 pixels: in a parent 720 wide, a button 40 wide stands at 720
    // - 40 - 5 = 675.
    EXPECT_EQ(abort->x(), abort->parentWidget()->width() - abort->width() - 5);
    EXPECT_FALSE(window_->rebuildAllowed());
    EXPECT_EQ(window_->rebuildCount(), 0);
}

// The empty name leaves its seat out and the rest move up: Bert, entered third, becomes player 2,
// takes the second panel and keeps his computer mark.
TEST_F(MainWindowTest, NewGameWithSeatsOneAndThreeHasTwoPlayersInColoursOneAndTwo) {
    startGame(*window_, robot_, {"Anna", "", "Bert"}, {false, false, true});
    zorbel::core::GameState& state = window_->state();
    ASSERT_TRUE(state.running);
    EXPECT_EQ(state.playerCount, 2);
    EXPECT_EQ(state.players[1].name, "Anna");
    EXPECT_EQ(state.players[2].name, "Bert");
    EXPECT_TRUE(state.players[2].isComputer);
    EXPECT_EQ(window_->seatPanel(1)->caption(), QStringLiteral("Anna : 0"));
    EXPECT_EQ(window_->seatPanel(2)->caption(), QStringLiteral("Bert : 0"));
    EXPECT_TRUE(window_->seatPanel(2)->computerMarkShown());
    EXPECT_FALSE(window_->seatPanel(3)->isVisible());
    EXPECT_FALSE(window_->seatPanel(4)->isVisible());
    EXPECT_TRUE(window_->seatPanel(1)->isCurrent());
    EXPECT_EQ(window_->seatPanel(1)->frameColour(), QColor(0x00, 0xFF, 0x00));
    // From the start, only the colours in play stand on the board.
    for (int colour = 1; colour <= 4; ++colour) {
        // Both sides have to agree: for colours 1 and 2 the figure is not at the hidden position,
        // for 3 and 4 it is.
        const bool inPlay = colour <= 2;
        EXPECT_EQ(window_->scene()->figurePos(colour, 1) ==
                      zorbel::display::BoardView::kHiddenPosition,
                  !inPlay)
            << colour;
    }

    // Starting the game does not open the dice dialog within the call; it takes ticks until the
    // roll is offered.
    ASSERT_TRUE(tickUntil(*window_, [&] { return window_->diceDialog()->isVisible(); }));
    EXPECT_EQ(window_->statusText(), QStringLiteral("Anna darf nun würfeln..."));
    EXPECT_EQ(window_->diceDialog()->prompt(), QStringLiteral("Klick' auf den Würfel, Anna..."));
}

TEST_F(MainWindowTest, HumanMovesAFigureWithAMousePressOnIt) {
    startGame(*window_, robot_, {"Anna"}, {false});
    zorbel::core::GameState& state = window_->state();
    ASSERT_TRUE(rollUntilClickWanted());
    // All figures begin at home, so the first choice a player gets is which one to bring in.
    ASSERT_EQ(state.clickMode, zorbel::core::ClickMode::Enter);
    // The rules name a home field that is still taken, and figureOn turns that field into the
    // figure's number. A result of 0 would mean that nobody stands there.
    const int figure = zorbel::core::figureOn(state, 1, zorbel::core::takenHomeField(state, 1));
    ASSERT_GT(figure, 0);
    // The right button clicks like the left one.
    QTest::mousePress(window_->scene(), Qt::RightButton, {}, figurePoint(1, figure));
    // Lets the move run to its end; before that the figure's place in the state and on the view
    // need not agree with the start field.
    ASSERT_TRUE(settle(*window_));
    EXPECT_EQ(state.players[1].figures[figure], zorbel::core::startFieldOf(state.board, 1));
    EXPECT_TRUE(state.moveDone);
    EXPECT_TRUE(robot_.messages.empty());
    // The state was checked above; this checks that the view has followed it, in both directions
    // of the board plane.
    const glm::vec3 shown = window_->scene()->figurePos(1, figure);
    const zorbel::core::BoardField& start = state.board[zorbel::core::startFieldOf(state.board, 1)];
    EXPECT_FLOAT_EQ(shown.x, zorbel::display::BoardView::sceneX(start.x));
    EXPECT_FLOAT_EQ(shown.z, zorbel::display::BoardView::sceneZ(start.y));
}

TEST_F(MainWindowTest, RefusedClickShowsItsMessage) {
    startGame(*window_, robot_, {"Anna", "Bert"}, {false, false});
    ASSERT_TRUE(rollUntilClickWanted());
    zorbel::core::GameState& state = window_->state();
    // A figure of the other player.
    QTest::mousePress(window_->scene(), Qt::LeftButton, {}, figurePoint(2, 1));
    // Each press is settled before the messages are counted, so that a box still on its way is not
    // missed.
    ASSERT_TRUE(settle(*window_));
    ASSERT_EQ(robot_.messages.size(), 1u);
    EXPECT_EQ(robot_.messages[0].text.toStdString(), "Diese Figur gehört nicht DIR, sondern Bert!");
    EXPECT_EQ(robot_.messages[0].caption, QStringLiteral("Hinweis"));
    EXPECT_FALSE(state.moveDone);
    // An empty field of the track.
    const int empty = state.board[zorbel::core::startFieldOf(state.board, 1)].next[1];
    QTest::mousePress(window_->scene(), Qt::LeftButton, {},
                      boardPoint(state.board[empty].x, state.board[empty].y));
    ASSERT_TRUE(settle(*window_));
    ASSERT_EQ(robot_.messages.size(), 2u);
    EXPECT_EQ(robot_.messages[1].text.toStdString(),
              "Auf diesem Feld steht doch keine Figur, Anna!?");
    // Beside the board nothing is said.
    QTest::mousePress(window_->scene(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(robot_.messages.size(), 2u);
    // None of the three presses used up the choice: the same player may still pick a figure.
    EXPECT_EQ(state.phase, TurnPhase::AwaitMove);
}

TEST_F(MainWindowTest, AbortThenQuitEndsTheProgram) {
    startGame(*window_, robot_, {"Anna", "Bert"}, {false, true});
    // Set up before the first attempt to close, so that the refused one would be counted too if it
    // gave the signal.
    QSignalSpy closed(window_.get(), &zorbel::ui::MainWindow::closed);
    // Closing is refused while the game runs.
    window_->close();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(closed.isEmpty());

    // With No the game has to go on; the same question is then answered with Yes.
    robot_.answer = zorbel::core::MessageAnswer::No;
    window_->abortOrQuit();
    ASSERT_EQ(robot_.messages.size(), 1u);
    EXPECT_EQ(robot_.messages[0].text,
              QStringLiteral("Sind Sie sicher, dass Sie das laufende Spiel\rabbrechen wollen?"));
    EXPECT_EQ(robot_.messages[0].caption, QStringLiteral("Frage"));
    EXPECT_EQ(robot_.messages[0].icon, zorbel::core::MessageIcon::Question);
    EXPECT_EQ(robot_.messages[0].buttons, zorbel::core::MessageButtons::YesNo);
    EXPECT_TRUE(window_->state().running);

    robot_.answer = zorbel::core::MessageAnswer::Yes;
    window_->abortOrQuit();
    EXPECT_FALSE(window_->state().running);
    EXPECT_FALSE(window_->diceDialog()->isVisible());
    EXPECT_TRUE(window_->isVisible());

    // With no game running the same call closes the window and asks nothing, so the count of
    // messages stays at 2.
    window_->abortOrQuit();
    EXPECT_EQ(robot_.messages.size(), 2u);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(closed.size(), 1);
}

// SIGTERM or Ctrl+C: the next action tick turns down the open dialog, the one after aborts the
// game without asking and closes the window, which writes the settings.
TEST_F(MainWindowTest, EndRequestTurnsDownDialogsAbortsTheGameAndCloses) {
    startGame(*window_, robot_, {"Anna", "Bert"}, {false, true});
    QSignalSpy closed(window_.get(), &zorbel::ui::MainWindow::closed);
    // A value set only here, so that finding 850 in the settings at the end proves that this way
    // of closing writes them.
    window_->settingsDialog()->setViewSliderPosition(zorbel::store::ViewSlider::CameraHeight, 850);
    bool settingsShown = false;
    // Called while a dialog is open. Returning false leaves other dialogs to the Robot's usual
    // handling, true says that this one is dealt with.
    robot_.onModal = [&](QWidget* dialog) {
        if (dialog != window_->settingsDialog())
            return false;
        // The handler may be called again while the dialog is still open; the flag makes sure that
        // the end is requested only once.
        if (!settingsShown) {
            settingsShown = true;
            window_->requestEnd();
            window_->runActionTick();
        }
        return true;
    };
    // Returns only when the dialog has closed, which here is the work of the tick made inside the
    // handler. The game is still running afterwards, because one tick does only the first of the
    // two steps.
    window_->showSettings();
    // The handler refers to a local variable of this test, and the Robot outlives the test's body,
    // so it is taken away again.
    robot_.onModal = nullptr;
    EXPECT_TRUE(settingsShown);
    EXPECT_FALSE(window_->settingsDialog()->isVisible());
    EXPECT_TRUE(window_->state().running);

    window_->runActionTick();
    EXPECT_TRUE(robot_.messages.empty());
    EXPECT_FALSE(window_->state().running);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(zorbel::store::SettingsStore().read(QStringLiteral("kamerahoehe")),
              QStringLiteral("850"));
    // A tick that comes after the end must not close the window a second time or repeat the
    // signal.
    window_->runActionTick();
    EXPECT_EQ(closed.size(), 1);
}

// Nothing moves on the welcome screen or while a player is asked to roll: the view draws no
// frames then, although all the window's timers run. Bobbing figures are drawn frame by frame.
TEST_F(MainWindowTest, ViewDrawsFramesOnlyWhileSomethingMoves) {
    zorbel::display::BoardView* scene = window_->scene();
    // Counts the frames drawn during ten intervals of the frame timer: a count of 40 before and 40
    // after gives 0, which is what a still view has to give.
    const auto framesOverSomeTicks = [&] {
        const int before = scene->frameCount();
        QTest::qWait(10 * zorbel::display::SceneView::kFrameInterval);
        return scene->frameCount() - before;
    };
    window_->actionTimer().start();
    // The last changes may still have to be drawn. Counting begins only when the view wants no
    // more frames, or those would be taken for needless ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene->frameWanted(); }));
    EXPECT_EQ(framesOverSomeTicks(), 0) << "welcome screen";

    // The timer rests while startGame and tickUntil drive the game, so that ticks come from one
    // side only, and runs again for the measurement.
    window_->actionTimer().stop();
    startGame(*window_, robot_, {"Anna", "Bert"}, {false, false});
    ASSERT_TRUE(tickUntil(*window_, [&] { return window_->state().diceArmed; }));
    window_->actionTimer().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scene->frameWanted(); }));
    EXPECT_EQ(framesOverSomeTicks(), 0) << "waiting for a roll";

    window_->actionTimer().stop();
    ASSERT_TRUE(rollUntilClickWanted());
    window_->actionTimer().start();
    // Five more frames are enough to tell steady drawing from a single repaint.
    const int bobbing = scene->frameCount();
    EXPECT_TRUE(QTest::qWaitFor([&] { return scene->frameCount() >= bobbing + 5; }));
}

TEST_F(MainWindowTest, SettingsAreWrittenAtCloseAndReadAtTheNextStart) {
    // The slider acts on the view at once.
    window_->settingsDialog()->setViewSliderPosition(zorbel::store::ViewSlider::CameraHeight, 900);
    // A higher slider value lowers the eye: 1700 - 900 = 800.
    EXPECT_FLOAT_EQ(window_->scene()->eyePosition().y, 1700 - 900);
    window_->resize(700, 560);
    window_->close();
    const zorbel::store::SettingsStore settings;
    EXPECT_EQ(settings.read(QStringLiteral("kamerahoehe")), QStringLiteral("900"));
    // This test touches neither this setting nor the one for Pusten; closing writes the settings
    // that were left alone as well.
    EXPECT_EQ(settings.read(QStringLiteral("entfernungZ")), QStringLiteral("347"));
    EXPECT_EQ(settings.read(QStringLiteral("width")), QStringLiteral("700"));
    EXPECT_EQ(settings.read(QStringLiteral("Pusten")), QStringLiteral("Ja"));

    // The new window is made before the old one is destroyed by the assignment. What it reads must
    // therefore have been written by close, not by the destructor.
    window_ = makeWindow();
    EXPECT_EQ(window_->size(), QSize(700, 560));
    EXPECT_EQ(
        window_->settingsDialog()->viewSliderPosition(zorbel::store::ViewSlider::CameraHeight),
        900);
    EXPECT_FLOAT_EQ(window_->scene()->eyePosition().y, 1700 - 900);
}

TEST_F(MainWindowTest, SavedGameLoadsBackIntoTheWindow) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("partie.grs"));
    // Without a running game nothing is saved, and a message says so.
    window_->saveGame();
    EXPECT_TRUE(robot_.sawMessage(QStringLiteral("Es läuft kein Spiel - Speichern nicht möglich")));

    startGame(*window_, robot_, {"Anna", "Bert", "Carla"}, {true, true, true});
    zorbel::core::GameState& state = window_->state();
    // Saved a few moves into the game, while a roll is offered.
    ASSERT_TRUE(tickUntil(*window_, [&] { return state.moveCounter >= 4 && state.diceArmed; }));
    robot_.filePath = path;
    ASSERT_TRUE(window_->saveGame());
    EXPECT_TRUE(robot_.sawMessage(QStringLiteral("Spiel wurde gespeichert")));
    // A copy, not a reference: the state changes with the next game, and the loaded one is
    // compared with this moment.
    const zorbel::core::GameState saved = state;

    // From here on, whatever question comes up about giving up a running game is answered with
    // Yes.
    robot_.answer = zorbel::core::MessageAnswer::Yes;
    // A game with one other player stands in between, so that names, figures and the number of
    // players can only come back from the file.
    startGame(*window_, robot_, {"Dora"}, {false});
    ASSERT_EQ(state.playerCount, 1);
    // The file keeps no strength; the dialog's remembered "stark" for Bert's seat decides.
    zorbel::store::NewGameMemory memory =
        zorbel::store::readNewGameMemory(zorbel::store::SettingsStore());
    // Bert is player 2 in the saved game but stands at index 3 here, so his strength is found only
    // if the names are compared, not the positions.
    memory.names[3] = QStringLiteral("Bert");
    memory.strong[3] = true;
    zorbel::store::writeNewGameMemory(zorbel::store::SettingsStore(), memory);
    ASSERT_TRUE(window_->loadGame());
    EXPECT_EQ(robot_.fileTitles.last(), QStringLiteral("Ein KRAX-Spiel laden..."));
    const QString current = QString::fromStdString(saved.current().name);
    EXPECT_TRUE(robot_.sawMessage(QStringLiteral("Spiel wurde geladen.\rTeilnehmner:\r"
                                                 "Anna (Computer)\rBert (Computer)\r"
                                                 "Carla (Computer)\r\r\r") +
                                  current + QStringLiteral(" ist nun am Zug")));
    EXPECT_EQ(state.playerCount, 3);
    EXPECT_EQ(state.currentPlayer, saved.currentPlayer);
    // The game was saved while a roll was on offer, and it resumes at that point with the same
    // player.
    EXPECT_EQ(state.phase, TurnPhase::OfferRoll);
    for (int player = 1; player <= 3; ++player) {
        EXPECT_EQ(state.players[player].figures, saved.players[player].figures);
        // Holds in both directions: Bert must be strong, and Anna and Carla must not be.
        EXPECT_EQ(state.players[player].strength == zorbel::core::ComputerStrength::Strong,
                  state.players[player].name == "Bert");
    }
    EXPECT_TRUE(window_->seatPanel(saved.currentPlayer)->isCurrent());
    EXPECT_TRUE(window_->seatPanel(3)->isVisible());
    EXPECT_FALSE(window_->seatPanel(4)->isVisible());
    // The figures of the seats not in play are out of sight.
    EXPECT_EQ(window_->scene()->figurePos(4, 1), zorbel::display::BoardView::kHiddenPosition);
    // The loaded game is not just shown but goes on: ticks bring up the dice dialog again.
    EXPECT_TRUE(tickUntil(*window_, [&] { return window_->diceDialog()->isVisible(); }));
}

// Enter and Escape in an open drop-down list choose or close the list; the dialog stays.
TEST_F(MainWindowTest, KeysInAnOpenListStayWithTheList) {
    // A true result stands for a failure here. The two records give the list its two names.
    ASSERT_FALSE(zorbel::store::recordStatistics(QStringLiteral("Anna"), 1, 0));
    ASSERT_FALSE(zorbel::store::recordStatistics(QStringLiteral("Bert"), 2, 1));
    QStringList seen;
    robot_.onModal = [&](QWidget* dialog) {
        auto* statistics = qobject_cast<zorbel::ui::dialogs::StatisticsDialog*>(dialog);
        if (!statistics)
            return false;
        QComboBox* list = statistics->playerList();
        // The list starts at Anna. Down and Escape closes it and leaves Anna chosen; Down and
        // Return takes Bert. The dialog has to stay open both times.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            list->setFocus();
            list->showPopup();
            // The open list is a window of its own, and the keys are sent only once it is on the
            // screen.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(list->view()->window()));
            QTest::keyClick(list->view(), Qt::Key_Down);
            QTest::keyClick(list->view(), key);
            QTest::qWait(50);
            seen << QStringLiteral("%1 %2 %3")
                        .arg(statistics->isVisible() ? "offen" : "zu")
                        .arg(list->view()->isVisible() ? "Liste" : "-")
                        .arg(list->currentText());
        }
        // Ends the dialog; without it showStatistics would not return.
        statistics->reject();
        return true;
    };
    window_->showStatistics();
    EXPECT_EQ(seen.join(" | ").toStdString(), "offen - Anna | offen - Bert");
}

TEST_F(MainWindowTest, FinishedGameGoesIntoTheHighScoresAndTheStatistics) {
    // The window from SetUp has already read its settings, so this value counts only for the new
    // one made on the next line.
    zorbel::store::SettingsStore().write(QStringLiteral("Animationen"), QStringLiteral("Nein"));
    window_ = makeWindow(3);
    startGame(*window_, robot_, {"Robo"}, {true}, 3);
    // The computer plays alone to the end, which takes many ticks, hence the high limit.
    ASSERT_TRUE(tickUntil(
        *window_, [&] { return !window_->state().running; }, 200000));
    // One box for the only player's place and one that closes the game.
    ASSERT_EQ(robot_.placings.size(), 2u);
    EXPECT_EQ(robot_.placings[0].first, QStringLiteral("Herzlichen Glückwunsch, Robo"));
    EXPECT_EQ(robot_.placings[0].second, QStringLiteral("Sie belegen den 1. Platz!"));
    EXPECT_EQ(robot_.placings[1].first, QStringLiteral("Das war´s, Freunde!"));
    EXPECT_EQ(window_->statusText(), QStringLiteral("Dieses Spiel ist beendet."));
    EXPECT_EQ(window_->highScores().entry(1).name, QStringLiteral("Robo"));
    EXPECT_EQ(window_->highScores().entry(1).points, window_->state().players[1].points);
    zorbel::store::HighScoreList stored;
    // Read back into a fresh list, so the check covers what was stored and not just what the
    // window holds in memory.
    EXPECT_FALSE(zorbel::store::restoreHighScores(stored));
    EXPECT_EQ(stored.entry(1).name, QStringLiteral("Robo"));
    const zorbel::store::StatisticsTotals totals =
        zorbel::store::readStatisticsTotals(QStringLiteral("Robo"));
    EXPECT_EQ(totals.games, 1);
    // Places count from 0 in this array, so index 0 holds the wins.
    EXPECT_EQ(totals.places[0], 1);
}

// F1 opens the page of what has the focus: the main window and the dice dialog the main page.
TEST_F(MainWindowTest, F1OpensTheMainHelpPage) {
    window_->activateWindow();
    // Keys find their way by focus, so the window has to be active before F1 is pressed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    QTest::keyClick(window_.get(), Qt::Key_F1);
    zorbel::ui::HelpWindow* help = window_->helpWindow();
    ASSERT_TRUE(help->isVisible());
    EXPECT_TRUE(help->browser()->source().path().endsWith(QStringLiteral("/hauptue.html")));
    // Closed again so that the last check can succeed only through the F1 pressed in the dice
    // dialog.
    help->close();

    startGame(*window_, robot_, {"Anna"}, {false});
    ASSERT_TRUE(tickUntil(*window_, [&] { return window_->diceDialog()->isVisible(); }));
    window_->diceDialog()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_->diceDialog()));
    QTest::keyClick(window_->diceDialog(), Qt::Key_F1);
    EXPECT_TRUE(help->isVisible());
}

// Once a menu was used from the keyboard, letters are letters again: only with Alt do they
// open menus.
TEST_F(MainWindowTest, AfterKeyboardUseOfAMenuPlainLettersOpenNoMenu) {
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    // Keys go to the window as the system sees it, so that Qt itself decides whether a widget, a
    // shortcut or a menu gets them, as with a real keyboard.
    QWindow* keyboard = window_->windowHandle();
    QTest::keyClick(keyboard, Qt::Key_X, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* extras = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(extras, nullptr);
    EXPECT_EQ(extras->title(), QStringLiteral("E&xtras"));
    QTest::keyClick(extras->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    // The first Escape closed the menu; this one goes to the main window, in case the menu bar
    // still holds the keyboard.
    QTest::keyClick(keyboard, Qt::Key_Escape);
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_S}) {
        QTest::keyClick(keyboard, letter);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened on " << letter;
    }
    // A plain letter must not have set off a menu entry that opens a file dialog either.
    EXPECT_TRUE(robot_.fileTitles.isEmpty());
    // The counterpart: with Alt the letter A still opens the menu that underlines it, so the menus
    // have not simply gone deaf.
    QTest::keyClick(keyboard, Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(qobject_cast<QMenu*>(QApplication::activePopupWidget())->title(),
              QStringLiteral("D&atei"));
    QApplication::activePopupWidget()->close();
}

// Works without the fixture because it needs a program folder of its own: an empty temporary one,
// in which there are no help pages at first.
TEST(MainWindowHelp, MissingHelpPagesAreReportedInBoxes) {
    Robot robot;
    QTemporaryDir folder;
    zorbel::ui::MainWindowOptions options;
    options.seed = 1;
    options.paced = false;
    options.programFolder = folder.path();
    zorbel::ui::MainWindow window(options);
    window.show();
    window.showHelp(QStringLiteral("hauptue"));
    ASSERT_EQ(robot.messages.size(), 1u);
    EXPECT_TRUE(robot.messages[0].text.startsWith(
        QStringLiteral("Die Komponente, die die Anzeige der Html-Hilfe steuert,\r")));
    EXPECT_EQ(robot.messages[0].caption, QString());

    // Now the contents page exists but the page asked for does not, which leads to a different
    // message than having no help at all.
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("help")));
    QFile contents(folder.filePath(QStringLiteral("help/inhalt.html")));
    ASSERT_TRUE(contents.open(QIODevice::WriteOnly));
    contents.write("<html><body>Inhalt</body></html>");
    // Closing writes the buffered text to the disk before the window looks for the file.
    contents.close();
    window.showHelp(QStringLiteral("hauptue"));
    ASSERT_EQ(robot.messages.size(), 2u);
    EXPECT_EQ(robot.messages[1].text,
              QStringLiteral("Funktion HtmlHelp() konnte nicht gefunden werden."));
    EXPECT_FALSE(window.helpWindow()->isVisible());
}

} // namespace

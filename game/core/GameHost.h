#pragma once

#include "game/core/GameState.h"
#include "game/core/Message.h"

#include <cstdint>
#include <string>

namespace zorbel::core {

// What the placing dialog shows: after a player finished, and once more at the end of the game.
struct PlacingNotice {
    std::string firstLine;  // "Herzlichen Glückwunsch, <name>" / "Das war´s, Freunde!"
    std::string secondLine; // "Sie belegen den <n>. Platz!" / "Dieses Spiel ist damit beendet."
    std::shared_ptr<const PlayerPicture> picture; // empty: no picture and no frame
};

// Everything the game core needs from outside: the main window, the dice and placing dialogs,
// the 3D scene, sound, the network, high scores, statistics and the clock. The Qt main window
// implements it for the program; HeadlessHost implements it for tests and the simulator.
class GameHost {
public:
    virtual ~GameHost() = default;

    // Status line; repainted at once so it stays visible during blocking waits.
    virtual void showPrompt(const std::string& text) = 0;
    // Game sound 1..10.
    virtual void playSound(int number) = 0;
    // Modal message box. Texts may hold "\r" for a line break.
    virtual MessageAnswer showMessage(const std::string& text, const std::string& caption,
                                      MessageIcon icon, MessageButtons buttons) = 0;

    // Dice dialog: opened for the current player at every roll prompt, shown without modality.
    virtual void openDiceDialog() = 0;
    virtual void closeDiceDialog() = 0;
    // Ends the fade-in at once: the dialog becomes fully opaque.
    virtual void stopDiceFade() = 0;
    // Composes and paints one die face 1..6. One call is one animation frame.
    virtual void showDieFace(int face) = 0;

    // The placing dialog, modal: returns when the player closed it.
    virtual void showPlacingDialog(const PlacingNotice& notice) = 0;

    // Seat panels: names, points, remote and computer marks; the frame of the current seat.
    virtual void refreshSeatPanels() = 0;
    virtual void markCurrentSeat(int seat) = 0;

    // 3D scene. A figure is (player/colour 1..4, figure 1..5); points are board coordinates.
    // hop is a percentage 0..100 of the hop's arc; 0 is the rest position.
    virtual void showFigureHop(int player, int figure, int hop, int boardX, int boardY) = 0;
    // Moves a figure aside by 50 scene units in direction (sideX, sideY) in 10 frames, and back.
    virtual void showSidestep(int player, int figure, int sideX, int sideY) = 0;
    virtual void showStepBack(int player, int figure, int sideX, int sideY) = 0;
    // Redraws the scene once (during step animations).
    virtual void sceneTick() = 0;

    // Network messages of the turn engine (codes as in the game protocol). Called only in a
    // network game: the leader sends to every remote seat, a client copy to the leader.
    virtual void sendToAllRemote(int code) = 0;
    virtual void sendTextToAllRemote(int code, const std::string& text) = 0;
    virtual void sendToLeader(int code) = 0;
    virtual void sendTextToLeader(int code, const std::string& text) = 0;

    // A finishing player's results.
    virtual void enterHighScore(const std::string& name, int points) = 0;
    virtual void recordStatistics(int seat) = 0;

    // Blocks for the given milliseconds (the program keeps painting its status line).
    virtual void wait(int milliseconds) = 0;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual std::int64_t tickCount() = 0;
};

} // namespace zorbel::core

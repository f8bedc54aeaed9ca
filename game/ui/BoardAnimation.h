#pragma once

#include "game/core/GameEvent.h"
#include "game/core/RuleSettings.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

namespace zorbel::display {
class BoardView;
} // namespace zorbel::display

namespace zorbel::ui {

// Moves the figures of the board as the game's events say: a hop field by field, a figure
// stepping aside and back, the bobbing of the figures the player may choose. One picture per
// frame of the view, every kFrameMilliseconds; each figure's move says when it is over.
class BoardAnimation : public QObject {
    Q_OBJECT

public:
    static constexpr int kFrameMilliseconds = 30;
    // A hop's frames are drawn two at a time.
    static constexpr int kHopFramesPerPicture = 2;

    BoardAnimation(display::BoardView& view, const core::GameState& state);

    // Without pace every move is shown at its end at once (tests).
    void setPaced(bool paced) { paced_ = paced; }
    void setRules(const core::RuleSettings& rules) { rules_ = rules; }

    // `done` comes from the event loop once the figure has arrived.
    void hop(const core::event::FigureHop& hop, std::function<void()> done);
    void stepAside(const core::event::FigureAside& aside, std::function<void()> done);
    void stepBack(const core::event::FigureBack& back, std::function<void()> done);
    // The figures the current player may choose bob, as the settings say, until stopped.
    void bobChoosableFigures();
    void stopBobbing();
    // Ends whatever moves, without `done`.
    void stop();
    // Nobody stands aside any more (a new board).
    void forgetAside();

    bool moving() const { return frames_.isActive(); }

private:
    struct Slide {
        int colour = 0;
        int figure = 0;
        float dx = 0;
        float dz = 0;
    };

    void slide(int colour, int figure, float dx, float dz, std::function<void()> done);
    void showOthersAtRest(int player, int figure);
    void frame();
    void finish();
    void bobFrame();

    display::BoardView& view_;
    const core::GameState& state_;
    core::RuleSettings rules_;
    bool paced_ = true;
    QTimer frames_;
    std::function<bool()> nextPicture_; // false once the move is over
    std::function<void()> done_;
    std::array<std::array<bool, core::kMaxFigures + 1>, core::kMaxPlayers + 1> aside_{};
    QTimer bobbing_;
    QElapsedTimer bobbingSince_;
};

} // namespace zorbel::ui

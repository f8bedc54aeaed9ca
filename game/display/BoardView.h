#pragma once

#include "game/core/GameState.h"
#include "game/display/BoardPicture.h"
#include "game/display/SceneView.h"

#include <QPoint>
#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <string>

namespace zorbel::display {

// The game's 3D view: the board as 64 textured tiles in a stone room, and twenty figures (four
// colours of five), each a cone, a ball and an arrow that points at it while it may be clicked.
// It shows the game's state; the main window moves its figures as the game's events say.
class BoardView : public SceneView {
    Q_OBJECT

public:
    static constexpr float kRestHeight = 34;
    // A figure passed by another steps this far aside, in this many frames, and back.
    static constexpr float kSidestep = 50;
    static constexpr int kSlideFrames = 10;
    static constexpr glm::vec3 kHiddenPosition{-5000, -5000, -5000};
    // A board point the main window uses for a pick that missed: it lies on no field.
    static constexpr QPoint kMissedBoardPoint{511, 513};

    // One of the twenty figures.
    struct FigureId {
        int colour = 0;
        int figure = 0;
        bool operator==(const FigureId&) const = default;
    };

    BoardView(core::GameState& state, QWidget* host = nullptr);

    // Board coordinates to scene x and z.
    static float sceneX(double boardX);
    static float sceneZ(double boardY);
    static std::string figureName(int colour, int figure);

    // The set-up when the main window is first shown: device, classic board, figures, room.
    void setUpScene(const GradientColours& colours);
    // Draws the board picture of the state's variant and makes it the board texture.
    void showBoardPicture(const GradientColours& colours);
    // After the window's size changed: a new device, board and figures.
    void rebuildAfterResize(const GradientColours& colours);

    void buildFigures();
    void addFigure(const std::string& baseName, std::uint32_t colour, glm::vec3 position);
    void buildRoom();

    void placeFigure(int colour, int figure, glm::vec3 position, bool keep);
    void showFigureHop(int colour, int figure, int hop, int boardX, int boardY);
    void hideAllFigures();
    void placeAllFigures();
    void placeGameFigures();
    glm::vec3 figurePos(int colour, int figure) const { return figurePos_[colour][figure]; }

    // The clock timer's step: makes the arrows bob.
    void advanceArrowPhase();
    float arrowPhase() const { return arrowPhase_; }

    // Scene point (x, z) of the board plane under a window point, or (-1, -1).
    QPoint pick(int windowX, int windowY) const;
    // The board point the main window hands to the board click: a miss gives (511, 513).
    QPoint pickBoardPoint(int windowX, int windowY) const;
    // The figure standing on a field whose cone, ball or arrow shows at the window point, the
    // nearest to the eye where several do; none where no figure shows.
    std::optional<FigureId> pickFigure(int windowX, int windowY) const;
    // What a click at the window point means on the board: the field of the figure that shows
    // there, else the board point under it as pickBoardPoint gives it.
    QPoint pickClickPoint(int windowX, int windowY) const;

    // A window point a click on which means the field: where the figure standing on it shows,
    // else the field's middle.
    QPoint windowPointForField(int field) const;

    // One figure drawn with a white wire frame over it, to show a choice made with the keyboard.
    void setKeyboardHighlight(int colour, int figure);
    void clearKeyboardHighlight();
    std::optional<FigureId> keyboardHighlight() const { return highlight_; }

signals:
    // A mouse press on the view, any button, as the board point pickClickPoint gives.
    void boardPressed(int boardX, int boardY);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildTiles();
    bool arrowVisible(int colour, int figure) const;
    void showFigureOnField(int colour, int figure, int field);
    void markHighlight(bool on);
    QPoint pickSquare(QPoint window, int x0, int z0, int x1, int z1, int depth) const;
    bool squareContains(QPoint window, int x0, int z0, int x1, int z1) const;

    core::GameState& state_;
    std::array<std::array<glm::vec3, core::kMaxFigures + 1>, core::kColourCount + 1> figurePos_{};
    float arrowPhase_ = 0;
    std::optional<FigureId> highlight_;
    // Where each figure's cone and ball were last built for.
    std::array<std::array<std::optional<glm::vec3>, core::kMaxFigures + 1>, core::kColourCount + 1>
        bodyAt_{};
};

} // namespace zorbel::display

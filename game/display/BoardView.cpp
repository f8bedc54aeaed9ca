/*
 * Turns the game state into a 3D scene and mouse presses back into board points. Building adds
 * scene objects under fixed names; placing finds them again by those names, with figurePos_
 * holding where a figure stands and bodyAt_ where its cone and ball were last worked out. A press
 * is tested against the figures first, then against the board plane by repeated quartering. The
 * device has to exist before objects are added, and the board picture has to be drawn before
 * figures are placed, because drawing it rebuilds the field table that placing reads.
 */
#include "game/display/BoardView.h"

#include "game/core/Board.h"
#include "game/core/Figures.h"
#include "game/core/MoveRules.h"

#include <QMouseEvent>
#include <cmath>
#include <numbers>

namespace zorbel::display {

namespace {

// Colours count from 1, so entry 0 is only a filler that lets the colour number serve as the
// index.
constexpr std::array<std::uint32_t, core::kColourCount + 1> kFigureColours{
    0, 0xAAFFFF00, 0xAA00FF00, 0xAAFF0000, 0xAA0000FF};
constexpr int kFigureSegments = 10;
// Cone, ball and arrow, after the figure's base name.
constexpr const char* kConePart = "kejel";
constexpr const char* kBallPart = "kujel";
constexpr const char* kArrowPart = "pfeil";
constexpr std::array kFigureParts{kConePart, kBallPart, kArrowPart};
constexpr float kConeHeight = 66;
constexpr float kConeRadius = 20;
constexpr float kBallLift = 46;
constexpr float kBallRadius = 17;
constexpr float kArrowAngleAtRest = 10.0f;
constexpr float kArrowAngle = 2.3561945f; // 3/4 pi: pointing down at the figure
constexpr float kHopHeight = 100;

constexpr int kBoardTilesPerRow = 8;
// Eight tiles of 125 units make the 1000 units from -kBoardHalf to kBoardHalf; the three constants
// have to change together.
constexpr float kBoardTileSize = 125;
// Nine halvings take the 1000-unit board down to squares a few units wide.
constexpr int kPickDepth = 9;
constexpr int kBoardHalf = 500;

// Guards the indexing of figurePos_ and bodyAt_, whose row 0 and column 0 stand for no figure.
bool isFigure(int colour, int figure) {
    return colour >= 1 && colour <= core::kColourCount && figure >= 1 &&
           figure <= core::kMaxFigures;
}

// Odd number of outline edges crossed by a ray from the point towards growing x.
bool insideQuadrilateral(QPoint point, const std::array<QPoint, 4>& corners) {
    int crossings = 0;
    for (int k = 1; k <= 4; ++k) {
        const QPoint a = corners[k - 1];
        const QPoint b = corners[k % 4];
        // The y range excludes its lower end and includes its upper one, so a corner between two
        // rising edges counts once: with edges from 0 to 10 and 10 to 20, a point at y 10 meets
        // only the first. Horizontal edges never count, which also keeps the division from having
        // a zero divisor.
        if (std::min(a.y(), b.y()) < point.y() && std::max(a.y(), b.y()) >= point.y() &&
            std::max(a.x(), b.x()) >= point.x() && a.y() != b.y() &&
            (a.x() == b.x() ||
             point.x() <= a.x() + static_cast<double>((point.y() - a.y()) * (b.x() - a.x())) /
                                      (b.y() - a.y()))) {
            ++crossings;
        }
    }
    return crossings % 2 == 1;
}

} // namespace

BoardView::BoardView(core::GameState& state, QWidget* host)
    : SceneView(host)
    , state_(state) {
    for (auto& colour : figurePos_) {
        colour.fill(kHiddenPosition);
    }
    // The tiles are laid out only here; a resize renews their picture but not their layout.
    buildTiles();
}

// The middle of the 1024-unit picture, 512, becomes scene 0, and the rest shrinks to 98 percent:
// board 100 gives -412 * 0.98 = -403.76.
float BoardView::sceneX(double boardX) {
    return static_cast<float>((static_cast<long double>(boardX) - 512) * 0.98L);
}

// The sign is turned round because board y grows downwards while the board's top lies at high z:
// board 100 gives +403.76.
float BoardView::sceneZ(double boardY) {
    return static_cast<float>((512 - static_cast<long double>(boardY)) * 0.98L);
}

// Colour 2, figure 3 gives "figur23", to which callers add a part's name. The digits stay
// unambiguous only while both numbers have one digit.
std::string BoardView::figureName(int colour, int figure) {
    return "figur" + std::to_string(colour) + std::to_string(figure);
}

// --- Building ---------------------------------------------------------------------------------

void BoardView::setUpScene(const GradientColours& colours) {
    init();
    // Set before the picture is drawn, since drawing builds the field table for whatever variant
    // the state holds.
    state_.variant = core::Variant::Classic;
    showBoardPicture(colours);
    buildFigures();
    buildRoom();
}

void BoardView::showBoardPicture(const GradientColours& colours) {
    QImage bitmap;
    drawBoardPicture(bitmap, state_, colours);
    setBoardTexture(bitmap);
}

void BoardView::rebuildAfterResize(const GradientColours& colours) {
    // The frame timer rests while the scene is torn down and refilled, and starts again once the
    // figures are back in place. With no game running they go to their home fields; during a game
    // that step is left out, and placeGameFigures puts them back where they stand.
    stopFrameTimer();
    reinit();
    showBoardPicture(colours);
    buildFigures();
    hideAllFigures();
    buildRoom();
    if (!state_.running) {
        placeAllFigures();
    }
    placeGameFigures();
    startFrameTimer();
}

void BoardView::buildFigures() {
    // The new objects stand at their building positions, so the remembered ones are dropped;
    // otherwise placeFigure could take a figure for already placed and leave its cone and ball
    // behind.
    for (auto& figures : bodyAt_) {
        figures.fill(std::nullopt);
    }
    for (int colour = 1; colour <= core::kColourCount; ++colour) {
        for (int figure = 1; figure <= core::kMaxFigures; ++figure) {
            addFigure(figureName(colour, figure), kFigureColours[colour],
                      {figure * 50.0f, kRestHeight, colour * 50.0f - 500});
        }
    }
    // The parts were just made anew, so a highlight chosen earlier has to be put on them again.
    markHighlight(true);
}

// At the rest height of 34 the cone's tip is at 100 and the ball's centre at 80. The arrow starts
// at the ball's centre and gets its real place and angle from placeFigure.
void BoardView::addFigure(const std::string& baseName, std::uint32_t colour, glm::vec3 p) {
    addCone(baseName + kConePart, colour, p, p.y + kConeHeight, kConeRadius, kFigureSegments);
    addSphere(baseName + kBallPart, colour, {p.x, p.y + kBallLift, p.z}, kBallRadius,
              kFigureSegments);
    addArrow(baseName + kArrowPart, colour, kArrowAngleAtRest, {p.x, p.y + kBallLift, p.z});
    verticesChanged = true;
}

// The room is open towards the camera; its floor lies 3250 units below the board.
void BoardView::buildRoom() {
    for (int i = -2; i <= 2; ++i) {
        for (int j = -10; j <= 9; ++j) {
            addFrontQuad("wand", kStoneTexture, {j * 1000.0f - 1500, i * 1000.0f - 1250, 4750},
                         1000);
        }
    }
    // Row and depth steps equal the quad size of 2000, so neighbouring quads meet without gaps;
    // the lowest row starts at the floor's height.
    constexpr float kWallRows[] = {-3250, -1250, 750};
    for (int i = 0; i <= 2; ++i) {
        const float z = 4750.0f - i * 2000;
        for (float y : kWallRows) {
            addLeftFacingQuad("wand", kStoneTexture, {8500, y, z}, 2000);
        }
        for (float y : kWallRows) {
            addRightFacingQuad("wand", kStoneTexture, {-7500, y, z}, 2000);
        }
    }
    for (int i = 0; i <= 3; ++i) {
        for (int j = 0; j <= 7; ++j) {
            addFloorQuad("fliese", (i + j) % 2 == 1 ? kFloorTexture2 : kFloorTexture1,
                         {j * 2000.0f - 7500, -3250, 2750.0f - i * 2000}, 2000);
        }
    }
    // Four steps of 250 cover one 1000-unit side of the board; starting at -250, the box reaches
    // up to the board plane at y 0.
    constexpr float kBoxSteps[] = {-500, -250, 0, 250};
    for (float x : kBoxSteps) {
        addFrontQuad("brettkasten", kOneColourTexture, {x, -250, -500}, 250);
    }
    for (float step : kBoxSteps) {
        addLeftFacingQuad("brettkastenl", kOneColourTexture, {-500, -250, step + 250}, 250);
    }
    for (float step : kBoxSteps) {
        addRightFacingQuad("brettkastenr", kOneColourTexture, {500, -250, step + 250}, 250);
    }
}

void BoardView::buildTiles() {
    setTileCount(0);
    for (int row = 0; row < kBoardTilesPerRow; ++row) {
        for (int column = 0; column < kBoardTilesPerRow; ++column) {
            // Rows start at the high z edge, the board's top: row 0 lies at z 375 and row 7 at
            // -500.
            addTile(column * kBoardTileSize - kBoardHalf,
                    kBoardHalf - kBoardTileSize - row * kBoardTileSize, kBoardTileSize);
        }
    }
}

// --- Placing ----------------------------------------------------------------------------------

bool BoardView::arrowVisible(int colour, int figure) const {
    // The figure number is checked against the variant's count before isClickable is asked about
    // it.
    return !state_.moving && colour == state_.currentPlayer && figure <= state_.board.figureCount &&
           isClickable(state_, figure);
}

void BoardView::placeFigure(int colour, int figure, glm::vec3 p, bool keep) {
    if (!isFigure(colour, figure)) {
        return;
    }
    // With keep set, the figure is drawn at p while figurePos_ still tells where it belongs, so a
    // temporary shift does not lose its place.
    if (!keep) {
        figurePos_[colour][figure] = p;
    }
    const std::string base = figureName(colour, figure);
    // The game places the current player's figures on every tick; cone and ball are worked out
    // again only when they move.
    std::optional<glm::vec3>& body = bodyAt_[colour][figure];
    if (body != p) {
        moveCone(base + kConePart, p, p.y + kConeHeight, kConeRadius, kFigureSegments);
        moveSphere(base + kBallPart, {p.x, p.y + kBallLift, p.z}, kBallRadius, kFigureSegments);
        body = p;
    }
    // The arrow is moved on every call, even when the body stays. The sine swings its offset from
    // the foot diagonally between (-10, 56) and (-50, 96) in x and y.
    const float bob = 20 * std::sin(arrowPhase_);
    moveArrow(base + kArrowPart, arrowVisible(colour, figure), kArrowAngle,
              {p.x - 30 - bob, p.y + 76 + bob, p.z});
    verticesChanged = true;
}

void BoardView::showFigureHop(int colour, int figure, int hop, int boardX, int boardY) {
    // hop runs from 0 to 100 over one step: the lift is 0 at both ends, about 71 at 25 and the
    // full 100 at 50.
    const double lift = kHopHeight * std::sin(hop / 100.0 * std::numbers::pi);
    placeFigure(colour, figure,
                {sceneX(boardX), static_cast<float>(kRestHeight + lift), sceneZ(boardY)}, false);
}

void BoardView::hideAllFigures() {
    for (int colour = 1; colour <= core::kColourCount; ++colour) {
        for (int figure = 1; figure <= core::kMaxFigures; ++figure) {
            placeFigure(colour, figure, kHiddenPosition, false);
        }
    }
}

// The field must be a valid one; callers check it or take it from the table's own range.
void BoardView::showFigureOnField(int colour, int figure, int field) {
    const core::BoardField& f = state_.board[field];
    placeFigure(colour, figure, {sceneX(f.x), kRestHeight, sceneZ(f.y)}, false);
}

// Figures of colours without a seat in play are shown at home too.
void BoardView::placeAllFigures() {
    // Hiding all first keeps figures beyond the variant's figure count out of sight, as the loop
    // below does not reach them.
    hideAllFigures();
    placeFiguresAtHome(state_);
    for (int colour = 1; colour <= core::kColourCount; ++colour) {
        for (int figure = 1; figure <= state_.board.figureCount && figure <= core::kMaxFigures;
             ++figure) {
            const int field = state_.players[colour].figures[figure];
            if (state_.board.isField(field)) {
                showFigureOnField(colour, figure, field);
            }
        }
    }
}

// Goes by the fields' occupants, so a figure standing on no field is not touched and stays where
// it was last placed.
void BoardView::placeGameFigures() {
    if (!state_.running) {
        return;
    }
    for (int field = 1; field <= state_.board.fieldCount; ++field) {
        const core::Occupant occupant = occupantOf(state_, field);
        if (occupant.player >= 1 && occupant.player <= state_.playerCount) {
            showFigureOnField(occupant.player, occupant.figure, field);
        }
    }
}

void BoardView::advanceArrowPhase() {
    arrowPhase_ += 0.1f;
    // Starting over keeps the float small enough for steps of 0.1 to stay exact enough.
    if (arrowPhase_ > 1000) {
        arrowPhase_ = 0;
    }
}

// --- Picking ----------------------------------------------------------------------------------

bool BoardView::squareContains(QPoint window, int x0, int z0, int x1, int z1) const {
    // The corners go round the outline in order, as insideQuadrilateral joins each to the next.
    const std::array<QPoint, 4> corners{projectPoint({x0, 0, z0}), projectPoint({x1, 0, z0}),
                                        projectPoint({x1, 0, z1}), projectPoint({x0, 0, z1})};
    for (const QPoint& corner : corners) {
        // One corner without a window position is enough to treat the square as missed.
        if (corner == QPoint(-1, -1)) {
            return false;
        }
    }
    return insideQuadrilateral(window, corners);
}

// The square is known to contain the point. Its quarters overlap by one unit. Far from the camera
// the deepest squares shrink below a pixel and their truncated corners enclose nothing; then the
// square's own centre is the best answer, not a miss.
QPoint BoardView::pickSquare(QPoint window, int x0, int z0, int x1, int z1, int depth) const {
    const int mx = static_cast<int>(std::trunc(x0 + (x1 - x0) / 2.0));
    const int mz = static_cast<int>(std::trunc(z0 + (z1 - z0) / 2.0));
    if (depth <= 0) {
        return {mx, mz};
    }
    const std::array<std::array<int, 4>, 4> quarters{
        {{x0, z0, mx + 1, mz + 1}, {mx, z0, x1, mz + 1}, {x0, mz, mx + 1, z1}, {mx, mz, x1, z1}}};
    // Where quarters overlap, the first that contains the point wins. The first split of the board
    // gives -500 to 1 and 0 to 500 along each axis.
    for (const auto& [qx0, qz0, qx1, qz1] : quarters) {
        if (squareContains(window, qx0, qz0, qx1, qz1)) {
            return pickSquare(window, qx0, qz0, qx1, qz1, depth - 1);
        }
    }
    return {mx, mz};
}

QPoint BoardView::pick(int windowX, int windowY) const {
    const QPoint window(windowX, windowY);
    // This test establishes what pickSquare relies on: that its starting square contains the
    // point.
    if (!squareContains(window, -kBoardHalf, -kBoardHalf, kBoardHalf, kBoardHalf)) {
        return {-1, -1};
    }
    return pickSquare(window, -kBoardHalf, -kBoardHalf, kBoardHalf, kBoardHalf, kPickDepth);
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const QPoint window = event->position().toPoint();
    const QPoint board = pickClickPoint(window.x(), window.y());
    event->accept();
    emit boardPressed(board.x(), board.y());
}

QPoint BoardView::pickBoardPoint(int windowX, int windowY) const {
    const QPoint scene = pick(windowX, windowY);
    if (scene == QPoint(-1, -1)) {
        return kMissedBoardPoint;
    }
    // Scene (100, 50) becomes board (612, 462). The same sum turns (-1, -1) into (511, 513), which
    // is the value of kMissedBoardPoint.
    return {scene.x() + 512, 512 - scene.y()};
}

std::optional<BoardView::FigureId> BoardView::pickFigure(int windowX, int windowY) const {
    std::optional<FigureId> nearest;
    float nearestDepth = 0;
    for (int colour = 1; colour <= core::kColourCount; ++colour) {
        for (int figure = 1; figure <= state_.board.figureCount && figure <= core::kMaxFigures;
             ++figure) {
            if (!state_.board.isField(state_.players[colour].figures[figure])) {
                continue;
            }
            const std::string base = figureName(colour, figure);
            for (const char* part : kFigureParts) {
                const SceneObject* object = findObject(base + part);
                const auto depth = object ? depthAt(*object, {windowX, windowY}) : std::nullopt;
                // A smaller depth is nearer to the eye; at equal depth the part found first stays.
                if (depth && (!nearest || *depth < nearestDepth)) {
                    nearest = FigureId{colour, figure};
                    nearestDepth = *depth;
                }
            }
        }
    }
    return nearest;
}

QPoint BoardView::pickClickPoint(int windowX, int windowY) const {
    if (const auto picked = pickFigure(windowX, windowY)) {
        // The field number can be used unchecked, because pickFigure skips figures that stand on
        // no field.
        const core::BoardField& field =
            state_.board[state_.players[picked->colour].figures[picked->figure]];
        return {field.x, field.y};
    }
    return pickBoardPoint(windowX, windowY);
}

// The figure's ball stands highest and is hidden least; lower down another figure in front may
// cover it.
QPoint BoardView::windowPointForField(int field) const {
    if (!state_.board.isField(field)) {
        return kMissedBoardPoint;
    }
    const core::BoardField& f = state_.board[field];
    const glm::vec3 foot(sceneX(f.x), 0, sceneZ(f.y));
    const core::Occupant occupant = occupantOf(state_, field);
    if (isFigure(occupant.player, occupant.figure)) {
        const glm::vec3 at = figurePos_[occupant.player][occupant.figure];
        // Each candidate height is tried through pickFigure, so the point returned really selects
        // this figure. If others cover all three, the field's middle is used.
        for (const float height : {kBallLift, kBallLift / 2, kBallLift + kBallRadius / 2}) {
            const QPoint window = projectPoint(at + glm::vec3(0, height, 0));
            if (pickFigure(window.x(), window.y()) == FigureId{occupant.player, occupant.figure}) {
                return window;
            }
        }
    }
    return projectPoint(foot);
}

// --- Keyboard highlight -----------------------------------------------------------------------

void BoardView::markHighlight(bool on) {
    if (!highlight_) {
        return;
    }
    const std::string base = figureName(highlight_->colour, highlight_->figure);
    for (const char* part : kFigureParts) {
        if (SceneObject* object = findObject(base + part)) {
            setHighlighted(*object, on);
        }
    }
}

void BoardView::setKeyboardHighlight(int colour, int figure) {
    if (!isFigure(colour, figure)) {
        return;
    }
    // The old figure has to be unmarked while highlight_ still names it.
    markHighlight(false);
    highlight_ = FigureId{colour, figure};
    markHighlight(true);
}

void BoardView::clearKeyboardHighlight() {
    markHighlight(false);
    highlight_.reset();
}

} // namespace zorbel::display

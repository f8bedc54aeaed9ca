/*
 * Paints the board into a square image from back to front: silver ground, red and yellow frames,
 * colour gradient, connecting lines, then the fields with their shadows. Later layers cover
 * earlier ones, so the order of the calls matters. The board is built partway through, before
 * lines and fields are read from it. Colours given as 0x00BBGGRR numbers are converted to Qt
 * colours and back by two small functions.
 */
#include "game/display/BoardPicture.h"

#include "game/core/Board.h"

#include <QPainter>
#include <cmath>

namespace zorbel::display {

namespace {

constexpr int kSide = kBoardPictureSide - 5; // the playing square, as buildBoard lays it out
// Integer division: 5 / 2 gives 2, so the margin is 2 pixels at the left and top and 3 at the
// right and bottom.
constexpr int kOffset = (kBoardPictureSide - kSide) / 2;
constexpr int kWidePen = 6;
constexpr int kGradientBands = 256;

const QColor kSilver(192, 192, 192);
const QColor kFrameRed(255, 0, 0);
const QColor kPaleYellow(255, 255, 150);
const QColor kShadowGrey(128, 128, 128);
const QColor kTrackWhite(255, 255, 255);

// Colours 1..4 of the board.
QColor colourOfSeat(int colour) {
    switch (colour) {
    case 1:
        return QColor(255, 255, 0);
    case 2:
        return QColor(0, 128, 0);
    case 3:
        return QColor(255, 0, 0);
    case 4:
        return QColor(0, 0, 255);
    default:
        return kShadowGrey;
    }
}

// Nearest integer, halves to the even neighbour (the default floating-point rounding mode).
int roundHalfEven(double value) {
    return static_cast<int>(std::nearbyint(value));
}

// Rectangles and ellipses take left, top, right and bottom edges with right and bottom
// exclusive; the pen is centred on the outline of the covered pixels.
QRectF outline(int left, int top, int right, int bottom) {
    // Edges 10 and 20 give a length of 9, so a one-pixel pen covers the pixels 10 to 19.
    return QRectF(left, top, right - left - 1, bottom - top - 1);
}

void useColours(QPainter& painter, const QColor& pen, const QColor& brush, int penWidth) {
    painter.setPen(QPen(pen, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(brush);
}

QColor bandColour(const QColor& start, const QColor& end, int band) {
    const auto channel = [band](int from, int to) {
        // From 0 to 255, band 1 gives 1, band 128 gives 127.5 and rounds to 128, and band 256
        // reaches 255 exactly.
        return roundHalfEven((to - from) / static_cast<double>(kGradientBands) * band + from);
    };
    return QColor(channel(start.red(), end.red()), channel(start.green(), end.green()),
                  channel(start.blue(), end.blue()));
}

void drawGradient(QPainter& painter, const GradientColours& colours) {
    const QColor start = fromColorRef(colours.start);
    const QColor end = fromColorRef(colours.end);
    constexpr int kHeight = kSide - 20;
    for (int band = 1; band <= kGradientBands; ++band) {
        const QColor colour = bandColour(start, end, band);
        useColours(painter, colour, colour, kWidePen);
        // A band's top is computed like the bottom of the band before it, so rounding leaves no
        // gap. The wide pen reaches beyond the rectangle, and the next band paints over that rim.
        const int top = roundHalfEven(kHeight * (band - 1) / static_cast<double>(kGradientBands) +
                                      kOffset + 10);
        const int bottom =
            roundHalfEven(kHeight * band / static_cast<double>(kGradientBands) + kOffset + 10);
        painter.drawRect(outline(kOffset + 10, top, kOffset + kSide - 10, bottom));
    }
}

QPointF centreOf(const core::BoardField& field) {
    return QPointF(field.x, field.y);
}

void drawLines(QPainter& painter, const core::GameState& state) {
    const core::Board& board = state.board;
    for (const core::TrackLink& link : board.trackLinks) {
        if (board.isField(link.from) && board.isField(link.to)) {
            painter.drawLine(centreOf(board[link.from]), centreOf(board[link.to]));
        }
    }
    // Each colour's way: only its first segment unless a game is running. The step limit keeps a
    // damaged successor table from looping.
    for (int colour = 1; colour <= board.colourCount && colour <= core::kColourCount; ++colour) {
        int from = startFieldOf(board, colour);
        for (int steps = 0; board.isField(from) && steps < board.fieldCount; ++steps) {
            const int to = board[from].next[colour];
            if (!board.isField(to)) {
                break;
            }
            painter.drawLine(centreOf(board[from]), centreOf(board[to]));
            from = to;
            if (board[from].next[colour] == 0 || !state.running) {
                break;
            }
        }
    }
}

void drawFields(QPainter& painter, const core::Board& board) {
    constexpr int kShadowShift = 2;
    for (int number = 1; number <= board.fieldCount; ++number) {
        const core::BoardField& field = board[number];
        const int x = field.x;
        const int y = field.y;
        const int r = field.radius;
        useColours(painter, kShadowGrey, kShadowGrey, kWidePen);
        // With x 100 and radius 10 the shadow spans 92 to 111 and the disc 90 to 109, not counting
        // the wide pen. The shadow goes first, so that only a rim of it stays visible.
        painter.drawEllipse(outline(x - r + kShadowShift, y - r + kShadowShift,
                                    x + r + kShadowShift, y + r + kShadowShift));
        useColours(painter, Qt::black, fieldFill(field), kWidePen);
        painter.drawEllipse(outline(x - r, y - r, x + r, y + r));
    }
}

} // namespace

QColor fieldFill(const core::BoardField& field) {
    switch (field.kind) {
    case core::FieldKind::Home:
    case core::FieldKind::Start:
    case core::FieldKind::Goal:
        return colourOfSeat(field.colour);
    case core::FieldKind::Track:
        return kTrackWhite;
    }
    // Reached only by a kind outside the four cases. The switch has no default, so compilers can
    // warn about a kind it does not handle.
    return kShadowGrey;
}

// Red sits in the lowest byte: 0xFF0000 becomes (0, 0, 255), blue.
QColor fromColorRef(std::uint32_t colorRef) {
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

std::uint32_t toColorRef(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

void drawBoardPicture(QImage& bitmap, core::GameState& state, const GradientColours& colours) {
    // A new QImage has undefined content, so the first rectangle has to cover all of it. The image
    // is assigned before the painter opens on it.
    bitmap = QImage(kBoardPictureSide, kBoardPictureSide, QImage::Format_RGB32);
    QPainter painter(&bitmap);

    useColours(painter, kSilver, kSilver, 1);
    painter.drawRect(outline(0, 0, kBoardPictureSide, kBoardPictureSide));
    useColours(painter, kFrameRed, kFrameRed, 1);
    painter.drawRect(outline(kOffset, kOffset, kOffset + kSide, kOffset + kSide));
    useColours(painter, kPaleYellow, kPaleYellow, 1);
    painter.drawRect(outline(kOffset + 5, kOffset + 5, kOffset + kSide - 5, kOffset + kSide - 5));

    drawGradient(painter, colours);

    // Must come before drawLines and drawFields, which take their positions from state.board.
    buildBoard(state.board, state.variant);
    // Lines and circles are smoothed: the picture is seen as a texture, often at a slant.
    painter.setRenderHint(QPainter::Antialiasing);
    useColours(painter, Qt::black, kFrameRed, kWidePen);
    // Lines run from centre to centre, so the fields are drawn afterwards to cover their ends.
    drawLines(painter, state);
    drawFields(painter, state.board);
}

} // namespace zorbel::display

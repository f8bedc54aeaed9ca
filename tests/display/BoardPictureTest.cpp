// Pixels of the flat board picture that the 3D board wears as its texture.

#include "game/display/BoardPicture.h"

#include "game/core/Board.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

// Drawing also builds state_.board for the current variant. Field positions, radii and the field
// count may therefore be read only after draw().
class BoardPicture : public testing::Test {
protected:
    core::GameState state_;
    QImage picture_;

    void draw(const display::GradientColours& colours = {}) {
        drawBoardPicture(picture_, state_, colours);
    }
};

TEST_F(BoardPicture, AlwaysDrawsAt1024SquareAndBuildsTheBoard) {
    // Starts with an image of the wrong size, which the drawing has to replace rather than keep or
    // scale to.
    picture_ = QImage(684, 379, QImage::Format_RGB32);
    state_.variant = zorbel::core::Variant::Long5;
    draw();
    EXPECT_EQ(picture_.size(), QSize(1024, 1024));
    EXPECT_EQ(state_.board.fieldCount, 96);
}

TEST_F(BoardPicture, BackgroundFrameAndInnerSquare) {
    draw();
    EXPECT_EQ(pixel(picture_, 0, 0), QColor(192, 192, 192));
    EXPECT_EQ(pixel(picture_, 1023, 1023), QColor(192, 192, 192));
    EXPECT_EQ(pixel(picture_, 1021, 500), QColor(192, 192, 192));
    // The points pin the frame down from both sides: grey at 0, red from 2 to 6 and the inner
    // square at 8, while on the right red at 1020 is followed by grey at 1021.
    for (const QPoint frame : {QPoint(2, 500), QPoint(4, 500), QPoint(500, 6), QPoint(1020, 500)}) {
        EXPECT_EQ(pixel(picture_, frame.x(), frame.y()), QColor(255, 0, 0)) << frame.x();
    }
    EXPECT_EQ(pixel(picture_, 8, 500), QColor(255, 255, 150));
    EXPECT_EQ(pixel(picture_, 500, 1015), QColor(255, 255, 150));
}

TEST_F(BoardPicture, GradientRunsFromOneStepAfterTheStartToTheEndColour) {
    draw(); // cyan to yellow
    // Cyan is (0, 255, 255) and yellow (255, 255, 0). The first row is already one step on its
    // way, with red at 1 and blue at 254, while the last row reaches the end colour exactly.
    EXPECT_EQ(pixel(picture_, 512, 10), QColor(1, 255, 254));
    EXPECT_EQ(pixel(picture_, 512, 1010), QColor(255, 255, 0));
    // A falling channel falls steadily all the way down.
    int lastBlue = 256;
    // Blue has to fall between any two samples 50 rows apart. The start value 256 lies above every
    // channel value, so the first row passes.
    for (int y = 10; y <= 1010; y += 50) {
        const int blue = pixel(picture_, 30, y).blue();
        EXPECT_LT(blue, lastBlue) << "row " << y;
        lastBlue = blue;
    }
}

TEST_F(BoardPicture, EqualGradientColoursGiveOneColour) {
    const std::uint32_t pink = 0x9966FF; // RGB (255, 102, 153)
    draw({pink, pink});
    // With no difference to spread over the rows, the top, the bottom and the edges must all match
    // exactly, without rounding drift.
    for (const QPoint p : {QPoint(512, 10), QPoint(512, 1010), QPoint(15, 15), QPoint(1005, 512),
                           QPoint(300, 300)}) {
        EXPECT_EQ(pixel(picture_, p.x(), p.y()), QColor(255, 102, 153)) << p.x() << "," << p.y();
    }
}

TEST_F(BoardPicture, EveryFieldIsFilledByItsKindAndColour) {
    for (int v = 0; v < core::kVariantCount; ++v) {
        state_.variant = static_cast<zorbel::core::Variant>(v);
        // Rebuilds the board for the new variant before the inner loop reads its field count.
        draw();
        // Fields are numbered from 1. The centre pixel is compared, where neither the outline nor
        // a line may cover the fill.
        for (int f = 1; f <= state_.board.fieldCount; ++f) {
            const core::BoardField& field = state_.board[f];
            ASSERT_EQ(pixel(picture_, field.x, field.y), display::fieldFill(field))
                << "variant " << v << " field " << f;
        }
    }
    // Spot checks of the table itself.
    state_.variant = zorbel::core::Variant::Classic;
    draw();
    EXPECT_EQ(pixel(picture_, 512, 87), QColor(255, 255, 255)); // track field 18
    EXPECT_EQ(display::fieldFill(state_.board[1]), QColor(255, 255, 0));
    EXPECT_EQ(display::fieldFill(state_.board[19]), QColor(0, 128, 0)); // start field of colour 2
    EXPECT_EQ(display::fieldFill(state_.board[65]), QColor(255, 0, 0)); // goal of colour 3
    EXPECT_EQ(display::fieldFill(state_.board[13]), QColor(0, 0, 255));
}

TEST_F(BoardPicture, HomeFieldWithoutColourIsGrey) {
    core::BoardField field;
    field.kind = core::FieldKind::Home;
    field.colour = 0;
    EXPECT_EQ(display::fieldFill(field), QColor(128, 128, 128));
    // Colour numbers above the valid range fall back to grey just as 0 does.
    field.colour = 7;
    EXPECT_EQ(display::fieldFill(field), QColor(128, 128, 128));
}

TEST_F(BoardPicture, FieldsHaveAShadowBelow) {
    draw();
    const core::BoardField& field = state_.board[18];
    const int r = field.radius;
    // Below the black outline lies the grey shadow, above it not (no lines run there).
    const QColor shadow = pixel(picture_, field.x + 2, field.y + r + 3);
    EXPECT_NEAR(shadow.red(), 128, 12);
    EXPECT_NEAR(shadow.green(), 128, 12);
    EXPECT_NEAR(shadow.blue(), 128, 12);
    EXPECT_NE(pixel(picture_, field.x, field.y - r - 4), QColor(128, 128, 128));
    EXPECT_EQ(pixel(picture_, field.x, field.y - r), QColor(0, 0, 0));
}

TEST_F(BoardPicture, GoalLinesOnlyDuringAGame) {
    // Classic goal fields 57 and 58 of colour 1 lie side by side; the line joins their centres.
    const auto midpoint = [this] {
        const core::BoardField& a = state_.board[57];
        const core::BoardField& b = state_.board[58];
        return QPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    state_.running = false;
    draw();
    QPoint m = midpoint();
    EXPECT_NE(pixel(picture_, m.x(), m.y()), QColor(0, 0, 0));

    state_.running = true;
    draw();
    m = midpoint();
    EXPECT_EQ(pixel(picture_, m.x(), m.y()), QColor(0, 0, 0));
}

TEST_F(BoardPicture, TrackLinesJoinNeighbouringTrackFields) {
    draw();
    const core::BoardField& a = state_.board[17];
    const core::BoardField& b = state_.board[18];
    // Black halfway between the two centres can only come from the joining line.
    EXPECT_EQ(pixel(picture_, (a.x + b.x) / 2, (a.y + b.y) / 2), QColor(0, 0, 0));
}

// The lowest byte is red and the highest of the three is blue: 0x96FFFF gives red 255, green 255
// and blue 0x96 = 150.
TEST(ColorRef, ConvertsBothWays) {
    EXPECT_EQ(display::fromColorRef(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(display::fromColorRef(0x96FFFF), QColor(255, 255, 150));
    EXPECT_EQ(display::toColorRef(QColor(0, 128, 0)), 0x008000u);
}

} // namespace
} // namespace zorbel

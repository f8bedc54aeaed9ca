// Pixels of the flat board picture that the 3D board wears as its texture.

#include "game/display/BoardPicture.h"

#include "game/core/Board.h"

#include <gtest/gtest.h>

namespace zorbel {
namespace {

QColor pixel(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

class BoardPicture : public testing::Test {
protected:
    GameState state;
    QImage picture;

    void draw(const GradientColours& colours = {}) { DrawBoardPicture(picture, state, colours); }
};

TEST_F(BoardPicture, AlwaysDrawsAt1024SquareAndBuildsTheBoard) {
    picture = QImage(684, 379, QImage::Format_RGB32);
    state.variant = Variant::Long5;
    draw();
    EXPECT_EQ(picture.size(), QSize(1024, 1024));
    EXPECT_EQ(state.board.fieldCount, 96);
}

TEST_F(BoardPicture, BackgroundFrameAndInnerSquare) {
    draw();
    EXPECT_EQ(pixel(picture, 0, 0), QColor(192, 192, 192));
    EXPECT_EQ(pixel(picture, 1023, 1023), QColor(192, 192, 192));
    EXPECT_EQ(pixel(picture, 1021, 500), QColor(192, 192, 192));
    for (const QPoint frame : {QPoint(2, 500), QPoint(4, 500), QPoint(500, 6), QPoint(1020, 500)}) {
        EXPECT_EQ(pixel(picture, frame.x(), frame.y()), QColor(255, 0, 0)) << frame.x();
    }
    EXPECT_EQ(pixel(picture, 8, 500), QColor(255, 255, 150));
    EXPECT_EQ(pixel(picture, 500, 1015), QColor(255, 255, 150));
}

TEST_F(BoardPicture, GradientRunsFromOneStepAfterTheStartToTheEndColour) {
    draw(); // cyan to yellow
    EXPECT_EQ(pixel(picture, 512, 10), QColor(1, 255, 254));
    EXPECT_EQ(pixel(picture, 512, 1010), QColor(255, 255, 0));
    // A falling channel falls steadily all the way down.
    int lastBlue = 256;
    for (int y = 10; y <= 1010; y += 50) {
        const int blue = pixel(picture, 30, y).blue();
        EXPECT_LT(blue, lastBlue) << "row " << y;
        lastBlue = blue;
    }
}

TEST_F(BoardPicture, EqualGradientColoursGiveOneColour) {
    const std::uint32_t pink = 0x9966FF; // RGB (255, 102, 153)
    draw({pink, pink});
    for (const QPoint p : {QPoint(512, 10), QPoint(512, 1010), QPoint(15, 15), QPoint(1005, 512),
                           QPoint(300, 300)}) {
        EXPECT_EQ(pixel(picture, p.x(), p.y()), QColor(255, 102, 153)) << p.x() << "," << p.y();
    }
}

TEST_F(BoardPicture, EveryFieldIsFilledByItsKindAndColour) {
    for (int v = 0; v < kVariantCount; ++v) {
        state.variant = static_cast<Variant>(v);
        draw();
        for (int f = 1; f <= state.board.fieldCount; ++f) {
            const BoardField& field = state.board[f];
            ASSERT_EQ(pixel(picture, field.x, field.y), FieldFill(field))
                << "variant " << v << " field " << f;
        }
    }
    // Spot checks of the table itself.
    state.variant = Variant::Classic;
    draw();
    EXPECT_EQ(pixel(picture, 512, 87), QColor(255, 255, 255)); // track field 18
    EXPECT_EQ(FieldFill(state.board[1]), QColor(255, 255, 0));
    EXPECT_EQ(FieldFill(state.board[19]), QColor(0, 128, 0)); // start field of colour 2
    EXPECT_EQ(FieldFill(state.board[65]), QColor(255, 0, 0)); // goal of colour 3
    EXPECT_EQ(FieldFill(state.board[13]), QColor(0, 0, 255));
}

TEST_F(BoardPicture, HomeFieldWithoutColourIsGrey) {
    BoardField field;
    field.kind = FieldKind::Home;
    field.colour = 0;
    EXPECT_EQ(FieldFill(field), QColor(128, 128, 128));
    field.colour = 7;
    EXPECT_EQ(FieldFill(field), QColor(128, 128, 128));
}

TEST_F(BoardPicture, FieldsHaveAShadowBelow) {
    draw();
    const BoardField& field = state.board[18];
    const int r = field.radius;
    // Below the black outline lies the grey shadow, above it not (no lines run there).
    const QColor shadow = pixel(picture, field.x + 2, field.y + r + 3);
    EXPECT_NEAR(shadow.red(), 128, 12);
    EXPECT_NEAR(shadow.green(), 128, 12);
    EXPECT_NEAR(shadow.blue(), 128, 12);
    EXPECT_NE(pixel(picture, field.x, field.y - r - 4), QColor(128, 128, 128));
    EXPECT_EQ(pixel(picture, field.x, field.y - r), QColor(0, 0, 0));
}

TEST_F(BoardPicture, GoalLinesOnlyDuringAGame) {
    // Classic goal fields 57 and 58 of colour 1 lie side by side; the line joins their centres.
    const auto midpoint = [this] {
        const BoardField& a = state.board[57];
        const BoardField& b = state.board[58];
        return QPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
    };
    state.running = false;
    draw();
    QPoint m = midpoint();
    EXPECT_NE(pixel(picture, m.x(), m.y()), QColor(0, 0, 0));

    state.running = true;
    draw();
    m = midpoint();
    EXPECT_EQ(pixel(picture, m.x(), m.y()), QColor(0, 0, 0));
}

TEST_F(BoardPicture, TrackLinesJoinNeighbouringTrackFields) {
    draw();
    const BoardField& a = state.board[17];
    const BoardField& b = state.board[18];
    EXPECT_EQ(pixel(picture, (a.x + b.x) / 2, (a.y + b.y) / 2), QColor(0, 0, 0));
}

TEST(ColorRef, ConvertsBothWays) {
    EXPECT_EQ(FromColorRef(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(FromColorRef(0x96FFFF), QColor(255, 255, 150));
    EXPECT_EQ(ToColorRef(QColor(0, 128, 0)), 0x008000u);
}

} // namespace
} // namespace zorbel

/*
 * Pins down the board tables, the queries on figure positions and the random numbers with fixed
 * expected values. Most board tests build a fresh board and then read its fields, follow the
 * successor links or ask for the field at a point. Fields, colours, players and figures count from
 * 1, and 0 stands for none or for the end of a path. The numbers are tied together: a change in
 * how fields are numbered touches the position table, the successors and the run lengths at once.
 */
#include "game/core/Board.h"

#include "game/core/Figures.h"
#include "game/core/GameState.h"
#include "game/core/Random.h"

#include <gtest/gtest.h>
#include <set>

using namespace zorbel;

namespace {

zorbel::core::Board built(zorbel::core::Variant variant) {
    zorbel::core::Board board;
    buildBoard(board, variant);
    return board;
}

// Follows the links of one colour and gives 0 once the path has ended. It stops at 0 and does not
// look up field 0, so asking for too many steps does no harm.
int walk(const zorbel::core::Board& board, int from, int colour, int steps) {
    for (int i = 0; i < steps && from != 0; ++i)
        from = board.fields[from].next[colour];
    return from;
}

} // namespace

TEST(BoardTest, ClassicCheckPositions) {
    const zorbel::core::Board board = built(zorbel::core::Variant::Classic);
    EXPECT_EQ(board.fieldCount, 72);
    EXPECT_EQ(board.figureCount, 4);
    // One row of the table: the field's number, its centre, its radius, its kind and the colour it
    // belongs to, which is 0 for plain track fields.
    struct Expected {
        int field, x, y, radius;
        zorbel::core::FieldKind kind;
        int colour;
    };
    const Expected table[] = {
        {1, 66, 66, 24, zorbel::core::FieldKind::Home, 1},
        {12, 957, 957, 24, zorbel::core::FieldKind::Home, 3},
        {14, 129, 894, 24, zorbel::core::FieldKind::Home, 4},
        {17, 427, 87, 29, zorbel::core::FieldKind::Track, 0},
        {18, 512, 87, 29, zorbel::core::FieldKind::Track, 0},
        {19, 596, 87, 29, zorbel::core::FieldKind::Start, 2},
        {29, 936, 596, 29, zorbel::core::FieldKind::Start, 3},
        {49, 87, 427, 29, zorbel::core::FieldKind::Start, 1},
        {39, 427, 936, 29, zorbel::core::FieldKind::Start, 4},
        {60, 427, 512, 25, zorbel::core::FieldKind::Goal, 1},
        {64, 512, 427, 25, zorbel::core::FieldKind::Goal, 2},
        {68, 596, 512, 25, zorbel::core::FieldKind::Goal, 3},
        {72, 512, 596, 25, zorbel::core::FieldKind::Goal, 4},
        {57, 172, 512, 25, zorbel::core::FieldKind::Goal, 1},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.field);
        const zorbel::core::BoardField& f = board.fields[e.field];
        EXPECT_EQ(f.x, e.x);
        EXPECT_EQ(f.y, e.y);
        EXPECT_EQ(f.radius, e.radius);
        EXPECT_EQ(f.kind, e.kind);
        EXPECT_EQ(f.colour, e.colour);
    }
}

TEST(BoardTest, FractionalGridPositionsRoundHalfToEven) {
    const zorbel::core::Board long5 = built(zorbel::core::Variant::Long5);
    EXPECT_EQ(long5.fields[78].x, 236); // 2.75 twelfths
    EXPECT_EQ(long5.fields[79].x, 299); // 3.5 twelfths
    // 511.5 lies halfway between two whole numbers and goes to the even one, 512.
    EXPECT_EQ(long5.fields[77].y, 512); // grid 6 is exactly 511.5
    EXPECT_EQ(long5.fields[7].x, 957);  // 15 sixteenths
    const zorbel::core::Board quick3 = built(zorbel::core::Variant::Quick3);
    EXPECT_EQ(quick3.fields[4].x, 957);
    EXPECT_EQ(quick3.fields[4].y, 66);
}

TEST(BoardTest, FieldAtUsesStrictHitBoxesAndHighestNumber) {
    const zorbel::core::Board board = built(zorbel::core::Variant::Classic);
    EXPECT_EQ(fieldAt(board, 512, 512), 0);
    EXPECT_EQ(fieldAt(board, 427, 512), 60);
    // Field 60 has its centre at 427, 512 and a radius of 25. An offset of 24 still hits, while 25
    // already misses, along either axis.
    EXPECT_EQ(fieldAt(board, 427 + 24, 512), 60);
    EXPECT_EQ(fieldAt(board, 427 + 25, 512), 0);
    EXPECT_EQ(fieldAt(board, 427, 512 - 25), 0);
    EXPECT_EQ(fieldAt(board, 511, 513), 0);
}

TEST(BoardTest, ClassicSuccessors) {
    const zorbel::core::Board board = built(zorbel::core::Variant::Classic);
    // Field 18 is where colour 2 leaves the track for its first goal field, 61. The other colours
    // go on to 19, the start field of colour 2.
    EXPECT_EQ(board.fields[18].next[2], 61);
    for (int colour : {1, 3, 4})
        EXPECT_EQ(board.fields[18].next[colour], 19);
    for (int colour = 1; colour <= 4; ++colour) {
        // The track runs from 17 to 56 and closes here for all colours.
        EXPECT_EQ(board.fields[56].next[colour], 17);
        for (int last : {60, 64, 68, 72})
            EXPECT_EQ(board.fields[last].next[colour], 0);
    }
    // A home field has no successor, so a figure cannot leave home by following the links.
    EXPECT_EQ(board.fields[1].next[1], 0);
}

TEST(BoardTest, RunLengthsAndGoalNumbering) {
    struct Case {
        zorbel::core::Variant variant;
        int run;
        // The last goal field of each colour; entry 0 is a filler so that the colour can be the
        // index. In the three variants other than Classic, colour 4 has lower goal numbers than
        // colour 3, so the values do not rise in order.
        std::array<int, 5> innermost;
    };
    const Case cases[] = {{zorbel::core::Variant::Classic, 43, {0, 60, 64, 68, 72}},
                          {zorbel::core::Variant::Long5, 60, {0, 81, 86, 96, 91}},
                          {zorbel::core::Variant::Long4, 59, {0, 76, 80, 88, 84}},
                          {zorbel::core::Variant::Quick3, 22, {0, 35, 38, 44, 41}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(variantName(c.variant));
        const zorbel::core::Board board = built(c.variant);
        const zorbel::core::VariantCounts counts = countsOf(c.variant);
        for (int colour = 1; colour <= 4; ++colour) {
            const int start = startFieldOf(board, colour);
            EXPECT_EQ(board.fields[start].kind, zorbel::core::FieldKind::Start);
            // For colour 1 on the Classic board, 39 steps lead from 49 through 56 and 17 to 48,
            // and four more through 57, 58 and 59 to 60, which makes 43.
            EXPECT_EQ(walk(board, start, colour, c.run), c.innermost[colour]);
            // One step further must give 0, which proves that the goal field reached is really the
            // last.
            EXPECT_EQ(walk(board, start, colour, c.run + 1), 0);
            EXPECT_EQ(board.fields[c.innermost[colour]].colour, colour);
        }
        // There is one link for each track field, and the last link ends where the first begins,
        // so the links form a closed ring.
        EXPECT_EQ(static_cast<int>(board.trackLinks.size()), counts.trackFields);
        EXPECT_EQ(board.trackLinks.back().to, board.trackLinks.front().from);
    }
}

TEST(BoardTest, EveryVariantHasDistinctPositionsAndSidestepsOnTrackOnly) {
    for (int v = 0; v < zorbel::core::kVariantCount; ++v) {
        const zorbel::core::Board board = built(static_cast<zorbel::core::Variant>(v));
        std::set<std::pair<int, int>> seen;
        for (int f = 1; f <= board.fieldCount; ++f) {
            const zorbel::core::BoardField& field = board.fields[f];
            // The insertion fails when an earlier field already has this centre.
            EXPECT_TRUE(seen.insert({field.x, field.y}).second) << v << " field " << f;
            const bool onTrack = field.kind == zorbel::core::FieldKind::Start ||
                                 field.kind == zorbel::core::FieldKind::Track;
            if (!onTrack) {
                EXPECT_EQ(field.sideX, 0);
                EXPECT_EQ(field.sideY, 0);
            } else {
                // Asks for a sidestep in at least one direction; one of the two values may be 0.
                // Home and goal fields, handled above, must have none.
                EXPECT_NE(field.sideX != 0 || field.sideY != 0, false) << v << " field " << f;
            }
        }
    }
}

TEST(BoardTest, HomeFieldQueries) {
    zorbel::core::GameState state;
    state.playerCount = 2;
    buildBoard(state.board, zorbel::core::Variant::Classic);
    placeFiguresAtHome(state);
    // All four seats get their figures although only two play. Each seat owns four home fields in
    // a row, so seat 3 begins at 9 and seat 4 ends at 16.
    EXPECT_EQ(state.players[3].figures[1], 9);
    EXPECT_EQ(state.players[4].figures[4], 16);
    EXPECT_EQ(freeHomeField(state, 1), 0);
    EXPECT_EQ(takenHomeField(state, 1), 4);
    // With figures 4 and 2 away, home fields 2 and 4 are free and 1 and 3 are taken. Both queries
    // answer with the higher number, 4 and 3.
    state.players[1].figures[4] = 49;
    state.players[1].figures[2] = 30;
    EXPECT_EQ(freeHomeField(state, 1), 4);
    EXPECT_EQ(takenHomeField(state, 1), 3);
    EXPECT_TRUE(onOwnStartField(state, 1));
    EXPECT_EQ(occupantOf(state, 49).player, 1);
    EXPECT_EQ(occupantOf(state, 49).figure, 4);
    EXPECT_EQ(occupantOf(state, 9).player, 0); // seat 3 is not in play
    // Puts the figures of player 2 on 61 to 64, all the goal fields of that colour. Player 1 still
    // has figures outside, so the question about every player stays false.
    for (int f = 1; f <= 4; ++f)
        state.players[2].figures[f] = 60 + f;
    EXPECT_EQ(takenHomeField(state, 2), 0);
    EXPECT_TRUE(allInGoal(state, 2));
    EXPECT_FALSE(everyPlayerInGoal(state));
}

TEST(BoardTest, UnknownVariantNumberBuildsTheClassicBoard) {
    zorbel::core::Board board;
    // Numbers outside the known variants, above or below, fall back to Classic instead of reaching
    // past a table.
    buildBoard(board, static_cast<zorbel::core::Variant>(7));
    EXPECT_EQ(board.variant, zorbel::core::Variant::Classic);
    EXPECT_EQ(board.fieldCount, 72);
    EXPECT_STREQ(variantName(static_cast<zorbel::core::Variant>(-1)), "Classic-Variante");
    EXPECT_STREQ(variantName(zorbel::core::Variant::Quick3), "Dreier-Quickie");
}

TEST(RandomTest, SameSeedSameSequenceAndUniformRange) {
    zorbel::core::GameRandom a(42);
    zorbel::core::GameRandom b(42);
    std::array<int, 6> counts{};
    // Both generators are drawn in step, so a difference shows at the first draw where they part.
    // Each value should come about 1000 times in 6000 draws, and the limit of 800 leaves ample
    // room for chance.
    for (int i = 0; i < 6000; ++i) {
        const int value = a.below(6);
        ASSERT_EQ(value, b.below(6));
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 6);
        ++counts[value];
    }
    for (int c : counts)
        EXPECT_GT(c, 800);
    EXPECT_EQ(a.below(1), 0);
    // An empty range is allowed and gives 0, the same as a range of one.
    EXPECT_EQ(a.below(0), 0);
}

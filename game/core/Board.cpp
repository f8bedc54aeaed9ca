/*
 * Builds the numbered field table of a variant from fixed layout tables and answers questions
 * about the finished board. layoutOf picks the tables, and buildBoard turns their grid points into
 * board coordinates and links every field to its successors. Home fields are numbered first, then
 * the track, then the goals: Classic uses 1..16, 17..56 and 57..72. The lookups at the end read
 * only the Board they are given, so buildBoard has to run before them.
 */
#include "game/core/Board.h"

#include <cmath>
#include <span>

namespace zorbel::core {

namespace {

// The playing area is the square from 2 to 1021.
constexpr int kAreaSize = 1019;
// Added after scaling, so grid value 0 falls on 2 and a full grid width on 1021.
constexpr int kAreaOffset = 2;

// A position in grid units, which mean nothing without the number of divisions. Fractions such as
// 2.75 place fields between the grid lines.
struct GridPoint {
    double x;
    double y;
};

// A direction on the board's axes, so {0, 1} points down and {1, 0} to the right.
struct Sidestep {
    int x;
    int y;
};

// Everything that sets one variant apart. The spans only refer to the tables below and are indexed
// without a check, so their lengths must fit the counts: four times homePerColour, trackFields for
// both track and sides, and four times goalPerColour.
struct Layout {
    VariantCounts counts;
    std::span<const GridPoint> home;  // sixteenths, colour 1's first
    std::span<const GridPoint> track; // twelfths, in field order
    std::span<const Sidestep> sides;  // one per track field
    std::array<int, kColourCount> startField;
    std::array<int, kColourCount> firstGoal;
    std::span<const GridPoint> goals; // twelfths, colour 1..4, outermost first
};

constexpr GridPoint kClassicHome[] = {{1, 1},  {2, 1},  {1, 2},   {2, 2},   {14, 1},  {15, 1},
                                      {14, 2}, {15, 2}, {14, 14}, {15, 14}, {14, 15}, {15, 15},
                                      {1, 14}, {2, 14}, {1, 15},  {2, 15}};
// Entry 0 is the first track field, number 17 in Classic. Colour 1's start field 49 is therefore
// entry 32, the point {1, 5}. Inserting or moving an entry shifts the numbers that startField
// refers to.
constexpr GridPoint kClassicTrack[] = {
    {5, 1},  {6, 1},  {7, 1},  {7, 2},  {7, 3}, {7, 4}, {7, 5}, {8, 5}, {9, 5}, {10, 5},
    {11, 5}, {11, 6}, {11, 7}, {10, 7}, {9, 7}, {8, 7}, {7, 7}, {7, 8}, {7, 9}, {7, 10},
    {7, 11}, {6, 11}, {5, 11}, {5, 10}, {5, 9}, {5, 8}, {5, 7}, {4, 7}, {3, 7}, {2, 7},
    {1, 7},  {1, 6},  {1, 5},  {2, 5},  {3, 5}, {4, 5}, {5, 5}, {5, 4}, {5, 3}, {5, 2}};
// Runs parallel to kClassicTrack: entry i belongs to the same field as track entry i, so both
// tables must be changed together.
constexpr Sidestep kClassicSides[] = {
    {-1, 1},  {0, 1},  {1, 1},   {1, 0},  {1, 0},  {1, 0},  {-1, -1}, {0, 1},  {0, 1},  {0, 1},
    {1, 1},   {1, 0},  {1, -1},  {0, -1}, {0, -1}, {0, -1}, {-1, 1},  {1, 0},  {1, 0},  {1, 0},
    {1, -1},  {0, -1}, {-1, -1}, {-1, 0}, {-1, 0}, {-1, 0}, {1, 1},   {0, -1}, {0, -1}, {0, -1},
    {-1, -1}, {-1, 0}, {-1, 1},  {0, 1},  {0, 1},  {0, 1},  {1, -1},  {-1, 0}, {-1, 0}, {-1, 0}};
constexpr GridPoint kClassicGoals[] = {{2, 6},  {3, 6}, {4, 6},  {5, 6}, {6, 2}, {6, 3},
                                       {6, 4},  {6, 5}, {10, 6}, {9, 6}, {8, 6}, {7, 6},
                                       {6, 10}, {6, 9}, {6, 8},  {6, 7}};

// The home fields are grouped by colour, here five in a row for each, because buildBoard derives
// the colour from the position in the table.
constexpr GridPoint kLong5Home[] = {
    {1, 1},        {2.5, 1},    {1.75, 1.75}, {1, 2.5},      {2.5, 2.5}, {13.5, 1},      {15, 1},
    {14.25, 1.75}, {13.5, 2.5}, {15, 2.5},    {13.5, 13.5},  {15, 13.5}, {14.25, 14.25}, {13.5, 15},
    {15, 15},      {1, 13.5},   {2.5, 13.5},  {1.75, 14.25}, {1, 15},    {2.5, 15}};
constexpr GridPoint kLong5Track[] = {
    {5, 1},  {6, 1},  {7, 1},  {7, 2},  {8, 2},  {9, 2},  {9, 3},  {9, 4},  {8, 4},  {7, 4},
    {7, 5},  {8, 5},  {9, 5},  {10, 5}, {11, 5}, {11, 6}, {11, 7}, {10, 7}, {10, 8}, {10, 9},
    {9, 9},  {8, 9},  {8, 8},  {8, 7},  {7, 7},  {7, 8},  {7, 9},  {7, 10}, {7, 11}, {6, 11},
    {5, 11}, {5, 10}, {4, 10}, {3, 10}, {3, 9},  {3, 8},  {4, 8},  {5, 8},  {5, 7},  {4, 7},
    {3, 7},  {2, 7},  {1, 7},  {1, 6},  {1, 5},  {2, 5},  {2, 4},  {2, 3},  {3, 3},  {4, 3},
    {4, 4},  {4, 5},  {5, 5},  {5, 4},  {5, 3},  {5, 2}};
constexpr Sidestep kLong5Sides[] = {
    {0, 1},  {0, 1},  {0, 1},  {0, -1}, {0, -1}, {1, 0},  {1, 0},  {1, 0},  {0, 1},  {0, 1},
    {0, -1}, {0, -1}, {0, -1}, {0, -1}, {1, 0},  {1, 0},  {1, 0},  {-1, 0}, {-1, 0}, {0, -1},
    {0, -1}, {0, -1}, {1, 0},  {1, 0},  {-1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1},
    {0, -1}, {0, 1},  {0, 1},  {-1, 0}, {-1, 0}, {-1, 0}, {0, -1}, {0, -1}, {0, 1},  {0, 1},
    {0, 1},  {0, 1},  {-1, 0}, {-1, 0}, {-1, 0}, {1, 0},  {1, 0},  {0, 1},  {0, 1},  {0, 1},
    {-1, 0}, {-1, 0}, {1, 0},  {1, 0},  {1, 0},  {1, 0}};
// Five goal fields share the stretch that holds four in Classic or fewer, hence the steps of 0.75.
constexpr GridPoint kLong5Goals[] = {{2, 6},  {2.75, 6}, {3.5, 6}, {4.25, 6}, {5, 6},  // colour 1
                                     {6, 2},  {6, 2.75}, {6, 3.5}, {6, 4.25}, {6, 5},  // colour 2
                                     {10, 6}, {9.25, 6}, {8.5, 6}, {7.75, 6}, {7, 6},  // colour 3
                                     {6, 10}, {6, 9.25}, {6, 8.5}, {6, 7.75}, {6, 7}}; // colour 4

// The half steps set some fields off the straight line, which fits 56 fields around the same
// cross. Home and goal tables are shared with Classic, so a change there affects both variants.
constexpr GridPoint kLong4Track[] = {
    {5, 1},  {6, 1},    {7, 1},  {8, 1.5},  {7, 2},  {8, 2.5},  {7, 3},  {7, 4},
    {7, 5},  {8, 5},    {9, 5},  {9.5, 4},  {10, 5}, {10.5, 4}, {11, 5}, {11, 6},
    {11, 7}, {10.5, 8}, {10, 7}, {9.5, 8},  {9, 7},  {8, 7},    {7, 7},  {7, 8},
    {7, 9},  {8, 9.5},  {7, 10}, {8, 10.5}, {7, 11}, {6, 11},   {5, 11}, {4, 10.5},
    {5, 10}, {4, 9.5},  {5, 9},  {5, 8},    {5, 7},  {4, 7},    {3, 7},  {2.5, 8},
    {2, 7},  {1.5, 8},  {1, 7},  {1, 6},    {1, 5},  {1.5, 4},  {2, 5},  {2.5, 4},
    {3, 5},  {4, 5},    {5, 5},  {5, 4},    {5, 3},  {4, 2.5},  {5, 2},  {4, 1.5}};
constexpr Sidestep kLong4Sides[] = {
    {0, 1},  {0, 1},  {0, 1},  {1, 0},  {-1, 0}, {1, 0}, {-1, 0}, {-1, 0}, {-1, -1}, {0, -1},
    {0, -1}, {0, 1},  {0, -1}, {0, 1},  {1, 0},  {1, 0}, {1, 0},  {0, -1}, {0, 1},   {0, -1},
    {0, 1},  {0, 1},  {-1, 1}, {-1, 0}, {-1, 0}, {1, 0}, {-1, 0}, {1, 0},  {0, -1},  {0, -1},
    {0, -1}, {-1, 0}, {1, 0},  {-1, 0}, {1, 0},  {1, 0}, {1, 1},  {0, 1},  {0, 1},   {0, -1},
    {0, 1},  {0, -1}, {-1, 0}, {-1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 1},  {0, -1},  {0, -1},
    {1, -1}, {1, 0},  {1, 0},  {-1, 0}, {1, 0},  {-1, 0}};

// Steps of 0.8 are allowed because 1.8 is 36/20, a multiple of the 1/20 that gridToBoard relies
// on.
constexpr GridPoint kQuick3Home[] = {{1, 1},       {1.8, 1.8},  {2.6, 2.6},  {15, 1},
                                     {14.2, 1.8},  {13.4, 2.6}, {15, 15},    {14.2, 14.2},
                                     {13.4, 13.4}, {1, 15},     {1.8, 14.2}, {2.6, 13.4}};
constexpr GridPoint kQuick3Track[] = {{6, 1}, {7, 2}, {8, 3},  {9, 4},  {10, 5}, {11, 6}, {10, 7},
                                      {9, 8}, {8, 9}, {7, 10}, {6, 11}, {5, 10}, {4, 9},  {3, 8},
                                      {2, 7}, {1, 6}, {2, 5},  {3, 4},  {4, 3},  {5, 2}};
constexpr Sidestep kQuick3Sides[] = {
    {0, 1},  {1, 1},   {1, 1},   {1, 1},   {1, 1},   {1, 0},  {1, -1}, {1, -1}, {1, -1}, {1, -1},
    {0, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, 0}, {-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}};
constexpr GridPoint kQuick3Goals[] = {{2, 6},  {3, 6}, {4, 6}, {6, 2},  {6, 3}, {6, 4},
                                      {10, 6}, {9, 6}, {8, 6}, {6, 10}, {6, 9}, {6, 8}};

// A variant number from outside that is none of the four is taken as Classic rather than
// indexing past the tables.
Variant knownVariant(Variant variant) {
    return isValidVariant(static_cast<int>(variant)) ? variant : Variant::Classic;
}

// The entries stand in the order of the Variant values, which serve as the index. Each one holds
// the counts, the tables, the start fields and the first goal fields by colour. The table is
// static, so the returned reference stays valid.
const Layout& layoutOf(Variant variant) {
    static const Layout kLayouts[kVariantCount] = {
        {{72, 4, 40, 4, 4},
         kClassicHome,
         kClassicTrack,
         kClassicSides,
         {49, 19, 29, 39},
         {57, 61, 65, 69},
         kClassicGoals},
        {{96, 5, 56, 5, 5},
         kLong5Home,
         kLong5Track,
         kLong5Sides,
         {65, 23, 37, 51},
         {77, 82, 92, 87},
         kLong5Goals},
        {{88, 4, 56, 4, 4},
         kClassicHome,
         kLong4Track,
         kLong4Sides,
         {61, 19, 33, 47},
         {73, 77, 85, 81},
         kClassicGoals},
        {{44, 3, 20, 3, 3},
         kQuick3Home,
         kQuick3Track,
         kQuick3Sides,
         {29, 14, 19, 24},
         {33, 36, 42, 39},
         kQuick3Goals},
    };
    return kLayouts[static_cast<int>(knownVariant(variant))];
}

// offset + grid * size / divisions, rounded to nearest with halves to even. Grid values are
// multiples of 1/20, so the quotient is formed exactly in integers.
int gridToBoard(double grid, int divisions) {
    // lround removes the tiny error of values like 14.2, which a double cannot hold exactly, and
    // yields a whole number of twentieths.
    const long numerator = std::lround(grid * 20) * kAreaSize;
    const long denominator = 20L * divisions;
    long quotient = numerator / denominator;
    const long twiceRemainder = 2 * (numerator % denominator);
    // Grid 6 of 12 gives 122280 / 240, which is 509 with remainder 120. That is exactly a half and
    // 509 is odd, so it becomes 510 and the result is 512, the middle of the board.
    if (twiceRemainder > denominator || (twiceRemainder == denominator && quotient % 2 != 0))
        ++quotient;
    return kAreaOffset + static_cast<int>(quotient);
}

// Gives 24 for divisor 42, 29 for 35 and 25 for 40.
int roundedRadius(int divisor) {
    return static_cast<int>(std::nearbyint(static_cast<double>(kAreaSize) / divisor));
}

void placeField(BoardField& field, GridPoint point, int divisions) {
    field.x = gridToBoard(point.x, divisions);
    field.y = gridToBoard(point.y, divisions);
}

} // namespace

// The names stand in the order of the Variant values. The returned text is static and must not be
// freed.
const char* variantName(Variant variant) {
    static const char* const kNames[kVariantCount] = {"Classic-Variante", "Ostrak-Variante 5",
                                                      "Ostrak-Variante 4", "Dreier-Quickie"};
    return kNames[static_cast<int>(knownVariant(variant))];
}

bool isValidVariant(int value) {
    return value >= 0 && value < kVariantCount;
}

VariantCounts countsOf(Variant variant) {
    return layoutOf(variant).counts;
}

void buildBoard(Board& board, Variant variant) {
    // Replaced before it is stored, so board.variant always agrees with the tables used.
    variant = knownVariant(variant);
    const Layout& layout = layoutOf(variant);
    const VariantCounts& counts = layout.counts;
    board.variant = variant;
    board.fieldCount = counts.fields;
    board.figureCount = counts.figures;
    board.colourCount = kColourCount;
    // A Board may be reused for a smaller variant. Going from Long5 to Quick3 would otherwise
    // leave old data in fields 45..96. The reset also sets every successor to 0, and home fields
    // keep that.
    board.fields.fill(BoardField{});
    board.trackLinks.clear();
    board.startFields.fill(0);
    board.firstGoals.fill(0);

    const int homeCount = kColourCount * counts.homePerColour;
    const int firstTrack = homeCount + 1;
    const int lastTrack = homeCount + counts.trackFields;

    for (int i = 0; i < homeCount; ++i) {
        BoardField& field = board.fields[i + 1];
        field.kind = FieldKind::Home;
        // With four home fields per colour, i = 5 is field 6 and gets 5 / 4 + 1 = 2.
        field.colour = static_cast<std::uint8_t>(i / counts.homePerColour + 1);
        field.radius = roundedRadius(42);
        placeField(field, layout.home[i], 16);
    }
    for (int f = firstTrack; f <= lastTrack; ++f) {
        BoardField& field = board.fields[f];
        const int index = f - firstTrack;
        field.kind = FieldKind::Track;
        field.radius = roundedRadius(35);
        placeField(field, layout.track[index], 12);
        field.sideX = layout.sides[index].x;
        field.sideY = layout.sides[index].y;
    }
    // Has to follow the track loop, which marks all its fields as Track. Start fields keep the
    // position, radius and side direction set there and change only kind and colour.
    for (int colour = 1; colour <= kColourCount; ++colour) {
        board.startFields[colour] = layout.startField[colour - 1];
        board.firstGoals[colour] = layout.firstGoal[colour - 1];
        BoardField& start = board.fields[layout.startField[colour - 1]];
        start.kind = FieldKind::Start;
        start.colour = static_cast<std::uint8_t>(colour);

        const int firstGoal = layout.firstGoal[colour - 1];
        for (int i = 0; i < counts.goalPerColour; ++i) {
            BoardField& goal = board.fields[firstGoal + i];
            goal.kind = FieldKind::Goal;
            goal.colour = static_cast<std::uint8_t>(colour);
            goal.radius = roundedRadius(40);
            // The goal table goes by colour, the field numbers need not. In Long5 colour 3 has
            // fields 92..96 and colour 4 has 87..91, yet colour 3 reads entries 10..14.
            placeField(goal, layout.goals[(colour - 1) * counts.goalPerColour + i], 12);
            // Goal fields lead inwards and the innermost ends with 0: Classic colour 1 goes 57,
            // 58, 59, 60, 0.
            const int following = i + 1 < counts.goalPerColour ? firstGoal + i + 1 : 0;
            goal.next.fill(following);
            goal.next[0] = 0;
        }
    }

    // Along the track every colour follows the numbering, except that the field before a
    // colour's start field leads that colour into its goal.
    for (int f = firstTrack; f <= lastTrack; ++f) {
        // The track is a ring, so in Classic field 56 is followed by 17.
        const int following = f == lastTrack ? firstTrack : f + 1;
        for (int colour = 1; colour <= kColourCount; ++colour) {
            // In Classic, field 48 comes before start field 49 of colour 1. Its successor is 57
            // for colour 1 and 49 for the others.
            const bool entersGoal = following == layout.startField[colour - 1];
            board.fields[f].next[colour] = entersGoal ? layout.firstGoal[colour - 1] : following;
        }
        // The links describe the bare ring and leave out the branches into the goals.
        board.trackLinks.push_back({f, following});
    }
}

// The hit box is a square around the centre and its edge does not count: radius 24 accepts
// distances up to 23 on each axis.
int fieldAt(const Board& board, int x, int y) {
    for (int f = board.fieldCount; f >= 1; --f) {
        const BoardField& field = board.fields[f];
        if (std::abs(x - field.x) < field.radius && std::abs(y - field.y) < field.radius)
            return f;
    }
    return 0;
}

// A colour outside 1..4 gives 0, which is no field, so isKind answers false for it.
int startFieldOf(const Board& board, int colour) {
    return colour >= 1 && colour <= kColourCount ? board.startFields[colour] : 0;
}

int firstGoalOf(const Board& board, int colour) {
    return colour >= 1 && colour <= kColourCount ? board.firstGoals[colour] : 0;
}

// isField is tested first, so 0 or a number past the last field gives false instead of a bad
// index.
bool isKind(const Board& board, int field, FieldKind kind) {
    return board.isField(field) && board.fields[field].kind == kind;
}

} // namespace zorbel::core

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace zorbel::core {

// Board coordinates run from 0 to 1024 on both axes, x to the right, y downwards.
constexpr int kBoardSize = 1024;
constexpr int kColourCount = 4;
constexpr int kMaxFigures = 5;
constexpr int kMaxFields = 96;

enum class Variant : std::int32_t { Classic = 0, Long5 = 1, Long4 = 2, Quick3 = 3 };
constexpr int kVariantCount = 4;

// The text the new-game dialog shows for a variant.
const char* variantName(Variant variant);
bool isValidVariant(int value);

enum class FieldKind : std::uint8_t { Home = 0, Start = 1, Track = 2, Goal = 3 };

struct BoardField {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t radius = 0;
    // Successor for each colour 1..4 (index 0 unused); 0 means no further step.
    std::array<std::int32_t, kColourCount + 1> next{};
    FieldKind kind = FieldKind::Home;
    std::uint8_t colour = 0;
    // Direction a figure standing here is moved aside while another passes (Start and Track only).
    std::int32_t sideX = 0;
    std::int32_t sideY = 0;
};

struct TrackLink {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// The field table of one variant. Fields are numbered 1..fieldCount; index 0 is unused.
struct Board {
    Variant variant = Variant::Classic;
    std::int32_t fieldCount = 0;
    std::int32_t figureCount = 0;
    std::int32_t colourCount = kColourCount;
    std::array<BoardField, kMaxFields + 1> fields{};
    std::vector<TrackLink> trackLinks;
    // Per colour 1..4 (index 0 unused): the start field and the outermost goal field.
    std::array<std::int32_t, kColourCount + 1> startFields{};
    std::array<std::int32_t, kColourCount + 1> firstGoals{};

    bool isField(int field) const { return field >= 1 && field <= fieldCount; }
    const BoardField& operator[](int field) const { return fields[field]; }
};

struct VariantCounts {
    int fields;
    int homePerColour;
    int trackFields;
    int goalPerColour;
    int figures;
};
VariantCounts countsOf(Variant variant);

void buildBoard(Board& board, Variant variant);

// The highest-numbered field whose hit box strictly contains the point, 0 if none.
int fieldAt(const Board& board, int x, int y);
int startFieldOf(const Board& board, int colour);
bool isKind(const Board& board, int field, FieldKind kind);
// The colour's first (outermost) goal field.
int firstGoalOf(const Board& board, int colour);

} // namespace zorbel::core

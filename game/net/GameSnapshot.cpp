/*
 * Turns a game state into one line of text and back. The text starts with a version mark, followed
 * by numbers that each have a blank in front, and by names that carry their length. Writer and
 * Reader mirror each other, and no value is labelled, so encodeSnapshot and read() must go through
 * the fields in exactly the same order. Decoding trusts no value: each is checked against a range,
 * several of which depend on values read earlier, and the finished state must also pass the
 * board's own check.
 */
#include "game/net/GameSnapshot.h"

#include "game/core/StateCheck.h"

#include <charconv>
#include <string_view>

namespace zorbel::net {

namespace {

// Compared as a prefix only. A text starting with "z10" passes that test too, but then fails at
// the first number, because a "0" stands where the blank is expected.
constexpr std::string_view kVersion = "z1";
// Counted in bytes, not characters, and checked only when reading: a longer name is written in
// full, and the reader then refuses the whole text.
constexpr std::size_t kMaxNameBytes = 255;
constexpr int kMaxPoints = 1'000'000;
constexpr int kMaxMoves = 1'000'000'000;

class Writer {
public:
    void number(long long value) {
        text_ += ' ';
        text_ += std::to_string(value);
    }
    void flag(bool value) { number(value ? 1 : 0); }
    // Names may hold blanks: their length comes first.
    void name(const std::string& name) {
        // "Eva Maria" becomes " 9:Eva Maria"; the reader takes nine bytes after the colon,
        // whatever they are, so blanks, digits and colons in a name need no escaping.
        number(static_cast<long long>(name.size()));
        text_ += ':';
        text_ += name;
    }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(text_); }

private:
    std::string text_{kVersion};
};

// Consumes the text from the front. It holds only a view, so the string passed in must outlive it.
// A failed read may already have removed the blank, so after a failure the rest cannot be read
// sensibly and the whole text has to be given up.
class Reader {
public:
    explicit Reader(std::string_view text)
        : text_(text) {}

    bool version() {
        if (!text_.starts_with(kVersion))
            return false;
        text_.remove_prefix(kVersion.size());
        return true;
    }
    // A decimal number within [low, high] after one blank.
    std::optional<int> number(int low, int high) {
        if (text_.empty() || text_[0] != ' ')
            return std::nullopt;
        text_.remove_prefix(1);
        int value = 0;
        // from_chars skips no blanks and takes no plus sign, so two blanks in a row are refused,
        // and a number too large for int comes back as an error. It stops at the first character
        // that is not a digit: " 12:Anna" yields 12 and leaves ":Anna".
        const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
        if (error != std::errc() || end == text_.data() || value < low || value > high)
            return std::nullopt;
        text_.remove_prefix(static_cast<std::size_t>(end - text_.data()));
        return value;
    }
    std::optional<bool> flag() {
        const auto value = number(0, 1);
        return value ? std::optional<bool>(*value == 1) : std::nullopt;
    }
    std::optional<std::string> name() {
        const auto size = number(0, static_cast<int>(kMaxNameBytes));
        // The extra 1 is the colon. The length test comes before text_[0] and fails for an empty
        // text, so that access stays within the view. A size of 0 is accepted and gives an empty
        // name.
        if (!size || text_.size() < static_cast<std::size_t>(*size) + 1 || text_[0] != ':')
            return std::nullopt;
        std::string name(text_.substr(1, static_cast<std::size_t>(*size)));
        if (name.find('\0') != std::string::npos)
            return std::nullopt;
        text_.remove_prefix(static_cast<std::size_t>(*size) + 1);
        return name;
    }
    bool atEnd() const { return text_.empty(); }

private:
    std::string_view text_;
};

// The range test in read() is not enough: 15 phases are listed here, but 0 to 15 holds 16 numbers,
// so at least one of them names no phase. A new phase must be added here, or snapshots containing
// it are refused.
bool isPhase(int value) {
    switch (static_cast<core::TurnPhase>(value)) {
    case core::TurnPhase::Idle:
    case core::TurnPhase::OfferRoll:
    case core::TurnPhase::NextPlayer:
    case core::TurnPhase::ThreeRolls:
    case core::TurnPhase::StartOccupied:
    case core::TurnPhase::StartFree:
    case core::TurnPhase::TurnEnd:
    case core::TurnPhase::ChooseFigure:
    case core::TurnPhase::ClearStart:
    case core::TurnPhase::Enter:
    case core::TurnPhase::AwaitMove:
    case core::TurnPhase::AfterMove:
    case core::TurnPhase::Retry:
    case core::TurnPhase::Rolled:
    case core::TurnPhase::AwaitFinish:
        return true;
    }
    return false;
}

// Five modes are listed, while read() lets 0 to 11 through, so this test turns away the numbers in
// between that name none.
bool isClickMode(int value) {
    switch (static_cast<core::ClickMode>(value)) {
    case core::ClickMode::None:
    case core::ClickMode::Enter:
    case core::ClickMode::Move:
    case core::ClickMode::ClearStart:
    case core::ClickMode::Done:
        return true;
    }
    return false;
}

// Every value read in the order written; false at the first one that does not fit.
bool read(Reader& in, core::GameState& state) {
    // These two come first because later ranges are built from them: the player count directly,
    // the variant through the board.
    const auto variant = in.number(0, core::kVariantCount - 1);
    const auto players = in.number(1, core::kMaxPlayers);
    if (!variant || !players)
        return false;
    state.variant = static_cast<core::Variant>(*variant);
    state.playerCount = *players;
    // Must run before the values below, since figureCount and fieldCount of the board serve as
    // their upper limits.
    buildBoard(state.board, state.variant);
    const auto current = in.number(1, *players);
    // May be one past the number of players: with four seats, 5 is accepted and 6 is not.
    const auto nextPlace = in.number(1, *players + 1);
    const auto dice = in.number(0, 6);
    const auto phase = in.number(0, 15);
    const auto afterMove = in.number(0, 15);
    const auto clickMode = in.number(0, 11);
    const auto moveDone = in.flag();
    const auto running = in.flag();
    const auto armed = in.flag();
    const auto attempt = in.number(0, 3);
    const auto pustenFigure = in.number(0, state.board.figureCount);
    const auto pustenVictim = in.number(0, *players);
    const auto captureMade = in.flag();
    const auto moveCounter = in.number(0, kMaxMoves);
    const auto moving = in.flag();
    // Limited by the size of the array, which keeps the index in the loop below within it.
    const auto stepBacks = in.number(0, static_cast<int>(state.stepBacks.size()));
    // The values above are tested together; reading on after a failed one does no harm, as a
    // single missing value rejects them all. Each optional is tested before isPhase or isClickMode
    // looks into it.
    if (!current || !nextPlace || !dice || !phase || !isPhase(*phase) || !afterMove ||
        !isPhase(*afterMove) || !clickMode || !isClickMode(*clickMode) || !moveDone || !running ||
        !armed || !attempt || !pustenFigure || !pustenVictim || !captureMade || !moveCounter ||
        !moving || !stepBacks)
        return false;
    state.currentPlayer = *current;
    state.nextPlace = *nextPlace;
    state.dice = *dice;
    state.phase = static_cast<core::TurnPhase>(*phase);
    state.phaseAfterMove = static_cast<core::TurnPhase>(*afterMove);
    state.clickMode = static_cast<core::ClickMode>(*clickMode);
    state.moveDone = *moveDone;
    state.running = *running;
    state.diceArmed = *armed;
    state.rollAttempt = *attempt;
    state.pustenFigure = *pustenFigure;
    state.pustenVictim = *pustenVictim;
    state.captureMade = *captureMade;
    state.moveCounter = *moveCounter;
    state.moving = *moving;
    state.stepBackCount = *stepBacks;
    for (int i = 0; i < state.stepBackCount; ++i) {
        const auto player = in.number(1, *players);
        const auto figure = in.number(1, state.board.figureCount);
        const auto atMove = in.number(0, kMaxMoves);
        const auto sideX = in.number(-1, 1);
        const auto sideY = in.number(-1, 1);
        if (!player || !figure || !atMove || !sideX || !sideY)
            return false;
        state.stepBacks[static_cast<std::size_t>(i)] = {*player, *figure, *atMove, *sideX, *sideY};
    }
    // Players and figures count from 1. Seats above playerCount are not in the text and keep the
    // defaults of a new GameState.
    for (int p = 1; p <= state.playerCount; ++p) {
        core::PlayerSlot& slot = state.players[p];
        const auto place = in.number(0, *players);
        const auto points = in.number(0, kMaxPoints);
        const auto computer = in.flag();
        const auto captured = in.number(0, kMaxMoves);
        if (!place || !points || !computer || !captured)
            return false;
        slot.place = *place;
        slot.points = *points;
        slot.isComputer = *computer;
        state.timesCaptured[p] = *captured;
        for (int f = 1; f <= state.board.figureCount; ++f) {
            const auto field = in.number(1, state.board.fieldCount);
            if (!field)
                return false;
            slot.figures[f] = *field;
        }
        auto name = in.name();
        if (!name)
            return false;
        slot.name = std::move(*name);
    }
    // Text left over after the last name is refused as well. The figure check comes last because
    // it needs every seat filled in; an empty result means it found nothing wrong.
    return in.atEnd() && core::checkFigurePositions(state).empty();
}

} // namespace

// A field added, removed or moved here needs the same change in read(), and a new kVersion so that
// copies with the old layout refuse the text instead of misreading it. With variant 0, two players
// and player 1 to move, the text begins "z1 0 2 1".
std::string encodeSnapshot(const core::GameState& state) {
    Writer out;
    out.number(static_cast<int>(state.variant));
    out.number(state.playerCount);
    out.number(state.currentPlayer);
    out.number(state.nextPlace);
    out.number(state.dice);
    out.number(static_cast<int>(state.phase));
    out.number(static_cast<int>(state.phaseAfterMove));
    out.number(static_cast<int>(state.clickMode));
    out.flag(state.moveDone);
    out.flag(state.running);
    out.flag(state.diceArmed);
    out.number(state.rollAttempt);
    out.number(state.pustenFigure);
    out.number(state.pustenVictim);
    out.flag(state.captureMade);
    out.number(state.moveCounter);
    out.flag(state.moving);
    out.number(state.stepBackCount);
    // The count written just before tells the reader how many groups of five numbers follow.
    for (int i = 0; i < state.stepBackCount; ++i) {
        const core::PendingStepBack& back = state.stepBacks[static_cast<std::size_t>(i)];
        out.number(back.player);
        out.number(back.figure);
        out.number(back.atMove);
        out.number(back.sideX);
        out.number(back.sideY);
    }
    for (int p = 1; p <= state.playerCount; ++p) {
        const core::PlayerSlot& slot = state.players[p];
        out.number(slot.place);
        out.number(slot.points);
        out.flag(slot.isComputer);
        out.number(state.timesCaptured[p]);
        for (int f = 1; f <= state.board.figureCount; ++f)
            out.number(slot.figures[f]);
        out.name(slot.name);
    }
    return out.take();
}

std::optional<core::GameState> decodeSnapshot(const std::string& text) {
    Reader in(text);
    core::GameState state;
    // The version has to be consumed before read() starts. When read() fails, the state may be
    // half filled; it is dropped here and never reaches the caller.
    if (!in.version() || !read(in, state))
        return std::nullopt;
    return state;
}

} // namespace zorbel::net

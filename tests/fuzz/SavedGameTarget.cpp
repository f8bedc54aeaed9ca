#include "game/core/GameSession.h"
#include "game/core/GameSetup.h"
#include "game/core/HeadlessPlayer.h"
#include "game/store/SavedGame.h"
#include "game/store/Scrambling.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"

#include <algorithm>

namespace zorbel::fuzz {
namespace {

// A game of four computers takes some ten thousand ticks; a loaded game that needs this many
// cannot end.
constexpr long kMaxTicksToPlayOn = 400'000;

// A game in the state a player leaves it: some computers, some moves made.
struct RunningGame {
    explicit RunningGame(zorbel::core::Variant variant, int players, long ticks, std::uint64_t seed)
        : random(seed) {
        session.events().setPlayer(&clock);
        session.setRules({.animations = false});
        seatComputers(state, variant, players);
        session.start();
        playOn(ticks);
    }

    long playOn(long ticks) { return runUntilGameOver(session, clock, ticks); }

    core::GameRandom random;
    core::GameSession session{random};
    core::GameState& state = session.state();
    core::HeadlessPlayer clock;
};

bool sameGame(const core::GameState& a, const core::GameState& b) {
    return store::makeSavedGameImage(a) == store::makeSavedGameImage(b) && a.running == b.running &&
           a.phase == b.phase;
}

// A finished game gives every seat its own place.
bool placesAreDistinct(const core::GameState& state) {
    std::array<bool, core::kMaxPlayers + 1> given{};
    for (int p = 1; p <= state.playerCount; ++p) {
        const int place = state.players[p].place;
        if (place < 1 || place > state.playerCount || given[place])
            return false;
        given[place] = true;
    }
    return true;
}

// The first byte chooses: even, the rest is the file as it lies on disk; odd, the rest is the
// plain image, scrambled as the program writes it, so that the fuzzer works on the game itself.
QString writeGameFile(std::span<const std::uint8_t> input) {
    const QString name = QStringLiteral("spiel.grs");
    if (input.empty() || input[0] % 2 == 0)
        return writeScratchFile(name, input.empty() ? input : input.subspan(1));
    store::SavedGameImage image{};
    const auto plain = input.subspan(1, std::min(input.size() - 1, image.size()));
    std::copy(plain.begin(), plain.end(), image.begin());
    store::scrambleBytes(image);
    return writeScratchFile(name, image);
}

} // namespace

// Loads the file over a running game. A refused file leaves that game as it was; an accepted one
// saves back to the same image and, played on by computers on every seat, ends.
int fuzzSavedGame(const std::uint8_t* data, std::size_t size) {
    const QString path = writeGameFile({data, size});
    RunningGame game(zorbel::core::Variant::Classic, 3, 300, 1);
    const core::GameState before = game.state;
    const store::SavedGameResult result = store::readSavedGame(path, game.state);
    if (!result.ok) {
        FUZZ_CHECK(sameGame(game.state, before));
        return 0;
    }
    FUZZ_CHECK(game.state.running);

    const QString again = writeScratchFile(QStringLiteral("wieder.grs"), {});
    FUZZ_CHECK(store::writeSavedGame(again, game.state).ok);
    core::GameState reloaded = before;
    FUZZ_CHECK(store::readSavedGame(again, reloaded).ok);
    FUZZ_CHECK(sameGame(reloaded, game.state));

    for (int p = 1; p <= game.state.playerCount; ++p)
        game.state.players[p].isComputer = true;
    game.session.resume();
    game.playOn(kMaxTicksToPlayOn);
    FUZZ_CHECK(!game.state.running);
    FUZZ_CHECK(placesAreDistinct(game.state));
    return 0;
}

std::vector<QByteArray> savedGameSeeds() {
    std::vector<QByteArray> seeds;
    const auto save = [&](const core::GameState& state) {
        const QString path = writeScratchFile(QStringLiteral("seed.grs"), {});
        FUZZ_CHECK(store::writeSavedGame(path, state).ok);
        seeds.push_back(withFirstByte(0, readFileBytes(path)));
        const store::SavedGameImage image = store::makeSavedGameImage(state);
        seeds.push_back(withFirstByte(
            1, QByteArray(reinterpret_cast<const char*>(image.data()), image.size())));
    };
    save(RunningGame(zorbel::core::Variant::Classic, 2, 0, 2).state);
    save(RunningGame(zorbel::core::Variant::Long5, 4, 3000, 3).state);
    save(RunningGame(zorbel::core::Variant::Long4, 3, 1500, 4).state);
    // One seat has finished already.
    RunningGame quick(zorbel::core::Variant::Quick3, 3, 0, 5);
    while (quick.state.running && quick.state.nextPlace == 1)
        quick.playOn(100);
    save(quick.state);
    return seeds;
}

} // namespace zorbel::fuzz

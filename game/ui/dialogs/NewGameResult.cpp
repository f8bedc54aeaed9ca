/*
 * Carries the confirmed players over into the game state, the list of join requests and the
 * picture cache. fillSeats() and seatRequests() must count seats alike, or a request would belong
 * to the wrong player.
 */
#include "game/ui/dialogs/NewGameResult.h"

#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/PlayerPictureImage.h"

namespace zorbel::ui::dialogs {

void fillSeats(const NewGameResult& result, core::GameState& state) {
    state.playerCount = 0;
    for (const NewGamePlayer& player : result.players) {
        if (state.playerCount == core::kMaxPlayers)
            break;
        // Incremented first, because seats count from 1 and index 0 stays unused.
        core::PlayerSlot& slot = state.players[++state.playerCount];
        // Clears what an earlier game left in the slot.
        slot = core::PlayerSlot{};
        slot.name = player.name.toStdString();
        slot.isComputer = player.isComputer;
        slot.strength =
            player.isStrong ? core::ComputerStrength::Strong : core::ComputerStrength::Normal;
        slot.isRemote = player.isRemote;
        slot.picture = toPlayerPicture(player.picture);
    }
    for (int seat = state.playerCount + 1; seat <= core::kMaxPlayers; ++seat)
        state.players[seat] = core::PlayerSlot{};
}

std::array<int, core::kMaxPlayers + 1> seatRequests(const NewGameResult& result) {
    std::array<int, core::kMaxPlayers + 1> requests{};
    int seat = 0;
    for (const NewGamePlayer& player : result.players) {
        if (seat == core::kMaxPlayers)
            break;
        // A local player followed by request 7 gives 0 at index 1 and 7 at index 2.
        requests[++seat] = player.isRemote ? player.joinRequest : 0;
    }
    return requests;
}

void rememberPictures(const NewGameResult& result, store::PlayerPictureIndex& cache) {
    for (const NewGamePlayer& player : result.players) {
        // Remote players have no local file to remember.
        if (!player.isRemote && !player.picturePath.isEmpty())
            cache.remember(player.name, player.picturePath);
    }
}

} // namespace zorbel::ui::dialogs

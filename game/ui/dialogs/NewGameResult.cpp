#include "game/ui/dialogs/NewGameResult.h"

#include "game/store/PlayerPictureIndex.h"
#include "game/ui/dialogs/PlayerPictureImage.h"

void fillSeats(const NewGameResult& result, zorbel::GameState& state) {
    state.playerCount = 0;
    for (const NewGamePlayer& player : result.players) {
        if (state.playerCount == zorbel::kMaxPlayers)
            break;
        zorbel::PlayerSlot& slot = state.players[++state.playerCount];
        slot = zorbel::PlayerSlot{};
        slot.name = player.name.toStdString();
        slot.isComputer = player.isComputer;
        slot.strength =
            player.isStrong ? zorbel::ComputerStrength::Strong : zorbel::ComputerStrength::Normal;
        slot.isRemote = player.isRemote;
        slot.connection = player.joinRequest;
        slot.picture = toPlayerPicture(player.picture);
    }
    for (int seat = state.playerCount + 1; seat <= zorbel::kMaxPlayers; ++seat)
        state.players[seat] = zorbel::PlayerSlot{};
}

void rememberPictures(const NewGameResult& result, PlayerPictureIndex& cache) {
    for (const NewGamePlayer& player : result.players) {
        if (!player.isRemote && !player.picturePath.isEmpty())
            cache.remember(player.name, player.picturePath);
    }
}

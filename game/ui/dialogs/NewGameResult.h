#pragma once

#include "game/core/GameState.h"

#include <QImage>
#include <QString>
#include <array>
#include <vector>

namespace zorbel::store {
class PlayerPictureIndex;
} // namespace zorbel::store

namespace zorbel::ui::dialogs {

// One player of the new game, in seat order of the dialog.
struct NewGamePlayer {
    int dialogSeat = 0; // 1 to 4: the dialog's column
    QString name;
    bool isComputer = false;
    bool isStrong = false; // a computer seat that plays "stark"
    bool isRemote = false;
    int joinRequest = 0; // the seated join request of a network player, else 0
    QImage picture;      // 100 x 100; null when the seat has no picture
    QString picturePath; // the file chosen for a local seat in this opening, else empty
};

// What "Starten!" hands to the new-game command.
struct NewGameResult {
    // The ticked seats with a name, packed in the order 1 to 4: the colours follow this order.
    std::vector<NewGamePlayer> players;
    core::Variant variant = core::Variant::Classic;
    bool shuffle = false;
};

// The game's seats 1..playerCount from the result: name, computer and remote marks and picture.
// Seats beyond the players are emptied.
void fillSeats(const NewGameResult& result, core::GameState& state);
// The join request behind each of those seats (index 1..4), 0 for seats played here.
std::array<int, core::kMaxPlayers + 1> seatRequests(const NewGameResult& result);

// Lets the picture cache remember the picture file of every local player who has one.
void rememberPictures(const NewGameResult& result, store::PlayerPictureIndex& cache);

} // namespace zorbel::ui::dialogs

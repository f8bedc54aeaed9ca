#pragma once

#include "game/core/GameState.h"
#include "game/core/ProtocolCodes.h"

namespace zorbel::core {

// Acknowledgement flags of the seats in play. In a local game the copy acts as its own
// leader, so every seat's flag is set where the leader sets those of its local seats.
//
// Slot 0 of the seat table stands for the copy itself: a synchronisation point is complete
// only once this copy's own engine has reached it too, also on a leader that plays no seat of
// its own (it would otherwise tell the others to go on before it got there itself).
using AckFlag = bool PlayerSlot::*;
constexpr int kOwnCopy = 0;

// The seats in play and the current seat lie within the seat table. A state that came from
// outside with other values is left alone by the engine.
inline bool seatsInRange(const GameState& state) {
    return state.playerCount >= 1 && state.playerCount <= kMaxPlayers && state.currentPlayer >= 1 &&
           state.currentPlayer <= state.playerCount;
}

inline bool allSeatsHave(const GameState& state, AckFlag flag) {
    if (!(state.players[kOwnCopy].*flag))
        return false;
    for (int p = 1; p <= state.playerCount; ++p) {
        if (!(state.players[p].*flag))
            return false;
    }
    return true;
}

inline void setAllSeats(GameState& state, AckFlag flag, bool value) {
    for (PlayerSlot& slot : state.players)
        slot.*flag = value;
}

// The seats this copy plays, and the copy itself.
inline void setLocalSeats(GameState& state, AckFlag flag) {
    state.players[kOwnCopy].*flag = true;
    for (int p = 1; p <= state.playerCount; ++p) {
        if (!state.players[p].isRemote)
            state.players[p].*flag = true;
    }
}

inline int localSeatCount(const GameState& state) {
    int count = 0;
    for (int p = 1; p <= state.playerCount; ++p)
        count += state.players[p].isRemote ? 0 : 1;
    return count;
}

// Every seat but the current one is ready for the move click (always so in a local game).
inline bool otherSeatsReady(const GameState& state) {
    if (state.netMode == NetMode::Local)
        return true;
    for (int p = 1; p <= state.playerCount; ++p) {
        if (p != state.currentPlayer && !state.players[p].ackReady)
            return false;
    }
    return true;
}

} // namespace zorbel::core

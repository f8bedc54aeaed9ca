#pragma once

#include "game/net/MessageLink.h"

namespace zorbel::net {

// What each kind of peer may send; everything else is dropped by the transport when it arrives.
// A connection that has not asked for a seat may only ask for one.
extern const MessageLink::CodeSet kStrangerCodes;
// A copy that asked for a seat and waits for one.
extern const MessageLink::CodeSet kAskingCodes;
// The copy of a seat in the game.
extern const MessageLink::CodeSet kSeatCodes;
// The leader, as a joining copy hears it.
extern const MessageLink::CodeSet kLeaderCodes;
// A connection that offered a wrong rejoin token: no second guess, only a join as a new copy.
extern const MessageLink::CodeSet kRefusedRejoinCodes;

} // namespace zorbel::net

/*
 * Builds the sets of message codes a peer may deliver, one set for each role or stage a connection
 * can be in. A set has one position per code, and two small helpers fill it, each starting from a
 * set passed in, so that sets can be stacked on one another. The constants are initialised in the
 * order written, and kSeatCodes reads kAskingCodes, which therefore has to stay above it.
 */
#include "game/net/AcceptedCodes.h"

#include "game/core/GameState.h"
#include "game/core/ProtocolCodes.h"

#include <initializer_list>

namespace zorbel::net {

using namespace core::code;

namespace {

using CodeSet = MessageLink::CodeSet;

CodeSet codes(std::initializer_list<int> codes, CodeSet set = {}) {
    for (int code : codes)
        set.set(static_cast<std::size_t>(code));
    return set;
}

// Sets first up to first + count - 1: with first 40 and count 3 these are 40, 41 and 42. It serves
// messages that take a block of consecutive codes instead of a single one.
CodeSet codeRange(int first, int count, CodeSet set = {}) {
    for (int code = first; code < first + count; ++code)
        set.set(static_cast<std::size_t>(code));
    return set;
}

} // namespace

const CodeSet kStrangerCodes = codes({kJoin, kRejoin});
const CodeSet kAskingCodes = codes({kName, kOwnPicture, kWithdraw, kKnowsRejoin});
// Includes kAskingCodes, so what a copy could send while waiting stays allowed once it has its
// seat. kJoin and kRejoin are absent.
const CodeSet kSeatCodes =
    codeRange(kAskSeatPicture, core::kMaxPlayers,
              codes({kAskPlayerCount, kAskNames, kAskVariant, kAllPictures, kAbort, kRollReported,
                     kMoveReported, kMoveShown, kRollShown, kReady, kTurnReached, kFinishSeen},
                    kAskingCodes));
// A new message from the leader has to be entered here too, or the joining copy drops it on
// arrival.
const CodeSet kLeaderCodes = codeRange(kSeated, core::kMaxPlayers,
                                       codeRange(kSeatPicture, core::kMaxPlayers,
                                                 codes({kRecorded,
                                                        kSendPicture,
                                                        kWaitForLeader,
                                                        kUnseated,
                                                        kAlreadyRunning,
                                                        kStartedWithout,
                                                        kStarting,
                                                        kPlayerCount,
                                                        kNames,
                                                        kVariant,
                                                        kPlay,
                                                        kAbort,
                                                        kRollReported,
                                                        kMoveReported,
                                                        kTurnReachedEverywhere,
                                                        kRollShownEverywhere,
                                                        kReadyEverywhere,
                                                        kMoveShownEverywhere,
                                                        kFinishSeenEverywhere,
                                                        kRejoinToken,
                                                        kRejoined,
                                                        kRejoinRefused,
                                                        kSeatAway,
                                                        kSeatBack,
                                                        kSeatToComputer})));
const CodeSet kRefusedRejoinCodes = codes({kJoin});

} // namespace zorbel::net

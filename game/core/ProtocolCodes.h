#pragma once

// The first byte of every game message: what the message says. The turn engine sends the codes
// of its synchronisation points; the others belong to joining, starting and ending a network
// game. The numbers are the wire format.
namespace zorbel::core::code {

// Joining copy -> leader.
constexpr int kJoin = 1; // text: the player's name
constexpr int kOwnPicture = 69;
constexpr int kAskPlayerCount = 55;
constexpr int kAskNames = 57;
constexpr int kAskVariant = 67;
constexpr int kAskSeatPicture = 70; // 70..73: asks for the picture of seat 1..4
constexpr int kWithdraw = 66;

// Leader -> joining copy.
constexpr int kRecorded = 2;
constexpr int kName = 3;
constexpr int kWaitForLeader = 6;
constexpr int kSendPicture = 12;
constexpr int kSeatPicture = 13; // 13..16: the picture of seat 1..4
constexpr int kSeated = 48;      // 48..51: seated as player 1..4
constexpr int kUnseated = 52;
constexpr int kStartedWithout = 53;
constexpr int kStarting = 54;
constexpr int kPlayerCount = 56;
constexpr int kNames = 58;
constexpr int kAllPictures = 59;
constexpr int kPlay = 60;
constexpr int kAlreadyRunning = 65;
constexpr int kVariant = 68;

// Either way.
constexpr int kAbort = 64;

// The turn engine's synchronisation points. A joining copy reports to the leader; the leader
// passes a report on and says when every copy has reached the point ("everywhere").
constexpr int kRollReported = 21; // text: the roll 1..6
constexpr int kMoveReported = 61; // text: player digit and figure digit
constexpr int kMoveShown = 62;
constexpr int kMoveShownEverywhere = 63;
constexpr int kRollShown = 74;
constexpr int kRollShownEverywhere = 75;
constexpr int kReady = 76;
constexpr int kReadyEverywhere = 77;
constexpr int kTurnReached = 78;
constexpr int kTurnReachedEverywhere = 79;
constexpr int kFinishSeenEverywhere = 80;
constexpr int kFinishSeen = 81;

// A seat whose copy has lost its connection waits for it to come back. Used only between copies
// that know these codes: a joining copy says so with kKnowsRejoin, before its name.
constexpr int kKnowsRejoin = 90;    // joining copy -> leader
constexpr int kRejoinToken = 91;    // leader -> seated copy, text: what it needs to come back
constexpr int kRejoin = 92;         // returning copy -> leader, text: its token
constexpr int kRejoined = 93;       // leader -> returning copy, text: "seat points state"
constexpr int kRejoinRefused = 94;  // leader -> returning copy; it may join as a new one
constexpr int kSeatAway = 95;       // leader -> copies, text: "seat seconds" it waits
constexpr int kSeatBack = 96;       // leader -> copies, text: the seat
constexpr int kSeatToComputer = 97; // leader -> copies, text: the seat

} // namespace zorbel::core::code

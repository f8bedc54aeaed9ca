#pragma once

#include "game/core/GameState.h"

#include <optional>
#include <string>

namespace zorbel::net {

// A game as it stands, for a copy that comes back into it: seats (names, marks, figures,
// points, places, captures) and where the turn is. Pictures are not part of it.
std::string encodeSnapshot(const core::GameState& state);
// The game the text describes, with its board built; nothing when a value is out of range or
// the figures break the board's rules.
std::optional<core::GameState> decodeSnapshot(const std::string& text);

} // namespace zorbel::net

#pragma once

#include "game/core/GameState.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace zorbel::net {

// Seat pictures travel as JPEG at quality 80.
constexpr int kPictureQuality = 80;
// Seat pictures are 100 x 100; anything much larger is not a seat picture.
constexpr int kMaxPictureSide = 1024;

// JPEG data of the picture; empty for a missing picture or one that cannot be encoded.
std::vector<std::uint8_t> encodePicture(const core::PlayerPicture* picture);
// The picture, or nothing when the data is empty, too large or does not decode.
std::shared_ptr<const core::PlayerPicture> decodePicture(std::span<const std::uint8_t> data);

} // namespace zorbel::net
